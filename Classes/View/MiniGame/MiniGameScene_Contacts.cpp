// The puzzle's rules live in the world's contact callbacks: they look at the kinds of the two units that touch and
// change their animations, velocities, flags and links. They run inside the world's step, so they never destroy or
// move a body: removals go to bodiesToDestroy and new positions to pendingPositions, which the tick applies after the
// step.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "Classes/Plugin/Value.h"
#include "Classes/View/MiniGame/MiniGameContactRules.h"
#include "Classes/View/MiniGame/MiniGameScene.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"
#include "Engine/Core/Log.h"

using Rules = MiniGameScene::ContactRules;

namespace {

// Points per unit of world length. Contact points, body positions and velocities are multiplied by
// it to compare with unit positions, and speeds in points are divided by it before they go to a
// body.
constexpr float kContactPtm = MiniGameScene::kPtmRatio;

// A null unit belongs to no kind, so the test gives false and its negation gives true.
bool contactKindIn(const MiniGameSprite* unit, std::initializer_list<std::string_view> kinds) {
    if (!unit) return false;
    for (std::string_view kind : kinds)
        if (unit->getDataId() == kind) return true;
    return false;
}

bool contactIsKind(const MiniGameSprite* unit, std::string_view kind) { return unit && unit->getDataId() == kind; }

// A unit without a body counts as standing still: it passes the "slower than 0.1" tests below and
// fails those that ask for motion.
b2Vec2 contactVelocity(const MiniGameSprite* unit) {
    b2Body* body = unit ? unit->getB2Body() : nullptr;
    return body ? body->GetLinearVelocity() : b2Vec2(0, 0);
}

// The physics library accepts velocity writes during its step, unlike moving or destroying a body,
// so they need no queue. The unit must not be null; one without a body is left alone.
void contactSetVelocity(MiniGameSprite* unit, b2Vec2 velocity) {
    if (b2Body* body = unit->getB2Body()) body->SetLinearVelocity(velocity);
}

// The scale stays until it is written again, so whoever raises or zeroes it relies on another rule
// to put 1.0 back: boarding a lift sets 15, and leaving the lift restores 1.
void contactSetGravityScale(MiniGameSprite* unit, float scale) {
    if (b2Body* body = unit->getB2Body()) body->SetGravityScale(scale);
}

/// The height of the unit's feet, in points.
float contactFeet(const MiniGameSprite* unit) { return unit->getPositionY() - unit->getBodyWH().height / 2; }

// Directions follow the numeric keypad: 8 up, 2 down, 4 left, 6 right and 5 for none.
bool contactIsVertical(int32_t direction) { return direction == 2 || direction == 8; }

int32_t contactInteger(const std::string& text) { return Value(text).asInt(); }

}  // namespace

// The vocabulary

bool MiniGameScene::hasDataId(MiniGameSprite* a, MiniGameSprite* b, std::string_view kind) {
    // Both units must exist. A contact with a fixture that has no unit therefore matches no kind
    // here or in checkDataId, and the code behind these tests may use both units without a null
    // check.
    return a && b && (a->getDataId() == kind || b->getDataId() == kind);
}

// When both units are of the kind, as with two monsters, the first one is returned and the second
// goes unseen.
MiniGameSprite* MiniGameScene::getSpriteByDataId(MiniGameSprite* a, MiniGameSprite* b, std::string_view kind) {
    if (a && a->getDataId() == kind) return a;
    if (b && b->getDataId() == kind) return b;
    return nullptr;
}

bool MiniGameScene::checkDataId(MiniGameSprite* a, MiniGameSprite* b, std::string_view kind1, std::string_view kind2) {
    if (!a || !b) return false;
    return (a->getDataId() == kind1 && b->getDataId() == kind2) || (a->getDataId() == kind2 && b->getDataId() == kind1);
}

// The library's normal points from the contact's first fixture to its second, so it is turned
// round when seen from the second. A normal of (0, 1) gives 8 from the first unit and 2 from the
// second. The larger component decides; a zero normal or an exact diagonal gives 5.
int32_t MiniGameScene::getDirection(bool isFirst, const b2Vec2& normal) {
    const b2Vec2 v = isFirst ? normal : -normal;
    const float x = std::fabs(v.x), y = std::fabs(v.y);
    if (x > y) return v.x > 0 ? 6 : 4;
    if (y > x) return v.y > 0 ? 8 : 2;
    return 5;
}

// Several contacts in one step can ask for the same body to go. The search keeps it in the list
// once, since destroying a body twice would corrupt the world.
void MiniGameScene::queueBodyRemoval(b2Body* body) {
    if (!body) return;
    for (b2Body* queued : bodiesToDestroy)
        if (queued == body) return;
    bodiesToDestroy.push_back(body);
}

// One contact as the rules see it

Rules::Touch Rules::read(b2Contact* contact) {
    Touch touch;
    touch.contact = contact;
    touch.a = unitOf(contact->GetFixtureA());
    touch.b = unitOf(contact->GetFixtureB());
    // A sensor's contact has no points; its manifold then leaves the normal and the point alone.
    b2WorldManifold manifold;
    // Without these two lines the fields would hold indeterminate values for a contact without
    // points. With them such a contact reads as direction 5 at height 0.
    manifold.normal.SetZero();
    manifold.points[0].SetZero();
    contact->GetWorldManifold(&manifold);
    touch.normal = manifold.normal;
    touch.point = manifold.points[0];
    return touch;
}

