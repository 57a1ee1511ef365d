// The black market on the whole client: the exchange window's count and request, the auction screen's bid and its
// results, and the history list's pages.

#include <gmock/gmock.h>

#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Config/Shop/AuctionConfig.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Building/BlackMarket/BlackMarketInfoWnd.h"
#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionResultPopupView.h"
#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionTableViewLayer.h"
#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionView.h"
#include "Classes/View/Building/BlackMarket/NewBuildingBlackMarketLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"
#include "Tests/Game/OfflineGame.h"

namespace {

constexpr int32_t kRandomTeleportOffer = 4;  // ten tokens, five times at most
// Offer 4 costs ten of these for one exchange: a stock of 30 opens the window with its slider, a
// stock of 10 in its single mode.
constexpr int32_t kToken = 1080001;
// The resource that bids are paid in. The bid tests stock 1000 of it, enough for the bid of 440,
// before they open the screen.
constexpr int32_t kBlackMarketGold = 600005;

class BlackMarketTest : public test::AllianceViewTest {
protected:
    // Every test starts with a black market as building 1 and with auctions 1 to 3 released;
    // receiveState() describes auction 1.
    BlackMarketTest() {
        test::standBuilding(1, BuildingType::kBlackMarket, 5, 1);
        ReleasedIds::set(Released::Auction, ValueVector{Value(1), Value(2), Value(3)});
    }

    void giveTokens(int32_t count) {
        GameUser::getInstance()->addItem(
            {{"id", 1}, {"uid", "me"}, {"item_id", kToken}, {"item_nums", count}, {"end_time", 0}});
    }

    // Takes everything the socket has sent and keeps the parameters of one command; requests with
    // other commands are thrown away too. A second call therefore sees just what was sent since
    // the first, which is how the tests prove that a repeated tap sends nothing.
    std::vector<ValueMap> sent(const std::string& command) {
        std::vector<ValueMap> found;
        for (auto& request : socket->takeSent())
            if (request.getCommand() == command) found.push_back(request.getParams());
        return found;
    }

    // Presses the confirm button of the last window in the layer's list. A failed ASSERT here
    // returns from this helper alone: the test goes on, and its own check of the sent request
    // fails next.
    void confirmTop() {
        const auto& windows = main->getPopupLayer()->getWindows();
        ASSERT_FALSE(windows.empty());
        auto* confirm = dynamic_cast<CommonConfirmWindowWidget*>(windows.back());
        ASSERT_NE(confirm, nullptr);
        tapOn(confirm->getConfirmButton());
        frames(1);
    }

    /// The state of the black market, with the resource auction running and the player's record of the offer.
    void receiveState(const std::string& winner, int32_t chip, int32_t next, int32_t left = 5) {
        // Times are in milliseconds: the auction began one second ago and runs for ten more
        // minutes, well past the 31 seconds of a time-out test.
        const int64_t now = server_timestamp();
        // chip is the standing bid and add_price the amount the next bid has to offer: with 400
        // and 440 the panel shows 440 and the bid request carries 440. left is the count still
        // open for offer 4, and 0 means that its limit is used up.
        test::receive("egaul", R"({"list":[{"id":7,"auction_id":1,"start_time":)" + std::to_string(now - 1000) +
                                   R"(,"end_time":)" + std::to_string(now + 600000) + R"(,"winner":")" + winner +
                                   R"(","chip":)" + std::to_string(chip) + R"(,"add_price":)" + std::to_string(next) +
                                   R"(}],"exchange_list":[{"exchange_id":4,"count":)" + std::to_string(left) + "}]}");
    }

    BlackMarketInfoWnd* exchangeWindow() {
        return dynamic_cast<BlackMarketInfoWnd*>(main->find(ScreenId::BlackMarketInfoWnd));
    }

    // The type is set before the screen is shown. Results and history pages must carry this same
    // type, 0, to be taken in by it.
    BlackMarketItemAuctionView* openAuction() {
        auto* view = main->getBlackMarketItemAuctionView();
        view->setAuctionType(0);
        main->showBlackMarketItemAuctionView();
        frames(2);
        return view;
    }

    // Found anew at each call. Panel_02 is the part shown while another player leads; when the
    // player leads, Panel_03 takes its place and this button is hidden with its panel.
    engine::Widget* bidButton(BlackMarketItemAuctionView* view) {
        return ui_get_child_widget(ui_get_child_widget(view->getBidPanel(), "Panel_02"), "Button_1");
    }
};

