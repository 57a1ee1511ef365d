/*
 * Drives the beast screens through a real main scene: egg list, hatching, archive, beast
 * information and unlock offer. A test puts items and beasts straight into the data managers, taps
 * widgets, and reads the commands the socket collected. Replies never come over the socket; they
 * are played by posting the notifications the screens listen to, so the order of data change,
 * notification and elapsed frames is in the test's hands. Since data changes alone do not redraw a
 * screen, the bag is filled before the notification that makes the screen read it.
 */
#include <gmock/gmock.h>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Names/BeastNames.h"
#include "Classes/Constants/Names/BlackMarketNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/Beast/BeastArchiveTabListLayer.h"
#include "Classes/View/Building/Beast/BeastEggTabListLayer.h"
#include "Classes/View/Building/Beast/BeastEggUseDialog.h"
#include "Classes/View/Building/Beast/BeastEggUseLayer.h"
#include "Classes/View/Building/Beast/BeastInfoDialog.h"
#include "Classes/View/Building/Beast/HatchDialogs.h"
#include "Classes/View/Building/Beast/NewBeastCageUnlockDialog.h"
#include "Classes/View/Building/Beast/NewBuildingBeastiaryLayer.h"
#include "Classes/View/Building/Beast/SuperBeastTabListLayer.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Building/BuildingViewTest.h"

namespace {

using testing::ElementsAre;

constexpr int32_t kGreyWolf = 800001;
constexpr int32_t kWarEagle = 800002;
constexpr int32_t kGreyWolfEgg = 1090001;
constexpr int32_t kWarEagleEgg = 1090002;  // needs two flames
constexpr int32_t kRoyalLionEgg = 1090003;
constexpr int32_t kCaveBearEgg = 1090004;
constexpr int32_t kHatchingFlame = 1090000;
constexpr int32_t kSoulStone = 1090010;

// Gives each test a running main scene and the helpers that stand in for the server. The helpers
// for items and beasts are static because they touch only the shared managers, not the scene.
class BeastTest : public test::BuildingViewTest {
protected:
    BeastTest() {
        main = add(MainScene::create());
        frames(1);
        // Drops whatever the scene asked for while starting, so that a test counts only requests
        // it caused itself.
        socket->takeSent();
    }
    ~BeastTest() override {
        // Runs ahead of the base class's teardown, and the extra frame lets the removal take
        // effect while the engine is still there.
        main->removeFromParent();
        frames(1);
    }

    // Sets the count, it does not add to it: holding 5 soul stones and then calling this with 15
    // leaves 15. The item's id doubles as the record's id, so one kind of item has one record.
    static void hold(int32_t itemId, int32_t count) {
        GameUser::getInstance()->addItem(
            {{"id", itemId}, {"uid", "i1"}, {"item_id", itemId}, {"item_nums", count}, {"end_time", 0}});
    }
    static void own(int32_t beastId) {
        city()->addBeastiaryData({{"beast_id", beastId}, {"status", 0}, {"level", 3}, {"exp", 0}, {"quality", 1}},
                                 BuildingDataManager::kNoWindow);
    }
    /// The reply of an egg's use as the item handler posts it.
    static void hatched(int32_t egg, int32_t beast, int32_t item, int32_t count) {
        // A beast won for the first time is written as an item with the beast's own id and a count
        // of 1; one already held comes as soul stones instead, for example 10 of them. The screens
        // tell the two outcomes apart from this reply.
        const ValueMap reply{
            {"item_id", egg},
            {"reward_content", ValueMap{{"beast_id", beast},
                                        {"item_array", ValueVector{Value(ValueMap{{"id", item}, {"nums", count}})}}}}};
        notify(note::kHatchEggOk, reply);
    }
    // True means only that the widget exists. The tap goes to its middle on the screen, so a
    // covered or disabled widget also gives true and the effect has to be checked separately.
    bool tapOn(engine::Widget* root, std::string_view name) {
        engine::Widget* widget = ui_get_child_widget(root, name);
        if (!widget) return false;
        tap(middleOf(widget));
        return true;
    }
    // Empties the queue while counting, so a second call right after the first gives 0, and
    // requests with other commands are lost too. Each result therefore covers the time since the
    // last take.
    int32_t usesSent() {
        int32_t uses = 0;
        for (const auto& request : socket->takeSent()) uses += request.getCommand() == "ui";
        return uses;
    }

