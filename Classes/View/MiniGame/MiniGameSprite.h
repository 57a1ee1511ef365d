#pragma once

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/Config/Puzzle/PizzleUnitConfig.h"
#include "Engine/Scene/Layer.h"

class b2Body;
class b2Fixture;

namespace engine {
class CustomListener;
class Sprite;
class Touch;
class Widget;
}  // namespace engine

class ArmatureWidget;
class MiniAction;
class MiniGameContext;

/// The unit types of the unit rows that the stage, the unit and the rules tell apart.
enum PuzzleUnitType : int32_t {
    kPlayer = 1,
    kEndPoint = 2,
    kLift = 3,
    kRope = 4,
    kSpikes = 5,
    kMonster = 6,
    kFireTrap = 7,
    kRock = 8,
    kSwitchUnit = 13,
    kBalanceRail = 15,
    kSpring = 19,
    kStartKey = 20,
    kSensorUnit = 22,
    kWoodBox = 23,
    kBow = 24,
    kMirror = 28,
    kLightSource = 29,
    kLightKey = 30,
    kWater = 31,
    kFire = 32,
    kCollideKey = 33,
    kDecoration = 34,
    kWall = 99,
};

/// One piece of a puzzle stage: a layer bound to one physics body, whose position and rotation it reads from and
/// writes to that body. It shows an armature or a downloaded picture, plays state animations and sounds, runs its
/// scripted action and keeps the links to other units that the contact rules use.
class MiniGameSprite : public engine::Layer {
public:
    /// The armature shown until the unit is tapped or while a switch is closed.
    static constexpr int32_t kClickAnimationTag = 100001;
    static constexpr int32_t kTouchAreaTag = 20211214;
    /// The sound slots.
    static constexpr int32_t kClickSound = 0, kRunSound = 1, kDeadSound = 2;

    CREATE_WITH_INIT(MiniGameSprite)
    ~MiniGameSprite() override;
    bool init();

    /// False only without a row. The scene calls it once the unit has its body and stands on the stage.
    virtual bool initWithConfig(const PizzleUnitConfig::Ptr& row, float ptm);
    /// Destroys the unit's further bodies in the context's world, then leaves the stage and lets go of the unit.
    virtual void dispose(MiniGameContext* context);
    virtual void doAction();
    virtual void stopAction();
    virtual void reverseAction();
    /// A completed tap.
    virtual void click();
    /// The start of a hold.
    virtual void touchBegin();
    virtual void reset() {}
    virtual void reverse() {}
    /// Turns about: 2, 4, 6, 8 become 8, 6, 4, 2 and the velocity along them is negated.
    virtual void turnTo();
    /// A quarter turn of the direction.
    virtual void turnRotate(bool clockwise);
    virtual void startMove();
    virtual void stopMove();
    /// Places the node where its body is.
    virtual void syncPhysicsTransform();

    virtual bool getDestroyFlag() const { return destroyFlag; }
    virtual void setDestroyFlag(bool flag) { destroyFlag = flag; }
    virtual float getSpeed() const { return speed; }
    virtual void setSpeed(float pointsPerSecond) { speed = pointsPerSecond; }
    virtual MiniGameSprite* getOwner() const { return owner; }
    virtual void setOwner(MiniGameSprite* unit) { owner = unit; }
    virtual bool getKeepInertia() const { return keepInertia; }
    virtual void setKeepInertia(bool keep) { keepInertia = keep; }
    virtual engine::Size getBodyWH() const { return bodyWH; }
    virtual void setBodyWH(engine::Size size) { bodyWH = size; }
    virtual bool getUseRope() const { return useRope; }
    virtual void setUseRope(bool use) { useRope = use; }
    virtual engine::Vec2 getStartPos() const { return startPos; }
    virtual void setStartPos(engine::Vec2 position) { startPos = position; }
    virtual engine::Vec2 getEndPos() const { return endPos; }
    virtual void setEndPos(engine::Vec2 position) { endPos = position; }
    virtual int32_t getRotationAngle() const { return rotationAngle; }
    virtual void setRotationAngle(int32_t degrees) { rotationAngle = degrees; }
    virtual int32_t getLife() const { return life; }
    virtual void setLife(int32_t count) { life = count; }
    virtual void initAction();

    void onEnter() override;
    void onExit() override;
    /// The stage tick's steps of the unit.
    void update(float dt) override;

    // Position and rotation follow the body.
    void setPosition(engine::Vec2 position) override;
    void setPosition(float x, float y) { setPosition(engine::Vec2(x, y)); }
    engine::Vec2 getPosition() const { return getPosFromPhysics(); }
    void getPosition(float* x, float* y) const;
    float getPositionX() const { return getPosFromPhysics().x; }
    float getPositionY() const { return getPosFromPhysics().y; }
    void setPositionX(float x) { setPosition(x, getPositionY()); }
    void setPositionY(float y) { setPosition(getPositionX(), y); }
    engine::Vec3 getPosition3D() const;
    void setPosition3D(engine::Vec3 position) { setPosition(position.x, position.y); }
    /// The body's angle in degrees, or the node's rotation while the body's is ignored.
    float getRotation() const override;
    void setRotation(float degrees) override;

