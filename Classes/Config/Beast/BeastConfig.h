#pragma once

#include "Classes/Config/Table.h"

/// What ordinary beasts and super beasts have in common.
class BaseBeastConfig {
public:
    enum Kind : int32_t { kOrdinary = 1, kSuper = 2 };

    virtual ~BaseBeastConfig() = default;

    RECORD(BaseBeastConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, TypeName, "type_name");
    FIELD(int32_t, TypeOrder, "type_order");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, MarchOrder, "march_order");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, AniSoloMarch, "ani_solo_march");
    FIELD(std::string, AniSoloAttack, "ani_solo_attack");
    FIELD(std::string, AniRallyMarch, "ani_rally_march");
    FIELD(std::string, AniRallyAttack, "ani_rally_attack");
    FIELD(std::string, MMarch, "m_march");
    FIELD(std::string, MAttack, "m_attack");
    FIELD(int32_t, MMarchNum, "m_march_num");
    FIELD(std::string, MMarchXy, "m_march_xy");
    FIELD(std::string, MAttackXy, "m_attack_xy");
    FIELD(int32_t, Building, "building");
    FIELD(std::string, Color, "colour");
    FIELD(std::string, IconStone, "icon_stone");
    FIELD(std::string, AniStone, "ani_stone");
    FIELD(std::string, AniIdle, "ani_idle");
    FIELD(int32_t, IdBlackmarket, "id_blackmarket");
    FIELD(std::string, IdItem, "id_item");
    FIELD(int32_t, AniIdleNum, "ani_idle_num");
    /// A Kind.
    PROPERTY(int32_t, BeastType);

    virtual bool isShow() const { return false; }

    /// The ordinary beast of that id, or else the super beast.
    static std::shared_ptr<BaseBeastConfig> getBaseBeastConfig(int32_t id);
    /// Failing both, `id` is taken as a type of super beast.
    static std::shared_ptr<BaseBeastConfig> getBaseBeastConfig(int32_t id, int32_t quality);
};

/// An ordinary beast.
class BeastConfig : public BaseBeastConfig, public TableRow<BeastConfig> {
public:
    static constexpr TableSource kTable{.name = "monster_march"};

    RECORD(BeastConfig);
    FIELD(std::string, Effect, "effects");
    PROPERTY(int64_t, Release);

    void fromValueMap(const ValueMap& row);
    /// From its release on.
    bool isShow() const override;

    static void loadBeastConfig() { table().load(); }
    static void addBeastConfig(const ValueMap& row) { table().add(row); }
    static const Rows& getBeastConfigs() { return table().all(); }
    static Ptr getBeastConfig(int32_t id) { return table().find(id); }
};

/// One type of super beast at one quality.
class SuperBeastConfig : public BaseBeastConfig, public TableRow<SuperBeastConfig> {
public:
    static constexpr TableSource kTable{.name = "smonster_quality"};

    RECORD(SuperBeastConfig);
    FIELD(int32_t, Quality, "quality");
    FIELD(int32_t, UnlockBuilding, "unlock_building");
    FIELD(int32_t, NumEffect, "num_effects");
    FIELD(std::string, ListEffect, "list_effects");
    FIELD(std::string, UnlockItem, "unlock_item");
    FIELD(int32_t, UnlockLv, "unlock_level");
    FIELD(std::string, Image, "image");
    FIELD(std::string, AniQuality, "ani_quality");
    FIELD(std::string, UnlockMonster, "unlock_monster");

    void fromValueMap(const ValueMap& row);
    bool isShow() const override { return true; }

    static void loadSuperBeastConfig() { table().load(); }
    static void addSuperBeastConfig(const ValueMap& row) { table().add(row); }
    static const Rows& getSuperBeastConfigs() { return table().all(); }
    static Ptr getSuperBeastConfig(int32_t id) { return table().find(id); }
    /// 0 if there is none.
    static int32_t getSuperBeastIdByTypeAndQuality(int32_t type, int32_t quality);
    /// One id for each released type: that of the player's beast, or else the lowest released.
    static void getAllActiveConfig(std::vector<int32_t>& out);
};