    MainScene* main = nullptr;
};

// ---- The eggs ------------------------------------------------------------------------------------------------------

TEST_F(BeastTest, TheEggsListHoldsTheEggsByIdAndOffersMoreWithoutThem) {
    auto* eggs = add(BeastEggTabListLayer::create());
    ASSERT_NE(eggs, nullptr);
    ASSERT_NE(eggs->getMoreEggsPanel(), nullptr);
    EXPECT_TRUE(eggs->getEggIds().empty());
    EXPECT_TRUE(eggs->getMoreEggsPanel()->isVisible());
    EXPECT_THAT(takeCommands(), testing::Contains("gsg")) << "the assorted pack is asked for";

    // The ids are added out of order so that the sorted result below cannot come from the order of
    // insertion.
    for (int32_t egg : {kCaveBearEgg, kGreyWolfEgg, kRoyalLionEgg, kWarEagleEgg}) hold(egg, 2);
    hold(kWarEagleEgg + 100, 0);
    hold(kHatchingFlame, 5);  // not an egg
    // The record has another id, 99, but the lion egg's item_id. Its count of 0 has to take the
    // lion out of the list although 2 were held a moment ago.
    GameUser::getInstance()->addItem({{"id", 99}, {"uid", "i1"}, {"item_id", kRoyalLionEgg}, {"item_nums", 0}});
    notify(note::kUiPushItemList);
    EXPECT_THAT(eggs->getEggIds(), ElementsAre(kGreyWolfEgg, kWarEagleEgg, kCaveBearEgg));
    EXPECT_FALSE(eggs->getMoreEggsPanel()->isVisible());
    // Three eggs share one row, and the unused fourth cell is hidden rather than left blank.
    ASSERT_EQ(eggs->getRows().size(), 1U);
    EXPECT_FALSE(ui_is_visible(eggs->getRows()[0], "Panel_04"));
    EXPECT_EQ(textOf(eggs->getRows()[0], "Label_s"), "Owned: 2");
}

TEST_F(BeastTest, ATappedEggOpensTheHatchingOrTheEggWindowByTheSwitch) {
    // Held before the list opens, so the egg is there from the start and no push of the bag is
    // needed.
    hold(kWarEagleEgg, 1);
    main->showBeastEggTabListLayer();
    frames(1);
    auto* eggs = dynamic_cast<BeastEggTabListLayer*>(main->find(ScreenId::BeastEggTabListLayer));
    ASSERT_NE(eggs, nullptr);
    ASSERT_EQ(eggs->getRows().size(), 1U);
    engine::Widget* cell = ui_get_child_widget(eggs->getRows()[0], "Panel_01");
    ASSERT_NE(cell, nullptr);
    tap(middleOf(cell));
    frames(1);
    EXPECT_NE(main->find(ScreenId::BeastEggUseDialog), nullptr);
    EXPECT_EQ(main->find(ScreenId::BeastEggUseLayer), nullptr);
    main->closeBeastEggUseDialog();
    frames(1);

    // The switch is read at the tap, not when the list was built: the same cell opened the dialog
    // before and opens the full layer now.
    FunctionDesc::addFunctionDesc({{"id", "beastiary_hatch_process"}, {"open", 1}});
    tap(middleOf(cell));
    frames(1);
    EXPECT_NE(main->find(ScreenId::BeastEggUseLayer), nullptr);
}

TEST_F(BeastTest, TheBeastiaryLaysItselfOutOnAnItemUseButWaitsForItsOwnBeastList) {
    city()->addBuilding(building(7, BuildingType::kBeastiary, 5));
    main->showNewBuildingLayer(city()->getBuilding(7), false);
    frames(2);
    auto* window = dynamic_cast<NewBuildingLayer*>(main->find(ScreenId::NewBuildingLayer));
    ASSERT_NE(window, nullptr);
    auto* beastiary = dynamic_cast<NewBuildingBeastiaryLayer*>(window->getChildLayer());
    ASSERT_NE(beastiary, nullptr);
    // The list request is what the waiting sprite stands for, so it has to be out before the
    // notifications below can be told apart.
    EXPECT_THAT(takeCommands(), testing::Contains("gbl"));
    ASSERT_TRUE(RequestingSprite::hasRequestingSprite(beastiary));

    // An item used elsewhere answers another request: the sheets show, and the beast list is still awaited.
    notify(note::kUiUseItemOk);
    frames(1);
    EXPECT_NE(beastiary->getSheetList(), nullptr);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(beastiary));
    notify(note::kUiPushItemList);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(beastiary));

    // Only this notification answers the list request; the two posted above left the wait running.
    notify(note::kUiGetBeastListInfoOk);
    frames(1);
    EXPECT_FALSE(RequestingSprite::awaitsReply(beastiary));
    EXPECT_NE(beastiary->getSheetList(), nullptr);
}

