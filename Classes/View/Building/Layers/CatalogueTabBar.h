#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Forward.h"

/// The bar of a catalogue's first-level tabs ("new/lords_new_200_1"), which the magic house and the black market
/// share: a row of as many buttons as there are tabs, at most six.
namespace game::building {

/// Loads the bar into its slot with its lower-left corner at `y`, all its rows hidden, and answers the row of `tabs`
/// buttons, shown; null when the bar has no such row.
engine::Widget* loadCatalogueTabBar(engine::Node* parent, std::vector<engine::Widget*>* pool, engine::Widget*& tabBar,
                                    float y, size_t tabs);
/// Captions the buttons with the tabs' names (language keys); the selected one (1-based) is dimmed and the only one
/// enabled.
void refreshCatalogueTabButtons(engine::Widget* tabPanel, const std::vector<std::string>& names, int32_t selected);
/// The tab (1-based) whose button the touch hit; 0 for none.
int32_t clickedCatalogueTab(engine::Widget* tabPanel, size_t tabs, engine::Touch* touch);

/// The names of a catalogue's tabs, an empty one for a missing tab.
template <class Tab>
std::vector<std::string> catalogueTabNames(const std::vector<std::shared_ptr<Tab>>& tabs) {
    std::vector<std::string> names;
    for (const auto& tab : tabs) names.push_back(tab ? tab->getName() : std::string());
    return names;
}

}  // namespace game::building
