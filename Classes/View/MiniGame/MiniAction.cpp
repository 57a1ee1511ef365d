/*
 * Runs the behaviours of mini-game units: slides, turns, traps that switch, patrols and shots.
 * MiniActionFactory maps an action type to a create function, and MiniAction::init hands the
 * parameter text to doInit, which refuses text with too few parts. doAction then starts the
 * behaviour, for slides, turns and traps as an engine sequence on the sprite under a tag, by which
 * later calls find or stop it. Lifts and patrols are set off by startMove instead and turned back
 * in update. What an action remembers between starts, such as its origin, belongs to its one unit.
 */
#include "Classes/View/MiniGame/MiniAction.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>

#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/MiniGame/MiniGameContext.h"
#include "Classes/View/MiniGame/MiniGameScene.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Log.h"

using engine::Vec2;

namespace {

/// An action's parameters: the parts of its text between ";", each read as a number (0 when it is none).
struct MiniActionParams {
    explicit MiniActionParams(const std::string& text) : parts(string_split(text, ";")) {}

    size_t size() const { return parts.size(); }
    // An index past the end also reads as 0, so a part that doInit does not demand may be left out
    // and then counts as off.
    int32_t integer(size_t index) const { return index < parts.size() ? Value(parts[index]).asInt() : 0; }
    float number(size_t index) const { return index < parts.size() ? Value(parts[index]).asFloat() : 0; }

    std::vector<std::string> parts;
};

/// The time to cover `amount` at `speed`; a speed of 0 covers it at once.
float actionSecondsAt(float amount, float speed) { return speed != 0 ? std::fabs(amount / speed) : 0; }

}  // namespace

// Directions are numbered like the keys of a number pad: 6 is right, 8 up, 4 left and 2 down.
// Angles grow counterclockwise from 6, and 5 has no entry.
const std::map<int32_t, int32_t>& directionAngleMapping() {
    static const std::map<int32_t, int32_t> mapping{{6, 0},   {9, 45},  {8, 90},  {7, 135},
                                                    {4, 180}, {1, 225}, {2, 270}, {3, 315}};
    return mapping;
}

// Direction 9 with distance 100 gives about (52.5, 85.1), since cos(45) is about 0.525 and sin(45)
// about 0.851 in radians. The length is still the distance. An unknown direction gives no offset,
// so a way in it ends where it starts.
Vec2 getOffsetByDirection(int32_t direction, float distance) {
    // The diagonals read 45, 135, 225 and 315 as radians; the stored levels were laid out with these offsets.
    const auto diagonal = [distance](double radians) {
        return Vec2(float(std::cos(radians)) * distance, float(std::sin(radians)) * distance);
    };
    switch (direction) {
        case 8: return {0, distance};
        case 2: return {0, -distance};
        case 4: return {-distance, 0};
        case 6: return {distance, 0};
        case 9: return diagonal(45);
        case 7: return diagonal(135);
        case 1: return diagonal(225);
        case 3: return diagonal(315);
        default: return {0, 0};
    }
}

int32_t getReverseDirection(int32_t direction) {
    // Opposite directions add up to 10, so 4 gives 6 and 9 gives 1. The exceptions are 5, which
    // has no opposite and gives 2, and entry 0, which the range test below keeps from being read.
    static constexpr int32_t kReverse[] = {2, 9, 8, 7, 6, 2, 4, 3, 2, 1};
    return direction >= 1 && direction <= 9 ? kReverse[direction] : 2;
}

bool IsHorizontally(int32_t direction) { return direction == 4 || direction == 6; }

float getAngleDiffWithDirection(int32_t a, int32_t b) {
    const auto& angles = directionAngleMapping();
    const auto first = angles.find(a);
    const auto second = angles.find(b);
    if (first == angles.end() || second == angles.end()) return 0;
    // This is the counterclockwise turn from b to a. Adding 360 keeps the left side of % from
    // going negative: for a = 6 and b = 8 it is (0 - 90 + 360) % 360 = 270. An unknown direction
    // gives 0 above, just as two equal ones do.
    return float((first->second - second->second + 360) % 360);
}

// The base

bool MiniAction::init(MiniGameSprite* unit, MiniGameContext* gameContext, const std::string& param) {
    // Unit and context are stored before the text is read, so doInit may use them.
    sprite = unit;
    context = gameContext;
    return doInit(param);
}

