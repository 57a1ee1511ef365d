/*
 * Joins the barracks' batch band with two tabs, one for training troops and one for march presets.
 * updateBuilding sets the building, and refreshUI then works from the top down: the border, the
 * band, the tab bar and the visible training tab. Each tab is made when first selected and only
 * hidden afterwards, and it gets the window's topBorder before it refreshes. Touches go to the tab
 * bar, then to the visible tab, then to the band's buttons. The frame update drives the batch's
 * countdown.
 */
#include "Classes/View/Building/Barrack/NewBuildingBarrackLayer.h"

#include <cmath>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Battle/MarchPresetDataManager.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Barrack/BuildingBarrackTrainTabView.h"
#include "Classes/View/Building/Barrack/Preset/BarrackPresetLayer.h"
#include "Classes/View/Building/Barrack/TrainingSelectLayer.h"
#include "Classes/View/Building/BuildingSheetTabs.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/TabButtonWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kPresetCellLayout[] = "new/march_new_01_1";
constexpr char kPresetBackground[] = "march_bing_bg.png";
/// The tabs, their bar and the preset background over the window's own scroll view.
constexpr int32_t kBarrackContentZOrder = 500;
/// The preset tab's band over its grid.
constexpr float kPresetBand = 50;
constexpr int32_t kPresetColumns = 5;
constexpr float kPresetLeft = 26;
constexpr float kPresetStep = 122;
constexpr float kPresetRowHeight = 140;
/// Whether the tutorial's step names this screen's button for the key.
bool isBarrackTutorialKey(const engine::Node& screen, std::string_view key) {
    // Both must match: the key, and the runtime class of the screen that asks, so a step meant for
    // another screen with the same key is passed over.
    for (const auto& info : NewTutorialConfig::tutorialUIButtonInfos()) {
        if (info.key == key && info.screenClass == runtimeClassName(typeid(screen))) return true;
    }
    return false;
}

}  // namespace

void showTrainingBoost(const std::shared_ptr<TrainingQueue>& queue) {
    army_queue::showBoost(queue, army_queue::kTraining);
}

// ---- The preset tab ------------------------------------------------------------------------------------------------

BuildingBarrackPresetTabView* BuildingBarrackPresetTabView::create() {
    return createScreen<BuildingBarrackPresetTabView>();
}

BuildingBarrackPresetTabView::~BuildingBarrackPresetTabView() = default;

bool BuildingBarrackPresetTabView::init() {
    if (!ScrollLayer::init()) return false;
    // Listening starts before the presets are asked for below, so a change note that follows the
    // request finds the tab ready.
    observe(this, note::kUiPresetInfoChange, &BuildingBarrackPresetTabView::onPresetDataUpdated);
    topBorder = getBuildingChildLayerTopBorder();
    bottomBorder = BuildingScrollPanel::kBottomBorder;
    setContentSize({width, height - topBorder - bottomBorder});
    setScrollArea({width, height - topBorder - bottomBorder}, {0, bottomBorder});
    actualHeight = topBorder + bottomBorder;
    resize();
    BuildingManager::getInstance()->doPresetGetAllInfo();
    return true;
}

void BuildingBarrackPresetTabView::setTopBoder(float border) {
    // Adds the tab's own band to the window's border: a border of 100 becomes 150, and the grid
    // starts below that. The sum is made from the argument, so repeated calls don't pile up.
    topBorder = border + kPresetBand;
    resize();
}

void BuildingBarrackPresetTabView::onPresetDataUpdated(engine::Payload /*payload*/) { refreshUI(); }