MiniGameSprite* Rules::unitOf(b2Fixture* fixture) { return RayCastClosestCallback::unitOf(fixture); }

// Expects one of the contact's two units: anything that is not the first is taken for the second,
// and the normal is flipped.
int32_t Rules::Touch::direction(const MiniGameSprite* from) const { return getDirection(from == a, normal); }

// May return null when the fixture on the other side belongs to no unit.
MiniGameSprite* Rules::Touch::other(const MiniGameSprite* unit) const { return unit == a ? b : a; }

float Rules::Touch::height() const { return point.y * kContactPtm; }

// The begin-contact pair rules. Each row names the kinds of its two units; the first is the unit that the direction
// is taken from: `direction` is where the second lies, seen from the first (8: above it). A row with one kind matches
// any other unit as its second. The first row whose kinds match decides, and only when its direction test holds.

namespace {

using ContactPair = Rules::Pair;
using ContactRow = Rules::PairRow;
using ContactFacing = Rules::Facing;

// The squat needs a boy who is falling and moving, on ground other than the piece he just left.
// startsToFall stores that piece as "leavingObj"; without the comparison, brushing it again on the
// way down would count as a landing.
void landOnGround(MiniGameScene& scene, const ContactPair& pair, const ContactRow&) {
    MiniGameSprite* boy = pair.first;
    MiniGameSprite* ground = pair.second;
    if (contactVelocity(boy).Length() > 0.1f && boy->getState() == "down" &&
        boy->getUsableGameSprite("leavingObj") != ground) {
        scene.squatUp(boy, true);
        boy->subUsableGameSprite("leavingObj");
    }
    // Ground is a slope when its ends differ in both coordinates: (0, 0) to (5, 2) is one, (0, 0)
    // to (5, 0) is not. takeRope reads the entry to switch off gravity, and playerLeaves removes
    // it when this contact ends.
    const engine::Vec2 start = ground->getStartPos(), end = ground->getEndPos();
    if (start.x != end.x && start.y != end.y) boy->addUsableGameSprite("onSlope", ground);
}

void deathUnitFalls(MiniGameScene&, const ContactPair& pair, const ContactRow&) {
    if (pair.first->getType() == kSpikes) pair.first->play("dead", -1, 1);
}

void waterMeetsWall(MiniGameScene& scene, const ContactPair&, const ContactRow&) { Rules::burnWater(scene); }

/// A rock kills what it runs or falls into; one lying under a unit only breaks that unit's fall.
void rockHits(MiniGameScene& scene, const ContactPair& pair, const ContactRow& row) {
    MiniGameSprite* rock = pair.first;
    MiniGameSprite* victim = pair.second;
    const int32_t d = pair.direction;
    // The victim stands on the rock. The return comes before the speed tests, so a rolling rock
    // does not kill its rider; the squat belongs to the boy's row, the one with onTop set.
    if (d == 8) {
        if (row.onTop) scene.squatUp(Rules::player(scene), true);
        return;
    }
    const b2Vec2 r = contactVelocity(rock), v = contactVelocity(victim);
    const float push = row.threshold;
    // A product of zero counts too, so a rock rolling at 1 into a unit that stands still kills it.
    const bool head = r.x * v.x <= 0 && std::fabs(r.x) > 0.1f;
    // They move in opposite vertical directions and the rock is clearly faster: -2 against 1
    // differs by 1.0 and kills, -1.5 against 1 differs by 0.5 and does not.
    const bool crossing = r.y * v.y < 0 && std::fabs(r.y) - std::fabs(v.y) > 0.8f;
    // Both move the same way and the victim is ahead of the rock. The row sets the speed needed:
    // at 0.3 a rock kills a monster (threshold 0.2) but not the boy (0.5).
    const bool overtaking = r.x * v.x > 0 && ((r.x < -push && d == 4) || (r.x > push && d == 6));
    const bool falling = r.y < -0.1f && d == 2;
    if (head || crossing || overtaking || falling) scene.setDeath(victim, rock);
}

void squatSecond(MiniGameScene& scene, const ContactPair& pair, const ContactRow&) { scene.squatUp(pair.second, true); }

void squatFirst(MiniGameScene& scene, const ContactPair& pair, const ContactRow&) { scene.squatUp(pair.first, true); }

// setDeath takes the victim first and its killer second; secondDies swaps the pair to keep that
// order.
void firstDies(MiniGameScene& scene, const ContactPair& pair, const ContactRow&) {
    scene.setDeath(pair.first, pair.second);
}

void secondDies(MiniGameScene& scene, const ContactPair& pair, const ContactRow&) {
    scene.setDeath(pair.second, pair.first);
}

// Each running monster turns unless the one it met is dead, so runners pass over corpses without
// changing course.
void monstersMeet(MiniGameScene&, const ContactPair& pair, const ContactRow&) {
    MiniGameSprite* a = pair.first;
    MiniGameSprite* b = pair.second;
    if (a->getState() == "run" && b->getState() != "dead") a->turnTo();
    if (b->getState() == "run" && a->getState() != "dead") b->turnTo();
}

void reachGoal(MiniGameScene& scene, const ContactPair& pair, const ContactRow&) {
    scene.setVictory(pair.first, pair.second);
}

void boyOnSpring(MiniGameScene& scene, const ContactPair& pair, const ContactRow&) {
    MiniGameSprite* boy = pair.first;
    // A boy at rest on the spring is not started again by a repeated contact.
    if (contactVelocity(boy).Length() <= 0.1f) return;
    if (boy->getState() == "down") {
        scene.squatUp(boy, false);
        return;
    }
    // The contact must lie well below the boy's middle, which tells standing on the spring from
    // bumping into its side. With a content height of 100 points, it has to be more than 40 points
    // below the body's position.
    b2Body* body = boy->getB2Body();
    if (body && body->GetPosition().y - 0.4f * boy->getContentSize().height / kContactPtm > pair.point.y)
        scene.startMove(boy);
}

void boyOnKey(MiniGameScene& scene, const ContactPair& pair, const ContactRow&) {
    MiniGameSprite* boy = pair.first;
    MiniGameSprite* key = pair.second;
    // A key that travels sideways is an obstacle to a lift carrying the boy, so the lift turns
    // back. One that travels up or down does not affect it.
    if (MiniGameSprite* lift = boy->getUsableGameSprite("lift"); lift && !contactIsVertical(key->getDirection()))
        lift->turnTo();
    scene.squatUp(boy, true);
}

// A rest key facing 4 or 6 leaves the boy's course alone.
void boyMeetsRestKey(MiniGameScene&, const ContactPair& pair, const ContactRow&) {
    const int32_t d = pair.second->getDirection();
    if (d == 2 || d == 5 || d == 8) pair.first->turnTo();
}

void monsterStrikes(MiniGameScene& scene, const ContactPair& pair, const ContactRow&) {
    MiniGameSprite* boy = pair.first;
    MiniGameSprite* monster = pair.second;
    if (monster->getState() == "dead") return;
    scene.setDeath(boy, monster);
    scene.attack(monster, boy);
}

/// A unit on top of a lift rides it, with a strong pull that keeps it on the platform; one under it is crushed.
void rideLift(MiniGameScene& scene, const ContactPair& pair, const ContactRow& row) {
    MiniGameSprite* lift = pair.first;
    MiniGameSprite* rider = pair.second;
    // The "lift" entry and the scale of 15 belong together: the code that ends the ride must
    // remove the one and restore the other, as playerLeaves, startsToFall and anchorCatches do.
    if (pair.direction == 8) {
        if (row.onTop) scene.squatUp(rider, true);
        rider->addUsableGameSprite("lift", lift);
        contactSetGravityScale(rider, 15.0f);
    } else if (pair.direction == 2 && row.below) {
        scene.setDeath(rider, lift);
    }
}

/// Moving ground under a unit breaks its fall; moving ground over it turns back the lift the unit rides.
void rideMovingGround(MiniGameScene& scene, const ContactPair& pair, const ContactRow& row) {
    MiniGameSprite* ground = pair.first;
    MiniGameSprite* rider = pair.second;
    if (pair.direction == 8 && row.onTop) {
        scene.squatUp(rider, true);
    } else if (pair.direction == 2) {
        // A unit that rides no lift has nothing to turn back and is left as it is. Ground moving
        // up or down does not turn the lift either.
        MiniGameSprite* lift = rider->getUsableGameSprite("lift");
        if (lift && !contactIsVertical(ground->getDirection())) lift->turnTo();
    }
}

void monsterDropsRope(MiniGameScene& scene, const ContactPair& pair, const ContactRow&) {
    if (pair.second->getState() == "dead") return;
    Rules::takeAway(scene, pair.first);
}

void springPushes(MiniGameScene&, const ContactPair& pair, const ContactRow&) {
    MiniGameSprite* spring = pair.first;
    MiniGameSprite* target = pair.second;
    // Scenery and heavy units are never pushed. They must be filtered here because the row for
    // "spring_move" accepts any partner.
    if (target->getState() == "dead" ||
        contactKindIn(target, {"ground", "wall", "moveGround", "death", "rock", "mirror"}))
        return;
    b2Vec2 impulse;
    switch (spring->getDirection()) {
        case 4:
            target->setIsMove(false);
            impulse.Set(-450, 0);
            break;
        case 6:
            target->setIsMove(false);
            impulse.Set(450, 0);
            break;
        case 8: impulse.Set(0, 600); break;
        default: return;
    }
    // An impulse changes the velocity by its size divided by the body's mass, so 450 adds 10 to a
    // body of mass 45. Applied at the centre of mass it causes no spin, and the last argument
    // wakes a sleeping body.
    if (b2Body* body = target->getB2Body()) body->ApplyLinearImpulse(impulse, body->GetWorldCenter(), true);
}

void fireBlocks(MiniGameScene& scene, const ContactPair& pair, const ContactRow&) { scene.checkFireBlock(pair.first); }

// Order matters: a row with an empty second kind must stand below the specific rows for its first
// kind, or it would swallow them. Boy and death thus end in firstDies and never reach the last
// row. The values after the outcome are the threshold, onTop and below.
const ContactRow kPairRows[] = {
    {"boy", "ground", ContactFacing::Any, landOnGround},
    {"death", "rock", ContactFacing::Any, deathUnitFalls},
    {"death", "woodBox", ContactFacing::Any, deathUnitFalls},
    {"Water", "wall", ContactFacing::Any, waterMeetsWall},
    {"rock", "boy", ContactFacing::Any, rockHits, 0.5f, true},
    {"rock", "monster", ContactFacing::Any, rockHits, 0.2f},
    {"Bow", "boy", ContactFacing::Up, squatSecond},
    {"monster", "end", ContactFacing::Up, firstDies},
    {"monster", "monster", ContactFacing::Any, monstersMeet},
    {"boy", "end", ContactFacing::Any, reachGoal},
    {"boy", "death", ContactFacing::Any, firstDies},
    {"monster", "death", ContactFacing::Any, firstDies},
    {"boy", "spring", ContactFacing::Any, boyOnSpring},
    {"boy", "key", ContactFacing::Any, boyOnKey},
    {"Water", "boy", ContactFacing::NotUp, secondDies},
    {"boy", "woodBox", ContactFacing::Any, squatFirst},
    {"boy", "rest_key", ContactFacing::Any, boyMeetsRestKey},
    {"boy", "monster", ContactFacing::Any, monsterStrikes},
    {"bullet", "", ContactFacing::Any, Rules::bulletHits},
    {"ShootArea", "Bow", ContactFacing::Any, Rules::bowEntersArea},
    {"ShootArea", "monster", ContactFacing::Any, Rules::targetEntersArea},
    {"ShootArea", "boy", ContactFacing::Any, Rules::targetEntersArea},
    {"lift", "rock", ContactFacing::Any, rideLift},
    {"lift", "monster", ContactFacing::Any, rideLift, 0, false, true},
    {"lift", "boy", ContactFacing::Any, rideLift, 0, true, true},
    {"balanceRail", "boy", ContactFacing::Up, squatSecond},
    {"rope", "monster", ContactFacing::Any, monsterDropsRope},
    {"rope", "boy", ContactFacing::Any, Rules::takeRope},
    {"moveGround", "monster", ContactFacing::Any, rideMovingGround},
    {"moveGround", "boy", ContactFacing::Any, rideMovingGround, 0, true},
    {"anchorAndRope", "", ContactFacing::Any, Rules::anchorCatches},
    {"spring_move", "", ContactFacing::Any, springPushes},
    {"death", "", ContactFacing::Any, fireBlocks},
};

/// The units of the contact in the row's order, when the row's kinds match.
bool pairOf(const ContactRow& row, const Rules::Touch& touch, ContactPair& pair) {
    MiniGameSprite* a = touch.a;
    MiniGameSprite* b = touch.b;
    // hasDataId still demands two units, so an outcome never gets a null second unit, even from a
    // row that takes any kind.
    if (row.second.empty()) {
        if (!MiniGameScene::hasDataId(a, b, row.first)) return false;
        pair.first = MiniGameScene::getSpriteByDataId(a, b, row.first);
    } else {
        if (!MiniGameScene::checkDataId(a, b, row.first, row.second)) return false;
        // When both units are of the row's kind, the contact's first unit comes first.
        pair.first = a->getDataId() == row.first && b->getDataId() == row.second ? a : b;
    }
    pair.second = touch.other(pair.first);
    pair.direction = touch.direction(pair.first);
    pair.point = touch.point;
    return true;
}

// A sensor contact has direction 5: it passes Any and NotUp but never Up.
bool facingHolds(ContactFacing facing, int32_t direction) {
    switch (facing) {
        case ContactFacing::Up: return direction == 8;
        case ContactFacing::NotUp: return direction != 8;
        case ContactFacing::Any: break;
    }
    return true;
}

}  // namespace

