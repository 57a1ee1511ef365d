// A lord's profile page, the own and another's, on the whole client offline: replies come in as the server would
// send them, and the page is tapped as a player taps it.

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/View/Lord/LordInfoTableViewLayer.h"
#include "Classes/View/Lord/NewLordInfoLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/HeadLineTextInputWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using ButtonType = NewLordInfoLayer::ButtonType;

bool profileWaiting(const engine::Node* node) {
    const auto* mark =
        dynamic_cast<const RequestingSprite*>(node ? node->getChildByTag(RequestingSprite::kTag) : nullptr);
    return mark != nullptr;
}

class LordProfileTest : public test::AllianceViewTest {
protected:
    LordProfileTest() { GameUser::getInstance()->setId("me"); }

    NewLordInfoLayer* open(const std::string& uid) {
        main->showNewLordInfoLayer(uid);
        frames(1);
        return dynamic_cast<NewLordInfoLayer*>(main->find(ScreenId::NewLordInfoLayer));
    }
    /// The profile reply for the lord, and the frames that load the sheet and fill the page.
    void answer(const std::string& uid, const std::string& extra = "") {
        test::receive("egu", R"({"target_id":")" + uid + R"(","nickname":")" + (uid == "me" ? "Aldric" : "Brann") +
                                 R"(","head":1,"power":1234567,"statistics":{"kills":9876})" + extra + "}");
        seconds(0.3F);
    }
    std::vector<ButtonType> buttonsOf(const NewLordInfoLayer* page) const {
        std::vector<ButtonType> kinds;
        for (const auto& [kind, button] : page->getButtons()) kinds.push_back(kind);
        return kinds;
    }
    engine::Widget* profile(const NewLordInfoLayer* page) const { return page->getProfileWidget(); }
};

TEST_F(LordProfileTest, AnotherLordsPageAsksOnceAndShowsHisFiguresAndTheWaysToHim) {
    NewLordInfoLayer* page = open("other");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(takeCommands(), (std::vector<std::string>{"gu"}));
    EXPECT_TRUE(page->isSelfRequesting());
    // A second lord while the first is asked for is ignored: the page stays with the first.
    page->updateLordInfo("third");
    EXPECT_TRUE(takeCommands().empty());

    answer("other", R"(,"aid":"9","alliance_shortname":"WOLF","privilege":3,"loyalty":4200,"vip":2,"vip_status":1,)"
                    R"("headlines":"For the north","cemetery_lv":0)");
    EXPECT_FALSE(page->isSelfRequesting());
    EXPECT_EQ(page->getUid(), "other");
    engine::Widget* block = profile(page);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(test::textOf(block, "Label_36"), "(WOLF)Brann");
    EXPECT_FALSE(ui_is_visible(block, "Label_66"));
    EXPECT_EQ(test::textOf(block, "Label_41"), "1,234,567");
    EXPECT_EQ(test::textOf(block, "Label_42"), "9,876");
    EXPECT_EQ(test::textOf(block, "Label_43"), "4,200");
    EXPECT_TRUE(ui_is_visible(block, "Image_53"));
    EXPECT_FALSE(ui_is_visible(block, "Label_44"));
    EXPECT_TRUE(ui_is_visible(block, "Panel_13"));
    EXPECT_FALSE(ui_is_visible(block, "Panel_15"));
    // In an alliance that is not the player's: its profile is a button away; no gift.
    EXPECT_EQ(buttonsOf(page),
              (std::vector<ButtonType>{ButtonType::Graveyard, ButtonType::Hero, ButtonType::Mail, ButtonType::Comments,
                                       ButtonType::Manage, ButtonType::OtherAlliance}));
    EXPECT_EQ(test::textOf(block, "Button_9"), "Alliance");
    EXPECT_FALSE(ui_is_visible(block, "Button_91"));
    ASSERT_NE(page->getTableLayer(), nullptr);

    // His headline cannot be edited; his graveyard of level 0 cannot be visited.
    tapOn(ui_get_child_widget(block, "Panel_36"));
    EXPECT_FALSE(page->getHeadlineEditor()->isVisible());
    tapOn(page->getButtons().at(ButtonType::Graveyard));
    EXPECT_TRUE(test::showsText(main, "This lord has no graveyard yet."));
}

// The page waits for the profile that it asked for: the player's own power, pushed meanwhile, and the profile of
// another lord that another screen asked for refill it from what it holds, but leave it dimmed and waiting.
TEST_F(LordProfileTest, APowerPushOrAnotherLordsProfileLeavesThePageWaitingForItsOwn) {
    GameUser::getInstance()->addLordInfo({{"target_id", "me"}, {"nickname", "Aldric"}, {"power", 10}});
    UserManager::getInstance()->doGetLordInfo("third");
    NewLordInfoLayer* page = open("other");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(takeCommands(), (std::vector<std::string>{"gu", "gu"}));
    test::receive("ppower", R"({"power":2000})");
    seconds(0.3F);
    EXPECT_TRUE(page->isSelfRequesting()) << "the player's own power ended the wait for another lord";
    answer("third");
    EXPECT_TRUE(page->isSelfRequesting()) << "another lord's profile ended the wait";
    answer("other");
    EXPECT_FALSE(page->isSelfRequesting());
    ASSERT_NE(profile(page), nullptr);
    EXPECT_EQ(test::textOf(profile(page), "Label_66"), "Brann");
}

