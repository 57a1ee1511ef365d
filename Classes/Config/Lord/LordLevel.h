#pragma once

#include "Classes/Config/Table.h"

/// A level of the lord quests: how many it offers, of which qualities, and what it requires.
class LordLevel : public TableRow<LordLevel> {
public:
    static constexpr TableSource kTable{.name = "lord_level", .required = "id"};

    RECORD(LordLevel);
    FIELD(int32_t, LL_Id, "id");
    FIELD(int32_t, LL_Level, "level");
    FIELD(int32_t, LL_QuestAmount, "quest_amount");
    FIELD(int32_t, LL_RequireType, "require_type");
    FIELD(int64_t, LL_QuestTime, "quest_time");
    FIELD(std::string, LL_NextFresh, "next_fresh");
    FIELD(std::string, LL_QuestFresh, "quest_fresh");
    FIELD(std::string, LL_QuestSelect, "quest_select");
    FIELD(std::string, LL_RequireContent, "require_content");
    FIELD(std::string, LL_Release, "release");
    PROPERTY(int32_t, LL_Open);

    int32_t tableKey() const { return LL_Id_; }

    static void loadLordLevel() { table().load(); }
    static void addLordLevel(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
    static const Rows& getLordLevelDescs() { return table().all(); }
    static Ptr getLordLevelDesc(int32_t id) { return table().find(id); }
    static Ptr getLordLevelDesc(int32_t id, int32_t level);
    static Ptr getLordLevelDescByLevel(int32_t level);

    /// The name of a quality; an unknown one counts as the lowest.
    static std::string getQualityDesByQuality(int32_t quality);
    /// The qualities in "quality;number|quality;number".
    static std::vector<int32_t> getQualityListByQuestSelect(const std::string& select);
    static std::vector<int32_t> getQualityList(int32_t id);
};
