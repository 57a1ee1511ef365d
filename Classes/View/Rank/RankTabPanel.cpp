/*
 * Builds the common part of the leaderboard category screens and keeps the lit tab in step with
 * the tab being loaded. A screen calls initPanel once, asks tappedTab which tab a touch hit, and
 * passes that tab to startLoading, which refuses while an earlier load is running. The position in
 * tabPanels is the numeric value of RankTab, so the two orders must stay the same.
 */
#include "Classes/View/Rank/RankTabPanel.h"

#include "Classes/View/Rank/RankCategoryWidget.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"

namespace {

constexpr float kRankTabListBottom = 150;
constexpr int32_t kRankTabListPriority = 400;
constexpr std::array<const char*, 2> kRankTabPanels{"Panel_20", "Panel_21"};

}  // namespace

float RankTabPanel::listTop() const { return getUIResourceMenuHeight() + getRankNew01Height(); }

bool RankTabPanel::initPanel(const std::string& titleKey, const std::string& playersKey,
                             const std::string& alliancesKey) {
    setContentSize(visibleSize_);
    addUIMenu(titleKey);
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    // The header is placed listTop() below the upper edge, and the table further down gives up the
    // same height. If the view is 1000 high and listTop() is 200, the header sits at 800 and the
    // table is 1000 - 200 - 150 = 650 high.
    addWidget(this, headerWidget, kHeaderLayout, {0, visibleSize_.height - listTop()});
    if (!VERIFY(headerWidget)) return false;
    for (size_t index = 0; index < tabPanels.size(); ++index)
        tabPanels[index] = ui_get_child_widget(headerWidget, kRankTabPanels[index]);
    setTabName(tabPanels[0], playersKey);
    setTabName(tabPanels[1], alliancesKey);
    updateTab();
    game::ui::addListLayer(this, categoryTable,
                           {visibleSize_.width, visibleSize_.height - listTop() - kRankTabListBottom},
                           kRankTabListPriority);
    dimMask = game::ui::addMask(this, visibleSize_);
    return categoryTable != nullptr;
}

void RankTabPanel::setTabName(engine::Widget* tabPanel, const std::string& key) {
    if (tabPanel) game::ui::fill(tabPanel, {Fill::key("Label_a2", key), Fill::key("Label_a4", key)});
}

void RankTabPanel::updateTab() {
    // Without both tabs nothing is lit or dimmed, so the pair cannot end up half updated.
    if (!tabPanels[0] || !tabPanels[1]) return;
    for (size_t index = 0; index < tabPanels.size(); ++index) {
        const bool chosen = static_cast<size_t>(tab) == index;
        // Each tab carries two looks, a chosen one (a1, a2) and a plain one (a3, a4), and exactly
        // one of them is shown.
        game::ui::fill(tabPanels[index], {Fill::shown("Image_a1", chosen), Fill::shown("Label_a2", chosen),
                                          Fill::shown("Image_a3", !chosen), Fill::shown("Label_a4", !chosen)});
    }
}

std::optional<RankTab> RankTabPanel::tappedTab(const engine::Touch* touch) const {
    for (size_t index = 0; index < tabPanels.size(); ++index) {
        if (tabPanels[index] && ui_is_clicked(tabPanels[index], touch)) return static_cast<RankTab>(index);
    }
    return std::nullopt;
}

bool RankTabPanel::startLoading(RankTab chosen, const BusyNotifications& wait) {
    // The check comes before any change, so a tap during a load leaves both the chosen tab and its
    // highlight alone.
    if (isLoading()) return false;
    showBusy(this, wait, dimMask);
    tab = chosen;
    updateTab();
    return true;
}
