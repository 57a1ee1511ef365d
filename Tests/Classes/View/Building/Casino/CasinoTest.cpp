// The casino on the whole client: its panel of events, the lottery's attacks, slots and halls, and the chests.

#include <gmock/gmock.h>

#include <chrono>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Shop/CasinoDesc.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Building/Casino/BuildingCasinoLayer.h"
#include "Classes/View/Building/Casino/CasinoChestWindows.h"
#include "Classes/View/Building/Casino/CasinoLotteryLayer.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonConfirmEventWindow.h"
#include "Tests/Classes/View/Building/BuildingViewTest.h"
#include "Tests/Classes/View/ClickService.h"

namespace {

// Ids of this file's test data. An event's id also serves as its order and as the end of its name
// key.
constexpr int32_t kCasinoId = 7;
constexpr int32_t kOpenEvent = 1;
constexpr int32_t kLockedEvent = 2;
constexpr int64_t kHourMs = 3600 * 1000;

/// A casino row as the server sends it.
std::string row(int32_t id, int32_t type, int32_t status, int32_t times, int32_t model = 0,
                const std::string& extra = "") {
    // Doubled braces print as single ones. The extra text goes in just before the closing brace,
    // so it must start with a comma. The event began an hour ago and ends in 24 hours on the
    // server's clock, and its monster takes up to 5 attacks.
    return fmt::format(
        R"({{"id":{},"type":{},"status":{},"order":{},"model":{},"times":{},"times_max":5,"type_chip":1040800,)"
        R"("cost_basic":100,"cost_advance":500,"cost_senior":1000,"prize_basic":1,"prize_advance":2,)"
        R"("prize_senior":3,"building_id":102709,"start_time":{},"end_time":{},"name":"casino_name_{}",)"
        R"("icon_chip":"casino_chip","image":"casino_event_1","json_monster":"casino_monster_1|40,590"{}}})",
        id, type, status, id, model, times, server_timestamp() - kHourMs, server_timestamp() + 24 * kHourMs, id, extra);
}

// Gives one JSON member without braces around it, so callers put it inside an object of their own.
// The chips are keyed by 1040800, the type_chip of every row.
std::string userCasino(int32_t free, int64_t chips) {
    return fmt::format(R"("user_casino":{{"free_times":{},"chips":{{"1040800":{}}},"next_free_timestamp":{}}})", free,
                       chips, server_timestamp() + kHourMs);
}

constexpr char kPrize[] = R"({"item_array":[{"id":1010101,"nums":1}]})";

// Runs each test on a whole main scene, where taps go through the screen and answers come in as
// server messages.
class CasinoTest : public test::BuildingViewTest {
protected:
    // The casino is in the city before the scene is created. The scene then gets 1.1 seconds to
    // send its opening requests, which are thrown away so that tests count from zero.
    CasinoTest() {
        city()->addBuilding(building(kCasinoId, BuildingType::kCasino, 8));
        main = add(MainScene::create());
        seconds(1.1F);
        socket->takeSent();
    }
    // Takes the scene down while the base fixture still stands. The check covers a scene that was
    // never made.
    ~CasinoTest() override {
        if (main) main->removeFromParent();
        main = nullptr;
    }

    // Delivers the list as if the server had answered, whether or not the client asked. Several
    // rows must be joined with commas by the caller.
    void casinoInfo(const std::string& rows, int32_t free, int64_t chips) {
        test::receive("egcin", fmt::format(R"({{"casino_list":[{}],{}}})", rows, userCasino(free, chips)));
    }

    // Null means that the window did not open or holds another panel, so callers assert on the
    // result before using it.
    BuildingCasinoLayer* openPanel() {
        main->showNewBuildingLayer(city()->getBuilding(kCasinoId), false);
        seconds(0.5F);
        auto* window = dynamic_cast<NewBuildingLayer*>(main->find(ScreenId::NewBuildingLayer));
        return window ? findChild<BuildingCasinoLayer>(window) : nullptr;
    }

    // Tests the node itself first, then goes depth first through its children and returns the
    // first match, or null.
    template <class T>
    static T* findChild(engine::Node* node) {
        if (auto* found = dynamic_cast<T*>(node)) return found;
        for (engine::Node* child : node->getChildren()) {
            if (T* found = findChild<T>(child)) return found;
        }
        return nullptr;
    }

