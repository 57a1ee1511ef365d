/*
 * Hosts the upgrade, evolution and property tabs of one super beast under a shared tab bar. A
 * choice on the bar, a new monster id and a data notification all end in refreshView(), which
 * makes the chosen tab if needed, hands it the id and hides the others. The id belongs to a config
 * row for one quality, so the notification handler first moves it to the row of the beast's
 * present quality.
 */
#include "Classes/View/Building/Beast/SuperBeastLayer.h"

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/SuperBeastNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Building/Beast/SuperBeastEvolutionTabView.h"
#include "Classes/View/Building/Beast/SuperBeastParts.h"
#include "Classes/View/Building/Beast/SuperBeastPropertyTabView.h"
#include "Classes/View/Building/Beast/SuperBeastUpgradeTabView.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/TabButtonWidget.h"

namespace {

// Above the tab views at 500, because the bar overlaps them.
constexpr int32_t kHostBarZOrder = 504;
constexpr int32_t kHostViewZOrder = 500;
/// The room between the bar and the top bar, and the bar's overlap with what lies under it.
constexpr float kHostBarDrop = 260;
constexpr float kHostBarOverlap = 8;
/// What the tab views leave free under the top bar and over the bottom menu.
constexpr float kHostViewTop = 150;
constexpr float kHostViewBottom = 90;

struct HostTab {
    int32_t tab;
    const char* caption;
};
// The bar gets its captions in this order, and the tab number it reports is compared with the
// k...Tab constants, so the order here has to agree with them.
constexpr HostTab kHostTabs[] = {{SuperBeastLayer::kUpgradeTab, "144546"},
                                 {SuperBeastLayer::kEvolutionTab, "144547"},
                                 {SuperBeastLayer::kPropertyTab, "144548"}};

// Each of these can follow a change in the beast or in the items it needs, and they share one
// handler.
constexpr const char* kHostRefreshedBy[] = {note::kUiGetBeastListInfoOk, note::kUiUseItemOk, note::kUiPushItemList,
                                            note::kUiSuperBeastDataChange};

}  // namespace

SuperBeastLayer* SuperBeastLayer::create() { return createScreen<SuperBeastLayer>(); }

bool SuperBeastLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    setContentSize(visibleSize_);
    addUIMenu("144535");
    game::ui::addPanelFrame(this, frame, visibleSize_);
    game::beast::preloadIronsmithSheet();
    for (const char* name : kHostRefreshedBy) observe(this, name, &SuperBeastLayer::onBeastListUpdated);
    initTabButtonWidget();
    return true;
}

void SuperBeastLayer::initTabButtonWidget() {
    // refreshView() calls this too. The test makes repeated calls harmless and gives a bar that
    // could not be made another chance.
    if (tabBar) return;
    tabBar = TabButtonWidget::create();
    if (!tabBar) return;
    addChild(tabBar, kHostBarZOrder);
    engine::RefVector<TabButtonInfo> tabs;
    for (const HostTab& tab : kHostTabs) tabs.push_back(TabButtonInfo::create(tab.caption));
    tabBar->setTabButtons(std::move(tabs));
    // Measured down from the top of the screen. With a height of 1280, a bar of 64 and a menu of
    // 100, y is 1280 - 64 - 260 - 100 + 8 = 864.
    tabBar->setPositionY(visibleSize_.height - tabBar->getTotalH() - kHostBarDrop - getUIResourceMenuHeight() +
                         kHostBarOverlap);
    // Set before the first tab is selected, so that a callback from that selection is not missed.
    tabBar->onTableButtonSelected = [this](int32_t tab, int32_t /*subTab*/) { onTableButtonSelected(tab); };
    tabBar->setTableButtonSelect(kUpgradeTab, -1);
}

void SuperBeastLayer::onTableButtonSelected(int32_t tab) {
    selectedTab = tab;
    // Choosing a tab, even the same one, takes the property view back to its list. This precedes
    // the refresh so that the view is redrawn in that mode.
    if (propertyView) propertyView->setModifyMode(SuperBeastPropertyTabView::kListMode);
    refreshView();
}

void SuperBeastLayer::setMonsterId(int32_t id) {
    monsterId = id;
    refreshView();
}

void SuperBeastLayer::refreshView() {
    // Until a tab is chosen only the id is remembered; the later choice refreshes with it.
    if (selectedTab == kNoTab) return;
    initTabButtonWidget();
    const engine::Size viewSize{visibleSize_.width,
                                visibleSize_.height - getUIResourceMenuHeight() - kHostViewTop - kHostViewBottom};
    // Each tab is made on its first choice, with its own priority, and kept.
    const auto prepare = [&](auto*& view, auto make, int32_t priority) {
        if (!view) {
            view = make();
            if (!view) return;
            view->setAnchorPoint({0, 0});
            view->setPosition({0, 0});
            view->setContentSize(viewSize);
            game::ui::hangInChain(this, view, priority);
            view->setLocalZOrder(kHostViewZOrder);
        }
        // Only the chosen tab gets the id. A hidden one may be out of date, and catches up here
        // when it is chosen.
        view->setMonsterId(monsterId);
    };
    constexpr int32_t kUpgradePriority = 400;
    if (selectedTab == kUpgradeTab)
        prepare(
            upgradeView, [] { return SuperBeastUpgradeTabView::create(); }, kUpgradePriority);
    if (selectedTab == kEvolutionTab)
        prepare(
            evolutionView, [] { return SuperBeastEvolutionTabView::create(); }, kUpgradePriority + 1);
    if (selectedTab == kPropertyTab)
        prepare(
            propertyView, [] { return SuperBeastPropertyTabView::create(); }, kUpgradePriority + 2);
    if (upgradeView) upgradeView->setVisible(selectedTab == kUpgradeTab);
    if (evolutionView) evolutionView->setVisible(selectedTab == kEvolutionTab);
    if (propertyView) propertyView->setVisible(selectedTab == kPropertyTab);
}

// Follows the beast across a change of quality: the old id gives the type, the type gives the
// player's record, and the record's id and quality give the new row. If any step finds nothing,
// the screen stays as it is.
void SuperBeastLayer::onBeastListUpdated(engine::Payload /*payload*/) {
    const auto row = BaseBeastConfig::getBaseBeastConfig(monsterId);
    if (!row) return;
    const auto beast = BuildingDataManager::getInstance()->getBeastiaryData(row->getType());
    if (!beast) return;
    const auto now = BaseBeastConfig::getBaseBeastConfig(beast->getBeastId(), beast->getQuality());
    if (!now) return;
    // Assigned even when unchanged, because levels, locks or items may have changed under the same
    // id and the tab still has to redraw.
    monsterId = now->getId();
    refreshView();
}

bool SuperBeastLayer::onClick(engine::Touch* touch) {
    // The bar is asked first, as it lies over the views. After it, this method passes the tap on
    // to the upgrade tab alone, and only while that tab is visible.
    if (tabBar && tabBar->onClick(touch)) return true;
    return upgradeView && upgradeView->isVisible() && upgradeView->onClick(touch);
}
