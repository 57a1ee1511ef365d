/*
 * Runs the screen for one auction type, with the auction state read from GameUser each time it is
 * needed. setAuctionType picks the type, creates the history list and draws; from then on each
 * auction info notification leads back to refreshView, which decides between the idle and the
 * running look. A bid goes from bid through a confirm window to sendBid, which finds the screen
 * again and dims the button while it waits. Ended auctions are queued in results and shown by
 * showNextResult. DetailShown and DetailMoving guard the sliding item detail, which must not be
 * reversed halfway.
 */
#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionView.h"

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/AuctionConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/BlackMarketNames.h"
#include "Classes/Constants/Names/MagicHouseNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/AuctionData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionResultPopupView.h"
#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionTableViewLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

// The top panel's origin lies this far below the lower edge of the resource bar.
constexpr float kAuctionTopHeight = 305;
constexpr float kAuctionTabBarHeight = 110;
/// How much higher the tab bar stands while no auction runs.
constexpr float kAuctionIdleLift = 46;
// Added to the top panel's height to get the list's top border. With a resource bar of 100 the
// border is 100 + 305 + 64 = 469 while an auction runs, and 46 less, 423, while none does.
constexpr float kAuctionListGap = 64;
constexpr float kAuctionBidPanelY = 150;
constexpr int32_t kAuctionListZOrder = 400;
constexpr float kDetailMove = 0.3F;
constexpr float kDetailDelay = 0.15F;
/// Asked again after a bid, so that the screen shows the price that the bid made.
constexpr bool kRefreshAfterBid = true;
/// Posted with the answer of a bid, also one that comes after its wait's 30 seconds.
constexpr char kBidAnswered[] = "black_market_bid_answered";

/// The parts of the item's detail that unfold with it.
constexpr const char* kDetailParts[] = {"Button_01", "Label_25", "Label_24", "bg_02"};

// Null when no auction data has been set yet, and it passes on what the lookup gives for the type,
// so callers check the result before use. The record is looked up anew on each call instead of
// being kept in the view, so a replaced record is picked up.
std::shared_ptr<AuctionListData> auctionOfType(int32_t type) {
    const auto auctions = GameUser::getInstance()->getAuctionData();
    return auctions ? auctions->getListDataByAuctionType(type) : nullptr;
}

}  // namespace

BlackMarketItemAuctionView::~BlackMarketItemAuctionView() = default;

// Builds the widgets and subscribes, but draws no auction: the type is not known until
// setAuctionType. Notifications or ticks that come earlier look up type 0 and cope with finding no
// record.
bool BlackMarketItemAuctionView::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    game::ui::addPanelFrame(this, background, visible);
    initTopWidgets();
    initTabButtons();
    initBottomWidgets();
    scheduleUpdate();
    observe(this, note::kBlackMarketAuctionInfoChange, &BlackMarketItemAuctionView::doWhenDataUpdate);
    observe(this, note::kAuctionSuccess, &BlackMarketItemAuctionView::doWhenAuctionEnd);
    // Comes through the okRelay of the wait that sendBid starts. The button goes dark here and is
    // lit again by refreshView once there is a record to show.
    observe(this, kBidAnswered, [this](engine::Payload) {
        game::ui::fill(ui_get_child_widget(bidPanel, "Panel_02"), {Fill::bright("Button_1", false)});
    });
    return true;
}

void BlackMarketItemAuctionView::initTopWidgets() {
    const float y = game::ui::visibleSize().height - getUIResourceMenuHeight() - kAuctionTopHeight;
    addPoolWidget(this, &poolWidgets_, topPanel, "new/build_heishi_1_1", {0, y});
    engine::Widget* running = ui_get_child_widget(topPanel, "Panel_02");
    // The detail starts folded, in step with DetailShown being false.
    for (const char* part : kDetailParts) game::ui::fill(running, {Fill::hidden(part)});
    // The picture's resting place is read before anything moves it, because hideActualDetail
    // slides it back to this x.
    if (engine::Widget* picture = ui_get_child_widget(running, "Panel_06")) pictureHomeX = picture->getPositionX();
}

