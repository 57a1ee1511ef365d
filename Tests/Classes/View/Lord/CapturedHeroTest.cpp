// The page of the player's own hero while another lord holds it, on the whole client offline.

#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Lord/CapturedHeroInfoLayer.h"
#include "Classes/View/Lord/IdioctoniaLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

// Milliseconds on the client clock shifted by the user's time difference. The answers built below
// take their times from it, and where a record wants seconds the caller divides by 1000.
int64_t serverMs() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

// The tests feed answers in with test::receive and read what the client sent with takeCommands,
// which also empties the list, so a later check sees what came after it. openCaptured leaves the
// page waiting for its own "ghi"; a test that needs the page's contents sends "eghi" a second
// time.
class CapturedHeroTest : public test::AllianceViewTest {
protected:
    // The id has to equal the "target_id" of captiveJson and the "uid" of the items added below,
    // or the hero and the items would not be the player's own.
    CapturedHeroTest() { GameUser::getInstance()->setId("me"); }

    /// The own hero as "ghi" answers it, held by Bob since a minute ago: the capture in seconds, the other times in
    /// milliseconds.
    static std::string captiveJson(int32_t status, const std::string& extra = "") {
        // Read once, so that the three times keep fixed distances: capture a minute ago, release
        // in one hour, execution in two. From capture to execution that makes 7,260 seconds. The
        // extra text is pasted in after the last field, so it has to begin with a comma.
        const int64_t now = serverMs();
        return R"({"target_id":"me","hero_id":75900,"hero_name":"Aldric","hero_head":1,"level":24,"exp":500,)"
               R"("exp_max":1000,"status":)" +
               std::to_string(status) + R"(,"capture_time":)" + std::to_string((now - 60000) / 1000) +
               R"(,"release_time":)" + std::to_string(now + 3600000) + R"(,"execute_time":)" +
               std::to_string(now + 7200000) +
               R"(,"arrester_uid":"bob","arrester_nickname":"Bob","arrester_alliance_shortname":"ABC",)"
               R"("arrester_x":120,"arrester_y":340,"arrester_world_server_id":2)" +
               extra + "}";
    }
    // Looks through the direct children of the main scene and gives null when no such page is
    // there. The tests use that null to see that the page has closed, since a pointer kept from
    // before must not be followed after the removal.
    CapturedHeroInfoLayer* page() const {
        for (engine::Node* child : main->getChildren()) {
            if (auto* found = dynamic_cast<CapturedHeroInfoLayer*>(child)) return found;
        }
        return nullptr;
    }
    // The held state (status 2) is received before the page is asked for, because
    // openHeroInfoLayer is given nothing but the id and has to find the state in the stored hero.
    // The result is null when no captured page came up, so callers assert it first.
    CapturedHeroInfoLayer* openCaptured(const std::string& extra = "") {
        test::receive("eghi", captiveJson(2, extra));
        frames(1);
        HeroController::getInstance()->openHeroInfoLayer("me");
        frames(1);
        return page();
    }
};

// Runs through the page's whole life: it opens and waits, is filled by the answer, and leaves when
// the status turns to 0.
TEST_F(CapturedHeroTest, TheOwnCaptiveShowsItsCaptorBountyAndTimeAndClosesWhenFree) {
    CapturedHeroInfoLayer* captured = openCaptured(R"(,"bounty":1234.5,"execute":0)");
    ASSERT_NE(captured, nullptr);
    // Opening the page makes it ask for the hero anew, although an answer was received just
    // before. Taking the commands here also clears them for the check that the second request is
    // not sent.
    EXPECT_EQ(takeCommands().back(), "ghi");
    EXPECT_TRUE(captured->isSelfRequesting());
    // A second request while the first waits is not sent.
    captured->updateHero("me");
    EXPECT_TRUE(takeCommands().empty());

    // This second answer is the one the page waits for; it ends the wait and fills the labels.
    test::receive("eghi", captiveJson(2, R"(,"bounty":1234.5,"execute":0)"));
    seconds(0.5F);
    EXPECT_FALSE(captured->isSelfRequesting());
    engine::Widget* body = captured->getMainPanel();
    ASSERT_NE(body, nullptr);
    // The captor's alliance short name stands in brackets before the nickname; the line below
    // takes the kingdom from "arrester_world_server_id" and the place from the two coordinates.
    EXPECT_EQ(test::textOf(body, "Label_up"), "Held by (ABC)Bob");
    EXPECT_EQ(test::textOf(body, "Label_down"), "Kingdom #2  X:120  Y:340");
    EXPECT_EQ(test::textOf(body, "Label_9"), "500 / 1,000");
    // The bounty of 1234.5 is written with a thousands separator and two decimals. A bounty above
    // zero also turns the button's text from offering to raising.
    EXPECT_EQ(test::textOf(captured->getButtonPanel(), "Label_5"), "1,234.50");
    EXPECT_EQ(test::textOf(captured->getButtonPanel(), "Button_23"), "Raise Bounty");
    // Without the automatic release and without an execution there is no time to count down.
    EXPECT_FALSE(captured->getReleasePanel()->isVisible());
    EXPECT_FALSE(captured->getPoisonPanel()->isVisible());
    // Without the feature's row there is no hemlock.
    EXPECT_FALSE(ui_is_visible(captured->getButtonPanel(), "Button_24"));
    // The captor's city is asked for.
    EXPECT_THAT(takeCommands(), testing::Contains("nlbp"));

    // The hero is free: the page goes.
    test::receive("eghi", captiveJson(0));
    // The page is looked up again afterwards instead of using the captured pointer, which no
    // longer points to a live page once it is removed.
    frames(3);
    EXPECT_EQ(page(), nullptr);
}