    // The event should have arrived through casinoInfo beforehand. Two frames are run before the
    // layer is looked up, and null comes back if it did not open.
    CasinoLotteryLayer* openLottery(int32_t id = kOpenEvent) {
        main->showCasinoLotteryLayer(id);
        frames(2);
        return dynamic_cast<CasinoLotteryLayer*>(main->find(ScreenId::CasinoLotteryLayer));
    }

    // True says that the widget was found and its middle tapped, not that the tap had an effect;
    // the tests read the sent commands for that.
    bool tapOn(engine::Widget* root, std::string_view name) {
        engine::Widget* widget = root ? root->findWidget(name) : nullptr;
        if (!widget) return false;
        tap(middleOf(widget));
        frames();
        return true;
    }

    // The last window in the list is the top one. Null means either no window or one of another
    // kind, which also lets a test check that no question was asked.
    template <class Window>
    Window* topWindow() {
        const auto& windows = main->getPopupLayer()->getWindows();
        return windows.empty() ? nullptr : dynamic_cast<Window*>(windows.back());
    }

    engine::Ref<MainScene> main;
};

TEST_F(CasinoTest, ThePanelListsTheEventsWithServerTimeCountdownsAndOnlyAnOpenOneOpensItsLottery) {
    // The device's clock runs two hours behind the server's: the event started an hour ago by the server's clock.
    GameUser::getInstance()->setTimeDiff(2 * kHourMs);
    BuildingCasinoLayer* panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(sent("gcin").size(), 1u);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(panel));
    // The open event is sent with type 1 and status 0, the locked one with type 0 and status 1.
    casinoInfo(row(kOpenEvent, 1, 0, 0) + "," + row(kLockedEvent, 0, 1, 0), 1, 0);
    frames();
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(panel));
    ASSERT_EQ(panel->getEventWidgets().size(), 2u);
    engine::Widget* open = panel->getEventWidgets()[0];
    engine::Widget* locked = panel->getEventWidgets()[1];
    EXPECT_EQ(open->getTag(), kOpenEvent);
    // By the device's clock the event would start only an hour from now, so showing it as running
    // proves that the server's time is used. The countdown would otherwise read two hours too
    // much, 1d 02:00:00.
    EXPECT_TRUE(ui_is_visible(open, "Label_04"));
    EXPECT_FALSE(ui_is_visible(open, "Label_03"));
    EXPECT_EQ(textOf(open, "Label_04"), "Ends in 1d 00:00:00");
    // The locked event says what it waits for, and a tap on it opens nothing.
    EXPECT_EQ(textOf(locked, "Label_02"), "Needs a Casino at level 10 (Casino)");
    EXPECT_EQ(textOf(open, "Label_right"), "100");
    // The locked event is tapped first, while no lottery is open that could hide a wrong opening.
    tap(middleOf(ui_get_child_widget(locked, "Image_2")));
    frames();
    EXPECT_FALSE(main->find(ScreenId::CasinoLotteryLayer));
    tap(middleOf(ui_get_child_widget(open, "Image_2")));
    frames(2);
    EXPECT_TRUE(main->find(ScreenId::CasinoLotteryLayer));
}

TEST_F(CasinoTest, AnAttackWaitsForItsReplyAndTheRewardSlidesIntoTheFirstSlot) {
    // One free attack and no chips, so the first attack can be paid for only by the free one.
    casinoInfo(row(kOpenEvent, 1, 0, 0), 1, 0);
    CasinoLotteryLayer* lottery = openLottery();
    ASSERT_TRUE(lottery);
    EXPECT_EQ(textOf(lottery->getBoard(), "Label_6"), "Free");
    ASSERT_TRUE(tapOn(lottery->getBoard(), "Button_13"));
    auto attacks = sent("cre");
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_TRUE(attacks[0].getParams().at("is_free").asBool());
    // A second tap while the reply is awaited sends nothing.
    ASSERT_TRUE(tapOn(lottery->getBoard(), "Button_13"));
    EXPECT_TRUE(sent("cre").empty());

    // The reply uses up the free attack, sets the chips to 300 and brings one prize, and each of
    // these is checked below.
    test::receive("ecre", fmt::format(R"({{"casino_item":{},{},"reward_content":{}}})", row(kOpenEvent, 1, 0, 1),
                                      userCasino(0, 300), kPrize));
    // Lets the reward finish sliding; only then is the attack over and the layer idle again.
    seconds(2);
    EXPECT_FALSE(lottery->isAttacking());
    ASSERT_EQ(lottery->getWonRewards().size(), 1u);
    EXPECT_TRUE(lottery->getSlot(1)->isVisible());
    EXPECT_FALSE(lottery->getSlot(2)->isVisible());
    EXPECT_EQ(textOf(lottery->getSlot(1), "Label_nm"), "x1");
    // With no free attack left the button shows the row's basic cost.
    EXPECT_EQ(textOf(lottery->getBoard(), "Label_6"), "100");
    EXPECT_EQ(textOf(lottery->getBoard(), "Label_10"), "300");
    EXPECT_TRUE(lottery->isIdle());

    // Now the chips pay.
    ASSERT_TRUE(tapOn(lottery->getBoard(), "Button_13"));
    attacks = sent("cre");
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_FALSE(attacks[0].getParams().at("is_free").asBool());
}

