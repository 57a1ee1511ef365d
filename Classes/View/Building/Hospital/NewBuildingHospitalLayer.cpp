/*
 * Runs the hospital's window: it asks for the wounded, lets the player choose how many to heal,
 * sends the order and follows the running healing. refreshUI hides the views, refills the wounded
 * list and picks the empty, healing or choosing view from GameUser's data. The selection is shared
 * with the list's rows, whose changes come back as a notice that redraws only numbers and buttons.
 * Busy marks steer the flow: while one is on the window or the cancel button, refreshUI does
 * nothing, so a handler must remove it before drawing. Marks on the order buttons only hold back
 * further orders.
 */
#include "Classes/View/Building/Hospital/NewBuildingHospitalLayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Building/Barrack/ArmyGrid.h"
#include "Classes/View/Building/Barrack/ArmyQueueLayer.h"
#include "Classes/View/Building/Hospital/HealingSelectLayer.h"
#include "Classes/View/Building/Hospital/HospitalTableviewLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kHospitalInfoLayout[] = "new/build_new_17_1";
constexpr char kHospitalHealingLayout[] = "new/build_new_75_1";
constexpr char kHospitalTitleLayout[] = "new/army_build_new_5_1";
constexpr char kHospitalEmptyLayout[] = "new/font_new_01_1";
constexpr char kHospitalCostLayout[] = "new/build_new_18_1";
constexpr char kHospitalCellLayout[] = "new/army_build_new_3_1";
/// The hospital's buttons report under this word, whatever the class is called.
constexpr char kHospitalClassWord[] = "NewBuildingHospitalLayer";
/// A wait that ended without the hospital's data: the window is built again from what it holds.
constexpr char kHospitalWaitOver[] = "hospital_wait_over";
/// Posted by an order's busy mark once its reply, refusal or time has ended it: the order buttons are drawn again.
constexpr char kHospitalOrderOver[] = "hospital_order_over";
// Heights of the info panel and the title bar, stacked downwards from the top.
// HospitalTableviewLayer.cpp adds the same 183 and 43 into its list top, so a change here has to
// be made there too.
constexpr float kHospitalInfoHeight = 183;
constexpr float kHospitalTitleHeight = 43;
constexpr float kHospitalEmptyBottom = 248;
constexpr float kHospitalCostBottom = 150;
// The healing panel lies above both the list and the selection panel, which share 500.
constexpr int32_t kHospitalHealingZOrder = 9999;
constexpr int32_t kHospitalPanelZOrder = 500;

/// The five resources of the info panel: their id, icon, need and holding.
struct HospitalResource {
    // The two labels are written at different times: updateInfoWidget sets the need when the
    // selection changes, update sets the holding on each frame.
    int32_t id;
    const char* image;
    const char* need;
    const char* held;
};
constexpr std::array<HospitalResource, 5> kHospitalResources{{
    {600000, "Image_stone", "Label_stone", "Label_stone1"},
    {600001, "Image_wood", "Label_wood", "Label_wood1"},
    {600002, "Image_iron", "Label_iron", "Label_iron1"},
    {600003, "Image_food", "Label_food", "Label_food1"},
    {600004, "Image_silver", "Label_silver", "Label_silver1"},
}};

// Ids other than the first four fall to gold; from the table above that is 600004, whose widgets
// are named silver.
double heldAmount(const Village& village, int32_t resource) {
    switch (resource) {
        case 600000: return village.getStone();
        case 600001: return village.getWood();
        case 600002: return village.getIron();
        case 600003: return village.getFood();
        default: return village.getGold();
    }
}

/// Wounded over beds as a bar's percent; none without beds.
float bedsPercent(int32_t wounded, int32_t capacity) {
    // 30 wounded in 120 beds make 25, and 150 in 120 make 125, as the value is not capped here.
    // The test for capacity also keeps a hospital without beds from dividing by zero.
    return capacity < 1 ? 0.0F : static_cast<float>(wounded) / static_cast<float>(capacity) * 100.0F;
}

}  // namespace

NewBuildingHospitalLayer* NewBuildingHospitalLayer::create() { return createScreen<NewBuildingHospitalLayer>(); }

// Defined here, where AsyncImagesLoader is a complete type, as the smart pointer to the loader
// needs when it deletes it.
NewBuildingHospitalLayer::~NewBuildingHospitalLayer() = default;