TEST_F(BeastTest, TheSuperBeastListOpenedFromTheBeastiaryGivesItBackWithItsOwnTitleWhenItCloses) {
    const auto beastiary = building(7, BuildingType::kBeastiary, 5);
    city()->addBuilding(beastiary);
    UIMenuTopLayer* bar = UIMenuTopLayer::find();
    ASSERT_NE(bar, nullptr);
    // Reads the bar's whole stack of titles anew at each call, so a title left behind by a closed
    // screen would show up as an extra entry.
    const auto titles = [bar] {
        std::vector<std::string> shown;
        for (const MenuInfo& menu : bar->getMenus()) shown.push_back(menu.title);
        return shown;
    };
    main->showNewBuildingLayer(city()->getBuilding(7), false);
    frames(2);
    const std::vector<std::string> withBeastiary = titles();
    // The beastiary is closed again so that its return further down can only come from the super
    // beast list.
    main->closeTopUILayer();
    frames(2);

    main->showSuperBeastTabListLayer();
    // Set while the list is open, because closing it is the moment the flag is acted on.
    main->getSuperBeastTabListLayer()->setIsNeedOpenBuildingPanel(true);
    frames(2);
    main->closeTopUILayer();
    frames(2);
    EXPECT_EQ(main->find(ScreenId::SuperBeastTabListLayer), nullptr);
    EXPECT_NE(main->find(ScreenId::NewBuildingLayer), nullptr);
    // Comparing the full stack catches both a wrong title on the reopened window and a leftover
    // one of the list.
    EXPECT_EQ(titles(), withBeastiary);
}

// ---- Hatching ------------------------------------------------------------------------------------------------------

class HatchingTest : public BeastTest {
protected:
    HatchingTest() {
        // With 1 stored, the hatch button sends its request at once; a test of the confirmation
        // sets it back to 0.
        LocalDataManager::getInstance()->setUseEggAlert(1);
        // Two eggs and four flames cover two hatches at two flames each, while five soul stones
        // fall short of the 30 an exchange takes.
        hold(kWarEagleEgg, 2);
        hold(kHatchingFlame, 4);
        hold(kSoulStone, 5);
        // May be null if the window fails to open. Fatal assertions cannot be used in a
        // constructor, so the check is left to a test body.
        screen = BeastEggUseLayer::showWindow(kWarEagleEgg);
        frames(3);
        socket->takeSent();
    }
    /// Taps the hatch button and lets the egg's animations run their course.
    void hatchAndWait() {
        // A failed assertion leaves only this helper, and the calling test carries on after it.
        ASSERT_TRUE(tapOn(screen->getWindow(), "Button_blue"));
        seconds(3);
    }

    BeastEggUseLayer* screen = nullptr;
};

