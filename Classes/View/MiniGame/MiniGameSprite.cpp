/*
 * Runs one piece of a puzzle stage on top of a Box2D body: a configuration row decides its art,
 * sounds, scripted action and starting state, and the body decides where it stands. Setup reads
 * the body and the shape centre, so both have to be set before the row is applied. On the stage
 * tick the action runs first, then rope, run sound and velocity follow; after the frame's update
 * the node is moved to the body. Taps, holds and switch presses start the action or post
 * notifications that name other units by id. Links between units are plain pointers that own
 * nothing.
 */
#include "Classes/View/MiniGame/MiniGameSprite.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "Classes/Constants/Names/MiniGameUnitNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/MiniGame/MiniAction.h"
#include "Classes/View/MiniGame/MiniGameContext.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Widget.h"

using engine::Vec2;

namespace {

// Box2D measures angles in radians while rows and nodes use degrees: 90 degrees becomes about
// 1.5708.
constexpr float kUnitDegreesToRadians = 0.017453292f;
constexpr float kUnitRadiansToDegrees = 57.29578f;
/// How near to a mirror a touch turns it, in points.
constexpr float kMirrorTouchRadius = 36;
/// The unit whose tap makes no click sound.
constexpr int32_t kSilentTapUnit = 5111300;

/// The parts of a row's field between ";".
std::vector<std::string> unitFieldParts(const std::string& text) { return string_split(text, ";"); }

/// A part read as a number, 0 when it is missing or none.
int32_t unitPartInt(const std::vector<std::string>& parts, size_t index) {
    // A field with too few parts reads as zeros, so callers may ask for an index without checking
    // the size first.
    return index < parts.size() ? Value(parts[index]).asInt() : 0;
}
float unitPartFloat(const std::vector<std::string>& parts, size_t index) {
    return index < parts.size() ? Value(parts[index]).asFloat() : 0;
}

// Directions follow the numeric keypad: 2 is down, 8 up, 4 left and 6 right.
bool unitIsVertical(int32_t direction) { return direction == 2 || direction == 8; }

/// Sets a handler that runs `onComplete` each time a movement of the armature completes, once it is loaded.
void unitOnMovementComplete(ArmatureWidget* armature, std::function<void(const std::string&)> onComplete) {
    // Without an armature or a loaded animation no handler is set, and the caller isn't told.
    engine::ArmatureAnimation* animation = armature ? armature->getAnimation() : nullptr;
    if (!animation) return;
    animation->setMovementEventCallFunc(
        [onComplete = std::move(onComplete)](engine::Armature*, engine::MovementEvent event, const std::string& name) {
            if (event == engine::MovementEvent::Complete) onComplete(name);
        });
}

}  // namespace

// The action may be held elsewhere and outlive the unit, and its callback captures this unit. Both
// links are therefore cut before the reference is dropped. The listener is still set here only if
// onExit did not clear it.
MiniGameSprite::~MiniGameSprite() {
    if (afterUpdateListener) {
        engine::EventDispatcher::getInstance()->removeListener(afterUpdateListener);
        afterUpdateListener->release();
    }
    if (action) {
        action->setCallback(nullptr);
        action->setSprite(nullptr);
        action->release();
    }
}

bool MiniGameSprite::init() {
    destroyFlag = false;
    speed = 0;
    owner = nullptr;
    return engine::Layer::init();
}

