/*
 * Reads the description of a building type and answers questions from its detail tables. Reading a
 * row parses the packed text columns into pairs, awards and tables, and the wall methods then use
 * the first of these tables. The search for the next wall level builds on the capacity lookup, so
 * it shares that method's checks and its result of 0 for a missing cell.
 */
#include "Classes/Config/Building/BuildingDesc.h"

#include <limits>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/Columns.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Strings.h"

template class Table<BuildingDesc>;

namespace {

TreeLineCondition firstCondition(const std::string& text) {
    // Conditions after the first are dropped, and an empty column gives the default condition.
    const auto conditions = TreeLineCondition::getTreeLineConditions(text);
    return conditions.empty() ? TreeLineCondition() : conditions.front();
}

}  // namespace

void BuildingDesc::fromValueMap(const ValueMap& row) {
    readFields(row);
    UnlockBuildingPair_ = firstCondition(UnlockBuilding_);
    UnlockItemPair_ = firstCondition(UnlockItem_);
    AwardInfos_ = AwardInfo::parseList(InfLevelup_);
    infoTables_[0] = InfoTable::parse(InfXml1_);
    infoTables_[1] = InfoTable::parse(InfXml2_);
    infoTables_[2] = InfoTable::parse(InfXml3_);
    UpgradeRewards_ = splitColumn(UpgradeReward_, ";");
}

int32_t BuildingDesc::getWallDefensiveCapacity(int32_t level) const {
    const InfoTable& details = *getInfoTable();
    // The cells lie column by column, so the second column starts at `rowCount`. With 30 rows,
    // level 3 is at 3 + 30 - 1 = 32, the third cell of that column. The 64-bit sum keeps extreme
    // levels from overflowing.
    const int64_t index = int64_t{level} + details.rowCount - 1;
    // The second column's cell of a level that the table lists.
    const bool hasCell = level >= 1 && level <= details.rowCount && index < std::ssize(details.cells);
    // A level outside the building's own range is the caller's mistake, but one that the table lists still counts.
    if (!VERIFY(hasCell && level >= MinLevel_ && level <= MaxLevel_) && !hasCell) return 0;
    return string_to_long(details.cells[index]);
}

int32_t BuildingDesc::getNextDefensiveCapacityWallLevel(int32_t level) const {
    const int32_t capacity = getWallDefensiveCapacity(level);
    // A level below the range starts the search at `MinLevel_`, since the loop looks at `below +
    // 1`. From `MaxLevel_` on, the loop does not run.
    for (int32_t below = std::max(level, MinLevel_ - 1); below < MaxLevel_; ++below) {
        if (getWallDefensiveCapacity(below + 1) != capacity) return below + 1;
    }
    return std::numeric_limits<int32_t>::max();
}

std::string BuildingDesc::getResourceName(const std::string& type) {
    constexpr std::pair<int32_t, const char*> kNames[] = {{BuildingType::kManor, "900404"},
                                                          {BuildingType::kFarm, "900403"},
                                                          {BuildingType::kIronMine, "900402"},
                                                          {BuildingType::kSawmill, "900401"}};
    for (const auto& [building, name] : kNames) {
        // The numbers are compared as text, so only the plain decimal form of a type matches.
        if (std::to_string(building) == type) return name;
    }
    return "";
}