TEST_F(BlackMarketTest, TheCountOfAnExchangeStaysWithinWhatThePlayerCanPayAndIsSentOnce) {
    giveTokens(30);
    receiveState("", 0, 400);
    BlackMarketInfoWnd::showWindow(kRandomTeleportOffer);
    frames(2);
    BlackMarketInfoWnd* window = exchangeWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->getWindowMode(), BlackMarketInfoWnd::kSlider);
    // Thirty tokens at ten each pay for three exchanges; the limit of five is higher, so the
    // tokens decide.
    EXPECT_EQ(window->getMaxCount(), 3);
    auto* plus = ui_get_child_button(window->getWindow(), "Button_17");
    auto* minus = ui_get_child_button(window->getWindow(), "Button_16");
    EXPECT_FALSE(minus->isBright());
    // The count starts at 1, so two taps reach 3 and the other two must leave it there.
    for (int32_t i = 0; i < 4; ++i) tapOn(plus);
    EXPECT_EQ(window->getExchangeCount(), 3);
    EXPECT_FALSE(plus->isBright());
    EXPECT_EQ(ui_get_child_slider(window->getWindow(), "Slider_13")->getPercent(), 100);
    EXPECT_TRUE(test::showsText(window->getWindow(), "30/30"));
    // From 3 the first two taps lead to 1 and the third must not go below it; the plus after them
    // makes the count 2, the number that the request is checked for.
    tapOn(minus);
    tapOn(minus);
    tapOn(minus);
    EXPECT_EQ(window->getExchangeCount(), 1);
    EXPECT_FALSE(minus->isBright());
    tapOn(plus);
    socket->takeSent();

    tapOn(window->getConfirmButton());
    // With the slider the tap asks for a confirmation first; the request leaves when that window
    // is confirmed.
    EXPECT_TRUE(sent("be").empty());
    confirmTop();
    const auto requests = sent("be");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].at("exchange_id").asInt(), kRandomTeleportOffer);
    EXPECT_EQ(requests[0].at("exchange_nums").asInt(), 2);
    // While the exchange waits, the button takes no second tap.
    tapOn(window->getConfirmButton());
    // One window at most may be left, the exchange window itself; a second one would be a new
    // confirmation.
    EXPECT_TRUE(main->getPopupLayer()->getWindows().size() <= 1u);
    EXPECT_TRUE(sent("be").empty());
}

// Ten tokens pay for a single exchange, so the button sends at once, without the confirmation that
// the slider mode asks for. While the requesting sprite is on the button its taps are swallowed;
// what ends the wait is a refusal of this very command or thirty seconds.
TEST_F(BlackMarketTest, AnExchangeWaitsForItsOwnAnswerAndARefusalOrTheTimeOutGivesTheButtonBack) {
    giveTokens(10);
    receiveState("", 0, 400);
    BlackMarketInfoWnd::showWindow(kRandomTeleportOffer);
    frames(2);
    BlackMarketInfoWnd* window = exchangeWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->getWindowMode(), BlackMarketInfoWnd::kSingle);
    engine::Button* confirm = window->getConfirmButton();
    ASSERT_TRUE(confirm->isBright());
    socket->takeSent();
    tapOn(confirm);
    tapOn(confirm);
    ASSERT_EQ(sent("be").size(), 1u);
    // Another request's refusal leaves the exchange waiting.
    notify("logic_error_message", ValueMap{{"cmd", "egql"}});
    frames(1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(confirm));
    tapOn(confirm);
    EXPECT_TRUE(sent("be").empty());
    // Its own refusal ends the wait and gives the button back as the window draws it.
    test::receive("ebe", R"({"cmd":"ebe","response_status":400})");
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(confirm));
    EXPECT_TRUE(confirm->isBright());
    main->getPopupLayer()->closeAllWindows();
    frames(1);
    BlackMarketInfoWnd::showWindow(kRandomTeleportOffer);
    frames(2);
    window = exchangeWindow();
    ASSERT_NE(window, nullptr);
    confirm = window->getConfirmButton();
    tapOn(confirm);
    EXPECT_EQ(sent("be").size(), 1u);
    // The items of another reply redraw the window but leave the new exchange waiting.
    notify("ui_push_item_list");
    frames(1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(confirm));
    tapOn(confirm);
    EXPECT_TRUE(sent("be").empty());
    // Thirty seconds without an answer give the button back, and it takes its tap.
    seconds(31);
    EXPECT_TRUE(confirm->isBright());
    tapOn(confirm);
    EXPECT_EQ(sent("be").size(), 1u);
}