// Offsets from the shape centre are worked out once, here, and mirrors, collide keys and fire
// traps touch the body directly. A body or centre set later would not be taken into account by
// these steps.
bool MiniGameSprite::initWithConfig(const PizzleUnitConfig::Ptr& row, float ptm) {
    if (!row) return false;
    config = row;
    // A row direction below 1 keeps the present value, which is 5 unless setDirection was called
    // before.
    if (row->getDirection() >= 1) direction = row->getDirection();
    ptmRatio = ptm;

    // A shape field of "60;40" gives a width of 60 and a height of 40; the numbers are whole
    // points.
    const std::vector<std::string> shape = unitFieldParts(row->getShapeParam());
    const int32_t width = unitPartInt(shape, 0);
    const int32_t height = unitPartInt(shape, 1);
    setContentSize(engine::Size(float(width), float(height)));
    setAnchorPoint(engine::anchors::kBottomLeft);
    // The tag carries the row id, and onFire later finds the bullet's row through it.
    setTag(row->getId());

    const int32_t type = row->getType();
    if (!row->getJson().empty()) {
        armature = ArmatureWidget::create(row->getJson());
        if (row->getJsonType() != 1) {
            float turn = getAngleDiffWithDirection(6, direction);
            if (type == kBow) {
                armature->setRotation(turn);
                armature->setPosition(Vec2(0, 0) - shapeCenter);
            } else if (type == kMirror) {
                // An action field of "30;135" starts the mirror with rotationAngle 135, art turned
                // by 45 and rotateSign 1; a first part below 1 gives -1. The hold angle starts
                // from the body, because update writes it back to the body on its ticks.
                holdAngle = body ? body->GetAngle() : 0;
                const std::vector<std::string> param = unitFieldParts(row->getActionParam());
                rotationAngle = unitPartInt(param, 1);
                armature->setRotation(float(rotationAngle - 90));
                rotateSign = unitPartInt(param, 0) < 1 ? -1 : 1;
            } else {
                // Turns of half a circle or more are drawn mirrored instead of upside down: 180
                // becomes a flip with no rotation, 270 a flip with a rotation of 90.
                if (turn >= 180) {
                    armature->setScaleX(-1);
                    turn -= 180;
                }
                // A fire trap facing up or down has idle animations of its own, idle_s and idle_d,
                // so its art must not be rotated as well.
                if (type != kFireTrap || !unitIsVertical(direction)) armature->setRotation(turn);
                // The art is shifted by half the unit's length against its direction: a unit 60
                // wide that faces 6 asks for an offset of 30 towards 4.
                const int32_t half = unitIsVertical(direction) ? height / 2 : width / 2;
                armature->setPosition(getOffsetByDirection(getReverseDirection(direction), float(half)) - shapeCenter);
            }
        } else {
            // This kind of art hangs from the bottom edge of the shape: a height of 40 puts it 20
            // below the centre, whatever the direction.
            armature->setPosition(Vec2(0 - shapeCenter.x, float(-(height / 2)) - shapeCenter.y));
        }
        // This replaces the position computed above, so it has to come after both branches.
        if (type == kEndPoint) armature->setPosition(Vec2(2, 10));
        if (type == kSpikes) life = Value(row->getTypeParams()).asInt();
        addChild(armature);

        switch (type) {
            case kEndPoint: play("close", -1, 1); break;
            case kSpikes:
            case kLightKey:
            case kFire: play("idle", -1, 1); break;
            case kFireTrap: play(direction == 8 ? "idle_s" : direction == 2 ? "idle_d" : "idle_r", -1, 1); break;
            case kWater: play("water", -1, 1); break;
            case kDecoration: {
                // Part 2 tells whether the decoration plays from the start, part 3 whether it
                // loops, and part 5 is its horizontal scale, where a negative number mirrors it.
                // With "0;0;1;1;0;-1" it loops at once, mirrored. With part 2 at 0 it stays still
                // until something plays it.
                const std::vector<std::string> params = unitFieldParts(row->getTypeParams());
                if (params.size() >= 4 && unitPartInt(params, 2) >= 1) {
                    play(row->getJson(), -1, unitPartInt(params, 3) >= 1 ? 1 : 0);
                }
                if (params.size() >= 6) armature->setScaleX(unitPartFloat(params, 5));
                break;
            }
            default: play(row->getJson(), -1, 1); break;
        }
    } else {
        image = engine::Sprite::create();
        ImageDownloaderNode::downloadImage(image, row->getImage(), row->getImage());
        addChild(image);
        // The picture may still be on its way, so the row's size stands in while the sprite has no
        // width.
        if (image->getContentSize().width == 0) image->setContentSize(engine::Size(float(width), float(height)));
        image->setPosition(Vec2(-shapeCenter.x, -shapeCenter.y));
        if (type == kCollideKey && body) {
            const float degrees = unitPartFloat(unitFieldParts(row->getActionParam()), 0);
            body->SetTransform(body->GetPosition(), degrees * kUnitDegreesToRadians);
        }
    }

    // A disabled body takes no part in Box2D's contacts, so the trap touches nothing until its
    // body is enabled.
    if (type == kFireTrap && body) body->SetEnabled(false);
    if (type == kFire) playSound(kRunSound, true);

    // The action is handed this unit, so the row, the art and the body's starting angle are
    // settled before it is made.
    initAction();

    const std::vector<std::string> clickAni = unitFieldParts(row->getClickAni());
    // The field reads "x,y;name;id". The id tells when the animation hides: 1 on a tap, in click,
    // and 2 while a switch is pressed, in onTouch.
    if (clickAni.size() >= 3) {
        const std::vector<std::string> at = string_split(clickAni[0], ",");
        const std::string& name = clickAni[1];
        ArmatureWidget* animation = ArmatureWidget::create(name);
        Vec2 position(0, 0);
        // The point is counted from the shape's lower left corner and moved to its centre: "20,30"
        // on a 60 by 40 unit becomes (-10, 10). Units with action type 3 use the point as written.
        if (at.size() >= 2) {
            const int32_t x = Value(at[0]).asInt();
            const int32_t y = Value(at[1]).asInt();
            position = row->getActionType() == 3 ? Vec2(float(x), float(y))
                                                 : Vec2(float(x - width / 2), float(y - height / 2));
        }
        animation->setPosition(position);
        animation->setDataId(clickAni[2]);
        animation->setTag(kClickAnimationTag);
        addChild(animation);
        animation->play(name, -1, 1);
    }

    if (type == kPlayer) {
        ropeImage = engine::Sprite::create("ui/new/rope_up.png");
        if (ropeImage) {
            // Repeating lets placeRope ask for a texture rectangle taller than the picture, which
            // then tiles along the rope. The bottom anchor makes the rope grow upwards from the
            // unit.
            if (engine::Texture* texture = ropeImage->getTexture()) texture->setWrap(engine::TextureWrap::Repeat);
            ropeImage->setAnchorPoint(engine::anchors::kMiddleBottom);
            ropeImage->setVisible(false);
            addChild(ropeImage, 1);
        }
    }

    // The area is made once and centred on the node's origin: a 60 by 40 unit gets its lower left
    // corner at (-30, -20).
    if (!touchArea) {
        touchArea = engine::Widget::create();
        touchArea->setTag(kTouchAreaTag);
        touchArea->setAnchorPoint(engine::anchors::kBottomLeft);
        touchArea->setContentSize(getContentSize());
        touchArea->setPosition(Vec2(-float(width) / 2, -float(height) / 2));
        addChild(touchArea);
    }
    return true;
}

