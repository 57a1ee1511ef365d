#pragma once

#include "Classes/Config/Table.h"

/// A quest of the player's quest list.
class QuestDetail : public TableRow<QuestDetail> {
public:
    /// The view groups that build their tips in a way of their own.
    enum View : int32_t {
        kBuilding = 0,
        kResearch = 1,
        kTroops = 2,
        kResource = 3,
        kAmount = 5,
        kAmountOrPlain = 6,
        kOtherAmount = 7
    };

    static constexpr TableSource kTable{.name = "quest_detail", .loading = Loading::Preloaded, .required = "id"};

    RECORD(QuestDetail);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, QuestId, "quest_id");
    FIELD(int32_t, QuestIndex, "quest_index");
    FIELD(int32_t, Type, "type_quest");
    /// What the quest is about, by its view group, and the amount or level that it asks for.
    FIELD(std::string, Para1, "para1");
    FIELD(std::string, Para2, "para2");
    FIELD(int32_t, Reward, "reward");
    FIELD(int32_t, TypeView, "type_view");
    FIELD(int32_t, TypeOrder, "type_order");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Name, "name");
    FIELD(std::string, TypeName, "type_name");
    FIELD(std::string, TypeIcon, "type_icon");
    FIELD(std::string, Tips, "tips");
    FIELD(std::string, Description, "description");
    FIELD(std::string, GuideX, "guidex");
    FIELD(int32_t, RecommendedOrder, "order_recommended");
    FIELD(int32_t, ViewOrder, "order_view");

    static void loadQuestDetail();
    static void addQuestDetail(const ValueMap& row, bool update);
    static void addQuestDetail(const ValueVector& rows);
    static Ptr getQuestDetail(int32_t id) { return table().find(id); }

    /// Of a view group; empty for one that no row has.
    static std::string getTypeIcon(int32_t typeView);
    static std::string getTypeName(int32_t typeView);
    /// The text key of a resource in the quests' own numbering; empty for an unknown one.
    static std::string getResourceName(int32_t index);
    static std::string getResourceWithDiamondName(int32_t index);

    void parseFromValueMap(const ValueMap& row);
    void fromValueMap(const ValueMap& row) { parseFromValueMap(row); }
    /// Empty while the building or research that it names is unknown.
    const std::string& getQuestTip() const;

private:
    std::string buildTip() const;

    mutable std::string tip_;
};
