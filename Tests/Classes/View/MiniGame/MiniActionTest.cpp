/*
 * Pins down how the actions written as semicolon-separated strings on a unit's row behave over
 * time. A test builds a unit, triggers it with doAction, lets simulated time pass with play and
 * then compares position, body angle, velocity or direction. The actor helper swaps the action's
 * callback, so completions and loops land in two counters of the fixture instead of reaching the
 * unit. Those counters are shared by the units of a test, so a test that goes through several
 * cases has to zero them itself. The direction helpers and the action factory are checked by plain
 * calls, without time passing.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "Classes/Constants/Names/MiniGameUnitNames.h"
#include "Classes/View/MiniGame/MiniAction.h"
#include "Classes/View/MiniGame/MiniGameContext.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"
#include "Tests/Classes/View/MiniGame/PuzzleUnitFixture.h"

using engine::Vec2;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// Pi / 180: expected angles are written in degrees, while Box2D's GetAngle answers in radians.
constexpr float kActionRadian = 0.017453292f;

class MiniActionTest : public test::PuzzleUnitTest {
protected:
    /// A unit whose action reports into `completes` and `loops` instead of to the unit.
    MiniGameSprite* actor(const std::string& action, Vec2 position, int32_t direction = 6,
                          const std::string& kind = "default", int32_t type = 3) {
        // The first part of the action string is the type that picks the kind of action; the parts
        // after it are that kind's own parameters.
        MiniGameSprite* unit =
            addUnit(unitRow({{"type", Value(type)}, {"action", Value(action)}, {"direction", Value(direction)}}),
                    position, kind);
        // An EXPECT and not an ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; hence the null check that follows.
        EXPECT_NE(unit->getAction(), nullptr) << action;
        if (unit->getAction()) {
            unit->getAction()->setCallback([this](MiniAction*, MiniAction::EventType event) {
                // Whatever is not Complete counts as a loop, so a new event type would show up in
                // loops.
                ++(event == MiniAction::Complete ? completes : loops);
            });
        }
        return unit;
    }

    int32_t completes = 0;
    int32_t loops = 0;
};

// 8 is up, 4 is left, 6 is right, 2 is down, and 5 in the middle stands still.
TEST(MiniActionDirectionTest, DirectionsFollowTheKeypad) {
    EXPECT_EQ(getOffsetByDirection(8, 10), Vec2(0, 10));
    EXPECT_EQ(getOffsetByDirection(4, 10), Vec2(-10, 0));
    EXPECT_EQ(getOffsetByDirection(5, 10), Vec2(0, 0));
    // The diagonals are those the stored levels were laid out with.
    EXPECT_NEAR(getOffsetByDirection(9, 1).x, 0.5253220f, 1e-6);
    // The diagonal has length 1 (0.525² + 0.851² = 1) but is steeper than 45 degrees, so equal x
    // and y steps must not be assumed.
    EXPECT_NEAR(getOffsetByDirection(9, 1).y, 0.8509035f, 1e-6);
    EXPECT_NEAR(getOffsetByDirection(1, 1).y, -0.9300949f, 1e-6);
    // Opposite keys add up to 10. The middle key 5 and values off the keypad, such as 0 and 12,
    // have no opposite and fall back to 2.
    for (const auto& [direction, reverse] : std::vector<std::pair<int32_t, int32_t>>{
             {1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 2}, {6, 4}, {7, 3}, {8, 2}, {9, 1}, {0, 2}, {12, 2}}) {
        EXPECT_EQ(getReverseDirection(direction), reverse) << direction;
    }
    // From right to down is a quarter turn, from right to left a half turn; 5 has no direction and
    // so gives no angle.
    EXPECT_FLOAT_EQ(getAngleDiffWithDirection(6, 2), 90);
    EXPECT_FLOAT_EQ(getAngleDiffWithDirection(6, 4), 180);
    EXPECT_FLOAT_EQ(getAngleDiffWithDirection(6, 5), 0);
    EXPECT_TRUE(IsHorizontally(4));
    EXPECT_FALSE(IsHorizontally(8));
}

// Types 2 and 9 share one class. A type without a creator and a string with too few parts both
// yield null, so callers have to check the result.
TEST_F(MiniActionTest, FactoryMakesTheKindOfEachActionType) {
    MiniActionFactory* factory = MiniActionFactory::getInstance();
    MiniGameSprite* unit = addUnit(unitRow({}), {100, 100});
    EXPECT_NE(dynamic_cast<LimitMoveAction*>(factory->createAction(2, unit, "6;100;50;0")), nullptr);
    EXPECT_NE(dynamic_cast<RotateAction*>(factory->createAction(3, unit, "1;90;90")), nullptr);
    EXPECT_NE(dynamic_cast<BodyActiveAction*>(factory->createAction(4, unit, "1;1")), nullptr);
    EXPECT_NE(dynamic_cast<MonsterMoveAction*>(factory->createAction(5, unit, "4;64;100;1")), nullptr);
    EXPECT_NE(dynamic_cast<PauseLimitMoveAction*>(factory->createAction(6, unit, "8;100;200")), nullptr);
    EXPECT_NE(dynamic_cast<BulletFireAction*>(factory->createAction(7, unit, "9001;2;1")), nullptr);
    EXPECT_NE(dynamic_cast<LimitMoveAction*>(factory->createAction(9, unit, "6;100;50;0")), nullptr);
    for (int32_t type : {0, 1, 8, 10}) EXPECT_EQ(factory->createAction(type, unit, "1;1;1;1"), nullptr) << type;
    // Too few parts make none.
    EXPECT_EQ(factory->createAction(2, unit, "6;100;50"), nullptr);
    EXPECT_EQ(factory->createAction(4, unit, "1"), nullptr);
    EXPECT_EQ(factory->createAction(7, unit, "9001;2"), nullptr);
    // The first creator of a type stays.
    factory->registerCreator(2, [](MiniGameSprite*, MiniGameContext*, const std::string&) { return nullptr; });
    // The creator registered just above returns null, so a non-null action proves that it did not
    // replace the first.
    EXPECT_NE(factory->createAction(2, unit, "6;100;50;0"), nullptr);
}

/// One step of a slide: a tap, a reversal, or time passing, after which the unit stands at `at`.
struct SlideStep {
    // Only Wait reads the seconds and the position; the other operations leave them at their
    // defaults and check nothing by themselves.
    enum Op { Do, Reverse, Stop, Wait } op;
    float seconds = 0;
    Vec2 at;
};

struct SlideCase {
    const char* name;
    std::string action;
    Vec2 start;
    std::vector<SlideStep> steps;
    // Both totals are compared after the last step, not step by step.
    int32_t completes;
    int32_t loops;
};

TEST_F(MiniActionTest, SlidesMoveAsTheirParametersSay) {
    using S = SlideStep;
    // After the type come direction, speed in points per second and distance; type 2 adds a loop
    // flag. "2;2;100;200;1" goes down 200 points in 2 s and back in another 2 s, so after 5 s it
    // is 100 points into its second descent with one loop reported. In the pausing case 50 points
    // are done before the pause, and the other 150 need 1.5 s of the last 1.6 s wait.
    const SlideCase cases[] = {
        {"a looping slide goes down and back for ever",
         "2;2;100;200;1",
         {300, 500},
         {{S::Do}, {S::Wait, 2, {300, 300}}, {S::Wait, 2, {300, 500}}, {S::Wait, 1, {300, 400}}},
         0,
         1},
        {"a one-shot slide ignores taps while it moves and reverses to its origin",
         "2;6;100;100;0",
         {100, 100},
         {{S::Do},
          {S::Wait, 0.5f, {150, 100}},
          {S::Do},
          {S::Wait, 0.6f, {200, 100}},
          {S::Reverse},
          {S::Wait, 1.1f, {100, 100}}},
         2,
         0},
        {"a stopped slide stays and may start again",
         "2;8;100;100;0",
         {100, 100},
         {{S::Do},
          {S::Wait, 0.5f, {100, 150}},
          {S::Stop},
          {S::Wait, 0.5f, {100, 150}},
          {S::Do},
          {S::Wait, 0.6f, {100, 200}}},
         1,
         0},
        {"a pausing slide moves, pauses, and moves on from where it stopped",
         "6;8;100;200",
         {100, 100},
         {{S::Do},
          {S::Wait, 0.5f, {100, 150}},
          {S::Do},
          {S::Wait, 0.5f, {100, 150}},
          {S::Do},
          {S::Wait, 1.6f, {100, 300}}},
         1,
         0},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters belong to the fixture and would otherwise carry the last case's events
        // over.
        completes = loops = 0;
        MiniGameSprite* unit = actor(c.action, c.start);
        for (const SlideStep& step : c.steps) {
            switch (step.op) {
                case SlideStep::Do: unit->doAction(); break;
                case SlideStep::Reverse: unit->reverseAction(); break;
                case SlideStep::Stop: unit->stopAction(); break;
                case SlideStep::Wait:
                    play(step.seconds);
                    EXPECT_NEAR(unit->getPositionX(), step.at.x, 0.5f);
                    EXPECT_NEAR(unit->getPositionY(), step.at.y, 0.5f);
                    break;
            }
        }
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(loops, c.loops);
        // A looping slide left running would go on adding to loops during the next case.
        unit->stopAllActions();
    }
}

TEST_F(MiniActionTest, RotationTurnsTheDirectionClockwiseThenBack) {
    // Direction 2 with a start of 90 degrees: one turn of a second brings the body from 90 to 0
    // degrees and the direction from 2 to 4, a quarter turn clockwise.
    MiniGameSprite* trap = actor("3;1;90;90", {300, 300}, 2);
    trap->doAction();
    EXPECT_NEAR(trap->getB2Body()->GetAngle(), 90 * kActionRadian, 1e-4) << "it starts turned";
    trap->doAction();
    play(0.5f);
    // The first tap already began the turn. Half of its second has passed, so the body is halfway,
    // at 45 degrees; the second tap neither restarted nor reversed it.
    EXPECT_NEAR(trap->getB2Body()->GetAngle(), 45 * kActionRadian, 0.05) << "a tap while it turns does nothing";
    play(0.6f);
    EXPECT_NEAR(trap->getB2Body()->GetAngle(), 0, 1e-4);
    EXPECT_EQ(trap->getDirection(), 4);
    // A tap after the turn has ended plays it the other way round.
    trap->doAction();
    play(1.1f);
    EXPECT_NEAR(trap->getB2Body()->GetAngle(), 90 * kActionRadian, 1e-4);
    EXPECT_EQ(trap->getDirection(), 2);
    // A turn back and forth reports neither event, unlike the spinning wheel below.
    EXPECT_EQ(completes + loops, 0);

    // The last part makes it spin: quarter turns of a second each fill a full turn in 4 s, just
    // inside the 4.1 s played.
    MiniGameSprite* wheel = actor("3;1;90;0;1", {100, 300});
    wheel->doAction();
    play(4.1f);
    EXPECT_EQ(loops, 1) << "a spinning unit reports each turn";
    wheel->doAction();
    play(4);
    EXPECT_EQ(loops, 2) << "a later tap does not start a second spin";
}

TEST_F(MiniActionTest, FireTrapSwitchesItsBodyOnAndOff) {
    MiniGameSprite* trap = actor("4;0.5;0.5;0", {300, 300}, 6, "death", 7);
    // The body is off from the start, before the first tap.
    EXPECT_FALSE(trap->getB2Body()->IsEnabled());
    trap->doAction();
    play(kTick);
    EXPECT_TRUE(trap->getB2Body()->IsEnabled());
    play(0.5f);
    EXPECT_FALSE(trap->getB2Body()->IsEnabled());
    play(0.5f);
    // Half a second on and half a second off make up the run; completion comes after the off half,
    // not when the body goes off.
    EXPECT_EQ(completes, 1);

    // Leaving out the fourth part makes the trap repeat, where a 0 there made it run once.
    MiniGameSprite* looping = actor("4;0.5;0.5", {100, 300}, 6, "death", 7);
    looping->doAction();
    play(1.1f);
    EXPECT_TRUE(looping->getB2Body()->IsEnabled()) << "it switches on again";
    EXPECT_EQ(loops, 1) << "each cycle reports a loop";
    looping->stopAction();
    play(1);
    EXPECT_TRUE(looping->getB2Body()->IsEnabled()) << "stopped, it stays as it was";
    EXPECT_EQ(loops, 1);
    // Still the one completion of the first trap, as the counters are not zeroed in between.
    EXPECT_EQ(completes, 1);
}

TEST_F(MiniActionTest, MonsterPatrolsItsStretch) {
    // Built without the actor helper, since patrolling is done through the velocity of a dynamic
    // body; its events therefore go to the unit.
    MiniGameSprite* monster =
        addUnit(unitRow({{"type", Value(6)}, {"action", Value("5;4;64;100;1")}, {"direction", Value(6)}}), {300, 100},
                "monster", b2_dynamicBody);
    monster->doAction();
    EXPECT_EQ(monster->getDirection(), 4) << "it turns to its way";
    // 64 points per second at 32 points to the metre are 2 metres per second, negative for left.
    EXPECT_FLOAT_EQ(monster->getB2Body()->GetLinearVelocity().x, -2);
    play(1.5f);
    EXPECT_EQ(monster->getDirection(), 4);
    play(0.3f);
    // After 1.5 s it had gone 96 points, still within 100; after 1.8 s it is past them.
    EXPECT_EQ(monster->getDirection(), 6) << "beyond 100 points it turns back";
    EXPECT_GT(monster->getB2Body()->GetLinearVelocity().x, 0);
    play(2);
    EXPECT_EQ(monster->getDirection(), 4) << "past its start it turns again";
    EXPECT_GT(monster->getPositionX(), 195) << "within its stretch";
    EXPECT_LT(monster->getPositionX(), 301);

    // Falling, it stops going sideways.
    monster->getB2Body()->SetLinearVelocity(b2Vec2(-2, -5));
    // Updated directly, without stepping the world, so the action sees just the falling velocity
    // set above.
    monster->getAction()->update(kTick);
    EXPECT_FLOAT_EQ(monster->getB2Body()->GetLinearVelocity().x, 0);

    // Carried beyond its start, past the length of its stretch, it walks back instead of turning to and fro.
    monster->setPosition(Vec2(450, 100));
    monster->getB2Body()->SetLinearVelocity(b2Vec2(-2, 0));
    play(1);
    EXPECT_EQ(monster->getDirection(), 4);
    // At 64 points per second it gets from 450 to about 386 in the second; turning back and forth
    // would leave it near 450.
    EXPECT_LT(monster->getPositionX(), 420);
}

TEST_F(MiniActionTest, BowShootsWithinItsShotsAndCooldown) {
    struct Case {
        const char* name;
        int32_t shots;
        // The wait before each call and the answer expected. The waits add up, so a second entry
        // of 0.5 and a third of 1 put the third call at 1.5 s.
        std::vector<std::pair<float, bool>> calls;
    };
    // Asking canFire is not a mere query: an answer of true spends a shot. A refused call counts
    // too, which is why in the second row nothing is left at 1.5 s, after the refusal at 0.5 s.
    // The value -99 lifts the limit on shots but not the cooldown.
    const Case cases[] = {
        {"two shots, the second after the cooldown", 2, {{0, true}, {1.1f, true}, {0.1f, false}, {2, false}}},
        {"two shots, the second too soon", 2, {{0, true}, {0.5f, false}, {1, false}}},
        {"unlimited", -99, {{0, true}, {0.5f, false}, {0.6f, true}, {0.1f, true}}},
        {"none", 0, {{0, false}, {2, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiniGameSprite* bow = actor("7;9001;" + std::to_string(c.shots) + ";1", {100, 100}, 6, "Bow", 24);
        // canFire belongs to the concrete class, so the cast is needed; no unit 9001 has to exist,
        // as nothing is really fired.
        auto* fire = dynamic_cast<BulletFireAction*>(bow->getAction());
        ASSERT_NE(fire, nullptr);
        for (const auto& [wait, expected] : c.calls) {
            seconds(wait);
            EXPECT_EQ(fire->canFire(), expected) << "after " << wait;
        }
    }
}

}  // namespace