engine::Action* MiniAction::createCompleteCallback(MiniGameSprite* /*unit*/, bool loop) {
    // The step runs on the unit, which holds the action as long as the step can run.
    return engine::call([this, loop] {
        // The callback is looked up when the step runs, not when it is built, so one set after the
        // start is still called.
        if (callback) callback(this, loop ? LoopComplete : Complete);
    });
}

// Ways in a direction

bool DirectedMoveAction::doInit(const std::string& param) { return readWay(param, 4); }

// Reads "direction;speed;distance;loop". The caller says how many parts must be there; with 3, a
// missing loop part reads as 0 and the way does not repeat. When the text is too short, no field
// is changed.
bool DirectedMoveAction::readWay(const std::string& param, size_t parts) {
    const MiniActionParams params(param);
    if (params.size() < parts) return false;
    direction = params.integer(0);
    speed = params.number(1);
    distance = params.number(2);
    loop = params.number(3) > 0;
    return true;
}

// The point (-1, -1) stands for "no origin taken yet".
bool DirectedMoveAction::hasOrigin() const { return origin != Vec2(-1, -1); }

// The origin is taken once and then kept. A later start from the middle of the way therefore still
// aims at the same end instead of shifting the whole way.
void DirectedMoveAction::takeOrigin() {
    if (!hasOrigin() && sprite) origin = sprite->getPosition();
}

Vec2 DirectedMoveAction::wayEnd() const { return origin + getOffsetByDirection(direction, distance); }

// Slides

LimitMoveAction* LimitMoveAction::create(MiniGameSprite* unit, MiniGameContext* gameContext, const std::string& param) {
    return make<LimitMoveAction>(unit, gameContext, param);
}

void LimitMoveAction::doAction() {
    if (!sprite || !context) return;
    takeOrigin();
    // A lift gets no engine sequence: startMove sets it going and update turns it back. The origin
    // has to be taken before this branch, because update does nothing without one.
    if (sprite->getDataId() == "lift") {
        sprite->setSpeed(speed);
        sprite->startMove();
        return;
    }
    Vec2 target = wayEnd();
    if (sprite->getActionType() == 9) {
        // The point is given from the bottom of the stage; a row without its height stands on the bottom.
        MiniGameScene* scene = context->getGameScene();
        if (!scene || !sprite->getConfig()) return;
        const std::vector<std::string> point = string_split(sprite->getConfig()->getTypeParams(), ",");
        const float y = point.size() >= 2 ? Value(point[1]).asFloat() : 0;
        target = Vec2(Value(point[0]).asFloat(), scene->getWorldRect().minY() + y);
    }
    // A target of exactly (0, 0) counts as none, and nothing starts.
    if (target == Vec2(0, 0)) return;
    // The time comes from the distance still to go, so a start midway keeps the speed: with 50
    // left of 100 at speed 50, the slide takes 1 second.
    const float toTarget = actionSecondsAt(sprite->getPosition().distance(target), speed);
    if (loop) {
        sprite->stopActionByTag(kSequenceTag);
        // Both legs are moveTo with fixed points, so the rounds do not drift however often they
        // repeat.
        engine::Action* back = engine::moveTo(actionSecondsAt(distance, speed), origin);
        sprite
            ->runAction(engine::repeatForever(
                engine::sequence(engine::moveTo(toTarget, target), back, createCompleteCallback(sprite, true))))
            ->setTag(kSequenceTag);
        return;
    }
    // A slide under way is not started again. Unlike the loop above, which restarts on each call,
    // the single slide ignores calls until moving is cleared.
    if (moving) return;
    moving = true;
    sprite->stopActionByTag(kSequenceTag);
    // The Ref keeps this action alive as long as the sequence holds the last step. moving is
    // cleared after the complete callback, so a doAction made inside that callback is still
    // ignored.
    sprite
        ->runAction(
            engine::sequence(engine::moveTo(toTarget, target), createCompleteCallback(sprite, false),
                             engine::call([self = engine::Ref<LimitMoveAction>(this)] { self->moving = false; })))
        ->setTag(kSequenceTag);
}

