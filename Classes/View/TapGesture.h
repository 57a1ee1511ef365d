#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Lifeline.h"

namespace engine {
class Node;
}
class TouchChainNode;
class TouchChainOwner;

/// What lay under the finger when a tap went down. A tap is given to that, and to nothing that the tap uncovered on
/// its way: when a screen that took touches has gone or been hidden by the time the finger lifts, or a button or a
/// window that lay under the finger has gone from under it, as when the answer to the tap before hid it, the lift
/// clicks nothing. Taps that follow one another quickly on one spot, a double or a triple tap, are one gesture: what
/// lay under its first tap counts for every later one, so the second tap of a double tap never lands on what the first
/// uncovered, nor on a screen or a window that the first opened, over that screen or in its place.
class TapGesture {
public:
    /// A tap that goes down this soon after the last one lifted, this near to it, belongs to the same gesture.
    static constexpr int64_t kFollowingTapMs = 300;
    static constexpr float kFollowingTapReach = 50;

    /// After the screens of the chain have taken the down of a single touch at the point.
    void touchDown(const TouchChainOwner& chain, engine::Vec2 point);
    /// Whether a touch that goes down now at the point is a later tap of the gesture, one of whose earlier taps'
    /// buttons or screens has gone from under the finger since, or in front of which a screen or a window has opened:
    /// such a tap reaches nothing, not even a widget that hears its touches itself, as a text field does.
    bool refusesDown(const TouchChainOwner& chain, engine::Vec2 point) const;
    /// Whether a tap that lifts now still lies on what lay under the finger when its gesture began. A tap whose down
    /// went unseen keeps it.
    bool tapLifts(engine::Vec2 point);
    /// As a touch ends, whether the screen took no touches as its finger went down, nor as its gesture began: one
    /// that has shown since, as a menu that a show in front of it brings back, lay under nothing that the finger
    /// touched, and the end is none of its business. False for a touch whose down went unseen.
    bool cameSince(const TouchChainNode& screen) const;
    /// A touch that was dragged, pinched or cancelled ends the gesture.
    void forget();

private:
    /// A screen of the chain, or a button or window under the finger, as it was when the finger went down.
    struct Under {
        engine::Weak<engine::Node> node;
        bool screen = false;
        engine::Vec2 point;
        /// Whether the screen showed a window of its own.
        bool window = false;
    };

    static bool isStillThere(const Under& under);
    /// Whether a screen of the chain takes touches now that took none as the gesture began, or shows a window that it
    /// did not show then.
    bool hasOpenedSince(const TouchChainOwner& chain) const;
    /// Whether a tap that goes down now at the point belongs to the gesture of the last one.
    bool follows(engine::Vec2 point) const;

    std::vector<Under> under_;
    /// Set once a later tap of the gesture found a screen or a window opened in front of what its first tap touched.
    bool opened_ = false;
    bool down_ = false;
    /// Whether the touch that ends now went down under the gesture's eyes.
    bool seen_ = false;
    bool lifted_ = false;
    int64_t liftedAt_ = 0;
    engine::Vec2 liftedPoint_;
};