// Builds each panel once and leaves it hidden; the refresh methods decide later which of them
// show. The texts set here are starting values that stand until the first refresh.
bool NewBuildingHospitalLayer::init() {
    if (!ScrollLayer::init()) return false;
    observe(this, note::kUiHospitalDataUpdated, &NewBuildingHospitalLayer::onSoldierDataUpdated);
    observe(this, note::kUiRecoverSoldiersAdded, &NewBuildingHospitalLayer::onRecoverSoldierAdded);
    observe(this, note::kSoldierSelectNumChange, &NewBuildingHospitalLayer::onSoldierSelectNumChange);
    // The end of a window wait rebuilds everything, because refreshUI was held back while it
    // lasted. The end of an order needs less: its mark does not stop refreshUI, so only the
    // numbers and buttons are drawn again.
    observe(this, kHospitalWaitOver, [this](engine::Payload) { updateViewKeepPlace(); });
    observe(this, kHospitalOrderOver, [this](engine::Payload) { refresh4Injured(); });
    initPanelGeometry();
    const float top = getBuildingChildLayerHeight();

    addPoolWidget(this, &poolWidgets_, infoWidget, kHospitalInfoLayout, {0, top - kHospitalInfoHeight});
    fill(ui_get_child_widget(infoWidget, "Panel_1"),
         {Fill::percent("ProgressBar_6", 0), Fill::key("Label_up", "140803"), Fill::text("Label_font1", "0"),
          Fill::text("Label_down", "")});
    for (const auto& resource : kHospitalResources) {
        if (const auto tier = ResourceTierConfig::getResourceTierConfig(resource.id))
            game::ui::setImage(infoWidget, resource.image, tier->getIcon());
    }
    if (infoWidget) infoWidget->setVisible(false);

    mask = game::ui::addMask(this, {width, height});

    // The healing panel takes the same place as the info panel. resetView hides both before
    // refreshUI chooses a view, so that one does not cover the other.
    addPoolWidget(this, &poolWidgets_, healingWidget, kHospitalHealingLayout, {0, top - kHospitalInfoHeight});
    if (healingWidget) {
        healingWidget->setLocalZOrder(kHospitalHealingZOrder);
        healingWidget->setVisible(false);
    }
    fill(healingWidget,
         {Fill::key("Button_help", "B100008"), Fill::key("Label_up", "140803"), Fill::text("Label_font1", "0"),
          Fill::key("Label_down", "140802"), Fill::percent("ProgressBar_6", 0), Fill::percent("ProgressBar_1", 0)});

    addPoolWidget(this, &poolWidgets_, titleWidget, kHospitalTitleLayout,
                  {0, top - kHospitalInfoHeight - kHospitalTitleHeight});
    actualHeight += kHospitalTitleHeight;
    fill(titleWidget, {Fill::hidden("Label_2"), Fill::hidden("Label_4"), Fill::key("Label_5", "F100800")});
    if (titleWidget) titleWidget->setVisible(false);

    // Unlike the panels around it, the tip is a child of the scrolled container. It gets its real
    // position in refresh4Empty, where the height of the area is known.
    addPoolWidget(container, &poolWidgets_, emptyWidget, kHospitalEmptyLayout, {0, 0});
    if (emptyWidget) emptyWidget->setVisible(false);

    addPoolWidget(this, &poolWidgets_, costWidget, kHospitalCostLayout, {0, kHospitalCostBottom});
    fill(costWidget, {Fill::key("Button_1", "B100003"), Fill::key("Label_14", "B100015"),
                      Fill::key("Label_15", "B100014"), Fill::text("Label_16", "0"), Fill::text("Label_17", "00:00")});
    if (costWidget) costWidget->setVisible(false);

    // Comes after the panels are built, since the end of the loading draws the window with them.
    tryLoadingPlist();
    scheduleUpdate();
    return true;
}

void NewBuildingHospitalLayer::tryLoadingPlist() {
    if (sheetLoader) return;
    // Raised before the loader is made: if the callback ran at once, raising the flag afterwards
    // would leave it set, and refreshUI would go on returning early.
    loading = true;
    sheetLoader = std::make_unique<AsyncImagesLoader>(std::vector<std::string>{"plist/arm-0.pvr.ccz"},
                                                      std::vector<std::string>{"plist/arm-0.plist"},
                                                      [this] { loadingResourceFinished(); });
}

// The troop pictures and the hospital's data arrive in either order. refreshUI returns while one
// of them is outstanding, so whichever comes last makes the first full drawing.
void NewBuildingHospitalLayer::loadingResourceFinished() {
    loading = false;
    updateViewKeepPlace();
}

std::shared_ptr<HospitalQueue> NewBuildingHospitalLayer::healingQueue() const {
    return GameUser::getInstance()->getHospitalQueue();
}