void LimitMoveAction::reverseAction() {
    if (!sprite) return;
    // Before its first move the unit is where it started.
    takeOrigin();
    sprite->stopActionByTag(kSequenceTag);
    // The stopped sequence can no longer reach the step that clears moving. If it were left set,
    // doAction would ignore further single slides.
    moving = false;
    const float seconds = actionSecondsAt(sprite->getPosition().distance(origin), speed);
    sprite->runAction(engine::sequence(engine::moveTo(seconds, origin), createCompleteCallback(sprite, loop)))
        ->setTag(kSequenceTag);
}

void LimitMoveAction::stopAction() {
    moving = false;
    if (sprite) sprite->stopActionByTag(kSequenceTag);
}

void LimitMoveAction::update(float /*dt*/) {
    // A lift turns back at either end of its way; until it first moves it has no way.
    if (!sprite || sprite->getDataId() != "lift" || !hasOrigin()) return;
    const Vec2 end = wayEnd();
    const Vec2 at = sprite->getPosition();
    const int32_t heading = sprite->getDirection();
    // A lift turns only if it is past an end and still heading outward. With ends at y 0 and 200,
    // one heading 8 turns at y 201; on the next update it heads 2, and 201 is not below 0, so it
    // is not turned again. min and max make this work whichever end is the origin.
    const bool pastEnd =
        (heading == 2 && at.y < std::min(origin.y, end.y)) || (heading == 8 && at.y > std::max(origin.y, end.y)) ||
        (heading == 4 && at.x < std::min(origin.x, end.x)) || (heading == 6 && at.x > std::max(origin.x, end.x));
    if (pastEnd) sprite->turnTo();
}

// Turns

RotateAction* RotateAction::create(MiniGameSprite* unit, MiniGameContext* gameContext, const std::string& param) {
    return make<RotateAction>(unit, gameContext, param);
}

bool RotateAction::doInit(const std::string& param) {
    const MiniActionParams params(param);
    if (params.size() < 3) return false;
    clockwise = params.integer(0);
    speed = params.number(1);
    angle = std::abs(params.integer(2));
    // The first part only picks the sign: "0;90;45" gives an angle of -45, "1;90;45" one of 45.
    if (clockwise == 0) angle = -angle;
    // Only a unit without a turn of its own spins, when its fourth part says so.
    if (angle == 0) loop = params.integer(3) > 0;
    return true;
}

// Either spins without end or swings between two positions, one swing for each start. rotated
// tells which swing comes next, and it changes only when a swing has finished.
void RotateAction::doAction() {
    if (!sprite || !context) return;
    const engine::Action* running = sprite->getActionByTag(kSequenceTag);
    const engine::Ref<RotateAction> self(this);
    // A full round takes 360 / speed, so 4 seconds at speed 90.
    if (!running && loop) {
        sprite
            ->runAction(engine::repeatForever(engine::sequence(engine::rotateBy(actionSecondsAt(360, speed), 360),
                                                               createCompleteCallback(sprite, true))))
            ->setTag(kSequenceTag);
        return;
    }
    // The swing back turns by the whole angle, from 0 to the angle, and clears rotated at its end
    // so that the next start swings forward again.
    if (!running && rotated) {
        sprite
            ->runAction(engine::sequence(engine::rotateBy(actionSecondsAt(float(angle), speed), float(angle)),
                                         engine::call([self] {
                                             // Here and in the forward swing the argument is true
                                             // when the sprite has just turned by a negative
                                             // amount. The tests differ because the forward swing
                                             // turns by -angle.
                                             self->sprite->turnRotate(self->angle < 0);
                                             self->rotated = false;
                                         })))
            ->setTag(kSequenceTag);
        sprite->playSound(MiniGameSprite::kRunSound, false);
        return;
    }
    // A start during a swing or spin is dropped. The forward swing has a tag of its own, so it
    // needs its own test beside the one for running.
    if (rotated || (running && !running->isDone()) || sprite->getActionByTag(kFirstTurnTag)) return;
    // The forward swing begins by placing the sprite at the angle and ends at rotation 0. With an
    // angle of -45 and speed 90 it jumps to -45 and turns by 45 in half a second.
    sprite->setRotation(float(angle));
    sprite
        ->runAction(engine::sequence(engine::rotateBy(actionSecondsAt(float(angle), speed), float(-angle)),
                                     engine::call([self] {
                                         self->sprite->turnRotate(self->angle > 0);
                                         self->rotated = true;
                                     })))
        ->setTag(kFirstTurnTag);
    sprite->playSound(MiniGameSprite::kRunSound, false);
}

