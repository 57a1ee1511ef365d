/*
 * Plays the tutorial's monster cartoon on a stepped clock and checks the struggle bar, the catch
 * that follows a full bar, and the placing of the actor. The layer creates the actor, and the
 * actor then runs on time and on whether a finger is held. Results are read from three places: the
 * actor itself, the log of sent commands, and the notifications and guide flags left in the shared
 * user data.
 */
#include "Classes/View/Main/VillageGuideAnimationLayer.h"

#include "Classes/Constants/Notify.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Core/Lifeline.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

class VillageGuideAnimationLayerTest : public test::GameViewTest {
protected:
    /// The struggle of the monster's own guide, past its first movement, when the bar appears.
    GuideActor* struggling() {
        layer = add(VillageGuideAnimationLayer::create());
        layer->playCatchBullMonsterStruggleAni();
        auto* actor = layer->getChildByName<GuideActor>(VillageGuideAnimationLayer::kStruggleActor);
        // This must be EXPECT, since gtest's ASSERT macros return without a value and do not
        // compile in a function that returns a pointer.
        EXPECT_NE(actor, nullptr);
        EXPECT_EQ(actor->getState(), 2);
        seconds(1);
        return actor;
    }
    int count(const std::string& command) {
        // Taking the log also empties it, so a second call counts just the commands sent after the
        // first.
        const std::vector<std::string> sent = takeCommands();
        return static_cast<int>(std::count(sent.begin(), sent.end(), command));
    }

    VillageGuideAnimationLayer* layer = nullptr;
};

TEST_F(VillageGuideAnimationLayerTest, TheBarFillsInSixteenSecondsAndInFourWithAFingerHeld) {
    GuideActor* actor = struggling();
    const float start = actor->getProgress();
    seconds(8);
    // 400 in 8 seconds is 50 a second; the margin of 5 allows for a tenth of a second of filling.
    EXPECT_NEAR(actor->getProgress() - start, 400, 5);
    EXPECT_FALSE(actor->isFull());

    actor->onTouchStart();
    EXPECT_TRUE(actor->isPressing());
    takeCommands();
    // A held finger fills four times as fast, 200 a second, so 2.1 seconds can add up to 420 and
    // cover what the bar still lacks.
    seconds(2.1f);
    EXPECT_TRUE(actor->isFull());
    EXPECT_EQ(actor->getProgress(), GuideActor::kFullProgress);
    EXPECT_EQ(count("sots"), 1);
    seconds(1);
    EXPECT_EQ(count("sots"), 0);  // asked once
}

TEST_F(VillageGuideAnimationLayerTest, TheCatchEndsTheCartoonWithItsNotifications) {
    std::vector<std::string> posted;
    engine::Tracked listener;
    for (const char* name : {"guide_play_shake_screen_finished", "ui_new_alarm_newuser_monster_finished",
                             "guide_ui_villageguideanimation_layer_hide_or_show", "ui_guide_trigger"}) {
        // The name is captured by value because the loop variable changes, while the list is
        // shared by reference. The list is declared before the listener and so is destroyed after
        // it.
        observe(&listener, name, [&posted, name](engine::Payload) { posted.push_back(name); });
    }
    UserDataManager::getInstance()->bullGuideAlarmState = 1;
    GuideActor* actor = struggling();
    actor->onTouchStart();
    seconds(4.5f);
    EXPECT_TRUE(actor->isFull());
    seconds(2.5f);  // the caught movement, and the fade
    EXPECT_TRUE(actor->isCaught());
    // Comparing whole lists checks the order of the four messages and that none was posted twice.
    EXPECT_EQ(posted,
              (std::vector<std::string>{"guide_play_shake_screen_finished", "ui_new_alarm_newuser_monster_finished",
                                        "guide_ui_villageguideanimation_layer_hide_or_show", "ui_guide_trigger"}));
    EXPECT_EQ(UserDataManager::getInstance()->bullGuideAlarmState, -1);
    EXPECT_TRUE(UserDataManager::getInstance()->bullStruggleGuideDone);
    EXPECT_EQ(actor->getStruggleArmature(), nullptr);
}

TEST_F(VillageGuideAnimationLayerTest, OnlyAWellFormedPlaceTextPlacesTheActor) {
    engine::Vec2 at;
    EXPECT_TRUE(VillageGuideAnimationLayer::actorPosition("0|2438.5;391", &at));
    // The fraction is dropped, so 2438.5 becomes 2438.
    EXPECT_EQ(at, engine::Vec2(2438, 391));
    // In turn: no bar, no second coordinate, two bars, and three coordinates.
    for (const char* bad : {"2438.5;391", "0|2438.5", "0|1;2|3", "0|1;2;3"}) {
        EXPECT_FALSE(VillageGuideAnimationLayer::actorPosition(bad, &at)) << bad;
    }
    // Without a tutorial step the attack waits: the actor stands idle.
    layer = add(VillageGuideAnimationLayer::create());
    notify("guide_cartoon_play", {{"cartoon", "niutouguai_attack_01"}});
    ASSERT_NE(layer->getActor(), nullptr);
    EXPECT_EQ(layer->getActor()->getWalkArmature(), nullptr);
    notify("guide_cartoon_play", {{"cartoon", "niutouguai_catch_top_flag"}});
    EXPECT_EQ(layer->getActor()->getState(), 1);
    layer->hideGuideAnimationLayer(true, true);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(layer->getActor(), nullptr);
}

}  // namespace