// Covers the two marks that waitForHospital sets: on the window, for fetching data or completing a
// healing, and on the cancel button. The marks of the order buttons are left to isOrdering,
// because they must not block a rebuild. The cast is there because isBusy is given a non-const
// node.
bool NewBuildingHospitalLayer::isWaiting() const {
    auto* self = const_cast<NewBuildingHospitalLayer*>(this);
    engine::Widget* cancel = healingWidget ? ui_get_child_widget(healingWidget, "Button_left") : nullptr;
    return isBusy(self) || (cancel && isBusy(cancel));
}

// A mark on either button counts for both, so healing at once and healing over time cannot be
// ordered side by side.
bool NewBuildingHospitalLayer::isOrdering() const {
    return std::ranges::any_of(std::array{"Button_2", "Button_3"}, [this](const char* name) {
        engine::Widget* button = costWidget ? ui_get_child_widget(costWidget, name) : nullptr;
        return button && isBusy(button);
    });
}

// The good reply is relayed as well. onSoldierDataUpdated does not remove the mark of an order
// button, so its redraw may still find the button busy and draw it dim; the relay draws the
// buttons once more after the mark has ended.
void NewBuildingHospitalLayer::waitForOrder(engine::Widget* button) {
    showBusy(button, BusyNotifications{.reply = note::kUiHospitalDataUpdated,
                                       .okRelay = kHospitalOrderOver,
                                       .errorRelay = kHospitalOrderOver,
                                       .timeoutRelay = kHospitalOrderOver});
}

// No relay for the good reply is needed, as onSoldierDataUpdated removes these marks itself and
// then rebuilds the window.
void NewBuildingHospitalLayer::waitForHospital(engine::Node* node) {
    // A refused or lost request ends the wait too, and the window is built again from what it holds.
    showBusy(node, BusyNotifications{.reply = note::kUiHospitalDataUpdated,
                                     .errorRelay = kHospitalWaitOver,
                                     .timeoutRelay = kHospitalWaitOver});
}

// The id is taken over even during a wait, but a second request is not sent then. The mark goes up
// before the request, so that it is already in place when the reply comes.
void NewBuildingHospitalLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    buildingId = building->getId();
    if (isWaiting()) return;
    waitForHospital(this);
    BuildingManager::getInstance()->doGetHospitalData();
}

void NewBuildingHospitalLayer::onSoldierDataUpdated(engine::Payload /*payload*/) {
    // Both marks have to go before the rebuild below, because refreshUI returns at once while
    // isWaiting is true.
    RequestingSprite::removeRequestingSprite(this);
    if (healingWidget) RequestingSprite::removeRequestingSprite(ui_get_child_widget(healingWidget, "Button_left"));
    // The counts were chosen against the former wounded and may exceed the new ones, so the choice
    // starts again from nothing.
    selection.clear();
    updateViewKeepPlace();
    refreshHealingSelectLayer();
}

void NewBuildingHospitalLayer::onRecoverSoldierAdded(engine::Payload /*payload*/) {
    // The panel may show a type whose wounded have just changed, so it is closed; the selection
    // itself is kept.
    hideHealingSelectLayer();
    updateViewKeepPlace();
}

// A full rebuild here would reload the table on each step of a slider, under the player's finger;
// the numbers and buttons are enough.
void NewBuildingHospitalLayer::onSoldierSelectNumChange(engine::Payload /*payload*/) { refresh4Injured(); }

void NewBuildingHospitalLayer::updateViewKeepPlace() {
    const engine::Vec2 place = scrollView ? scrollView->getInnerContainerPosition() : engine::Vec2{};
    refreshUI();
    // A place of 0, 0 counts as nothing to keep, so the position that the rebuild itself has set
    // then stands.
    if (scrollView && (place.x != 0 || place.y != 0)) scrollView->setInnerContainerPosition(place);
}

// The order of the steps matters: the views are hidden first, then the wounded list is refilled,
// and only then does a view read it. A call during loading or a wait is dropped, not queued, and
// the end of either calls again.
void NewBuildingHospitalLayer::refreshUI() {
    if (loading || isWaiting()) return;
    resetView();
    initSoldierData();
    const auto hospital = GameUser::getInstance()->getHospitalData();
    const auto queue = healingQueue();
    // No wounded comes first: the empty view shows even if the queue still says it is busy.
    if (!hospital || hospital->getInjuredCount() == 0) {
        refresh4Empty();
    } else if (queue && queue->isBusy()) {
        refresh4Healing();
    } else {
        // The table is made or reloaded before refresh4Injured, which shows the list only if it
        // exists.
        resetTableView();
        refresh4Injured();
    }
}

