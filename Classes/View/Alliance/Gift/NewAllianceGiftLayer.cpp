/*
 * Shows the gifts of the player's alliance as a scrolling list under a level panel, and sends the
 * requests that open or clear them. The screen asks for a page, and the reply note makes it load
 * the picture sheets once, create the list and have it rebuild its rows from AllianceDataManager,
 * which both classes read afresh at each refresh. Rows hand their touches back to the list, which
 * runs one row request at a time. Busy marks guard against repeated requests, and some of them
 * relay the outcome under a local name. The screen must call initTableViewLayer before
 * updateGiftInfo, because the first settles whether the open-all bar is shown.
 */
#include "Classes/View/Alliance/Gift/NewAllianceGiftLayer.h"
#include "Classes/Config/LanguageConfig.h"

#include <cmath>

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/AllianceBoardNames.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceGiftData.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/TableView.h"

namespace {

/// What the busy marks announce once a request of a row, or the opening of a batch, has been answered.
constexpr char kGiftOpenedOne[] = "ui_alliance_gift_opened_one";
constexpr char kGiftClearedOne[] = "ui_alliance_gift_cleared_one";
// Opening one gift and opening a batch are answered by the same note, so the relay name tells them
// apart: one opened gift refreshes the rows in place, a batch loads the list anew.
constexpr char kGiftOpenedBatch[] = "ui_alliance_gift_opened_batch";
/// What the busy mark announces once a row's request has been refused or has had no answer in its time.
constexpr char kGiftRowRequestEnded[] = "ui_alliance_gift_row_request_ended";
/// What the busy mark announces once the page asked for more has been refused or has had no answer in its time.
constexpr char kGiftMoreWaitEnded[] = "ui_alliance_gift_more_wait_ended";

/// A page of gifts waits for the answer that names its page.
BusyNotifications pageWait(int32_t page) {
    // The target is compared as text: a wait for page 2 carries "2", so a reply for another page
    // does not end it.
    return {.reply = note::kUiGetAllianceGiftListOk, .targetKey = note::kGiftPageKey, .target = std::to_string(page)};
}

AllianceDataManager& giftStore() { return *AllianceDataManager::getInstance(); }

}  // namespace

// The list.

NewAllianceGiftTableViewLayer::~NewAllianceGiftTableViewLayer() = default;

bool NewAllianceGiftTableViewLayer::init() {
    fitVisibleScreen(kDefaultCellHeight,
                     getUIResourceMenuHeight() + NewAllianceGiftLayer::kLevelRoom + NewAllianceGiftLayer::kBarRoom,
                     kBottomBorder);
    actualHeight = topBorder + bottomBorder;
    initTableView();
    // These two empty nodes carry the waits of the list. They belong to the list and not to a row,
    // so a wait goes on when the table reuses or rebuilds the row whose button started it.
    rowWait = engine::Node::create();
    addChild(rowWait);
    moreWait = engine::Node::create();
    addChild(moreWait);
    observe(this, kGiftMoreWaitEnded, &NewAllianceGiftTableViewLayer::onMoreWaitEnded);
    observe(this, kGiftOpenedOne, &NewAllianceGiftTableViewLayer::onGetGiftReward);
    observe(this, kGiftClearedOne, &NewAllianceGiftTableViewLayer::onGiftListUpdated);
    // Every row dimmed its buttons for the request: without its answer they come back lit, so that the other gifts
    // can still be opened or cleared.
    observe(this, kGiftRowRequestEnded, [this](engine::Payload) { updateGiftsInPlace(); });
    scheduleUpdate();
    return true;
}

// Builds the rows in a fixed order: the gifts, then a row that asks for more while the server
// holds more than has been received, then the description. An empty list therefore still has at
// least one row.
std::vector<AllianceGiftCellInfo> NewAllianceGiftTableViewLayer::giftRows(const std::vector<int32_t>& shown,
                                                                          size_t received, int32_t total,
                                                                          int32_t perPage) {
    std::vector<AllianceGiftCellInfo> built;
    for (const int32_t id : shown) built.push_back({AllianceGiftCellInfo::kGift, id, 0});
    // A reply without a page size asks for the first page again rather than dividing by nothing.
    if (static_cast<int64_t>(received) < total) {
        // Pages count from 0, so the whole pages already received give the number of the next one.
        // With 40 received of 95 and 20 to a page, 40 / 20 asks for page 2, the third. A partly
        // received page is asked for again: 50 / 20 also gives 2.
        const int32_t page = perPage > 0 ? static_cast<int32_t>(received / static_cast<size_t>(perPage)) : 0;
        built.push_back({AllianceGiftCellInfo::kMore, 0, page});
    }
    // This row has to stay last, because tableCellSizeForIndex gives the last index its own height
    // without looking at the kind.
    built.push_back({AllianceGiftCellInfo::kDesc, 0, 0});
    return built;
}

