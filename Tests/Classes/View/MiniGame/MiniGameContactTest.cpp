// The puzzle's contact rules: small stages of two or three units in the scene's own world, stepped by its tick, and
// what happens when they meet.

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Config/Puzzle/PizzleSelectConfig.h"
#include "Classes/Config/Puzzle/PizzleUnitConfig.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/MiniGame/MiniGameContactRules.h"
#include "Classes/View/MiniGame/MiniGameScene.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Support/Network.h"

namespace {

constexpr int32_t kContactStage = 5199999;

/// The row types that give each kind its body in the stage's construction.
const std::map<std::string, int32_t> kContactUnitTypes{
    {"boy", 1},        {"end", 2},     {"lift", 3},        {"rope", 4},    {"death", 5},    {"monster", 6},
    {"rock", 8},       {"key", 9},     {"moveGround", 11}, {"spring", 19}, {"woodBox", 23}, {"Bow", 24},
    {"ShootArea", 25}, {"mirror", 28}, {"Water", 31},      {"bullet", 40}, {"ground", 41},  {"anchorAndRope", 42},
};

/// A unit of a small stage: its kind, its lower left corner in points from the stage's, and its velocity in metres
/// per second. It floats unless `falls`. The stage's roof lies 320 points up, so everything stays below that.
struct ContactUnit {
    // Has to be a key of kContactUnitTypes; the lookup uses at(), which throws for an unknown
    // kind.
    std::string kind;
    // With the default 40 by 40 shape the middle lies 20 points further right and up: corner {100,
    // 150} puts it at {120, 170}.
    engine::Vec2 corner;
    b2Vec2 velocity{0, 0};
    bool falls = false;
    // Fields that override or extend the default row, such as a gravity of 0 to pin the unit in
    // place.
    ValueMap row = {};
};

// Opens a real stage through the main scene and fills it with a few units per case. Units are
// created by the scene's own methods, so bodies and contact handling are those of the game; tests
// then step frames and read links, velocities and positions. Tests that run several cases call
// resetStage before each.
class MiniGameContactTest : public test::GameViewTest {
protected:
    MiniGameContactTest() {
        main = add(MainScene::create());
        seconds(1.1F);
        // An empty stage of the default size: its world has the side walls and the roof, and nothing else.
        PizzleSelectConfig::addPizzleSelectConfig({{"id", kContactStage}, {"order_number", "9-9"}});
        // The row has to be registered before this call, which looks the stage up by its id.
        main->showMiniGameScene(kContactStage, -1);
        scene = main->getMiniGameScene();
        frames(2);
        // Drops what opening the stage has sent, so later counts cover only the test's own
        // messages.
        socket->takeSent();
    }

    ~MiniGameContactTest() override {
        main->removeFromParent();
        frames(1);
    }

    // Registers a row under a fresh id and returns its parsed config. Ids go up by one per call,
    // so straight after placing a unit its id is nextId - 1.
    PizzleUnitConfig::Ptr row(const std::string& kind, ValueMap fields) {
        const int32_t id = nextId++;
        ValueMap row{{"id", id},     {"type", kContactUnitTypes.at(kind)},
                     {"shape", 1},   {"shape_param", "40;40"},
                     {"through", 1}, {"gravity", kind == "ground" || kind == "death" || kind == "end" ? 0 : 1}};
        // Given fields win over the defaults, the type included.
        for (auto& [key, value] : fields) row[key] = value;
        PizzleUnitConfig::addPizzleUnitConfig(row);
        return PizzleUnitConfig::getPizzleUnitConfig(id);
    }

    // Builds the row, lets the scene create the unit by its kind and then sets how the body moves.
    // The result may be null, which callers that go on to use it should assert against.
    MiniGameSprite* place(const ContactUnit& placed) {
        const PizzleUnitConfig::Ptr config = row(placed.kind, placed.row);
        MiniGameSprite* unit = nullptr;
        if (placed.kind == "boy") {
            unit = scene->createPlayer(config, placed.corner.x, placed.corner.y);
        } else if (placed.kind == "monster") {
            unit = scene->createMonster(config, placed.corner.x, placed.corner.y);
        } else {
            // A lift is kinematic whatever its gravity. For the rest, a gravity of 0 makes the
            // body static and any other value makes it dynamic, so {"gravity", 0} holds a box,
            // spring or bow still.
            const b2BodyType type = placed.kind == "lift"       ? b2_kinematicBody
                                    : config->getGravity() != 0 ? b2_dynamicBody
                                                                : b2_staticBody;
            unit = scene->createGameSprite(config, placed.corner, type, placed.kind);
        }
        if (b2Body* body = unit ? unit->getB2Body() : nullptr) {
            // Floating is done with a gravity scale of 0 on the body, not with the row's gravity,
            // which would have made the body static and deaf to the velocity.
            body->SetGravityScale(placed.falls ? 1.0F : 0.0F);
            body->SetLinearVelocity(placed.velocity);
        }
        return unit;
    }