// Covers two ways of going on without closing: a failed request, and an execution time that has
// already passed.
TEST_F(CapturedHeroTest, AnErrorEndsTheWaitAndAnExecutionCountsDownWithoutClosingThePage) {
    CapturedHeroInfoLayer* captured = openCaptured(R"(,"execute":1)");
    ASSERT_NE(captured, nullptr);
    // The error is raised as a note, without an answer from the server. Both the page's own flag
    // and the waiting sprite on it have to go, as they are checked separately.
    notify(note::kUiHeroInfoError);
    frames(1);
    EXPECT_FALSE(captured->isSelfRequesting());
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(captured));

    // Added before the next answer, so that the page filled by it shows Button_24. The first test
    // has no such row and expects the button hidden.
    FunctionDesc::addFunctionDesc({{"id", "hemlock"}, {"open", 1}});
    test::receive("eghi", captiveJson(2, R"(,"execute":1)"));
    seconds(0.5F);
    // A minute of the two hours and a minute from the capture to the execution.
    ASSERT_NE(captured->getReleasePanel(), nullptr);
    auto* bar = dynamic_cast<engine::LoadingBar*>(ui_get_child_widget(captured->getReleasePanel(), "ProgressBar_2"));
    ASSERT_NE(bar, nullptr);
    // 60 of 7,260 seconds are over, which is 1/121 or about 0.83 percent. The tolerance of 0.05
    // points is worth some 36 seconds, enough for the half second waited and for the capture time
    // cut to whole seconds.
    EXPECT_NEAR(bar->getPercent(), 100.0 / 121, 0.05);
    // The extra text repeats "execute_time" after the one captiveJson wrote, and the later one has
    // to count: the execution now lies one second in the past.
    test::receive("eghi", captiveJson(2, R"(,"execute":1,"execute_time":)" + std::to_string(serverMs() - 1000)));
    seconds(0.5F);
    ASSERT_NE(captured->getReleasePanel(), nullptr);
    // A time that has run out stays on show as zero. It neither hides the panel nor turns
    // negative.
    EXPECT_TRUE(captured->getReleasePanel()->isVisible());
    EXPECT_EQ(test::textOf(captured->getReleasePanel(), "Label_font2"), "00:00:00");
    // This answer carries no bounty, so the label names nobody and the button offers a first one.
    EXPECT_EQ(test::textOf(captured->getButtonPanel(), "Label_5"), "nobody");
    EXPECT_EQ(test::textOf(captured->getButtonPanel(), "Button_23"), "Offer Bounty");
    EXPECT_TRUE(ui_is_visible(captured->getButtonPanel(), "Button_24"));
    seconds(0.5F);
    // Compares with the pointer from the start, so a page closed and opened anew would not pass
    // either.
    EXPECT_EQ(page(), captured);
}