void NewBuildingHospitalLayer::clearSoldierItems() {
    for (engine::Widget* item : soldierItems) item->removeFromParent();
    soldierItems.clear();
}

void NewBuildingHospitalLayer::resetView() {
    if (soldierList) soldierList->setVisible(false);
    if (mask) mask->setVisible(false);
    if (healingWidget) healingWidget->setVisible(false);
    if (scrollView) {
        scrollView->setVisible(false);
        // Disabled as well as hidden, so that the choosing view does not have a scroll area under
        // its table; refresh4Healing enables it again.
        scrollView->setEnabled(false);
    }
    for (engine::Widget* part : {infoWidget, emptyWidget, titleWidget, costWidget}) {
        if (part) part->setVisible(false);
    }
    clearSoldierItems();
}

void NewBuildingHospitalLayer::initSoldierData() {
    // The list keeps a pointer to this vector, so it is emptied and refilled in place. The table
    // still has to be reloaded afterwards, which refreshUI does for the choosing view.
    wounded.clear();
    if (const auto hospital = GameUser::getInstance()->getHospitalData()) {
        for (const auto& [id, record] : hospital->getInjuredSoldiers()) {
            if (record) wounded.push_back(record);
        }
    }
    // By the troops' display order; a type that the tables do not know is never placed before another.
    std::ranges::stable_sort(wounded, [](const auto& a, const auto& b) {
        const auto first = ConfigManager::getInstance()->getArmDesc(a->getSoldierId());
        const auto second = ConfigManager::getInstance()->getArmDesc(b->getSoldierId());
        return first && second && first->getOrder() < second->getOrder();
    });
}

void NewBuildingHospitalLayer::initTableView() {
    if (soldierList) return;
    // The list refers to both members directly, so the counts its rows write are at once the ones
    // that the cost and the order read.
    soldierList = HospitalTableviewLayer::create(wounded, selection);
    if (soldierList) addChild(soldierList, kHospitalPanelZOrder);
}

void NewBuildingHospitalLayer::resetTableView() {
    initTableView();
    if (soldierList) soldierList->reset();
}

void NewBuildingHospitalLayer::refresh4Empty() {
    if (infoWidget) infoWidget->setVisible(true);
    if (titleWidget) titleWidget->setVisible(true);
    updateInfoWidget();
    topBorder = getBuildingChildLayerTopBorder() + kHospitalInfoHeight;
    bottomBorder = kHospitalEmptyBottom;
    // With a height of 1136, a top border of 343 and the bottom border of 248, the area is 545
    // high; a tip 100 high is then placed at 445.
    const float area = height - topBorder - bottomBorder;
    setScrollArea(area);
    actualHeight = height;
    if (emptyWidget) {
        // The tip hangs from the top of the area under the title bar.
        emptyWidget->setPosition({0, area - emptyWidget->getContentSize().height});
        emptyWidget->setVisible(true);
        fill(emptyWidget, {Fill::key("Label_2", "140800")});
    }
    fill(costWidget, {Fill::text("Label_16", "0"), Fill::text("Label_17", "00:00")});
    resize();
}

void NewBuildingHospitalLayer::refresh4Injured() {
    const auto hospital = GameUser::getInstance()->getHospitalData();
    const auto queue = healingQueue();
    // The notices call this method directly, without refreshUI's choice of view, so it checks the
    // state again. Otherwise a late change of count would bring the choosing panels up over the
    // healing or the empty view.
    if ((queue && queue->isBusy()) || !hospital || hospital->getInjuredCount() == 0) return;
    updateInfoWidget();
    if (soldierList) soldierList->setVisible(true);
    for (engine::Widget* part : {infoWidget, titleWidget, costWidget}) {
        if (part) part->setVisible(true);
    }
    updateCostInfo();
    // Both heal buttons need at least one chosen soldier and no order under way. Button_1 stays
    // bright, since choosing is possible in either case.
    const bool chosen = getPlanCuringCount() > 0 && !isOrdering();
    fill(costWidget,
         {Fill::bright("Button_1", true), Fill::bright("Button_2", chosen), Fill::bright("Button_3", chosen)});
}

