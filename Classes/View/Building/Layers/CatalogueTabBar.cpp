/*
 * Picks one of the tab rows that the bar's layout carries, captions its buttons and finds the
 * button a touch hit. The row that loading returns is what the other two functions take; they
 * accept null, so a bar without a fitting row needs no check of its own. Tabs are numbered from 1
 * throughout, as in the widget names.
 */
#include "Classes/View/Building/Layers/CatalogueTabBar.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"

namespace game::building {
namespace {

using game::ui::Fill;

constexpr int32_t kMostCatalogueTabs = 6;

std::string catalogueTabPart(std::string_view prefix, int32_t index) {
    return std::string(prefix) + std::to_string(index);
}

}  // namespace

engine::Widget* loadCatalogueTabBar(engine::Node* parent, std::vector<engine::Widget*>* pool, engine::Widget*& tabBar,
                                    float y, size_t tabs) {
    addPoolWidget(parent, pool, tabBar, "new/lords_new_200_1", {0, y});
    // Both series of rows are hidden first, so that the one shown below stands alone; a row the
    // layout lacks is skipped.
    for (int32_t i = 1; i <= kMostCatalogueTabs; ++i) {
        if (auto* row = ui_get_child_widget(tabBar, catalogueTabPart("Panel_", i))) row->setVisible(false);
        if (auto* row = ui_get_child_widget(tabBar, catalogueTabPart("Panel_b", i))) row->setVisible(false);
    }
    // The number of tabs is itself the row's name: three tabs look up "Panel_3".
    engine::Widget* panel = ui_get_child_widget(tabBar, catalogueTabPart("Panel_", static_cast<int32_t>(tabs)));
    if (panel) panel->setVisible(true);
    return panel;
}

void refreshCatalogueTabButtons(engine::Widget* tabPanel, const std::vector<std::string>& names, int32_t selected) {
    if (!tabPanel) return;
    for (int32_t i = 1; i <= static_cast<int32_t>(names.size()); ++i) {
        const std::string buttonName = catalogueTabPart("Button_", i);
        auto* button = ui_get_child_button(tabPanel, buttonName);
        // Widget names count from 1 and the vector from 0, so "Button_1" takes names[0]. An empty
        // name leaves its button untouched.
        const std::string& key = names[static_cast<size_t>(i - 1)];
        if (!button || key.empty()) continue;
        const std::string name = tr(key);
        // A separate label, where the row has one, takes the caption over several lines; otherwise
        // the button carries it.
        if (ui_get_child_widget(tabPanel, catalogueTabPart("Label_", i))) {
            game::ui::setMultiLineText(tabPanel, catalogueTabPart("Label_", i), name, {.raw = true});
        } else {
            game::ui::fill(tabPanel, {Fill::text(buttonName, name)});
        }
        game::ui::fill(tabPanel, {Fill::bright(buttonName, i != selected), Fill::shown(buttonName)});
        button->setEnabled(i == selected);
    }
}

int32_t clickedCatalogueTab(engine::Widget* tabPanel, size_t tabs, engine::Touch* touch) {
    if (!tabPanel) return 0;
    for (int32_t i = 1; i <= static_cast<int32_t>(tabs); ++i) {
        // The chosen tab is dimmed and still takes the tap, which changes nothing.
        if (ui_child_is_clicked(tabPanel, catalogueTabPart("Button_", i), touch)) return i;
    }
    return 0;
}

}  // namespace game::building
