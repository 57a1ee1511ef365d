/*
 * Drives the menu's time-dependent work by hand and checks what the player would see or what gets
 * posted. The fixture creates a menu layer, stops its scheduled callbacks and gives each test
 * helpers for widgets, quests and taps; a test then sets the menu's fields and calls its update
 * methods directly. Game data reaches the menu through singletons such as GameUser and
 * QuestDataManager, so a test fills these before it calls an update. Time moves on through
 * seconds(), frames through calls of update(0), and the recorder holds the posted notifications
 * until take() is called.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ArmatureDownloadController.h"
#include "Classes/Controller/DownloadController.h"
#include "Classes/Controller/RechargeController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Plugin/Platform.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Menu/Promotion/PromotionButtons.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Desktop/DesktopServices.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Support/Folders.h"

namespace {

std::string clockTextOf(engine::Widget* parent, const std::string& name) {
    auto* text = dynamic_cast<engine::Text*>(parent->getChildByName(name));
    return text ? text->getString() : "<none>";
}

class NewMenuLayerClockTest : public test::GameViewTest {
protected:
    NewMenuLayerClockTest() {
        // The menu stays in its first stage: the tests give it the widgets that they look at.
        hud = add(NewMenuLayer::create());
        // Without this the scheduler could call update between the steps of a test and move
        // updateFrameCount, which the frame tests count exactly.
        hud->unscheduleAllCallbacks();
        posted.start();
    }

    /// A widget with named children: texts by their prefix, the rest plain panels, each the given size.
    engine::Widget* panel(std::initializer_list<const char*> names, engine::Size size = {100, 40}) {
        auto* root = engine::Layout::create();
        root->setContentSize(size);
        for (const char* name : names) {
            // The cast on the first branch is needed because the two branches create different
            // widget classes and the conditional needs one common pointer type.
            engine::Widget* child = std::string_view(name).starts_with("Label")
                                        ? static_cast<engine::Widget*>(engine::Text::create())
                                        : engine::Layout::create();
            child->setName(name);
            child->setContentSize(size);
            root->addChild(child);
        }
        hud->addChild(root);
        return root;
    }

    /// The task panel as the set-up builds it: the tip, the claim badge and the quest's text.
    void taskPanel() {
        hud->taskPanel = panel({"Label_3", "Panel_6", "Image_3", "Image_bg"}, {300, 100});
        // The badge is built apart from panel(), because its two texts must be children of Panel_8
        // and not of the task panel itself.
        auto* badge = engine::Layout::create();
        badge->setName("Panel_8");
        for (const char* name : {"Label_5", "Label_10"}) {
            auto* text = engine::Text::create();
            text->setName(name);
            badge->addChild(text);
        }
        hud->taskPanel->addChild(badge);
        // The quest's text gets no name: the menu and the tests reach it through the taskPanelText
        // field.
        hud->taskPanelText = engine::Text::create();
        hud->taskPanel->addChild(hud->taskPanelText);
    }

    // Both lists are handed over on each call, even when empty, so a test states the whole quest
    // situation each time. Going from {201, 301} to {} thus takes the claimable quests away again.
    static void quests(std::vector<int32_t> recommended, std::vector<int32_t> completed) {
        const auto list = [](const std::vector<int32_t>& ids) {
            ValueVector quests;
            for (int32_t id : ids) quests.push_back(Value(ValueMap{{"id", id}}));
            return quests;
        };
        QuestDataManager::getInstance()->fromValueMap(
            {{"recommend", list(recommended)}, {"completed", list(completed)}});
    }

    /// A tap at the middle of a widget, as the click router hands it over.
    engine::Touch* tapOn(engine::Widget* widget) {
        // The touch is kept in the fixture because the caller gets a pointer to it, which would
        // dangle if it were a local. The next tap overwrites it. For a child of the 300 by 100
        // task panel the local point is (150, 50), converted to world space.
        touchAt = engine::Touch(
            widget->convertToWorldSpace({widget->getContentSize().width / 2, widget->getContentSize().height / 2}));
        return &touchAt;
    }

    NewMenuLayer* hud = nullptr;
    test::PostRecorder posted;
    engine::Touch touchAt;
};

TEST_F(NewMenuLayerClockTest, TheTaskPanelNamesTheRecommendedQuestAndCountsTheClaimable) {
    taskPanel();
    auto* badge = hud->taskPanel->getChildByName<engine::Widget>("Panel_8");

    quests({}, {});
    hud->updateTaskInfo();
    EXPECT_TRUE(hud->taskPanel->getChildByName("Label_3")->isVisible());
    EXPECT_FALSE(badge->isVisible());
    EXPECT_FALSE(hud->taskPanelText->isVisible());

    quests({101}, {});
    hud->updateTaskInfo();
    EXPECT_TRUE(hud->taskPanelText->isVisible());
    EXPECT_EQ(hud->taskPanelText->getString(), QuestDetail::getQuestDetail(101)->getQuestTip());
    // The text carries the id of the quest it names, so the id can be read back from the widget.
    EXPECT_EQ(hud->taskPanelText->getDataIndex(), 101);
    // The opacity is checked after the wait because the text need not be opaque right after the
    // update.
    seconds(0.7f);
    EXPECT_EQ(hud->taskPanelText->getOpacity(), 255);
    EXPECT_FALSE(badge->isVisible());

    // Two claimable quests: the badge shows, with "Claim" and their number, or the daily count where the tips have it.
    quests({101}, {201, 301});
    hud->updateTaskInfo();
    EXPECT_TRUE(badge->isVisible());
    EXPECT_FALSE(hud->taskPanel->getChildByName("Label_3")->isVisible());
    EXPECT_EQ(clockTextOf(badge, "Label_5"), "Claim");
    EXPECT_EQ(clockTextOf(badge, "Label_10"), "2");
    // The daily count of 5 wins over the two entries in the completed list.
    GameUser::getInstance()->addTips({{"daily_quest", ValueMap{{"cq_complete_nums", 5}}}});
    hud->updateCompletedTaskNumber();
    EXPECT_EQ(clockTextOf(badge, "Label_10"), "5");
    // A count that is no number is ignored, and the badge falls back to the list's size, 2.
    GameUser::getInstance()->addTips({{"daily_quest", ValueMap{{"cq_complete_nums", "many"}}}});
    hud->updateCompletedTaskNumber();
    EXPECT_EQ(clockTextOf(badge, "Label_10"), "2");

    // Both claimed, the panel recommends a quest again; once the player has done that very quest, it is the one to
    // claim.
    GameUser::getInstance()->addTips({{"daily_quest", ValueMap{}}});
    quests({101}, {});
    hud->updateTaskInfo();
    EXPECT_FALSE(badge->isVisible());
    quests({102}, {101});
    hud->updateTaskInfo();
    EXPECT_TRUE(badge->isVisible());
    EXPECT_FALSE(hud->taskPanel->getChildByName("Label_3")->isVisible());
    // The emptied daily_quest entry gives no count, so the number is the length of the completed
    // list: quest 101 alone makes 1.
    EXPECT_EQ(clockTextOf(badge, "Label_10"), "1");
}

TEST_F(NewMenuLayerClockTest, ASecondPressOnTheTaskPanelWithinASecondDoesNothing) {
    taskPanel();
    quests({101}, {});
    LocalDataManager::getInstance()->setTaskGuideOn(true);
    // Cleared first, so that a true value afterwards can come from the press alone.
    hud->triggerGuidePending = false;
    auto* tip = hud->taskPanel->getChildByName<engine::Widget>("Panel_6");

    EXPECT_TRUE(hud->onTaskPanelClicked(tapOn(tip)));
    const int64_t first = hud->lastTaskPanelClickTime;
    EXPECT_GT(first, 0);
    EXPECT_TRUE(hud->triggerGuidePending);

    hud->triggerGuidePending = false;
    seconds(0.5f);
    // The ignored press still returns true, as the accepted one does; what tells them apart is the
    // unchanged time and the guide flag staying false.
    EXPECT_TRUE(hud->onTaskPanelClicked(tapOn(tip)));
    EXPECT_EQ(hud->lastTaskPanelClickTime, first);
    EXPECT_FALSE(hud->triggerGuidePending);

    // This press comes 0.5 + 0.6 = 1.1 seconds after the first but just 0.6 after the ignored one.
    // It counts because an ignored press leaves lastTaskPanelClickTime alone; if it moved that
    // time, quick tapping would keep the panel blocked.
    seconds(0.6f);
    hud->onTaskPanelClicked(tapOn(tip));
    EXPECT_GT(hud->lastTaskPanelClickTime, first);
}

TEST_F(NewMenuLayerClockTest, TriggerGuidesRiseOnlyWhenArmedStartedAndInSight) {
    hud->eventPanel = panel({});
    hud->eventPanel->setVisible(true);
    hud->adsClickTrigger = false;
    hud->taskClickTrigger = false;
    hud->clickTriggerDone = true;
    const std::string trigger = "event_score_508000|3";
    NewTutorialConfig::table().add({{"id", 99001}, {"type", 1}, {"trigger", trigger}});
    // Stops the test if the added row is not found, since the later checks that nothing rises
    // would then pass for the wrong reason.
    ASSERT_EQ(NewTutorialConfig::getTriggerTotalTimesByTrigger(trigger), 3);

    // Before the check has started nothing rises, however long the player waits.
    hud->lastActionTime = 0;
    hud->tryCheckTriggerGuideUpdate();
    EXPECT_THAT(posted.take(), testing::Not(testing::Contains("ui_guide_trigger")));

    hud->triggerCheckStarted = true;
    // A last action at time 0 makes the player's wait as long as can be. It is set again before
    // each check, so that no check depends on what the previous call left in the field.
    hud->lastActionTime = 0;
    hud->tryCheckTriggerGuideUpdate();
    EXPECT_THAT(posted.take(), testing::Contains("ui_guide_trigger"));
    EXPECT_EQ(posted.paramsOf("ui_guide_trigger").asValueMap().at("id").asString(), trigger);
    // Raising the guide clears both flags, so each later part of the test has to arm them again.
    EXPECT_FALSE(hud->clickTriggerDone);
    EXPECT_FALSE(hud->triggerGuidePending);

    // While a gift bag is offered, the guides wait until its full-screen offer has been closed.
    hud->clickTriggerDone = true;
    hud->triggerGuidePending = true;
    hud->hasMainPack = true;
    hud->richWindowShown = true;
    hud->lastActionTime = 0;
    hud->tryCheckTriggerGuideUpdate();
    EXPECT_THAT(posted.take(), testing::Not(testing::Contains("ui_guide_trigger")));
    RechargeController::getInstance()->richBagPopupClosed = true;
    hud->lastActionTime = 0;
    hud->tryCheckTriggerGuideUpdate();
    EXPECT_THAT(posted.take(), testing::Contains("ui_guide_trigger"));
    // The flag lives in a singleton and not in the menu, so it is put back by hand.
    RechargeController::getInstance()->richBagPopupClosed = false;
    hud->hasMainPack = false;

    // Disarmed, it does not rise again.
    hud->triggerGuidePending = true;
    // Just triggerGuidePending was set again; clickTriggerDone is left as the last guide left it,
    // so being half armed is not enough.
    hud->lastActionTime = 0;
    hud->tryCheckTriggerGuideUpdate();
    EXPECT_THAT(posted.take(), testing::Not(testing::Contains("ui_guide_trigger")));
}

TEST_F(NewMenuLayerClockTest, ThePanelsRefreshOnEveryTenthFrame) {
    hud->allianceHelpPanel = panel({"Label_nub", "Panel_3"});
    // The help count shows just for a player with an alliance, so the membership has to be there
    // before the first update.
    AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "a1"}});
    GameUser::getInstance()->addTips({{"alliance_help_times", 1}});
    hud->updateFrameCount = 0;
    hud->update(0);
    EXPECT_EQ(clockTextOf(hud->allianceHelpPanel, "Label_nub"), "1");

    GameUser::getInstance()->addTips({{"alliance_help_times", 2}});
    // The first update ran at count 0 and left 1. These nine calls run at counts 1 to 9 and
    // refresh nothing; the next runs at 10, refreshes, and leaves 11.
    for (int32_t frame = 1; frame < 10; ++frame) hud->update(0);
    EXPECT_EQ(clockTextOf(hud->allianceHelpPanel, "Label_nub"), "1");
    hud->update(0);
    EXPECT_EQ(clockTextOf(hud->allianceHelpPanel, "Label_nub"), "2");
    EXPECT_EQ(hud->updateFrameCount, 11);
}

TEST_F(NewMenuLayerClockTest, ThePushNotificationIsAskedOnEveryFifteenthFrame) {
    auto& push = static_cast<desktop::DesktopNotifications&>(*Platform::getInstance()->notifications);
    // Starting at 1 skips the frame at count 0. The fourteen calls below run at counts 1 to 14,
    // and the one after them at 15 sends the command.
    hud->updateFrameCount = 1;
    push.rewardId = "7";
    for (int32_t frame = 1; frame < 15; ++frame) hud->update(0);
    EXPECT_THAT(takeCommands(), testing::Not(testing::Contains("gfr")));
    hud->update(0);
    EXPECT_THAT(takeCommands(), testing::Contains("gfr"));

    // A reward id that is no number asks for nothing.
    push.rewardId = "none";
    // These fifteen calls run at counts 16 to 30, so they include a frame on which a valid id
    // would have been asked for.
    for (int32_t frame = 0; frame < 15; ++frame) hud->update(0);
    EXPECT_THAT(takeCommands(), testing::Not(testing::Contains("gfr")));
}

TEST_F(NewMenuLayerClockTest, AnOfferWaitingForItsAnimationResumesWhenTheDownloadCompletes) {
    // The end time is in milliseconds, one hour ahead, so the offer is still running.
    RechargeDataManager::getInstance()->addPurchaseExData(
        {{"id", "p1"}, {"status", 1}, {"json1", "hud_offer"}, {"endtime", server_timestamp() + 3'600'000}});
    hud->tryShowPurchaseEx();
    ASSERT_TRUE(hud->purchaseExPending);
    const std::string pending = hud->pendingPurchaseExResource;
    EXPECT_FALSE(pending.empty());
    EXPECT_FALSE(hud->purchaseExShown);

    // The animation arrives: an armature's layout and its one page.
    const auto packed = test::programFolder() / "../content/app/ui/new";
    const std::filesystem::path csb =
        std::filesystem::path(engine::FileUtils::getInstance()->getWritablePath()) / "csb";
    // The folder has to exist first, as copy_file does not create it.
    std::filesystem::create_directories(csb);
    // The shipped mission_guide files are copied under the offer's name. copy_file throws if a
    // source is missing or a target already exists, so the test fails here and not at a later
    // check.
    for (const auto& [from, to] :
         {std::pair{"mission_guide.csb", "hud_offer.csb"}, std::pair{"mission_guide0.png", "hud_offer0.png"},
          std::pair{"mission_guide0.plist", "hud_offer0.plist"}}) {
        std::filesystem::copy_file(packed / from, csb / to);
    }

    ASSERT_TRUE(ArmatureDownloadController::isArmatureDownloaded("hud_offer", 0));

    // Another download's end changes nothing; its own brings the offer back, which now goes on.
    notify("ui_purchase_ex_resource_downloaded", ValueMap{{"id", "other_files_"}});
    // The notification is matched by its id, so the offer stays pending until the id equals the
    // resource name it recorded.
    EXPECT_TRUE(hud->purchaseExPending);
    EXPECT_FALSE(hud->purchaseExShown);
    notify("ui_purchase_ex_resource_downloaded", ValueMap{{"id", pending}});
    EXPECT_FALSE(hud->purchaseExPending);
    EXPECT_TRUE(hud->purchaseExShown);
}

TEST_F(NewMenuLayerClockTest, TheMiniGameShowsItsShippedAnimationWithoutADownload) {
    FunctionDesc::addFunctionDesc(
        {{"id", "puzzle_game"}, {"open", 1}, {"json", "puzzle_button"}, {"end_time", server_timestamp() + 3'600'000}});
    ASSERT_TRUE(ArmatureWidget::isShipped("puzzle_button"));
    EXPECT_FALSE(ArmatureWidget::isShipped("not_shipped"));
    // The menu is still in its first stage, so the widget is given to it before doShowMiniGame is
    // called.
    hud->miniGameWidget = MenuMiniGameWidget::create();
    hud->addChild(hud->miniGameWidget);
    // Several passes check that repeated calls neither start a download nor lose the animation.
    for (int32_t pass = 0; pass < 3; ++pass) hud->doShowMiniGame();
    EXPECT_FALSE(DownloadController::getInstance()->getGroup("puzzle_button"));
    // Both levels are asserted, because the next line dereferences them.
    ASSERT_TRUE(hud->miniGameWidget->getArmature() && hud->miniGameWidget->getArmature()->getArmature());
    EXPECT_EQ(hud->miniGameWidget->getArmature()->getArmature()->getDataName(), "puzzle_button");
}

}  // namespace