void NewAllianceGiftTableViewLayer::updateGifts() {
    std::vector<int32_t> shown;
    std::vector<int32_t> ids;
    giftStore().getGiftIds(ids);
    for (const int32_t id : ids) {
        // An id whose data is not in the store gets no row, so the code that fills a row can count
        // on finding its gift at this moment.
        if (giftStore().getAllianceGiftData(id)) shown.push_back(id);
    }
    std::vector<int32_t> received;
    giftStore().getRealGiftIds(received);
    // The next page follows from the ids of getRealGiftIds and not from the rows shown, so a gift
    // left out above does not shift the page that is asked for.
    rows = giftRows(shown, received.size(), giftStore().getGiftsCount(), giftStore().getGiftsPerPage());
    resetTableViewAndHoldPosition();
}

void NewAllianceGiftTableViewLayer::updateGiftsInPlace() {
    // Both values must be read before updateGifts, which resets the table and would replace them
    // with those of the new content.
    const engine::Vec2 offset = getLastScrollOffset();
    const engine::Size size = getLastScrollContentSize();
    updateGifts();
    // A height of 0 means that there is no earlier content to return to, so the position that
    // updateGifts left is kept.
    if (size.height > 0) resetTableViewLocateToPosition(offset, size);
}

void NewAllianceGiftTableViewLayer::resetTableView() { TableViewLayer::resetTableView(); }

int32_t NewAllianceGiftTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows.size());
}

engine::Size NewAllianceGiftTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index beyond the rows gets the default size instead of reading past the end of the
    // vector.
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) return {cellWidth, cellHeight};
    if (static_cast<size_t>(index) + 1 == rows.size()) return {cellWidth, kLastRowHeight};
    return {cellWidth,
            rows[static_cast<size_t>(index)].kind == AllianceGiftCellInfo::kMore ? kMoreRowHeight : kGiftRowHeight};
}

engine::Widget* NewAllianceGiftTableViewLayer::createItem(int32_t) {
    NewAllianceGiftWidget* row = NewAllianceGiftWidget::create();
    if (!row) return nullptr;
    row->setClickCallback([this](engine::Widget* item, engine::Touch* touch) { onGiftItemClicked(item, touch); });
    // The first callback starts the request for a page; the second only puts the mark back on a
    // button whose page is already on its way.
    row->setMoreCallbacks([this](int32_t page, engine::Widget* button) { askForMore(page, button); },
                          [this](int32_t page, engine::Widget* button) { showAskingForMore(page, button); });
    return row;
}

// Starts at most one page request at a time for the whole list. The wait on moreWait decides
// whether another may start, while the mark on the button is only what the player sees.
void NewAllianceGiftTableViewLayer::askForMore(int32_t page, engine::Widget* button) {
    if (isBusy(moreWait)) return;
    morePage = page;
    BusyNotifications ends = pageWait(page);
    ends.errorRelay = kGiftMoreWaitEnded;
    ends.timeoutRelay = kGiftMoreWaitEnded;
    showBusy(moreWait, ends);
    // Only the picture of this wait is hidden. The wait itself goes on, and isBusy(moreWait) keeps
    // answering for it.
    RequestingSprite::hideRequestingSprite(moreWait);
    if (button) showBusy(button, pageWait(page));
    AllianceManager::getInstance()->doGetGiftList(page);
}

void NewAllianceGiftTableViewLayer::showAskingForMore(int32_t page, engine::Widget* button) {
    // A button gets the mark only if its own page is the one awaited and it has none yet, so
    // filling the same row several times does not stack marks or restart the wait.
    if (button && page == morePage && isBusy(moreWait) && !isBusy(button)) showBusy(button, pageWait(page));
}

// Takes the mark off the button of each row that asks for more. A mark put back by
// showAskingForMore began later than the list's wait, so it could otherwise outlast it and keep
// the button busy.
void NewAllianceGiftTableViewLayer::onMoreWaitEnded(engine::Payload) {
    for (const auto& [index, content] : itemWidgets) {
        auto* row = dynamic_cast<NewAllianceGiftWidget*>(content);
        if (row && row->getMoreLayout())
            RequestingSprite::removeRequestingSprite(ui_get_child_widget(row->getMoreLayout(), "Button_5"));
    }
}

