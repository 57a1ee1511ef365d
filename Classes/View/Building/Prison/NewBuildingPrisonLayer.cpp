/*
 * Shows the captives a player holds as a scrolling list, with a text in its place when there are
 * none. Opening the building stores its id, puts up the busy state and asks for the list; the
 * notifications about new data, a release or an execution lead to one refresh, which reads
 * BuildingDataManager again. The list layer keeps just the uids in display order, and its rows
 * look their captive up by uid whenever they redraw, so no row holds on to old data. A row whose
 * countdown runs out asks for the list itself, and a tap on a row opens the captive's page or
 * moves the map.
 */
#include "Classes/View/Building/Prison/NewBuildingPrisonLayer.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/PrisonData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Prison/NewBuildingPrisonInfoLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/KingdomTexts.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Widgets/TableView.h"

namespace {

using game::ui::Fill;

constexpr char kPrisonEmptyLayout[] = "new/font_new_01_1";
constexpr int32_t kPrisonListZOrder = 400;
/// The empty list's text stands this far under the tip.
constexpr float kPrisonEmptyDrop = 200;
constexpr float kPrisonTopBand = 160;
// Room kept for the tip until its real height is known; refreshView then sets the top border from
// the measured height.
constexpr float kPrisonTipRoom = 45;
constexpr float kPrisonBottomBorder = 150;

/// The owner's name, after his alliance's tag where he has one.
std::string prisonOwnerName(const PrisonData& captive) {
    // The tag goes in round brackets with no space after it: tag "ABC" and name "Rex" give
    // "(ABC)Rex", while an empty tag gives "Rex" alone.
    const std::string& tag = captive.getAllianceShortName();
    return tag.empty() ? captive.getNickname() : "(" + tag + ")" + captive.getNickname();
}

// Ties the two screens to their creators: the captive's page by its screen id, and the panel as
// the child layer of buildings of the prison type.
void registerPrisonScreens(ScreenRegistry& screens) {
    screens.add<NewBuildingPrisonInfoLayer>(ScreenId::NewBuildingPrisonInfoLayer);
    BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingPrisonLayer>(BuildingType::kPrison);
}

// Nothing reads this constant. It exists for its initializer, which hands the function above to
// the registry during static initialization, hence the mark against the unused warning.
[[maybe_unused]] const bool kPrisonScreensRegistered = ScreenRegistry::family(&registerPrisonScreens);

}  // namespace

void askForPrisonList() {
    const GameUser* user = GameUser::getInstance();
    BuildingManager::getInstance()->doGetPrisonData(user->getServerId(), user->getId());
}

// ---- A row ---------------------------------------------------------------------------------------------------------

NewBuildingPrisonTableViewWidget* NewBuildingPrisonTableViewWidget::create() {
    return createNoThrow<NewBuildingPrisonTableViewWidget>();
}

bool NewBuildingPrisonTableViewWidget::init() { return engine::Widget::init(); }

// Binds the row to a captive. Rows can be bound again and again, so both countdown flags are
// cleared first; a flag kept from the former captive would either suppress the new one's request
// or set one off without a countdown. An empty uid leaves the row as it was.
void NewBuildingPrisonTableViewWidget::updateCell(std::string uid) {
    if (uid.empty()) return;
    captureUid = std::move(uid);
    askedForRefresh = false;
    sawCountdown = false;
    setVisible(true);
    // The order matters: initItem creates the body and puts the bar and labels back to their blank
    // state, and doUpdateCell then writes the captive over it.
    initItem();
    doUpdateCell();
    update(0);
}

void NewBuildingPrisonTableViewWidget::initItem() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize({visible.width, NewBuildingPrisonTableViewLayer::kTemplateHeight});
    // The body is created and the frame update scheduled on the first binding; later bindings
    // reuse both. If the layout could not be made, body stays null and the row shows nothing.
    if (!body) {
        addPoolWidget(this, &poolWidgets_, body, kLayout);
        progressPanel = ui_get_child_widget(body, "Panel_12");
        scheduleUpdate();
    }
    if (!body) return;
    game::ui::fill(body, {Fill::hidden("Label_font5")});
    game::ui::fill(progressPanel, {Fill::hidden("Label_font4"), Fill::percent("ProgressBar_1", 0)});
    // A zero time stands here until a running countdown replaces it, so a captive without one does
    // not show the time of the row's former captive.
    game::ui::fill(progressPanel, {Fill::text("Label_font4", tr(getTimeDiffDeviationString_1(0)))});
}

