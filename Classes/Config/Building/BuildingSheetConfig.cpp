/*
 * Reads the tabs of building windows and tells which are unlocked but not yet seen. The table
 * holds the requirement, while the seen marks live with the player and are reached through the
 * player facts.
 */
#include "Classes/Config/Building/BuildingSheetConfig.h"

#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"

template class Table<BuildingSheetConfig>;

void BuildingSheetConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    const auto numbers = getIntVectorFromString(ReqBuilding_, ";");
    // Fewer than two numbers leave the type at 0, which `isUnlock` takes as no requirement.
    Requirement_ = {};
    if (numbers.size() >= 2) Requirement_ = {numbers[0], numbers[1]};
}

void BuildingSheetConfig::getAllBuildingSheetConfigsByBuildingId(int32_t building, std::vector<int32_t>& out) {
    out.clear();
    for (const Ptr& sheet : sortedBy(table().released(Released::BuildingSheet), &BuildingSheetConfig::getOrder)) {
        if (sheet->getBuilding() == building) out.push_back(sheet->getId());
    }
}

bool BuildingSheetConfig::isNewUnlock(int32_t id) {
    const Ptr sheet = getBuildingSheetConfig(id);
    return sheet && sheet->isUnlock() && !player::SheetSeen::call(id);
}

void BuildingSheetConfig::resetAllNewUnlockFlag() {
    // Locked sheets are left unmarked, so they can still show as new once they unlock.
    for (const Ptr& sheet : table().filter(&BuildingSheetConfig::isUnlock)) {
        player::MarkSheetSeen::call(sheet->getId());
    }
}