// Traps that switch on and off

BodyActiveAction* BodyActiveAction::create(MiniGameSprite* unit, MiniGameContext* gameContext,
                                           const std::string& param) {
    return make<BodyActiveAction>(unit, gameContext, param);
}

bool BodyActiveAction::doInit(const std::string& param) {
    const MiniActionParams params(param);
    if (params.size() < 2) return false;
    activeTime = params.number(0);
    idleTime = params.number(1);
    // With only two parts loop keeps the value it had.
    if (params.size() >= 3) loop = params.integer(2) > 0;
    return true;
}

std::string BodyActiveAction::attackName() const {
    switch (sprite->getDirection()) {
        case 8: return "attack_s";
        case 2: return "attack_d";
        // Left and right share one animation name, as does any direction other than 8 and 2.
        default: return "attack_r";
    }
}

void BodyActiveAction::switchBody(bool on) {
    if (on) {
        sprite->play(attackName(), -1, 0);
        sprite->playSound(MiniGameSprite::kRunSound, true);
    } else {
        sprite->stop(attackName());
        sprite->stopSound(MiniGameSprite::kRunSound);
    }
    // Box2D does not allow SetEnabled while the world is stepping, so this must not be called from
    // a contact callback. A disabled body takes no part in collisions.
    if (b2Body* body = sprite->getB2Body()) body->SetEnabled(on);
}

void BodyActiveAction::doAction() {
    if (!sprite || !context) return;
    const engine::Ref<BodyActiveAction> self(this);
    // With "2;3;1" the body is on for 2 seconds and off for 3, over and over. The complete
    // callback comes after the idle time, not when the body goes off. The steps hold a Ref, so the
    // action outlives its sequence.
    engine::Action* cycle =
        engine::sequence(engine::call([self] { self->switchBody(true); }), engine::delay(activeTime),
                         engine::call([self] { self->switchBody(false); }), engine::delay(idleTime),
                         createCompleteCallback(sprite, loop));
    // A new start replaces a cycle under way, so that two never overlap.
    sprite->stopActionByTag(kSequenceTag);
    sprite->runAction(loop ? engine::repeatForever(cycle) : cycle)->setTag(kSequenceTag);
}

void BodyActiveAction::stopAction() {
    if (!sprite) return;
    sprite->stopActionByTag(kSequenceTag);
    sprite->play("idle_r", -1, 1);
}

// Patrols

MonsterMoveAction* MonsterMoveAction::create(MiniGameSprite* unit, MiniGameContext* gameContext,
                                             const std::string& param) {
    return make<MonsterMoveAction>(unit, gameContext, param);
}

void MonsterMoveAction::doAction() {
    if (!sprite || !context) return;
    sprite->setSpeed(speed);
    if (sprite->getDirection() != direction) sprite->turnTo();
    // update does nothing until unit is set here, so a patrol that was never started takes no
    // origin.
    unit = sprite;
    unit->startMove();
}

void MonsterMoveAction::update(float /*dt*/) {
    if (!unit) return;
    takeOrigin();
    // Each test sees the heading that the one before it left: a unit carried far beyond its start, already heading
    // back, turns twice and walks on to its stretch.
    const float x = unit->getPositionX();
    // For direction 6, distance 100 and a start at x 50, the unit turns back once x is above 150.
    // The next test turns it round again when it heads 4 and x is below 50.
    if (unit->getDirection() == direction && std::fabs(x - origin.x) > distance) unit->turnTo();
    if (unit->getDirection() == 4 && direction != 4 && x < origin.x) unit->turnTo();
    if (unit->getDirection() == 6 && direction != 6 && x > origin.x) unit->turnTo();
    b2Body* body = unit->getB2Body();
    if (!body) return;
    const b2Vec2 velocity = body->GetLinearVelocity();
    // A unit falling faster than 2 loses its sideways speed and drops straight down. Otherwise one
    // with an x velocity below 0.1 is set off again, unless it is dead or attacking.
    if (velocity.y < -2) {
        body->SetLinearVelocity(b2Vec2(0, velocity.y));
    } else if (velocity.x < 0.1f && unit->getState() != "dead" && unit->getState() != "attack") {
        unit->startMove();
    }
}