// Redraws the row from the current data: first the names, then the labels for the status, and last
// the bar. When the captive is no longer in the data the row keeps what it last showed, until the
// list is rebuilt.
void NewBuildingPrisonTableViewWidget::doUpdateCell() {
    const auto captive = BuildingDataManager::getInstance()->getPrisonData(captureUid);
    if (!captive || !body || !progressPanel) return;
    game::ui::fill(body, {Fill::text("Label_font1", tr(captive->getHeroName())),
                          Fill::text("Label_font2", tr("141201", prisonOwnerName(*captive)))});
    const PrisonStatus status = captive->getStatus();
    // Shared by the two statuses that show a place on the map: the countdown gives way to the
    // server and coordinates, and the key names the state.
    const auto place = [&](const char* key) {
        progressPanel->setVisible(false);
        game::ui::fill(body,
                       {Fill::text("Label_font5", tr("141206", game::ui::shownServerId(captive->getWorldServerId()),
                                                     captive->getX(), captive->getY())),
                        Fill::key("Label_font3", key)});
    };
    // Status 0 is the one with variants: a time to execution, a time to release, or neither.
    // Status 2 has a countdown but a fixed text, and statuses 1 and 3 show a place.
    switch (static_cast<int32_t>(status)) {
        case 0:
            progressPanel->setVisible(true);
            game::ui::fill(body, {Fill::shown("Label_font4"), Fill::hidden("Label_font5")});
            if (captive->isShowExecuteTime()) {
                game::ui::fill(body, {Fill::key("Label_font3", "141205")});
            } else if (captive->isShowReleaseTime()) {
                game::ui::fill(body, {Fill::key("Label_font3", "141204")});
            } else {
                game::ui::fill(body, {Fill::hidden("Label_font3")});
                // With neither time to show, the panel stays up just for a captive whose execute
                // flag is set.
                progressPanel->setVisible(captive->getExecute());
            }
            break;
        case 1: place("141203"); break;
        case 2:
            progressPanel->setVisible(true);
            game::ui::fill(
                body, {Fill::shown("Label_font4"), Fill::hidden("Label_font5"), Fill::key("Label_font3", "141202")});
            break;
        case 3: place("141208"); break;
        default: break;
    }
    const int64_t left = captive->getDiffTime(status);
    const int64_t total = captive->getTotalTime(status);
    // Both values must be positive: this keeps the division below from a zero total and marks the
    // countdown as seen, which is the condition for asking again when it ends.
    if (left >= 1 && total > 0) {
        sawCountdown = true;
    } else {
        // Only a countdown that ran out asks for the list again, once: a captive who has none must not ask at every
        // binding, as each list that comes binds the rows anew.
        if (sawCountdown && !askedForRefresh) {
            askedForRefresh = true;
            askForPrisonList();
        }
        return;
    }
    // The bar fills as time passes: with 30 left of 120 it stands at (1 - 30 / 120) * 100 = 75
    // percent.
    const float percent = total < 1 ? 100 : (1 - static_cast<float>(left) / static_cast<float>(total)) * 100;
    game::ui::fill(progressPanel, {Fill::percent("ProgressBar_1", percent),
                                   Fill::text("Label_font4", tr(getTimeDiffDeviationString(left)))});
}

void NewBuildingPrisonTableViewWidget::update(float /*delta*/) {
    // Redraws on the first call and then on every fifth, at counts 0, 5, 10 and so on. The count
    // is not reset by a new binding, which is why updateCell draws once itself and doesn't rely on
    // this call.
    if (frameCount++ % kRefreshFrames == 0) doUpdateCell();
}

bool NewBuildingPrisonTableViewWidget::onClick(engine::Touch* touch) { return ui_is_clicked(this, touch); }

// ---- The list ------------------------------------------------------------------------------------------------------

NewBuildingPrisonTableViewLayer* NewBuildingPrisonTableViewLayer::create() {
    return createNoThrow<NewBuildingPrisonTableViewLayer>();
}

bool NewBuildingPrisonTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    bottomBorder = kPrisonBottomBorder;
    cellWidth = width;
    cellHeight = kTemplateHeight;
    // The heights above and below the rows are summed up here for an empty list; updateTableView
    // adds the rows to the same sum.
    topBorder = getUIResourceMenuHeight() + kPrisonTopBand + kPrisonTipRoom;
    actualHeight = topBorder + bottomBorder;
    initTableView();
    return true;
}