TEST_F(CasinoTest, WithoutAFreeAttackOrChipsTheBoardOffersChipsAndAttacksNothing) {
    // 50 chips are fewer than the 100 an attack costs.
    casinoInfo(row(kOpenEvent, 1, 0, 0), 0, 50);
    CasinoLotteryLayer* lottery = openLottery();
    ASSERT_TRUE(lottery);
    engine::Widget* board = lottery->getBoard();
    EXPECT_FALSE(ui_is_visible(board, "Button_13"));
    EXPECT_TRUE(ui_is_visible(board, "Button_12"));
    EXPECT_EQ(textOf(board, "Label_14"), "Get chips");
    EXPECT_THAT(textOf(board, "Label_16"), testing::HasSubstr("Free attack in"));
    // A tap at a fixed spot on the screen, away from the named buttons, must not start an attack
    // either.
    tap({320, 900});
    frames();
    EXPECT_TRUE(sent("cre").empty());
    ASSERT_TRUE(tapOn(board, "Button_12"));
    frames(2);
    EXPECT_TRUE(main->find(ScreenId::ItemPurchaseLayer));
}

TEST_F(CasinoTest, AHallSwitchAsksFirstOnlyWhileTheMonsterIsHurt) {
    // The test sets both the function switch and the effect before the lottery opens, and the hall
    // button is then expected on the board.
    FunctionDesc::addFunctionDesc({{"id", "casino_advance"}, {"open", 1}});
    EffectDataManager::getInstance()->addEffectDatas(
        {ValueMap{{"id", 15}, {"uid", "u1"}, {"effect_id", 15}, {"effect_value", 1}}});
    // Two attacks have already been made on the monster, so a switch would lose that progress and
    // has to be confirmed.
    casinoInfo(row(kOpenEvent, 1, 0, 2), 1, 0);
    CasinoLotteryLayer* lottery = openLottery();
    ASSERT_TRUE(lottery);
    ASSERT_TRUE(ui_is_visible(lottery->getBoard(), "Button_2_b"));
    ASSERT_TRUE(tapOn(lottery->getBoard(), "Button_2_b"));
    // Nothing may be sent until the question is answered.
    EXPECT_THAT(takeCommands(), testing::IsEmpty());
    auto* question = topWindow<CommonConfirmEventWindow>();
    ASSERT_TRUE(question);
    tap(middleOf(question->getRightButton()));
    frames(2);
    auto switches = sent("ccm");
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].getParams().at("mode").asInt(), 1);
    EXPECT_FALSE(lottery->isIdle());
    // The answer puts the event in hall 1 with a whole monster, and the layer becomes idle again.
    test::receive("eccm", fmt::format(R"({{"casino_list":[{}],{}}})", row(kOpenEvent, 1, 0, 0, 1), userCasino(1, 0)));
    frames();
    EXPECT_TRUE(lottery->isIdle());
    // In the intermediate hall without the senior switch, the panel offers the way back, which asks too once the
    // monster is hurt.
    EXPECT_EQ(textOf(lottery->getBoard(), "Label_11"), "Silver hall");
    // Three attacks in hall 1, so that the way back has to ask as well.
    casinoInfo(row(kOpenEvent, 1, 0, 3, 1), 1, 0);
    frames();
    ASSERT_TRUE(tapOn(lottery->getBoard(), "Button_2_b"));
    EXPECT_TRUE(sent("ccm").empty());
    question = topWindow<CommonConfirmEventWindow>();
    ASSERT_TRUE(question);
    tap(middleOf(question->getRightButton()));
    frames(2);
    switches = sent("ccm");
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].getParams().at("mode").asInt(), 0);
}

