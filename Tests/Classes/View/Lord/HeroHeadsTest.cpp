/*
 * Drives the page where a hero's portrait is picked, in its two modes: changing the hero's head
 * and recruiting a new hero. The tests feed in a hero reply through openWith, which opens the page
 * and empties the queue of sent requests, then tap heads in the grid and the confirm button and
 * look at what was sent. A head change sends "mhh" straight from the confirm button, while a
 * recruit first asks in a popup and sends "rher" from there. The page is looked up afresh among
 * the main scene's children, so a null result stands for a closed or hidden page.
 */
#include <gmock/gmock.h>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Lord/HeroHeadsLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

class HeroHeadsTest : public test::AllianceViewTest {
protected:
    /// The page in this mode for a hero who wears this head, once its grid is built.
    HeroHeadsLayer* openWith(int32_t mode, int32_t head, std::function<void()> changed = {}) {
        // The hero must be known before the page opens, because the grid takes its first choice
        // from hero_head. With head 3 the text ends in "hero_head":3}.
        test::receive("eghi", R"({"target_id":"me","hero_id":75900,"level":24,"status":3,"hero_head":)" +
                                  std::to_string(head) + "}");
        HeroController::getInstance()->openHeroHeadsLayer(mode, std::move(changed));
        frames(4);
        // Drops the requests made while opening, so that later checks see just those caused by the
        // test's own taps.
        socket->takeSent();
        return page();
    }

    HeroHeadsLayer* page() const {
        for (engine::Node* child : main->getChildren()) {
            if (auto* found = dynamic_cast<HeroHeadsLayer*>(child); found && found->isVisible()) return found;
        }
        return nullptr;
    }

    // False both when the panel has no Image_select and when the mark is there but hidden.
    static bool marked(engine::Widget* panel) {
        engine::Widget* mark = ui_get_child_widget(panel, "Image_select");
        return mark && mark->isVisible();
    }
};

TEST_F(HeroHeadsTest, TheGridShowsEveryHeadWithTheHerosOwnRaisedAndChoosingItAgainSendsNothing) {
    HeroHeadsLayer* heads = openWith(HeroHeadsLayer::kChangeHead, 3);
    ASSERT_NE(heads, nullptr);
    HeroHeadsItemsLayer* grid = heads->getItemsLayer();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->getHeadWidgets().size(), 18U);
    for (engine::Widget* panel : grid->getHeadWidgets()) EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(grid->getSelectedHead(), 3);
    EXPECT_TRUE(marked(grid->getHeadWidget(3)));
    EXPECT_FLOAT_EQ(grid->getHeadWidget(3)->getScale(), 1.1f);

    // Another head: the old one shrinks back and the new one grows, over 0.3 seconds.
    tapOn(grid->getHeadWidget(2));
    EXPECT_EQ(grid->getSelectedHead(), 2);
    // The mark leaves the old head with the tap itself, while the scales need their 0.3 seconds;
    // hence the wait of 0.4 before they are compared.
    EXPECT_FALSE(marked(grid->getHeadWidget(3)));
    seconds(0.4f);
    EXPECT_FLOAT_EQ(grid->getHeadWidget(3)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(grid->getHeadWidget(2)->getScale(), 1.1f);

    // Going back to head 3 makes the choice equal to the hero's own head again, so confirm must
    // answer with a message instead of a request.
    tapOn(grid->getHeadWidget(3));
    tapOn(heads->getConfirmButton());
    EXPECT_TRUE(test::showsText(main, "This portrait is already in use."));
    EXPECT_TRUE(sent("mhh").empty());
}