// Thirty tokens would pay for three exchanges, but the state leaves none of offer 4. The limit
// wins over the stock: the window falls back to its single mode, its button is dim, and a tap on
// it sends nothing.
TEST_F(BlackMarketTest, AnExchangeWhoseLimitIsUsedUpCannotBeMade) {
    giveTokens(30);
    receiveState("", 0, 400, 0);
    BlackMarketInfoWnd::showWindow(kRandomTeleportOffer);
    frames(2);
    BlackMarketInfoWnd* window = exchangeWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getWindowMode(), BlackMarketInfoWnd::kSingle);
    EXPECT_FALSE(window->getConfirmButton()->isBright());
    socket->takeSent();
    tapOn(window->getConfirmButton());
    EXPECT_TRUE(sent("be").empty());
}

// A bid passes through three stages: the wait for the answer, the time after it when the button is
// dim, and the next state, which tells the screen who leads. A tap in the first two must have no
// effect.
TEST_F(BlackMarketTest, ABidIsConfirmedSentOnceAndTheLeaderSeesNoBidButton) {
    GameUser::getInstance()->getResource()->updateResourceInfo(kBlackMarketGold, 1000);
    receiveState("someone", 400, 440);
    BlackMarketItemAuctionView* view = openAuction();
    EXPECT_TRUE(test::showsText(view->getBidPanel(), "440"));
    socket->takeSent();
    tapOn(bidButton(view));
    confirmTop();
    const auto bids = sent("a");
    ASSERT_EQ(bids.size(), 1u);
    EXPECT_EQ(bids[0].at("add_price").asInt(), 440);
    // The request names the entry in the state's list, id 7, and not its auction_id, which is 1.
    EXPECT_EQ(bids[0].at("id").asInt(), 7);
    tapOn(bidButton(view));
    EXPECT_TRUE(sent("a").empty());
    // The answer ends the wait; the spent bid's button stays dim until the next state.
    const size_t shown = main->getPopupLayer()->getWindows().size();
    test::receive("ea", R"({"cmd":"ea"})");
    frames(1);
    EXPECT_FALSE(bidButton(view)->isBright());
    tapOn(bidButton(view));
    EXPECT_EQ(main->getPopupLayer()->getWindows().size(), shown) << "no second confirmation";

    receiveState(GameUser::getInstance()->getId(), 440, 480);
    frames(1);
    EXPECT_TRUE(ui_is_visible(view->getBidPanel(), "Panel_03"));
    EXPECT_FALSE(ui_is_visible(view->getBidPanel(), "Panel_02"));
}

// A time-out says nothing about whether the server took the bid. The button comes back after
// thirty seconds, yet an answer that arrives later still counts the bid as spent, so the button
// goes dim until a new state.
TEST_F(BlackMarketTest, ABidUnansweredInTimeGivesItsButtonBackAndItsLateAnswerSpendsIt) {
    GameUser::getInstance()->getResource()->updateResourceInfo(kBlackMarketGold, 1000);
    receiveState("someone", 400, 440);
    BlackMarketItemAuctionView* view = openAuction();
    socket->takeSent();
    tapOn(bidButton(view));
    confirmTop();
    ASSERT_EQ(sent("a").size(), 1u);
    seconds(31);
    EXPECT_TRUE(bidButton(view)->isBright()) << "30 seconds give the bid back";

    test::receive("ea", R"({"cmd":"ea"})");
    frames(1);
    EXPECT_FALSE(bidButton(view)->isBright()) << "the late answer spends the bid";
    const size_t shown = main->getPopupLayer()->getWindows().size();
    tapOn(bidButton(view));
    EXPECT_EQ(main->getPopupLayer()->getWindows().size(), shown) << "no second confirmation";
}

// Tabs are counted from 1, like the names of their buttons. The lit button marks the choice, so
// dim does not mean disabled here: the dim tab has to take its tap.
TEST_F(BlackMarketTest, TheChosenHistoryTabIsTheLitOneAndEitherTabCanBeTapped) {
    BlackMarketItemAuctionView* view = openAuction();
    auto* first = ui_get_child_widget(view->getTabPanel(), "Button_1");
    auto* second = ui_get_child_widget(view->getTabPanel(), "Button_2");
    EXPECT_TRUE(first->isBright());
    EXPECT_FALSE(second->isBright());
    tapOn(second);
    EXPECT_EQ(view->getSelectIndex(), 2);
    EXPECT_TRUE(second->isBright());
    EXPECT_FALSE(first->isBright());
    tapOn(first);
    EXPECT_EQ(view->getSelectIndex(), 1);
    EXPECT_TRUE(first->isBright());
}

