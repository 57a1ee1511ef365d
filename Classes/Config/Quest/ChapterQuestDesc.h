#pragma once

#include "Classes/Config/Table.h"

/// A quest of the chapters that lead a new player through the game.
class ChapterQuestDesc : public TableRow<ChapterQuestDesc> {
public:
    static constexpr TableSource kTable{.name = "chapter_quest", .required = "id"};

    RECORD(ChapterQuestDesc);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Chapter, "chapter");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Para1, "para1");
    FIELD(std::string, Para2, "para2");
    FIELD(std::string, Para3, "para3");
    FIELD(int32_t, Reward, "reward");
    FIELD(std::string, GuideX, "guidex");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, Des, "des");
    FIELD(std::string, Unlock, "unlock");
    FIELD(int32_t, StartDialogId, "start_dialog");
    FIELD(int32_t, FinishDialogId, "finish_dialog");
    /// In milliseconds since 1970; 0 for always.
    PROPERTY(int64_t, Release);

    static void loadChapterQuestDesc() { table().load(); }
    static void addChapterQuestDesc(const ValueMap& row, bool update) { table().addOrRefill(row, update); }
    static Ptr getChapterQuestDesc(int32_t id) { return table().find(id); }
    static void addChapterQuestDesc(const ValueVector& rows);
    /// The chapter's released quests, in their order.
    static List getChapterQuestsDesc(int32_t chapter);

    void parseFromValueMap(const ValueMap& row);
    void fromValueMap(const ValueMap& row) { parseFromValueMap(row); }
    /// The amount that finishes the quest.
    int32_t getTotal() const;
    /// The quests that must be claimed before this one opens: the "unlock" column, "|" between ids.
    std::vector<int32_t> unlockQuestIds() const;
};