void NewBuildingHospitalLayer::updateInfoWidget() {
    if (!infoWidget) return;
    infoWidget->setVisible(true);
    infoWidget->setPosition({0, getBuildingChildLayerHeight() - kHospitalInfoHeight});
    const auto hospital = GameUser::getInstance()->getHospitalData();
    if (!hospital) return;
    const int32_t capacity = Building::getHealingMax();
    const int32_t injured = hospital->getInjuredCount();
    const healing::ResourceNeed need = getTotalResouceNeed(selection);
    engine::Widget* resources = ui_get_child_widget(infoWidget, "Panel_zy");
    for (const auto& resource : kHospitalResources) {
        const auto found = need.find(resource.id);
        // A resource missing from the need is written as 0, so that a label does not keep the
        // amount of an earlier selection. The text ends with a slash because the holding follows
        // in a label of its own.
        const double amount = found == need.end() ? 0 : found->second;
        fill(resources, {Fill::text(resource.need, tr(num_to_text(static_cast<int64_t>(amount)) + "/"))});
    }
    fill(ui_get_child_widget(infoWidget, "Panel_1"),
         {Fill::text("Label_font1",
                     tr("900300", toThousandSeparatorString(injured), toThousandSeparatorString(capacity))),
          Fill::text("Label_down", tr("140804", toThousandSeparatorString(getPlanCuringCount()))),
          Fill::percent("ProgressBar_6", bedsPercent(injured, capacity))});
}

void NewBuildingHospitalLayer::updateCostInfo() {
    // A started second counts as a whole one: 90.2 seconds are shown as 91.
    const auto seconds = static_cast<int64_t>(std::ceil(getTotalTime(selection)));
    fill(costWidget, {Fill::text("Label_16", toThousandSeparatorString(getTotalDiamondNeed(selection))),
                      Fill::text("Label_17", getTimeDiffDeviationString(seconds))});
}

// Fills what stays the same while the healing runs: the grid, the totals and the beds. The time
// left, the bar and the choice between the help and speed-up buttons follow on each frame from
// updateProgressBar, which works only once this panel is visible.
void NewBuildingHospitalLayer::refresh4Healing() {
    updateSoldierView();
    if (mask) mask->setVisible(true);
    if (scrollView) scrollView->setEnabled(true);
    if (healingWidget) healingWidget->setVisible(true);
    if (const auto queue = healingQueue()) {
        fill(healingWidget,
             {Fill::key("Label_down", "140802"),
              Fill::text("Label_left", tr("140408", toThousandSeparatorString(queue->getHealingTotal())))});
        updateCostInfo();
    }
    if (const auto hospital = GameUser::getInstance()->getHospitalData()) {
        const int32_t capacity = Building::getHealingMax();
        const int32_t injured = hospital->getInjuredCount();
        fill(healingWidget, {Fill::text("Label_font1", tr("900300", toThousandSeparatorString(injured),
                                                          toThousandSeparatorString(capacity))),
                             Fill::percent("ProgressBar_6", bedsPercent(injured, capacity))});
    }
}

void NewBuildingHospitalLayer::updateSoldierView() {
    topBorder = getBuildingChildLayerTopBorder() + kHospitalInfoHeight;
    bottomBorder = kBottomBorder;
    const float area = height - topBorder - bottomBorder;
    setScrollArea(area);
    const auto queue = healingQueue();
    const ArmyGrid& grid = army_grid::kTroops;
    std::vector<std::pair<int32_t, int32_t>> healed;
    if (queue) {
        for (const auto& [id, record] : queue->getHealingSoldiers()) {
            if (record) healed.emplace_back(id, record->getSoldierNums());
        }
    }
    // The grid is never lower than the visible area. With rows 150 high and an area of 600, three
    // rows need 450 and get 600, while five rows get their full 750. The cells are placed by this
    // height, so it has to be settled before the loop.
    const float gridHeight = std::max(grid.rowHeight * static_cast<float>(grid.rows(healed.size())), area);
    if (scrollView) scrollView->setInnerContainerSize({width, gridHeight});
    size_t index = 0;
    for (const auto& [id, count] : healed) {
        const auto arm = ConfigManager::getInstance()->getArmDesc(id);
        if (!arm) continue;
        const engine::Vec2 position = grid.cell(index, gridHeight);
        engine::Widget* item = index < soldierItems.size() ? soldierItems[index] : nullptr;
        if (item) {
            item->setPosition(position);
        } else {
            addPoolWidget(container, &poolWidgets_, item, kHospitalCellLayout, position);
            if (!item) continue;
            soldierItems.push_back(item);
        }
        engine::Widget* picture = ui_get_child_widget(item, "Panel_10");
        if (!picture) continue;
        fill(picture, {Fill::image("Image_3", arm->getIcon())});
        fill(item, {Fill::key("Label_4", arm->getName()), Fill::text("Label_8", num_to_text(int64_t{count})),
                    Fill::hidden("Image_6"), Fill::hidden("Image_9"), Fill::hidden("Image_12"),
                    Fill::hidden("Label_13"), Fill::hidden("Image_11")});
        // Counted only once a cell is filled: a type that the tables do not know leaves no gap,
        // and a cell without its picture panel is taken over by the next type.
        ++index;
    }
    actualHeight = gridHeight + topBorder + bottomBorder;
    resize();
    if (container) {
        // A grid taller than the area starts with its upper part in view. With an area of 600 and
        // a bottom border of 100, a grid of 750 gives -50 and the container moves down by 50; a
        // grid of 600 gives 100, which becomes 0. The cut keeps the position on whole points.
        const float offset = area - gridHeight + bottomBorder;
        container->setPositionY(offset > 0 ? 0 : std::trunc(offset));
    }
}

