#pragma once

#include "Classes/Config/Table.h"

/// A kind of object that the player can search the world map for.
class SearchConfig : public TableRow<SearchConfig> {
public:
    enum Type : int32_t { kUnlockedByBuilding = 1, kOfEvent = 2 };
    static constexpr int32_t kAllTabs = 0;
    static constexpr TableSource kTable{.name = "search", .loading = Loading::Preloaded, .required = "id"};

    RECORD(SearchConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Tab, "tab");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, ObjectType, "object_type");
    FIELD(std::string, Level, "level");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Icon, "icon");
    /// "building type;level" or an event's group, by the type.
    FIELD(std::string, Condition, "condition");

    static void loadSearchConfig() { table().load(); }
    static void addSearchConfig(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
    static Ptr getSearchConfig(int32_t id) { return table().find(id); }

    // These three see only released rows.
    static void getSearchConfigByTab(int32_t tab, List& rows);
    /// -1 if there is no such row.
    static int32_t getSearchTabByID(int32_t id);
    static Ptr getMonsterSearchConfig();

    void fromValueMap(const ValueMap& row);
    bool isMonster() const { return ObjectType_ == kMonsterObject; }
    int32_t getMin() const { return min_; }
    /// For monsters, at most one level above the strongest that the player has killed.
    int32_t getMax() const;
    bool isOpen() const;
    /// The running event that this search belongs to, or -1.
    int32_t getActivityId() const;

private:
    static constexpr int32_t kMonsterObject = 13;

    int32_t min_ = 0;
    int32_t max_ = 0;
};