// Runs when the window selects the tab and again on each preset change note, so it reuses the
// cards that it already has.
void BuildingBarrackPresetTabView::refreshUI() {
    bottomBorder = BuildingScrollPanel::kBottomBorder;
    const float area = height - topBorder - bottomBorder;
    setContentSize({width, area});
    setScrollArea({width, area}, {0, bottomBorder});
    actualHeight = topBorder + bottomBorder;

    std::vector<int32_t> ids;
    MarchPresetDataManager::getInstance()->getShowPresetData(ids);
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto preset = MarchPresetDataManager::getInstance()->getPreSetData(ids[i]);
        // Presets fill the rows from left to right. The one at index 7 falls in column 2 of row 1,
        // at x = 26 + 2 * 122 = 270 and y = area - 140 * 2, the lower edge of the second row.
        const auto column = static_cast<int32_t>(i % kPresetColumns);
        const auto row = static_cast<float>(i / kPresetColumns);
        const engine::Vec2 position{kPresetLeft + static_cast<float>(column) * kPresetStep,
                                    area - kPresetRowHeight * (row + 1)};
        engine::Widget* cell = i < cells.size() ? cells[i] : nullptr;
        if (cell) {
            cell->setPosition(position);
        } else {
            addPoolWidget(container, &poolWidgets_, cell, kPresetCellLayout, position);
            if (!cell) continue;
            cells.push_back(cell);
        }
        // onClick finds the preset by this tag, not by the card's index. It is set before the
        // check for missing data, so a reused card doesn't keep the id of its former preset.
        cell->setTag(ids[i]);
        if (column == kPresetColumns - 1) actualHeight += kPresetRowHeight;
        if (!preset) continue;
        const int32_t icon = preset->getIcon();
        // Status 0 means locked and outweighs the icon. Just one panel shows: Panel_3 for a locked
        // preset, Panel_1 for an open one with icon 0, and Panel_2 for an open one with any other
        // icon.
        const bool locked = preset->getStatus() == 0;
        fill(cell, {Fill::shown("Panel_1", icon == 0 && !locked), Fill::shown("Panel_2", icon != 0 && !locked),
                    Fill::shown("Panel_3", locked), Fill::text("Label_3", preset->getRealName())});
        if (icon == 0 && !locked) {
            fill(ui_get_child_widget(cell, "Panel_1"),
                 {Fill::text("Label_19", tr(std::to_string(preset->getPresetsId())))});
        } else {
            fill(ui_get_child_widget(cell, locked ? "Panel_3" : "Panel_2"),
                 {Fill::image("Image_5", MarchPresetData::getRealIcon(icon))});
        }
    }
    resize();
}

bool BuildingBarrackPresetTabView::onClick(engine::Touch* touch) {
    for (engine::Widget* cell : cells) {
        if (!ui_is_clicked(cell, touch)) continue;
        const auto preset = MarchPresetDataManager::getInstance()->getPreSetData(cell->getTag());
        // A card whose preset has no data doesn't take the touch, and the search goes on.
        if (!preset) continue;
        // An open preset leads to the preset layer; a locked one leads to the purchase of the item
        // that unlocks it. The touch counts as taken in both cases.
        if (preset->getStatus() != 0) {
            if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
                if (auto* barrackPresetLayer = scene->getBarrackPresetLayer())
                    barrackPresetLayer->setPresetId(cell->getTag());
                scene->showBarrackPresetLayer();
            }
        } else {
            ItemController::getInstance()->showBuyItemConfigWnd(kPresetUnlockItem, {}, 1, "");
        }
        return true;
    }
    return false;
}

// ---- The barracks window -------------------------------------------------------------------------------------------

NewBuildingBarrackLayer* NewBuildingBarrackLayer::create() { return createScreen<NewBuildingBarrackLayer>(); }

NewBuildingBarrackLayer::NewBuildingBarrackLayer() : ArmyQueueLayer(army_queue::kTraining) {}

NewBuildingBarrackLayer::~NewBuildingBarrackLayer() = default;

