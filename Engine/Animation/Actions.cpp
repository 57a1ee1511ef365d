/*
 * Builds the ready-made actions, nearly all of them as a Tween: a duration, a plan that reads the
 * node when a run starts, and the step that the plan returns, which is called with the progress.
 * change() supplies the plan for a property, travel() the one for a position, and fixedTween() the
 * one for steps that need no start value. Function calls go through CallAction instead.
 */
#include "Engine/Animation/Actions.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene/Sprite.h"

namespace engine {
namespace {

/// The one interval action behind all those that change a node's properties.
class Tween : public IntervalAction {
public:
    using Step = std::function<void(Node&, float progress)>;
    /// Reads the node at the start of a run and returns that run's step.
    using Plan = std::function<Step(Node&)>;
    using Reverse = std::function<Action*()>;

    Tween(double seconds, Plan plan, Reverse reverse = {})
        : IntervalAction(seconds), plan_(std::move(plan)), reverse_(std::move(reverse)) {}

    // The plan runs here and not when the action is made, so a tween begins from the state that
    // the node has by then, and a second run reads it afresh.
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) step_ = plan_(*target);
    }
    void update(float progress) override {
        if (Node* target = getTarget()) step_(*target, progress);
    }
    // Copies the plan but not the step, which may hold the start values of the current run.
    Action* clone() const override { return make<Tween>(getDuration(), plan_, reverse_); }
    Action* reverse() const override { return reverse_ ? reverse_() : clone(); }

private:
    Plan plan_;
    Reverse reverse_;
    Step step_;
};

/// A tween that needs nothing from the node's start state.
Action* fixedTween(double seconds, Tween::Step step, Tween::Reverse reverse = {}) {
    auto plan = [step = std::move(step)](Node&) { return step; };
    return make<Tween>(seconds, plan, std::move(reverse));
}

float blend(float from, float to, float share) { return std::lerp(from, to, share); }
// An easing may ask for a share beyond 1: from 0 to 255, a share of 1.2 gives 306, which is held
// at 255 where a plain cast would wrap to 50.
uint8_t blend(uint8_t from, uint8_t to, float share) {
    return uint8_t(std::clamp(std::lround(std::lerp(float(from), float(to), share)), 0L, 255L));
}
Vec2 blend(Vec2 from, Vec2 to, float share) { return {blend(from.x, to.x, share), blend(from.y, to.y, share)}; }
Color blend(Color from, Color to, float share) {
    return {blend(from.r, to.r, share), blend(from.g, to.g, share), blend(from.b, to.b, share)};
}

/// How to read and write one property of a node.
template <class Value>
struct Property {
    Value (*get)(const Node&);
    void (*set)(Node&, Value);
};

constexpr Property<Vec2> kScale{[](const Node& node) { return Vec2(node.getScaleX(), node.getScaleY()); },
                                [](Node& node, Vec2 scale) { node.setScale(scale.x, scale.y); }};
constexpr Property<float> kRotation{[](const Node& node) { return node.getRotation(); },
                                    [](Node& node, float degrees) { node.setRotation(degrees); }};
constexpr Property<uint8_t> kOpacity{[](const Node& node) { return node.getOpacity(); },
                                     [](Node& node, uint8_t opacity) { node.setOpacity(opacity); }};
constexpr Property<Color> kColor{[](const Node& node) { return node.getColor(); },
                                 [](Node& node, Color color) { node.setColor(color); }};

/// Takes a property from its start value to `goal(start value)`.
template <class Value, class Goal>
Action* change(float seconds, Property<Value> property, Goal goal, Tween::Reverse reverse = {}) {
    auto plan = [=](Node& target) -> Tween::Step {
        // `goal` is asked once a run, so a relative goal counts from the start value and not from
        // the last frame's.
        const Value from = property.get(target);
        const Value to = goal(from);
        return [=](Node& node, float progress) { property.set(node, blend(from, to, progress)); };
    };
    return make<Tween>(seconds, plan, std::move(reverse));
}

