/*
 * Builds the two-level tab bar from flat rows and hands out its tabs in display order. Each row
 * describes one second-level tab and repeats the data of the first-level tab above it, so a row is
 * read twice: once into the first-level tab, which then passes it on to its own map. The tabs live
 * in one shared TabBar, keyed by type, and sorting happens at each request.
 */
#include "Classes/Config/Item/ItemTabConfig.h"

#include <algorithm>

#include "Classes/Config/ConfigController.h"
#include "Classes/Config/FunctionDesc.h"
#include "Engine/Core/Singleton.h"

namespace {

constexpr int32_t kAllianceStoreTab = 2;

struct TabBar {
    engine::RefMap<int32_t, ItemTab1Config> tabs;
};

auto& firstLevelTabs() { return engine::processState<TabBar>().tabs; }

// Makes the tab on first sight of its type and updates it afterwards. Where rows of one tab differ
// in its name or order, the last row read wins.
template <class Tab>
void readTab(engine::RefMap<int32_t, Tab>& tabs, const ValueMap& row, const char* typeColumn) {
    engine::Ref<Tab>& tab = tabs[try_get_int_value(row, typeColumn)];
    if (!tab) tab = engine::makeRef<Tab>();
    tab->fromValueMap(row);
}

template <class Tab>
engine::RefVector<Tab> inOrder(const engine::RefMap<int32_t, Tab>& tabs, int32_t (Tab::*order)() const) {
    engine::RefVector<Tab> list;
    for (const auto& [type, tab] : tabs) list.push_back(tab);
    // The sort is not stable, so tabs with equal order numbers may come out in either order.
    std::sort(list.begin(), list.end(), [order](Tab* a, Tab* b) { return (a->*order)() < (b->*order)(); });
    return list;
}

}  // namespace

void ItemTab1Config::fromValueMap(const ValueMap& row) {
    readFields(row);
    readTab(tabs_, row, "tab2");
}

void ItemTab1Config::getAllTab2Configs(engine::RefVector<ItemTab2Config>& out) const {
    out = inOrder(tabs_, &ItemTab2Config::getTab2Order);
}

// Adds to the tabs already held, unlike fromValueVector(), which clears them first.
void ItemTabConfig::loadConfigs() {
    const auto rows = ConfigController::getInstance()->getConfigDataMap("item_tab");
    for (size_t index = 0; rows && index < rows->size(); ++index) fromValueMap(rows->rowAt(index));
}

void ItemTabConfig::fromValueMap(const ValueMap& row) { readTab(firstLevelTabs(), row, "tab1"); }

void ItemTabConfig::fromValueVector(const ValueVector& rows) {
    firstLevelTabs().clear();
    forEachValueMapVector(rows, fromValueMap);
}

void ItemTabConfig::getAllTab1Configs(engine::RefVector<ItemTab1Config>& out) {
    out = inOrder(firstLevelTabs(), &ItemTab1Config::getTab1Order);
    if (FunctionDesc::isOpen("alliance_store_2")) return;
    std::erase_if(out, [](const auto& tab) { return tab->getTab1Type() == kAllianceStoreTab; });
}

// The tab stays owned by the bar. A caller that keeps it beyond a reload needs a reference of its
// own.
ItemTab1Config* ItemTabConfig::getTab1ConfigByTabIndex(int32_t tab1Type) {
    const auto found = firstLevelTabs().find(tab1Type);
    return found == firstLevelTabs().end() ? nullptr : found->second.get();
}

void ItemTabConfig::getAllTab2Configs(int32_t tab1Type, engine::RefVector<ItemTab2Config>& out) {
    out.clear();
    if (const auto* tab = getTab1ConfigByTabIndex(tab1Type)) tab->getAllTab2Configs(out);
}