engine::TableViewCell* NewAllianceGiftTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<NewAllianceGiftWidget>(table, index, rows, &cell);
    // Without a row to fill, the cell is handed back as prepareRow left it.
    if (!row) return cell;
    row->updateGift(rows[static_cast<size_t>(index)]);
    return cell;
}

bool NewAllianceGiftTableViewLayer::onClick(engine::Touch* touch) {
    // The first row that takes the touch ends the search, so one touch acts on one row at most.
    for (const auto& [index, content] : itemWidgets) {
        auto* row = dynamic_cast<NewAllianceGiftWidget*>(content);
        if (row && row->onClick(touch)) return true;
    }
    return false;
}

// All rows share one wait, so a request from one gift holds back opening and clearing of every
// other until it has ended.
bool NewAllianceGiftTableViewLayer::isRowBusy() { return isBusy(rowWait); }

// The list waits, and relays the reply, whatever its rows do meanwhile; the row's button shows the wait.
void NewAllianceGiftTableViewLayer::startRowRequest(engine::Widget* button, const char* relay) {
    // This compares addresses and not text: callers must pass the constants kGiftOpenedOne or
    // kGiftClearedOne themselves. Anything else is taken for a clearing.
    const char* reply = relay == kGiftOpenedOne ? note::kUiAllianceGiftRewardOk : note::kUiCleanupAllianceGiftOk;
    showBusy(rowWait, BusyNotifications{.reply = reply,
                                        .okRelay = relay,
                                        .errorRelay = kGiftRowRequestEnded,
                                        .timeoutRelay = kGiftRowRequestEnded});
    RequestingSprite::hideRequestingSprite(rowWait);
    showBusy(button, BusyNotifications{.reply = reply});
    // Every row dims its buttons, so that no second request starts meanwhile.
    notify(note::kEnableAllBtn);
}

void NewAllianceGiftTableViewLayer::onGiftItemClicked(engine::Widget* item, engine::Touch* touch) {
    // The data index of a row holds the gift's id and not its place in the list. The gift is
    // looked up at the time of the touch, so its present status decides, and a gift that has left
    // the store does nothing.
    const auto gift = giftStore().getAllianceGiftData(static_cast<int32_t>(item->getDataIndex()));
    if (!gift) return;
    const int32_t status = gift->getStatus();
    if ((status == NewAllianceGiftWidget::kOpened || status == NewAllianceGiftWidget::kExpired) &&
        ui_child_button_is_clicked(item, "Button_4", touch)) {
        // The check comes before both the request and the removal from the store, so a tap during
        // another row's wait changes nothing.
        if (isRowBusy()) return;
        startRowRequest(ui_get_child_widget(item, "Button_4"), kGiftClearedOne);
        AllianceManager::getInstance()->doCleanUpGift(0, gift->getId());
        // The gift leaves the store without waiting for the reply. The rows follow when the
        // clean-up note reaches the screen, which rebuilds them.
        giftStore().removeInvalidGiftData(gift->getId());
        logClick("clearAllianceGiftBtn_click");
    } else if (status == NewAllianceGiftWidget::kUnopened && ui_child_button_is_clicked(item, "Button_3", touch)) {
        if (isRowBusy()) return;
        startRowRequest(ui_get_child_widget(item, "Button_3"), kGiftOpenedOne);
        AllianceManager::getInstance()->doGetGiftReward(gift->getId(), 0);
        logClick("openAllianceGiftBtn_click");
    }
}

void NewAllianceGiftTableViewLayer::onGetGiftReward(engine::Payload) {
    // The rows are refreshed first and keep their place; then the screen brings the level, the
    // progress and the bars up to date, since they are drawn outside the list.
    updateGiftsInPlace();
    if (NewAllianceGiftLayer* layer = getGiftLayer()) layer->updateGiftInfo();
}

// The screen rebuilds the rows on the same reply.
void NewAllianceGiftTableViewLayer::onGiftListUpdated(engine::Payload) {}

void NewAllianceGiftTableViewLayer::update(float) {
    // Refilling runs on one frame in kRefillFrames. It writes the current gift data into the
    // visible rows without resetting the table, so the scroll position is untouched.
    if (frames++ % kRefillFrames != 0) return;
    for (const auto& [index, content] : itemWidgets) {
        auto* row = dynamic_cast<NewAllianceGiftWidget*>(content);
        if (!row || !row->hasItem() || !row->getItem()->isVisible()) continue;
        if (const auto gift = giftStore().getAllianceGiftData(static_cast<int32_t>(row->getDataIndex())))
            row->updateItem(gift);
    }
}