void BlackMarketItemAuctionView::initTabButtons() {
    const float y =
        game::ui::visibleSize().height - getUIResourceMenuHeight() - kAuctionTopHeight - kAuctionTabBarHeight;
    addPoolWidget(this, &poolWidgets_, tabBar, "new/lords_new_200_1", {0, y});
    // The shared tab bar layout holds several alternative rows of buttons. They are hidden first,
    // so that just the two-button row chosen below remains.
    for (int32_t i = 1; i <= 6; ++i) {
        if (auto* row = ui_get_child_widget(tabBar, "Panel_" + std::to_string(i))) row->setVisible(false);
        if (auto* row = ui_get_child_widget(tabBar, "Panel_b" + std::to_string(i))) row->setVisible(false);
    }
    tabPanel = ui_get_child_widget(tabBar, "Panel_2");
    game::ui::fill(tabPanel,
                   {Fill::shown("Panel_2"), Fill::key("Button_1", "144916"), Fill::key("Button_2", "144917")});
}

void BlackMarketItemAuctionView::initBottomWidgets() {
    addPoolWidget(this, &poolWidgets_, bidPanel, "new/build_heishi_2_1", {0, kAuctionBidPanelY});
    game::ui::fill(ui_get_child_widget(bidPanel, "Panel_01"), {Fill::key("Label_5", "144923")});
    game::ui::fill(ui_get_child_widget(bidPanel, "Panel_02"),
                   {Fill::key("Label_5", "144924"), Fill::key("Label_20", "B100359"), Fill::hidden("Image_3")});
    game::ui::fill(ui_get_child_widget(bidPanel, "Panel_03"), {Fill::key("Label_5", "144925")});
}

// The order matters: the type is stored first because the list is created with it and refreshView
// looks the record up by it, and the list must exist before refreshView so that it receives its
// top border. Tab 1 is chosen last; if it is already the chosen tab, selectIndex does nothing.
void BlackMarketItemAuctionView::setAuctionType(int32_t type) {
    AuctionType = type;
    if (!historyList) initTableView();
    refreshView(false);
    selectIndex(1);
}

// May be called repeatedly: a list that exists is kept. If creation fails historyList stays null,
// the other methods skip it, and the next selectIndex tries again.
void BlackMarketItemAuctionView::initTableView() {
    if (historyList) return;
    historyList = BlackMarketItemAuctionTableViewLayer::create(AuctionType, AuctionId);
    if (!historyList) return;
    historyList->setAnchorPoint({0, 0});
    historyList->setPosition({0, 0});
    // The list's area ends at the lower edge of the resource bar. The part covered by the top
    // panel and tabs is kept free by the top border that refreshView sets.
    historyList->setContentSize(
        {game::ui::visibleSize().width, game::ui::visibleSize().height - getUIResourceMenuHeight()});
    game::ui::hangInChain(this, historyList, kAuctionListZOrder);
}

// Tabs count from 1. SelectIndex starts at -1, so the first choice always gets through, while a
// tap on the current tab returns before the list is told anything.
void BlackMarketItemAuctionView::selectIndex(int32_t index) {
    initTableView();
    if (index == SelectIndex) return;
    SelectIndex = index;
    game::ui::fill(tabPanel, {Fill::bright("Button_1", index == 1), Fill::bright("Button_2", index == 2)});
    if (historyList) historyList->setCurrentSelectIndex(index);
}

