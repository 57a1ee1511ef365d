#pragma once

#include "Classes/Constants/Record.h"
#include "Engine/Core/Object.h"

/// A second-level tab of the bag and the item shop.
class ItemTab2Config : public engine::Object {
    RECORD(ItemTab2Config);
    FIELD(int32_t, Tab2Id, "id");
    FIELD(int32_t, Tab1Type, "tab1");
    FIELD(int32_t, Tab2Type, "tab2");
    FIELD(std::string, Tab2Name, "tab2_name");
    FIELD(int32_t, Tab2Order, "tab2_order");

    static ItemTab2Config* create() { return engine::make<ItemTab2Config>(); }
};

/// A first-level tab of the bag and the item shop, with the tabs under it.
class ItemTab1Config : public engine::Object {
    RECORD(ItemTab1Config);
    FIELD(int32_t, Tab1Type, "tab1");
    FIELD(std::string, Tab1Name, "tab1_name");
    FIELD(int32_t, Tab1Order, "tab1_order");

    static ItemTab1Config* create() { return engine::make<ItemTab1Config>(); }

    /// Also makes or updates the row's second-level tab.
    void fromValueMap(const ValueMap& row);
    void getAllTab2Configs(engine::RefVector<ItemTab2Config>& out) const;

private:
    engine::RefMap<int32_t, ItemTab2Config> tabs_;
};

/// The tab bar of the bag and the item shop. The lists replace what `out` held, and are in the order of the bar.
class ItemTabConfig {
public:
    static void loadConfigs();
    static void fromValueMap(const ValueMap& row);
    /// Replaces all tabs.
    static void fromValueVector(const ValueVector& rows);

    /// Without the alliance store's tab while that feature is closed.
    static void getAllTab1Configs(engine::RefVector<ItemTab1Config>& out);
    static ItemTab1Config* getTab1ConfigByTabIndex(int32_t tab1Type);
    static void getAllTab2Configs(int32_t tab1Type, engine::RefVector<ItemTab2Config>& out);
};