TEST_F(CasinoTest, AWholeMonsterSwitchesHallsAtOnceAndNoButtonActsDuringAnAttack) {
    FunctionDesc::addFunctionDesc({{"id", "casino_advance"}, {"open", 1}});
    EffectDataManager::getInstance()->addEffectDatas(
        {ValueMap{{"id", 15}, {"uid", "u1"}, {"effect_id", 15}, {"effect_value", 1}}});
    casinoInfo(row(kOpenEvent, 1, 0, 0), 1, 0);
    CasinoLotteryLayer* lottery = openLottery();
    ASSERT_TRUE(lottery);
    test::ClickService analytics;
    // Discards the clicks reported so far, so that the next reading covers just the taps of this
    // test.
    analytics.takeUntilMarker();
    // During the attack's wait the hall button takes the tap and does nothing, and tells analytics nothing.
    ASSERT_TRUE(tapOn(lottery->getBoard(), "Button_13"));
    // Leaves the attack unanswered on purpose: the hall button is tapped while its reply is still
    // awaited.
    EXPECT_THAT(takeCommands(), testing::ElementsAre("cre"));
    ASSERT_TRUE(tapOn(lottery->getBoard(), "Button_2_b"));
    EXPECT_THAT(takeCommands(), testing::IsEmpty());
    std::vector<std::string> clicks = analytics.takeUntilMarker();
    EXPECT_EQ(test::clicksOf(clicks, "freeAttack_click"), 1u);
    EXPECT_EQ(test::clicksOf(clicks, "changeModeBtn_click"), 0u);
    // The reply keeps the monster at 0 attacks and brings no prize, so the switch that follows
    // needs no question.
    test::receive("ecre", fmt::format(R"({{"casino_item":{},{}}})", row(kOpenEvent, 1, 0, 0), userCasino(0, 0)));
    seconds(2);
    ASSERT_TRUE(lottery->isIdle());
    ASSERT_TRUE(tapOn(lottery->getBoard(), "Button_2_b"));
    EXPECT_EQ(test::clicksOf(analytics.takeUntilMarker(), "changeModeBtn_click"), 1u);
    const auto switches = sent("ccm");
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].getParams().at("mode").asInt(), 1);
    EXPECT_FALSE(topWindow<CommonConfirmEventWindow>());
}

TEST_F(CasinoTest, TheBasicChestTakesOnePickAtATimeAndItsClaimFillsTheSlots) {
    // A closed chest with two picks left and three boxes whose contents are not yet told.
    const std::string closed = R"(,"chest":{"status":0,"times":2,"content":[{"type":0},{"type":0},{"type":0}]})";
    // 5 attacks equal times_max, so the monster is beaten and the chest window opens along with
    // the lottery.
    casinoInfo(row(kOpenEvent, 1, 0, 5, 0, closed), 0, 0);
    CasinoLotteryLayer* lottery = openLottery();
    ASSERT_TRUE(lottery);
    auto* chest = topWindow<CasinoBasicChestWindow>();
    ASSERT_TRUE(chest);
    EXPECT_EQ(textOf(chest, "Label_top"), "Pick a box");
    EXPECT_FALSE(ui_is_visible(chest, "Button_ok"));
    tap(middleOf(chest->getBox(2)));
    frames();
    auto picks = sent("ccc");
    ASSERT_EQ(picks.size(), 1u);
    // Boxes are counted from 1 on the window but from 0 in the command, so box 2 is sent as 1.
    EXPECT_EQ(picks[0].getParams().at("casino_chest_index").asInt(), 1);
    // A second pick while the first is awaited is swallowed.
    tap(middleOf(chest->getBox(1)));
    frames();
    EXPECT_TRUE(sent("ccc").empty());

    // The {0} puts the same prize into all three boxes. The finished text is passed to row() as an
    // argument, so its braces are not read as placeholders again.
    const std::string done = fmt::format(
        R"(,"chest":{{"status":1,"times":0,"content":[{{"type":3,"reward_content":{0}}},{{"type":1,"reward_content":{0}}},{{"type":1,"reward_content":{0}}}]}})",
        kPrize);
    test::receive("eccc", fmt::format(R"({{"casino_item":{}}})", row(kOpenEvent, 1, 0, 5, 0, done)));
    frames();
    EXPECT_EQ(textOf(chest, "Label_top"), "The chest is open");
    EXPECT_TRUE(ui_is_visible(chest->getBox(2), "Image_gold"));
    EXPECT_TRUE(ui_is_visible(chest->getBox(1), "Image_gold"));
    ASSERT_TRUE(tapOn(chest, "Button_ok"));
    EXPECT_EQ(sent("ccr").size(), 1u);
    frames(2);
    // The window closes on the tap itself; the reply to the claim is delivered only afterwards.
    EXPECT_FALSE(topWindow<CasinoBasicChestWindow>());

    test::receive(
        "eccr",
        fmt::format(
            R"({{"casino_list":[{}],{},"casino_chest_reward":[{{"type":3,"reward_content":{}}},{{"type":1,"reward_content":{}}},{{"type":1,"reward_content":{}}}]}})",
            row(kOpenEvent, 1, 0, 0), userCasino(0, 0), kPrize, kPrize, kPrize));
    seconds(1);
    // Three entries come back but two rewards are won, as many as have type 1, so the third slot
    // stays empty.
    EXPECT_EQ(lottery->getWonRewards().size(), 2u);
    EXPECT_TRUE(lottery->getSlot(1)->isVisible());
    EXPECT_TRUE(lottery->getSlot(2)->isVisible());
    EXPECT_FALSE(lottery->getSlot(3)->isVisible());
    EXPECT_TRUE(lottery->isIdle());
}