// For example, a boy beneath a bow matches the bow's row and fails its Up test; the search ends
// there without an outcome.
void Rules::applyPairRule(MiniGameScene& scene, const Touch& touch) {
    for (const ContactRow& row : kPairRows) {
        ContactPair pair;
        if (!pairOf(row, touch, pair)) continue;
        if (facingHolds(row.facing, pair.direction)) row.outcome(scene, pair, row);
        return;
    }
}

// Begin contact

void MiniGameScene::BeginContact(b2Contact* contact) {
    // Once the stage is over its contacts decide nothing more, and the first of them stills the stage.
    if (gameOver) {
        unschedule(&MiniGameScene::updatePerSecond);
        return;
    }
    if (!contact) return;
    const Rules::Touch touch = Rules::read(contact);
    // The player's and monsters' own reactions run before the pair rule, so they see the states,
    // velocities and links as they were before the outcome changed them.
    if (hasDataId(touch.a, touch.b, "boy")) Rules::playerTouches(*this, touch);
    if (hasDataId(touch.a, touch.b, "monster")) Rules::monsterLands(*this, touch);
    for (const char* falling : {"rock", "woodBox"}) {
        if (!hasDataId(touch.a, touch.b, falling)) continue;
        MiniGameSprite* unit = getSpriteByDataId(touch.a, touch.b, falling);
        MiniGameSprite* below = touch.other(unit);
        // The fall speed has to be read here, before the solver stops the unit: -3 registers an
        // impact, -1 does not. The entry is stored under the kind of what lies below, and
        // PostSolve looks for it there.
        if (contactVelocity(unit).y < -2 && contactKindIn(below, {"ground", "death", "key"}))
            unit->addUsableGameSprite(below->getDataId(), below);
    }
    Rules::applyPairRule(*this, touch);
}

