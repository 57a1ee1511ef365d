/*
 * Lets the player pick the item that moves the city to a chosen tile, and hands item, target and
 * copy to the world controller. The panel receives the target in updateBoostLayer, makes its list
 * on first need and passes the target down; the list turns item ids into entries, and each row
 * decodes its entry again. An entry is a single number: a plain item id for an item to buy, or a
 * held copy's id plus kHeldCopyBase. The panel's init decides on the loyalty line before the list
 * exists, because the list takes its top border from that decision. Opening, a loaded sheet and
 * both item notifications lead to the same rebuild of the entries.
 */
#include "Classes/View/World/MoveCity/WorldMoveCityLayer.h"

#include <algorithm>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ItemActionRow.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr const char* kMoveCityItemListUpdated = note::kUiMoveCityItemListUpdated;
/// The items that move the city within the player's own kingdom only after a question.
constexpr int32_t kMoveCityAskedItems[] = {1000012, 1000015};

/// Whether the loyalty line shows: decided as the panel is made, read by its list for its top border.
struct MoveCityLoyaltyLine {
    bool shown = false;
};
// Kept outside the panel because the static getShowAlliancePointHight, which the list calls in its
// init, has no panel to ask.
bool& loyaltyLineShown() { return engine::processState<MoveCityLoyaltyLine>().shown; }

void registerMoveCityScreens(ScreenRegistry& screens) { screens.add<WorldMoveCityLayer>(ScreenId::WorldMoveCityLayer); }
// Only the initialiser matters: it registers the screen while the program's static objects are set
// up. Nothing here reads the value, hence the attribute.
[[maybe_unused]] const bool kMoveCityScreensRegistered = ScreenRegistry::family(&registerMoveCityScreens);

/// A timed copy counts while its end lies ahead on the server's clock.
bool isMoveCityCopyRunning(const Item& copy) { return copy.getEndTime() > 0 && server_timestamp() < copy.getEndTime(); }

}  // namespace

// A row.

bool WorldMoveCityTableViewWidget::init() {
    if (!BoostWaitRow::init()) return false;
    // The countdown depends on this: without a call of update in each frame the time left would
    // stay as updateCell wrote it.
    scheduleUpdate();
    return true;
}

// Brings the row back to a neutral state before updateCell fills it: optional parts hidden, no
// action button, no request under way. updateCell calls it only once the entry has proved to have
// a copy, where it names one, and a description.
void WorldMoveCityTableViewWidget::initItem() {
    setContentSize({game::ui::visibleSize().width, getLordNew05Height()});
    loadLayout(this, kLayout);
    if (!ui_) return;
    // The row stands in the middle of the list's width.
    ui_->setPositionX((getContentSize().width - ui_->getContentSize().width) / 2);
    ui_->setEnabled(true);
    fill({Fill::hidden("Panel_hd"), Fill::hidden("Panel_29"), Fill::hidden("Label_6"), Fill::hidden("Label_32")});
    // A reused row would otherwise keep the button of its previous entry, and onClick and
    // onBoostStarted take a non-null pointer to mean that this entry has one.
    actionButton_ = nullptr;
    stopRequest();
}

// Looks the copy up by id at each call instead of keeping a pointer, so a copy that has left the
// player's data reads as null. The bag is walked because the match is on the copy's own id, not on
// the item id that getItem takes in buildEntries. Ids below 1 stand for an item to buy.
std::shared_ptr<Item> WorldMoveCityTableViewWidget::heldCopy() const {
    if (heldCopyId < 1) return nullptr;
    GameUser* user = GameUser::getInstance();
    if (auto timed = user->getHasTimeItem(heldCopyId)) return timed;
    for (const auto& [id, item] : user->getItems()) {
        if (item && item->getId() == heldCopyId) return item;
    }
    return nullptr;
}