    /// Plays a state animation with the orientation suffix of its kind; `blend` and `loop` are the armature's.
    void play(const std::string& name, int32_t blend, int32_t loop);
    void stop(const std::string& name);
    void playSound(int32_t slot, bool loop);
    void stopSound(int32_t slot);
    void stopAllSound();
    void playDeathSound();

    void onActionComplete();
    /// A switch pressed (true) or released.
    void onTouch(bool open);
    /// A bow launches this bullet.
    void onFire(MiniGameSprite* shooter);

    bool IsClick(const engine::Touch* touch) const;
    /// A tap unit (click 1) or a hold unit (click 2).
    bool HasClickAction() const;
    /// The player and the monsters: their animations end in _l or _r.
    bool IsOrientationArmature() const;
    int32_t getType() const;
    int32_t getId() const;
    int32_t getSwitchId() const;
    int32_t getRunSound() const;
    int32_t getActionType() const;

    b2Body* getB2Body() const { return body; }
    /// The node moves to the body at once.
    void setB2Body(b2Body* physicsBody);
    float getPTMRatio() const { return ptmRatio; }
    void setPTMRatio(float ptm) { ptmRatio = ptm; }
    void setShapeCenter(float x, float y) { shapeCenter = engine::Vec2(x, y); }
    engine::Vec2 getShapeCenter() const { return shapeCenter; }
    void setIsMove(bool move) { isMove = move; }
    bool getIsMove() const { return isMove; }
    bool isIgnoreBodyRotation() const { return ignoreBodyRotation; }
    void setIgnoreBodyRotation(bool ignore) { ignoreBodyRotation = ignore; }

    /// The body's position in points; the node's own without a body.
    engine::Vec2 getPosFromPhysics() const;
    /// The unit's size, centred on its body.
    engine::Rect getBodyRect() const;
    void addExtraBody(b2Body* extra);
    /// Duplicates are kept.
    void addSupportSprite(MiniGameSprite* unit);
    /// Removes every occurrence.
    void subSupportSprite(MiniGameSprite* unit);
    const std::vector<MiniGameSprite*>& getSupportSprites() const { return supportSprites; }
    /// Replaces an earlier unit under the key.
    void addUsableGameSprite(const std::string& key, MiniGameSprite* unit);
    void subUsableGameSprite(const std::string& key);
    MiniGameSprite* getUsableGameSprite(const std::string& key) const;
    /// Uses the unit under the key: only a rope, which the unit climbs.
    void useGameSprite(const std::string& key);
    const std::map<std::string, MiniGameSprite*>& getUsableSprites() const { return usableSprites; }

    /// The animation name of a state, with the orientation suffix and the killer's death for the player and monsters.
    std::string getArmatureName(const std::string& stateName);

    const PizzleUnitConfig::Ptr& getConfig() const { return config; }
    MiniAction* getAction() const { return action; }
    ArmatureWidget* getArmature() const { return armature; }
    engine::Sprite* getImage() const { return image; }
    engine::Sprite* getRopeImage() const { return ropeImage; }
    const std::string& getState() const { return state; }
    int32_t getDirection() const { return direction; }
    void setDirection(int32_t keypad) { direction = keypad; }
    bool isActionComplete() const { return actionComplete; }
    float getHoldAngle() const { return holdAngle; }
    int32_t getRotateSign() const { return rotateSign; }
    int32_t getSoundId(int32_t slot) const { return soundIds[size_t(slot)]; }

protected:
    void afterUpdate();
    /// The row's sound of a slot.
    int32_t slotSound(int32_t slot) const;
    void setVelocityAlongDirection(float metresPerSecond);
    void placeRope();
    void updateRunSound();

    bool destroyFlag = false;
    float speed = 0;
    MiniGameSprite* owner = nullptr;
    bool keepInertia = false;
    engine::Size bodyWH;
    bool useRope = false;
    engine::Vec2 startPos;
    engine::Vec2 endPos;
    int32_t rotationAngle = 0;
    int32_t life = 0;
    bool ignoreBodyRotation = false;
    b2Body* body = nullptr;
    float ptmRatio = 32;
    engine::CustomListener* afterUpdateListener = nullptr;
    engine::Sprite* image = nullptr;
    ArmatureWidget* armature = nullptr;
    std::string state;
    engine::Widget* touchArea = nullptr;
    PizzleUnitConfig::Ptr config;
    MiniAction* action = nullptr;
    int32_t direction = 5;
    bool actionComplete = false;
    std::vector<b2Body*> extraBodies;
    engine::Vec2 shapeCenter;
    bool isMove = false;
    std::map<std::string, MiniGameSprite*> usableSprites;
    std::vector<MiniGameSprite*> supportSprites;
    bool runSoundPlaying = false;
    std::array<int32_t, 3> soundIds{-1, -1, -1};
    engine::Sprite* ropeImage = nullptr;
    float holdAngle = 0;
    int32_t rotateSign = 1;
};

/// Keeps the closest fixture along a ray, passing over fixtures without a unit and the shoot areas.
class RayCastClosestCallback : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    /// The unit a fixture carries, or null.
    static MiniGameSprite* unitOf(b2Fixture* fixture);

    bool hit = false;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    float fraction = 0;
    b2Fixture* fixture = nullptr;
};