// Rebuilds the order of the rows from the data. The uids must be complete before resetTableView,
// since the table's callbacks take both the row count and each row's captive from them.
void NewBuildingPrisonTableViewLayer::updateTableView() {
    std::vector<std::shared_ptr<PrisonData>> captives;
    for (const auto& [uid, captive] : BuildingDataManager::getInstance()->getPrisonDatas()) {
        if (captive) captives.push_back(captive);
    }
    // The later capture time goes first. The sort is not stable, so captives with equal times may
    // stand in either order.
    std::ranges::sort(captives, [](const auto& a, const auto& b) { return a->getCaptureTime() > b->getCaptureTime(); });
    captureUids.clear();
    for (const auto& captive : captives) captureUids.push_back(captive->getCaptureUid());
    // Three captives add 3 * 90 = 270 to the two borders.
    actualHeight = topBorder + bottomBorder + kRowHeight * static_cast<float>(captureUids.size());
    resetTableView();
}

int32_t NewBuildingPrisonTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(captureUids.size());
}

engine::Size NewBuildingPrisonTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t) {
    // A cell is 90 high while the row inside it is 85, which leaves 5 between neighbouring rows.
    return {width, kRowHeight};
}

engine::Widget* NewBuildingPrisonTableViewLayer::createItem(int32_t) {
    NewBuildingPrisonTableViewWidget* row = NewBuildingPrisonTableViewWidget::create();
    return row;
}

engine::TableViewCell* NewBuildingPrisonTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<NewBuildingPrisonTableViewWidget>(table, index, captureUids, &cell);
    // The check fails for an index past the end with no row. A row that is missing for a valid
    // index passes it and is caught by the next line, so the cell goes back unfilled.
    if (!VERIFY(row || index < static_cast<int32_t>(captureUids.size()))) return cell;
    if (!row) return cell;
    if (cell) cell->setName("prison");
    row->updateCell(captureUids[static_cast<size_t>(index)]);
    return cell;
}

// Returns whether the list took the tap. A tap outside the visible part is taken without looking
// at the rows, because rows scrolled out of view could otherwise still be hit there.
bool NewBuildingPrisonTableViewLayer::onClick(engine::Touch* touch) {
    if (!tableView || !tableView->isVisible()) return false;
    if (!tableView->getViewRect().contains(touch->getLocation())) return true;
    std::string uid;
    for (const auto& [index, content] : itemWidgets) {
        auto* row = dynamic_cast<NewBuildingPrisonTableViewWidget*>(content);
        if (!row || !row->onClick(touch)) continue;
        // The uid is copied out under a bounds check, so an index beyond the current list counts
        // as no hit.
        if (index >= 0 && static_cast<size_t>(index) < captureUids.size())
            uid = captureUids[static_cast<size_t>(index)];
        break;
    }
    if (uid.empty()) return false;
    const auto captive = BuildingDataManager::getInstance()->getPrisonData(uid);
    // The row may outlive its captive's data until the next refresh; such a tap is taken and does
    // nothing.
    if (!captive) return true;
    switch (static_cast<int32_t>(captive->getStatus())) {
        case 0:
            if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
                // The page gets its captive before it is shown, so it does not appear with the one
                // it held before.
                if (auto* newBuildingPrisonInfoLayer = scene->getNewBuildingPrisonInfoLayer())
                    newBuildingPrisonInfoLayer->setDataAndUpdate(*captive);
                scene->showNewBuildingPrisonInfoLayer();
            }
            break;
        case 2:
            // Just the queue id is captured. The march is looked up when the action runs, and if
            // it has ended by then the map stays where it is.
            queueMainSceneAction([queue = captive->getQueueId()](MainScene&) {
                if (const auto march = GameUser::getInstance()->getMarchQueue(queue))
                    WorldController::getInstance()->goToMap(march);
            });
            break;
        case 1:
        case 3:
            // The uid is captured instead of the captive, so the map goes to the coordinates held
            // when the action runs, or nowhere if he is gone.
            queueMainSceneAction([uid](MainScene&) {
                if (const auto again = BuildingDataManager::getInstance()->getPrisonData(uid)) {
                    WorldController::getInstance()->goToTile({static_cast<double>(again->getX()),
                                                              static_cast<double>(again->getY()),
                                                              static_cast<double>(again->getWorldServerId())});
                }
            });
            break;
        default: break;
    }
    return true;
}

