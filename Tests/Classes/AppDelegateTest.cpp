/*
 * Takes the app delegate through launch, background and foreground, and checks the notices it
 * posts, the commands it sends and whether the director animates. The tests of absence share one
 * helper, which leaves the notices of the return unread, so that each test can check for itself
 * which of them came.
 */
#include "Classes/AppDelegate.h"

#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Engine/Core/Clock.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Support/SceneTest.h"

namespace {

using testing::ElementsAre;

struct AppDelegateTest : test::GameTest {
    void leaveFor(int64_t seconds) {
        app.onEnterBackground();
        EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
        EXPECT_THAT(posted.take(), ElementsAre("app_will_enter_background", "app_did_enter_background"));
        // A request made in the background comes out between "rb" and "rf", so the order of the
        // three commands is part of the check.
        sendAsyncRequest("queued");
        engine::Clock::advance(seconds * 1000);
        app.onEnterForeground();
        EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
        EXPECT_THAT(takeCommands(), ElementsAre("rb", "queued", "rf"));
    }

    AppDelegate app;
};

TEST_F(AppDelegateTest, TheDesignIs640PointsWideAndFollowsTheScreensShape) {
    auto* director = engine::Director::getInstance();
    director->setSurface(test::sharedSurface({540, 960}));
    ASSERT_TRUE(app.onLaunch());
    EXPECT_EQ(director->getVisibleSize().width, 640);
    // The height follows from the surface: 960 / 540 * 640 = 1137.8.
    EXPECT_NEAR(director->getVisibleSize().height, 1137.8, 0.5);
}

TEST_F(AppDelegateTest, AShortAbsenceGoesOnAndUsesUpTheVisitToTheStore) {
    VAZIZO::getInstance()->setOutsideScreenOpen(true);
    leaveFor(299);
    EXPECT_THAT(posted.take(), ElementsAre("app_will_enter_foreground", "app_did_enter_foreground"));
    EXPECT_FALSE(VAZIZO::getInstance()->isOutsideScreenOpen());
}

TEST_F(AppDelegateTest, PickingAPictureIsNoAbsence) {
    LocalDataManager::getInstance()->setUserOpenCustomHeadCameraOrLibrarFlag(2);
    leaveFor(10);
    // With the flag set, the return posts no "app_did_enter_foreground". It also puts the flag
    // back to 0, so the next absence counts again.
    EXPECT_THAT(posted.take(), ElementsAre("app_will_enter_foreground"));
    EXPECT_EQ(LocalDataManager::getInstance()->getUserOpenCustomHeadCameraOrLibrarFlag(), 0);
}

}  // namespace