TEST_F(CasinoTest, AfterTheIntermediateChestsSlideTheSlotsStandInTheirPlacesAgain) {
    casinoInfo(row(kOpenEvent, 1, 0, 0, CasinoDesc::kAdvanced), 1, 0);
    CasinoLotteryLayer* lottery = openLottery();
    ASSERT_TRUE(lottery);
    // Taken before anything slides, as the place slot 1 must return to.
    const engine::Vec2 home = lottery->getSlot(1)->getPosition();
    // Delivers a claim's reply with the given number of rewards, without a chest or a request
    // before it, and waits for the slide to end. A failed assertion in here leaves only the
    // lambda, not the test.
    const auto claim = [&](int32_t rewards) {
        std::string boxes;
        for (int32_t i = 0; i < rewards; ++i)
            boxes += fmt::format(R"({}{{"type":1,"reward_content":{}}})", i ? "," : "", kPrize);
        test::receive("eccr", fmt::format(R"({{"casino_list":[{}],{},"casino_chest_reward":[{}]}})",
                                          row(kOpenEvent, 1, 0, 0, CasinoDesc::kAdvanced), userCasino(1, 0), boxes));
        seconds(2);
        ASSERT_TRUE(lottery->isIdle());
    };

    // Three rewards push the old slots three places on; a hall change then shows the slots where they belong.
    claim(3);
    // Moves the event to the other hall, which makes the layer lay out its slots afresh.
    test::receive("eccm", fmt::format(R"({{"casino_list":[{}],{}}})", row(kOpenEvent, 1, 0, 0), userCasino(1, 0)));
    frames();
    EXPECT_TRUE(lottery->getSlot(1)->isVisible());
    EXPECT_EQ(lottery->getSlot(1)->getPosition(), home);

    // Twelve rewards fade the old slots out; the next attack's prize is seen in slot 1.
    test::receive("eccm", fmt::format(R"({{"casino_list":[{}],{}}})", row(kOpenEvent, 1, 0, 0, CasinoDesc::kAdvanced),
                                      userCasino(1, 0)));
    frames();
    claim(12);
    // A faded slot may still count as visible, so opacity is checked here and again after the next
    // attack, when it must be back at 255.
    EXPECT_EQ(lottery->getSlot(1)->getOpacity(), 0);
    ASSERT_TRUE(tapOn(lottery->getBoard(), "Button_13"));
    ASSERT_EQ(sent("cre").size(), 1u);
    test::receive("ecre", fmt::format(R"({{"casino_item":{},{},"reward_content":{}}})",
                                      row(kOpenEvent, 1, 0, 1, CasinoDesc::kAdvanced), userCasino(0, 0), kPrize));
    seconds(2);
    EXPECT_TRUE(lottery->getSlot(1)->isVisible());
    EXPECT_EQ(lottery->getSlot(1)->getOpacity(), 255);
    EXPECT_EQ(lottery->getSlot(1)->getPosition(), home);
}

}  // namespace