// ---- The panel -----------------------------------------------------------------------------------------------------

NewBuildingPrisonLayer* NewBuildingPrisonLayer::create() { return createScreen<NewBuildingPrisonLayer>(); }

NewBuildingPrisonLayer::~NewBuildingPrisonLayer() = default;

bool NewBuildingPrisonLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    StopWatch watch("stopwatch: prison layer init");
    observe(this, note::kBuildingUiPrisonDataUpdated, &NewBuildingPrisonLayer::onCaptureListUpdated);
    observe(this, note::kBuildingUiCaptureReleased, &NewBuildingPrisonLayer::onCaptureHeroReleased);
    observe(this, note::kBuildingUiCaptureExecuted, &NewBuildingPrisonLayer::onCaptureHeroExecuted);
    addPoolWidget(this, &poolWidgets_, emptyWidget, kPrisonEmptyLayout);
    if (emptyWidget) {
        // Text and list both start hidden; refreshView decides which of them shows once there is
        // an answer.
        emptyWidget->setVisible(false);
        game::ui::fill(emptyWidget, {Fill::key("Label_2", "141200")});
    }
    initTableView();
    if (tableView) tableView->setVisible(false);
    return true;
}

void NewBuildingPrisonLayer::initTableView() {
    // A second call must not hang another list in the chain.
    if (tableView) return;
    tableView = NewBuildingPrisonTableViewLayer::create();
    if (!tableView) return;
    tableView->setAnchorPoint(engine::anchors::kBottomLeft);
    tableView->setPosition({0, 0});
    tableView->setContentSize({visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()});
    game::ui::hangInChain(this, tableView, kPrisonListZOrder);
    tableView->onShow();
}

// The busy state on the panel is itself the record of a pending request, with no flag beside it to
// keep in step. The cast is there because isBusy takes a non-const pointer.
bool NewBuildingPrisonLayer::isAwaitingCaptives() const { return isBusy(const_cast<NewBuildingPrisonLayer*>(this)); }

void NewBuildingPrisonLayer::updateBuilding(std::shared_ptr<Building> building) {
    // While a request is pending a further call is dropped whole, its building id included.
    if (!building || isAwaitingCaptives()) return;
    buildingId = building->getId();
    // The wait begins before the request is sent, so that the notification ending it cannot come
    // first.
    showBusy(this, note::kBuildingUiPrisonDataUpdated);
    askForPrisonList();
}

void NewBuildingPrisonLayer::onCaptureListUpdated(engine::Payload /*payload*/) { refreshView(); }
void NewBuildingPrisonLayer::onCaptureHeroReleased(engine::Payload /*payload*/) { refreshView(); }
void NewBuildingPrisonLayer::onCaptureHeroExecuted(engine::Payload /*payload*/) { refreshView(); }

// Needs the building's description: without it nothing changes, and a panel not yet refreshed
// keeps both list and text hidden.
void NewBuildingPrisonLayer::refreshView() {
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    const auto desc = building ? building->getBuildingDesc() : nullptr;
    if (!desc) return;
    // The tip is made once, and its height is written into tipHeight for the border below.
    if (!tipWidget)
        addTipWidget(this, tipWidget, &tipHeight, {0, getBuildingChildLayerHeight()}, desc->getDescFunction());
    const bool any = !BuildingDataManager::getInstance()->getPrisonDatas().empty();
    if (emptyWidget) emptyWidget->setVisible(!any);
    if (!tableView) return;
    tableView->setVisible(any);
    if (any) {
        tableView->updateTableView();
        // The border is cut to a whole number: a menu of 50 and a tip of 72.5 give 50 + 160 + 72.5
        // = 282.5, so 282.
        tableView->setTopBorder(static_cast<int32_t>(getUIResourceMenuHeight() + kPrisonTopBand + tipHeight));
    } else if (emptyWidget && tipWidget) {
        emptyWidget->setPosition({0, tipWidget->getPositionY() - kPrisonEmptyDrop});
    }
}

// The panel takes every tap, whatever the list answers, and also when the list is hidden.
bool NewBuildingPrisonLayer::onClick(engine::Touch* touch) {
    if (tableView && tableView->isVisible()) tableView->onClick(touch);
    return true;
}