// Action type 1 makes no action object; it only supplies the speed that update keeps up while the
// unit moves. Other types from 1 up come from the factory, and when that returns null the present
// action stays.
void MiniGameSprite::initAction() {
    if (!config) return;
    const int32_t actionType = config->getActionType();
    if (actionType >= 1) {
        if (actionType == 1) {
            speed = float(Value(config->getActionParam()).asInt());
        } else if (MiniAction* made =
                       MiniActionFactory::getInstance()->createAction(actionType, this, config->getActionParam())) {
            // The unit holds its own reference to the action, which the destructor gives back.
            made->retain();
            if (action) action->release();
            action = made;
            action->setCallback([this](MiniAction*, MiniAction::EventType event) {
                if (event == MiniAction::Complete) onActionComplete();
            });
        }
    }
    keepInertia = false;
}

// Box2D must not destroy bodies while the world is stepping, so call this outside contact
// callbacks. The main body is left to the caller. The final release gives up the reference held
// for the unit, and keepAlive holds it until the method ends; don't use the unit afterwards.
void MiniGameSprite::dispose(MiniGameContext* context) {
    if (context && context->getWorld()) {
        for (b2Body* extra : extraBodies) context->getWorld()->DestroyBody(extra);
        extraBodies.clear();
    }
    const engine::Ref<MiniGameSprite> keepAlive(this);
    removeFromParent(true);
    release();
}

void MiniGameSprite::doAction() {
    if (action) action->doAction();
}

void MiniGameSprite::stopAction() {
    if (action) action->stopAction();
}

void MiniGameSprite::reverseAction() {
    if (action) action->reverseAction();
}

// Animations

void MiniGameSprite::play(const std::string& name, int32_t blend, int32_t loop) {
    if (!armature) return;
    // Units other than the boy and the monster vanish once a movement completes after their death
    // starts.
    if (name == "dead" && getDataId() != "boy" && getDataId() != "monster") {
        unitOnMovementComplete(armature, [this](const std::string&) { setVisible(false); });
    }
    if (name == "attack" && getType() == kMonster) playSound(kClickSound, false);
    // The state is kept without its suffix, so comparisons such as state == "run" hold for both
    // orientations. Without an armature the state does not change at all.
    state = name;
    armature->play(getArmatureName(name), blend, loop);
}