// The counterpart to the execution above: here the end of the countdown does close the page.
TEST_F(CapturedHeroTest, AShownPoisonThatRunsOutClosesThePage) {
    // The status "1341" ties this description to the buff data added below, whose "buff_type" is
    // 1341.
    CityBuffDesc::addCityBuffDesc({{"id", CapturedHeroInfoLayer::kPoisonBuff}, {"name", "cb"}, {"status", "1341"}});
    CapturedHeroInfoLayer* captured = openCaptured(R"(,"execute":0)");
    ASSERT_NE(captured, nullptr);
    test::receive("eghi", captiveJson(2, R"(,"execute":0)"));
    seconds(0.5F);
    // City buffs take their start and end in seconds, unlike the release and execution times of
    // the hero.
    const int64_t now = serverMs() / 1000;
    // The end is the next whole second, so at most one second of the poison is left and the two
    // seconds waited later go past it.
    EffectDataManager::getInstance()->addCityBuffData(
        {{"id", 9}, {"buff_type", 1341}, {"starttime", now - 10}, {"endtime", now + 1}});
    frames(2);
    // Has to hold before the time runs out. The first test has a hidden poison panel and its page
    // stays open, so the closing must come from a poison that was shown.
    EXPECT_TRUE(captured->getPoisonPanel()->isVisible());
    seconds(2);
    EXPECT_EQ(page(), nullptr);
}

// Follows one hemlock page through both states: first with an empty list and the gift bag, then
// with one item that is used up from its row.
TEST_F(CapturedHeroTest, AHeldHemlockIsUsedFromItsPageAndWithoutOneTheGiftBagIsAskedFor) {
    FunctionDesc::addFunctionDesc({{"id", "hemlock"}, {"open", 1}});
    CapturedHeroInfoLayer* captured = openCaptured(R"(,"execute":0)");
    ASSERT_NE(captured, nullptr);
    test::receive("eghi", captiveJson(2, R"(,"execute":0)"));
    seconds(0.5F);
    // Drops what the opening sent, so that "gsg" below can come from nothing but the hemlock page.
    takeCommands();
    // Without a hemlock the page offers the gift bag and asks for it.
    tapOn(ui_get_child_widget(captured->getButtonPanel(), "Button_24"));
    seconds(0.5F);
    auto* hemlock = dynamic_cast<IdioctoniaLayer*>(main->find(ScreenId::IdioctoniaLayer));
    ASSERT_TRUE(hemlock && hemlock->getListLayer());
    // No hemlock is held and no store sells one here, so the list is empty and its empty cell
    // takes the place of the rows.
    EXPECT_TRUE(hemlock->getListLayer()->getItemIds().empty());
    EXPECT_THAT(takeCommands(), testing::Contains("gsg"));
    ASSERT_NE(hemlock->getListLayer()->getEmptyCell(), nullptr);
    EXPECT_TRUE(hemlock->getListLayer()->getEmptyCell()->isVisible());

    // A held one is listed, and its use sends the item and closes the page.
    GameUser::getInstance()->addItem(ValueMap{{"id", 5}, {"uid", "me"}, {"item_id", 1031100}, {"item_nums", 1}});
    // The item was added behind the open page, so the list is built anew by hand before it is
    // read.
    hemlock->updateLayer();
    frames(2);
    EXPECT_EQ(hemlock->getListLayer()->getItemIds(), (std::vector<int32_t>{1031100}));
    auto rows = hemlock->getListLayer()->getUsedCells();
    ASSERT_FALSE(rows.empty());
    // The table hands out cells; the row widget with the item and its button is reached through
    // tableRowOf, and the cast gives null for a row of another type.
    auto* row = dynamic_cast<IdioctoniaTableViewWidget*>(game::ui::tableRowOf<IdioctoniaTableViewWidget>(rows.at(0)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getItemId(), 1031100);
    // A held item is offered for use, while the store rows in the tests below have the states Buy
    // and AllianceBuy.
    EXPECT_EQ(row->getState(), game::ui::ItemRowAction::Use);
    ASSERT_NE(row->getActionButton(), nullptr);
    tapOn(row->getActionButton());
    frames(2);
    EXPECT_THAT(takeCommands(), testing::Contains("ui"));
    // Sending the use is enough to close the page; no answer has been received at this point.
    EXPECT_EQ(main->find(ScreenId::IdioctoniaLayer), nullptr);
}

// Opens the hemlock page straight from the main scene, with no captive, as the purchase depends on
// the row alone.
TEST_F(CapturedHeroTest, ABoughtHemlockWaitsForItsOwnPurchaseAndItsRefusalGivesTheButtonBack) {
    // With a stronghold the store sells the hemlocks.
    BuildingDataManager::getInstance()->addBuildings({ValueMap{{"id", 1}, {"itemid", 100000}, {"level", 5}}});
    // Reset after the stronghold is added and before the list is built, so that the items on sale
    // are worked out with the building in place.
    UserDataManager::getInstance()->resetSaleAndAllianceSaleItemIds();
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 1000);
    MainScene* scene = main;
    ASSERT_NE(scene, nullptr);
    auto* hemlock = scene->getIdioctoniaLayer<IdioctoniaLayer>();
    ASSERT_NE(hemlock, nullptr);
    // The contents are built before the layer is shown; the frames after that give the table its
    // cells.
    hemlock->updateLayer();
    scene->showIdioctoniaLayer();
    frames(2);
    ASSERT_TRUE(hemlock->getListLayer());
    IdioctoniaTableViewWidget* row = nullptr;
    // Goes through all cells and keeps the last row that can be bought. Which hemlock it is does
    // not matter, since the purchase below takes the id from the row.
    for (engine::TableViewCell* cell : hemlock->getListLayer()->getUsedCells()) {
        auto* shown = dynamic_cast<IdioctoniaTableViewWidget*>(game::ui::tableRowOf<IdioctoniaTableViewWidget>(cell));
        if (shown && shown->getState() == game::ui::ItemRowAction::Buy) row = shown;
    }
    ASSERT_TRUE(row && row->getActionButton());
    takeCommands();

    // The yes of the purchase's confirmation buys and uses it, and the row waits.
    notify(note::kUiBuyAndUseBoost, ValueMap{{"id", row->getItemId()}});
    // The purchase goes with the queue of requests that need no answer at once.
    seconds(4);
    // Exactly one command: "bi" covers both buying and using, and no "ui" follows it.
    EXPECT_THAT(takeCommands(), testing::ElementsAre("bi"));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(row->getActionButton()));
    // Another request's refusal leaves it waiting; the purchase's own gives the button back at once.
    test::refuse("ui");
    frames(1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(row->getActionButton()));
    test::refuse("bi");
    frames(1);
    // The waiting sprite and the brightness are checked apart, since a button freed of the sprite
    // could still be grey.
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(row->getActionButton()));
    EXPECT_TRUE(row->getActionButton()->isBright());
}