    /// The stage ticks for so many frames.
    void play(int count) { frames(count); }
    /// Puts the unit's middle at a point of the stage, as a scripted move would.
    void moveTo(MiniGameSprite* unit, float x, float y) {
        // Takes the unit's middle, while ContactUnit gives its lower left corner; both count from
        // the stage's origin, which is added here.
        unit->setPosition(scene->getWorldRect().origin + engine::Vec2(x, y));
    }

    // A unit without an armature keeps the killer that its death stored; an armature's death animation takes it.
    static MiniGameSprite* killerOf(const MiniGameSprite* unit) {
        const auto& links = unit->getUsableSprites();
        const auto found = links.find("kill_me");
        // Null can mean that there is no link or that the link holds no killer.
        return found == links.end() ? nullptr : found->second;
    }
    // Looks for the key itself, so a death without a killer still counts.
    static bool died(const MiniGameSprite* unit) { return unit->getUsableSprites().contains("kill_me"); }

    // The stage is stilled once its tick is no longer scheduled.
    bool ticking() const {
        return engine::Scheduler::getInstance()->isScheduled(scene, &MiniGameScene::updatePerSecond);
    }

    MainScene* main = nullptr;
    MiniGameScene* scene = nullptr;
    int32_t nextId = 5200001;
};

/// Two units meet; `check` reads the first and the second unit once they have.
struct ContactPairCase {
    const char* name;
    ContactUnit first;
    ContactUnit second;
    // The arguments come in order of placement, not as killer and victim, so each case names them
    // for itself.
    std::function<void(MiniGameSprite* first, MiniGameSprite* second)> check;
};

TEST_F(MiniGameContactTest, EachPairOfKindsMeetsByItsRule) {
    // The death is checked apart from the killer, so a failure tells whether nobody died or the
    // wrong unit got the blame.
    const auto diesBy = [](MiniGameSprite* victim, MiniGameSprite* killer) {
        EXPECT_TRUE(died(victim));
        EXPECT_EQ(killerOf(victim), killer);
    };
    // Places and speeds are chosen so that the units meet within the frames played. A rock at 46
    // ends at 86, 4 points short of a unit at 90, and at 0.6 metres per second it closes 19.2
    // points a second. The overtaking cases bracket the limits: a rock at 0.3 is enough for a
    // monster but not for the player, who dies at 0.6.
    const std::vector<ContactPairCase> cases{
        {"a rock falling on the player kills him",
         {"rock", {100, 230}, {0, -4}},
         {"boy", {100, 150}},
         [&](auto* rock, auto* boy) { diesBy(boy, rock); }},
        {"a player falling on a resting rock lands on it",
         {"rock", {100, 150}},
         {"boy", {100, 230}, {0, -4}},
         [](auto*, auto* boy) { EXPECT_FALSE(died(boy)); }},
        {"a rock rolling into a standing player kills him",
         {"rock", {46, 150}, {0.6F, 0}},
         {"boy", {90, 150}},
         [&](auto* rock, auto* boy) { diesBy(boy, rock); }},
        {"a rock overtaking a monster at 0.3 kills it",
         {"rock", {46, 150}, {0.3F, 0}},
         {"monster", {90, 150}, {0.1F, 0}},
         [&](auto* rock, auto* monster) { diesBy(monster, rock); }},
        {"a rock overtaking the player at 0.3 does not",
         {"rock", {46, 150}, {0.3F, 0}},
         {"boy", {90, 150}, {0.1F, 0}},
         [](auto*, auto* boy) { EXPECT_FALSE(died(boy)); }},
        {"a rock overtaking the player at 0.6 kills him",
         {"rock", {46, 150}, {0.6F, 0}},
         {"boy", {90, 150}, {0.1F, 0}},
         [&](auto* rock, auto* boy) { diesBy(boy, rock); }},
        {"a monster kills the player it runs into and strikes him",
         {"boy", {100, 150}},
         {"monster", {150, 150}, {-2, 0}},
         [&](auto* boy, auto* monster) {
             diesBy(boy, monster);
             // The monster came in at 2 metres per second; it halts to strike instead of pushing
             // on.
             EXPECT_EQ(monster->getB2Body()->GetLinearVelocity().Length(), 0);
         }},
        {"a death unit kills the player",
         {"boy", {100, 150}, {2, 0}},
         {"death", {150, 150}},
         [&](auto* boy, auto* death) { diesBy(boy, death); }},
        {"a death unit kills a monster",
         {"monster", {100, 150}, {2, 0}},
         {"death", {150, 150}},
         [&](auto* monster, auto* death) { diesBy(monster, death); }},
        {"water beside the player drowns him",
         {"Water", {150, 150}},
         {"boy", {100, 150}, {2, 0}},
         [&](auto* water, auto* boy) { diesBy(boy, water); }},
        {"a player landing on water from above lives",
         {"Water", {100, 150}},
         {"boy", {100, 230}, {0, -4}},
         [](auto*, auto* boy) { EXPECT_FALSE(died(boy)); }},
        {"a lift rising under the player carries him",
         {"lift", {100, 100}, {0, 2}},
         {"boy", {100, 150}},
         [](auto* lift, auto* boy) {
             EXPECT_EQ(boy->getUsableGameSprite("lift"), lift);
             // Placed floating with a scale of 0, the rider gets 15 while the lift carries him;
             // leaving it sets the scale to 1.
             EXPECT_EQ(boy->getB2Body()->GetGravityScale(), 15.0F);
             EXPECT_FALSE(died(boy));
         }},
        {"a lift coming down on the player crushes him",
         {"lift", {100, 210}, {0, -2}},
         {"boy", {100, 150}},
         [&](auto* lift, auto* boy) { diesBy(boy, lift); }},
        {"a lift rising under a rock carries it",
         {"lift", {100, 100}, {0, 2}},
         {"rock", {100, 150}},
         [](auto* lift, auto* rock) { EXPECT_EQ(rock->getUsableGameSprite("lift"), lift); }},
        {"a bullet kills the monster it hits and is parked",
         {"bullet", {100, 150}, {3, 0}},
         {"monster", {150, 150}},
         [&](auto* bullet, auto* monster) {
             diesBy(monster, bullet);
             // Parking hides the bullet and moves it to a fixed spot outside the stage; the unit
             // itself stays and can still be read.
             EXPECT_FALSE(bullet->isVisible());
             EXPECT_EQ(bullet->getPosition(), engine::Vec2(0, -500));
         }},
        {"a bullet hitting a box is parked and kills nothing",
         {"bullet", {100, 150}, {3, 0}},
         {"woodBox", {150, 150}},
         [](auto* bullet, auto*) {
             EXPECT_FALSE(bullet->isVisible());
             EXPECT_EQ(bullet->getPosition(), engine::Vec2(0, -500));
         }},
        {"the player takes a rope he touches",
         {"rope", {150, 150}},
         {"boy", {100, 150}, {2, 0}},
         [](auto* rope, auto* boy) {
             // The rope becomes a link of the player. It is hidden and loses its body, so it can
             // no longer touch anything.
             EXPECT_EQ(boy->getUsableGameSprite("rope"), rope);
             EXPECT_FALSE(rope->isVisible());
             EXPECT_EQ(rope->getB2Body(), nullptr);
         }},
    };
    for (const ContactPairCase& pair : cases) {
        SCOPED_TRACE(pair.name);
        // The cases reuse the same few places, so units of the last one must not be in the way.
        scene->resetStage();
        MiniGameSprite* first = place(pair.first);
        MiniGameSprite* second = place(pair.second);
        // Fatal, because the check dereferences both units.
        ASSERT_TRUE(first && second);
        // Short of a second, when a dead player's result would open.
        play(36);
        pair.check(first, second);
    }
}

TEST_F(MiniGameContactTest, ASpringShootingOutThrowsABoxUpButNotARock) {
    for (const char* kind : {"woodBox", "rock"}) {
        SCOPED_TRACE(kind);
        scene->resetStage();
        // The spring's top is at 140 and the load's underside at 145. Drifting down at 32 points a
        // second, the load needs about 0.16 s to settle, which the frames before the click allow
        // for.
        MiniGameSprite* spring = place({"spring", {100, 100}, {0, 0}, false, {{"gravity", 0}, {"direction", 8}}});
        MiniGameSprite* load = place({kind, {100, 145}, {0, -1}});
        play(10);
        spring->click();
        play(20);
        // The load's middle starts at 165, so passing 250 takes a real throw. One comparison
        // covers both kinds: the box has to get there and the rock must not.
        EXPECT_EQ(load->getPositionY() > scene->getWorldRect().origin.y + 250, std::string(kind) == "woodBox")
            << load->getPositionY() - scene->getWorldRect().origin.y;
    }
}

TEST_F(MiniGameContactTest, AUnitComingToRestOnAContactIsLiftedOntoIt) {
    MiniGameSprite* boy = place({"boy", {100, 150}});
    // The middle less half of the 40 point height.
    const float feet = boy->getPositionY() - 20;
    struct Case {
        // How far the contact lies above the unit's feet, in points; negative when it is below
        // them.
        float gap;
        bool whole;
        std::optional<float> lift;
    };
    // The gap is the lift, but at least 0.05, and it is rounded up when whole points are asked
    // for: 3.2 becomes 4, and 0 becomes 1. A gap of 8 is still lifted; 8.5 is too high a step, and
    // a contact below the feet gives no lift.
    for (const Case& test : {Case{0, false, 0.05F}, Case{0, true, 1}, Case{3.2F, false, 3.2F}, Case{3.2F, true, 4},
                             Case{8, false, 8}, Case{8.5F, false, std::nullopt}, Case{-1, false, std::nullopt}}) {
        SCOPED_TRACE(test.gap);
        MiniGameScene::ContactRules::Touch touch;
        // Contact points are in metres, so the height in points is divided by the ratio.
        touch.point.Set(0, (feet + test.gap) / MiniGameScene::kPtmRatio);
        const std::optional<float> lift = MiniGameScene::ContactRules::landingLift(touch, boy, test.whole);
        // Fatal, so that the comparison after it never reads an expected lift that is not there.
        ASSERT_EQ(lift.has_value(), test.lift.has_value());
        if (lift) EXPECT_NEAR(*lift, *test.lift, 0.001F);
    }
}

TEST_F(MiniGameContactTest, ThePlayerReachingTheGoalWinsOnceAndSendsOneFinish) {
    // 10 points lie between the two, which 64 points a second close in about 0.16 s.
    MiniGameSprite* boy = place({"boy", {100, 150}, {2, 0}});
    MiniGameSprite* goal = place({"end", {150, 150}});
    play(10);
    ASSERT_TRUE(scene->isGameOver());
    const auto finishes = sent("pgr");
    // Fatal, as the next line reads the first entry.
    ASSERT_EQ(finishes.size(), 1U);
    EXPECT_EQ(finishes[0].getParams().at("puzzle_select_id").asInt(), scene->getStageId());
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(scene));

