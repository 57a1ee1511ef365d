/*
 * Maps each row of the lord_quest table to typed fields and finds a quest by its id.
 */
#pragma once

#include "Classes/Config/Table.h"

/// A lord quest, with the object that stands for it on the map.
class LordQuest : public TableRow<LordQuest> {
public:
    static constexpr TableSource kTable{.name = "lord_quest", .required = "id"};

    RECORD(LordQuest);
    FIELD(int32_t, LQ_Id, "id");
    FIELD(int32_t, LQ_Level, "level");
    FIELD(int32_t, LQ_Quality, "quality");
    FIELD(int32_t, LQ_Type, "type");
    FIELD(int32_t, LQ_Order, "order");
    FIELD(int32_t, LQ_Complete, "complete");
    FIELD(int32_t, LQ_FreshSymbol, "fresh_symbol");
    FIELD(int32_t, LQ_Weight, "weight");
    // The column is called "energy", so a change to the table data has to use that name and not
    // the field's.
    FIELD(int32_t, LQ_Stamina, "energy");
    FIELD(int32_t, LQ_ObjectType, "object_type");
    FIELD(int32_t, LQ_Queue, "queue");
    // Held in 64 bits, while the other numbers of a quest have 32.
    FIELD(int64_t, LQ_StayTime, "time");
    FIELD(std::string, LQ_Icon, "icon");
    FIELD(std::string, LQ_QuestName, "name");
    FIELD(std::string, LQ_QuestDes, "des");
    FIELD(std::string, LQ_Reward, "reward");
    FIELD(std::string, LQ_Release, "release");
    FIELD(std::string, LQ_MarchReward, "march_reward");
    FIELD(std::string, LQ_ObjectSize, "size");
    FIELD(std::string, LQ_FreshRange, "fresh_range");
    FIELD(std::string, LQ_RangeParam, "range_param");
    FIELD(std::string, LQ_Chapter, "chapter");
    FIELD(std::string, LQ_ObjectRes, "object");
    FIELD(std::string, LQ_ObjectArt, "object_art");

    // Supplies LQ_Id as the row's key, the same id that getLordQuestDescByLordQuestId searches
    // for.
    int32_t tableKey() const { return LQ_Id_; }

    static void loadLordQuest() { table().load(); }
    // Passes `replace` on unchanged, so the caller decides how a row is treated whose id is
    // already there.
    static void addLordQuest(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
    static Ptr getLordQuestDescByLordQuestId(int32_t id) { return table().find(id); }
};
