/*
 * Lays out a barracks' troops as a grid of cards and opens one reusable quantity panel over them.
 * refreshUI does the main work: it collects the records of the building type, sizes the scroll
 * area from topBorder and fills the cards, so setTopBoder has to come before it. onClick goes from
 * a touched card to its record by their common index in cells and soldiers. Showing or hiding the
 * panel goes through setMenuShown, which ties the bottom menu and the grid's scrolling to it.
 */
#include "Classes/View/Building/Barrack/BuildingBarrackTrainTabView.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/BattleController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Barrack/ArmyGrid.h"
#include "Classes/View/Building/Barrack/ArmyQueueLayer.h"
#include "Classes/View/Building/Barrack/TrainingSelectLayer.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kTrainHeaderLayout[] = "new/army_build_new_5_1";
constexpr char kTroopCellLayout[] = "new/army_build_new_3_1";
constexpr int32_t kTrainPanelZOrder = 500;
constexpr engine::Color kLockedTint{80, 80, 80};
constexpr engine::Color kOpenTint{255, 255, 255};

// Shared by all training tabs through processState, so that the action queued in onShow can ask
// whether a tab is left without holding a pointer to one.
struct TrainTabCount {
    int32_t alive = 0;
};

/// How far down the grid is scrolled, in percent from the top; 0 when it cannot scroll.
float scrolledPercent(const engine::ScrollView* view) {
    if (!view) return 0;
    // The container's y runs from lowest, a negative number, at the top of the grid to 0 at its
    // end. With a view 600 high over content of 1000, lowest is -400, and a y of -300 gives (-400
    // + 300) / -400 * 100 = 25.
    const float lowest = view->getContentSize().height - view->getInnerContainerSize().height;
    const float percent = (lowest - view->getInnerContainerPosition().y) / lowest * 100;
    // Content exactly as high as the view makes lowest 0, and the division then yields NaN or
    // infinity instead of a percentage.
    return std::isfinite(percent) ? percent : 0;
}

}  // namespace

BuildingBarrackTrainTabView* BuildingBarrackTrainTabView::create(int32_t buildingType) {
    return createNoThrow<BuildingBarrackTrainTabView>(buildingType);
}

bool BuildingBarrackTrainTabView::isAnyTabAlive() { return engine::processState<TrainTabCount>().alive > 0; }

BuildingBarrackTrainTabView::~BuildingBarrackTrainTabView() {
    --engine::processState<TrainTabCount>().alive;
    // A tab that goes away with its panel open would otherwise leave the bottom menu hidden.
    hideTrainingSelectLayer();
}

bool BuildingBarrackTrainTabView::init(int32_t type) {
    if (!ScrollLayer::init()) return false;
    ++engine::processState<TrainTabCount>().alive;
    buildingType = type;
    observe(this, note::kUiSoldierDataUpdated, [](engine::Payload) {});
    observe(this, note::kUiSoldierSelectClose, &BuildingBarrackTrainTabView::onSoldierSelectClose);
    topBorder = getBuildingChildLayerTopBorder();
    bottomBorder = BuildingScrollPanel::kBottomBorder;
    setContentSize({width, height - topBorder - bottomBorder});
    setScrollArea({width, height - topBorder - bottomBorder}, {0, bottomBorder});
    actualHeight = topBorder + bottomBorder;
    addPoolWidget(container, &poolWidgets_, headerWidget, kTrainHeaderLayout,
                  {0, getBuildingChildLayerHeight() - kHeaderHeight});
    actualHeight += kHeaderHeight;
    // The count stays at 0 until refreshUI puts the real one in.
    fill(headerWidget, {Fill::text("Label_2", tr("140700", "0")), Fill::hidden("Label_4"), Fill::hidden("Label_5")});
    resize();
    BuildingManager::getInstance()->doGetHospitalData();
    return true;
}

void BuildingBarrackTrainTabView::onSoldierSelectClose(engine::Payload /*payload*/) { hideTrainingSelectLayer(); }

// Moves no card by itself: positions are worked out from topBorder in refreshUI, which the window
// calls right after this.
void BuildingBarrackTrainTabView::setTopBoder(float border) {
    topBorder = border;
    resize();
}