    // The stage runs on after the win until something touches: a second touch of the goal decides nothing, sends
    // nothing and stills the stage, and a second win called outright sends nothing either.
    EXPECT_TRUE(ticking());
    // Back to 60 points between the middles, 20 short of touching, so that he reaches the goal a
    // second time.
    moveTo(boy, 110, 170);
    boy->getB2Body()->SetLinearVelocity({2, 0});
    // The frame limit keeps the test from hanging should the stage never be stilled.
    for (int frame = 0; frame < 40 && ticking(); ++frame) play(1);
    EXPECT_FALSE(ticking());
    // Touching 40 point units have their middles 40 apart, so the stage was stilled by this
    // contact and not earlier.
    EXPECT_LT(goal->getPositionX() - boy->getPositionX(), 41);
    const engine::Vec2 stilled = boy->getPosition();
    play(10);
    // He still has a velocity, but without the tick the world is not stepped.
    EXPECT_EQ(boy->getPosition(), stilled);
    scene->setVictory(boy, goal);
    EXPECT_TRUE(sent("pgr").empty());
    // A won stage no longer kills its player.
    scene->setDeath(boy, nullptr);
    EXPECT_FALSE(died(boy));

    // A first clear without the stage's reward at hand asks for it once the win has played.
    play(40);
    EXPECT_THAT(takeCommands(), testing::ElementsAre("gpgd"));
}