// Gives how far to raise a unit whose feet have sunk into what it stands on. A contact point below
// the feet, or more than 8 points above them, is not a landing and gives nothing.
std::optional<float> Rules::landingLift(const Touch& touch, const MiniGameSprite* unit, bool whole) {
    const float gap = touch.height() - contactFeet(unit);
    if (gap < 0 || gap > 8) return std::nullopt;
    // An exact touch still gets a small lift. With whole set, 0.05 becomes 1 and 2.3 becomes 3.
    const float correction = gap == 0 ? 0.05f : gap;
    return whole ? std::ceil(correction) : correction;
}

void Rules::playerTouches(MiniGameScene& scene, const Touch& touch) {
    MiniGameSprite* boy = getSpriteByDataId(touch.a, touch.b, "boy");
    MiniGameSprite* other = touch.other(boy);

    // anchorCatches sets "ropeStop" when the rope holds. From then on touching anything ends the
    // climb, except the three kinds listed.
    if (boy->getState() == "climb_rob" && boy->getUsableGameSprite("ropeStop") &&
        !contactKindIn(other, {"ShootArea", "DecorTrigger", "Decoration"}))
        scene.removerRope(scene.player);

    // Touching footing gives a running boy his configured speed again. The vertical part of his
    // velocity is kept, so a fall or rise in progress goes on.
    if (boy->getState() == "run" && !boy->getUsableGameSprite("ropeDown") &&
        contactKindIn(other, {"ground", "key", "lift", "moveGround", "lightKey"})) {
        // The action parameter is a speed in points and becomes world units below. Without a
        // config row the speed is 0.
        const PizzleUnitConfig::Ptr row = scene.player ? scene.player->getConfig() : nullptr;
        const int32_t speed = row ? contactInteger(row->getActionParam()) : 0;
        const float vx = static_cast<float>(speed) / kContactPtm;
        contactSetVelocity(boy, {boy->getDirection() == 4 ? -vx : vx, contactVelocity(boy).y});
        boy->setSpeed(static_cast<float>(speed));
    }

    // What touches the boy at or below his feet becomes a support, and startsToFall does not drop
    // him while a support remains. Keys and moving ground that travel vertically are left out.
    if (!contactKindIn(other, {"spring", "rock", "ShootArea", "rope", "wall"}) && touch.height() <= contactFeet(boy)) {
        const bool climbing = contactKindIn(other, {"key", "moveGround"}) && contactIsVertical(other->getDirection());
        if (!climbing) boy->addSupportSprite(other);
    }

    // Applies to a boy with almost no vertical speed. The new position is queued because a body
    // cannot be moved during the step; for springs and keys the lift is rounded up to whole
    // points.
    if (contactKindIn(other, {"spring", "ground", "key", "rest_key", "lift", "moveGround"}) &&
        std::fabs(contactVelocity(boy).y) < 0.1f) {
        if (const auto lift = landingLift(touch, boy, contactKindIn(other, {"spring", "key"})))
            scene.pendingPositions.emplace(boy, engine::Vec2(boy->getPositionX(), boy->getPositionY() + *lift));
    }

    if (contactIsKind(other, "DecorTrigger")) {
        // Each touch costs one life, with or without a switch. With a life of 2 and a type
        // parameter of at least 1, the second touch brings it to 0 and queues the body for
        // removal. The switched unit plays on every touch, not just the last.
        other->setLife(other->getLife() - 1);
        if (other->getSwitchId() >= 1) {
            const PizzleUnitConfig::Ptr row = other->getConfig();
            if (other->getB2Body() && row && contactInteger(row->getTypeParams()) >= 1 && other->getLife() < 1)
                scene.queueBodyRemoval(other->getB2Body());
            if (MiniGameSprite* target = scene.getSpriteById(other->getSwitchId())) target->play("idle", -1, -1);
        }
    }
}

