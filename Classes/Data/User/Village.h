#pragma once

#include "Classes/Constants/Record.h"
#include "Engine/Core/Geometry.h"

/// The player's city as a whole: its place in the world, and the resources that it had on joining.
class Village {
public:
    enum class ResourceType : int32_t { Wood = 1, Iron = 2, Food = 3, Gold = 4, Stone = 5 };

    RECORD(Village);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, X, "x");
    FIELD(int32_t, Y, "y");
    FIELD(int32_t, OriginalWorldServerId, "original_world_server_id");
    FIELD(double, ServerWood, "wood");
    FIELD(double, ServerIron, "iron");
    FIELD(double, ServerFood, "food");
    FIELD(double, ServerGold, "gold");
    FIELD(double, ServerStone, "stone");
    FIELD(double, UserWood, "wood");
    FIELD(double, UserIron, "iron");
    FIELD(double, UserFood, "food");
    FIELD(double, UserGold, "gold");
    FIELD(double, UserStone, "stone");
    PROPERTY(engine::Vec2, Pos);
    PROPERTY(int64_t, ServerTime);
    PROPERTY(int64_t, UserWoodTime);
    PROPERTY(int64_t, UserIronTime);
    PROPERTY(int64_t, UserFoodTime);
    PROPERTY(int64_t, UserGoldTime);
    PROPERTY(int64_t, UserStoneTime);

    /// An absent member leaves its field as it is.
    void fromValueMap(const ValueMap& map);

    // The amounts that the player has now, from UserResourceData.
    double getWood() const;
    double getIron() const;
    double getFood() const;
    double getGold() const;
    double getStone() const;
    double getDiamond() const;
    double getResource(ResourceType type) const;

    // Production is UserResourceData's business; the server tells the city nothing of it.
    double getWoodProductivity() const { return 0; }
    double getIronProductivity() const { return 0; }
    double getFoodProductivity() const { return 0; }
    double getGoldProductivity() const { return 0; }
    double getStoneProductivity() const { return 0; }
    double getWoodUpperLimit() const { return 0; }
    double getIronUpperLimit() const { return 0; }
    double getFoodUpperLimit() const { return 0; }
    double getGoldUpperLimit() const { return 0; }
    double getStoneUpperLimit() const { return 0; }
    double getFoodConsumption() const { return 0; }
    bool isFoodDecreasing() const { return getFoodConsumption() > getFoodProductivity(); }
    void updateResource() {}

    int32_t getKilledMonsterLevel() const { return killedMonsterLevel_; }
    /// The level only ever rises.
    void setKilledMonsterLevel(int32_t level);

private:
    int32_t killedMonsterLevel_ = 0;
};