// Draws the whole state from scratch: the three changing panels are hidden first, then those that
// fit the record are shown. It can therefore be called at any moment, and nothing from the
// previous state is left standing in them.
void BlackMarketItemAuctionView::refreshView(bool /*flag*/) {
    engine::Widget* running = ui_get_child_widget(topPanel, "Panel_02");
    engine::Widget* bidding = ui_get_child_widget(bidPanel, "Panel_02");
    engine::Widget* leading = ui_get_child_widget(bidPanel, "Panel_03");
    for (engine::Widget* part : {running, bidding, leading}) {
        if (part) part->setVisible(false);
    }
    const float height = game::ui::visibleSize().height;
    const auto record = auctionOfType(AuctionType);
    std::shared_ptr<AuctionConfig> row;
    if (record) {
        AuctionId = record->getAuctionId();
        row = AuctionConfig::getAuctionConfig(AuctionId, true);
        // Lights the bid button that an answered bid has dimmed. It needs just a record, even one
        // that is not open.
        game::ui::fill(bidding, {Fill::bright("Button_1", true)});
    }
    // An auction counts as running when its record is open and its config row was found. A record
    // without a config row gives the idle look, since there would be no item or currency to draw.
    const bool shown = row && record->isOpen();
    if (shown) {
        const std::string currency = AuctionConfig::getAuctionIcon(row->getAuctionType(), row->getTypeId());
        game::ui::fill(topPanel, {Fill::shown("Panel_02"), Fill::key("Label_4", "144913")});
        if (tabBar) tabBar->setPositionY(height - getUIResourceMenuHeight() - kAuctionTopHeight - kAuctionTabBarHeight);
        game::ui::fill(running,
                       {Fill::key("Label_15", "144914"),
                        Fill::text("Label_16", toThousandSeparatorString(static_cast<long long>(record->getChip()))),
                        Fill::image("Image_16", currency)});
        // Done after the price and icon are set, because the width of the price decides where the
        // centred group starts.
        if (engine::Widget* priceRow = ui_get_child_widget(running, "Panel_07")) {
            game::ui::arrangeWidgetsCenterHorizontally(priceRow, {"Label_15", "Image_16", "Label_16"}, 0,
                                                       priceRow->getContentSize().width, 0);
        }
        if (engine::Widget* picture = ui_get_child_widget(running, "Panel_06")) {
            show_item_num_icon(picture, ItemController::getItemIconNum(row->getTargetId()));
            ImageDownloaderNode::downloadImage(picture, "Image_6", ItemController::getItemIcon(row->getTargetId()),
                                               "icon_material_0000");
        }
        game::ui::setMultiLineText(running, "Label_24", ItemController::getItemName(row->getTargetId(), true),
                                   {.raw = true});
        game::ui::setMultiLineText(running, "Label_25", ItemController::getItemDescription(row->getTargetId()),
                                   {.raw = true});
        // The leading bidder sees the panel without a bid button; everyone else sees the next
        // price and may bid.
        if (record->getwinner() == GameUser::getInstance()->getId()) {
            if (leading) leading->setVisible(true);
        } else if (bidding) {
            bidding->setVisible(true);
            game::ui::fill(
                bidding,
                {Fill::text("Label_21", toThousandSeparatorString(static_cast<long long>(record->getAddPrice())))});
        }
        game::ui::fill(bidding, {Fill::image("Image_5", currency)});
        if (historyList)
            historyList->setTopBorder(
                static_cast<int32_t>(getUIResourceMenuHeight() + kAuctionTopHeight + kAuctionListGap));
        // While the detail slides, its parts belong to the running fades, and setting their
        // visibility here would cut those short. The end of the animation clears DetailMoving and
        // calls this method again, which then settles them.
        if (!DetailMoving) {
            for (const char* part : kDetailParts) game::ui::fill(running, {Fill::shown(part, DetailShown)});
        }
        // Writes the time left at once instead of leaving the old text until the next tick.
        update(0);
    }
    game::ui::fill(topPanel, {Fill::shown("Panel_01", !shown)});
    game::ui::fill(bidPanel, {Fill::shown("Panel_01", !shown)});
    // With no auction the top area is lower, so the tab bar moves up by kAuctionIdleLift and the
    // list's top border shrinks by the same amount, which keeps the distance between them.
    if (!shown) {
        if (tabBar) {
            tabBar->setPositionY(height - getUIResourceMenuHeight() - kAuctionTopHeight - kAuctionTabBarHeight +
                                 kAuctionIdleLift);
        }
        game::ui::fill(topPanel, {Fill::key("Label_4", "144912")});
        if (historyList) {
            historyList->setTopBorder(static_cast<int32_t>(getUIResourceMenuHeight() + kAuctionTopHeight -
                                                           kAuctionIdleLift + kAuctionListGap));
        }
    }
}

// The payload is not needed: refreshView reads the new state from GameUser.
void BlackMarketItemAuctionView::doWhenDataUpdate(engine::Payload /*payload*/) { refreshView(false); }

// Tabs go first, then the detail, then the anonymous tick, then the bid button. The first one hit
// ends the search.
bool BlackMarketItemAuctionView::onClick(engine::Touch* touch) {
    // The chosen tab is the lit one, so a tab is taken whatever its look.
    for (const int32_t tab : {1, 2}) {
        if (ui_child_is_clicked(tabPanel, "Button_" + std::to_string(tab), touch)) {
            selectIndex(tab);
            return true;
        }
    }
    engine::Widget* running = ui_get_child_widget(topPanel, "Panel_02");
    // The picture opens the detail and Button_01 closes it, so just one of the two is listened
    // for, depending on DetailShown.
    if (DetailShown) {
        if (onClicks(running, touch, {{"Button_01", "", [this] { hideActualDetail(); }}})) return true;
    } else if (onClicks(running, touch, {{"Panel_06", "", [this] { showActualDetail(); }}})) {
        return true;
    }
    engine::Widget* bidding = ui_get_child_widget(bidPanel, "Panel_02");
    if (ui_child_is_clicked(bidding, "Image_2", touch)) {
        // The tick's visibility is itself the stored choice; bid reads it when the button is
        // tapped.
        if (engine::Widget* tick = ui_get_child_widget(bidding, "Image_3")) tick->setVisible(!tick->isVisible());
        return false;
    }
    // A dimmed bid button waits for its answer or the next state, and takes no tap.
    return onClicks(bidding, touch, {{"Button_1", "", [this] { bid(); }}});
}