void Rules::monsterLands(MiniGameScene& scene, const Touch& touch) {
    MiniGameSprite* monster = getSpriteByDataId(touch.a, touch.b, "monster");
    MiniGameSprite* other = touch.other(monster);
    // Unlike the boy, a monster is not raised out of lifts or rest keys, and its lift is always in
    // whole points.
    if (!contactKindIn(other, {"spring", "ground", "key", "moveGround"}) ||
        std::fabs(contactVelocity(monster).y) >= 0.1f)
        return;
    if (const auto lift = landingLift(touch, monster, true))
        scene.pendingPositions.emplace(monster, engine::Vec2(monster->getPositionX(), monster->getPositionY() + *lift));
}

MiniGameSprite* Rules::player(MiniGameScene& scene) { return scene.player; }

// The water reacts while it is below the middle of the scene: in a scene 640 points high, at 300
// it does and at 320 it does not.
void Rules::burnWater(MiniGameScene& scene) {
    if (scene.waterSprite && scene.waterSprite->getPositionY() < scene.getContentSize().height / 2)
        scene.waterSprite->play("fire", -1, 0);
}

// Only the picture and the body go; the unit itself stays usable. takeRope depends on this, since
// the rope is linked to the boy afterwards and its switch id is read later.
void Rules::takeAway(MiniGameScene& scene, MiniGameSprite* unit) {
    unit->setVisible(false);
    scene.queueBodyRemoval(unit->getB2Body());
}