void MiniGameSprite::stop(const std::string& name) {
    // A request to stop an animation that has since been replaced by another is ignored.
    if (armature && name == state) armature->stop();
}

// Asking for a name has a side effect: the "kill_me" link is used up, so the killer shapes one
// animation only. Facing 4, "run" gives "run_l"; with a killer of dead type 2 the same call gives
// "dead2_l", or "dead3_l" for a monster whose click is 0. Directions other than 4 take "_r".
std::string MiniGameSprite::getArmatureName(const std::string& stateName) {
    if (!IsOrientationArmature()) return stateName;
    std::string name = stateName;
    if (MiniGameSprite* killer = getUsableGameSprite("kill_me")) {
        subUsableGameSprite("kill_me");
        if (killer->getConfig() && killer->getConfig()->getDeadType() == 2) {
            name = getDataId() == "monster" && config && config->getClick() == 0 ? "dead3" : "dead2";
        }
    }
    return name + (direction == 4 ? "_l" : "_r");
}

// Sounds

int32_t MiniGameSprite::slotSound(int32_t slot) const {
    if (!config) return 0;
    switch (slot) {
        case kClickSound: return config->getClickSound();
        case kRunSound: return config->getRunSound();
        default: return config->getDeadSound();
    }
}

void MiniGameSprite::playSound(int32_t slot, bool loop) {
    if (slot < kClickSound || slot > kDeadSound) return;
    const int32_t soundId = slotSound(slot);
    engine::log("Sound %s play %d %d ", getDataId().c_str(), slot, soundId);
    // The slot remembers the latest effect id, with -1 for none; stopSound and stopAllSound rely
    // on that.
    soundIds[size_t(slot)] = AudioController::getInstance()->playMiniGameAudioEffect(soundId, loop);
}

void MiniGameSprite::stopSound(int32_t slot) {
    if (slot < kClickSound || slot > kDeadSound || soundIds[size_t(slot)] < 0) return;
    engine::log("Sound %s stop stop %d %d ", getDataId().c_str(), slot, soundIds[size_t(slot)]);
    AudioController::getInstance()->stopMiniGameAudioEffect(soundIds[size_t(slot)]);
    soundIds[size_t(slot)] = -1;
}

void MiniGameSprite::stopAllSound() {
    for (int32_t slot = kClickSound; slot <= kDeadSound; ++slot) {
        int32_t& effect = soundIds[size_t(slot)];
        if (effect < 0) continue;
        engine::log("Sound %s stopAll stop %d %d ", getDataId().c_str(), slot, effect);
        AudioController::getInstance()->stopMiniGameAudioEffect(effect);
        effect = -1;
    }
}

void MiniGameSprite::playDeathSound() {
    stopAllSound();
    playSound(kDeadSound, false);
}

// Following the body

void MiniGameSprite::setPosition(Vec2 position) {
    // The stage counts in points and the body in metres: at a ratio of 32, x = 64 puts the body at
    // 2. The body keeps its angle.
    if (body) body->SetTransform(b2Vec2(position.x / ptmRatio, position.y / ptmRatio), body->GetAngle());
    // The node keeps the position too, so that the engine's moves see where they put it.
    engine::Layer::setPosition(position);
}

void MiniGameSprite::getPosition(float* x, float* y) const {
    const Vec2 position = getPosFromPhysics();
    if (x) *x = position.x;
    if (y) *y = position.y;
}

engine::Vec3 MiniGameSprite::getPosition3D() const {
    const Vec2 position = getPosFromPhysics();
    return {position.x, position.y, 0};
}

float MiniGameSprite::getRotation() const {
    if (ignoreBodyRotation || !body) return engine::Layer::getRotation();
    return body->GetAngle() * kUnitRadiansToDegrees;
}

void MiniGameSprite::setRotation(float degrees) {
    if (ignoreBodyRotation || !body) {
        engine::Layer::setRotation(degrees);
        return;
    }
    body->SetTransform(body->GetPosition(), degrees * kUnitDegreesToRadians);
    syncPhysicsTransform();
}

void MiniGameSprite::setB2Body(b2Body* physicsBody) {
    body = physicsBody;
    syncPhysicsTransform();
}

