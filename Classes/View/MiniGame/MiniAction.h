#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Engine/Animation/Action.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/Object.h"

class MiniGameContext;
class MiniGameSprite;

// Directions are keypad numbers: 8 up, 2 down, 4 left, 6 right, 9 up-right, 7 up-left, 3 down-right, 1 down-left,
// 5 none.

/// Angles in degrees counter-clockwise from the right, for every direction but 5.
const std::map<int32_t, int32_t>& directionAngleMapping();
/// The diagonals take the cosine and sine of 45, 135, 225 and 315 as radians: the stored levels are laid out so.
engine::Vec2 getOffsetByDirection(int32_t direction, float distance);
/// 2 for 5 and for anything outside 1 to 9.
int32_t getReverseDirection(int32_t direction);
bool IsHorizontally(int32_t direction);
/// The clockwise turn from b to a, in degrees; 0 unless both have an angle.
float getAngleDiffWithDirection(int32_t a, int32_t b);

/// The scripted behaviour of one puzzle unit, built from its row's action parameters. It moves the unit through the
/// engine's timed actions or its body's velocity and reports back through its callback.
class MiniAction : public engine::Object {
public:
    enum EventType { Complete = 0, LoopComplete = 1 };
    using Callback = std::function<void(MiniAction*, EventType)>;

    /// The tag of an action's move and rotate sequences.
    static constexpr int32_t kSequenceTag = 100;
    /// The tag of a rotating unit's first turn.
    static constexpr int32_t kFirstTurnTag = 200;

    ~MiniAction() override = default;
    virtual bool doInit(const std::string& param) = 0;
    virtual void doAction() = 0;
    virtual void stopAction() {}
    virtual void reverseAction() {}
    virtual void update(float /*dt*/) {}
    virtual void setCallback(Callback function) { callback = std::move(function); }
    virtual void startAction(MiniGameSprite* /*unit*/, MiniGameContext* /*context*/) {}
    virtual MiniGameSprite* getSprite() const { return sprite; }
    virtual void setSprite(MiniGameSprite* unit) { sprite = unit; }
    virtual MiniGameContext* getContext() const { return context; }
    virtual void setContext(MiniGameContext* gameContext) { context = gameContext; }

    /// Stores the unit and the context and reads the parameters.
    bool init(MiniGameSprite* unit, MiniGameContext* gameContext, const std::string& param);
    /// A step that reports one loop (loop) or the end of the action to the callback.
    engine::Action* createCompleteCallback(MiniGameSprite* unit, bool loop);

protected:
    /// The made action, autoreleased, or null when the parameters are refused.
    template <class Kind>
    static Kind* make(MiniGameSprite* unit, MiniGameContext* gameContext, const std::string& param) {
        auto* action = new Kind();
        if (!action->init(unit, gameContext, param)) {
            action->release();
            return nullptr;
        }
        action->autorelease();
        return action;
    }

    MiniGameSprite* sprite = nullptr;
    MiniGameContext* context = nullptr;
    Callback callback;
};

/// What the slides and a patrol share: a way from where the unit first stands, in a direction, at a speed.
class DirectedMoveAction : public MiniAction {
public:
    /// The parts direction; speed; distance; loop (true above 0).
    bool doInit(const std::string& param) override;

protected:
    /// Reads direction; speed; distance and, when given, loop; refused with fewer than `parts` parts.
    bool readWay(const std::string& param, size_t parts);
    /// Takes the unit's position as the origin at the first call; the origin stays from then on.
    void takeOrigin();
    bool hasOrigin() const;
    /// The other end of the way.
    engine::Vec2 wayEnd() const;

    int32_t direction = 5;
    float distance = 0;
    float speed = 0;
    bool loop = false;
    engine::Vec2 origin{-1, -1};
};

/// Slides the unit to a point and back, once or for ever; a lift travels under its own velocity instead.
class LimitMoveAction : public DirectedMoveAction {
public:
    static LimitMoveAction* create(MiniGameSprite* unit, MiniGameContext* gameContext, const std::string& param);
    void doAction() override;
    void stopAction() override;
    void reverseAction() override;
    void update(float dt) override;

private:
    bool moving = false;
};

/// Turns the unit by its angle and back on alternate taps, or spins it for ever.
class RotateAction : public MiniAction {
public:
    static RotateAction* create(MiniGameSprite* unit, MiniGameContext* gameContext, const std::string& param);
    bool doInit(const std::string& param) override;
    void doAction() override;

private:
    int32_t clockwise = 0;
    int32_t angle = 0;
    float speed = 0;
    bool loop = false;
    bool rotated = false;
};

/// Switches the unit's body on and off in turns, as a fire trap does.
class BodyActiveAction : public MiniAction {
public:
    static BodyActiveAction* create(MiniGameSprite* unit, MiniGameContext* gameContext, const std::string& param);
    bool doInit(const std::string& param) override;
    void doAction() override;
    void stopAction() override;

private:
    /// The attack animation for the unit's direction.
    std::string attackName() const;
    void switchBody(bool on);

    float activeTime = 0;
    float idleTime = 0;
    bool loop = true;
};

/// A monster that patrols a stretch of ground.
class MonsterMoveAction : public DirectedMoveAction {
public:
    static MonsterMoveAction* create(MiniGameSprite* unit, MiniGameContext* gameContext, const std::string& param);
    void doAction() override;
    void update(float dt) override;

private:
    MiniGameSprite* unit = nullptr;
};

/// Slides the unit toward a point; a tap while it slides pauses it there.
class PauseLimitMoveAction : public DirectedMoveAction {
public:
    static PauseLimitMoveAction* create(MiniGameSprite* unit, MiniGameContext* gameContext, const std::string& param);
    /// The parts direction; speed; distance.
    bool doInit(const std::string& param) override;
    void doAction() override;

private:
    /// The move under way, or the one that arrived, until a tap pauses it.
    engine::Ref<engine::Action> running;
};

/// A bow: shoots a bullet unit, a limited number of times, with a cool-down.
class BulletFireAction : public MiniAction {
public:
    static constexpr int32_t kUnlimited = -99;

    static BulletFireAction* create(MiniGameSprite* unit, MiniGameContext* gameContext, const std::string& param);
    bool doInit(const std::string& param) override;
    void doAction() override;
    /// Whether the bow may shoot now; uses up a shot.
    bool canFire();
    int32_t getShots() const { return shots; }

private:
    int32_t shots = 0;
    float cooldown = 0;
    int32_t bulletId = 0;
    int64_t firstShotTime = 0;
};

/// Makes a unit's action from its row's action type and parameters.
class MiniActionFactory {
public:
    using Creator = std::function<MiniAction*(MiniGameSprite*, MiniGameContext*, const std::string&)>;

    static MiniActionFactory* getInstance();
    /// Null without a creator for the type or when the parameters are refused.
    MiniAction* createAction(int32_t actionType, MiniGameSprite* unit, const std::string& param);
    /// An entry that is there already stays.
    void registerCreator(int32_t actionType, Creator creator);
    Creator getCreator(int32_t actionType) const;

private:
    MiniActionFactory();

    std::map<int32_t, Creator> creators;
};
