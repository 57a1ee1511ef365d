#pragma once

#include "Classes/Config/Table.h"

/// A chapter of quests, and the reward for finishing it.
class ChapterRewardDesc : public TableRow<ChapterRewardDesc> {
public:
    static constexpr TableSource kTable{.name = "chapter_reward", .required = "id"};

    RECORD(ChapterRewardDesc);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Image, "image");
    FIELD(int32_t, Reward, "reward");
    FIELD(int32_t, MoreNum, "more_num");
    FIELD(int32_t, MoreExchange, "more_exchange");
    FIELD(int32_t, Next, "next");
    FIELD(std::string, ProductId, "product_id");
    FIELD(int32_t, DefaultChapter, "default");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Des, "des");
    FIELD(std::string, Img, "img");
    FIELD(int32_t, Finish, "finish");
    /// The quests of this chapter and all before it.
    FIELD(int32_t, FinishCount, "finish_count");
    FIELD(int32_t, StartDialogId, "start_dialog");
    FIELD(int32_t, FinishDialogId, "finish_dialog");
    /// In milliseconds since 1970; 0 for always.
    PROPERTY(int64_t, Release);

    static void loadChapterRewardDesc() { table().load(); }
    static void addChapterRewardDesc(const ValueMap& row, bool update) { table().addOrRefill(row, update); }
    static Ptr getChapterRewardDesc(int32_t id) { return table().find(id); }
    static void addChapterRewardDesc(const ValueVector& rows);

    void parseFromValueMap(const ValueMap& row);
    void fromValueMap(const ValueMap& row) { parseFromValueMap(row); }
    /// The quests of this chapter alone, and at least 1.
    int32_t getTotalCount() const;
};