void BuildingBarrackTrainTabView::initSoldierData() {
    soldiers.clear();
    GameUser* user = GameUser::getInstance();
    for (const int32_t id : ConfigManager::getInstance()->getArmDescReleaseIds()) {
        const auto arm = ConfigManager::getInstance()->getArmDesc(id);
        // Keeps only the types trained in this building; an id without a description or without a
        // record of the user gets no card.
        if (!arm || arm->getLocation() != buildingType) continue;
        if (auto record = user->getBarrackData(id)) soldiers.push_back(std::move(record));
    }
    // Types of equal order stay in the sequence of the release ids, because the sort is stable.
    std::ranges::stable_sort(soldiers, {}, [](const auto& record) {
        const auto arm = ConfigManager::getInstance()->getArmDesc(record->getSoldierId());
        return arm ? arm->getOrder() : 0;
    });
}

void BuildingBarrackTrainTabView::refreshUI() {
    // A refresh closes the quantity panel first, as the records and the card order behind it are
    // about to be rebuilt.
    hideTrainingSelectLayer();
    initSoldierData();
    bottomBorder = BuildingScrollPanel::kBottomBorder;
    // Heights count up from the bottom of the scroll area. With a height of 800 and borders of 100
    // and 80, area is 620, the header stands at 620 - 43 = 577, and the grid hangs down from
    // there.
    const float area = height - topBorder - bottomBorder;
    setContentSize({width, area});
    setScrollArea({width, area}, {0, bottomBorder});
    actualHeight = topBorder + bottomBorder + kHeaderHeight;
    if (headerWidget) headerWidget->setPosition({0, area - kHeaderHeight});
    fill(
        headerWidget,
        {Fill::text("Label_2", tr("140700", toThousandSeparatorString(BarrackData::getAvailableCount(buildingType))))});

    const float gridTop = area - kHeaderHeight;
    const ArmyGrid& grid = army_grid::kTroops;
    for (size_t i = 0; i < soldiers.size(); ++i) {
        const auto& record = soldiers[i];
        const engine::Vec2 position = grid.cell(i, gridTop);
        // Cards of an earlier refresh are moved and refilled; new ones are made only past the end
        // of cells.
        engine::Widget* cell = i < cells.size() ? cells[i] : nullptr;
        if (cell) {
            cell->setPosition(position);
        } else {
            addPoolWidget(container, &poolWidgets_, cell, kTroopCellLayout, position);
            if (!cell) continue;
            cells.push_back(cell);
        }
        if (record->getSoldierId() == kTutorialSoldier) {
            tutorialCell = cell;
            // A reused card leaves the anchor as it is, since try_emplace doesn't replace an
            // entry; onExit erases it together with the cards.
            tutorialAnchors_.try_emplace("barrack_open_first", cell);
        }
        if (const auto arm = ConfigManager::getInstance()->getArmDesc(record->getSoldierId())) {
            // A locked type differs only by its dark picture and Image_9: its card can still be
            // tapped, because onClick doesn't look at the lock.
            const bool unlocked = BattleController::isSoldierUnlock(*record);
            engine::Widget* picture = ui_get_child_widget(cell, "Panel_10");
            fill(picture, {Fill::image("Image_3", arm->getIcon())});
            if (engine::Widget* icon = ui_get_child_widget(picture, "Image_3"))
                icon->setColor(unlocked ? kOpenTint : kLockedTint);
            fill(cell, {Fill::key("Label_4", arm->getName()),
                        Fill::text("Label_8", toThousandSeparatorString(record->getSoldierNums())),
                        Fill::hidden("Image_12"), Fill::hidden("Label_13"), Fill::shown("Image_9", !unlocked),
                        Fill::hidden("Image_6"), Fill::hidden("Image_11")});
        }
    }
    actualHeight += grid.rowHeight * static_cast<float>(grid.rows(soldiers.size()));
    for (size_t i = soldiers.size(); i < cells.size(); ++i) cells[i]->setVisible(false);
    resize();
    // Puts the grid back where the last touch found it, once the new height is settled.
    if (scrollView) scrollView->jumpToPercentVertical(scrollPercent);
    refreshTrainingSelectLayer();
}