TEST_F(BlackMarketTest, ResultsOfTheScreensTypeShowOneAtATimeTheLatestFirst) {
    BlackMarketItemAuctionView* view = openAuction();
    // The price is passed as text and set into the JSON as a bare number, so a test can give
    // 4000000000, which is above the 2147483647 that int32_t holds. type_price is the number of
    // kBlackMarketGold.
    const auto result = [](int32_t type, const std::string& chip, const std::string& name) {
        test::receive("pas", R"({"type":)" + std::to_string(type) + R"(,"chip":)" + chip +
                                 R"(,"item_id":1060003,"type_price":600005,"winner":"w","winner_nickname":")" + name +
                                 R"("})");
    };
    const auto shown = [this] {
        frames(3);
        return dynamic_cast<BlackMarketItemAuctionResultPopupView*>(
            main->find(ScreenId::BlackMarketItemAuctionResultPopupView));
    };
    result(0, "400", "Ann");
    auto* popup = shown();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(test::showsText(popup, "Ann won it for 400 Gold."));
    // Two more come while it shows, and one of the other auction, which this screen leaves alone.
    result(0, "440", "Bo");
    result(1, "20", "Di");
    result(0, "4000000000", "Cy");
    // The queue holds Bo and Cy: Ann's result is on show and no longer counted, and Di's has type
    // 1 while the screen has type 0.
    EXPECT_EQ(view->queuedResults(), 2u);
    tapOn(ui_get_child_widget(popup->getWindow(), "Button_yes"));
    popup = shown();
    ASSERT_NE(popup, nullptr);
    // The later first; a price beyond 32 bits is shown whole.
    EXPECT_TRUE(test::showsText(popup, "Cy won it for 4,000,000,000 Gold."));
    tapOn(ui_get_child_widget(popup->getWindow(), "Button_yes"));
    popup = shown();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(test::showsText(popup, "Bo won it for 440 Gold."));
    EXPECT_EQ(view->queuedResults(), 0u);
    tapOn(ui_get_child_widget(popup->getWindow(), "Button_yes"));
    EXPECT_EQ(shown(), nullptr);
}

// Follows a list of three lines through pages of two. Page 0 brings ids 1 and 2, which are turned
// newest first, and the third row asks for more. Page 1 repeats id 2 and adds id 3: the repeated
// line replaces the earlier one, and with three of three lines present the row for more is gone.
TEST_F(BlackMarketTest, TheHistoryPagesKeepOneLineAnIdNewestFirstWithALoadMoreRowWhileMoreRemain) {
    BlackMarketItemAuctionView* view = openAuction();
    BlackMarketItemAuctionTableViewLayer* list = view->getHistoryList();
    ASSERT_NE(list, nullptr);
    view->selectIndex(2);
    // Times are given in seconds and sent as milliseconds; the rows hold seconds again, so the
    // line sent with 50 reads 50 back. An anonymous of 1 hides the winner's nickname, and an empty
    // winner means that nobody bid.
    const auto line = [](int32_t id, int64_t seconds, const std::string& winner, int32_t anonymous) {
        return R"({"id":)" + std::to_string(id) + R"(,"auction_id":1,"winner":")" + winner +
               R"(","winner_nickname":"Ann","chip":1500,"timestamp":)" + std::to_string(seconds * 1000) +
               R"(,"anonymous":)" + std::to_string(anonymous) + "}";
    };
    test::receive("egauhl", R"({"type":1,"type1":0,"page":0,"item_count":3,"per_page_limit":2,"auction_history":[)" +
                                line(1, 100, "a", 0) + "," + line(2, 300, "a", 1) + "]}");
    // Another auction type's page is not this list's.
    test::receive("egauhl", R"({"type":1,"type1":1,"page":0,"item_count":9,"per_page_limit":2,"auction_history":[)" +
                                line(9, 900, "a", 0) + "]}");
    ASSERT_EQ(list->getRows().size(), 3u);
    EXPECT_EQ(list->getRows()[0].content, "An anonymous lord won it for 1,500 Gold.");
    EXPECT_EQ(list->getRows()[1].content, "Ann won it for 1,500 Gold.");
    EXPECT_EQ(list->getRows()[2].type, MailMessageItemWidget::kMore);
    socket->takeSent();
    list->onMoreClicked();
    const auto pages = sent("gauhl");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].at("page").asInt(), 1);
    test::receive("egauhl", R"({"type":1,"type1":0,"page":1,"item_count":3,"per_page_limit":2,"auction_history":[)" +
                                line(2, 300, "", 0) + "," + line(3, 50, "a", 0) + "]}");
    ASSERT_EQ(list->getRows().size(), 3u);
    EXPECT_EQ(list->getRows()[0].content, "Nobody bid on it.");
    EXPECT_EQ(list->getRows()[2].title.time, 50);

    // The player's own messages fill their mail template; a value marked "1" is a text key, one without a mark is not.
    view->selectIndex(1);
    // params is JSON inside a JSON string, hence the second level of escaping. Its three values
    // have two marks: 400 is marked "0" and stays as it is, the first 900405 is marked "1" and is
    // looked up as a text, which gives Gold, and the second 900405 has no mark and stays a number
    // in the sentence.
    test::receive(
        "egauhl",
        R"({"type":0,"type1":0,"page":0,"item_count":2,"per_page_limit":10,"my_history":[)"
        R"({"id":5,"datatime":70,"params":"{\"mailid\":40201,\"str_params\":[\"400\",\"900405\",\"900405\"],\"str_params_type\":[\"0\",\"1\"]}"},)"
        R"({"id":6,"datatime":80,"params":"{\"mailid\":1}"}]})");
    ASSERT_EQ(list->getRows().size(), 2u);  // the message without a template is left out; one more is to come
    EXPECT_EQ(list->getRows()[0].title.text, "Bid placed");
    EXPECT_EQ(list->getRows()[0].content, "You bid 400 Gold on 900405.");
    EXPECT_EQ(list->getRows()[1].type, MailMessageItemWidget::kMore);
}