void Rules::takeRope(MiniGameScene& scene, const Pair& pair, const PairRow&) {
    MiniGameSprite* rope = pair.first;
    MiniGameSprite* boy = pair.second;
    if (boy->getState() == "dead") return;
    takeAway(scene, rope);
    boy->addUsableGameSprite("rope", rope);
    boy->useGameSprite("rope");
    if (boy->getUsableGameSprite("onSlope")) contactSetGravityScale(boy, 0);
    // The rope's switch id names its anchor, which is put above the boy's leading side. For a body
    // of 60 by 100 at (200, 150), the side offset is 26, so the anchor goes to (226, 250) when he
    // faces 6 and to (174, 250) otherwise.
    if (MiniGameSprite* anchor = scene.getSpriteById(rope->getSwitchId())) {
        const engine::Size body = boy->getBodyWH();
        const float side = body.width / 2 - 4;
        const float x = boy->getDirection() == 6 ? boy->getPositionX() + side : boy->getPositionX() - side;
        scene.pendingPositions.emplace(anchor, engine::Vec2(x, boy->getPositionY() + body.height / 2 + 50));
    }
}

void Rules::anchorCatches(MiniGameScene& scene, const Pair& pair, const PairRow&) {
    MiniGameSprite* anchor = pair.first;
    MiniGameSprite* other = pair.second;
    MiniGameSprite* boy = scene.player;
    MiniGameSprite* rope = boy ? boy->getUsableGameSprite("rope") : nullptr;
    // Any anchor but the one belonging to the rope the boy carries is ignored, and so is a touch
    // between two anchors.
    if (!rope || scene.getSpriteById(rope->getSwitchId()) != anchor || contactIsKind(other, "anchorAndRope")) return;
    // This comes before the kinds are filtered, so the ride on the lift ends even if the anchor
    // touched something that cannot hold it.
    if (boy->getUsableGameSprite("lift")) {
        boy->subUsableGameSprite("lift");
        contactSetGravityScale(boy, 1.0f);
    }
    if (contactKindIn(other, {"ShootArea", "wall"}) || other->getType() == kFireTrap) return;
    if (contactKindIn(other, {"DecorTrigger", "Decoration"})) return;
    anchor->stopMove();
    scene.playEffects(anchor);
    boy->addUsableGameSprite("ropeStop", anchor);
    // With gravity off, the upward speed of 15 stays constant, and the zero sideways part makes
    // the climb straight. Keep the two calls together: with gravity on, the boy would slow down
    // and drop.
    contactSetVelocity(boy, {0, 15.0f});
    contactSetGravityScale(boy, 0);
}

// End contact

void MiniGameScene::EndContact(b2Contact* contact) {
    if (gameOver || !contact) return;
    // The library also reports an end when a body with touching contacts is destroyed, so this can
    // run outside the step, while queued removals are carried out.
    Rules::playerLeaves(*this, Rules::read(contact));
}

namespace {

/// Whether the contact joins the two units, in either order.
bool contactJoins(b2Contact* contact, const MiniGameSprite* a, const MiniGameSprite* b) {
    const MiniGameSprite* x = Rules::unitOf(contact->GetFixtureA());
    const MiniGameSprite* y = Rules::unitOf(contact->GetFixtureB());
    return (x == a && y == b) || (x == b && y == a);
}

bool contactTouchesMonster(b2Contact* contact) {
    return contactIsKind(Rules::unitOf(contact->GetFixtureA()), "monster") ||
           contactIsKind(Rules::unitOf(contact->GetFixtureB()), "monster");
}

}  // namespace

void Rules::playerLeaves(MiniGameScene& scene, const Touch& touch) {
    MiniGameSprite* a = touch.a;
    MiniGameSprite* b = touch.b;
    // Comes first because the returns below concern the player and riders, and would otherwise
    // leave stale units in a shoot area.
    areaLoses(touch);

    if (hasDataId(a, b, "boy")) {
        MiniGameSprite* boy = getSpriteByDataId(a, b, "boy");
        MiniGameSprite* other = touch.other(boy);
        // The support must go before startsToFall runs, which asks whether any are left.
        boy->subSupportSprite(other);
        if (boy->getUsableGameSprite("onSlope") == other) boy->subUsableGameSprite("onSlope");
        // The first contact to end, other than one with an anchor, uses up "ropeDown" and does not
        // start a fall.
        if (!contactIsKind(other, "anchorAndRope") && boy->getUsableGameSprite("ropeDown")) {
            boy->subUsableGameSprite("ropeDown");
            return;
        }
    }
    // While water is among the boy's supports, losing a wall or ground does not make him fall.
    if (checkDataId(a, b, "boy", "wall") || checkDataId(a, b, "boy", "ground")) {
        for (MiniGameSprite* support : getSpriteByDataId(a, b, "boy")->getSupportSprites())
            if (contactIsKind(support, "Water")) return;
    }
    // Undoes what rideLift set; with the scale left at 15 the monster would drop far too hard. The
    // boy's ride is ended in startsToFall instead.
    if (checkDataId(a, b, "lift", "monster")) {
        MiniGameSprite* monster = getSpriteByDataId(a, b, "monster");
        contactSetGravityScale(monster, 1.0f);
        monster->subUsableGameSprite("lift");
        return;
    }
    if (checkDataId(a, b, "lift", "rock")) {
        MiniGameSprite* rock = getSpriteByDataId(a, b, "rock");
        rock->subUsableGameSprite("lift");
        contactSetGravityScale(rock, 1.0f);
        return;
    }
    // Only what the player stands on can let him fall.
    const auto footing = {"ground", "start_key", "key", "lift", "moveGround"};
    if (std::ranges::none_of(footing, [&](const char* kind) { return checkDataId(a, b, "boy", kind); })) return;
    MiniGameSprite* boy = getSpriteByDataId(a, b, "boy");
    MiniGameSprite* other = touch.other(boy);
    startsToFall(scene, touch, boy, other);
}