// Prepares a bid and asks for confirmation. Nothing is sent unless the player confirms.
void BlackMarketItemAuctionView::bid() {
    const auto record = auctionOfType(AuctionType);
    // Two ids are in play: AuctionId finds the config row, which names the currency, while the
    // record's own id is what the bid is sent with.
    const auto row = record ? AuctionConfig::getAuctionConfig(AuctionId, true) : nullptr;
    if (!row) return;
    engine::Widget* bidding = ui_get_child_widget(bidPanel, "Panel_02");
    const engine::Widget* tick = ui_get_child_widget(bidding, "Image_3");
    const int32_t anonymous = tick && tick->isVisible() ? 1 : 0;
    const int64_t price = record->getAddPrice();
    // Checked before the confirm window, so a player who cannot pay is told at once and gets no
    // question.
    if (!AuctionConfig::isItemEnough(row->getAuctionType(), row->getTypeId(), static_cast<double>(price))) {
        WindowController::getInstance()->showAlertWindow("W10000", "W100005", nullptr, {.buttonText = "B100033"});
        return;
    }
    // Id, price and anonymity are copied into the callback. What is sent is the price that the
    // player read in the window, even if the record changes while it is open.
    const int32_t recordId = record->getId();
    WindowController::getInstance()->showConfirmWindow(
        "A10005", tr("A60017", price, AuctionConfig::getAuctionName(row->getAuctionType(), row->getTypeId())),
        engine::call([recordId, price, anonymous] { sendBid(recordId, price, anonymous); }),
        {.okText = "B100033", .cancelText = "B100034"});
}

// Static, and it looks the screen up by its id, because the screen may have been closed while the
// confirm window was open. In that case no bid is sent.
void BlackMarketItemAuctionView::sendBid(int32_t recordId, int64_t price, int32_t anonymous) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* view =
        scene ? dynamic_cast<BlackMarketItemAuctionView*>(scene->find(ScreenId::BlackMarketItemAuctionView)) : nullptr;
    engine::Widget* button =
        view ? ui_get_child_widget(ui_get_child_widget(view->bidPanel, "Panel_02"), "Button_1") : nullptr;
    // A button still waiting for an earlier answer blocks a second bid.
    if (!button || view->isBusy(button)) return;
    // The bid is spent once answered, also late: the button stays dim then, until the next state lights it. A wait
    // that ends otherwise gives it back.
    view->showBusy(button, BusyNotifications{.reply = note::kBlackMarketAuctionBack, .okRelay = kBidAnswered});
    UserManager::getInstance()->doAuction(recordId, static_cast<int32_t>(price), anonymous);
    if (kRefreshAfterBid) UserManager::getInstance()->doGetBlackMarketAuctionInfo();
}

// Unfolds the detail: the picture slides aside at once, and the texts, their background and the
// close button fade in 0.15 seconds later. A call during a slide, or with the detail already open,
// is ignored.
void BlackMarketItemAuctionView::showActualDetail() {
    if (DetailShown || DetailMoving) return;
    engine::Widget* running = ui_get_child_widget(topPanel, "Panel_02");
    engine::Widget* picture = ui_get_child_widget(running, "Panel_06");
    if (!running || !picture) return;
    DetailMoving = true;
    for (const char* part : kDetailParts) {
        if (engine::Widget* widget = ui_get_child_widget(running, part)) {
            // Transparent before visible, so that the parts do not flash up at full strength
            // before the fade starts.
            widget->setOpacity(0);
            widget->setVisible(true);
        }
    }
    float targetX = pictureHomeX;
    if (const engine::Widget* mark = ui_get_child_widget(topPanel, "Image_5_0")) {
        // The left edge of the mark, taking its position as its centre. With x 320, width 100 and
        // scale 0.8 that is 320 - 100 * 0.8 / 2 = 280. Without the mark the picture stays at its
        // home x.
        targetX = mark->getPositionX() - mark->getContentSize().width * mark->getScaleX() / 2;
    }
    picture->runAction(engine::moveTo(kDetailMove, {targetX, picture->getPositionY()}));
    for (const char* part : {"Label_25", "Label_24", "bg_02"}) {
        if (engine::Widget* widget = ui_get_child_widget(running, part))
            widget->runAction(engine::sequence(engine::delay(kDetailDelay), engine::fadeIn(kDetailMove)));
    }
    // The close button fades like the other parts but also carries the end of the animation, so it
    // is handled apart from them. DetailMoving must be cleared before refreshView, or that would
    // leave the parts alone.
    if (engine::Widget* close = ui_get_child_widget(running, "Button_01")) {
        close->runAction(
            engine::sequence(engine::delay(kDetailDelay), engine::fadeIn(kDetailMove), engine::call([this] {
                                 DetailShown = true;
                                 DetailMoving = false;
                                 refreshView(false);
                             })));
    }
}