Vec2 MiniGameSprite::getPosFromPhysics() const {
    if (!body) return engine::Layer::getPosition();
    const b2Vec2 position = body->GetPosition();
    return {position.x * ptmRatio, position.y * ptmRatio};
}

// The body's position is the centre, so a 60 by 40 unit at (100, 50) has its origin at (70, 30).
engine::Rect MiniGameSprite::getBodyRect() const {
    const engine::Size size = getContentSize();
    const Vec2 centre = getPosFromPhysics();
    return {centre - size.toVec2() / 2, size};
}

void MiniGameSprite::syncPhysicsTransform() {
    if (!body) return;
    // The body turns anticlockwise in radians, the node clockwise in degrees.
    engine::Layer::setPosition(getPosFromPhysics());
    // While the body's rotation is ignored, the node keeps the rotation it was given itself.
    if (!ignoreBodyRotation) engine::Layer::setRotation(-body->GetAngle() * kUnitRadiansToDegrees);
}

void MiniGameSprite::afterUpdate() { syncPhysicsTransform(); }

void MiniGameSprite::onEnter() {
    engine::Layer::onEnter();
    // Entering again with a listener still in place must not add a second one. onExit clears the
    // pointer, so a unit that returns to the stage registers anew.
    if (afterUpdateListener) return;
    afterUpdateListener =
        engine::CustomListener::create(engine::Director::kEventAfterUpdate, [this] { afterUpdate(); });
    afterUpdateListener->retain();
    engine::EventDispatcher::getInstance()->addListenerWithPriority(afterUpdateListener, 1, this);
}

void MiniGameSprite::onExit() {
    if (afterUpdateListener) {
        engine::EventDispatcher::getInstance()->removeListener(afterUpdateListener);
        afterUpdateListener->release();
        afterUpdateListener = nullptr;
    }
    // Looping effects are not tied to the node and would play on after the unit has left.
    stopAllSound();
    engine::Layer::onExit();
}

// The stage tick

void MiniGameSprite::update(float dt) {
    // Light keys and units without a body skip the whole tick, their action included. The helpers
    // below may therefore use the body unchecked.
    if (getType() == kLightKey || !body) return;
    if (action) action->update(dt);
    placeRope();
    updateRunSound();
    if (isMove && speed > 0) {
        const float velocity = speed / ptmRatio;
        // The speed is topped up, not capped: with speed 96 and a ratio of 32 the target is 3
        // metres per second, and a unit already pushed to 5 sideways keeps its 5.
        if (std::fabs(body->GetLinearVelocity().x) <= velocity) setVelocityAlongDirection(velocity);
    }
    // Writing the angle back on the tick keeps collisions from turning the mirror. It is also how
    // a tap takes effect, since click only changes holdAngle.
    if (getType() == kMirror) body->SetTransform(body->GetPosition(), holdAngle);
    if (getType() == kMonster && getPositionY() < -30) stopAllSound();
}

void MiniGameSprite::placeRope() {
    MiniGameSprite* anchor = getUsableGameSprite("anchorRope");
    if (!ropeImage) return;
    if (!anchor) {
        ropeImage->setVisible(false);
        return;
    }
    // The rope sits 4 points inside the edge the unit faces: a body 40 wide puts it 16 from the
    // centre.
    const float halfWidth = bodyWH.width * 0.5f - 4;
    const Vec2 position = getPosition();
    const float x = direction == 6 ? position.x + halfWidth : position.x - halfWidth;
    const float y = position.y - body->GetLinearVelocity().y;
    // The point is in the parent's space, while the rope is a child of this unit; going through
    // world space allows for the unit's own rotation.
    const Vec2 world = getParent() ? getParent()->convertToWorldSpace(Vec2(x, y)) : Vec2(x, y);
    ropeImage->setPosition(convertToNodeSpaceAR(world));
    const engine::Rect rect = ropeImage->getTextureRect();
    // An anchor at 200 above a unit at 100 gives a rope of 85. An anchor too near, or below, gives
    // 0 instead of a negative height.
    const float length = std::max(0.f, anchor->getPositionY() - position.y - 15);
    ropeImage->setTextureRect(engine::Rect(rect.origin, engine::Size(rect.size.width, length)));
    ropeImage->setVisible(true);
}