TEST_F(HatchingTest, ANewBeastIsRevealedOnlyAfterItsOwnReplyWithItsEffects) {
    ASSERT_NE(screen, nullptr);
    hatchAndWait();
    // This also empties the queue, so the 0 expected after the second tap speaks for that tap
    // alone.
    EXPECT_EQ(usesSent(), 1);
    ASSERT_TRUE(screen->isHatching());
    // A reply of another item is not this hatch's: the egg waits for its own.
    hatched(kGreyWolfEgg, kGreyWolf, kGreyWolf, 1);
    seconds(2);
    EXPECT_EQ(screen->getHatchedBeastId(), 0);
    EXPECT_TRUE(screen->isHatching());
    // A second tap while it hatches spends no second egg.
    tapOn(screen->getWindow(), "Button_blue");
    EXPECT_EQ(usesSent(), 0);

    hatched(kWarEagleEgg, kWarEagle, kWarEagle, 1);
    seconds(3);
    EXPECT_EQ(screen->getHatchedBeastId(), kWarEagle);
    EXPECT_TRUE(screen->isNewBeast());
    EXPECT_FALSE(screen->isHatching()) << "the hatch is over, and another may follow";
    EXPECT_TRUE(ui_is_visible(screen->getWindow(), "Panel_4"));
    EXPECT_EQ(textOf(screen->getWindow(), "Label_6"), "Tap anywhere to go on");
    ASSERT_NE(screen->getIdleAnimation(), nullptr);
    EXPECT_TRUE(screen->getIdleAnimation()->isVisible());
}

TEST_F(HatchingTest, ABeastAlreadyHeldShowsItsSoulStonesAndTheirCountGrows) {
    // The beast must be held before the reply arrives, as the reveal then shows soul stones and
    // not a new beast.
    own(kWarEagle);
    hatchAndWait();
    // The bag already has the new total when the reply comes: 5 held plus 10 won make 15. The
    // label counts up to it, hence the longer wait before "15/30" is read.
    hold(kSoulStone, 15);
    hatched(kWarEagleEgg, kWarEagle, kSoulStone, 10);
    seconds(4);
    EXPECT_FALSE(screen->isNewBeast());
    EXPECT_EQ(screen->getRewardItemId(), kSoulStone);
    engine::Widget* line = ui_get_child_widget(screen->getWindow(), "Panel_4");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(textOf(line, "Label_4"), "x10");
    EXPECT_FALSE(screen->isHatching());
    EXPECT_EQ(textOf(screen->getWindow(), "Label_2"), "15/30");
}

TEST_F(HatchingTest, ARefusedHatchShowsTheEggAgainForAnotherTry) {
    hatchAndWait();
    EXPECT_EQ(usesSent(), 1);
    // Hidden while the egg hatches, so its return below proves that the refusal brought the first
    // view back.
    EXPECT_FALSE(ui_is_visible(screen->getWindow(), "Label_4"));
    test::answered("ui");
    notify(note::kUiUseItemError);
    frames(2);
    EXPECT_FALSE(screen->isHatching());
    EXPECT_TRUE(ui_is_visible(screen->getWindow(), "Label_4"));
    EXPECT_TRUE(ui_is_visible(screen->getWindow(), "Panel_1"));
    // The refusal spent nothing, so the same egg can be tried again and a new request goes out.
    tapOn(screen->getWindow(), "Button_blue");
    EXPECT_EQ(usesSent(), 1);
}