TEST_F(MiniGameContactTest, ShootAreasKeepWhatIsInsideAndFireTheirBows) {
    // Placed before the bow, because the bow's action has to name the bullet's id.
    place({"bullet", {10, 250}, {0, 0}, false, {{"type_params", "120"}}});
    const int32_t bulletId = nextId - 1;
    // Covers 100 to 300 across and 150 to 250 up, so the bow, with its middle at {140, 190},
    // stands inside.
    MiniGameSprite* area =
        place({"ShootArea", {100, 150}, {0, 0}, false, {{"through", 0}, {"shape_param", "200;100"}}});
    // The action gives the bullet's id, one shot and no cooldown.
    MiniGameSprite* bow =
        place({"Bow",
               {120, 170},
               {0, 0},
               false,
               {{"gravity", 0}, {"direction", 6}, {"action", "7;" + std::to_string(bulletId) + ";1;0"}}});
    play(3);
    MiniGameSprite* bullet = scene->getSpriteById(bulletId);
    ASSERT_NE(bullet, nullptr);
    // The area links what is inside it under the unit's id as text, but the player under "boy".
    EXPECT_EQ(area->getUsableGameSprite(std::to_string(bow->getId())), bow);
    // An empty area fires nothing.
    EXPECT_EQ(bullet->getPosition(), scene->getWorldRect().origin + engine::Vec2(30, 270));

    // Placed outside the area first and then moved in, so that his entry is what sets off the bow.
    MiniGameSprite* boy = place({"boy", {400, 170}});
    moveTo(boy, 240, 190);
    play(2);
    EXPECT_EQ(area->getUsableGameSprite("boy"), boy);
    EXPECT_TRUE(bullet->isVisible());
    // The bow faces 6, so its bullet flies to the right.
    EXPECT_GT(bullet->getB2Body()->GetLinearVelocity().x, 0);

    moveTo(boy, 500, 190);
    play(2);
    // Leaving the area removes the link again.
    EXPECT_EQ(area->getUsableGameSprite("boy"), nullptr);

    // A dead monster is nothing to shoot at.
    MiniGameSprite* monster = place({"monster", {400, 60}, {0, 0}, false, {{"json", "puzzle_boy;0"}}});
    // Killed while still outside, so the area meets it only as a dead unit.
    scene->setDeath(monster, nullptr);
    moveTo(monster, 200, 190);
    play(2);
    EXPECT_EQ(area->getUsableGameSprite(std::to_string(monster->getId())), nullptr);
    // The bow never left, so its link outlasts the comings and goings of the others.
    EXPECT_EQ(area->getUsableGameSprite(std::to_string(bow->getId())), bow);
}