void MiniGameSprite::updateRunSound() {
    const int32_t actionType = getActionType();
    if (getRunSound() < 1 || actionType == 4 || actionType == 3 || getType() == kBow) return;
    const float bodySpeed = body->GetLinearVelocity().Length();
    if (bodySpeed > 0.5f) {
        // The flag marks a run sound started by this method. One started by setup or a tap leaves
        // it false, and so is not stopped here when the body slows down.
        if (!runSoundPlaying && soundIds[kRunSound] < 0) {
            runSoundPlaying = true;
            playSound(kRunSound, true);
        }
    } else if (runSoundPlaying && soundIds[kRunSound] >= 1) {
        runSoundPlaying = false;
        stopSound(kRunSound);
    }
}

// Only the component along the direction is replaced, so a unit walking sideways goes on falling.
// Directions other than 2, 4 and 8, the starting 5 among them, move to the right.
void MiniGameSprite::setVelocityAlongDirection(float metresPerSecond) {
    if (!body) return;
    const b2Vec2 velocity = body->GetLinearVelocity();
    switch (direction) {
        case 2: body->SetLinearVelocity(b2Vec2(velocity.x, -metresPerSecond)); break;
        case 8: body->SetLinearVelocity(b2Vec2(velocity.x, metresPerSecond)); break;
        case 4: body->SetLinearVelocity(b2Vec2(-metresPerSecond, velocity.y)); break;
        default: body->SetLinearVelocity(b2Vec2(metresPerSecond, velocity.y)); break;
    }
}

// Taps and holds

bool MiniGameSprite::IsClick(const engine::Touch* touch) const {
    // The tests run from the special to the general. Once the action is complete the click
    // animation and the picture no longer count, but the armature still does. A mirror is judged
    // by distance alone and never reaches the picture or armature tests; exactly 36 points away is
    // a miss.
    if (!touch) return false;
    auto* clickAnimation = getChildByTag<ArmatureWidget>(kClickAnimationTag);
    if (clickAnimation && !actionComplete && clickAnimation->isClick(touch)) return true;
    if (getType() == kMirror) {
        const Vec2 at = getParent() ? getParent()->convertTouchToNodeSpace(touch) : touch->getLocation();
        return at.distance(getPosition()) < kMirrorTouchRadius;
    }
    if (!actionComplete && image && image->isVisible() &&
        ui_get_rect(image).contains(image->convertTouchToNodeSpaceAR(touch))) {
        return true;
    }
    return armature && armature->isClick(touch);
}

bool MiniGameSprite::HasClickAction() const { return config && (config->getClick() == 1 || config->getClick() == 2); }

bool MiniGameSprite::IsOrientationArmature() const { return getType() == kPlayer || getType() == kMonster; }

// Without a row the type and id are -1, which match no unit type, and the switch id is 0, which
// means no link.
int32_t MiniGameSprite::getType() const { return config ? config->getType() : -1; }
int32_t MiniGameSprite::getId() const { return config ? config->getId() : -1; }
int32_t MiniGameSprite::getSwitchId() const { return config ? config->getSwitchId() : 0; }
int32_t MiniGameSprite::getRunSound() const { return config ? config->getRunSound() : 0; }
int32_t MiniGameSprite::getActionType() const { return config ? config->getActionType() : 0; }

void MiniGameSprite::touchBegin() {
    // Hold units sound here, at the start of the touch; tap units sound in click.
    if (config && config->getClick() == 2) playSound(kClickSound, false);
    if (action) action->startAction(this, MiniGameContext::getCurrentContext());
}