TEST_F(HatchingTest, TheConfirmationAsksUntilItsTickIsSetAndItsButtonEndsTheTouch) {
    // Changed after the screen opened, which works because the setting is looked up at the tap.
    LocalDataManager::getInstance()->setUseEggAlert(0);
    for (const char* name : {"Button_blue", "Button_yellow"}) {
        auto* button = dynamic_cast<engine::Button*>(ui_get_child_widget(screen->getWindow(), name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTitleRenderer()->getFontSize(), 21) << name;
    }
    ASSERT_TRUE(tapOn(screen->getWindow(), "Button_blue"));
    ASSERT_NE(screen->getConfirmation(), nullptr);
    EXPECT_TRUE(screen->getConfirmation()->isVisible());
    EXPECT_EQ(usesSent(), 0);
    ASSERT_TRUE(tapOn(screen->getConfirmation(), "Image_1"));
    // The tick is stored as soon as it is tapped, before the hatch is confirmed.
    EXPECT_EQ(LocalDataManager::getInstance()->getUseEggAlert(), 1);
    // Confirming hides the dialog and sends the single request that the first tap held back.
    ASSERT_TRUE(tapOn(screen->getConfirmation(), "Button_b"));
    EXPECT_FALSE(screen->getConfirmation()->isVisible());
    EXPECT_EQ(usesSent(), 1);
    EXPECT_TRUE(screen->isHatching());
}

TEST_F(HatchingTest, TooFewSoulStonesShowTheNoticeAndAnExchangeWaitsForBothHalves) {
    ASSERT_EQ(screen->getSoulStoneId(), kSoulStone);
    ASSERT_TRUE(tapOn(screen->getWindow(), "Panel_3"));
    ASSERT_NE(screen->getExchangeNotice(), nullptr);
    EXPECT_TRUE(screen->getExchangeNotice()->isVisible());
    // With 5 of 30 stones the tap must end at the notice, with no request sent.
    EXPECT_TRUE(takeCommands().empty());
    tapOn(screen->getExchangeNotice(), "Button_b");
    EXPECT_FALSE(screen->getExchangeNotice()->isVisible());

    // A push of the bag without an exchange pending counts for none.
    notify(note::kUiPushItemList);
    hold(kSoulStone, 30);
    ASSERT_TRUE(tapOn(screen->getWindow(), "Panel_3"));
    EXPECT_THAT(takeCommands(), ElementsAre("be"));
    const ValueMap exchange{
        {"exchange_id", 32},
        {"count", 1},
        {"reward_content", ValueMap{{"item_array", ValueVector{Value(ValueMap{{"id", kWarEagleEgg}, {"nums", 1}})}}}}};
    // The result needs two things, the exchange's reply and a push of the bag. The push posted
    // earlier does not count, since no exchange was under way then.
    notify(note::kBlackMarketExchangeBack, exchange);
    EXPECT_FALSE(screen->getExchangeResult()->isVisible()) << "the bag's push is still to come";
    notify(note::kUiPushItemList);
    EXPECT_TRUE(screen->getExchangeResult()->isVisible());
    EXPECT_EQ(textOf(screen->getExchangeResult(), "Label_name"), "War Eagle Egg");
}

TEST_F(HatchingTest, AnExchangeRewritesAWideSoulStoneCountInPlaceWithoutASecondBlink) {
    hold(kSoulStone, 123456);
    // Opened anew because the first window was laid out for a count of 5, and the wide number has
    // to be there from the start.
    screen = BeastEggUseLayer::showWindow(kWarEagleEgg);
    frames(3);
    socket->takeSent();
    auto* count = dynamic_cast<engine::Text*>(ui_get_child_widget(screen->getWindow(), "Label_2"));
    ASSERT_NE(count, nullptr);
    // A precondition of the whole test: a narrower text would not be boxed, and the checks on its
    // edge would prove nothing.
    ASSERT_GE(count->getRenderedSize().width, 93) << "the count is wide enough to be boxed";
    EXPECT_EQ(count->getNumberOfRunningActions(), 1U);
    // Each exchange costs 30: 123456 - 30 = 123426, and 123426 - 30 = 123396. Two passes show that
    // a rewritten label can be rewritten again.
    for (const int32_t left : {123426, 123396}) {
        ASSERT_TRUE(tapOn(screen->getWindow(), "Panel_3"));
        EXPECT_THAT(takeCommands(), ElementsAre("be"));
        // The lowered count goes into the bag before the notifications, because the label is
        // rewritten from the bag when they arrive.
        hold(kSoulStone, left);
        test::answered("be");
        notify(note::kBlackMarketExchangeBack,
               ValueMap{{"exchange_id", 32},
                        {"count", 1},
                        {"reward_content",
                         ValueMap{{"item_array", ValueVector{Value(ValueMap{{"id", kWarEagleEgg}, {"nums", 1}})}}}}});
        notify(note::kUiPushItemList);
        ASSERT_TRUE(screen->getExchangeResult()->isVisible());
        // Read through the pointer taken before the loop, so the text must change in the same
        // widget.
        EXPECT_EQ(count->getString(), left == 123426 ? "123,426/30" : "123,396/30");
        // Written again as after a hatch: boxed against the right edge of its panel, on the screen, and still
        // blinking once.
        EXPECT_EQ(count->getAnchorPoint(), engine::Vec2(1, 0.5f));
        const engine::Node* panel = count->getParent();
        // Both edges are converted to world coordinates to be comparable. The text may not pass
        // the panel's right edge, and it must end in the panel's right half, which rules out a box
        // that slipped to the left.
        const float right = count->convertToWorldSpace({count->getContentSize().width, 0}).x;
        EXPECT_LE(right, panel->convertToWorldSpace({panel->getContentSize().width, 0}).x);
        EXPECT_GT(right, panel->convertToWorldSpace({panel->getContentSize().width * 0.5f, 0}).x);
        EXPECT_LE(right, game::ui::visibleSize().width);
        EXPECT_EQ(count->getNumberOfRunningActions(), 1U);
        // The result covers the window, so it has to go before the next pass can tap the panel
        // again.
        ASSERT_TRUE(tapOn(screen->getExchangeResult(), "Button_close"));
        frames(1);
        ASSERT_FALSE(screen->getExchangeResult()->isVisible());
        ASSERT_TRUE(screen->getWindow()->isVisible());
    }
}

TEST_F(HatchingTest, AHatchAndAnExchangeAnsweredAfterTheirWaitShowWhatCameOut) {
    hatchAndWait();
    EXPECT_EQ(usesSent(), 1);
    // One second past the limit, so the wait has surely run out. Giving the egg back does not make
    // the screen deaf to the reply.
    seconds(31);
    EXPECT_FALSE(screen->isHatching()) << "30 seconds give the egg back";
    // The hatch's answer comes late: the beast is revealed all the same.
    hatched(kWarEagleEgg, kWarEagle, kWarEagle, 1);
    seconds(4);
    EXPECT_EQ(screen->getHatchedBeastId(), kWarEagle);
    EXPECT_TRUE(ui_is_visible(screen->getWindow(), "Panel_4"));
    EXPECT_FALSE(screen->isHatching());

    screen = BeastEggUseLayer::showWindow(kWarEagleEgg);
    frames(3);
    hold(kSoulStone, 30);
    // Taken after the window opened, so that the exact match on "be" is not upset by requests of
    // the opening.
    socket->takeSent();
    ASSERT_TRUE(tapOn(screen->getWindow(), "Panel_3"));
    EXPECT_THAT(takeCommands(), ElementsAre("be"));
    // The exchange stays pending past its wait, which is why the push below still counts as one of
    // its halves. Here it comes first, so both orders lead to the result.
    seconds(31);
    // The exchange's answer comes late, its bag's push ahead of it: its result is shown.
    notify(note::kUiPushItemList);
    notify(note::kBlackMarketExchangeBack,
           ValueMap{{"exchange_id", 32},
                    {"count", 1},
                    {"reward_content",
                     ValueMap{{"item_array", ValueVector{Value(ValueMap{{"id", kWarEagleEgg}, {"nums", 1}})}}}}});
    EXPECT_TRUE(screen->getExchangeResult()->isVisible());
    EXPECT_EQ(textOf(screen->getExchangeResult(), "Label_name"), "War Eagle Egg");
}

// ---- The egg window and the hatch dialogs --------------------------------------------------------------------------

TEST_F(BeastTest, TheEggWindowHatchesWithWhatItNeedsAndShowsWhatCameOut) {
    hold(kWarEagleEgg, 1);
    hold(kHatchingFlame, 1);
    BeastEggUseDialog* dialog = BeastEggUseDialog::showWindow(kWarEagleEgg);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->canHatch());
    ASSERT_NE(dialog->getBody(), nullptr);
    // One of the two flames is held, which leaves a single kind of item missing and so one row.
    EXPECT_EQ(dialog->getBody()->getMissingRows().size(), 1U) << "the missing flame is for sale";
    auto* button = dynamic_cast<engine::Button*>(ui_get_child_widget(dialog->getWindow(), "Button_yes"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isBright());

    hold(kHatchingFlame, 2);
    // A second call brings the open window up to date: the button found after the first call is
    // the one that lights up.
    dialog = BeastEggUseDialog::showWindow(kWarEagleEgg);
    EXPECT_TRUE(dialog->canHatch());
    EXPECT_TRUE(button->isBright());
    socket->takeSent();
    tap(middleOf(button));
    // The second tap falls into the wait for the first request's reply and must not send another.
    tap(middleOf(button));
    EXPECT_EQ(usesSent(), 1);
    // A refusal lights the button again.
    test::answered("ui");
    notify(note::kUiUseItemError);
    frames(1);
    EXPECT_TRUE(button->isBright());

    tap(middleOf(button));
    EXPECT_EQ(usesSent(), 1);
    // A reply that shows no result here leaves the window open, its egg spent.
    hatched(kGreyWolfEgg, kGreyWolf, kSoulStone, 10);
    frames(2);
    ASSERT_NE(main->find(ScreenId::BeastEggUseDialog), nullptr);
    EXPECT_FALSE(button->isBright());
    // The dark button must also refuse the tap, or the spent egg would be asked for again.
    tap(middleOf(button));
    EXPECT_EQ(usesSent(), 0);
    // The egg's own reply closes the window and opens the success dialog, where a new beast shows
    // Panel_b and soul stones would show Panel_a.
    hatched(kWarEagleEgg, kWarEagle, kWarEagle, 1);
    frames(2);
    EXPECT_EQ(main->find(ScreenId::BeastEggUseDialog), nullptr);
    auto* success = dynamic_cast<HatchSuccessDialog*>(main->find(ScreenId::HatchSuccessDialog));
    ASSERT_NE(success, nullptr);
    EXPECT_TRUE(ui_is_visible(success->getWindow(), "Panel_b"));
    EXPECT_FALSE(ui_is_visible(success->getWindow(), "Panel_a"));
}

TEST_F(BeastTest, TheConfirmationHatchesWhenTheFlamesSufficeAndSendsToTheStoreWhenNot) {
    hold(kRoyalLionEgg, 1);
    // One flame short, as this egg takes three. The dialog then shows Panel_b, and Panel_a once
    // the flames suffice.
    hold(kHatchingFlame, 2);
    HatchConfirmDialog* dialog = HatchConfirmDialog::showWindow(kRoyalLionEgg);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->canHatch());
    EXPECT_TRUE(ui_is_visible(dialog->getWindow(), "Panel_b"));

    hold(kHatchingFlame, 3);
    dialog = HatchConfirmDialog::showWindow(kRoyalLionEgg);
    EXPECT_TRUE(dialog->canHatch());
    EXPECT_TRUE(ui_is_visible(dialog->getWindow(), "Panel_a"));
    ASSERT_NE(dialog->getActionButton(), nullptr);
    socket->takeSent();
    tap(middleOf(dialog->getActionButton()));
    tap(middleOf(dialog->getActionButton()));
    EXPECT_EQ(usesSent(), 1);
    // A reply of another egg only ends the wait.
    hatched(kGreyWolfEgg, kGreyWolf, kSoulStone, 10);
    frames(2);
    EXPECT_NE(main->find(ScreenId::HatchConfirmDialog), nullptr);
    // The reward is soul stones, so the success dialog has to show the other panel than for a new
    // beast, with the item's name and count joined as "Soul Stone x10".
    hatched(kRoyalLionEgg, 800003, kSoulStone, 10);
    frames(2);
    EXPECT_EQ(main->find(ScreenId::HatchConfirmDialog), nullptr);
    auto* success = dynamic_cast<HatchSuccessDialog*>(main->find(ScreenId::HatchSuccessDialog));
    ASSERT_NE(success, nullptr);
    EXPECT_TRUE(ui_is_visible(success->getWindow(), "Panel_a"));
    EXPECT_EQ(textOf(success->getWindow(), "Label_name_1"), "Soul Stone x10");
}

