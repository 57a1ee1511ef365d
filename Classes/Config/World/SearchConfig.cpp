#include "Classes/Config/World/SearchConfig.h"

#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"

template class Table<SearchConfig>;

void SearchConfig::getSearchConfigByTab(int32_t tab, List& rows) {
    rows = sortedBy(table().released(Released::SearchConfig), &SearchConfig::getOrder);
    if (tab != kAllTabs) std::erase_if(rows, [tab](const Ptr& row) { return row->getTab() != tab; });
}

int32_t SearchConfig::getSearchTabByID(int32_t id) {
    const Ptr row = table().findReleased(id, Released::SearchConfig);
    return row ? row->getTab() : -1;
}

SearchConfig::Ptr SearchConfig::getMonsterSearchConfig() {
    for (const Ptr& row : table().released(Released::SearchConfig)) {
        if (row->getType() == kUnlockedByBuilding && row->isMonster()) return row;
    }
    return nullptr;
}

void SearchConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    const auto levels = getIntVectorFromString(Level_, "|");
    min_ = levels.size() == 2 ? levels[0] : 0;
    max_ = levels.size() == 2 ? levels[1] : 0;
}

int32_t SearchConfig::getMax() const {
    const auto village = GameUser::getInstance()->getVillage();
    if (!isMonster() || !village) return max_;
    const int32_t killed = village->getKilledMonsterLevel();
    return killed < max_ ? killed + 1 : max_;
}

bool SearchConfig::isOpen() const {
    const auto needed = getIntVectorFromString(Condition_, ";");
    if (Type_ != kUnlockedByBuilding || needed.size() != 2) return true;
    const auto building = BuildingDataManager::getInstance()->getBuildingByType(needed[0]);
    return building && building->getLevel() >= needed[1];
}

int32_t SearchConfig::getActivityId() const {
    if (Type_ != kOfEvent || Condition_.empty()) return -1;
    const auto events = EventDataManager::getInstance()->getEventInfoDatas();
    if (!events) return -1;
    const int64_t group = string_to_long(Condition_);
    for (const auto& [scheduleId, event] : *events) {
        if (event->getGroup() == group) return event->getEventId();
    }
    return -1;
}