// The reverse of showActualDetail. The parts fade at once and are gone after 0.3 seconds; the
// picture starts after 0.15 and arrives at 0.45, so refreshView hides the parts when they are
// already transparent.
void BlackMarketItemAuctionView::hideActualDetail() {
    if (!DetailShown || DetailMoving) return;
    engine::Widget* running = ui_get_child_widget(topPanel, "Panel_02");
    engine::Widget* picture = ui_get_child_widget(running, "Panel_06");
    if (!running || !picture) return;
    DetailMoving = true;
    picture->runAction(engine::sequence(engine::delay(kDetailDelay),
                                        engine::moveTo(kDetailMove, {pictureHomeX, picture->getPositionY()}),
                                        engine::call([this] {
                                            DetailShown = false;
                                            DetailMoving = false;
                                            refreshView(false);
                                        })));
    for (const char* part : kDetailParts) {
        if (engine::Widget* widget = ui_get_child_widget(running, part))
            widget->runAction(engine::fadeOut(kDetailMove));
    }
}

// Queues the result if it belongs to this auction type, then tries to show one. A payload that is
// missing or of another type adds nothing, but still gives a result queued earlier its chance.
void BlackMarketItemAuctionView::doWhenAuctionEnd(engine::Payload payload) {
    // The key is checked as well as the value, so that a payload without a type cannot match
    // through the reader's fallback value.
    if (const ValueMap* data = payload.as<ValueMap>();
        data && try_get_int_value(*data, "type") == AuctionType && containsKey(*data, "type")) {
        auto result = std::make_unique<BlackMarketItemAuctionResultInfo>();
        result->setChip(try_get_longlong_value(*data, "chip"));
        result->setItemId(try_get_int_value(*data, "item_id"));
        result->setTypePrice(try_get_int_value(*data, "type_price"));
        result->setWinner(try_get_string_value(*data, "winner"));
        result->setWinnerNickName(try_get_string_value(*data, "winner_nickname"));
        results.push_back(std::move(result));
        // The state held is that of the auction that just ended, its last bidder still shown as leading: the next
        // auction of the type has begun, and the screen shows it once its state comes.
        UserManager::getInstance()->doGetBlackMarketAuctionInfo();
    }
    // One popup at a time: while one is open the result just stays in the queue.
    if (results.empty() || BlackMarketItemAuctionResultPopupView::isShowing()) return;
    // The action may run when this screen is already gone, so it captures nothing and finds the
    // screen again.
    queueMainSceneAction([](MainScene& scene) {
        if (auto* view = dynamic_cast<BlackMarketItemAuctionView*>(scene.find(ScreenId::BlackMarketItemAuctionView)))
            view->showNextResult();
    });
}

// Checks the queue and the popup again, because either may have changed between queueing the
// action and running it.
void BlackMarketItemAuctionView::showNextResult() {
    if (results.empty() || BlackMarketItemAuctionResultPopupView::isShowing()) return;
    // Takes the newest result first. It is moved out before pop_back, which would otherwise
    // destroy it.
    const std::unique_ptr<BlackMarketItemAuctionResultInfo> result = std::move(results.back());
    results.pop_back();
    BlackMarketItemAuctionResultPopupView::showWindow(*result);
}

// Runs on each tick and also directly from refreshView. Without a record the text is left as it
// is.
void BlackMarketItemAuctionView::update(float /*seconds*/) {
    const auto record = auctionOfType(AuctionType);
    if (!record) return;
    // Milliseconds. The device clock is corrected by the user's time difference before it is
    // compared with the end time.
    const int64_t left = record->getEndTime() - (client_timestamp() + GameUser::getInstance()->getTimeDiff());
    // Whole seconds, rounded down, and never below zero: 61500 ms left gives 61, and an end time
    // already past gives 0.
    game::ui::fill(
        ui_get_child_widget(topPanel, "Panel_02"),
        {Fill::text("Label_21", tr("144915", getTimeDiffDeviationString(left > 0 ? left / kMsPerSecond : 0)))});
}