// ---- The archive and a beast's information -------------------------------------------------------------------------

TEST_F(BeastTest, TheArchiveGroupsTheBeastsAndMarksThoseHeld) {
    own(kGreyWolf);
    main->showBeastArchiveTabListLayer();
    frames(1);
    auto* archive = dynamic_cast<BeastArchiveTabListLayer*>(main->find(ScreenId::BeastArchiveTabListLayer));
    ASSERT_NE(archive, nullptr);
    int32_t locked = 0;
    bool wolfOpen = false;
    for (engine::Widget* cell : archive->getCells()) {
        // A cell carries its beast's id as the tag and its state as the data id, so no label has
        // to be read.
        if (cell->getTag() == kGreyWolf) wolfOpen = cell->getDataId() == "unlock";
        locked += cell->getDataId() == "lock";
    }
    EXPECT_TRUE(wolfOpen);
    // Every cell but one is locked. Together with the open wolf this means that no other beast is
    // marked as held.
    EXPECT_EQ(locked + 1, static_cast<int32_t>(archive->getCells().size()));
    EXPECT_EQ(archive->getCells().size(), BeastArchiveTabListLayer::listedBeasts().size());
    EXPECT_THAT(takeCommands(), testing::Contains("gsg")) << "the egg packs of the kinds";
    // Each cell shows its beast's icon from the sheet that holds it, the sheets all read before the cells were filled.
    for (const auto& beast : BeastArchiveTabListLayer::listedBeasts()) {
        const auto cell = std::ranges::find_if(
            archive->getCells(), [&](engine::Widget* shown) { return shown->getTag() == beast->getId(); });
        ASSERT_NE(cell, archive->getCells().end());
        auto* icon = dynamic_cast<engine::ImageView*>((*cell)->findWidget("Image_icon"));
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->getSpriteFrame(), nullptr) << beast->getIcon();
        EXPECT_EQ(icon->getSpriteFrame()->getName(), beast->getIcon() + ".png");
    }

    engine::Widget* eagle = nullptr;
    for (engine::Widget* cell : archive->getCells()) eagle = cell->getTag() == kWarEagle ? cell : eagle;
    ASSERT_NE(eagle, nullptr);
    // A locked cell can be tapped too: it opens the information of a beast that is not held, with
    // the gold button and the lock.
    tap(middleOf(eagle));
    auto* info = dynamic_cast<BeastInfoDialog*>(main->find(ScreenId::BeastInfoDialog));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(ui_is_visible(info->getWindow(), "Button_gold"));
    EXPECT_TRUE(ui_is_visible(info->getWindow(), "Image_lock"));
    EXPECT_EQ(textOf(info->getWindow(), "Label_text"), "You do not have this beast yet.");
}