TEST_F(MiniGameContactTest, ABulletPassesItsOwnBowAndStopsAtAnother) {
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own);
        scene->resetStage();
        MiniGameSprite* bullet = place({"bullet", {100, 150}, {3, 0}});
        // A bow owns the bullet whose id its action names; 1000 further on is an id that no unit
        // here has.
        const int32_t shoots = own ? bullet->getId() : bullet->getId() + 1000;
        place({"Bow", {150, 150}, {0, 0}, false, {{"gravity", 0}, {"action", "7;" + std::to_string(shoots) + ";1;0"}}});
        // 10 points at 96 a second take about 0.1 s, so by then the bullet has met the bow.
        play(8);
        EXPECT_EQ(bullet->isVisible(), own);
        EXPECT_EQ(bullet->getPosition() == engine::Vec2(0, -500), !own);
    }
}

TEST_F(MiniGameContactTest, APlayerSteppingOffALedgeFallsButNotOntoTheNextPiece) {
    // Pieces are separated by a bar and their points by semicolons: here two level pieces that
    // join at x = 200.
    scene->parseEdgePoint("0,100;200,100|200,100;400,100");
    // His feet are at 100, on the ground, and he spans 180 to 220, across the joint.
    MiniGameSprite* boy = place({"boy", {180, 100}, {0, 0}, true});
    play(5);
    ASSERT_FALSE(boy->getSupportSprites().empty());
    // Onto the next piece of ground: it carries him, he does not fall.
    moveTo(boy, 300, 120);
    play(3);
    EXPECT_EQ(boy->getUsableGameSprite("leavingObj"), nullptr);
    EXPECT_FALSE(boy->getSupportSprites().empty());

    // Off the end of the ground: he falls, holding what he stepped off.
    boy->setSpeed(200);
    // Read before the move, since stepping off empties the list of supports.
    MiniGameSprite* last = boy->getSupportSprites().front();
    // His left edge is at 480, well past the end of the ground at 400.
    moveTo(boy, 500, 120);
    play(2);
    EXPECT_EQ(boy->getUsableGameSprite("leavingObj"), last);
    EXPECT_EQ(boy->getSpeed(), 0);
    EXPECT_EQ(boy->getB2Body()->GetLinearVelocity().x, 0);
    EXPECT_TRUE(boy->getSupportSprites().empty());
}

