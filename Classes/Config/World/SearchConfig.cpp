/*
 * Answers which map searches exist, how they are grouped in tabs, and what levels and conditions
 * they have. The static lookups go through the released rows, while the methods of a row combine
 * its parsed text with facts about the player, asked for at each call.
 */
#include "Classes/Config/World/SearchConfig.h"

#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"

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
    // "5|30" gives 5 and 30; any other count of numbers gives 0 for both.
    const auto levels = getIntVectorFromString(Level_, "|");
    min_ = levels.size() == 2 ? levels[0] : 0;
    max_ = levels.size() == 2 ? levels[1] : 0;
}

// With max_ 30, a strongest kill of 12 gives 13 and one of 30 gives 30. Without a known kill level
// max_ stands.
int32_t SearchConfig::getMax() const {
    const auto killed = isMonster() ? player::KilledMonsterLevel::call() : std::nullopt;
    if (!killed) return max_;
    return *killed < max_ ? *killed + 1 : max_;
}

// Only a building condition can close a search: "7;10" needs level 10 of building 7, and an
// unknown level counts as closed.
bool SearchConfig::isOpen() const {
    const auto needed = getIntVectorFromString(Condition_, ";");
    if (Type_ != kUnlockedByBuilding || needed.size() != 2) return true;
    const auto level = player::FirstBuildingLevel::call(needed[0]);
    return level && *level >= needed[1];
}

int32_t SearchConfig::getActivityId() const {
    if (Type_ != kOfEvent || Condition_.empty()) return -1;
    return player::EventOfGroup::call(string_to_long(Condition_));
}