void Rules::startsToFall(MiniGameScene& scene, const Touch& touch, MiniGameSprite* boy, MiniGameSprite* other) {
    // A key that travels up or down was never counted as a support, so losing it changes nothing.
    if (contactIsKind(other, "key") && contactIsVertical(other->getDirection())) return;
    if (contactIsKind(touch.a, "lift") || contactIsKind(touch.b, "lift")) {
        // The ride may already be over, for instance because anchorCatches ended it; there is then
        // nothing to undo and no fall to start.
        if (!boy->getUsableGameSprite("lift")) {
            engine::log("should down, but 1");
            return;
        }
        // Done before the tests below, so the pull of the lift ends even when something else still
        // holds the boy up.
        contactSetGravityScale(boy, 1.0f);
        boy->subUsableGameSprite("lift");
    }
    // A boy on his way up is not falling off anything. Leaving a lift is the exception, as the
    // lift itself may have given him that speed.
    if (contactVelocity(boy).y > 0.1f) {
        engine::log("should down, but 2");
        if (!contactIsKind(other, "lift")) return;
    }

    b2Body* body = boy->getB2Body();
    // The physics library puts the newest contact of a body at the head of its list.
    b2ContactEdge* first = body ? body->GetContactList() : nullptr;
    if (first) {
        b2Contact* newest = first->contact;
        // A live contact with some other unit holds the boy up, unless a monster is part of it.
        // One between the same two units, or one that no longer touches, does not stop the fall
        // here.
        if (newest->IsTouching()) {
            if (contactJoins(newest, touch.a, touch.b)) {
                engine::log("should down, but 33");
            } else if (!contactTouchesMonster(newest)) {
                engine::log("should down, but 3");
                return;
            }
        }
        // The second newest contact is tested more strictly: any other unit holds him, monsters
        // included. If it joins the same two units, an existing "leavingObj" means that a fall has
        // already been started.
        if (first->next && first->next->contact->IsTouching()) {
            if (!contactJoins(first->next->contact, touch.a, touch.b)) {
                engine::log("should down, but 4");
                return;
            }
            if (boy->getUsableGameSprite("leavingObj")) return;
            engine::log("should down, but 44");
        }
        if (!fallGoesOn(first, touch, boy, other)) return;
    }

    // The last conditions for a fall: no support left, no water lying lower than the boy, and a
    // state that is neither dead nor already falling.
    if (!boy->getSupportSprites().empty()) return;
    if (scene.waterSprite && scene.waterSprite->getPositionY() < boy->getPositionY()) return;
    if (boy->getState() == "dead" || boy->getState() == "down") return;
    // The boy drops straight down: his sideways speed is cleared and his vertical speed kept.
    // "leavingObj" then tells landOnGround which piece not to take for a landing.
    boy->setSpeed(0);
    contactSetVelocity(boy, {0, contactVelocity(boy).y});
    boy->addUsableGameSprite("leavingObj", other);
    boy->play("down", -1, 1);
}

// Judges the boy's newest contact by height: true lets the fall go on, false means he is still
// held.
bool Rules::fallGoesOn(const b2ContactEdge* first, const Touch& touch, MiniGameSprite* boy, MiniGameSprite* other) {
    const b2Body* third = first->other;
    const b2Body* bodyA = touch.a ? touch.a->getB2Body() : nullptr;
    const b2Body* bodyB = touch.b ? touch.b->getB2Body() : nullptr;
    // The newest contact is with a body of the contact that just ended, so it offers no other
    // footing.
    if (third == bodyA || third == bodyB) return true;

    MiniGameSprite* a1 = unitOf(first->contact->GetFixtureA());
    MiniGameSprite* b1 = unitOf(first->contact->GetFixtureB());
    bool stop = false;
    // The top of a unit, in whole points; a wall counts only while the player stands on nothing.
    auto top = [&](const MiniGameSprite* unit) -> int32_t {
        // Ground is measured by the height of its start point, which is in world units; other
        // units by their centre plus half their height, already in points.
        if (contactIsKind(unit, "ground")) return static_cast<int32_t>(unit->getStartPos().y * kContactPtm);
        if (contactIsKind(unit, "wall")) {
            if (boy->getSupportSprites().empty()) return 0;
            stop = true;
            return 0;
        }
        return static_cast<int32_t>(unit->getPositionY() + unit->getBodyWH().height / 2);
    };
    int32_t t = 0;
    if (a1 && contactIsKind(a1, "boy") && b1 && b1 != other) {
        t = top(b1);
    } else if (a1 && a1 != other && b1 && contactIsKind(b1, "boy")) {
        t = top(a1);
    } else if (a1 && contactIsKind(a1, "boy") && b1 == other) {
        return false;
    } else if (a1 && a1 == other && b1) {
        if (contactIsKind(b1, "boy")) return false;
    }
    if (stop) return false;
    // Feet up to 10 points above the top still stand on it: with a top of 100, feet at 105 hold
    // and feet at 115 fall. Because the top is cut to whole points, feet exactly on a top of 100.7
    // count as 0.7 above 100 and hold as well.
    const float feet = contactFeet(boy);
    if (feet > static_cast<float>(t) && feet - static_cast<float>(t) <= 10) {
        engine::log("should down, but 5");
        return false;
    }
    return true;
}