TEST_F(MiniGameContactTest, APlayerWhoStepsOffALedgeFallsAndSquatsWhereHeLands) {
    // An upper ledge ends at x = 200, above a longer floor 100 points lower.
    scene->parseEdgePoint("0,200;200,200|0,100;600,100");
    // The json field gives him an armature, whose states the test follows.
    MiniGameSprite* boy = place({"boy", {150, 200}, {0, 0}, true, {{"json", "puzzle_boy;0"}}});
    play(4);
    ASSERT_EQ(boy->getState(), "idle");
    // Clear of the ledge's end, with his feet 2 points above its height, so the lower floor is all
    // that is beneath him.
    moveTo(boy, 300, 222);
    play(1);
    EXPECT_EQ(boy->getState(), "down");
    play(30);
    EXPECT_EQ(boy->getState(), "squat");
    // Landing drops the link to the ledge he stepped off.
    EXPECT_EQ(boy->getUsableGameSprite("leavingObj"), nullptr);
}

TEST_F(MiniGameContactTest, ADeadPlayerFallsThroughABoxOntoTheGround) {
    struct Case {
        bool dead;
        float lowest;
    };
    for (const Case& test : {Case{false, 170}, Case{true, 100}}) {
        SCOPED_TRACE(test.dead);
        scene->resetStage();
        scene->parseEdgePoint("0,100;600,100");
        // A gravity of 0 makes the box static, with its top at 150.
        place({"woodBox", {100, 110}, {0, 0}, false, {{"gravity", 0}}});
        // His feet start 2 points above the box.
        MiniGameSprite* boy = place({"boy", {100, 152}, {0, 0}, true, {{"json", "puzzle_boy;0"}}});
        // Killed before the first frame, so he has not come to rest on the box while alive.
        if (test.dead) scene->setDeath(boy, nullptr);
        play(22);
        const float feet = boy->getPositionY() - 20 - scene->getWorldRect().origin.y;
        // The living player stands on the box at 150; the dead one drops past it to the ground at
        // 100. The margin of 3 takes in the small lift on landing.
        EXPECT_NEAR(feet, test.dead ? 100 : 150, 3);
    }
}

TEST_F(MiniGameContactTest, RunningMonstersTurnAtEachOtherButWalkThroughTheDead) {
    // The monsters start 20 points apart and close at up to 128 points a second, so they meet
    // within the frames played.
    for (const bool oneDead : {false, true}) {
        SCOPED_TRACE(oneDead);
        scene->resetStage();
        MiniGameSprite* left =
            place({"monster", {100, 150}, {0, 0}, false, {{"json", "puzzle_boy;0"}, {"direction", 6}}});
        MiniGameSprite* right =
            place({"monster", {160, 150}, {0, 0}, false, {{"json", "puzzle_boy;0"}, {"direction", 4}}});
        for (MiniGameSprite* monster : {left, right}) {
            monster->setSpeed(64);
            monster->startMove();
        }
        // Killed after it has started to walk, so the left one meets a dead unit in its path.
        if (oneDead) scene->setDeath(right, nullptr);
        play(12);
        // A monster does not turn at a dead one, whose contact no longer holds it up.
        EXPECT_EQ(left->getDirection(), oneDead ? 6 : 4);
        // The dead monster does not turn either and keeps facing 4.
        EXPECT_EQ(right->getDirection(), oneDead ? 4 : 6);
    }
}

