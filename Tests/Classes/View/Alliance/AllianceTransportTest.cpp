#include <gmock/gmock.h>

#include <string>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Alliance/Member/NewAllianceCaravanLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Slider.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace alliance_transport {
namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr int32_t kFood = 600003;    // weighs 1
constexpr int32_t kWood = 600001;    // weighs 1
constexpr int32_t kStone = 600000;   // weighs 2
constexpr int32_t kIron = 600002;    // weighs 2
constexpr int32_t kSilver = 600004;  // weighs 4
/// A sixth kind that a city may hold, beyond the five that a caravan may carry at once.
constexpr int32_t kGems = 600009;

TEST(CaravanCapacityTest, TheGrossLoadIsTheSmallestWhoseAfterTaxPartReachesTheBase) {
    struct Case {
        double base, tax, raise;
        bool raised;
        int64_t gross;
    };
    for (const Case& each :
         {Case{1000, 0, 0, false, 1000}, Case{1000, 0.2, 0, false, 1250}, Case{1000, 0.01, 0, false, 1010},
          Case{999, 0.1, 0, false, 1110}, Case{1000, 0.2, 10, true, 1375},
          // The whole load or more taxed: nothing may leave, where the division was by zero.
          Case{1000, 1, 0, false, 0}, Case{1000, 1.5, 0, false, 0}}) {
        EXPECT_EQ(CaravanCapacity::gross(each.base, each.tax, each.raise, each.raised), each.gross)
            << each.base << " at " << each.tax;
    }
    EXPECT_EQ(CaravanCapacity::net(1000, 10, true), 1100);
    EXPECT_EQ(CaravanCapacity::net(1000, 10, false), 1000);
    EXPECT_EQ(CaravanCapacity::taxRateText(0.05), "5.00%");
    EXPECT_EQ(CaravanCapacity::taxRateText(0.005), "0.50%");
    // What arrives: the net capacity when the after-tax part is within 1 of it.
    EXPECT_EQ(CaravanCapacity::arriving(1250, 0.2, 1000), 1000);
    EXPECT_EQ(CaravanCapacity::arriving(100, 0.2, 1000), 80);
    EXPECT_EQ(CaravanCapacity::arriving(500, 0, 1000), 500);
}

class AllianceTransportTest : public test::AllianceViewTest {
protected:
    /// A member with a trade hall whose caravan carries 1000 at a tax of `tax` percent.
    void setUpCaravan(double tax) {
        joinAs(2);
        BuildingDataManager::getInstance()->addBuilding(
            {{"id", 7}, {"uid", "me"}, {"pos", 7}, {"itemid", BuildingType::kTradeHall}, {"level", 1}, {"status", 0}});
        auto* effects = EffectDataManager::getInstance();
        effects->addEffectData({{"id", 1}, {"uid", "me"}, {"effect_id", 2102}, {"effect_value", 1000}});
        effects->addEffectData({{"id", 2}, {"uid", "me"}, {"effect_id", 2103}, {"effect_percent", tax}});
        ValueVector amounts;
        for (const int32_t id : {kFood, kWood, kStone, kIron, kSilver})
            amounts.push_back(ValueMap{{"rss_id", id}, {"rss_value", 600}});
        GameUser::getInstance()->getResource()->fromValueVector(amounts);
        GameUser::getInstance()->addMarchQueue({{"id", 3}, {"uid", "me"}, {"identity", 1}, {"status", 0}});
    }

    NewAllianceCaravanLayer* open() {
        main->showNewAllianceCaravanLayer("ally");
        frames(2);
        auto* screen = dynamic_cast<NewAllianceCaravanLayer*>(main->find(ScreenId::NewAllianceCaravanLayer));
        EXPECT_THAT(takeCommands(), ElementsAre("gu"));
        return screen;
    }

    /// The target's profile, next to the player's city.
    void answerLord() {
        test::receive("egu", R"({"target_id":"ally","nickname":"Ally","x":3,"y":4,"world_server_id":)" +
                                 std::to_string(GameUser::getInstance()->getWorldServerId()) + "}");
        frames(2);
    }

    /// Types into a row's amount field and presses return, as the keyboard does.
    void type(NewAllianceCaravanListLayer* list, int32_t id, const std::string& text) {
        engine::EditBox* box = list->getEditBox(id);
        ASSERT_NE(box, nullptr);
        box->setText(text);
        list->editBoxReturn(box);
        frames(1);
    }

    std::string tip(NewAllianceCaravanLayer* screen, const char* name) {
        return test::textOf(screen->getTipsPanel(), name);
    }
};

// The screen waits for the target's profile: the player's own power, pushed meanwhile, leaves it covered.
TEST_F(AllianceTransportTest, ThePowerPushedMeanwhileLeavesTheWaitForTheTargetsProfile) {
    setUpCaravan(10);
    GameUser::getInstance()->addLordInfo({{"target_id", "me"}, {"nickname", "Me"}, {"power", 10}});
    NewAllianceCaravanLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    test::receive("ppower", R"({"power":2000})");
    frames(2);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(screen)) << "the own power ended the wait for the target";
    answerLord();
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(screen));
}