// Decodes the entry, then draws it. Entry 1000000057 gives copy id 57, and the item id is read
// from that copy; entry 1000012 lies below the base, so the difference is raised to 0 and the
// entry is itself the item id.
void WorldMoveCityTableViewWidget::updateCell(int32_t entry, int32_t x, int32_t y, int32_t serverId, bool boostStarted,
                                              int32_t startedItemId) {
    heldCopyId = std::max(entry - WorldMoveCityTableViewLayer::kHeldCopyBase, 0);
    const std::shared_ptr<Item> copy = heldCopy();
    // The copy may have gone since the entries were built; nothing is drawn for it then.
    if (heldCopyId >= 1 && !copy) return;
    itemId = heldCopyId >= 1 ? copy->getItemId() : entry;
    const auto desc = ItemDesc::getItemDesc(itemId);
    if (!desc) return;
    targetX = x;
    targetY = y;
    targetServerId = serverId;
    initItem();
    if (!ui_) return;
    fill({Fill::hidden("Panel_18"), Fill::hidden("Panel_19")});
    const auto config = ItemConfig::getItemConfig(itemId);
    if (!config) return;
    // Count 0 covers two cases, an item without a copy and a held stack that is empty, and both
    // get the action of an item that the player does not have.
    const int64_t count = copy ? copy->getCount() : 0;
    // A copy of count 0 is no copy: its row buys, and hands no copy on.
    if (count == 0) heldCopyId = 0;
    actionButton_ = game::ui::showItemRowAction(ui_, *config, game::ui::itemRowAction(itemId, count != 0));
    if (actionButton_) actionButton_->setBright(!boostStarted);
    // A row filled after the boost began has missed the notification, so the list passes the state
    // in and the row repeats here what onBoostStarted does.
    if (boostStarted) {
        startRequest();
        if (actionButton_) RequestingSprite::showOrHideRequestingSprite(actionButton_, itemId == startedItemId);
    }
    fill({Fill::hidden("Label_5"), Fill::image("Image_5", desc->getIconBg()),
          Fill::text("Label_4", tr("140302", count))});
    show_item_num_icon(ui_, desc->getIconNum());
    // The time is written at once, so that the row does not stand without it until the next frame.
    if (copy && isMoveCityCopyRunning(*copy)) {
        fill({Fill::text("Label_4", tr("140302", std::to_string(count)))});
        showTimeLeft();
    }
    fill({Fill::text("Label_32", desc->getName()), Fill::lines("Label_7", desc->getDescription())});
}

// Runs in each frame as well as from updateCell, so it checks the copy anew every time and leaves
// the label alone once the copy has ended or gone.
void WorldMoveCityTableViewWidget::showTimeLeft() {
    const std::shared_ptr<Item> copy = heldCopy();
    if (!ui_ || !copy || !isMoveCityCopyRunning(*copy)) return;
    fill({Fill::text("Label_5", tr("200717", getTimestampDeviationString(copy->getEndTime(), true)))});
}

void WorldMoveCityTableViewWidget::update(float) { showTimeLeft(); }

// The payload's id is compared with the item id, not the copy id: two rows for two timed copies of
// one item both show the mark.
void WorldMoveCityTableViewWidget::onBoostStarted(engine::Payload payload) {
    const int32_t started = try_get_int_value(paramsOf(payload), "id");
    startRequest();
    if (actionButton_) RequestingSprite::showOrHideRequestingSprite(actionButton_, itemId == started);
}

// Takes the tap only when it falls on the button within the row. A busy button still takes it, so
// a second tap during a request has no effect.
bool WorldMoveCityTableViewWidget::onClick(engine::Touch* touch) {
    if (!ui_ || !actionButton_ || !ui_is_clicked(ui_, touch) || !ui_button_is_clicked(actionButton_, touch))
        return false;
    if (isBusy(actionButton_)) return true;
    logClick("moveCityBtn_click");
    const bool asked = std::ranges::find(kMoveCityAskedItems, itemId) != std::end(kMoveCityAskedItems);
    // The move goes with what the row showed at the tap: while the question is open the list may refresh and this
    // row show another entry.
    const int32_t item = itemId;
    const int32_t copy = heldCopyId;
    const engine::Vec3 target(targetX, targetY, targetServerId);
    // Both conditions have to hold: item 1000012 aimed at another kingdom goes straight to
    // moveCity, and so does an item outside the list at home.
    if (targetServerId == GameUser::getInstance()->getServerId() && asked) {
        // The callback holds plain values and calls a static method, so it does not need this row
        // to exist when the player answers.
        WindowController::getInstance()->showConfirmWindow(
            "A200116", tr("A200117"), engine::call([item, target, copy] { moveCity(item, target, copy); }));
    } else {
        moveCity(item, target, copy);
    }
    return true;
}

// The panel has closed by the time the controller runs: the call carries everything it needs.
void WorldMoveCityTableViewWidget::moveCity(int32_t item, engine::Vec3 target, int32_t copy) {
    engine::Scheduler::getInstance()->runOnMainThread(
        [item, target, copy] { WorldController::getInstance()->confirmMoveCity(item, target, copy); });
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeMoveCityLayer();
}