// Pre-solve

namespace {

/// A dead unit falls through everything but what carries it, and death units still strike it from above.
void deadBodyRule(b2Contact* contact, const Rules::Touch& touch, MiniGameSprite* dead) {
    MiniGameSprite* other = touch.other(dead);
    // Taken from the other unit, so 8 means that the dead one lies on top of it and 2 that it lies
    // beneath.
    const int32_t d = other ? touch.direction(other) : 5;
    if (contactKindIn(other, {"roof", "ground"})) {
        contact->SetEnabled(true);
    } else if (contactIsKind(other, "death") && d == 2) {
        contact->SetEnabled(true);
    } else if (contactIsKind(other, "wall")) {
    } else if (contactKindIn(other, {"moveGround", "lift", "key"})) {
        // Platforms carry a dead unit from below and let it pass from the side or underneath. The
        // wall's empty branch above leaves the contact as it was.
        if (d != 8) contact->SetEnabled(false);
    } else {
        contact->SetEnabled(false);
    }
}

}  // namespace

// The library enables a contact again at each update, so a disabled contact lasts for one step and
// these rules must decide anew each time.
void MiniGameScene::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    if (gameOver || !contact) return;
    const Rules::Touch touch = Rules::read(contact);
    MiniGameSprite* a = touch.a;
    MiniGameSprite* b = touch.b;

    // Monsters alone collide with a mirror; everything else passes through it.
    if (MiniGameSprite* mirror = getSpriteByDataId(a, b, "mirror");
        mirror && !contactIsKind(touch.other(mirror), "monster"))
        contact->SetEnabled(false);
    if (checkDataId(a, b, "anchorAndRope", "wall")) contact->SetEnabled(false);

    MiniGameSprite* moving = nullptr;
    if (checkDataId(a, b, "boy", "key"))
        moving = getSpriteByDataId(a, b, "key");
    else if (checkDataId(a, b, "moveGround", "boy"))
        moving = getSpriteByDataId(a, b, "moveGround");
    if (moving) {
        MiniGameSprite* boy = getSpriteByDataId(a, b, "boy");
        const bool riding = boy->getUsableGameSprite("lift") || boy->getState() == "climb_rob";
        // While the boy rides a lift or climbs, and moves sideways faster than 1, he passes
        // through keys and ground that travel sideways instead of being stopped by them.
        if (riding && boy->getB2Body() && std::fabs(contactVelocity(boy).x) > 1 &&
            !contactIsVertical(moving->getDirection()))
            contact->SetEnabled(false);
    }

    for (MiniGameSprite* unit : {a, b})
        if (contactIsKind(unit, "monster") && unit->getState() == "dead") {
            deadBodyRule(contact, touch, unit);
            break;
        }

    if (hasDataId(a, b, "boy")) {
        MiniGameSprite* boy = getSpriteByDataId(a, b, "boy");
        if (contactIsKind(touch.other(boy), "rope")) contact->SetEnabled(false);
        // Runs last, so for a dead boy it can override what was decided above: it enables his
        // contact with ground or a roof again.
        if (boy->getState() == "dead") deadBodyRule(contact, touch, boy);
    }
}

// Post-solve

void MiniGameScene::PostSolve(b2Contact* contact, const b2ContactImpulse* /*impulse*/) {
    // There is no test for the end of the stage here, so a rock or box still falling at that
    // moment can show its impact.
    if (!contact) return;
    const Rules::Touch touch = Rules::read(contact);
    MiniGameSprite* a = touch.a;
    MiniGameSprite* b = touch.b;

    if (checkDataId(a, b, "boy", "rock")) {
        MiniGameSprite* boy = getSpriteByDataId(a, b, "boy");
        MiniGameSprite* rock = getSpriteByDataId(a, b, "rock");
        engine::log("PostSolve boy y = %f ,  rock y=%f", boy->getPositionY(), rock->getPositionY());
        // A rock must not shove a falling or squatting boy aside, so the sideways speed the solver
        // gave him is removed after each solve.
        if (boy->getState() == "down" || boy->getState() == "squat")
            contactSetVelocity(boy, {0, contactVelocity(boy).y});
    }
    // A falling rock or box that registered what it fell onto shows its impact once it has come to rest there.
    for (const char* falling : {"rock", "woodBox"}) {
        MiniGameSprite* unit = getSpriteByDataId(a, b, falling);
        MiniGameSprite* below = unit ? touch.other(unit) : nullptr;
        // The entry is stored by kind, so it must also be this very unit: a rock that registered
        // one piece of ground ignores another.
        if (!below || unit->getUsableGameSprite(below->getDataId()) != below) continue;
        const float vy = contactVelocity(unit).y;
        // From 0 up to just under 1 counts as come to rest. At -0.5 the unit is still sinking and
        // the entry waits for a later step.
        if (vy < 0 || vy >= 1) continue;
        // Removing the entry makes the effect play once per registered fall, although this
        // callback comes again in each step while the two units touch.
        unit->subUsableGameSprite(below->getDataId());
        playEffects(unit);
        if (unit->getDataId() == "rock" && stageId == 5100171) unit->playSound(2, false);
    }
}