// Differs from the gem purchase above in three ways: the tap itself buys, the command is another
// one, and the button never gets a waiting sprite.
TEST_F(CapturedHeroTest, AnAllianceHemlockIsBoughtWithLoyaltyAtOnceAndWithoutAWait) {
    constexpr int32_t kLoyaltyHemlock = 9971001;
    // Has a price in loyalty and none in gems, so its row has to come up as AllianceBuy.
    ItemConfig::table().add({{"id", kLoyaltyHemlock}, {"type", 5}, {"price_alliance", 300}});
    ItemDesc::table().add({{"id", kLoyaltyHemlock},
                           {"name", "item_x"},
                           {"description", "item_x_des"},
                           {"lv_sale", 1},
                           {"view_type1", "21"}});
    BuildingDataManager::getInstance()->addBuildings({ValueMap{{"id", 1}, {"itemid", 100000}, {"level", 5}}});
    UserDataManager::getInstance()->resetSaleAndAllianceSaleItemIds();
    // 500 loyalty against a price of 300, so the purchase is covered.
    AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "a1"}, {"contribution", 500}});
    // A player who asks before every loyalty spend is still not asked here.
    FunctionDesc::addFunctionDesc({{"id", "more_option_loyalty"}, {"open", 1}});
    LocalDataManager::getInstance()->setLoyaltyPointCostAlert(2);
    seconds(1.1F);
    MainScene* scene = main;
    auto* hemlock = scene->getIdioctoniaLayer<IdioctoniaLayer>();
    ASSERT_NE(hemlock, nullptr);
    hemlock->updateLayer();
    scene->showIdioctoniaLayer();
    frames(2);
    ASSERT_TRUE(hemlock->getListLayer() && hemlock->getListLayer()->getLoyaltyBar());
    EXPECT_TRUE(hemlock->getListLayer()->getLoyaltyBar()->isVisible());
    IdioctoniaTableViewWidget* row = nullptr;
    for (engine::TableViewCell* cell : hemlock->getListLayer()->getUsedCells()) {
        auto* shown = dynamic_cast<IdioctoniaTableViewWidget*>(game::ui::tableRowOf<IdioctoniaTableViewWidget>(cell));
        // Picked by the item's id, as other hemlocks may be on sale in the same list.
        if (shown && shown->getItemId() == kLoyaltyHemlock) row = shown;
    }
    ASSERT_TRUE(row && row->getActionButton());
    EXPECT_EQ(row->getState(), game::ui::ItemRowAction::AllianceBuy);
    takeCommands();

    // The loyalty covers the price: the tap buys and uses it with no question, and the row shows no wait.
    tapOn(row->getActionButton());
    seconds(4);
    // One command for buying and using together, as with gems, but under its own name.
    EXPECT_THAT(takeCommands(), testing::ElementsAre("puai"));
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(row->getActionButton()));
}

}  // namespace