TEST_F(BeastTest, ABeastHeldShowsNoButtonAndAPickerHandsItsIdBack) {
    own(kGreyWolf);
    BeastInfoDialog* info = BeastInfoDialog::showWindow(kGreyWolf);
    ASSERT_NE(info, nullptr);
    // For a held beast both buttons stay hidden until the dialog is turned into a picker.
    EXPECT_FALSE(ui_is_visible(info->getWindow(), "Button_gold"));
    EXPECT_FALSE(ui_is_visible(info->getWindow(), "Button_lan"));
    EXPECT_EQ(textOf(info->getWindow(), "Label_text"), "This beast is in your bestiary.");

    int32_t picked = 0;
    info->showAllocation();
    // Assigned after the button was shown, which suffices because the callback is only called at
    // the tap. It writes to a local of this test, so the tap has to happen within it.
    info->allocationCallback = [&picked](int32_t id) { picked = id; };
    EXPECT_TRUE(ui_is_visible(info->getWindow(), "Button_lan"));
    ASSERT_TRUE(tapOn(info->getWindow(), "Button_lan"));
    EXPECT_EQ(picked, kGreyWolf);
}

// ---- The unlock offer ----------------------------------------------------------------------------------------------

TEST_F(BeastTest, TheUnlockOfferShowsNoPriceUntilItsPackIsKnown) {
    NewBeastCageUnlockDialog* offer = NewBeastCageUnlockDialog::showWindow();
    ASSERT_NE(offer, nullptr);
    EXPECT_THAT(takeCommands(), ElementsAre("gsg"));
    EXPECT_FALSE(ui_is_visible(offer->getWindow(), "Label_7"));
    // Storing the pack changes nothing on the screen yet; the notification after it makes the
    // offer read the pack and show its price.
    RechargeDataManager::getInstance()->addSpecialGiftBagData({{"id", 29101},
                                                               {"special_name", "unlock_pound2"},
                                                               {"product_id", "voz.special.unlock_pound2"},
                                                               {"dollar", 4.99}});
    notify(note::kExchangeGiftBagDataBack);
    EXPECT_TRUE(ui_is_visible(offer->getWindow(), "Label_7"));
    // Only checked for not being empty, so the test does not depend on how a price of 4.99 is
    // written.
    EXPECT_NE(textOf(offer->getWindow(), "Label_7"), "");
}

}  // namespace
