/*
 * Keeps the village's position, its sync times and the highest monster level beaten. The resource
 * getters here ask the player's UserResourceData on each call, so they follow its projection.
 */
#include "Classes/Data/User/Village.h"

#include <algorithm>

#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"

namespace {

double amountOf(int32_t resourceId) { return GameUser::getInstance()->getResource()->getUserResource(resourceId); }

}  // namespace

void Village::fromValueMap(const ValueMap& map) {
    mergeFields(map);
    // Derived from the merged X_ and Y_, so it must come after mergeFields.
    Pos_ = {static_cast<float>(X_), static_cast<float>(Y_)};
    ServerTime_ = server_timestamp();
    // One reading of the clock serves all of them, so the times cannot differ.
    UserWoodTime_ = UserIronTime_ = UserFoodTime_ = UserGoldTime_ = UserStoneTime_ = ServerTime_;
    setKilledMonsterLevel(try_get_int_value(map, "kill_monster_level"));
}

// Can only rise: with 7 stored, a report of 5 leaves 7, and 9 replaces it.
void Village::setKilledMonsterLevel(int32_t level) { killedMonsterLevel_ = std::max(killedMonsterLevel_, level); }

double Village::getWood() const { return amountOf(ResourceId::kWood); }
double Village::getIron() const { return amountOf(ResourceId::kIron); }
double Village::getFood() const { return amountOf(ResourceId::kFood); }
double Village::getGold() const { return amountOf(ResourceId::kGold); }
double Village::getStone() const { return amountOf(ResourceId::kStone); }
double Village::getDiamond() const { return amountOf(ResourceId::kDiamond); }

double Village::getResource(ResourceType type) const {
    switch (type) {
        case ResourceType::Wood: return getWood();
        case ResourceType::Iron: return getIron();
        case ResourceType::Food: return getFood();
        case ResourceType::Gold: return getGold();
        case ResourceType::Stone: return getStone();
    }
    // A type without a case above reads as 0.
    return 0;
}