// The list.

WorldMoveCityTableViewLayer::~WorldMoveCityTableViewLayer() = default;

bool WorldMoveCityTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    // Below the resource bar this adds 50 for the header and 50 more while the loyalty line shows,
    // so 100 or 50. It is read once, here: a later change of the line would not move the rows.
    topBorder =
        getUIResourceMenuHeight() + WorldMoveCityLayer::kHeaderHeight + WorldMoveCityLayer::getShowAlliancePointHight();
    bottomBorder = kBottomBorder;
    cellWidth = width;
    cellHeight = getLordNew05Height();
    initTableView();
    observe(this, note::kUiBoostStarted, &WorldMoveCityTableViewLayer::onBoostStarted);
    return true;
}

// A held stack stands for its item; otherwise each running timed copy does, and the item is for sale only where the
// player has no running copy of it.
std::vector<int32_t> WorldMoveCityTableViewLayer::buildEntries(const std::vector<int32_t>& itemIds) {
    GameUser* user = GameUser::getInstance();
    std::vector<int32_t> built;
    for (const int32_t id : itemIds) {
        if (const auto held = user->getItem(id)) {
            // An empty stack still gets a held entry, which updateCell turns into a row that buys;
            // a negative count gives the item no row at all. The sum fits int32_t while the copy's
            // id is at most 1147483647.
            if (held->getCount() >= 0) built.push_back(held->getId() + kHeldCopyBase);
            continue;
        }
        bool running = false;
        // Two running copies of one item give two rows, each with its own countdown, and copies
        // that have ended give none.
        for (const auto& [key, timed] : user->getHasTimeItems()) {
            if (!timed || timed->getItemId() != id || !isMoveCityCopyRunning(*timed)) continue;
            built.push_back(timed->getId() + kHeldCopyBase);
            running = true;
        }
        if (!running) built.push_back(id);
    }
    return built;
}

void WorldMoveCityTableViewLayer::updateTableView(int32_t x, int32_t y, int32_t serverId) {
    entries = buildEntries(UserDataManager::getInstance()->getMoveCityItems());
    targetX = x;
    targetY = y;
    targetServerId = serverId;
    // Each rebuild forgets the started boost, so rows filled from now on have a lit button and no
    // mark until the next boost notification.
    boostStarted = false;
    startedItemId = -1;
    // All rows are equally high, so the content is the two borders plus one cell height for each
    // entry, and the borders alone for an empty list.
    actualHeight = topBorder + bottomBorder + cellHeight * static_cast<float>(entries.size());
    refreshTableView();
}

void WorldMoveCityTableViewLayer::refreshTableView() { resetTableViewAndHoldPosition(); }

// Only remembers the boost, for rows that tableCellAtIndex fills later; a row has its own handler
// for the change while it is shown.
void WorldMoveCityTableViewLayer::onBoostStarted(engine::Payload payload) {
    boostStarted = true;
    startedItemId = try_get_int_value(paramsOf(payload), "id");
}

int32_t WorldMoveCityTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(entries.size());
}

engine::Widget* WorldMoveCityTableViewLayer::createItem(int32_t) { return WorldMoveCityTableViewWidget::create(); }

engine::TableViewCell* WorldMoveCityTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<WorldMoveCityTableViewWidget>(table, index, entries, &cell);
    if (!row) return cell;
    // Rows are known by their place in the list.
    row->updateCell(entries[static_cast<size_t>(index)], targetX, targetY, targetServerId, boostStarted, startedItemId);
    if (cell) cell->setDataIndex(index);
    return cell;
}

bool WorldMoveCityTableViewLayer::onClick(engine::Touch* touch) {
    return clickShownRows<WorldMoveCityTableViewWidget>(touch);
}

// The panel.

WorldMoveCityLayer::~WorldMoveCityLayer() = default;