bool NewBuildingBarrackLayer::init() {
    if (!ScrollLayer::init()) return false;
    observe(this, note::kUiSoldierDataUpdated, &NewBuildingBarrackLayer::onSoldierDataUpdated);
    initPanelGeometry();
    presetBackground = engine::Sprite::createWithSpriteFrameName(kPresetBackground);
    // The background is optional: without its sprite the window still opens, and the tab switch
    // checks for it.
    if (presetBackground) {
        presetBackground->setAnchorPoint({0, 0});
        presetBackground->setPosition({0, bottomBorder});
        presetBackground->setVisible(false);
        addChild(presetBackground, kBarrackContentZOrder);
    }
    initHeader();
    resize();
    // The first full layout waits for the sheets, because refreshUI returns at once while they
    // load.
    tryLoadingPlist();
    HeroController::getInstance()->getAllHeroFromServer();
    // Starts the calls of update, without which the countdown would stand still and a batch that
    // has run out would not be finished.
    scheduleUpdate();
    BuildingManager::getInstance()->doGetHospitalData();
    return true;
}

// Has to come before the tabs are made, as the training tab takes its building type only on
// creation. A null building changes nothing. While the sheets load, the ids are kept and the
// refresh is left to the end of the loading.
void NewBuildingBarrackLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    buildingId = building->getId();
    buildingType = building->getItemId();
    refreshUI();
}

bool NewBuildingBarrackLayer::keepsBottomMenuAway() const {
    // A panel left open in a hidden training tab doesn't count, so the preset tab has no claim on
    // the bottom menu.
    const TrainingSelectLayer* panel = trainTab && trainTab->isVisible() ? trainTab->getTrainingSelectLayer() : nullptr;
    return panel && panel->isVisible();
}

// Returns true when the key closed the quantity panel and false when there was none to close. The
// check before it also guarantees that trainTab isn't null.
bool NewBuildingBarrackLayer::closeOwnOnBackKey() {
    if (!keepsBottomMenuAway()) return false;
    trainTab->hideTrainingSelectLayer();
    return true;
}

// The building type picks the queue, so the band follows the barracks given to updateBuilding.
std::shared_ptr<ArmyQueue> NewBuildingBarrackLayer::defaultQueue() const {
    return GameUser::getInstance()->getDefaultTrainingQueue(TrainingQueue::getTrainQueueByBuildingType(buildingType));
}

bool NewBuildingBarrackLayer::isSoldiersTraining() const { return isQueueRunning(); }

std::string NewBuildingBarrackLayer::batchText(const ArmyQueue& queue) const {
    const auto* training = dynamic_cast<const TrainingQueue*>(&queue);
    const auto arm = training ? ConfigManager::getInstance()->getArmDesc(training->getSoldierId()) : nullptr;
    // An arm was found only if the queue is a training queue, so training can be used here; any
    // other queue or an unknown soldier gives an empty line.
    return arm ? tr("140405", tr(arm->getName()), training->getSoldierNums()) : "";
}

void NewBuildingBarrackLayer::sendComplete(int32_t queueId) {
    BattleManager::getInstance()->doSoldierTrainingComplete(queueId);
}

void NewBuildingBarrackLayer::sendCancel(int32_t queueId) {
    BattleManager::getInstance()->doCancelSoldierTraining(queueId);
}

void NewBuildingBarrackLayer::refreshUI() {
    if (loading) return;
    // Read anew on each refresh because refreshHeader changes it; starting from the last value
    // would let the band's height add up. The tab bar and the training tab below rely on the
    // result, so the header comes first.
    topBorder = getBuildingChildLayerTopBorder();
    bottomBorder = kBottomBorder;
    refreshHeader();
    initTabButtonWidget();
    if (trainTab && trainTab->isVisible()) {
        trainTab->setTopBoder(topBorder);
        trainTab->refreshUI();
    }
}

// The tabs are placed by the topBorder that refreshHeader leaves, and a selection comes back
// through the callback to onTableButtonSelected.
void NewBuildingBarrackLayer::initTabButtonWidget() {
    game::ui::placeBuildingSheetTabs(this, tabBar, BuildingType::kBarracks, kBarrackContentZOrder, kTrainTab, height,
                                     topBorder, [this](int32_t tab) { onTableButtonSelected(tab); });
}