void NewBuildingHospitalLayer::update(float /*delta*/) {
    if (infoWidget) {
        // The holdings can change while the window is open, so they are read again on each frame;
        // without a village the labels keep their last text.
        if (const auto village = GameUser::getInstance()->getVillage()) {
            engine::Widget* resources = ui_get_child_widget(infoWidget, "Panel_zy");
            for (const auto& resource : kHospitalResources) {
                fill(resources,
                     {Fill::text(resource.held, num_to_text(static_cast<int64_t>(heldAmount(*village, resource.id))))});
            }
        }
    }
    updateProgressBar();
}

void NewBuildingHospitalLayer::updateProgressBar() {
    if (!healingWidget || !healingWidget->isVisible()) return;
    const auto queue = healingQueue();
    // Equal start and end times mean that there is no span to show progress over, so the panel
    // keeps what it has.
    if (!queue || queue->getStartTime() == queue->getEndTime()) return;
    // While help can be asked for, the help button and ProgressBar_2 stand in for the speed-up
    // button and ProgressBar_1, so the percent has to go to the bar that shows.
    const bool help = queue->canHelp();
    const float percent = queue->getCompletePercent();
    fill(healingWidget,
         {Fill::text("Label_right", army_queue::timeLeft(*queue)), Fill::shown("Button_right", !help),
          Fill::shown("Button_help", help), Fill::shown("ProgressBar_1", !help), Fill::shown("ProgressBar_2", help)});
    fill(healingWidget, {Fill::percent(help ? "ProgressBar_2" : "ProgressBar_1", percent)});
    // Asks for completion once per end time. If the request is refused or lost, the wait ends but
    // the remembered time stops a new request on each frame. With an end of 1000 the request goes
    // out at 1001, not at 1000; if the end then becomes 1500, it is asked once more after that.
    if (queue->getEndTime() < server_timestamp() && !isWaiting() && completionAskedFor != queue->getEndTime()) {
        completionAskedFor = queue->getEndTime();
        waitForHospital(this);
        BattleManager::getInstance()->doSoldierRecoverComplete(queue->getId());
    }
}

int32_t NewBuildingHospitalLayer::getPlanCuringCount() const {
    // Summed in 64 bits, since counts that fit 32 bits one by one may not fit together: 1.5
    // billion twice is 3 billion.
    int64_t total = 0;
    for (const auto& [id, count] : selection) total += count;
    return num_to_int(total);
}

void NewBuildingHospitalLayer::getTotalCostResource(double& stone, double& wood, double& iron, double& food,
                                                    double& silver, double& time) const {
    stone = wood = iron = food = silver = 0;
    time = getTotalTime(selection);
}

bool NewBuildingHospitalLayer::isSoldiersHealing() const { return army_queue::isRunning(healingQueue().get()); }

void NewBuildingHospitalLayer::autoSelectCuringSoldiers() { healing::autoSelectCuringSoldiers(wounded, selection); }

// The panel is found by its tag and not kept in a member; before the first showing there is no
// such child and the result is null.
HealingSelectLayer* NewBuildingHospitalLayer::getHealingSelectLayer() const {
    return dynamic_cast<HealingSelectLayer*>(getChildByTag(kPanelTag));
}

// Makes the panel on first use and afterwards only gives it new data. The bottom menu is hidden
// while the panel shows, so closing has to go through hideHealingSelectLayer, which brings the
// menu back.
void NewBuildingHospitalLayer::showHealingSelectLayer(std::shared_ptr<BarrackData> record) {
    HealingSelectLayer* panel = getHealingSelectLayer();
    if (!panel) {
        panel = HealingSelectLayer::create();
        if (!panel) return;
        addChild(panel, kHospitalPanelZOrder, kPanelTag);
    }
    panel->setDataAndUpdate(std::move(record), selection);
    panel->setVisible(true);
    army_queue::setBottomMenuShown(false);
}

