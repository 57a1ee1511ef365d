/*
 * Describes the quests for unlocking beasts as table rows with free-form parameters, from which
 * getTotal() reads the goal. Rows come from loading or from addBeastUnlockQuestDesc(), and are
 * found by id.
 */
#pragma once

#include "Classes/Config/Table.h"

/// A quest on the way to unlocking a beast.
class BeastUnlockQuestDesc : public TableRow<BeastUnlockQuestDesc> {
public:
    static constexpr TableSource kTable{.name = "unlock_quest", .required = "id"};

    RECORD(BeastUnlockQuestDesc);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Step, "step");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, TypeQuest, "type_quest");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Reward, "reward");
    FIELD(std::string, Para1, "para1");
    // The goal as text, as long as para3 is empty.
    FIELD(std::string, Para2, "para2");
    FIELD(std::string, Para3, "para3");
    FIELD(std::string, GuideX, "guidex");
    FIELD(std::string, Icon, "icon");

    void parseFromValueMap(const ValueMap& row) { readFields(row); }
    /// The count to reach.
    int32_t getTotal() const;

    static void loadBeastUnlockQuestDesc() { table().load(); }
    // `replace` is handed on to the table along with the new record. Unlike the other add methods
    // here, this one builds the record itself.
    static void addBeastUnlockQuestDesc(const ValueMap& row, bool replace);
    static Ptr getBeastUnlockQuestDescByTaskId(int32_t id) { return table().find(id); }
};