void NewBuildingBarrackLayer::onTableButtonSelected(int32_t index) {
    if (index == kTrainTab) {
        logClick("trainTabBtn_click");
        if (presetTab) presetTab->setVisible(false);
        if (!trainTab) {
            trainTab = BuildingBarrackTrainTabView::create(buildingType);
            if (!trainTab) return;
            addChild(trainTab, kBarrackContentZOrder);
        }
        trainTab->setVisible(true);
        // The border may have changed while the tab was hidden, and refreshUI computes its area
        // from it, so it is handed over first.
        trainTab->setTopBoder(topBorder);
        trainTab->refreshUI();
        if (presetBackground) presetBackground->setVisible(false);
    } else if (index == kPresetTab) {
        logClick("presetTabBtn_click");
        if (trainTab) trainTab->setVisible(false);
        if (!presetTab) {
            presetTab = BuildingBarrackPresetTabView::create();
            if (!presetTab) return;
            addChild(presetTab, kBarrackContentZOrder);
        }
        presetTab->setVisible(true);
        presetTab->setTopBoder(topBorder);
        presetTab->refreshUI();
        // The background belongs to the window and not to the tab, so each branch has to switch it
        // along with its tab.
        if (presetBackground) presetBackground->setVisible(true);
    }
}

// Hidden tabs are left out, as their cards would otherwise still be tested. The training tab
// returns false while its quantity panel is open, so such a touch goes on to the band's buttons.
bool NewBuildingBarrackLayer::onClick(engine::Touch* touch) {
    if (tabBar && tabBar->onClick(touch)) return true;
    if (trainTab && trainTab->isVisible() && trainTab->onClick(touch)) {
        logClick("trainItemBtn_click");
        return true;
    }
    if (presetTab && presetTab->isVisible() && presetTab->onClick(touch)) {
        logClick("presetItemBtn_click");
        return true;
    }
    return onHeaderClick(touch);
}

void NewBuildingBarrackLayer::update(float /*delta*/) { updateProgressBar(); }

// A note that arrives while the sheets load is dropped by refreshUI, and the refresh after loading
// makes up for it.
void NewBuildingBarrackLayer::onSoldierDataUpdated(engine::Payload /*payload*/) { refreshUI(); }

void NewBuildingBarrackLayer::onShow() {
    // Only a visible training tab is told: with a quantity panel still open inside, a hidden one
    // would send the bottom menu away from the preset tab.
    if (trainTab && trainTab->isVisible()) trainTab->onShow();
}

void NewBuildingBarrackLayer::onHide() {}

// Gives the tutorial the widget to point at, or null when the step names no button of this screen
// or the training tab isn't shown. The second entry of the guide area is the key, so a shorter
// list is turned down before it is read.
engine::Widget* NewBuildingBarrackLayer::getUIButton(int32_t* index) {
    const std::vector<std::string> area = uiLimitedGuideArea();
    if (area.size() < 2 || !isBarrackTutorialKey(*this, area[1])) return nullptr;
    const bool trainShown = trainTab && trainTab->isVisible();
    if (area[1] == "button_barrack") {
        if (index) *index = 1;
        // Null as well until a refresh has made the card of the tutorial's soldier.
        return trainShown ? trainTab->getTutorialCell() : nullptr;
    }
    if (area[1] == "button_barrack_train") {
        MainScene* scene = UIManager::getInstance()->getMainScene();
        auto* menu = scene ? dynamic_cast<engine::Node*>(scene->getMenuBottomLayer()) : nullptr;
        if (!menu) return nullptr;
        // The bottom menu gives way to the train button. That button is known only once a quantity
        // panel has been opened, so the result is null before then.
        menu->setVisible(false);
        if (index) *index = 1;
        return trainShown ? trainTab->getTutorialButton() : nullptr;
    }
    return nullptr;
}