TEST_F(BlackMarketTest, TheWindowLocksASheetBelowItsLevelAndTellsWhetherEachAuctionRuns) {
    // The id serves as the order too, so the sheets come in the order of their ids. need is a
    // building type and a level joined by a semicolon; an empty one locks nothing.
    const auto sheet = [](int32_t id, int32_t type, const std::string& need) {
        BuildingSheetConfig::addBuildingSheetConfig({{"id", id},
                                                     {"building", BuildingType::kBlackMarket},
                                                     {"type", type},
                                                     {"order", id},
                                                     {"name", "black_market_sheet_exchange"},
                                                     {"icon", "building_icon_103400"},
                                                     {"req_building", need}});
    };
    // Sheet 41 has type 0 and tells nothing about an auction; types 1 and 2 stand for the two
    // auctions, and the sheet of type 1 opens the screen with auction type 0.
    sheet(41, 0, "");
    sheet(42, 1, "");
    sheet(43, 2, "103400;9");
    // A sheet of a building that the player has none of is left out.
    sheet(44, 2, "109900;1");
    ReleasedIds::set(Released::BuildingSheet, {Value(41), Value(42), Value(43), Value(44)});
    auto* panel = add(NewBuildingBlackMarketLayer::create());
    ASSERT_NE(panel, nullptr);
    panel->updateBuilding(BuildingDataManager::getInstance()->getBuilding(1));
    panel->refreshView(BuildingDataManager::getInstance()->getBuilding(1));
    const auto& rows = panel->getRowWidgets();
    ASSERT_EQ(rows.size(), 4u);  // the description and three sheets
    // No state yet: both auctions read as closed.
    EXPECT_EQ(ui_get_child_text(rows[2], "Label_name_0")->getString(), tr("144911"));
    EXPECT_EQ(ui_get_child_text(rows[3], "Label_name_0")->getString(), tr("144911"));
    EXPECT_FALSE(ui_is_visible(rows[1], "Label_name_0"));
    // The locked sheet names the black market and the level that it needs.
    EXPECT_EQ(ui_get_child_text(rows[3], "Label_8")->getString(), "Needs Black Market at level 9");
    socket->takeSent();
    engine::Touch onLocked(
        rows[3]->convertToWorldSpace({rows[3]->getContentSize().width / 2, rows[3]->getContentSize().height / 2}));
    EXPECT_FALSE(panel->onClick(&onLocked));
    EXPECT_TRUE(takeCommands().empty());

    receiveState("", 0, 400);
    frames(1);
    // The state has auction 1 running, so the row of sheet 42 now reads the other text.
    EXPECT_EQ(ui_get_child_text(panel->getRowWidgets()[2], "Label_name_0")->getString(), tr("144910"));
    engine::Widget* auction = panel->getRowWidgets()[2];
    engine::Touch onAuction(
        auction->convertToWorldSpace({auction->getContentSize().width / 2, auction->getContentSize().height / 2}));
    EXPECT_TRUE(panel->onClick(&onAuction));
    frames(1);
    auto* view = dynamic_cast<BlackMarketItemAuctionView*>(main->find(ScreenId::BlackMarketItemAuctionView));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getAuctionType(), 0);
    panel->removeFromParent();
}

}  // namespace
