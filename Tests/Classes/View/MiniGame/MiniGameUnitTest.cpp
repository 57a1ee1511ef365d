/*
 * Checks single puzzle units without opening a stage: each test builds units from rows, acts on
 * them directly and reads back the unit, its Box2D body or the notifications it posted. A call
 * such as a click, a touch or the start of an action changes the unit, time is then run forward by
 * ticks or frames, and only then are the results read. Positions and speeds are in points on the
 * unit and in metres on the body, 32 points to a metre, so most expected body values are the row's
 * numbers divided by 32.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "Classes/Constants/Names/MiniGameUnitNames.h"
#include "Classes/View/MiniGame/MiniAction.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"
#include "Classes/View/MiniGame/SpringSprite.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Events.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Classes/View/MiniGame/PuzzleUnitFixture.h"

using engine::Size;
using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// Radians in one degree. Box2D keeps angles in radians while rows and nodes use degrees, so
// multiply to reach the body and divide to come back.
constexpr float kRadian = 0.017453292f;

// Adds nothing of its own; the row builder, the clock and the list of posts used below come with
// the fixture.
class MiniGameUnitTest : public test::PuzzleUnitTest {};

// Follows one unit through both directions of the link: first node to body, then body to node,
// then an engine action to the body again. The steps build on each other, as each starts from the
// place and angle the last one left.
TEST_F(MiniGameUnitTest, UnitTakesItsShapeFromItsRowAndFollowsItsBody) {
    MiniGameSprite* unit =
        addUnit(unitRow({{"id", Value(7001)}, {"shape_param", Value("40;20")}, {"type", Value(3)}}), {100, 50});
    EXPECT_EQ(unit->getTag(), 7001);
    EXPECT_EQ(unit->getContentSize(), Size(40, 20));
    EXPECT_EQ(unit->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(unit->getDirection(), 5) << "a row direction of 0 keeps none";
    engine::Node* area = unit->getChildByTag(MiniGameSprite::kTouchAreaTag);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getContentSize(), Size(40, 20));
    // The anchor is (0, 0), so the touch area is shifted by half its 40 by 20 size to lie centred
    // on the unit's position.
    EXPECT_EQ(area->getPosition(), Vec2(-20, -10));

    // Placing the unit places its body.
    unit->setPosition(160, 64);
    // 160 / 32 = 5 and 64 / 32 = 2.
    EXPECT_FLOAT_EQ(unit->getB2Body()->GetPosition().x, 5);
    EXPECT_FLOAT_EQ(unit->getB2Body()->GetPosition().y, 2);
    unit->setRotation(90);
    EXPECT_NEAR(unit->getB2Body()->GetAngle(), 90 * kRadian, 1e-5);

    // What the world does to the body, the node shows after the frame.
    unit->getB2Body()->SetTransform(b2Vec2(10, 3), 0.5f);
    frames(1);
    // The other way round: 10 * 32 = 320, and 3 * 32 = 96 below.
    EXPECT_NEAR(unit->engine::Node::getPosition().x, 320, 1e-3);
    EXPECT_NEAR(unit->engine::Node::getPosition().y, 96, 1e-3);
    // 0.5 radians is 0.5 / kRadian, about 28.648 degrees.
    EXPECT_NEAR(unit->getRotation(), 28.6479f, 1e-3);
    EXPECT_NEAR(unit->getRotation3D().z, -28.6479f, 1e-3) << "the node turns the way the body does";

    // The engine's moves and turns reach the body.
    unit->runAction(engine::moveTo(0.5f, Vec2(320, 320)));
    // The turn is the exact opposite of the 0.5 radians set on the body above, so the angle must
    // come out at 0.
    unit->runAction(engine::rotateBy(0.5f, -0.5f / kRadian));
    // A little longer than the half second of both actions, so that they have ended when the body
    // is read.
    seconds(0.6f);
    EXPECT_NEAR(unit->getB2Body()->GetPosition().x, 10, 1e-3);
    EXPECT_NEAR(unit->getB2Body()->GetPosition().y, 10, 1e-3);
    EXPECT_NEAR(unit->getB2Body()->GetAngle(), 0, 1e-4);
    // The body's position is its middle: 320 - 40 / 2 = 300 and 320 - 20 / 2 = 310. The rectangle
    // is this plain only because the angle is back at 0.
    EXPECT_EQ(unit->getBodyRect(), engine::Rect(300, 310, 40, 20));
}

// The same columns mean different things by type, so each unit here checks what its own type reads
// from type_params, direction or action.
TEST_F(MiniGameUnitTest, SetUpFollowsTheUnitType) {
    MiniGameSprite* death =
        addUnit(unitRow({{"type", Value(5)}, {"json", Value("lightKey;0")}, {"type_params", Value("3")}}), {100, 100});
    EXPECT_EQ(death->getLife(), 3);

    MiniGameSprite* trap = addUnit(unitRow({{"type", Value(7)}, {"direction", Value(8)}}), {200, 100});
    EXPECT_FALSE(trap->getB2Body()->IsEnabled()) << "a fire trap starts switched off";
    EXPECT_EQ(trap->getDirection(), 8);

    MiniGameSprite* key = addUnit(unitRow({{"type", Value(33)}, {"action", Value("0;30")}}), {300, 100});
    // For this type the second field of the action is the starting angle in degrees.
    EXPECT_NEAR(key->getB2Body()->GetAngle(), 30 * kRadian, 1e-5);

    MiniGameSprite* mirror =
        addUnit(unitRow({{"type", Value(28)}, {"json", Value("mirror;0")}, {"action", Value("0;-10;135")}}), {400, 100},
                "mirror");
    // The third field of the action is the starting rotation; of the second, -10, the sign shows
    // in the next check.
    EXPECT_EQ(mirror->getRotationAngle(), 135);
    EXPECT_EQ(mirror->getRotateSign(), -1);
    ASSERT_NE(mirror->getArmature(), nullptr);
    EXPECT_FLOAT_EQ(mirror->getArmature()->getRotation(), 45);

    MiniGameSprite* walker = addUnit(unitRow({{"type", Value(3)}, {"action", Value("1;120")}}), {500, 100});
    // An action of kind 1 only sets the speed, here 120, and leaves no engine action behind.
    EXPECT_FLOAT_EQ(walker->getSpeed(), 120);
    EXPECT_EQ(walker->getAction(), nullptr);

    // Four fields, where the sliding units further down give five for the same action kind 2.
    MiniGameSprite* lift = addUnit(unitRow({{"type", Value(3)}, {"action", Value("2;8;100;200")}}), {500, 200});
    EXPECT_EQ(lift->getAction(), nullptr) << "too few parameters make no action";
}

// A name is the state plus a suffix for the direction, _l for 4 and _r for 6, and a death also
// gets a number that depends on the killer and the victim. The rock shows that a unit of another
// kind gets the bare state.
TEST_F(MiniGameUnitTest, OrientationArmaturesNameTheirAnimationsByDirectionAndKiller) {
    // The killer's dead_type is what makes a death differ from the plain one.
    auto killerRow = unitRow({{"id", Value(9100)}, {"dead_type", Value(2)}});
    MiniGameSprite* killer = addUnit(killerRow, {500, 500});
    struct Case {
        const char* kind;
        int32_t type;
        int32_t click;
        int32_t direction;
        bool killed;
        const char* state;
        const char* expected;
    };
    const Case cases[] = {
        {"boy", 1, 0, 4, false, "run", "run_l"},       {"boy", 1, 0, 6, false, "run", "run_r"},
        {"monster", 6, 0, 6, true, "dead", "dead3_r"}, {"monster", 6, 1, 4, true, "dead", "dead2_l"},
        {"boy", 1, 0, 6, true, "dead", "dead2_r"},     {"rock", 3, 0, 4, false, "idle", "idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        MiniGameSprite* unit =
            addUnit(unitRow({{"type", Value(c.type)}, {"click", Value(c.click)}, {"direction", Value(c.direction)}}),
                    {100, 100}, c.kind);
        // The killer has to be registered before the name is asked for, since the name is worked
        // out from it at that moment.
        if (c.killed) unit->addUsableGameSprite("kill_me", killer);
        EXPECT_EQ(unit->getArmatureName(c.state), c.expected);
        // Asking for the death's name uses up the killer, so the call is not a plain getter: a
        // second call can give another name.
        EXPECT_EQ(unit->getUsableGameSprite("kill_me"), nullptr);
        // With the killer gone, the same question now gives the death without a number: dead3_r
        // becomes dead_r.
        if (c.killed) EXPECT_EQ(unit->getArmatureName("dead"), c.direction == 4 ? "dead_l" : "dead_r");
    }

    MiniGameSprite* boy = addUnit(unitRow({{"type", Value(1)}, {"direction", Value(4)}}), {100, 100}, "boy");
    boy->turnTo();
    EXPECT_EQ(boy->getDirection(), 6);
    // The suffix follows the unit's present direction, not the 4 that its row still holds.
    EXPECT_EQ(boy->getArmatureName("run"), "run_r");
}

TEST_F(MiniGameUnitTest, MirrorStepsTurnBackBeyondFortyDegrees) {
    struct Case {
        float degrees;
        int32_t rotation;
        float holdDegrees;
    };
    // The step is 10 degrees; a mirror leaning more than 40 degrees turns the other way.
    for (const Case& c : {Case{40.5f, 100, 30.5f}, Case{41.5f, 80, 51.5f}, Case{-41.5f, 80, -31.5f}}) {
        SCOPED_TRACE(c.degrees);
        MiniGameSprite* mirror = addUnit(
            unitRow(
                {{"type", Value(28)}, {"click", Value(1)}, {"json", Value("mirror;0")}, {"action", Value("0;10;90")}}),
            {300, 300}, "mirror");
        // Tilts the body alone, so the click has to read the lean from the body and not from the
        // rotation of 90 in the row.
        mirror->getB2Body()->SetTransform(mirror->getB2Body()->GetPosition(), c.degrees * kRadian);
        mirror->click();
        EXPECT_EQ(mirror->getRotationAngle(), c.rotation);
        EXPECT_NEAR(mirror->getHoldAngle(), c.holdDegrees * kRadian, 1e-5);
        // Each tick holds the body at that angle, whatever pushed it.
        play(kTick);
        EXPECT_NEAR(mirror->getB2Body()->GetAngle(), c.holdDegrees * kRadian, 1e-5);
    }
}

// A mirror takes taps around its middle, while other units take them within their picture.
TEST_F(MiniGameUnitTest, TouchesHitAUnitByItsPictureOrNearAMirror) {
    MiniGameSprite* mirror = addUnit(
        unitRow({{"type", Value(28)}, {"click", Value(1)}, {"json", Value("mirror;0")}, {"action", Value("0;10;90")}}),
        {300, 300}, "mirror");
    MiniGameSprite* plank =
        addUnit(unitRow({{"type", Value(3)}, {"click", Value(1)}, {"shape_param", Value("120;16")}}), {300, 600});
    frames(1);
    struct Case {
        const MiniGameSprite* unit;
        Vec2 at;
        bool hits;
    };
    // The mirror's reach ends between 35 and 37 points from its middle. The plank, 120 by 16
    // around (300, 600), covers x from 240 to 360 and y from 592 to 608, so 365 and 612 lie just
    // outside it.
    const Case cases[] = {
        {mirror, {330, 300}, true}, {mirror, {300, 335}, true}, {mirror, {337, 300}, false},
        {plank, {355, 605}, true},  {plank, {365, 600}, false}, {plank, {300, 612}, false},
    };
    for (const Case& c : cases) {
        const engine::Ref<engine::Touch> touch = engine::make<engine::Touch>(c.at);
        EXPECT_EQ(c.unit->IsClick(touch.get()), c.hits) << c.at.x << ", " << c.at.y;
    }
    // Once its action is done, a picture no longer takes taps.
    plank->onActionComplete();
    // The plank's very middle, which the bounds above would accept, so a miss can only come from
    // the finished action.
    const engine::Ref<engine::Touch> onPlank = engine::make<engine::Touch>(Vec2(300, 600));
    EXPECT_FALSE(plank->IsClick(onPlank.get()));
}

TEST_F(MiniGameUnitTest, MovingUnitsKeepTheirSpeedAlongTheirDirection) {
    MiniGameSprite* bullet =
        addUnit(unitRow({{"type", Value(3)}, {"direction", Value(4)}}), {300, 300}, "bullet", b2_dynamicBody);
    bullet->setSpeed(64);
    bullet->startMove();
    // 64 / 32 = 2 metres a second, negative because direction 4 is to the left.
    EXPECT_FLOAT_EQ(bullet->getB2Body()->GetLinearVelocity().x, -2);
    // Stands in for a collision that stops the body while the unit still counts as moving.
    bullet->getB2Body()->SetLinearVelocity(b2Vec2(0, 0));
    play(kTick);
    EXPECT_FLOAT_EQ(bullet->getB2Body()->GetLinearVelocity().x, -2) << "the tick drives it again";
    bullet->turnTo();
    EXPECT_EQ(bullet->getDirection(), 6);
    EXPECT_FLOAT_EQ(bullet->getB2Body()->GetLinearVelocity().x, 2);
    bullet->turnRotate(true);
    EXPECT_EQ(bullet->getDirection(), 2);
    bullet->turnRotate(false);
    EXPECT_EQ(bullet->getDirection(), 6);
    bullet->stopMove();
    // Stopping clears the stored speed too, not just the body's velocity.
    EXPECT_FLOAT_EQ(bullet->getSpeed(), 0);
    EXPECT_FLOAT_EQ(bullet->getB2Body()->GetLinearVelocity().x, 0);
}

TEST_F(MiniGameUnitTest, BulletLeavesTheBowTheWayItFaces) {
    // The bullet's speed of 96 is given only here, in the type_params of the unit row that shares
    // the bullet's id.
    PizzleUnitConfig::addPizzleUnitConfig(
        {{"id", Value(7701)}, {"type", Value(3)}, {"shape_param", Value("8;8")}, {"type_params", Value("96")}});
    MiniGameSprite* bow =
        addUnit(unitRow({{"id", Value(7702)}, {"type", Value(24)}, {"direction", Value(4)}}), {300, 300}, "Bow");
    MiniGameSprite* bullet =
        addUnit(unitRow({{"id", Value(7701)}, {"shape_param", Value("8;8")}}), {300, 300}, "bullet", b2_dynamicBody);
    // Hidden first, so that the check below proves that firing reveals it.
    bullet->setVisible(false);
    bullet->onFire(bow);
    EXPECT_TRUE(bullet->isVisible());
    // The bullet's row names no direction, so the 4 comes from the bow.
    EXPECT_EQ(bullet->getDirection(), 4);
    EXPECT_FLOAT_EQ(bullet->getSpeed(), 96);
    // 96 / 32 = 3, to the left.
    EXPECT_FLOAT_EQ(bullet->getB2Body()->GetLinearVelocity().x, -3);

    // Only a bullet flies.
    MiniGameSprite* rock = addUnit(unitRow({{"id", Value(7701)}}), {100, 100}, "rock", b2_dynamicBody);
    // The rock shares the bullet's id and has a dynamic body as well; its kind is what keeps it
    // still.
    rock->onFire(bow);
    EXPECT_FLOAT_EQ(rock->getSpeed(), 0);
    EXPECT_FLOAT_EQ(rock->getB2Body()->GetLinearVelocity().x, 0);
}

// Runs a slide to its end, collects the posts, then runs it back to see that the second completion
// is silent.
TEST_F(MiniGameUnitTest, CompletionIsReportedOnceAndTriggersTheLinkedUnit) {
    MiniGameSprite* slab = addUnit(
        unitRow(
            {{"id", Value(7101)}, {"switch", Value(7102)}, {"disappear", Value(1)}, {"action", Value("2;6;100;50;0")}}),
        {100, 100});
    slab->doAction();
    play(0.6f);
    // Taking the posts of one name also removes them from the list, which lets the later check for
    // an empty list see new posts alone.
    const auto completed = take(note::kMiniActionComplete);
    ASSERT_THAT(completed, SizeIs(1));
    EXPECT_EQ(completed[0].unit, slab);
    const auto triggered = take(note::kMiniTriggerSprite);
    ASSERT_THAT(triggered, SizeIs(1));
    EXPECT_EQ(triggered[0].params.at("target_id").asInt(), 7102);
    EXPECT_EQ(triggered[0].params.at("source_id").asInt(), 7101);
    // The row's disappear column only flags the unit here; it is still there to be moved back
    // below.
    EXPECT_TRUE(slab->getDestroyFlag());

    // The way back completes the action again: nobody hears of it.
    slab->reverseAction();
    play(0.6f);
    EXPECT_NEAR(slab->getPositionX(), 100, 0.01);
    EXPECT_THAT(posts, IsEmpty());

    // A unit linked to itself triggers nothing.
    MiniGameSprite* self =
        addUnit(unitRow({{"id", Value(7103)}, {"switch", Value(7103)}, {"action", Value("2;6;100;50;0")}}), {100, 200});
    self->doAction();
    play(0.6f);
    EXPECT_THAT(take(note::kMiniActionComplete), SizeIs(1));
    // Completion is still reported, but the trigger is left out when the switch column holds the
    // unit's own id.
    EXPECT_THAT(take(note::kMiniTriggerSprite), IsEmpty());
    EXPECT_FALSE(self->getDestroyFlag());
}

// A held button reports both press and release, while a tapped decoration reports once, as open.
TEST_F(MiniGameUnitTest, SwitchesReportTheirState) {
    MiniGameSprite* button = addUnit(
        unitRow({{"id", Value(7201)}, {"type", Value(13)}, {"click", Value(2)}, {"switch", Value(7202)}}), {100, 100});
    button->onTouch(true);
    button->onTouch(false);
    const auto switched = take(note::kMiniTouchSwitch);
    ASSERT_THAT(switched, SizeIs(2));
    // The target is the unit named in the switch column, not the button's own id.
    EXPECT_EQ(switched[0].params.at("target_id").asInt(), 7202);
    EXPECT_TRUE(switched[0].params.at("open_state").asBool());
    EXPECT_FALSE(switched[1].params.at("open_state").asBool());

    MiniGameSprite* own =
        addUnit(unitRow({{"id", Value(7203)}, {"type", Value(13)}, {"switch", Value(7203)}}), {200, 100});
    own->onTouch(true);
    EXPECT_THAT(posts, IsEmpty()) << "a switch of its own posts nothing";

    MiniGameSprite* decoration = addUnit(unitRow({{"id", Value(7301)},
                                                  {"type", Value(34)},
                                                  {"click", Value(1)},
                                                  {"switch", Value(7302)},
                                                  {"type_params", Value("0;0;0;1;2")}}),
                                         {300, 100});
    decoration->click();
    const auto decorated = take(note::kMiniTouchSwitch);
    ASSERT_THAT(decorated, SizeIs(1));
    EXPECT_EQ(decorated[0].params.at("target_id").asInt(), 7302);
    EXPECT_TRUE(decorated[0].params.at("open_state").asBool());

    // A tap on a unit without a tap or a hold does nothing.
    MiniGameSprite* rock = addUnit(
        unitRow({{"switch", Value(7302)}, {"type", Value(34)}, {"type_params", Value("0;0;0;1;2")}}), {400, 100});
    // Type, parameters and switch are those of the decoration above; with no click column given,
    // the tap stops before any post.
    rock->click();
    EXPECT_THAT(posts, IsEmpty());
}

TEST_F(MiniGameUnitTest, ClimbingARopeReportsItHalfASecondLater) {
    MiniGameSprite* rope = addUnit(unitRow({{"id", Value(7401)}, {"switch", Value(7402)}}), {100, 300});
    MiniGameSprite* boy = addUnit(unitRow({{"id", Value(7403)}, {"direction", Value(6)}}), {100, 100}, "boy");
    boy->setSpeed(64);
    boy->startMove();
    // Called before a rope is registered: it must post nothing, then or later.
    boy->useGameSprite("rope");
    EXPECT_THAT(posts, IsEmpty()) << "nothing to climb";
    boy->addUsableGameSprite("rope", rope);
    boy->useGameSprite("rope");
    // The boy halts at once; only the report waits.
    EXPECT_FALSE(boy->getIsMove());
    EXPECT_FLOAT_EQ(boy->getB2Body()->GetLinearVelocity().x, 0);
    play(0.4f);
    EXPECT_THAT(posts, IsEmpty());
    // 0.4 + 0.2 = 0.6 seconds in all, past the half-second wait.
    play(0.2f);
    const auto climbed = take(note::kMiniUseRope);
    ASSERT_THAT(climbed, SizeIs(1));
    // The post names the unit the rope is linked to, not the rope itself or the boy.
    EXPECT_EQ(climbed[0].params.at("target_id").asInt(), 7402);
}

// Steps the spring by hand and keeps its lowest and highest points, since the stroke can't be read
// from its end position, which equals its start.
TEST_F(MiniGameUnitTest, SpringCompressesShootsOutAndComesBackToRest) {
    auto row = unitRow({{"id", Value(7501)},
                        {"type", Value(19)},
                        {"shape_param", Value("40;100")},
                        {"direction", Value(8)},
                        {"click", Value(1)}});
    auto* spring = addUnit<SpringSprite>(row, {200, 200}, "spring");
    spring->click();
    EXPECT_EQ(spring->getRestPosition(), Vec2(200, 200));
    float lowest = 200;
    float highest = 200;
    int32_t ticks = 0;
    // Phase 0 means at rest, so the check for it is skipped before the first update. The limit of
    // 200 ticks ends the loop if the spring does not come back, and the last check of the run then
    // fails.
    for (; ticks < 200 && !(ticks > 0 && spring->getPhase() == 0); ++ticks) {
        spring->update(1 / 60.f);
        lowest = std::min(lowest, spring->getPositionY());
        highest = std::max(highest, spring->getPositionY());
        if (spring->getPhase() != 0) EXPECT_EQ(spring->getDataId(), "spring_move");
    }
    // 200 - 30 = 170, then 170 + 100 = 270, then 270 - 70 = 200.
    EXPECT_NEAR(lowest, 170, 1e-3) << "down 30 points";
    EXPECT_NEAR(highest, 270, 1e-3) << "then up 100";
    EXPECT_EQ(spring->getPosition(), Vec2(200, 200)) << "and down 70, back at rest";
    EXPECT_EQ(spring->getDataId(), "spring");
    EXPECT_LT(ticks, 200);

    // Held, it stays compressed; a later press does not move its rest.
    spring->touchBegin();
    // Two seconds of ticks, long enough to show that the spring waits in phase 1 until it is let
    // go.
    for (int32_t i = 0; i < 120; ++i) spring->update(1 / 60.f);
    EXPECT_NEAR(spring->getPositionY(), 170, 1e-3);
    EXPECT_EQ(spring->getPhase(), 1);
    // Pressed while at 170: were the rest position taken anew here, it would become 170 and the
    // spring would settle too low.
    spring->click();
    for (int32_t i = 0; i < 200 && spring->getPhase() != 0; ++i) spring->update(1 / 60.f);
    EXPECT_EQ(spring->getRestPosition(), Vec2(200, 200));
    EXPECT_EQ(spring->getPosition(), Vec2(200, 200));
}

}  // namespace
