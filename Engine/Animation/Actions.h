#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Animation/Action.h"
#include "Engine/Animation/Easing.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Geometry.h"

// Each function makes an autoreleased action:
//
//     node->runAction(sequence(delay(1), fadeOut(0.3f), removeSelf(), call([] { ... })));

namespace engine {

class SpriteFrame;

/// An action that calls a function, once a run.
class CallAction : public Action {
public:
    explicit CallAction(std::function<void(Node*)> function) : function_(std::move(function)) {}

    /// Calls the function now, also outside a run; it then receives no node.
    void execute();

    void start(Node* target) override;
    void seek(double seconds) override;
    Action* clone() const override { return make<CallAction>(function_); }

private:
    std::function<void(Node*)> function_;
    bool called_ = false;
};

// At once

/// The function receives the node, or nothing.
CallAction* call(std::function<void(Node*)> function);
CallAction* call(std::function<void()> function);
Action* removeSelf(bool cleanup = true);
Action* show();
Action* hide();
Action* place(Vec2 position);

// Over time. Moves add up: whatever else shifts the node meanwhile shifts the rest of the way too.

Action* delay(float seconds);
Action* moveTo(float seconds, Vec2 position);
Action* moveBy(float seconds, Vec2 offset);
/// Along a cubic curve; the points are in the parent's space.
Action* bezierTo(float seconds, Vec2 firstControl, Vec2 secondControl, Vec2 end);
Action* scaleTo(float seconds, float scale);
Action* scaleTo(float seconds, float scaleX, float scaleY);
Action* scaleBy(float seconds, float factor);
Action* scaleBy(float seconds, float factorX, float factorY);
/// Turns the shorter way round.
Action* rotateTo(float seconds, float degrees);
Action* rotateBy(float seconds, float degrees);
/// Fades start from the opacity that the node has.
Action* fadeTo(float seconds, uint8_t opacity);
Action* fadeIn(float seconds);
Action* fadeOut(float seconds);
Action* tintTo(float seconds, Color color);
/// Shows the node as an eye would see it that swings round its anchor point: `tilt` degrees away from straight ahead,
/// toward the side that lies `heading` degrees anticlockwise from the x axis.
Action* orbitCamera(float seconds, float tilt, float tiltChange, float heading, float headingChange);
/// Shows the frames on a sprite, one after another.
Action* animate(const std::vector<SpriteFrame*>& frames, float secondsPerFrame);
/// Hands `apply` the values from `from` to `to`.
Action* tween(float seconds, float from, float to, std::function<void(float)> apply);

// Of other actions. Null ones are left out.

Action* sequence(const std::vector<Action*>& actions);
Action* sequence(std::convertible_to<Action*> auto... actions) { return sequence(std::vector<Action*>{actions...}); }
/// All at the same time, for as long as the longest takes.
Action* spawn(const std::vector<Action*>& actions);
Action* spawn(std::convertible_to<Action*> auto... actions) { return spawn(std::vector<Action*>{actions...}); }
Action* repeat(Action* action, uint64_t times);
/// An action that takes no time is repeated once a frame.
Action* repeatForever(Action* action);
Action* ease(Easing easing, Action* action);
/// Speeds up and slows down along the power `rate`; 1 is linear.
Action* easeInOut(Action* action, float rate);

}  // namespace engine
