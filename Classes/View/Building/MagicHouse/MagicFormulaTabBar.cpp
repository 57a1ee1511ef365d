#include "Classes/View/Building/MagicHouse/MagicFormulaTabBar.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/MagicFormulaConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"

namespace magic_house {
namespace {

using game::ui::Fill;

constexpr int32_t kMostTabs = 6;

std::string formulaTabName(std::string_view prefix, int32_t index) {
    return std::string(prefix) + std::to_string(index);
}

}  // namespace

engine::Widget* loadFormulaTabBar(engine::Node* parent, std::vector<engine::Widget*>* pool, engine::Widget*& tabBar,
                                  float y, FormulaTabs& tabs) {
    addPoolWidget(parent, pool, tabBar, "new/lords_new_200_1", {0, y});
    for (int32_t i = 1; i <= kMostTabs; ++i) {
        if (auto* row = ui_get_child_widget(tabBar, formulaTabName("Panel_", i))) row->setVisible(false);
        if (auto* row = ui_get_child_widget(tabBar, formulaTabName("Panel_b", i))) row->setVisible(false);
    }
    MagicFormulaConfig::getTableConfigs(tabs);
    engine::Widget* panel = ui_get_child_widget(tabBar, formulaTabName("Panel_", static_cast<int32_t>(tabs.size())));
    if (panel) panel->setVisible(true);
    return panel;
}

void refreshFormulaTabButtons(engine::Widget* tabPanel, const FormulaTabs& tabs, int32_t selected) {
    if (!tabPanel) return;
    for (int32_t i = 1; i <= static_cast<int32_t>(tabs.size()); ++i) {
        const std::string buttonName = formulaTabName("Button_", i);
        auto* button = ui_get_child_button(tabPanel, buttonName);
        const auto& tab = tabs[static_cast<size_t>(i - 1)];
        if (!button || !tab) continue;
        const std::string name = tr(tab->getName());
        if (ui_get_child_widget(tabPanel, formulaTabName("Label_", i))) {
            game::ui::setMultiLineText(tabPanel, formulaTabName("Label_", i), name, {.raw = true});
        } else {
            game::ui::fill(tabPanel, {Fill::text(buttonName, name)});
        }
        game::ui::fill(tabPanel, {Fill::bright(buttonName, i != selected), Fill::shown(buttonName)});
        button->setEnabled(i == selected);
    }
}

int32_t clickedFormulaTab(engine::Widget* tabPanel, const FormulaTabs& tabs, engine::Touch* touch) {
    if (!tabPanel) return 0;
    for (int32_t i = 1; i <= static_cast<int32_t>(tabs.size()); ++i) {
        // The chosen tab is dimmed and still takes the tap, which changes nothing.
        if (ui_child_is_clicked(tabPanel, formulaTabName("Button_", i), touch)) return i;
    }
    return 0;
}

bool formulaActive(const EquipmentData& equipment) {
    return equipment.getMagicFormulaId() >= 1 &&
           equipment.getExpirydate() > client_timestamp() + GameUser::getInstance()->getTimeDiff();
}

}  // namespace magic_house