/// Moves a node along `path(start position, progress)`.
template <class Path>
Action* travel(float seconds, Path path, Tween::Reverse reverse = {}) {
    auto plan = [=](Node& target) -> Tween::Step {
        const Vec2 from = target.getPosition();
        return [=, last = from, drift = Vec2()](Node& node, float progress) mutable {
            // Keeps whatever else moved the node since the last step. On the way from 0 to 100,
            // the step at 0.5 sets 50; if other code then moves the node to 60, the drift is 10
            // and the step at 0.75 sets 85. Two such moves can thus run on one node and add up.
            drift += node.getPosition() - last;
            node.setPosition(path(from, progress) + drift);
            last = node.getPosition();
        };
    };
    return make<Tween>(seconds, plan, std::move(reverse));
}

// The opposite is wrapped in a function: made at once, it would make its own opposite in turn,
// without end.
Action* showOrHide(bool visible) {
    return fixedTween(
        0, [=](Node& node, float) { node.setVisible(visible); }, [=] { return showOrHide(!visible); });
}

Action* fade(float seconds, uint8_t opacity) {
    return change(
        seconds, kOpacity, [=](uint8_t) { return opacity; }, [=] { return fade(seconds, uint8_t(255 - opacity)); });
}

Action* showFrames(const RefVector<SpriteFrame>& frames, float secondsPerFrame) {
    auto step = [=](Node& node, float progress) {
        auto* sprite = dynamic_cast<Sprite*>(&node);
        if (!sprite || frames.empty()) return;
        // Of 4 frames, progress 0.5 shows index 2, and progress 1 gives 4, which is held at 3. An
        // empty list has returned above, since its size less one would wrap.
        SpriteFrame* frame = frames[size_t(std::clamp<float>(progress * frames.size(), 0, frames.size() - 1))];
        if (frame != sprite->getSpriteFrame()) sprite->setSpriteFrame(frame);
    };
    return fixedTween(double(secondsPerFrame) * frames.size(), step, [=] {
        return showFrames({frames.rbegin(), frames.rend()}, secondsPerFrame);
    });
}

}  // namespace

void CallAction::execute() {
    // The function may drop the last other reference to this action, which would destroy the
    // function while it runs.
    const Ref<CallAction> keepAlive = this;
    if (function_) function_(getTarget());
}

void CallAction::start(Node* target) {
    Action::start(target);
    called_ = false;
}

void CallAction::seek(double) {
    // A run may be sought many times but calls once. The flag is set before the call, so a seek
    // from inside the function does not repeat it.
    if (!std::exchange(called_, true)) execute();
}

CallAction* call(std::function<void(Node*)> function) { return make<CallAction>(std::move(function)); }

CallAction* call(std::function<void()> function) {
    return call([function = std::move(function)](Node*) {
        if (function) function();
    });
}

Action* removeSelf(bool cleanup) {
    return fixedTween(0, [=](Node& node, float) { node.removeFromParent(cleanup); });
}

Action* show() { return showOrHide(true); }
Action* hide() { return showOrHide(false); }

Action* place(Vec2 position) {
    return fixedTween(0, [=](Node& node, float) { node.setPosition(position); });
}

Action* delay(float seconds) {
    // The step does nothing; only the duration counts.
    return fixedTween(seconds, [](Node&, float) {});
}

Action* moveTo(float seconds, Vec2 position) {
    return travel(seconds, [=](Vec2 from, float progress) { return blend(from, position, progress); });
}

Action* moveBy(float seconds, Vec2 offset) {
    return travel(
        seconds, [=](Vec2 from, float progress) { return from + offset * progress; },
        [=] { return moveBy(seconds, -offset); });
}