NewAllianceGiftLayer* NewAllianceGiftTableViewLayer::getGiftLayer() {
    // This works only while the list is a direct child of the screen. Under any other parent the
    // cast gives null, and the caller has to check for it.
    return dynamic_cast<NewAllianceGiftLayer*>(getParent());
}

// The screen.

NewAllianceGiftLayer::~NewAllianceGiftLayer() = default;

bool NewAllianceGiftLayer::init() {
    setContentSize(visibleSize_);
    const float top = visibleSize_.height - getUIResourceMenuHeight();
    observe(this, note::kUiGetAllianceGiftListOk, &NewAllianceGiftLayer::onGiftListUpdated);
    // The same note answers the clearing of one gift and of all, so this handler rebuilds the rows
    // in both cases.
    observe(this, note::kUiCleanupAllianceGiftOk, &NewAllianceGiftLayer::onCleanUpGift);
    observe(this, kGiftOpenedBatch, &NewAllianceGiftLayer::onOpenedAll);
    addUIMenu("135128");
    game::ui::addPanelFrame(this, background, visibleSize_);
    addPoolWidget(this, &poolWidgets_, levelPanel, kLevelLayout, {0, top - kLevelRoom});
    if (levelPanel) {
        levelPanel->setVisible(false);
        fill(levelPanel, {Fill::key("Label_5", "135126")});
    }
    const engine::Vec2 barPlace{0, top - kLevelRoom - kBarRoom};
    // Both bars are made from one layout at one place, and each hides the button that belongs to
    // the other. updateGiftInfo later moves them apart when both are needed.
    addPoolWidget(this, &poolWidgets_, openAllBar, kBarLayout, barPlace);
    addPoolWidget(this, &poolWidgets_, cleanAllBar, kBarLayout, barPlace);
    if (openAllBar) {
        openAllBar->setVisible(false);
        fill(openAllBar, {Fill::hidden("Button_3")});
        openAllButton = ui_get_child_widget(openAllBar, "Button_red");
    }
    if (cleanAllBar) {
        cleanAllBar->setVisible(false);
        fill(cleanAllBar,
             {Fill::hidden("Button_red"), Fill::bright("Button_3", false), Fill::key("Label_4", "B100091")});
        cleanAllButton = ui_get_child_widget(cleanAllBar, "Button_3");
    }
    mask = game::ui::addMask(this, visibleSize_);
    return true;
}

// Each opening starts from an empty store and the first page. The mark ends on the list, a refusal or 30 seconds.
void NewAllianceGiftLayer::updateGift() {
    // Only members receive gifts: a lord without an alliance asks for none.
    if (isBusy(this) || !giftStore().hasAlliance()) return;
    // A gift that the server pushes meanwhile answers no page, and leaves the wait.
    showBusy(this, {.reply = note::kUiGetAllianceGiftListOk, .targetKey = note::kGiftPageKey, .target = "0"}, mask);
    AllianceManager::getInstance()->doGetGiftList(0);
    // No rows are rebuilt here; that happens when the reply reaches onGiftListUpdated.
    giftStore().removeAllGiftIds();
}

void NewAllianceGiftLayer::onGiftListUpdated(engine::Payload) {
    // The first reply only starts the loading of the picture sheets, and its gifts are shown from
    // the loader's callback. The loader is kept, so later replies skip this branch and refresh at
    // once.
    if (!sheetLoader) {
        sheetLoader = std::make_shared<AsyncImagesLoader>(
            std::vector<std::string>{"plist/league-0.pvr.ccz", "plist/item-citybuff-0.pvr.ccz"},
            std::vector<std::string>{"plist/league-0.plist", "plist/item-citybuff-0.plist"},
            [this] { loadingResourceFinished(); });
        return;
    }
    loadingResourceFinished();
}

void NewAllianceGiftLayer::loadingResourceFinished() {
    // This has to come first: it creates the list if needed and sets openAllShown, which
    // updateGiftInfo reads to place the bars.
    initTableViewLayer();
    if (list) list->updateGifts();
    updateGiftInfo();
}

void NewAllianceGiftLayer::initTableViewLayer() {
    // The flag is renewed on every call, before the early return, because the number of batches
    // can change while the list stays. The list's height is worked out only when it is created.
    openAllShown = giftStore().getGiftBatchNum() >= 1;
    if (list) return;
    const float room = visibleSize_.height - getUIResourceMenuHeight() - kLevelRoom - kBarRoom * (openAllShown ? 2 : 1);
    game::ui::addListLayer(this, list, {visibleSize_.width, std::floor(room)});
    if (list) list->onShow();
}

