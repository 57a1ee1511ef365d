/*
 * Reads the tables that lay out the city: its plots, the looks of its buildings and its ambient
 * animations. Each reader first fills the plain fields, then parses the packed columns that those
 * fields hold or whose number they give. The looks are stored for each level, and both lookups
 * share one fallback for levels without an entry.
 */
#include <limits>

#include "Classes/Config/Building/BuildingPosition.h"
#include "Classes/Config/Building/BuildingShapeDesc.h"
#include "Classes/Config/Building/CityAnimationConfig.h"
#include "Classes/Config/Columns.h"
#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"

template class Table<BuildingPosition>;
template class Table<BuildingShapeDesc>;
template class Table<CityAnimationConfig>;

namespace {

// Marks a picture whose row gives no position, which keeps it apart from one placed at 0, 0.
constexpr int32_t kUnplaced = std::numeric_limits<int32_t>::max();

BuildingShapeDesc::InfosByLevel readShapeInfos(const ValueMap& row, const char* columnPrefix, int32_t maxLevel) {
    BuildingShapeDesc::InfosByLevel infos;
    // The level is added to the prefix to name the column, as in "icon_3" for level 3. Each level
    // gets an entry even if its text has no position.
    for (int32_t level = 1; level <= maxLevel; ++level) {
        const auto parts = string_split(try_get_string_value(row, string_concat(columnPrefix, level)), ";");
        infos[level] = parts.size() < 3
                           ? BuildingShapeInfo{parts[0], kUnplaced, kUnplaced}
                           : BuildingShapeInfo{parts[0], string_to_long(parts[1]), string_to_long(parts[2])};
    }
    return infos;
}

BuildingShapeInfo infoAt(const BuildingShapeDesc::InfosByLevel& infos, int32_t level) {
    if (infos.contains(level)) return infos.at(level);
    // The map is ordered, so its first entry is the lowest level. With levels 1 to 21, level 25
    // gets the look of level 1.
    return infos.empty() ? BuildingShapeInfo() : infos.begin()->second;
}

}  // namespace

void BuildingPosition::fromValueMap(const ValueMap& row) {
    readFields(row);
    Buildings_ = splitIntColumn(Building_);
}

// The answer comes from the player's state by plot id, not from `BuildingId_`.
bool BuildingPosition::hasBuilding() const { return player::PlotBuilt::call(Id_); }

void BuildingShapeDesc::fromValueMap(const ValueMap& row) {
    readFields(row);
    // `MaxLevel_` must already be read, since it sets how many columns are looked up.
    Icons_ = readShapeInfos(row, "icon_", MaxLevel_);
    Animations_ = readShapeInfos(row, "animation", MaxLevel_);
}

BuildingShapeIconInfo BuildingShapeDesc::getIconInfo(int32_t level) const { return infoAt(Icons_, level); }

BuildingShapeAnimationInfo BuildingShapeDesc::getAnimationInfo(int32_t level) const {
    return infoAt(Animations_, level);
}

void CityAnimationConfig::fromValueMap(const ValueMap& row) {
    *this = {};
    // The lists below are appended to, so without the reset above a second read would repeat their
    // entries.
    readFields(row);
    for (const std::string& asset : splitColumn(Assets_)) {
        const auto names = string_split(asset, ";");
        ArmatureNames_.push_back(names[0]);
        // For "a;b" the armature is "a" and the animation "b". An asset "a" adds no animation, so
        // later animation names move up and the two lists no longer match by index.
        if (names.size() > 1) AnimationNames_.push_back(names[1]);
    }
    for (const std::string& position : splitColumn(Positions_)) {
        const auto numbers = getFloatVectorFromString(position, ";");
        if (numbers.size() >= 2) PositionVector_.push_back({numbers[0], numbers[1]});
    }
    StartTime_ = readDayColumn(row, "release");
    EndTime_ = readDayColumn(row, "release_end");
}
