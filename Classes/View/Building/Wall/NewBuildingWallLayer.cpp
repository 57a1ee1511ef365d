/*
 * Shows the wall's panel: a header with the trap queue, and below it a tab bar that switches
 * between a trap tab and a beast tab. ArmyQueueLayer supplies the queue handling and calls back
 * for the trap-specific parts. refreshUI is the common path: updateBuilding and trap data
 * notifications lead there, and it works out the borders before the header and the visible tab use
 * them. Tabs are made when first selected and afterwards hidden or shown.
 */
#include "Classes/View/Building/Wall/NewBuildingWallLayer.h"

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/BuildingSheetTabs.h"
#include "Classes/View/Building/Wall/NewBuildingWallMonsterTabView.h"
#include "Classes/View/Building/Wall/NewBuildingWallNormalTabView.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Widget/TabButtonWidget.h"

namespace {

/// The tab bar over the window's own scroll view, and the tabs over the bar.
constexpr int32_t kWallBarZOrder = 500;
constexpr int32_t kWallTabZOrder = 502;

}  // namespace

NewBuildingWallLayer* NewBuildingWallLayer::create() { return createScreen<NewBuildingWallLayer>(); }

NewBuildingWallLayer::NewBuildingWallLayer() : ArmyQueueLayer(army_queue::kTraps) {}

NewBuildingWallLayer::~NewBuildingWallLayer() = default;

bool NewBuildingWallLayer::init() {
    if (!ScrollLayer::init()) return false;
    observe(this, note::kUiTrapDataUpdated, &NewBuildingWallLayer::onTrapDataUpdated);
    initPanelGeometry();
    if (!initHeader()) return false;
    resize();
    tryLoadingPlist();
    BuildingManager::getInstance()->doGetBeastiaryInfo();
    scheduleUpdate();
    return true;
}

void NewBuildingWallLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    // Stored before the refresh, because the trap tab takes the id when it is made. If loading
    // makes refreshUI return early, the id is still there for the next refresh.
    buildingId = building->getId();
    refreshUI();
}

std::shared_ptr<ArmyQueue> NewBuildingWallLayer::defaultQueue() const {
    return GameUser::getInstance()->getDefaultTrapQueue();
}

std::string NewBuildingWallLayer::batchText(const ArmyQueue& queue) const {
    // A queue of another kind makes the cast null, which leaves arm null as well, so the text is
    // empty instead of naming a trap.
    const auto* traps = dynamic_cast<const TrapQueue*>(&queue);
    const auto arm = traps ? ConfigManager::getInstance()->getArmDesc(traps->getTrapId()) : nullptr;
    return arm ? tr("140405", tr(arm->getName()), traps->getTrapNums()) : "";
}

void NewBuildingWallLayer::sendComplete(int32_t queueId) {
    BattleManager::getInstance()->doTrapTrainingComplete(queueId);
}

void NewBuildingWallLayer::sendCancel(int32_t queueId) { BattleManager::getInstance()->doCancelTrapTraining(queueId); }

void NewBuildingWallLayer::refreshUI() {
    if (loading) return;
    topBorder = getBuildingChildLayerTopBorder();
    bottomBorder = kBottomBorder;
    refreshHeader();
    initTabButtonWidget();
    // A hidden tab is passed over here and catches up in onTableButtonSelected, which sets its
    // border and refreshes it when it is shown again.
    if (trapTab && trapTab->isVisible()) {
        trapTab->setTopBoder(topBorder);
        trapTab->refreshUI();
    }
    if (beastTab && beastTab->isVisible()) {
        beastTab->setTopBorder(static_cast<int32_t>(topBorder));
        beastTab->refreshUI();
    }
}

void NewBuildingWallLayer::initTabButtonWidget() {
    game::ui::placeBuildingSheetTabs(this, tabBar, BuildingType::kWall, kWallBarZOrder, tabIndex, height, topBorder,
                                     [this](int32_t tab) { onTableButtonSelected(tab); });
}

void NewBuildingWallLayer::onTableButtonSelected(int32_t index) {
    // Stored first, so the choice is kept even when the tab cannot be made. An index that matches
    // neither tab changes nothing else.
    tabIndex = index;
    if (index == kBeastTab) {
        logClick("monsterBtn_click");
        if (trapTab) trapTab->setVisible(false);
        if (!beastTab) {
            beastTab = NewBuildingWallMonsterTabView::create();
            // The pointer stays null on failure, so the next selection tries again; the trap tab
            // has been hidden by then.
            if (!beastTab) return;
            addChild(beastTab, kWallTabZOrder);
        }
        beastTab->setVisible(true);
        // The beast tab takes a whole number, so a border of 210.5 becomes 210, while the trap tab
        // gets the value unconverted.
        beastTab->setTopBorder(static_cast<int32_t>(topBorder));
        beastTab->refreshUI();
    } else if (index == kTrapTab) {
        logClick("trapBtn_click");
        if (beastTab) beastTab->setVisible(false);
        if (!trapTab) {
            trapTab = NewBuildingWallNormalTabView::create(buildingId);
            if (!trapTab) return;
            addChild(trapTab, kWallTabZOrder);
        }
        trapTab->setVisible(true);
        trapTab->setTopBoder(topBorder);
        trapTab->refreshUI();
    }
}

// The tab bar is asked first, then whichever tab is visible, and the header last. A hidden tab
// keeps its widgets, so without the visibility tests it could answer taps.
bool NewBuildingWallLayer::onClick(engine::Touch* touch) {
    if (tabBar && tabBar->onClick(touch)) return true;
    if (trapTab && trapTab->isVisible() && trapTab->onClick(touch)) return true;
    if (beastTab && beastTab->isVisible() && beastTab->onClick(touch)) return true;
    return onHeaderClick(touch);
}

void NewBuildingWallLayer::update(float /*delta*/) { updateProgressBar(); }

void NewBuildingWallLayer::onTrapDataUpdated(engine::Payload /*payload*/) {
    // Busy marks are taken off both the panel and the header's button before the refresh, so the
    // new state is not shown under a mark that waits for this data.
    RequestingSprite::removeRequestingSprite(this);
    if (headerWidget) RequestingSprite::removeRequestingSprite(ui_get_child_widget(headerWidget, "Button_4"));
    refreshUI();
}

void NewBuildingWallLayer::onShow() {
    if (trapTab && trapTab->isVisible()) trapTab->onShow();
}

void NewBuildingWallLayer::onHide() {
    if (trapTab && trapTab->isVisible()) trapTab->onHide();
}