// Works without a panel too, so a notice may call it at any time. The panel is hidden and not
// removed, ready for the next showing.
void NewBuildingHospitalLayer::hideHealingSelectLayer() {
    if (HealingSelectLayer* panel = getHealingSelectLayer()) panel->setVisible(false);
    unhighlightAll();
    army_queue::setBottomMenuShown(true);
}

void NewBuildingHospitalLayer::refreshHealingSelectLayer() {
    // A hidden panel is left alone, as it gets fresh data through setDataAndUpdate before it shows
    // again.
    if (HealingSelectLayer* panel = getHealingSelectLayer(); panel && panel->isVisible()) panel->refreshView();
}

// The former mark is cleared first, so at most one cell is marked; an index out of range, such as
// -1, just clears it.
void NewBuildingHospitalLayer::highlightSoldierItem(int32_t index) {
    unhighlightAll();
    if (index >= 0 && static_cast<size_t>(index) < soldierItems.size())
        fill(soldierItems[static_cast<size_t>(index)], {Fill::shown("Image_11")});
}

void NewBuildingHospitalLayer::unhighlightAll() {
    for (engine::Widget* item : soldierItems) fill(item, {Fill::hidden("Image_11")});
}

void NewBuildingHospitalLayer::onShow() {
    if (!isVisible()) return;
    // The selection panel may have hidden the bottom menu, so it is brought back whenever the
    // window shows.
    queueMainSceneAction([](MainScene&) { army_queue::setBottomMenuShown(true); });
}

void NewBuildingHospitalLayer::onHide() { unhighlightAll(); }

void NewBuildingHospitalLayer::onExit() {
    // The vector holds plain pointers to the cells, so they are taken out and forgotten before the
    // base class leaves the scene.
    clearSoldierItems();
    ScrollLayer::onExit();
}

// Tries the parts from the top down, and the order decides who gets a tap: the healing panel, the
// open selection panel, the cost buttons, the grid cells, the resource icons and last the list.
bool NewBuildingHospitalLayer::onClick(engine::Touch* touch) {
    // Without a queue in GameUser a tap is taken and does nothing.
    if (!healingQueue()) return true;
    if (healingWidget && healingWidget->isVisible()) {
        onHealingPanelClick(touch);
        return true;
    }
    if (HealingSelectLayer* panel = getHealingSelectLayer(); panel && panel->isVisible()) {
        if (!panel->onClick(touch)) {
            logClick("HospitalSelectLayer_hide");
            hideHealingSelectLayer();
        }
        // The tap ends here whether the panel used it or was closed by it, so it does not also
        // reach a button or row underneath.
        return false;
    }
    if (costWidget && costWidget->isVisible() &&
        onClicks(costWidget, touch,
                 {{"Button_1", "",
                   [this] {
                       game::ui::logClickAs(kHospitalClassWord, "selectAllBtn_click");
                       autoSelectCuringSoldiers();
                       // The choice was written straight into the selection, and a row redraws its
                       // slider only when marked. The rebuild reloads the table, which hands the
                       // rows their records again and so marks them.
                       updateViewKeepPlace();
                   }},
                  {"Button_2", "", [this] { healAtOnce(); }},
                  {"Button_3", "", [this] { heal(); }}})) {
        return true;
    }
    // The healing grid lies under the healing panel, which takes every tap while it shows: the cells answer only
    // for wounded that the list still holds.
    for (size_t i = 0; i < soldierItems.size() && i < wounded.size(); ++i) {
        if (!ui_is_clicked(soldierItems[i], touch)) continue;
        showHealingSelectLayer(wounded[i]);
        highlightSoldierItem(static_cast<int32_t>(i));
        logClick("HospitalSelectLayer_show");
        return true;
    }
    if (!infoWidget || !infoWidget->isVisible()) return false;
    for (const auto& resource : kHospitalResources) {
        if (!ui_is_clicked(ui_get_child_widget(infoWidget, resource.image), touch)) continue;
        if (MainScene* scene = UIManager::getInstance()->getMainScene())
            scene->showItemUseResourceLayer(resource.id, -1.0);
        return true;
    }
    if (!soldierList) return false;
    // The list also answers true for touches outside its view, so the name test below sees only
    // touches inside it that no row has used.
    if (soldierList->onClick(touch)) return true;
    // A row's name opens the panel of that type.
    if (const auto record = soldierList->recordAt(touch)) {
        showHealingSelectLayer(record);
        logClick("HospitalSelectLayer_show");
        return true;
    }
    return false;
}