void NewAllianceGiftLayer::updateGiftInfo() {
    if (!levelPanel) return;
    const int64_t exp = giftStore().getGiftExp();
    const int64_t next = giftStore().getGiftExpMax();
    // The full text needs both the highest level and enough experience; at the highest level with
    // 80 of 100 the panel still shows the numbers.
    const bool full = exp >= next && giftStore().getGiftLevel() == giftStore().getGiftLevelMax();
    // A maximum of 0 gives 0 percent instead of a division by zero. Otherwise 50 of 200 gives 25.
    const double percent = next == 0 ? 0 : static_cast<double>(exp) * 100 / static_cast<double>(next);
    fill(levelPanel, {Fill::text("Label_7", tr("135125", std::to_string(giftStore().getGiftLevel()))),
                      Fill::text("Label_8", full ? tr("160504")
                                                 : toThousandSeparatorString(static_cast<long long>(exp)) + "/" +
                                                       toThousandSeparatorString(static_cast<long long>(next))),
                      Fill::shown("ProgressBar_6"), Fill::percent("ProgressBar_6", static_cast<float>(percent))});
    levelPanel->setVisible(true);
    const bool hasGifts = !giftStore().getAllianceGiftDatas().empty();
    if (cleanAllBar) {
        cleanAllBar->setVisible(hasGifts);
        fill(cleanAllBar, {Fill::bright("Button_3", hasGifts)});
    }
    const float top = visibleSize_.height - getUIResourceMenuHeight() - kLevelRoom;
    if (openAllShown) {
        // With both bars shown, the open-all bar takes the upper place and the clean-all bar the
        // one below it. Without the open-all bar, the clean-all bar moves up by one kBarRoom.
        if (cleanAllBar) cleanAllBar->setPositionY(top - 2 * kBarRoom);
        if (openAllBar) {
            openAllBar->setPositionY(top - kBarRoom);
            openAllBar->setVisible(true);
            fill(openAllBar, {Fill::text("Label_4", tr("B100344", std::to_string(giftStore().getGiftBatchNum())))});
        }
    } else {
        if (cleanAllBar) cleanAllBar->setPositionY(top - kBarRoom);
        if (openAllBar) openAllBar->setVisible(false);
    }
    const float border = getUIResourceMenuHeight() + kLevelRoom;
    if (list) {
        // With gifts, the list begins below the bars, leaving room for one or two of them. Without
        // gifts it begins right under the level panel.
        list->setTopBorder(
            static_cast<int32_t>(!hasGifts ? border : std::floor(border + kBarRoom * (openAllShown ? 2 : 1))));
    }
}

bool NewAllianceGiftLayer::onClick(engine::Touch* touch) {
    // The visibility check matters because a hidden bar keeps its place and its button. A dim
    // button still takes the touch but starts nothing.
    if (cleanAllButton && cleanAllBar->isVisible() && ui_is_clicked(cleanAllButton, touch)) {
        if (cleanAllButton->isBright()) cleanUpAll();
        return true;
    }
    if (openAllButton && openAllBar->isVisible() && ui_is_clicked(openAllButton, touch)) {
        if (openAllButton->isBright()) openAll();
        return true;
    }
    return false;
}

void NewAllianceGiftLayer::cleanUpAll() {
    if (isBusy(cleanAllButton)) return;
    showBusy(cleanAllButton, note::kUiCleanupAllianceGiftOk);
    // Clearing everything sends 1 with gift id 0, where a single row sends 0 with its own id; the
    // store is given -1 in place of an id.
    AllianceManager::getInstance()->doCleanUpGift(1, 0);
    giftStore().removeInvalidGiftData(-1);
    logClick("clearBtn_click");
}

// The batch's reply tells of one gift only, so the list is loaded anew once it has come.
void NewAllianceGiftLayer::openAll() {
    // Loading the list marks this same node, so a batch cannot be opened while the first page is
    // on its way, nor the page asked for while a batch is being opened.
    if (isBusy(this)) return;
    showBusy(this, {.reply = note::kUiAllianceGiftRewardOk, .okRelay = kGiftOpenedBatch}, mask);
    AllianceManager::getInstance()->doGetGiftReward(0, 1);
    logClick("openAllBtn_click");
}

// updateGift does nothing while the screen is busy, so this depends on the batch's mark having
// ended before its relay is announced.
void NewAllianceGiftLayer::onOpenedAll(engine::Payload) { updateGift(); }

void NewAllianceGiftLayer::onCleanUpGift(engine::Payload) {
    initTableViewLayer();
    if (list) list->updateGifts();
    updateGiftInfo();
}
