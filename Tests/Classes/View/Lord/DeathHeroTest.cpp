// The page of the player's own dead hero, on the whole client offline.

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Config/item.pb.h"
#include "Classes/Constants/Names/PresetNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Alliance/Home/NewAlliancePopupLayer.h"
#include "Classes/View/Dialog/BuyItemConfirmDialog.h"
#include "Classes/View/Lord/DeathHeroInfoLayer.h"
#include "Classes/View/Lord/HeroInfoLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

// openDead brings the page up already answered, so the tests start from a filled page. Results are
// read from the commands sent and from whether the revive button is bright.
class DeathHeroTest : public test::AllianceViewTest {
protected:
    // Has to match the "target_id" in deadJson, or the dead hero would not be the player's own.
    DeathHeroTest() { GameUser::getInstance()->setId("me"); }

    /// The own dead hero as "ghi" answers it, revivable for `secondsLeft` more.
    static std::string deadJson(int64_t secondsLeft) {
        // Both revival times are in milliseconds. With 2 seconds left the end is now + 2000, and
        // the start is a minute ago in every case.
        const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
        return R"({"target_id":"me","hero_id":75900,"hero_name":"Aldric","hero_head":3,"level":24,"exp":500,)"
               R"("exp_max":1000,"status":3,"revive_starttime":)" +
               std::to_string(now - 60000) + R"(,"revive_endtime":)" + std::to_string(now + secondsLeft * 1000) + "}";
    }
    // The first direct child of the main scene of the wanted type, or null, which is how the tests
    // see that a page is gone.
    template <class Page>
    Page* shown() const {
        for (engine::Node* child : main->getChildren()) {
            if (auto* found = dynamic_cast<Page*>(child)) return found;
        }
        return nullptr;
    }
    // Two answers are needed. The first makes the hero known as dead (status 3) before the page is
    // opened; the second answers the page's own request and ends its wait. The second is built
    // anew, so the time left counts from it, and half a second of that is used up on return.
    DeathHeroInfoLayer* openDead(int64_t secondsLeft) {
        test::receive("eghi", deadJson(secondsLeft));
        frames(1);
        HeroController::getInstance()->openHeroInfoLayer("me");
        frames(1);
        auto* page = shown<DeathHeroInfoLayer>();
        if (page) {
            test::receive("eghi", deadJson(secondsLeft));
            seconds(0.5F);
        }
        return page;
    }
};

// About one and a half of the 2 seconds are left after openDead, enough to check the open state
// before the three seconds waited below run past the end.
TEST_F(DeathHeroTest, TheRevivalCountsDownAndGreysTheButtonWhenItsTimeIsOver) {
    DeathHeroInfoLayer* page = openDead(2);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isSelfRequesting());
    ASSERT_NE(page->getMainPanel(), nullptr);
    EXPECT_EQ(test::textOf(page->getMainPanel(), "Label_name"), "Aldric");
    EXPECT_TRUE(page->canRevive());
    engine::Widget* revive = ui_get_child_widget(page->getButtonPanel(), "Button_21");
    EXPECT_TRUE(revive->isBright());
    // Without the "second_hero" row the button recruits; the next test adds the row and expects
    // another text.
    EXPECT_EQ(test::textOf(page->getButtonPanel(), "Button_22"), "Recruit");
    EXPECT_TRUE(page->getRevivePanel()->isVisible());

    seconds(3);
    // The button, the panel and canRevive all change by time alone, with no further answer from
    // the server.
    EXPECT_FALSE(page->canRevive());
    EXPECT_FALSE(revive->isBright());
    EXPECT_FALSE(page->getRevivePanel()->isVisible());
    // A tap on the grey button does nothing.
    takeCommands();
    tapOn(revive);
    EXPECT_TRUE(takeCommands().empty());
}

TEST_F(DeathHeroTest, ASecondHeroIsRecruitedWithTheSameHeadAndTheRevivalOpensTheHeroPage) {
    // Has to be there before the page is opened, since the button's text is read right after.
    FunctionDesc::addFunctionDesc({{"id", "second_hero"}, {"open", 1}});
    DeathHeroInfoLayer* page = openDead(600);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(test::textOf(page->getButtonPanel(), "Button_22"), "New Hero");
    takeCommands();
    tapOn(ui_get_child_widget(page->getButtonPanel(), "Button_22"));
    EXPECT_TRUE(takeCommands().empty());  // it asks first

    // The success is raised as a note, so no revival has to be sent. It replaces the dead hero's
    // page with the normal hero page.
    notify(note::kUiReviveHeroOk);
    frames(3);
    EXPECT_EQ(shown<DeathHeroInfoLayer>(), nullptr);
    EXPECT_NE(shown<HeroInfoLayer>(), nullptr);
}

