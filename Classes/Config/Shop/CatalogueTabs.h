#pragma once

#include <set>

#include "Classes/Config/Table.h"

// The two levels of tabs that the avatar hall, the black market and the magic house share. A row class names its tabs
// in four columns, and has two filters: `hasTabs()` for building the tree, and `isListed()` for a tab's list.

/// A second-level tab, with the keys of its rows.
template <class Row>
class SecondLevelTab {
    PROPERTY(std::string, Name);
    PROPERTY(int32_t, Order);

    void addTab2Config(int32_t key) { keys_.insert(key); }

protected:
    /// Appends the keys of the listed rows, and sorts all of `out` by the rows' order. Keys without a row come last.
    void appendListedKeys(std::vector<int32_t>& out) const {
        for (const int32_t key : keys_) {
            if (const auto row = Row::table().find(key); row && row->isListed()) out.push_back(key);
        }
        std::stable_sort(out.begin(), out.end(), [](int32_t a, int32_t b) {
            const auto first = Row::table().find(a);
            const auto second = Row::table().find(b);
            return first && (!second || first->getOrder() < second->getOrder());
        });
    }

private:
    std::set<int32_t> keys_;
};

/// The tab of that order. A new one takes the name.
template <class Tab>
Tab& findOrAddTab(std::map<int32_t, std::shared_ptr<Tab>>& tabs, int32_t order, const std::string& name) {
    auto& tab = tabs[order];
    if (!tab) {
        tab = std::make_shared<Tab>();
        tab->setName(name);
        tab->setOrder(order);
    }
    return *tab;
}

/// A first-level tab, with its second-level tabs.
template <class Tab2>
class FirstLevelTab {
    PROPERTY(std::string, Name);
    PROPERTY(int32_t, Order);

    void addTab2Config(int32_t orderTab2, int32_t key, const std::string& nameTab2) {
        findOrAddTab(tabs_, orderTab2, nameTab2).addTab2Config(key);
    }

    /// Appends the second-level tabs, and sorts all of `out`.
    void getAllTable2(std::vector<std::shared_ptr<Tab2>>& out) const {
        for (const auto& [order, tab] : tabs_) out.push_back(tab);
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a && (!b || a->getOrder() < b->getOrder()); });
    }

private:
    std::map<int32_t, std::shared_ptr<Tab2>> tabs_;
};

/// Replaces `out` by the catalogue's first-level tabs as they are now.
template <class Row, class Tab1>
void buildCatalogueTabs(std::vector<std::shared_ptr<Tab1>>& out) {
    std::map<int32_t, std::shared_ptr<Tab1>> tabs;
    for (const auto& row : Row::table().filter(&Row::hasTabs)) {
        findOrAddTab(tabs, row->getOrderTab1(), row->getNameTab1())
            .addTab2Config(row->getOrderTab2(), row->getId(), row->getNameTab2());
    }
    out.clear();
    for (const auto& [order, tab] : tabs) out.push_back(tab);
}