void MiniGameSprite::click() {
    if (!HasClickAction()) return;
    if (config->getClick() == 1) {
        if (config->getId() != kSilentTapUnit) playSound(kClickSound, false);
        // The running sound starts only if its slot is empty, so repeated taps don't stack loops.
        if (soundIds[kRunSound] == -1) playSound(kRunSound, true);
    }
    if (auto* clickAnimation = getChildByTag<ArmatureWidget>(kClickAnimationTag);
        clickAnimation && Value(clickAnimation->getDataId()).asInt() == 1) {
        clickAnimation->setVisible(false);
    }
    if (getType() == kMirror && body) {
        // A mirror turns by its step, and back the other way once it leans more than 40 degrees.
        const int32_t step = std::abs(unitPartInt(unitFieldParts(config->getActionParam()), 0));
        const float angle = body->GetAngle();
        holdAngle = angle;
        // With a step of 30 and sign 1, taps take a level mirror to -30 and then -60 degrees. The
        // next tap finds it beyond 40, flips the sign and goes back to -30. The sign then stays
        // until the mirror leans too far the other way.
        const auto degrees = int32_t(angle * 180 / b2_pi);
        if (degrees < -40 || degrees > 40) rotateSign = -rotateSign;
        rotationAngle += rotateSign * step;
        // A positive step lowers the body's angle, because Box2D counts anticlockwise.
        holdAngle = angle + float(rotateSign * step) * -b2_pi / 180;
        engine::log("GetAngle %f %d %d", holdAngle, degrees, rotationAngle);
    }
    if (getType() == kDecoration) {
        const std::vector<std::string> params = unitFieldParts(config->getTypeParams());
        // Only decorations whose part 4 is "2" react to a tap. One that waited since setup, with
        // part 2 at "0", plays its own animation; another settles into idle once. Either then
        // opens the linked switch.
        if (params.size() > 4 && params[4] == "2") {
            if (params[2] == "0") {
                play(config->getJson(), -1, unitPartInt(params, 3));
            } else if (state != "idle") {
                play("idle", -1, 1);
            }
            if (config->getSwitchId() > 0) {
                notify(note::kMiniTouchSwitch,
                       ValueMap{{"target_id", Value(config->getSwitchId())}, {"open_state", Value(true)}});
            }
        }
    }
    doAction();
}

void MiniGameSprite::onTouch(bool open) {
    // A switch that names itself as its target sends nothing, so it can't trigger itself.
    if (getType() == kSwitchUnit && getSwitchId() > 0 && getSwitchId() != getId()) {
        notify(note::kMiniTouchSwitch, ValueMap{{"target_id", Value(getSwitchId())}, {"open_state", Value(open)}});
    }
    if (auto* clickAnimation = getChildByTag<ArmatureWidget>(kClickAnimationTag);
        clickAnimation && Value(clickAnimation->getDataId()).asInt() == 2) {
        clickAnimation->setVisible(!open);
    }
}

void MiniGameSprite::onActionComplete() {
    // Completion is reported once. Listeners run before the flag is set, so they still read
    // isActionComplete as false, and the reference keeps the unit alive should one of them let it
    // go. Switch units are left out below because they report through onTouch.
    if (actionComplete) return;
    const engine::Ref<MiniGameSprite> keepAlive(this);
    engine::NotificationCenter::getInstance()->post(note::kMiniActionComplete,
                                                    static_cast<const MiniGameSprite*>(this));
    actionComplete = true;
    if (getType() != kSwitchUnit && getSwitchId() > 0 && getSwitchId() != getId()) {
        notify(note::kMiniTriggerSprite, ValueMap{{"target_id", Value(getSwitchId())}, {"source_id", Value(getId())}});
    }
    // This only marks the unit; nothing is destroyed here.
    if (config && config->getDisappear()) destroyFlag = true;
}

void MiniGameSprite::onFire(MiniGameSprite* shooter) {
    if (!shooter || getDataId() != "bullet") return;
    const PizzleUnitConfig::Ptr row = PizzleUnitConfig::getPizzleUnitConfig(getTag());
    if (!row) return;
    shooter->play("fire", -1, -1);
    unitOnMovementComplete(shooter->getArmature(), [shooter](const std::string& movement) {
        const auto* bow = dynamic_cast<BulletFireAction*>(shooter->getAction());
        // The bow returns to idle only while it has shots left; after the last one it stays as the
        // firing movement left it.
        if (movement.find("fire") != std::string::npos && bow && bow->getShots() > 0) shooter->play("idle", -1, -1);
    });
    direction = shooter->getDirection();
    // The speed has to be set before startMove, which turns it into the bullet's first velocity.
    speed = float(Value(row->getTypeParams()).asInt());
    startMove();
    playSound(kRunSound, false);
    setVisible(true);
}

// Links to other units

void MiniGameSprite::addExtraBody(b2Body* extra) {
    if (extra) extraBodies.push_back(extra);
}

void MiniGameSprite::addSupportSprite(MiniGameSprite* unit) { supportSprites.push_back(unit); }

void MiniGameSprite::subSupportSprite(MiniGameSprite* unit) { std::erase(supportSprites, unit); }