TEST_F(MiniGameContactTest, AFallingRockRaisesDustOnceItLies) {
    scene->parseEdgePoint("0,100;600,100");
    // Its underside has 150 points to fall before it reaches the ground.
    MiniGameSprite* rock = place({"rock", {100, 250}, {0, 0}, true});
    play(20);
    // Still falling, so there is no dust yet.
    EXPECT_TRUE(scene->getEffectNodes().empty());
    play(30);
    ASSERT_EQ(scene->getEffectNodes().size(), 1U);
    EXPECT_EQ(rock->getUsableGameSprite("ground"), nullptr);
    const engine::Vec2 dust = scene->getEffectNodes()[0]->getPosition();
    // 40 points below the middle, which is 20 below the rock's underside.
    EXPECT_NEAR(dust.y, rock->getPositionY() - 40, 1);
    play(20);
    // Lying on the ground raises no further dust: one landing, one effect.
    EXPECT_EQ(scene->getEffectNodes().size(), 1U);
}

TEST_F(MiniGameContactTest, TheRopesClawCatchesAboveThePlayerAndHeClimbs) {
    MiniGameSprite* anchor = place({"anchorAndRope", {0, 40}, {0, 0}, false, {{"shape_param", "20;20"}}});
    // Hidden and with its body off, the claw can touch nothing until the rope is taken.
    anchor->setVisible(false);
    anchor->getB2Body()->SetEnabled(false);
    // The rope's switch field names the claw that belongs to it, so the claw has to be placed
    // first.
    MiniGameSprite* rope = place({"rope", {150, 150}, {0, 0}, false, {{"switch", anchor->getId()}}});
    // Facing 6 makes the right side his leading one, which decides where the claw waits.
    MiniGameSprite* boy = place({"boy", {100, 150}, {2, 0}, false, {{"direction", 6}}});
    play(8);
    ASSERT_EQ(boy->getUsableGameSprite("rope"), rope);
    // The claw waits over the player's leading hand until he throws it.
    EXPECT_NEAR(anchor->getPositionX(), boy->getPositionX() + 16, 1);
    EXPECT_NEAR(anchor->getPositionY(), boy->getPositionY() + 70, 1);
    play(30);
    // The claw has caught, and the player links it as the place to climb to.
    EXPECT_EQ(boy->getUsableGameSprite("ropeStop"), anchor);
    // Climbing is a plain upward velocity, so gravity has to be off for it to stay at 15.
    EXPECT_EQ(boy->getB2Body()->GetGravityScale(), 0);
    EXPECT_FLOAT_EQ(boy->getB2Body()->GetLinearVelocity().y, 15);
    ASSERT_EQ(scene->getEffectNodes().size(), 1U);
    // The catch shows one effect, right at the claw.
    EXPECT_LT(scene->getEffectNodes()[0]->getPosition().distance(anchor->getPosition()), 1);
}

TEST_F(MiniGameContactTest, LeavingALiftEndsTheRide) {
    // The lift's top is 10 points below the monster and rises 64 points a second, so it is aboard
    // within the frames played.
    MiniGameSprite* lift = place({"lift", {100, 100}, {0, 2}});
    MiniGameSprite* monster = place({"monster", {100, 150}});
    play(8);
    ASSERT_EQ(monster->getUsableGameSprite("lift"), lift);
    // Far to the side of the lift, which spans 100 to 140.
    moveTo(monster, 450, 200);
    play(2);
    EXPECT_EQ(monster->getUsableGameSprite("lift"), nullptr);
    // Normal gravity, not the 0 with which the monster was placed.
    EXPECT_EQ(monster->getB2Body()->GetGravityScale(), 1.0F);
}

TEST_F(MiniGameContactTest, MirrorsStopMonstersOnlyAndTheRopeIsNoObstacle) {
    struct Case {
        const char* kind;
        bool passes;
    };
    for (const Case& test : {Case{"monster", false}, Case{"woodBox", true}, Case{"rock", true}}) {
        SCOPED_TRACE(test.kind);
        scene->resetStage();
        // A static bar from 100 to 180 across and 150 to 170 up.
        place({"mirror", {100, 150}, {0, 0}, false, {{"gravity", 0}, {"action", "1;0"}, {"shape_param", "80;20"}}});
        // It spans 120 to 160, wholly above the bar, so it cannot slip past the side.
        MiniGameSprite* faller = place({test.kind, {120, 220}, {0, -3}, true});
        play(30);
        // A unit stopped by the bar rests with its middle at about 190; one that passes has its
        // middle below the bar's lower edge at 150.
        EXPECT_EQ(faller->getPositionY() < scene->getWorldRect().origin.y + 150, test.passes);
    }
}

}  // namespace