bool NewBuildingHospitalLayer::onHealingPanelClick(engine::Touch* touch) {
    return onClicks(healingWidget, touch,
                    {{"Button_left", "", [this] { cancelHealing(); }},
                     {"Button_right", "", [this] { speedUpHealing(); }},
                     {"Button_help", "", [this] { askForHelp(); }}});
}

void NewBuildingHospitalLayer::cancelHealing() {
    if (isWaiting()) return;
    // The window may be closed while the question is open, so the callback holds it weakly. It
    // also checks the queue and the wait again, as both may have changed before the player
    // answers.
    engine::Weak<NewBuildingHospitalLayer> self(this);
    WindowController::getInstance()->showConfirmWindow(
        "A10005", army_queue::kHealing.cancelQuestion, engine::call([self] {
            const auto queue = self ? self->healingQueue() : nullptr;
            if (!queue || self->isWaiting()) return;
            // The mark goes on the cancel button, which isWaiting counts too: until the reply, a
            // refusal or the time limit, a second cancel and a rebuild are both held back.
            self->waitForHospital(ui_get_child_widget(self->healingWidget, "Button_left"));
            BattleManager::getInstance()->doCancelSoldierRecover(queue->getId());
            game::ui::logClickAs(kHospitalClassWord, army_queue::kHealing.cancelEvent);
        }));
}

void NewBuildingHospitalLayer::speedUpHealing() {
    game::ui::logClickAs(kHospitalClassWord, army_queue::kHealing.boostEvent);
    army_queue::showBoost(healingQueue(), army_queue::kHealing);
}

void NewBuildingHospitalLayer::askForHelp() {
    const auto queue = healingQueue();
    if (!queue) return;
    game::ui::logClickAs(kHospitalClassWord, "helpBtn_click");
    AllianceManager::getInstance()->doCallAllianceHelp(army_queue::kHealing.boostType, queue->getId());
    // Set on the local queue at once, without waiting for a reply, so the redraw that follows
    // already works from the changed queue.
    queue->setHelped(1);
    updateViewKeepPlace();
}

void NewBuildingHospitalLayer::healAtOnce() {
    engine::Widget* button = ui_get_child_widget(costWidget, "Button_2");
    if (!button || isOrdering()) return;
    const int32_t gems = getTotalDiamondNeed(selection);
    // Checked before the question is shown, so a player who lacks the gems does not get to confirm
    // the price.
    if (!hasEnoughCoins(gems)) return;
    engine::Weak<NewBuildingHospitalLayer> self(this);
    UIManager::getInstance()->showConfirm(
        getInstantQueueContent(gems, army_queue::kHealing.boostType), gems, engine::call([self] {
            // Time has passed since the tap: the window may be gone, its button is looked up
            // afresh, and another order may have started.
            if (!self) return;
            engine::Widget* sent = ui_get_child_widget(self->costWidget, "Button_2");
            if (!sent || self->isOrdering()) return;
            game::ui::logClickAs(kHospitalClassWord, "immediateRecoverBtn_click");
            // Capturing by reference works because order runs the request before it returns, while
            // self is still alive.
            self->order(sent, [&self] { BattleManager::getInstance()->doSoldierRecoverImmediate(self->selection); });
        }),
        nullptr);
}

// Healing over time asks no question, so unlike healAtOnce it orders straight from the tap, and
// one check of isOrdering is enough.
void NewBuildingHospitalLayer::heal() {
    engine::Widget* button = ui_get_child_widget(costWidget, "Button_3");
    if (!button || isOrdering()) return;
    game::ui::logClickAs(kHospitalClassWord, "cureBtn_click");
    order(button, [this] { BattleManager::getInstance()->doSoldierRecover(selection); });
}

void NewBuildingHospitalLayer::order(engine::Widget* button, const std::function<void()>& request) {
    // The mark goes up first, so that it is already there for a reply and a second tap finds
    // isOrdering true.
    waitForOrder(button);
    // A check of the client that refuses the order before it is sent ends the wait at once, and shows its tip; the tip
    // of another request's check does not end it.
    if (sends(request)) return;
    // Nothing was sent, so no reply will end the wait: the mark is taken off by hand, and the
    // redraw after it lights the buttons again if soldiers are still chosen.
    RequestingSprite::removeRequestingSprite(button);
    refresh4Injured();
}