// One revive item is held, so the revive button leads to the offer to use it and not to a
// purchase.
TEST_F(DeathHeroTest, ARevivalWithTheItemKeepsTheReviveButtonSpentUntilItsAnswer) {
    GameUser::getInstance()->addItem(
        {{"id", 1}, {"uid", "me"}, {"item_id", DeathHeroInfoLayer::kReviveItem}, {"item_nums", 1}});
    DeathHeroInfoLayer* page = openDead(600);
    ASSERT_NE(page, nullptr);
    engine::Widget* revive = ui_get_child_widget(page->getButtonPanel(), "Button_21");
    ASSERT_TRUE(revive->isBright());
    // Looks the button up anew at each call and gives null when the popup, the use window or the
    // offer is missing, or the window is hidden. It therefore serves both to tap the button and to
    // prove that no offer is open.
    const auto useButton = [this] {
        auto* popup = dynamic_cast<NewAlliancePopupLayer*>(main->find(ScreenId::NewAlliancePopupLayer));
        engine::Widget* window = popup ? popup->getWindow(NewAlliancePopupLayer::kUseItem) : nullptr;
        engine::Widget* offer = window && window->isVisible() ? ui_get_child_widget(window, "Panel_24") : nullptr;
        return offer ? ui_get_child_widget(offer, "Button_3") : nullptr;
    };
    tapOn(revive);
    ASSERT_NE(useButton(), nullptr);
    takeCommands();
    tapOn(useButton());
    // The whole list is compared: the use sends the revival alone, with no separate command for
    // the item.
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"rhe"});
    // The revival waits for its answer: the button is spent, and a tap on it offers the item no second time.
    EXPECT_FALSE(revive->isBright());
    tapOn(revive);
    EXPECT_EQ(useButton(), nullptr);
    // A refusal has to give the button back, or the player could not try again.
    test::refuse("rhe");
    frames(1);
    EXPECT_TRUE(revive->isBright());
}

TEST_F(DeathHeroTest, ARevivalBoughtWithGemsOrLoyaltyKeepsTheReviveButtonSpentUntilItsAnswer) {
    // Both stores go through the same steps and have to send the same "rhe"; the trace tells which
    // pass failed.
    for (const bool loyalty : {false, true}) {
        SCOPED_TRACE(loyalty ? "loyalty" : "gems");
        // Sold in one store alone: the revive button offers the buy dialog, whose step buys the revival itself.
        com::protobuf::config::ItemProtoConfig sold;
        sold.set_id(DeathHeroInfoLayer::kReviveItem);
        sold.set_type(1);
        if (loyalty) {
            sold.set_price_alliance(5);
            // The loyalty price needs an alliance member with points: the player joins first, then
            // the answer brings a contribution of 100 against a price of 5.
            joinAs(1);
            test::receive("pai", R"({"alliance_member_info":{"id":"me","alliance_id":"7","privilege":1,)"
                                 R"("contribution":100}})");
        } else {
            // The gem price is 5 against 1,000 gems, so the purchase is covered in this pass as
            // well.
            sold.set_price(5);
            GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 1000);
        }
        ItemConfig::addItemConfig(sold);
        DeathHeroInfoLayer* page = openDead(600);
        ASSERT_NE(page, nullptr);
        engine::Widget* revive = ui_get_child_widget(page->getButtonPanel(), "Button_21");
        ASSERT_TRUE(revive->isBright());
        // Taps the dialog's button if the dialog is there and visible, and returns whether it
        // could. The false result is used below to show that no second offer came up.
        const auto buy = [this] {
            BuyItemConfirmDialog* offer = BuyItemConfirmDialog::getPopupLayer();
            if (!offer || !offer->isVisible() || !offer->getActionButton()) return false;
            tapOn(offer->getActionButton());
            frames(2);
            return true;
        };
        tapOn(revive);
        frames(1);
        // Cleared after the dialog is open, so that the comparison below sees the purchase alone.
        takeCommands();
        ASSERT_TRUE(buy());
        EXPECT_EQ(takeCommands(), std::vector<std::string>{"rhe"});
        // The revival waits for its answer: the button is spent, and a tap on it offers the purchase no second time.
        EXPECT_FALSE(revive->isBright());
        tapOn(revive);
        frames(1);
        EXPECT_FALSE(buy());
        EXPECT_TRUE(takeCommands().empty());
        test::refuse("rhe");
        frames(1);
        EXPECT_TRUE(revive->isBright());
        // Taken away before the next pass, as shown() returns the first page it finds and would
        // otherwise hand back this one.
        page->removeFromParent();
        frames(1);
    }
}

}  // namespace