// The unit is not owned or retained, so the link must be removed before that unit goes away.
void MiniGameSprite::addUsableGameSprite(const std::string& key, MiniGameSprite* unit) { usableSprites[key] = unit; }

void MiniGameSprite::subUsableGameSprite(const std::string& key) { usableSprites.erase(key); }

MiniGameSprite* MiniGameSprite::getUsableGameSprite(const std::string& key) const {
    const auto found = usableSprites.find(key);
    return found != usableSprites.end() ? found->second : nullptr;
}

void MiniGameSprite::useGameSprite(const std::string& key) {
    if (!getUsableGameSprite(key) || key != "rope") return;
    isMove = false;
    if (body) body->SetLinearVelocity(b2Vec2(0, 0));
    play("climb_rob", -1, 0);
    runAction(engine::sequence(engine::delay(0.5f), engine::call([this] {
                                   // The rope is looked up again because the link may have been
                                   // removed during the half second of climbing.
                                   MiniGameSprite* rope = getUsableGameSprite("rope");
                                   if (!rope) return;
                                   const int32_t target = rope->getConfig() ? rope->getConfig()->getSwitchId() : 0;
                                   notify(note::kMiniUseRope, ValueMap{{"target_id", Value(target)}});
                               })));
}

// Direction and movement

void MiniGameSprite::startMove() {
    isMove = true;
    setVelocityAlongDirection(speed / ptmRatio);
    // A run already under way is not started afresh.
    if (state != "run") play("run", -1, 1);
}

void MiniGameSprite::stopMove() {
    // The speed is lost too, so a later startMove needs a new setSpeed to get going.
    speed = 0;
    isMove = false;
    if (state == "run") play("idle", -1, 1);
    if (body) body->SetLinearVelocity(b2Vec2(0, 0));
}

void MiniGameSprite::turnTo() {
    if (body) {
        const b2Vec2 velocity = body->GetLinearVelocity();
        if (unitIsVertical(direction)) body->SetLinearVelocity(b2Vec2(velocity.x, -velocity.y));
        if (IsHorizontally(direction)) body->SetLinearVelocity(b2Vec2(-velocity.x, velocity.y));
    }
    // Subtracting from 10 swaps the opposite keys: 2 and 8, 4 and 6. The starting 5 is left alone.
    if (direction == 2 || direction == 4 || direction == 6 || direction == 8) direction = 10 - direction;
    // Playing the state again picks the suffix for the new direction.
    if (getDataId() != "lift") play(state, -1, state == "run" ? 1 : 0);
}

void MiniGameSprite::turnRotate(bool clockwise) {
    // Clockwise, a unit facing right (6) turns down (2), then left (4), then up (8). A direction
    // outside the tables stays as it is.
    static const std::map<int32_t, int32_t> kClockwise{{2, 4}, {4, 8}, {8, 6}, {6, 2}};
    static const std::map<int32_t, int32_t> kAnticlockwise{{2, 6}, {6, 8}, {8, 4}, {4, 2}};
    const auto& turns = clockwise ? kClockwise : kAnticlockwise;
    if (const auto found = turns.find(direction); found != turns.end()) direction = found->second;
}

// The ray's choice of fixtures

MiniGameSprite* RayCastClosestCallback::unitOf(b2Fixture* fixture) {
    // The cast can't be checked, so the user data of a fixture must be either 0 or a
    // MiniGameSprite pointer.
    return fixture ? reinterpret_cast<MiniGameSprite*>(fixture->GetUserData().pointer) : nullptr;
}

float RayCastClosestCallback::ReportFixture(b2Fixture* hitFixture, const b2Vec2& hitPoint, const b2Vec2& hitNormal,
                                            float hitFraction) {
    // Fixtures that carry no unit and the shoot areas let the light through.
    const MiniGameSprite* unit = unitOf(hitFixture);
    // Box2D takes -1 as "ignore this fixture and go on".
    if (!unit || unit->getDataId() == "ShootArea") return -1;
    hit = true;
    point = hitPoint;
    normal = hitNormal;
    fraction = hitFraction;
    fixture = hitFixture;
    // Box2D reports fixtures in no fixed order, and returning the fraction shortens the ray to
    // this hit. After one at 0.8, one at 0.3 replaces it; the other way round, 0.8 is out of
    // reach. The last one stored is thus the closest. Nothing here resets hit, so use a new
    // callback for each ray.
    return hitFraction;
}