// Repeated blending of neighbouring points gives a cubic curve, whose controls are positions and
// not offsets. In x, from 0 with controls 0 and 100 and the end at 100, progress 0.5 gives middle
// 50, early 25, late 75 and so 50.
Action* bezierTo(float seconds, Vec2 firstControl, Vec2 secondControl, Vec2 end) {
    return travel(seconds, [=](Vec2 from, float progress) {
        const Vec2 middle = blend(firstControl, secondControl, progress);
        const Vec2 early = blend(blend(from, firstControl, progress), middle, progress);
        const Vec2 late = blend(middle, blend(secondControl, end, progress), progress);
        return blend(early, late, progress);
    });
}

Action* scaleTo(float seconds, float scale) { return scaleTo(seconds, scale, scale); }

Action* scaleTo(float seconds, float scaleX, float scaleY) {
    return change(seconds, kScale, [=](Vec2) { return Vec2(scaleX, scaleY); });
}

Action* scaleBy(float seconds, float factor) { return scaleBy(seconds, factor, factor); }

Action* scaleBy(float seconds, float factorX, float factorY) {
    // A factor of 2 is undone by 0.5; 0 has no inverse, so its reverse leaves that axis as it is.
    return change(
        seconds, kScale, [=](Vec2 from) { return Vec2(from.x * factorX, from.y * factorY); },
        [=] { return scaleBy(seconds, factorX != 0 ? 1 / factorX : 1, factorY != 0 ? 1 / factorY : 1); });
}

Action* rotateTo(float seconds, float degrees) {
    // Takes the short way round: from 350 to 10, the difference of -340 becomes 20, so the goal is
    // 370 and the node does not turn back through 340 degrees.
    return change(seconds, kRotation, [=](float from) { return from + std::remainder(degrees - from, 360.f); });
}

Action* rotateBy(float seconds, float degrees) {
    return change(
        seconds, kRotation, [=](float from) { return from + degrees; }, [=] { return rotateBy(seconds, -degrees); });
}

Action* fadeTo(float seconds, uint8_t opacity) {
    return change(seconds, kOpacity, [=](uint8_t) { return opacity; });
}

Action* fadeIn(float seconds) { return fade(seconds, 255); }
Action* fadeOut(float seconds) { return fade(seconds, 0); }

Action* tintTo(float seconds, Color color) {
    return change(seconds, kColor, [=](Color) { return color; });
}

Action* orbitCamera(float seconds, float tilt, float tiltChange, float heading, float headingChange) {
    auto step = [=](Node& node, float progress) {
        const float side = toRadians(heading + headingChange * progress);
        const Vec2 pivot = node.getAnchorPointInPoints();
        // The axis lies in the node's own plane: heading 0 gives (0, -1, 0) and heading 90 gives
        // (1, 0, 0).
        const Transform turn = Transform::rotation({std::sin(side), -std::cos(side), 0}, tilt + tiltChange * progress);
        // The shifts by the pivot on both sides make the turn go about the anchor point, which
        // stays in place.
        node.setAdditionalTransform(Transform::translation(pivot.x, pivot.y) * turn *
                                    Transform::translation(-pivot.x, -pivot.y));
    };
    return fixedTween(seconds, step, [=] {
        // Starts where this one ends: tilt 0 with a change of 90 turns into tilt 90 with a change
        // of -90.
        return orbitCamera(seconds, tilt + tiltChange, -tiltChange, heading + headingChange, -headingChange);
    });
}

Action* animate(const std::vector<SpriteFrame*>& frames, float secondsPerFrame) {
    return showFrames({frames.begin(), frames.end()}, secondsPerFrame);
}

Action* tween(float seconds, float from, float to, std::function<void(float)> apply) {
    // The node is not touched, but its death ends the calls, since update() needs a target. From 0
    // to 10, progress 0.25 applies 2.5.
    return fixedTween(
        seconds, [=](Node&, float progress) { apply(blend(from, to, progress)); },
        [=] { return tween(seconds, to, from, apply); });
}

}  // namespace engine