// Slides that pause

PauseLimitMoveAction* PauseLimitMoveAction::create(MiniGameSprite* unit, MiniGameContext* gameContext,
                                                   const std::string& param) {
    return make<PauseLimitMoveAction>(unit, gameContext, param);
}

// Three parts are enough here, since this slide does not use loop.
bool PauseLimitMoveAction::doInit(const std::string& param) { return readWay(param, 3); }

void PauseLimitMoveAction::doAction() {
    if (!sprite || !context) return;
    takeOrigin();
    const Vec2 target = wayEnd();
    // A start while a sequence is held in running stops the unit where it is. The start after that
    // covers the rest: stopped at 40 of 100 with speed 50, it needs 60 / 50 = 1.2 seconds.
    if (running) {
        sprite->stopActionByTag(kSequenceTag);
        sprite->stopSound(MiniGameSprite::kRunSound);
        running = nullptr;
        return;
    }
    const float seconds = actionSecondsAt(sprite->getPosition().distance(target), speed);
    running = engine::sequence(engine::moveTo(seconds, target), createCompleteCallback(sprite, false));
    running->setTag(kSequenceTag);
    sprite->runAction(running.get());
    sprite->playSound(MiniGameSprite::kRunSound, true);
}

// Bows

BulletFireAction* BulletFireAction::create(MiniGameSprite* unit, MiniGameContext* gameContext,
                                           const std::string& param) {
    return make<BulletFireAction>(unit, gameContext, param);
}

bool BulletFireAction::doInit(const std::string& param) {
    const MiniActionParams params(param);
    if (params.size() < 3) return false;
    bulletId = params.integer(0);
    shots = params.integer(1);
    // The cooldown is scaled to the unit of client_timestamp, with which canFire compares it: 1.5
    // becomes 1500.
    cooldown = params.number(2) * 1000;
    return true;
}

void BulletFireAction::doAction() {
    if (!sprite || !context || !context->getGameScene()) return;
    context->getGameScene()->bulletFire(bulletId, sprite->getDirection());
}

bool BulletFireAction::canFire() {
    const int64_t now = client_timestamp();
    // A firstShotTime of 0 marks the first call, which sets the time and does not wait for the
    // cooldown. kUnlimited is not counted down here or below.
    if (firstShotTime == 0) {
        firstShotTime = now;
        if (shots <= 0) return shots == kUnlimited;
        --shots;
        return true;
    }
    if (shots > 0) {
        --shots;
    } else if (shots != kUnlimited) {
        return false;
    }
    return float(now - firstShotTime) >= cooldown;
}

// The factory

MiniActionFactory* MiniActionFactory::getInstance() {
    static MiniActionFactory factory;
    return &factory;
}

// The table is filled in the constructor, so the types below are known before getInstance returns
// for the first time.
MiniActionFactory::MiniActionFactory() {
    registerCreator(2, LimitMoveAction::create);
    registerCreator(3, RotateAction::create);
    registerCreator(4, BodyActiveAction::create);
    registerCreator(5, MonsterMoveAction::create);
    registerCreator(6, PauseLimitMoveAction::create);
    registerCreator(7, BulletFireAction::create);
    // The same slide, to a point that the unit's row gives.
    registerCreator(9, LimitMoveAction::create);
}

MiniAction* MiniActionFactory::createAction(int32_t actionType, MiniGameSprite* unit, const std::string& param) {
    const Creator creator = getCreator(actionType);
    // An unknown type ends here with null, so callers have to test the result.
    if (!creator) return nullptr;
    return creator(unit, MiniGameContext::getCurrentContext(), param);
}

void MiniActionFactory::registerCreator(int32_t actionType, Creator creator) {
    if (!creator)
        engine::log("%s function:%s line:%d", "jni/../../Classes/View/MiniGame/MiniActionFactory", "registerCreator",
                    40);
    // emplace leaves an existing entry alone: when a type is registered twice, the first creator
    // stays.
    creators.emplace(actionType, std::move(creator));
}

MiniActionFactory::Creator MiniActionFactory::getCreator(int32_t actionType) const {
    const auto found = creators.find(actionType);
    return found != creators.end() ? found->second : Creator();
}