// The panel stays a child after it is hidden, so a result that isn't null doesn't mean that it is
// open; callers check isVisible as well.
TrainingSelectLayer* BuildingBarrackTrainTabView::getTrainingSelectLayer() const {
    return dynamic_cast<TrainingSelectLayer*>(getChildByTag(kPanelTag));
}

bool BuildingBarrackTrainTabView::onClick(engine::Touch* touch) {
    // An open panel gets the touch first, and a touch that it doesn't take closes it. The cards
    // aren't tested in either case, so changing to another type takes a second tap.
    if (TrainingSelectLayer* panel = getTrainingSelectLayer(); panel && panel->isVisible()) {
        if (!panel->onClick(touch)) {
            logClick("BarrackSelectLayer_hide");
            hideTrainingSelectLayer();
        }
        return false;
    }
    // Noted before a card opens the panel, for the next refreshUI to return to.
    scrollPercent = scrolledPercent(scrollView);
    for (size_t i = 0; i < cells.size() && i < soldiers.size(); ++i) {
        if (!ui_is_clicked(cells[i], touch)) continue;
        showTrainingSelectLayer(soldiers[i]);
        highlightSoldierItem(static_cast<int32_t>(i));
        logClick("BarrackSelectLayer_show");
        return true;
    }
    return false;
}

void BuildingBarrackTrainTabView::showTrainingSelectLayer(std::shared_ptr<BarrackData> record) {
    TrainingSelectLayer* panel = getTrainingSelectLayer();
    // Made on the first tap and found again by its tag afterwards; each further tap only gives it
    // another record.
    if (!panel) {
        panel = TrainingSelectLayer::create();
        if (!panel) return;
        addChild(panel, kTrainPanelZOrder, kPanelTag);
    }
    panel->setDataAndUpdate(std::move(record));
    panel->setVisible(true);
    tutorialButton = panel->getTrainButton();
    setMenuShown(false);
}

void BuildingBarrackTrainTabView::hideTrainingSelectLayer() {
    if (TrainingSelectLayer* panel = getTrainingSelectLayer()) panel->setVisible(false);
    unhighlightAll();
    setMenuShown(true);
}

void BuildingBarrackTrainTabView::setMenuShown(bool shown) {
    // When the scene has no bottom menu, the grid's scrolling is left as it was.
    if (army_queue::setBottomMenuShown(shown) && scrollView) scrollView->setTouchEnabled(shown);
}

void BuildingBarrackTrainTabView::refreshTrainingSelectLayer() {
    if (TrainingSelectLayer* panel = getTrainingSelectLayer(); panel && panel->isVisible()) panel->refreshView();
}

void BuildingBarrackTrainTabView::highlightSoldierItem(int32_t index) {
    unhighlightAll();
    if (index >= 0 && static_cast<size_t>(index) < cells.size()) fill(cells[index], {Fill::shown("Image_11")});
}

void BuildingBarrackTrainTabView::unhighlightAll() {
    for (engine::Widget* cell : cells) fill(cell, {Fill::hidden("Image_11")});
}

void BuildingBarrackTrainTabView::onShow() {
    if (TrainingSelectLayer* panel = getTrainingSelectLayer(); panel && panel->isVisible()) {
        // The action may run after this tab is gone, so it captures nothing and hides the menu
        // only while some training tab is alive.
        queueMainSceneAction([](MainScene& scene) {
            auto* menu = dynamic_cast<TouchChainNode*>(scene.getMenuBottomLayer());
            if (menu && isAnyTabAlive()) menu->hideInChain();
        });
    } else {
        setMenuShown(true);
    }
}

void BuildingBarrackTrainTabView::onHide() { unhighlightAll(); }

void BuildingBarrackTrainTabView::onExit() {
    // The cards leave their parent and the list together, so the next refreshUI starts with an
    // empty list and makes them anew.
    for (engine::Widget* cell : cells) cell->removeFromParent();
    cells.clear();
    tutorialCell = nullptr;
    tutorialAnchors_.erase("barrack_open_first");
    ScrollLayer::onExit();
}
