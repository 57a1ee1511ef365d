/*
 * Holds the lookups behind a beast's progress: the level rows of super beasts and the counts of
 * unlock quests.
 */
#include "Classes/Config/Beast/BeastUnlockQuestDesc.h"
#include "Classes/Config/Beast/SuperBeastLevelConfig.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"

template class Table<BeastUnlockQuestDesc>;
template class Table<SuperBeastLevelConfig>;

SuperBeastLevelConfig::Ptr SuperBeastLevelConfig::getSuperBeastLevelConfig(int32_t type, int32_t level,
                                                                           bool onlyReleased) {
    const Ptr found = table().findIf([&](const auto& row) { return row.Type_ == type && row.Level_ == level; });
    // The release test applies to the row already found, so null means either no such level or an
    // unreleased one.
    return found && (!onlyReleased || ReleasedIds::contains(Released::SuperBeastLv, found->Id_)) ? found : nullptr;
}

// Para3 wins if it is filled: "5" and "20" give 20, "5" and an empty para3 give 5.
int32_t BeastUnlockQuestDesc::getTotal() const { return string_to_long(Para3_.empty() ? Para2_ : Para3_); }

void BeastUnlockQuestDesc::addBeastUnlockQuestDesc(const ValueMap& row, bool replace) {
    // A row without an id is dropped before a record is made of it.
    if (containsKey(row, "id")) table().put(makeRecord<BeastUnlockQuestDesc>(row), replace);
}
