/*
 * Shows a row of tabs and, under the chosen tab, a row of its sub-tabs, using panels that the
 * layout holds ready for each count. Every choice, by touch or by call, goes through
 * setTableButtonSelect(), which hides all panels, shows those that fit the records in tabs_, and
 * then calls onTableButtonSelected. tabPanel_ and subTabPanel_ point to the panels in use, or are
 * null, and both the touch handling and the height depend on them.
 */
#include "Classes/View/Widget/TabButtonWidget.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr char kTabButtonLayout[] = "new/lords_new_200_1";
// The bar's layout has a panel for each number of tabs in this range, and one for each number of sub-tabs.
constexpr int32_t kFewestTabs = 2;
constexpr int32_t kMostTabs = 6;

// Checks the number of tabs and the 1-based choice together: (3, 3) passes, while (3, 4), (3, 0)
// and (1, 1) do not, so a lone tab gets no row.
bool inRange(int32_t count, int32_t index) {
    return count >= kFewestTabs && count <= kMostTabs && index >= 1 && index <= count;
}

std::string tabPanelName(int32_t count) { return "Panel_" + std::to_string(count); }
std::string subTabRowName(int32_t count) { return "Panel_b" + std::to_string(count); }
// The two numbers are joined without a separator: sub-tab 2 of 3 is "Panel_32". With at most six
// of them, each stays one digit.
std::string subTabName(int32_t count, int32_t subTab) {
    return "Panel_" + std::to_string(count) + std::to_string(subTab);
}
std::string tabButtonName(int32_t tab) { return "Button_" + std::to_string(tab); }

bool isShown(const engine::Widget* panel) { return panel && panel->isVisible(); }

}  // namespace

bool TabButtonWidget::init() {
    addWidget(this, layout_, kTabButtonLayout);
    if (!layout_) return false;
    hideAllBtns();
    return true;
}

void TabButtonWidget::hideAllBtns() {
    // Panels of every count are hidden, because the last choice may have been made with a
    // different number of tabs.
    for (int32_t count = 1; count <= kMostTabs; ++count) {
        game::ui::hide(layout_, tabPanelName(count));
        game::ui::hide(layout_, subTabRowName(count));
    }
}

float TabButtonWidget::getShowPartTotalH() const {
    // With both rows on show this is 64 + 46 = 110, with tabs alone 64, and before the first
    // choice 0.
    return (isShown(tabPanel_) ? kTabRowHeight : 0) + (isShown(subTabPanel_) ? kSubTabRowHeight : 0);
}

const TabButtonInfo* TabButtonWidget::tabAt(int32_t tab) const {
    return tab >= 1 && tab <= static_cast<int32_t>(tabs_.size()) ? tabs_[tab - 1].get() : nullptr;
}

void TabButtonWidget::setTableButtonSelect(int32_t tab, int32_t subTab) {
    // Both start at -1, so a first choice of (1, 1) gets through. New records from setTabButtons()
    // are not drawn by repeating the current choice, which ends here.
    if (tab == selectedTab_ && subTab == selectedSubTab_) return;
    tabPanel_ = subTabPanel_ = nullptr;
    // The choice is stored before the rows are drawn, since showTabs() reads it to light the
    // button and pick the sub-tabs.
    selectedTab_ = tab;
    selectedSubTab_ = subTab;
    hideAllBtns();
    const auto count = static_cast<int32_t>(tabs_.size());
    if (inRange(count, tab)) showTabs(count);
    // Called last, so that a listener asking for getShowPartTotalH() gets the new height. It is
    // called even when the choice is out of range and no row shows.
    onTableButtonSelected(tab, subTab);
}

void TabButtonWidget::showTabs(int32_t count) {
    tabPanel_ = ui_get_child_widget(layout_, tabPanelName(count));
    if (!tabPanel_) return;
    tabPanel_->setVisible(true);
    for (int32_t tab = 1; tab <= count; ++tab) {
        engine::Widget* button = ui_get_child_widget(tabPanel_, tabButtonName(tab));
        if (!button) continue;
        if (const TabButtonInfo* info = tabAt(tab)) {
            button->setVisible(true);
            auto* titled = dynamic_cast<engine::Button*>(button);
            if (VERIFY(titled)) {
                const std::string title = tr(info->getTextKey());
                if (titled->getTitleText() != title) titled->setTitleText(title);
            }
            button->setBright(tab == selectedTab_);
        }
        button->setVisible(true);
    }
    if (const TabButtonInfo* selected = tabAt(selectedTab_)) showSubTabs(*selected);
}

void TabButtonWidget::showSubTabs(const TabButtonInfo& tab) {
    const auto count = static_cast<int32_t>(tab.getSubTabs().size());
    // A tab without sub-tabs has a count of 0 and ends here, with subTabPanel_ still null.
    if (!inRange(count, selectedSubTab_)) return;
    subTabPanel_ = ui_get_child_widget(layout_, subTabRowName(count));
    if (!subTabPanel_) return;
    subTabPanel_->setVisible(true);
    for (int32_t subTab = 1; subTab <= count; ++subTab) {
        const TabButtonInfo* info = tab.getSubTabs()[subTab - 1].get();
        if (!info) continue;
        engine::Widget* panel = ui_get_child_widget(subTabPanel_, subTabName(count, subTab));
        if (!VERIFY(panel)) continue;
        panel->setVisible(true);
        game::ui::setText(panel, "Label_name", info->getTextKey());
        engine::Widget* marker = ui_get_child_widget(panel, "Image_pic");
        if (VERIFY(marker)) marker->setVisible(subTab == selectedSubTab_);
    }
}

bool TabButtonWidget::onClick(engine::Touch* touch) {
    if (!tabPanel_) return false;
    for (int32_t tab = 1; tab <= static_cast<int32_t>(tabs_.size()); ++tab) {
        if (ui_is_clicked(ui_get_child_widget(tabPanel_, tabButtonName(tab)), touch)) {
            // Touching the chosen tab again while its sub-tab 3 is selected goes back to sub-tab
            // 1; if that is selected already, the touch is taken and nothing changes.
            setTableButtonSelect(tab, 1);
            return true;
        }
    }
    const TabButtonInfo* selected = tabAt(selectedTab_);
    if (!subTabPanel_ || !selected) return false;
    const engine::RefVector<TabButtonInfo>& subTabs = selected->getSubTabs();
    const auto count = static_cast<int32_t>(subTabs.size());
    for (int32_t subTab = 1; subTab <= count; ++subTab) {
        // The panel is tested on each pass because a choice made below redraws the bar and may
        // leave subTabPanel_ null, and the loop goes on after a hit.
        if (!subTabs[subTab - 1] || !subTabPanel_) continue;
        engine::Widget* panel = ui_get_child_widget(subTabPanel_, subTabName(count, subTab));
        if (!VERIFY(panel)) continue;
        panel->setVisible(true);
        if (ui_is_clicked(panel, touch)) setTableButtonSelect(selectedTab_, subTab);
    }
    return false;
}