bool WorldMoveCityLayer::init() {
    const float height = visibleSize_.height;
    const float resourceBar = getUIResourceMenuHeight();
    setContentSize(visibleSize_);
    observe(this, kMoveCityItemListUpdated, &WorldMoveCityLayer::onItemListUpdated);
    observe(this, note::kUiPushItemList, &WorldMoveCityLayer::onItemListPushed);
    addUIMenu("");
    game::ui::addPanelFrame(this, background, visibleSize_);
    addPoolWidget(this, &poolWidgets_, header, kHeaderLayout, {0, height - resourceBar - kHeaderHeight});
    if (header) fill(header, {Fill::percent("ProgressBar_1", 0)});
    const auto items = UserDataManager::getInstance()->getMoveCityItems();
    const auto* store = UserDataManager::getInstance();
    // One item sold by the alliance and not also on ordinary sale is enough to show the line; with
    // no items the answer is false. This has to be settled before initTableView makes the list.
    loyaltyLineShown() = std::ranges::any_of(
        items, [store](int32_t id) { return store->isAllianceSaleItem(id) && !store->isOnSaleItem(id); });
    if (loyaltyLineShown()) {
        showAlliance(static_cast<int32_t>(resourceBar + kHeaderHeight + kLoyaltyLineHeight));
    } else {
        hideAlliance();
    }
    tryLoadingPlist();
    scheduleUpdate();
    return true;
}

// Called for each opening. The target is stored before the list is rebuilt, because
// doUpdateMoveCityLayer reads it from the members; the header needs no call, as update writes it
// from the same members.
void WorldMoveCityLayer::updateBoostLayer(int32_t x, int32_t y, int32_t serverId, const std::string& titleKey,
                                          bool keep) {
    targetTileId = TileData::generateId(engine::Vec3(x, y, serverId));
    targetX = x;
    targetY = y;
    targetServerId = serverId;
    setUIMenu(titleKey);
    flag = keep;
    // The panel stays for the run: each opening shows the loyalty that the player holds now.
    if (loyaltyLine && loyaltyLine->isVisible()) game::ui::fillLoyaltyLine(loyaltyLine);
    doUpdateMoveCityLayer();
}

// May be called as often as needed: the list is made once, and later calls only refill it with the
// current items and target.
void WorldMoveCityLayer::doUpdateMoveCityLayer() {
    initTableView();
    if (list) list->updateTableView(targetX, targetY, targetServerId);
}

void WorldMoveCityLayer::initTableView() {
    if (list) return;
    // A failure is not final: as long as there is no list, the next doUpdateMoveCityLayer tries
    // again.
    if (VERIFY(game::ui::addListLayer(this, list, kListZOrder))) list->onShow();
}

void WorldMoveCityLayer::loadingResourceFinished(engine::Texture*) {
    sheetLoading = false;
    doUpdateMoveCityLayer();
}

void WorldMoveCityLayer::tryLoadingPlist() {
    // The loader itself marks that loading has begun, so a second call starts nothing.
    if (sheetLoader) return;
    // Set before the loader is made: a callback that ran during its construction would clear the
    // flag, and setting it afterwards would leave it true for good.
    sheetLoading = true;
    sheetLoader = std::make_shared<AsyncImageLoader>(
        kSheetTexture, kSheetPlist, [this](engine::Texture* texture) { loadingResourceFinished(texture); });
}

// Makes the line once and leaves it hidden for showAlliance to reveal. A later call with another
// distance does not move it.
void WorldMoveCityLayer::initAlliance(int32_t distance) {
    if (loyaltyLine) return;
    addPoolWidget(this, &poolWidgets_, loyaltyLine, kLoyaltyLayout,
                  {0, visibleSize_.height - static_cast<float>(distance)});
    if (!loyaltyLine) return;
    game::ui::fillLoyaltyLine(loyaltyLine);
    loyaltyLine->setVisible(false);
}

void WorldMoveCityLayer::showAlliance(int32_t distance) {
    initAlliance(distance);
    if (!loyaltyLine) return;
    loyaltyLine->setVisible(true);
    game::ui::fillLoyaltyLine(loyaltyLine);
}

void WorldMoveCityLayer::hideAlliance() {
    if (loyaltyLine) loyaltyLine->setVisible(false);
}

float WorldMoveCityLayer::getShowAlliancePointHight() { return loyaltyLineShown() ? kLoyaltyLineHeight : 0; }

bool WorldMoveCityLayer::onClick(engine::Touch* touch) {
    if (!game::ui::clickLoyaltyLine(loyaltyLine, touch)) return false;
    logClick("loyaltyInfoBtn_click");
    return true;
}

// A kingdom without a row of its own shows its id.
void WorldMoveCityLayer::update(float) {
    if (!header) return;
    const auto server = BattleServerConfig::getBattleServerConfig(targetServerId);
    const int32_t shown = server ? server->getShowServerId() : targetServerId;
    // Written in every frame, so the header follows a new target without being told of it.
    fill(header, {Fill::percent("ProgressBar_1", 0),
                  Fill::text("Label_4",
                             tr("302104", std::to_string(shown), std::to_string(targetX), std::to_string(targetY)))});
}
