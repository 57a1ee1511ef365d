// The small tables of the world map.

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Config/World/CoordConfig.h"
#include "Classes/Config/World/KingdomBuff.h"
#include "Classes/Config/World/KingdomWarTitleDesc.h"
#include "Classes/Config/World/TileDesc.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Config/World/WorldCityConfig.h"
#include "Classes/Constants/Strings.h"
#include "Engine/Core/Log.h"

// These explicit instantiations emit Table's members for the six row types in this source file, so
// that other files can link against them.
template class Table<CoordConfig>;
template class Table<KingdomBuff>;
template class Table<KingdomWarTitleDesc>;
template class Table<TileDesc>;
template class Table<WonderBattleConfig>;
template class Table<WorldCityConfig>;

namespace {

// Close rewards arrive by push, apart from the table's rows, so they are held here by wonder id. A
// null value stands for a push whose reward was empty.
struct CloseRewards {
    std::map<int32_t, std::shared_ptr<RewardContent>> byWonder;
};

// Both ends of the range count: a city for levels 5 to 9 serves 5 and 9. Null when no released
// city covers the level.
WorldCityConfig::Ptr cityOfLevel(int32_t level) {
    return WorldCityConfig::table().findIf([level](const WorldCityConfig& city) {
        return city.getIconMinLv() <= level && level <= city.getIconMaxLv() &&
               ReleasedIds::contains(Released::CityConfig, city.getId());
    });
}

}  // namespace

void TileDesc::fromValueMap(const ValueMap& row) {
    readFields(row);
    // Needs readFields first, which fills IconMaterial_: "3|7" becomes the ids 3 and 7.
    MaterialIds_ = getIntVectorFromString(IconMaterial_, "|");
}

std::string TileDesc::getNameStr() const { return tr(Name2_, std::to_string(Level_)); }

void CoordConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    // A row that is read again would otherwise append its offsets to the earlier ones.
    AllCoords_.clear();
    for (const std::string& pair : getStringVectorFromString(Region_, "|")) {
        const auto offset = getIntVectorFromString(pair, ";");
        // "0;0|1;0" gives (0,0) and (1,0); a piece without exactly two numbers is dropped.
        if (offset.size() == 2) AllCoords_.emplace_back(offset[0], offset[1]);
    }
}

// The side of a square of Size_ tiles, rounded down: 9 gives 3, 10 also 3. A negative size counts
// as 0, which keeps sqrt from giving NaN.
int32_t CoordConfig::getLength() const { return static_cast<int32_t>(std::sqrt(std::max(Size_, 0))); }

// An id below 1 or without a row counts as a single tile.
int32_t CoordConfig::getFootprintSide(int32_t id) {
    const Ptr footprint = id >= 1 ? getCoordConfig(id) : nullptr;
    return footprint ? footprint->getLength() : 1;
}

void WorldCityConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    const auto levels = getIntVectorFromString(Level_, ";");
    // "5;9" gives 5 and 9. With fewer than two numbers both ends are 0, and the row then matches
    // level 0 alone.
    IconMinLv_ = levels.size() >= 2 ? levels[0] : 0;
    IconMaxLv_ = levels.size() >= 2 ? levels[1] : 0;
}

// -1 tells the caller that no released city covers the level.
int32_t WorldCityConfig::getCitySize(int32_t level) {
    const Ptr city = cityOfLevel(level);
    return city ? city->getSize() : -1;
}

std::string WorldCityConfig::getCityIcon(int32_t level, bool invader) {
    const Ptr city = cityOfLevel(level);
    if (!city) return "map_city_01.png";
    return (invader ? city->getInvaderIcon() : city->getIcon()) + ".png";
}

void WonderBattleConfig::updateWonderBattleConfig(const ValueMap& entry) {
    const int32_t id = try_get_int_value(entry, "id");
    if (!containsKey(entry, "id") || !table().contains(id)) return;
    if (!containsKey(entry, "reward_close")) {
        engine::log("wonder %d was pushed without its reward_close", id);
        return;
    }
    const ValueMap& reward = try_get_value_map(entry, "reward_close");
    // Stored even when empty, so that the push replaces an earlier reward with null.
    engine::processState<CloseRewards>().byWonder[id] =
        reward.empty() ? nullptr : RewardContent::getRewardContent(reward);
}

// Null both when nothing was pushed for the id and when the pushed reward was empty.
std::shared_ptr<RewardContent> WonderBattleConfig::getRewardClose(int32_t id) {
    const auto& rewards = engine::processState<CloseRewards>().byWonder;
    return rewards.contains(id) ? rewards.at(id) : nullptr;
}