TEST_F(AllianceTransportTest, TypedAmountsAreCutToTheCapacityAndTheExcessComesOffTheSmallestLoadsFirst) {
    setUpCaravan(20);
    NewAllianceCaravanLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    answerLord();
    EXPECT_THAT(takeCommands(), ElementsAre("gmdl"));
    NewAllianceCaravanListLayer* list = screen->getList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getCaravanLoad(), 1250);
    EXPECT_EQ(tip(screen, "Label_19"), "20.00%");
    EXPECT_FALSE(dynamic_cast<engine::Button*>(screen->getSendButton())->isBright());

    // "1,500" reads as 1500, cut to the 600 that the player has.
    type(list, kFood, "1,500");
    EXPECT_THAT(list->getLoads(), ElementsAre(Pair(kFood, 600)));
    EXPECT_EQ(list->getEditBox(kFood)->getText(), "600");
    EXPECT_EQ(tip(screen, "Label_13"), "-120");
    EXPECT_EQ(tip(screen, "Label_14"), "480 / 1,000");
    EXPECT_TRUE(dynamic_cast<engine::Button*>(screen->getSendButton())->isBright());

    // Stone weighs 2: 300 stone load 600, and 350 wood make the total 1550; the 300 of excess comes off the other two,
    // 150 each.
    type(list, kStone, "300");
    type(list, kWood, "350");
    EXPECT_THAT(list->getLoads(), ElementsAre(Pair(kStone, 450), Pair(kWood, 350), Pair(kFood, 450)));
    EXPECT_EQ(tip(screen, "Label_14"), "1,000 / 1,000");
    EXPECT_EQ(tip(screen, "Label_13"), "-250");

    // Silver weighs 4: its 600 load the capacity alone, and the loads of less than their share are emptied first.
    type(list, kSilver, "9999");
    EXPECT_EQ(list->getLoads().at(kSilver), 1250);
    EXPECT_EQ(list->getTotalCurrentLoad(), 1250);
    EXPECT_EQ(list->getLoads().at(kFood), 0);
    // What is sent are amounts, not loads.
    EXPECT_THAT(list->getResources(), ElementsAre(Pair(kSilver, 312)));
}

TEST_F(AllianceTransportTest, WithTheKindsLimitLoadedTheOtherRowsAreCovered) {
    ResourceTierConfig::addResourceTierConfig(
        {{"id", kGems}, {"type", 7}, {"name", "900403"}, {"icon", "food_icon"}, {"order", 9}, {"load", 1}});
    setUpCaravan(0);
    GameUser::getInstance()->getResource()->updateResourceInfo(kGems, 600);
    NewAllianceCaravanLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    NewAllianceCaravanListLayer* list = screen->getList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->getRow(kGems), nullptr);
    // Five kinds at most: with four loaded, every row is open.
    for (const int32_t id : {kFood, kWood, kStone, kIron}) type(list, id, "10");
    EXPECT_FALSE(ui_get_child_widget(list->getRow(kGems), "Panel_2")->isVisible());
    EXPECT_TRUE(list->getSlider(kGems)->isTouchEnabled());
    // With five, the unloaded gold is covered and takes no touches; the loaded rows stay usable.
    type(list, kSilver, "10");
    EXPECT_TRUE(ui_get_child_widget(list->getRow(kGems), "Panel_2")->isVisible());
    EXPECT_FALSE(list->getSlider(kGems)->isTouchEnabled());
    EXPECT_FALSE(list->getEditBox(kGems)->isTouchEnabled());
    for (const int32_t id : {kFood, kSilver}) {
        EXPECT_FALSE(ui_get_child_widget(list->getRow(id), "Panel_2")->isVisible());
        EXPECT_TRUE(list->getSlider(id)->isTouchEnabled());
    }
    // The slider at 100 percent loads what the player has, here less than the capacity.
    list->getSlider(kWood)->setPercent(100);
    list->updateSlider(list->getSlider(kWood));
    frames(2);
    EXPECT_EQ(list->getLoads().at(kWood), 600);
}

TEST_F(AllianceTransportTest, TheConfirmedSendCarriesTheAmountsAndTheReplyClosesTheScreen) {
    setUpCaravan(20);
    NewAllianceCaravanLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    answerLord();
    takeCommands();
    NewAllianceCaravanListLayer* list = screen->getList();
    // The dim button takes no tap while nothing is loaded; once lit it asks for confirmation.
    tapOn(screen->getSendButton());
    EXPECT_TRUE(main->getPopupLayer()->getWindows().empty());
    type(list, kStone, "100");
    tapOn(screen->getSendButton());
    ASSERT_FALSE(main->getPopupLayer()->getWindows().empty());
    notify(note::kUiAllianceResourceHelpWillStart);
    frames(1);
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "rh");
    const ValueMap rss = try_get_value_map(sent[0].getParams(), "rss");
    EXPECT_EQ(try_get_int_value(rss, std::to_string(kStone)), 100);
    EXPECT_TRUE(screen->isSending());
    // A second confirmation while sending sends nothing more.
    notify(note::kUiAllianceResourceHelpWillStart);
    frames(1);
    EXPECT_TRUE(socket->takeSent().empty());
    test::receive("erh", R"({"id":3,"uid":"me","status":1,"march_type":22})");
    frames(3);
    EXPECT_EQ(main->find(ScreenId::NewAllianceCaravanLayer), nullptr);
}

TEST_F(AllianceTransportTest, ARefusedSendLeavesTheButtonUsable) {
    setUpCaravan(0);
    NewAllianceCaravanLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    answerLord();
    takeCommands();
    type(screen->getList(), kFood, "100");
    notify(note::kUiAllianceResourceHelpWillStart);
    frames(1);
    EXPECT_TRUE(screen->isSending());
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "erh"}});
    frames(2);
    EXPECT_FALSE(screen->isSending());
    EXPECT_TRUE(dynamic_cast<engine::Button*>(screen->getSendButton())->isBright());
}

}  // namespace
}  // namespace alliance_transport
