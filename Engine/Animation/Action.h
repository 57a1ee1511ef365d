#pragma once

#include <cstdint>

#include "Engine/Core/Object.h"

namespace engine {

class Node;

/// A change to a node over time. An action runs on one node at a time, and may be run again once it has ended.
/// Actions.h makes the usual ones.
class Action : public Object {
public:
    static constexpr int32_t kNoTag = -1;
    /// Frame times are floats, so forty frames of 0.025 s may fall this much short of a second.
    static constexpr double kTimeTolerance = 1e-5;

    /// Prepares a run. An override calls this first, then reads the values that it will change.
    virtual void start(Node* target);
    /// Ends a run, finished or not. An override that restores something calls this last.
    virtual void stop();
    /// Shows the state at `seconds` into the run. An easing may ask for a time outside the duration.
    virtual void seek(double seconds) = 0;
    /// Tells an action that it was removed during its own step: it finishes only what takes no time.
    virtual void interrupt() { interrupted_ = true; }
    /// A new, autoreleased action that does the same; null if it cannot be copied.
    virtual Action* clone() const { return nullptr; }
    /// A new, autoreleased action that undoes this one; a plain copy if there is no such thing.
    virtual Action* reverse() const { return clone(); }

    /// The node, from start() to stop() and while it lives.
    Node* getTarget() const { return targetLife_.isAlive() ? target_ : nullptr; }
    /// Seconds; infinite for an action that never ends.
    double getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }
    bool isDone() const { return elapsed_ >= duration_; }

    int32_t getTag() const { return tag_; }
    /// Returns the action, so that it can be tagged where it is made.
    Action* setTag(int32_t tag);

    /// Moves the run to `seconds` after its start.
    void advanceTo(double seconds);

protected:
    explicit Action(double duration = 0) { setDuration(duration); }
    void setDuration(double duration) { duration_ = duration > 0 ? duration : 0; }
    bool isInterrupted() const { return interrupted_; }

private:
    Node* target_ = nullptr;
    Lifeline targetLife_;
    bool interrupted_ = false;
    double duration_ = 0;
    double elapsed_ = 0;
    int32_t tag_ = kNoTag;
};

/// The base of an action that is a function of its progress.
class IntervalAction : public Action {
public:
    /// `progress` runs from 0 to exactly 1; an easing may overshoot on the way.
    virtual void update(float progress) = 0;
    void seek(double seconds) final;

protected:
    using Action::Action;
};

}  // namespace engine
