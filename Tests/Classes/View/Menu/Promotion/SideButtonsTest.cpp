/*
 * Exercises the HUD's side promotion buttons, and the popup windows that some of them open, inside
 * a live MainScene. A test puts an offer into a data manager, creates the button, lets frames or
 * seconds pass, then reads back captions, pictures, visibility and armatures. Taps go through the
 * widget's own click handler, or by position through the scene, and their effect is seen in the
 * screens opened, the commands on the socket, the posted notifications and the platform service
 * calls. The data managers are singletons shared by the whole process, so the fixture sets the
 * server clock before a test and clears the managers after it.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>

#include "Classes/Config/BlogConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/blog2.pb.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Building/CasinoData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Menu/Promotion/FacebookWindows.h"
#include "Classes/View/Menu/Promotion/FixedSideButtons.h"
#include "Classes/View/Menu/Promotion/OnlinePrizeGiftWidget.h"
#include "Classes/View/Menu/Promotion/PromotionButtons.h"
#include "Classes/View/Menu/Promotion/RateWindowWidget.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/Overlays.h"
#include "Desktop/DesktopPlatform.h"
#include "Engine/Animation/Armature.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Support/Nodes.h"

using engine::Vec2;
using engine::Widget;
using testing::ElementsAre;

namespace {

// The send is wrapped in a lambda, so listing the case at namespace scope does not itself call
// getInstance. The host window test below sees the same command leave when the gold window's
// Button_facebook is tapped.
const test::RequestCases kSideButtonRequests({{"fgmgr", [] { AccountManager::getInstance()->doCollectAllFbGold(); }}});

// Both constants are in seconds, the unit that in() takes. They must be multiplied by kMsPerSecond
// before being compared with a timestamp, as the badge test does.
constexpr int64_t kHour = 3600;
constexpr int64_t kDaySeconds = 86400;

// Keeps one scene per test and the readers that turn widgets, requests and log lines into plain
// strings. Those strings make a failed expectation show what stood on the button instead of a
// pointer or a bare false.
class SideButtonsTest : public test::GameViewTest {
protected:
    // The order matters. The platform is installed before the scene exists, and the two menu
    // factories are emptied before MainScene::create can use them. One frame then lets the scene
    // settle before the clock is set.
    SideButtonsTest() {
        services = desktop::installPlatform(folder.path());
        // The buttons are tried on their own; the scene's menu would drive them too.
        SceneLayerFactory<SceneMainMenu>::set(nullptr);
        SceneLayerFactory<SceneBottomMenu>::set(nullptr);
        main = add(MainScene::create());
        frames(1);
        // A fixed server second makes the offers start from the same moment on each run, whatever
        // the device clock reads.
        serverTimeIs(1'800'000'000);
        // Throws away what the scene sent while starting, so that exact expectations such as
        // ElementsAre("gid") see only requests caused by the test.
        socket->takeSent();
        posted.start();
    }
    // Offers are cleared first, then the scene leaves its parent and the fixture drops its own
    // reference, and the singletons are destroyed last. Destroying them earlier would leave the
    // scene and its buttons alive without the managers they read.
    ~SideButtonsTest() override {
        ActivityDataManager::getInstance()->resetAllData();
        RechargeDataManager::getInstance()->resetAllData();
        UserDataManager::getInstance()->resetAllData();
        if (main) main->removeFromParent();
        main = nullptr;
        engine::destroySingletons();
    }

    // Stores the distance between the two clocks, in milliseconds, and not a frozen time. Server
    // time therefore goes on moving with the client clock after the call, which is why checks made
    // after whole seconds compare only the start of a caption.
    static void serverTimeIs(int64_t seconds) {
        GameUser::getInstance()->setTimeDiff(seconds * kMsPerSecond - client_timestamp());
    }
    /// A server time in milliseconds, this many seconds from now.
    static int64_t in(int64_t seconds) { return server_timestamp() + seconds * kMsPerSecond; }

    // Gives "<hidden>" both for a label that is not visible and for one that is not found, so that
    // answer alone does not prove that the label exists. Some buttons keep their countdown in
    // another label, whose name is then passed in.
    static std::string caption(SideButtonWidget* button, const char* label = "Label_12") {
        auto* text = button->getButtonWidget()->findWidget<engine::Text>(label);
        return text && text->isVisible() ? text->getString() : "<hidden>";
    }
    static std::string pictureOf(Widget* parent, const char* name) {
        auto* image = parent->findWidget<engine::ImageView>(name);
        return image && image->getSpriteFrame() ? image->getSpriteFrame()->getName() : "<none>";
    }
    // Looks at the inner widget, which is shown and hidden apart from the SideButtonWidget around
    // it. A few tests check isVisible() on the outer widget instead, because there the whole
    // button goes.
    static bool buttonShown(SideButtonWidget* button) { return button->getButtonWidget()->isVisible(); }

    // Calls onClick directly with a touch at the target's middle, so the result is the widget's
    // own answer to whether it took the tap. Nothing else in the scene gets a chance to take it
    // first. The Ref keeps the touch alive for the length of the call.
    template <class T>
    bool tapOn(T* widget, const engine::Node* target) {
        const engine::Ref<engine::Touch> touch = engine::makeRef<engine::Touch>(test::worldMiddleOf(target));
        return widget->onClick(touch.get());
    }
    // The same for a bare point, used mostly to show that a tap beside the widget is refused.
    template <class T>
    bool tapAt(T* widget, Vec2 at) {
        const engine::Ref<engine::Touch> touch = engine::makeRef<engine::Touch>(at);
        return widget->onClick(touch.get());
    }

    // Empties the socket's record as it reads, so each call reports only the commands sent since
    // the one before.
    std::vector<std::string> takeCommands() {
        std::vector<std::string> commands;
        for (const auto& request : socket->takeSent()) commands.push_back(request.getCommand());
        return commands;
    }
    /// The screens that the scene was asked to show since the last look, as it logs them.
    std::vector<std::string> takeShows() {
        std::vector<std::string> shows;
        const std::vector<std::string> lines = log.lines();
        for (size_t index = linesSeen; index < lines.size(); ++index) {
            const std::string& line = lines[index];
            if (const auto end = line.find(": no screen yet"); end != std::string::npos) {
                // The name lies between the last space before the marker and the marker itself. In
                // a line such as "show CheckinLayer: no screen yet" the marker is at 17 and the
                // space at 4, so 12 characters from 5 are taken. Without a space, rfind gives
                // npos, the unsigned sums wrap to start 0 and length end, and the whole text
                // before the marker is taken.
                shows.push_back(line.substr(line.rfind(' ', end) + 1, end - line.rfind(' ', end) - 1));
            }
        }
        // Moves past all lines read, matching or not, so a screen is reported once.
        linesSeen = lines.size();
        return shows;
    }

    std::shared_ptr<desktop::ServiceRecord> services;
    // Index of the first log line that takeShows has not read yet.
    size_t linesSeen = 0;
    // Started at the end of the constructor, so notifications posted while the scene was being set
    // up are not in it.
    test::PostRecorder posted;
    // An owning reference besides the one the scene's parent holds, so the scene stays valid until
    // the destructor lets it go.
    engine::Ref<MainScene> main;
};

// Each offer's button: what it shows once the HUD has shown it, and that it hides itself when its offer is gone.
TEST_F(SideButtonsTest, OfferButtonsCountDownFromTheirDataAndHideWhenTheOfferIsGone) {
    ActivityDataManager* activities = ActivityDataManager::getInstance();
    struct Case {
        const char* name;
        // Adds the data and creates the button in one step, run inside the loop. The ends given by
        // in() are thus counted from the moment the case starts and not from when the table was
        // built, so slow earlier cases cannot eat into a later countdown.
        std::function<SideButtonWidget*()> make;
        // The entry points differ in name and arguments, so each case casts to the class that its
        // own make returned. The cast is unchecked: the two lambdas of a case must name the same
        // class.
        std::function<void(SideButtonWidget*)> show;
        std::string shown;
        /// Ends the offer; empty for the buttons whose hiding is the HUD's.
        std::function<void()> end;
    };
    const std::vector<Case> cases{
        {"limit invite",
         [&] {
             // One second under an hour, 3599 seconds, reads 59:59 with no hours part. The wheel
             // case below, with exactly 3600, reads 01:00:00.
             activities->addLimitInviteData({{"self_invite_code", "K1"}, {"end_time", in(kHour - 1)}, {"json", ""}});
             return MenuLimitInviteWidget::create();
         },
         [](SideButtonWidget* b) { static_cast<MenuLimitInviteWidget*>(b)->updateShow("K1"); }, "59:59"},
        {"recall back",
         [&] {
             // 86400 + 3600 + 61 seconds is one day, one hour, one minute and one second, which
             // reads "1d 01:01:01" and so shows each part of the long form.
             activities->addRecallBackData(
                 {{"end_time", in(kDaySeconds + kHour + 61)}, {"json", "recall_back_button"}});
             return MenuRecallBackWidget::create();
         },
         [](SideButtonWidget* b) { static_cast<MenuRecallBackWidget*>(b)->updateShow(); }, "1d 01:01:01"},
        {"recall reward",
         [&] {
             activities->addRecallRewardData({{"end_time", in(2 * kHour)}, {"json", "recall_reward_button"}});
             return MenuRecallRewardWidget::create();
         },
         [](SideButtonWidget* b) { static_cast<MenuRecallRewardWidget*>(b)->updateShow(); }, "02:00:00"},
        {"treasure before its end",
         [&] {
             // While end_time is ahead the caption counts to it: 90 seconds read 01:30, and the
             // later close_time plays no part.
             activities->addTreasureData(
                 {{"json", "limit_casino_json_1"}, {"end_time", in(90)}, {"close_time", in(600)}});
             return MenuTreasureWidget::create();
         },
         [](SideButtonWidget* b) { static_cast<MenuTreasureWidget*>(b)->updateShow(); }, "01:30",
         [&] { activities->clearTreasureData(); }},
        {"treasure after its end counts to its close",
         [&] {
             // With end_time five seconds past, the caption turns to close_time, and 600 seconds
             // read 10:00. The button hides only when close_time has passed too, as the end step
             // of this case shows.
             activities->addTreasureData(
                 {{"json", "limit_casino_json_1"}, {"end_time", in(-5)}, {"close_time", in(600)}});
             return MenuTreasureWidget::create();
         },
         [](SideButtonWidget* b) { static_cast<MenuTreasureWidget*>(b)->updateShow(); }, "10:00",
         [&] {
             activities->addTreasureData({{"end_time", in(-5)}, {"close_time", in(-1)}});
         }},
        {"prize wheel with a free spin",
         [&] {
             // A free spin replaces the countdown, although the offer's end is an hour away just
             // as in the next case.
             activities->addZhuanpanData({{"json", "prize_wheel"}, {"end_time", in(kHour)}, {"free_times", 1}});
             return MenuZhuanpanWidget::create();
         },
         [](SideButtonWidget* b) { static_cast<MenuZhuanpanWidget*>(b)->updateShow(); }, "Free!",
         [&] {
             activities->addZhuanpanData({{"end_time", in(-1)}});
         }},
        {"prize wheel without one",
         [&] {
             activities->addZhuanpanData({{"json", "prize_wheel"}, {"end_time", in(kHour)}, {"free_times", 0}});
             return MenuZhuanpanWidget::create();
         },
         [](SideButtonWidget* b) { static_cast<MenuZhuanpanWidget*>(b)->updateShow(); }, "01:00:00",
         [&] { activities->clearZhuanpanData(); }},
        {"special purchase",
         [&] {
             RechargeDataManager::getInstance()->addPurchaseExData(
                 {{"id", "P1"}, {"status", 1}, {"endtime", in(30)}, {"json1", ""}});
             return MenuPurchaseExWidget::create();
         },
         [](SideButtonWidget* b) { static_cast<MenuPurchaseExWidget*>(b)->updateGiftBag("P1"); }, "00:30",
         [&] { RechargeDataManager::getInstance()->resetAllData(); }},
        {"subscription invitation",
         [&] {
             // With status 0 the button appears without a countdown, even though the data carries
             // an end. The next case has status 1 and counts to next_reward_time, ten minutes
             // away, and not to the end three days away.
             activities->addGoldclubData({{"status", 0}, {"end_time", in(kDaySeconds)}});
             return DingyueWidget::create();
         },
         [](SideButtonWidget* b) { static_cast<DingyueWidget*>(b)->updateShow(); }, "<hidden>",
         [&] { activities->clearGoldclubData(); }},
        {"subscriber's next reward",
         [&] {
             activities->addGoldclubData(
                 {{"status", 1}, {"end_time", in(3 * kDaySeconds)}, {"next_reward_time", in(600)}});
             return DingyueWidget::create();
         },
         [](SideButtonWidget* b) { static_cast<DingyueWidget*>(b)->updateShow(); }, "10:00",
         [&] { activities->clearGoldclubData(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SideButtonWidget* button = add(test.make(), {20, 400});
        ASSERT_NE(button, nullptr);
        // Either flag may keep a new button out of sight, so the check fails only when both say
        // visible.
        EXPECT_FALSE(button->isVisible() && buttonShown(button)) << "a button waits for the HUD";
        test.show(button);
        frames(1);
        EXPECT_TRUE(buttonShown(button));
        EXPECT_EQ(caption(button), test.shown);
        auto* subscription = dynamic_cast<DingyueWidget*>(button);
        // The subscription button may carry a day badge where the others have an armature. The
        // cast gives null for the other classes, which must therefore have the armature.
        EXPECT_TRUE(button->getArmature() || (subscription && subscription->dayBadge)) << "its emblem or its badge";
        if (test.end) {
            test.end();
            // A button looks at its data on every tenth frame, so ten frames are sure to hold one
            // refresh wherever the count stands.
            frames(10);
            EXPECT_FALSE(buttonShown(button));
        }
        button->removeFromParent();
        // Several cases feed the same kind of offer, such as the two treasures and the two wheels.
        // Clearing between them keeps the fields of one case from reaching the next.
        activities->resetAllData();
        RechargeDataManager::getInstance()->resetAllData();
    }
    EXPECT_THAT(log.takeFaults(), testing::IsEmpty());
}

// Follows one offer of 100 seconds. The caption is 01:40 at once, 01:30 on the first frame after a
// ten second jump, still 01:30 for nine frames after a second jump, and 01:20 on the tenth. Other
// tests here rely on this rhythm when they wait 10 or 11 frames.
TEST_F(SideButtonsTest, AButtonRefreshesOnItsFirstFrameThenOnEveryTenth) {
    ActivityDataManager::getInstance()->addRecallRewardData({{"end_time", in(100)}, {"json", "recall_reward_button"}});
    auto* button = add(MenuRecallRewardWidget::create(), {20, 400});
    // The show writes the caption itself; no frame has passed when it is read.
    button->updateShow();
    EXPECT_EQ(caption(button), "01:40");
    serverTimeIs(server_timestamp_seconds() + 10);
    frames(1);  // the first frame refreshes
    EXPECT_EQ(caption(button), "01:30");
    serverTimeIs(server_timestamp_seconds() + 10);
    frames(9);
    EXPECT_EQ(caption(button), "01:30");
    frames(1);
    EXPECT_EQ(caption(button), "01:20");
}

TEST_F(SideButtonsTest, AShowWithTheSameAnimationKeepsItsArmatureAndANewOneReplacesIt) {
    ActivityDataManager* activities = ActivityDataManager::getInstance();
    // Both offers name the same animation and differ only in their code, so a change of armature
    // can come only from the change of offer.
    activities->addLimitInviteData(
        {{"self_invite_code", "K1"}, {"end_time", in(kHour)}, {"json", "ui_animation_invite_1"}});
    activities->addLimitInviteData(
        {{"self_invite_code", "K2"}, {"end_time", in(kHour)}, {"json", "ui_animation_invite_1"}});
    auto* button = add(MenuLimitInviteWidget::create(), {20, 400});
    button->updateShow("K1");
    ArmatureWidget* first = button->getArmature();
    ASSERT_NE(first, nullptr);
    button->updateShow("K1");
    EXPECT_EQ(button->getArmature(), first);
    // Another offer with the same animation still gets an armature of its own, and only one stands on the button.
    button->updateShow("K2");
    EXPECT_NE(button->getArmature(), first);
    // Adding the bool counts one for each child that is an armature. A replaced armature left on
    // the button would make the sum 2.
    int32_t armatures = 0;
    for (const auto& child : button->getButtonWidget()->getChildren()) {
        armatures += dynamic_cast<ArmatureWidget*>(child.get()) != nullptr;
    }
    EXPECT_EQ(armatures, 1);
}

TEST_F(SideButtonsTest, TheWheelAndTreasureKeepTheArmatureMadeForAnAnimationThatTheirFileNamesOtherwise) {
    // The offers name animations that the casino sheet holds under another name, or none at all.
    ActivityDataManager* activities = ActivityDataManager::getInstance();
    for (const std::string json : {"prize_wheel", ""}) {
        activities->addZhuanpanData({{"json", json}, {"end_time", in(kHour)}, {"free_times", 1}});
        activities->addTreasureData({{"json", json}, {"end_time", in(kHour)}, {"close_time", in(kDaySeconds)}});
        auto* wheel = add(MenuZhuanpanWidget::create(), {20, 400});
        auto* treasure = add(MenuTreasureWidget::create(), {120, 400});
        wheel->updateShow();
        treasure->updateShow();
        // Holds references and not bare pointers. If a button did drop its armature, the old one
        // would stay allocated, a new one could not get the same address, and the comparison below
        // would notice the change.
        const engine::Ref<ArmatureWidget> wheelArmature(wheel->getArmature());
        const engine::Ref<ArmatureWidget> treasureArmature(treasure->getArmature());
        ASSERT_NE(wheelArmature.get(), nullptr) << json;
        ASSERT_NE(treasureArmature.get(), nullptr) << json;
        // Lets the buttons' own refresh run and then shows them again, three times, as repeated
        // passes of the HUD would. Rebuilding on each pass would restart the animation and could
        // log a fault each time.
        for (int pass = 0; pass < 3; ++pass) {
            frames(1);
            wheel->updateShow();
            treasure->updateShow();
        }
        EXPECT_EQ(wheel->getArmature(), wheelArmature.get()) << json;
        EXPECT_EQ(treasure->getArmature(), treasureArmature.get()) << json;
        EXPECT_THAT(log.takeFaults(), testing::IsEmpty()) << json;
        wheel->removeFromParent();
        treasure->removeFromParent();
    }
}

TEST_F(SideButtonsTest, TheCalendarShowsWhileADayIsLeftToCollectAndKeepsItsFirstAnimation) {
    // Both calendars used below are released beforehand, so whether the button shows depends only
    // on the days collected.
    ConfigManager::getInstance()->setCheckinReleaseIds(ValueVector{1, 2});
    ActivityDataManager* activities = ActivityDataManager::getInstance();
    auto* calendar = add(MenuCheckinRewardWidget::create(), {20, 400});
    // Every reward of the calendar collected: nothing to show.
    activities->addCheckinDatas(ValueVector{
        ValueMap{{"calendar_id", 1}, {"user_para", ValueVector{1, 2}}, {"user_reward", ValueVector{1, 2}}}});
    calendar->updateShow();
    EXPECT_FALSE(buttonShown(calendar));
    // Days 1 and 2 are reached and only 1 is collected, so day 2 is left and the button appears.
    // Before this, both lists held 1 and 2 and nothing was left.
    activities->addCheckinDatas(
        ValueVector{ValueMap{{"calendar_id", 1}, {"user_para", ValueVector{1, 2}}, {"user_reward", ValueVector{1}}}});
    calendar->updateShow();
    EXPECT_TRUE(buttonShown(calendar));
    EXPECT_EQ(caption(calendar), "<hidden>") << "the calendar has no countdown";
    ArmatureWidget* first = calendar->getArmature();
    ASSERT_NE(first, nullptr);
    // Calendar 2 also has a day left, 7, since only 3 of 3 and 7 is collected. The button stays
    // up, yet keeps the armature made for calendar 1.
    activities->addCheckinDatas(
        ValueVector{ValueMap{{"calendar_id", 2}, {"user_para", ValueVector{3, 7}}, {"user_reward", ValueVector{3}}}});
    calendar->updateShow();
    EXPECT_EQ(calendar->getArmature(), first);
}

TEST_F(SideButtonsTest, TheSpecialPurchaseShowsOnlyOverTheCityAndAnOpenOfferOutlivesItsEnd) {
    RechargeDataManager::getInstance()->addPurchaseExData(
        {{"id", "P1"}, {"status", 2}, {"endtime", in(5)}, {"json1", ""}});
    auto* button = add(MenuPurchaseExWidget::create(), {20, 400});
    button->updateGiftBag("P1");
    EXPECT_TRUE(buttonShown(button));
    // Puts the clock 55 seconds past the end of the five second offer. The caption stops at
    // 00:00:00 and does not go negative.
    serverTimeIs(server_timestamp_seconds() + 60);
    frames(10);
    EXPECT_TRUE(buttonShown(button)) << "status 2 stays after its end";
    EXPECT_EQ(caption(button), "00:00:00");
    // The mode is noticed at the button's next refresh and not at once, hence the ten frames after
    // each change.
    main->setSceneMode(MainScene::kWorldMapMode);
    frames(10);
    EXPECT_FALSE(buttonShown(button));
    main->setSceneMode(MainScene::kCityMode);
    frames(10);
    EXPECT_TRUE(buttonShown(button));
}

// The badge has two digits; a count beyond them shows its nearest end rather than reading past the pictures. The days
// are counted on the server's clock, as the countdown beside them is, whatever the device's own clock says.
TEST_F(SideButtonsTest, TheSubscribersBadgeShowsTheDaysLeftInTwoDigits) {
    // A precondition of the test. If the two clocks stood close together, a badge that counted on
    // the device's clock would show the same digits and the cases below would prove nothing.
    ASSERT_GT(std::llabs(server_timestamp() - client_timestamp()), 100 * kDaySeconds * kMsPerSecond);
    // Digit n has the picture numbered 13 + n: 12 days give 14 and 15, and 7 days give 13 for the
    // leading zero and 20. A count of 150 is held at 99, so both are 22, and -3 is held at 0, so
    // both are 13.
    const struct {
        int64_t days;
        const char* left;
        const char* right;
    } cases[] = {{12, "gold_clup_pic_14", "gold_clup_pic_15"},
                 {7, "gold_clup_pic_13", "gold_clup_pic_20"},
                 {150, "gold_clup_pic_22", "gold_clup_pic_22"},
                 {-3, "gold_clup_pic_13", "gold_clup_pic_13"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.days);
        // The end is one second short of whole days, so a part of a day must count as a full one:
        // 12 * 86400 - 1 seconds still show 12. Cutting the fraction off would show 11.
        ActivityDataManager::getInstance()->addGoldclubData(
            {{"status", 1}, {"end_time", in(test.days * kDaySeconds - 1)}, {"next_reward_time", in(60)}});
        auto* button = add(DingyueWidget::create(), {20, 400});
        button->updateShow();
        ASSERT_NE(button->dayBadge, nullptr);
        // Only the start of the frame's name is compared, so whatever follows the number, such as
        // a file ending, does not matter.
        EXPECT_THAT(pictureOf(button->dayBadge, "Image_left"), testing::StartsWith(test.left));
        EXPECT_THAT(pictureOf(button->dayBadge, "Image_right"), testing::StartsWith(test.right));
        button->removeFromParent();
    }
}

TEST_F(SideButtonsTest, TheShopButtonsStripCountsDownOnlyForABag) {
    auto* button = add(MenuGiftBagWidget::create(), {20, 400});
    // Eleven frames pass both the first-frame refresh and the one on the tenth frame after it, so
    // the strip stays hidden because there is no bag and not because nothing has been refreshed.
    frames(11);
    EXPECT_EQ(caption(button, "Label_time"), "<hidden>");
    EXPECT_FALSE(button->getButtonWidget()->findWidget("Image_11")->isVisible());
    RechargeDataManager::getInstance()->addGiftBagData(
        {{"id", 3}, {"show_json", 1}, {"endtime", in(kHour)}, {"json", ""}});
    // Fills the strip within the call; no frame is needed before the label is read.
    button->updateGiftBag(3, false);
    EXPECT_EQ(caption(button, "Label_time"), "01:00:00");
    EXPECT_TRUE(button->getButtonWidget()->findWidget("Image_11")->isVisible());
}

TEST_F(SideButtonsTest, TheRotatingGiftBagShowsEachEligibleBagForSevenSecondsInKeyOrder) {
    RechargeDataManager* recharge = RechargeDataManager::getInstance();
    recharge->addGiftBagData({{"id", 3}, {"show_json", 1}, {"endtime", in(kHour)}, {"json", ""}});
    recharge->addGiftBagData({{"id", 5}, {"show_json", 1}, {"endtime", in(2 * kHour)}, {"json", ""}});
    // This bag and the two after it each fail on one point: show_json is 0, the end has passed, or
    // the end is 0. An end of 0 does not mean a bag without end here, since bag 7 never gets a
    // turn.
    recharge->addGiftBagData({{"id", 4}, {"show_json", 0}, {"endtime", in(kHour)}});
    recharge->addGiftBagData({{"id", 6}, {"show_json", 1}, {"endtime", in(-1)}});
    recharge->addGiftBagData({{"id", 7}, {"show_json", 1}, {"endtime", 0}});
    auto* button = add(MenuGiftBagWidget::create(), {20, 400});
    button->updateGiftBagByAnimNames(true, true);
    frames(1);
    // Starts with the bag shown before any turn and adds one per seven seconds. With 3 and 5
    // eligible the list becomes 3, 5, 3, 5, which also shows the wrap from the last key back to
    // the first.
    std::vector<int32_t> shown{button->shownBagId};
    EXPECT_EQ(caption(button, "Label_time"), "01:00:00");
    for (int32_t turn = 0; turn < 3; ++turn) {
        seconds(7);
        shown.push_back(button->shownBagId);
    }
    EXPECT_THAT(shown, ElementsAre(3, 5, 3, 5));
    EXPECT_EQ(button->getButtonWidget()->getChildByTag(MenuGiftBagWidget::kRotatingTag), button->getArmature());

    // Once no bag is left the rotation stops for good.
    recharge->resetAllData();
    // Eight seconds are longer than one turn of seven, so the rotation meets the empty list at
    // least once.
    seconds(8);
    EXPECT_FALSE(buttonShown(button));
    EXPECT_FALSE(button->hasBags);
    // A valid bag returns, and a full turn later the button is still hidden: new data alone does
    // not restart a rotation that has stopped.
    recharge->addGiftBagData({{"id", 3}, {"show_json", 1}, {"endtime", in(kHour)}});
    seconds(8);
    EXPECT_FALSE(buttonShown(button));
}

TEST_F(SideButtonsTest, TheMiniGameCaptionTakesTurnsWithItsCountdownWhileAPuzzleIsWaiting) {
    FunctionDesc::addFunctionDesc(
        {{"id", "puzzle_game"}, {"open", 1}, {"json", "puzzle_button"}, {"end_time", in(kDaySeconds)}});
    auto* button = add(MenuMiniGameWidget::create(), {20, 400});
    button->updateShow();
    ASSERT_NE(button->getArmature(), nullptr);
    EXPECT_EQ(button->getArmature()->getArmature()->getDataName(), "puzzle_button");
    button->playable = true;
    // Each turn of the blink takes three seconds and counts one: odd turns show the countdown, even ones the caption.
    frames(1);
    // Half a turn in, so the later steps of three seconds also land in the middle of turns, at
    // 1.5, 4.5 and 7.5 seconds, away from the moments of change. Only "23:59:" is compared because
    // the seconds run on meanwhile.
    seconds(1.5f);
    EXPECT_THAT(caption(button), testing::StartsWith("23:59:"));
    seconds(3.0f);
    EXPECT_EQ(caption(button), "Play!");
    seconds(3.0f);
    EXPECT_THAT(caption(button), testing::StartsWith("23:59:"));
    button->playable = false;
    // One frame is enough to end the blink once playable is false; the button does not wait for
    // the turn to finish.
    frames(1);
    EXPECT_FALSE(button->blinking);
    EXPECT_NE(caption(button), "Play!");
}

TEST_F(SideButtonsTest, TheMiniGameAnimationIsMadeAgainOnlyWhenTheOfferNamesAnother) {
    // An animation that the app does not hold: the button shows its file's armature, under that file's name.
    FunctionDesc::addFunctionDesc(
        {{"id", "puzzle_game"}, {"open", 1}, {"json", "puzzle_spring"}, {"end_time", in(kDaySeconds)}});
    auto* button = add(MenuMiniGameWidget::create(), {20, 400});
    button->updateShow();
    // An owning reference, so the old armature keeps its address until the end of the test, and
    // the inequality after the offer changes cannot be spoilt by a new one placed there.
    const engine::Ref<ArmatureWidget> first(button->getArmature());
    ASSERT_NE(first.get(), nullptr);
    for (int pass = 0; pass < 3; ++pass) button->updateShow();
    EXPECT_EQ(button->getArmature(), first.get());
    // The stand-in lacks the movement, which is told once: the animation was made once.
    EXPECT_THAT(log.takeFaults(), ElementsAre("Armature limit_casino_json_1 has no movement puzzle_spring"));

    // The same id with another json replaces the description, and this time the app holds the
    // animation, so the armature bears the offer's own name.
    FunctionDesc::addFunctionDesc(
        {{"id", "puzzle_game"}, {"open", 1}, {"json", "puzzle_button"}, {"end_time", in(kDaySeconds)}});
    button->updateShow();
    ASSERT_NE(button->getArmature(), first.get());
    EXPECT_EQ(button->getArmature()->getArmature()->getDataName(), "puzzle_button");
}

TEST_F(SideButtonsTest, OfferTapsOpenTheirScreensAndSendTheirRequests) {
    ActivityDataManager* activities = ActivityDataManager::getInstance();
    activities->addLimitInviteData({{"self_invite_code", "K1"}, {"end_time", in(kHour)}, {"json", ""}});
    auto* invite = add(MenuLimitInviteWidget::create(), {20, 400});
    invite->updateShow("K1");
    EXPECT_FALSE(tapAt(invite, {600, 1000}));
    EXPECT_TRUE(tapOn(invite, invite->getButtonWidget()));
    EXPECT_THAT(takeCommands(), ElementsAre("gid"));
    EXPECT_NE(main->find(ScreenId::LimitInviteLayer), nullptr);
    invite->removeFromParent();

    // Without advert data the advert button takes no tap; with it the reward opens and the data goes.
    auto* advert = add(MenuAdRewardWidget::create(), {20, 400});
    // Shown by hand, so that the refused tap below is due to the missing advert data and not to a
    // hidden button.
    advert->getButtonWidget()->setVisible(true);
    EXPECT_FALSE(tapOn(advert, advert->getButtonWidget()));
    activities->addAdRewardData({{"title", "Gold"}, {"tips", "Gold"}, {"json", ""}});
    EXPECT_TRUE(tapOn(advert, advert->getButtonWidget()));
    EXPECT_EQ(activities->getAdRewardData(), nullptr);
    advert->removeFromParent();

    activities->addZhuanpanData({{"json", "prize_wheel"}, {"end_time", in(kHour)}});
    auto* wheel = add(MenuZhuanpanWidget::create(), {20, 400});
    wheel->updateShow();
    // The second wheel in its own mode, the first in any other.
    LocalDataManager::getInstance()->setZhuanpanMode(2);
    EXPECT_TRUE(tapOn(wheel, wheel->getButtonWidget()));
    EXPECT_NE(main->find(ScreenId::BZhuanpanLayer), nullptr);
    EXPECT_EQ(main->find(ScreenId::ZhuanpanLayer), nullptr);
    LocalDataManager::getInstance()->setZhuanpanMode(1);
    EXPECT_TRUE(tapOn(wheel, wheel->getButtonWidget()));
    EXPECT_NE(main->find(ScreenId::ZhuanpanLayer), nullptr);
    // Clears both wheel screens away before the next button is tried.
    main->closeUILayers();
    wheel->removeFromParent();

    auto* calendar = add(MenuCheckinRewardWidget::create(), {20, 400});
    // No calendar data was added, so the button would not show itself; the tap is tried on its
    // own.
    calendar->getButtonWidget()->setVisible(true);
    EXPECT_TRUE(tapOn(calendar, calendar->getButtonWidget()));
    EXPECT_NE(main->find(ScreenId::CheckinLayer), nullptr);
    EXPECT_EQ(posted.paramsOf("ui_guide_trigger")["id"].asString(), "first_click_login_gift");
    takeShows();
}

TEST_F(SideButtonsTest, FixedButtonsFollowTheirDataAndOpenTheirWindows) {
    // The fan page button shows only with an address, and opens the like window.
    auto* like = add(FacebookLikeMenuWidget::create(), {20, 400});
    EXPECT_FALSE(buttonShown(like));
    FacebookLikeUrl::setFacebookLikeUrl({{"url", "https://example.org/page"}});
    // These fixed buttons look at their data once a second, and the extra tenth carries the wait
    // past that tick.
    seconds(1.1f);
    EXPECT_TRUE(buttonShown(like));
    EXPECT_TRUE(tapOn(like, like->getButtonWidget()));

    auto* join = add(MenuJoinAllianceWidget::create(), {200, 400});
    EXPECT_EQ(caption(join), "Free gold");
    EXPECT_TRUE(tapOn(join, join->getButtonWidget()));
    EXPECT_EQ(posted.paramsOf("ui_open_alliance_layer")["show_join_alliance_window"].asInt(), 1);

    auto* rate = add(MenuRateWidget::create(), {400, 400});
    EXPECT_TRUE(tapOn(rate, rate->getButtonWidget()));
    EXPECT_FALSE(rate->isVisible());
    auto* popups = dynamic_cast<CommonPopupLayer*>(main->find(ScreenId::CommonPopupLayer));
    ASSERT_NE(popups, nullptr);
    EXPECT_EQ(popups->getKind(), CommonPopupLayer::kRate);

    ActivityDataManager::getInstance()->addGetFbGoldData(
        {{"id", 2}, {"diamond", 50}, {"facebook_name", "Ann"}, {"timestamp", in(2 * kHour)}});
    auto* gold = add(MenuFbGoldWidget::create(), {20, 600});
    EXPECT_EQ(caption(gold), "00:00") << "the first check comes after a second";
    seconds(1.1f);
    // About a second of the two hours has gone, which gives 01:59:58 or a value near it. Comparing
    // up to "01:59:5" leaves room for the time the test itself takes.
    EXPECT_THAT(caption(gold), testing::StartsWith("01:59:5"));
    EXPECT_TRUE(tapOn(gold, gold->getButtonWidget()));
    EXPECT_FALSE(gold->isVisible());
    // Read through the pointer fetched after the rate tap: the same popup layer now hosts the gold
    // window, and no second one was opened.
    EXPECT_EQ(popups->getKind(), CommonPopupLayer::kFbGold);
}

TEST_F(SideButtonsTest, TheCasinoButtonShowsWhileAFreeDrawIsLeftOutsideTheNewPlayersTutorial) {
    auto* casino = add(CasinoMenuWidget::create(), {20, 400});
    // From its first frame: a free draw that is not there is never offered, not even for the first second.
    EXPECT_FALSE(buttonShown(casino));
    // The armature may not have been made yet, so the check passes when there is none and
    // otherwise demands that it be hidden.
    EXPECT_FALSE(casino->getArmature() && casino->getArmature()->isVisible());
    seconds(1.1f);
    EXPECT_FALSE(buttonShown(casino));
    CasinoData::setCasinoData({{"user_casino", ValueMap{{"free_times", 2}}}});
    seconds(1.1f);
    // Two free draws are there now, but the tutorial also keeps the button away. The expected
    // value is read from NewTutorialConfig, so the check holds in either state.
    EXPECT_EQ(buttonShown(casino), !NewTutorialConfig::isInNewUserTutorial());
}

TEST_F(SideButtonsTest, TheBlogButtonCountsTheNewPostsAndHidesWithoutThem) {
    auto* blog = add(BlogMenuWidget::create(), {20, 400});
    EXPECT_FALSE(buttonShown(blog));
    // Each post is marked new and is inside its time, released a minute ago and running for
    // another day, so both count and the label reads 2.
    for (int32_t id = 1; id <= 2; ++id) {
        com::protobuf::config::Blog2ProtoConfig post;
        post.set_id(id);
        post.set_new_message(1);
        post.set_release(in(-60));
        post.set_release_end(in(kDaySeconds));
        BlogConfig::addBlogConfig(post);
    }
    seconds(1.1f);
    EXPECT_TRUE(buttonShown(blog));
    EXPECT_EQ(caption(blog, "Label_9"), "2");
    EXPECT_TRUE(tapOn(blog, blog->getButtonWidget()));
    EXPECT_NE(main->find(ScreenId::SettingBlogListLayer), nullptr);
    BlogConfig::resetBlogConfig();
    seconds(1.1f);
    EXPECT_FALSE(buttonShown(blog));
}

TEST_F(SideButtonsTest, TheFirstPurchaseBoxFollowsItsGiftAndHidesDuringTheBullGuide) {
    UserDataManager* users = UserDataManager::getInstance();
    users->addFirstPurchaseGiftData({{"first_purchase_status", 1}, {"first_purchase_expired_time", in(kHour)}});
    auto* box = add(FirstPurchaseGiftWidget::create(), {20, 400});
    ASSERT_NE(box->getArmature(), nullptr);
    EXPECT_TRUE(box->getArmature()->isVisible());
    frames(9);
    EXPECT_EQ(caption(box), "00:00") << "the layout's text until the tenth frame";
    frames(1);
    EXPECT_EQ(caption(box), "01:00:00");
    // Set directly in place of running the guide. The whole box hides at its next refresh, not
    // just its inner widget.
    users->bullGuideRunning = true;
    frames(10);
    EXPECT_FALSE(box->isVisible());
    users->bullGuideRunning = false;
    // With status 2 the box comes back once the guide is over, without its countdown but still
    // open to taps.
    users->addFirstPurchaseGiftData({{"first_purchase_status", 2}});
    notify("fpr");
    frames(10);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->countdownPanel->isVisible());
    EXPECT_TRUE(tapOn(box, box->getArmature()));
}

// The online prize.

TEST_F(SideButtonsTest, TheOnlinePrizeCountsDownAndReportsItselfDueOnce) {
    UserDataManager* users = UserDataManager::getInstance();
    // This endtime goes in as seconds, while most offers here take milliseconds from in(). The 65
    // seconds read 01:05.
    const int64_t end = server_timestamp_seconds() + 65;
    users->addOnlinePrizeData({{"id", 1}, {"status", 0}, {"endtime", end}});
    auto* chest = add(OnlinePrizeGiftWidget::create(), {20, 400});
    frames(1);
    auto* label = chest->countdownPanel->findWidget<engine::Text>("Label_12");
    EXPECT_EQ(label->getString(), "01:05");
    EXPECT_EQ(label->getTextColor(), engine::colors::kWhite);
    EXPECT_TRUE(chest->chestAnimation->isVisible());
    EXPECT_FALSE(chest->secretAnimation->isVisible());
    // A tap on the closed chest shows how long is left.
    EXPECT_TRUE(tapOn(chest, chest->chestAnimation->getArmature()));
    EXPECT_NE(main->find(ScreenId::OnlinePrizeRewardDialog), nullptr);

    // One second past the end of the 65 second prize. At its next refresh the chest hides the
    // countdown and moves the prize from status 0 to 1 itself, without an answer from the server.
    serverTimeIs(server_timestamp_seconds() + 66);
    frames(10);
    EXPECT_FALSE(chest->countdownPanel->isVisible());
    EXPECT_EQ(users->getOnlinePrizeData()->getStatus(), 1);
    // Three more refreshes with the prize still due would each send another report if the chest
    // did not remember the first.
    frames(30);
    // The scene's bottom bar asks for the chat meanwhile; the prize is reported once.
    EXPECT_EQ(std::ranges::count(takeCommands(), "opc"), 1);
    // The server tells of the same prize again while the report is on its way, as a reload does: still once.
    users->addOnlinePrizeData({{"id", 1}, {"status", 0}, {"endtime", end}});
    frames(30);
    EXPECT_EQ(std::ranges::count(takeCommands(), "opc"), 0);

    notify("ui_online_prize_completed");
    EXPECT_EQ(chest->chestAnimation->getAnimation()->getCurrentMovementName(), "shake");
    EXPECT_FALSE(tapAt(chest, {600, 1100}));
}

TEST_F(SideButtonsTest, WithoutAPrizeTheChestShowsNeitherItselfNorACountdown) {
    // As after a login whose answer brought no prize.
    UserDataManager::getInstance()->resetAllData();
    auto* chest = add(OnlinePrizeGiftWidget::create(), {20, 400});
    // Covers the first refresh and the next one, so neither of them brings the chest or its
    // countdown up.
    frames(11);
    EXPECT_FALSE(chest->countdownPanel->isVisible());
    EXPECT_FALSE(chest->chestAnimation->isVisible());
    EXPECT_FALSE(chest->secretAnimation->isVisible());
}

TEST_F(SideButtonsTest, AClaimableSecretPrizeTakesTheChestsPlaceWithARedCountdown) {
    UserDataManager* users = UserDataManager::getInstance();
    // An ordinary prize with ten minutes left stands beside the secret one. The caption of 01:30
    // comes from the secret prize's 90 seconds, which shows that the secret one wins while both
    // exist.
    users->addOnlinePrizeData({{"id", 1}, {"status", 0}, {"endtime", server_timestamp_seconds() + 600}});
    users->addSecretPrizeData({{"secret_prize_id", 3},
                               {"datetime", in(90)},
                               {"reward_content", ValueMap{{"item", ValueMap{{"1000010", 1}}}}}});
    auto* chest = add(OnlinePrizeGiftWidget::create(), {20, 400});
    frames(1);
    EXPECT_TRUE(chest->secretAnimation->isVisible());
    EXPECT_FALSE(chest->chestAnimation->isVisible());
    auto* label = chest->countdownPanel->findWidget<engine::Text>("Label_12");
    EXPECT_EQ(label->getString(), "01:30");
    EXPECT_EQ(label->getTextColor(), engine::colors::kRed);
    EXPECT_TRUE(tapOn(chest, chest->secretAnimation->getArmature()));
    EXPECT_NE(main->find(ScreenId::SecretPrizeRewardDialog), nullptr);
}

TEST_F(SideButtonsTest, TheRegisterPrizeOfAnUnboundPlayerOpensTheRegisterDialogAndAFailedClaimClosesTheChest) {
    UserDataManager* users = UserDataManager::getInstance();
    // Ended a second ago with status 1, so the chest must be shaking straight from its creation,
    // before any frame has run.
    users->addOnlinePrizeData({{"id", 1}, {"type", 1}, {"status", 1}, {"endtime", server_timestamp_seconds() - 1}});
    auto* chest = add(OnlinePrizeGiftWidget::create(), {20, 400});
    EXPECT_EQ(chest->chestAnimation->getAnimation()->getCurrentMovementName(), "shake");
    EXPECT_TRUE(tapOn(chest, chest->chestAnimation->getArmature()));
    EXPECT_NE(main->find(ScreenId::OnlinePrizeRegisterDialog), nullptr);

    // Puts the prize back to waiting before the error is told, so the handler finds one that is
    // not due and plays "close" instead of "shake".
    users->getOnlinePrizeData()->setStatus(0);
    users->getOnlinePrizeData()->setEndTime(in(600));
    notify("ui_online_prize_reward_error");
    EXPECT_EQ(chest->chestAnimation->getAnimation()->getCurrentMovementName(), "close");
}

// The rate window.

TEST_F(SideButtonsTest, RatingWithoutAStarOpensSupportAndFiveStarsOpenTheStore) {
    int32_t closed = 0;
    auto* window = add(RateWindowWidget::create(), {30, 300});
    // The counter is captured by reference and lives in this test body, so the callback must not
    // run after the test has returned.
    window->closeCallback = [&closed] { ++closed; };
    // The button looks dim while no star is chosen, but it still takes the tap, as the next step
    // shows.
    EXPECT_FALSE(window->rateButton->isBright());
    EXPECT_FALSE(tapAt(window, {5, 5}));

    EXPECT_TRUE(tapOn(window, window->rateButton));
    EXPECT_EQ(services->callsOf("showConversation").size(), 1u);
    EXPECT_THAT(takeCommands(), ElementsAre("ra"));
    EXPECT_EQ(closed, 1);

    // The third star and then the fifth: the last tap decides, and all five light up.
    EXPECT_TRUE(tapOn(window, window->starPanels[2]));
    EXPECT_TRUE(tapOn(window, window->starPanels[4]));
    EXPECT_TRUE(window->rateButton->isBright());
    for (Widget* star : window->starPanels) EXPECT_TRUE(star->findWidget("Image_b")->isVisible());
    // Five stars lead to the store rather than to support.
    EXPECT_TRUE(tapOn(window, window->rateButton));
    // The count of conversations stays at the one from the first tap, while the command is sent
    // and the callback runs in both cases.
    EXPECT_EQ(services->callsOf("showConversation").size(), 1u);
    EXPECT_THAT(takeCommands(), ElementsAre("ra"));
    EXPECT_EQ(closed, 2);

    window->lightStars(2);
    EXPECT_FALSE(window->starPanels[2]->findWidget("Image_b")->isVisible());
    // Two stars were lit before. If nine were taken as five, the third star would light up, so
    // this shows that a count beyond the stars changes nothing.
    window->lightStars(9);
    EXPECT_FALSE(window->starPanels[2]->findWidget("Image_b")->isVisible());
}

// The HUD's pass of every tenth frame tries the wheel again and again; a server with none of its gift bags is asked
// once.
TEST_F(SideButtonsTest, TheWheelAsksForItsGiftBagsOnceThoughTheServerHasNone) {
    auto* hud = NewMenuLayer::create();
    main->addChild(hud);
    // Stops the menu's own timers, so the five calls below are the only ones that try the wheel
    // and the count of requests belongs to them.
    hud->unscheduleAllCallbacks();
    ActivityDataManager::getInstance()->addZhuanpanData({{"json", "prize_wheel"}, {"end_time", in(kHour)}});
    for (int32_t pass = 0; pass < 5; ++pass) {
        hud->tryShowZhuanpan();
        // An answer with an empty list after each try: the bags are still missing, so only a
        // memory of having asked can prevent a second request.
        test::receive("egsg", R"({"special_data":[]})");
    }
    int32_t asked = 0;
    for (const SFSExtensionRequest& request : socket->takeSent()) {
        // Counts only those "gsg" requests that name the wheel's bag set, since the menu may ask
        // for other sets with the same command.
        const ValueVector names = try_get_value_vector(request.getParams(), "name_array");
        asked += request.getCommand() == "gsg" && vector_contains(names, Value("limit_casino_mode_b"));
    }
    EXPECT_EQ(asked, 1);
}

TEST_F(SideButtonsTest, TheHostClosesTheRateAndGoldWindowsOnTheirCrossAndKeepsTheGoldWindowForItsButton) {
    CommonPopupLayer::showRate();
    frames(1);
    auto* popups = dynamic_cast<CommonPopupLayer*>(main->find(ScreenId::CommonPopupLayer));
    ASSERT_NE(popups, nullptr);
    // Taps a screen position and lets the scene find the window under it, unlike tapOn. This tests
    // that the layer hands the touch on and closes itself.
    tap(test::worldMiddleOf(popups->getWindow(CommonPopupLayer::kRateSlot)->findWidget("Button_close")));
    frames(2);
    EXPECT_EQ(main->find(ScreenId::CommonPopupLayer), nullptr);

    CommonPopupLayer::showFbGold();
    frames(1);
    // Fetched anew because the layer from the first half is gone and the old pointer must not be
    // used. It then stays valid through the Button_facebook tap, which sends the request but
    // leaves the window open.
    popups = dynamic_cast<CommonPopupLayer*>(main->find(ScreenId::CommonPopupLayer));
    tap(test::worldMiddleOf(popups->getWindow(CommonPopupLayer::kFbGoldSlot)->findWidget("Button_facebook")));
    frames(2);
    EXPECT_THAT(takeCommands(), ElementsAre("fgmgr"));
    ASSERT_NE(main->find(ScreenId::CommonPopupLayer), nullptr);
    tap(test::worldMiddleOf(popups->getWindow(CommonPopupLayer::kFbGoldSlot)->findWidget("Button_close")));
    frames(2);
    EXPECT_EQ(main->find(ScreenId::CommonPopupLayer), nullptr);
}

// The Facebook windows.

TEST_F(SideButtonsTest, TheGoldListIsBuiltAFewFramesAfterARefreshAndDropsEntriesThatEnd) {
    ActivityDataManager* activities = ActivityDataManager::getInstance();
    activities->addGetFbGoldData({{"id", 1}, {"diamond", 10}, {"facebook_name", "Ann"}, {"timestamp", in(kHour)}});
    // The entry in the middle ends after three seconds, so its removal shows both that the row
    // goes and that the one below it moves up.
    activities->addGetFbGoldData({{"id", 2}, {"diamond", 20}, {"facebook_name", "Bo"}, {"timestamp", in(3)}});
    activities->addGetFbGoldData({{"id", 3}, {"diamond", 30}, {"facebook_name", "Cy"}, {"timestamp", in(2 * kHour)}});
    activities->setFbGoldRewardNum(2);
    activities->setFbGoldRewardMax(5);
    auto* window = add(FbGoldWindowWidget::create());
    FbGoldWindowScrollLayer* list = window->scrollLayer;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ui_get_child_text(window->layoutWidget, "Label_time")->getString(), "Gifts collected: 2/5");

    // A second refresh before the build leaves one busy picture, not two.
    window->onGoldGiftUpdated(nullptr);
    int32_t spinners = 0;
    for (const auto& child : list->getChildren()) spinners += child->getTag() == game::ui::kSpinnerTag;
    EXPECT_EQ(spinners, 1);

    // The first build comes on the fifth frame: after four the list is still empty, after one more
    // it has three rows and the busy picture is gone.
    frames(4);
    EXPECT_TRUE(list->rowWidgets.empty());
    frames(1);
    ASSERT_EQ(list->rowWidgets.size(), 3u);
    EXPECT_EQ(list->build.loadingSprite, nullptr);
    EXPECT_EQ(list->getChildByTag(game::ui::kSpinnerTag), nullptr);
    EXPECT_EQ(ui_get_child_text(list->rowWidgets[1], "Label_text")->getString(), "Bo earned you 20 gold");
    const float top = list->rowWidgets[0]->getPositionY();
    const float rowHeight = list->rowWidgets[0]->getContentSize().height;
    EXPECT_FLOAT_EQ(list->rowWidgets[2]->getPositionY(), top - 2 * rowHeight);

    // Five seconds on, Bo's three have run out while Ann's and Cy's hours have not. The list
    // notices at its check once a second, and Cy's row rises from two row heights below the top to
    // one.
    serverTimeIs(server_timestamp_seconds() + 5);
    seconds(1.1f);
    ASSERT_EQ(list->rowWidgets.size(), 2u);
    EXPECT_EQ(ui_get_child_text(list->rowWidgets[1], "Label_text")->getString(), "Cy earned you 30 gold");
    EXPECT_FLOAT_EQ(list->rowWidgets[1]->getPositionY(), top - rowHeight);

    // Later refreshes wait one frame.
    list->refreshView();
    frames(1);
    EXPECT_FALSE(list->build.refreshPending);
    EXPECT_FALSE(window->onClick(engine::makeRef<engine::Touch>(Vec2{5, 600}).get()));
}

TEST_F(SideButtonsTest, TheLikeWindowOpensThePageAndSendsTheRewardOnlyWithAnAddress) {
    auto* window = add(FacebookLikeWindow::create(), {30, 300});
    Widget* likeButton = window->layoutWidget->findWidget("Button_like");
    const auto tapLike = [&] {
        const engine::Ref<engine::Touch> touch = engine::makeRef<engine::Touch>(test::worldMiddleOf(likeButton));
        return window->onClickAndClose(touch.get());
    };
    // The tap is taken even without an address, but nothing is sent, so the reward cannot be
    // claimed for a page that was never opened.
    EXPECT_TRUE(tapLike());
    EXPECT_TRUE(takeCommands().empty());
    FacebookLikeUrl::setFacebookLikeUrl({{"url", "https://example.org/page"}});
    EXPECT_TRUE(tapLike());
    EXPECT_THAT(takeCommands(), ElementsAre("fl"));
    // The like button belongs to the closing handler alone. The staying one must refuse it, so
    // that a host trying both gets a single answer.
    EXPECT_FALSE(window->onClickAndStay(engine::makeRef<engine::Touch>(test::worldMiddleOf(likeButton)).get()));
    EXPECT_FALSE(window->onClickAndClose(engine::makeRef<engine::Touch>(Vec2{1, 1}).get()));
}

}  // namespace