TEST_F(HeroHeadsTest, AHeldPortraitItemChangesTheHeadToItsAvatarAtOnceAndClosesThePage) {
    GameUser::getInstance()->addItem(
        ValueMap{{"id", 1}, {"uid", "me"}, {"item_id", HeroHeadsLayer::kHeadItem}, {"item_nums", 1}});
    bool changed = false;
    HeroHeadsLayer* heads = openWith(HeroHeadsLayer::kChangeHead, 1, [&changed] { changed = true; });
    ASSERT_NE(heads, nullptr);
    tapOn(heads->getItemsLayer()->getHeadWidget(4));
    tapOn(heads->getConfirmButton());
    const auto requests = sent("mhh");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].getParams(), (ValueMap{{"hero_head", 4}, {"use_item", true}}));
    // No reply has been fed in by now, so the callback has to run on the confirm itself, not on
    // the server's answer.
    EXPECT_TRUE(changed);
    frames(2);
    EXPECT_EQ(page(), nullptr);
}

TEST_F(HeroHeadsTest, WithoutThePortraitItemOrTheGemsForItTheOutOfGemsWindowIsAllThatHappens) {
    // The item could be had for loyalty too, but a portrait is bought with gems only.
    ItemConfig::table().add({{"id", HeroHeadsLayer::kHeadItem}, {"type", 1}, {"price", 100}, {"price_alliance", 50}});
    AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "a1"}, {"contribution", 500}});
    // With no diamonds and no portrait item, both ways to pay are closed. The 500 contribution
    // would cover the alliance price of 50, so a request here would mean that loyalty was wrongly
    // accepted.
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 0);
    HeroHeadsLayer* heads = openWith(HeroHeadsLayer::kChangeHead, 1);
    ASSERT_NE(heads, nullptr);
    tapOn(heads->getItemsLayer()->getHeadWidget(4));
    tapOn(heads->getConfirmButton());
    frames(2);
    EXPECT_TRUE(sent("mhh").empty());
    EXPECT_NE(page(), nullptr);
}

TEST_F(HeroHeadsTest, WithoutAnAvatarForTheHerosHeadNothingIsChosenAndConfirmWaitsForAPick) {
    // The grid holds 18 heads and none answers to 99, so the page opens with kNoHead instead of
    // falling back to some first head.
    HeroHeadsLayer* heads = openWith(HeroHeadsLayer::kRecruit, 99);
    ASSERT_NE(heads, nullptr);
    EXPECT_EQ(heads->getItemsLayer()->getSelectedHead(), HeroHeadsItemsLayer::kNoHead);
    frames(1);
    EXPECT_FALSE(heads->getConfirmButton()->isBright());
    tapOn(heads->getConfirmButton());
    frames(2);
    EXPECT_FALSE(test::showsText(main, "Recruit a new hero with this portrait?"));
    EXPECT_TRUE(sent("rher").empty());
}

TEST_F(HeroHeadsTest, ARecruitSendsThePickedHeadNumberAndItsSuccessClosesTheDeadHeroPages) {
    HeroHeadsLayer* heads = openWith(HeroHeadsLayer::kRecruit, 1);
    ASSERT_NE(heads, nullptr);
    tapOn(heads->getItemsLayer()->getHeadWidget(5));
    tapOn(heads->getConfirmButton());
    ASSERT_TRUE(test::showsText(main, "Recruit a new hero with this portrait?"));
    // The confirm button has only raised the question so far; the request must wait for Button_1
    // in the popup.
    EXPECT_TRUE(sent("rher").empty());
    auto* popups = dynamic_cast<CommonPopupLayer*>(main->find(ScreenId::CommonPopupLayer));
    ASSERT_NE(popups, nullptr);
    tapOn(ui_get_child_widget(popups->getWindow(CommonPopupLayer::kHeroPopupSlot), "Button_1"));
    frames(2);
    const auto requests = sent("rher");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].getParams(), (ValueMap{{"head", 5}}));

    bool deadPageClosed = false;
    engine::Tracked watcher;
    // Registered after the request went out and just before the reply, so the flag can be set only
    // by a notice that follows "erher".
    observe(&watcher, note::kUiCloseDeathHeroInfoLayer, [&deadPageClosed](engine::Payload) { deadPageClosed = true; });
    test::receive("erher", "{}");
    frames(3);
    EXPECT_TRUE(deadPageClosed);
    EXPECT_EQ(page(), nullptr);
}

}  // namespace