TEST_F(LordProfileTest, AMemberOfTheOwnAllianceHasTheGiftButtonOnlyWhereTheFeatureHasItsRow) {
    joinAs(1, "7");
    for (const bool row : {false, true}) {
        SCOPED_TRACE(row);
        if (row) FunctionDesc::addFunctionDesc({{"id", "gift_mode"}, {"open", 0}});
        NewLordInfoLayer* page = open("friend");
        ASSERT_NE(page, nullptr);
        answer("friend", R"(,"aid":"7","alliance_shortname":"IRW","privilege":1)");
        engine::Widget* block = profile(page);
        EXPECT_FALSE(ui_is_visible(block, "Button_9"));
        EXPECT_EQ(ui_is_visible(block, "Button_91"), row);
        EXPECT_EQ(page->getButtons().contains(ButtonType::AllianceGift), row);
        main->closeNewLordInfoLayer();
        frames(1);
    }
}

TEST_F(LordProfileTest, TheOwnPageWithoutAllianceEditsItsHeadline) {
    NewLordInfoLayer* page = open("me");
    ASSERT_NE(page, nullptr);
    answer("me");
    engine::Widget* block = profile(page);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(test::textOf(block, "Label_66"), "Aldric");
    EXPECT_FALSE(ui_is_visible(block, "Label_36"));
    EXPECT_FALSE(ui_is_visible(block, "Image_7"));
    EXPECT_FALSE(ui_is_visible(block, "Label_43"));
    EXPECT_EQ(test::textOf(block, "Label_44"), "Not active");
    EXPECT_EQ(test::textOf(block, "Label_35"), "Tap here to write a headline");
    EXPECT_EQ(buttonsOf(page), (std::vector<ButtonType>{ButtonType::Graveyard, ButtonType::Hero, ButtonType::Comments,
                                                        ButtonType::Boosts}));
    EXPECT_FALSE(ui_is_visible(block, "Button_9"));

    // The tap opens the editor on the own headline, limited to 50 characters.
    answer("me", R"(,"headlines":"Old words")");
    tapOn(ui_get_child_widget(block, "Panel_36"));
    EXPECT_EQ(page->getHeadlineEditor()->getText(), "Old words");
    takeCommands();
    page->onCompleteEdit("Hold the pass");
    // A second completion while the first is awaited is not sent.
    page->onCompleteEdit("Again");
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.back().getCommand(), "muhl");
    EXPECT_EQ(RapidJSONUtil::getJsonString(sent.back().getParams()), R"({"headlines":"Hold the pass"})");
    EXPECT_TRUE(page->isSelfRequesting());

    test::receive("emuhl", R"({"headlines":"Hold the pass"})");
    seconds(0.3F);
    EXPECT_FALSE(page->isSelfRequesting());
    EXPECT_TRUE(test::showsText(main, "Your headline has been changed."));
}

TEST_F(LordProfileTest, AWaitWithoutAnswerEndsAfterThirtySecondsAndTheNextLordIsAskedFor) {
    NewLordInfoLayer* page = open("other");
    ASSERT_NE(page, nullptr);
    takeCommands();
    seconds(31);
    EXPECT_FALSE(page->isSelfRequesting());
    page->updateLordInfo("third");
    EXPECT_EQ(takeCommands(), (std::vector<std::string>{"gu"}));
    EXPECT_EQ(page->getUid(), "third");
    // Its own refusal ends it as well; another request's does not.
    notify("logic_error_message", ValueMap{{"cmd", "egql"}});
    frames(1);
    EXPECT_TRUE(page->isSelfRequesting());
    notify("logic_error_message", ValueMap{{"cmd", "egu"}});
    frames(1);
    EXPECT_FALSE(page->isSelfRequesting());
    EXPECT_FALSE(profileWaiting(page));
}

TEST_F(LordProfileTest, AClosedLoyaltyLineHidesItsFigureAndTheBlockClosesUpOnce) {
    float openY = 0;
    for (const bool loyalty : {true, false}) {
        SCOPED_TRACE(loyalty);
        FunctionDesc::resetFunctionDesc();
        FunctionDesc::addFunctionDesc({{"id", "profile_loyalty"}, {"open", loyalty ? 1 : 0}});
        NewLordInfoLayer* page = open("other");
        ASSERT_NE(page, nullptr);
        answer("other", R"(,"aid":"9","alliance_shortname":"WOLF","loyalty":50)");
        engine::Widget* block = profile(page);
        ASSERT_NE(block, nullptr);
        for (const char* name : {"Label_43", "Label_40", "Image_10", "Image_line3"}) {
            EXPECT_EQ(ui_is_visible(block, name), loyalty) << name;
        }
        const float panelY = ui_get_child_widget(block, "Panel_13")->getPositionY();
        if (loyalty) {
            openY = panelY;
        } else {
            EXPECT_FLOAT_EQ(panelY, openY + 30);
        }
        // Another fill moves nothing again.
        answer("other", R"(,"aid":"9","alliance_shortname":"WOLF","loyalty":60)");
        EXPECT_FLOAT_EQ(ui_get_child_widget(block, "Panel_13")->getPositionY(), panelY);
        main->closeNewLordInfoLayer();
        frames(1);
    }
}

}  // namespace
