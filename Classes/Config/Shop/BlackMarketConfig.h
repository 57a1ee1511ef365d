/*
 * Adds an exchange target and an end time to a set of inherited catalogue columns, and groups the
 * offers into two levels of tabs. Being listed depends on server time, so an offer can drop out
 * without any change to the table; hasTabs is wider and also accepts the permanent tab.
 */
#pragma once

#include "Classes/Config/Shop/CatalogueColumns.h"
#include "Classes/Config/Shop/CatalogueTabs.h"

// Declared early for getTableConfigs; the full class needs BlackMarketConfig first.
class BlackMarketTab1Config;

/// An exchange offer of the black market.
class BlackMarketConfig : public CatalogueColumns, public TableRow<BlackMarketConfig> {
public:
    static constexpr TableSource kTable{.name = "blackmarket", .loading = Loading::Preloaded};

    RECORD(BlackMarketConfig);
    FIELD(int32_t, Num, "num");
    FIELD(int32_t, BuildingLv, "building_lv");
    // Split by fromValueMap into TargetId and TargetNum.
    FIELD(std::string, Target, "target");
    FIELD(std::string, Tips, "tips");
    FIELD(int32_t, Limit, "limit");
    PROPERTY(int32_t, TargetId);
    PROPERTY(int32_t, TargetNum);
    PROPERTY(int64_t, EndTime);

    void fromValueMap(const ValueMap& row);
    std::string getDescriptionText() const;
    // An offer whose first-level order is 10 keeps its tabs even when it is unreleased or over;
    // others have them only while listed.
    bool hasTabs() const { return OrderTab1_ == kPermanentTab || isListed(); }
    bool isListed() const;

    static void loadConfigs() { table().load(); }
    static void reset() { table().reset(); }
    static void addBlackMarketConfig(const ValueMap& row, bool replace);
    static const Rows& getBlackMarketConfigs() { return table().all(); }
    static Ptr getBlackMarketConfig(int32_t id) { return table().find(id); }
    static void getTableConfigs(std::vector<std::shared_ptr<BlackMarketTab1Config>>& out);
    /// Appends the rows of a first-level tab, on offer or not.
    static void getBlackMarketUnlockConfigs(List& out, const std::string& nameTab1);

private:
    static constexpr int32_t kPermanentTab = 10;
};

/// A second-level tab of the black market.
class BlackMarketTab2Config : public SecondLevelTab<BlackMarketConfig> {
public:
    void getAllBlackMarketId(std::vector<int32_t>& out) const { appendListedKeys(out); }
};

/// A first-level tab of the black market.
class BlackMarketTab1Config : public FirstLevelTab<BlackMarketTab2Config> {};
