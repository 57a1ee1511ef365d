/*
 * Checks ArmatureWidget with a shipped armature and with a name that has no files, covering
 * playback events, anchor and clicks, and the loading and unloading of the sprite sheet. Time
 * moves only when a test calls frames() or seconds(), so events and releases are looked for after
 * such a step. The sheet and texture caches are singletons, which is why the sheet tests work with
 * loaded states and with differences in the texture count.
 */
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/ArmatureDataManager.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Events.h"
#include "Tests/Classes/View/ViewTest.h"

namespace {

using engine::MovementEvent;

constexpr const char* kClouds = "clouds_ani_01";
constexpr const char* kCloudsSheet = "ui/new/clouds_ani_010.plist";
constexpr const char* kCloudsPicture = "ui/new/clouds_ani_010.png";

class ArmatureWidgetTest : public test::ViewTest {
protected:
    static bool sheetLoaded() {
        return engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(kCloudsSheet);
    }

    /// Lets the release pool drain, so that a widget that nothing holds is gone.
    void settle() { frames(1); }
};

TEST_F(ArmatureWidgetTest, AnArmatureWithoutFilesShowsNothing) {
    auto* widget = add(ArmatureWidget::create("no_such_armature"));
    ASSERT_TRUE(widget);
    EXPECT_FALSE(widget->getArmature());
    EXPECT_FALSE(widget->getAnimation());
    EXPECT_FALSE(widget->isReady());
    // With no armature behind the widget, playing, stopping and testing a click must all pass
    // quietly.
    widget->play("idle");
    widget->stop();
    const engine::Touch touch({0, 0});
    EXPECT_FALSE(widget->isClick(&touch));
    EXPECT_TRUE(widget->getChildren().empty());
}

TEST_F(ArmatureWidgetTest, PlaysAMovementAndReportsItsEventsOnTheClock) {
    auto* widget = add(ArmatureWidget::create(kClouds), {320, 568});
    ASSERT_TRUE(widget->isReady());
    ASSERT_TRUE(widget->getAnimation());
    EXPECT_FALSE(widget->isUsingDownload());
    // Both callbacks append to this one list by reference, so the comparison below also checks the
    // order of frame events and completions.
    std::vector<std::string> heard;
    widget->getAnimation()->setFrameEventCallFunc(
        [&](engine::Armature*, const std::string& event, int32_t) { heard.push_back(event); });
    widget->getAnimation()->setMovementEventCallFunc(
        [&](engine::Armature*, MovementEvent event, const std::string& name) {
            // Other movement events are dropped here, so the list can still be empty right after
            // play().
            if (event == MovementEvent::Complete) heard.push_back(name + " done");
        });

    // A shipped armature plays the first of the two names.
    widget->play(kClouds, "clouds_ani_02", engine::ArmatureAnimation::kAsInData, 0, "255|0|0", 7);
    EXPECT_TRUE(heard.empty());
    // The clock stands at 0.4, 0.6 and 1.2 seconds at the three checks: the frame event falls
    // between the first two, the end of the movement between the last two.
    seconds(0.4f);
    EXPECT_TRUE(heard.empty());
    seconds(0.2f);
    EXPECT_EQ(heard, std::vector<std::string>{"covered"});
    seconds(0.6f);
    EXPECT_EQ(heard, (std::vector<std::string>{"covered", "clouds_ani_01 done"}));

    widget->play("clouds_ani_02");
    seconds(1);
    // Only the last entry counts, so frame events of this second movement cannot disturb the
    // check.
    EXPECT_EQ(heard.back(), "clouds_ani_02 done");
    widget->stop();
    // Stopping also rewinds to the first frame; it does not freeze the movement where it was.
    EXPECT_EQ(widget->getAnimation()->getCurrentFrameIndex(), 0);
    EXPECT_FALSE(widget->getAnimation()->isPlaying());
}

TEST_F(ArmatureWidgetTest, TheAnchorHoldsAcrossRebuildsAndHiddenArmaturesTakeNoClicks) {
    auto* widget = add(ArmatureWidget::create(kClouds), {320, 568});
    widget->setAnchorPoint({0.5f, 0.5f});
    EXPECT_EQ(widget->getArmature()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The widget passes the anchor on to its armature and keeps its own at zero, so a rebuild has
    // to apply it to the new armature again.
    EXPECT_EQ(widget->getAnchorPoint(), engine::Vec2());
    widget->resetArmature();
    ASSERT_TRUE(widget->getArmature());
    EXPECT_EQ(widget->getArmature()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // One child means the rebuild replaced the old armature and did not stack a second on it.
    EXPECT_EQ(widget->getChildren().size(), 1u);

    const engine::Touch inside({320, 568});
    EXPECT_TRUE(widget->isClick(&inside));
    widget->setPosition({5000, 5000});
    EXPECT_FALSE(widget->isClick(&inside));
    // Back under the touch point, so that from here only visibility can make the click miss.
    widget->setPosition({320, 568});
    widget->getArmature()->setVisible(false);
    EXPECT_FALSE(widget->isClick(&inside));
    widget->getArmature()->setVisible(true);
    widget->setVisible(false);
    EXPECT_FALSE(widget->isClick(&inside));
}

TEST_F(ArmatureWidgetTest, TheSheetIsUnloadedWhenItsLastUserGoes) {
    // These two never join the scene. Once settle() has drained the pool, the Refs are their only
    // holders, and setting one to null destroys its widget.
    engine::Ref<ArmatureWidget> first = ArmatureWidget::create(kClouds);
    engine::Ref<ArmatureWidget> second = ArmatureWidget::create(kClouds);
    settle();
    ASSERT_TRUE(first->isReady() && second->isReady());
    EXPECT_TRUE(sheetLoaded());

    // A rebuild gives back its own count before it takes one again.
    first->resetArmature();
    // Two users become one, so the sheet must stay. Had the rebuild kept an extra count, the sheet
    // would survive the second release too; had it lost one, the sheet would be gone already.
    first = nullptr;
    settle();
    EXPECT_TRUE(sheetLoaded());
    second = nullptr;
    settle();
    EXPECT_FALSE(sheetLoaded());

    auto* again = add(ArmatureWidget::create(kClouds));
    EXPECT_TRUE(again->isReady());
    EXPECT_TRUE(sheetLoaded());
}

TEST_F(ArmatureWidgetTest, ASheetReadAheadIsReadOnceAndTheWidgetMadeMeanwhileShowsAtOnce) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // The picture must not be cached yet, or the count below could not rise by one.
    ASSERT_FALSE(textures->getTextureForKey(kCloudsPicture));
    // The clouds draw a dot of the HUD's page, which the game holds from its start.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("fx_dot.png"));
    const size_t before = textures->getTextureCount();
    // The unknown name must add no texture and the repeated request no second one, so the three
    // calls together account for one new picture.
    ArmatureWidget::readSheetAhead("no_such_armature");
    ArmatureWidget::readSheetAhead(kClouds);
    ArmatureWidget::readSheetAhead(kClouds);

    auto* widget = add(ArmatureWidget::create(kClouds));
    EXPECT_TRUE(widget->isReady()) << "the widget waits for the reading, not for a later frame";
    EXPECT_TRUE(sheetLoaded());
    EXPECT_EQ(textures->getTextureCount(), before + 1);
    // The reading's own answer comes in a later task and finds its picture cached.
    settle();
    EXPECT_EQ(textures->getTextureCount(), before + 1);
    EXPECT_TRUE(widget->isReady());
}

}  // namespace
