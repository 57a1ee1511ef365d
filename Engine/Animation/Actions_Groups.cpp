/*
 * Builds actions that run other actions: in turn, together, repeatedly or on a bent clock. A group
 * sums up its parts' durations when it is made, then turns each time passed to seek() into times
 * for its parts. Parts that end inside a group go through advance(), which takes them exactly to
 * their end and stops them. clone() and reverse() go back through the factory functions, so the
 * results have the same null and length checks as new groups.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Animation/Actions.h"

namespace engine {
namespace {

/// An action that runs others.
class Group : public Action {
public:
    // Parts that have another target than the group are passed over, so one that is not running
    // for it gets no second stop. The base class comes last, as the loop still needs the group's
    // own target.
    void stop() override {
        for (Action* part : parts_) {
            if (part->getTarget() == getTarget()) part->stop();
        }
        Action::stop();
    }
    // The group is marked before its parts, and the mark goes down to nested groups. The seek()
    // methods of Sequence and Spawn then let only parts without length run.
    void interrupt() override {
        Action::interrupt();
        for (Action* part : parts_) part->interrupt();
    }

protected:
    explicit Group(const std::vector<Action*>& parts) {
        // Dropping nulls here lets the subclasses read every part's duration unchecked, and lets
        // reverse() hand on parts that have no reverse.
        std::copy_if(parts.begin(), parts.end(), std::back_inserter(parts_), [](Action* part) { return part; });
    }

    /// The parts' clones or reverses.
    std::vector<Action*> derive(Action* (Action::*operation)() const) const {
        std::vector<Action*> derived;
        for (Action* part : parts_) derived.push_back((part->*operation)());
        return derived;
    }

    /// Moves a running part to `seconds`, and stops it if that is its end. Returns whether it has ended.
    static bool advance(Action& part, double seconds) {
        // The tolerance keeps a rounding error just below the duration from costing the part
        // another frame.
        const bool ends = seconds + kTimeTolerance >= part.getDuration();
        part.advanceTo(ends ? part.getDuration() : seconds);
        if (ends) part.stop();
        return ends;
    }

    RefVector<Action> parts_;
};

/// Runs its parts one after another.
class Sequence : public Group {
public:
    explicit Sequence(const std::vector<Action*>& parts) : Group(parts) {
        // One endless part makes the whole sequence endless.
        for (Action* part : parts_) setDuration(getDuration() + part->getDuration());
    }

    void start(Node* target) override {
        Group::start(target);
        current_ = 0;
        currentStart_ = 0;
        currentRuns_ = false;
    }
    // One call may finish several parts. With parts of 1 s and 0.3 s, seek(1.1) ends the first at
    // 1, moves currentStart_ to 1 and takes the second to 0.1. Parts without length run in the
    // same call as the part before them.
    void seek(double seconds) override {
        for (; current_ < parts_.size(); ++current_) {
            Action& part = *parts_[current_];
            if (isInterrupted() && part.getDuration() > 0) return;
            // currentRuns_ makes sure that a part spread over many frames is started only once.
            if (!std::exchange(currentRuns_, true)) part.start(getTarget());
            if (!advance(part, seconds - currentStart_)) return;
            currentStart_ += part.getDuration();
            currentRuns_ = false;
        }
    }
    Action* clone() const override { return sequence(derive(&Action::clone)); }
    Action* reverse() const override {
        const auto parts = derive(&Action::reverse);
        return sequence(std::vector<Action*>(parts.rbegin(), parts.rend()));
    }

private:
    size_t current_ = 0;
    double currentStart_ = 0;
    bool currentRuns_ = false;
};

/// Runs its parts together.
class Spawn : public Group {
public:
    explicit Spawn(const std::vector<Action*>& parts) : Group(parts) {
        for (Action* part : parts_) setDuration(std::max(getDuration(), part->getDuration()));
    }

    void start(Node* target) override {
        Group::start(target);
        for (Action* part : parts_) part->start(target);
    }
    void seek(double seconds) override {
        for (Action* part : parts_) {
            // A part that was stopped at its own end has no target, so later steps leave it alone.
            if (!part->getTarget() || (isInterrupted() && part->getDuration() > 0)) continue;
            if (part->getDuration() < getDuration()) {
                advance(*part, seconds);
            } else {
                part->advanceTo(seconds);  // left running, to follow an easing that overshoots and returns
            }
        }
    }
    Action* clone() const override { return spawn(derive(&Action::clone)); }
    Action* reverse() const override {
        std::vector<Action*> parts = derive(&Action::reverse);
        for (Action*& part : parts) {
            // A short part must wait in reverse, because forwards it ended early. Of parts lasting
            // 1 s and 3 s, the first gets a delay of 2 s in front.
            if (part) part = sequence(delay(float(getDuration() - part->getDuration())), part);
        }
        return spawn(parts);
    }
};

/// Runs one action again and again.
class Repeat : public Group {
public:
    static constexpr uint64_t kForever = UINT64_MAX;

    // The body must not be null, since the other methods read parts_[0] unchecked; repeat() sees
    // to that.
    Repeat(Action* body, uint64_t times) : Group({body}), times_(times) {
        setDuration(times == kForever ? std::numeric_limits<double>::infinity() : body->getDuration() * times);
    }

    void start(Node* target) override {
        Group::start(target);
        lap_ = 0;
        lapRuns_ = false;
    }
    void seek(double seconds) override {
        Action& body = *parts_[0];
        const double lapTime = body.getDuration();
        // An endless repeat of a body without length would otherwise spin through all permitted
        // laps in each frame.
        const int32_t maxLaps = lapTime == 0 && times_ == kForever ? 1 : kMaxLapsPerStep;
        // Laps beyond the limit are not lost: lap_ keeps its place, and the next seek() goes on
        // from there.
        for (int32_t laps = 0; laps < maxLaps && lap_ < times_ && !isInterrupted(); ++laps) {
            if (!std::exchange(lapRuns_, true)) body.start(getTarget());
            // The first lap avoids the product because an endless body would give infinity times
            // 0, which is not a number. Multiplying for later laps, rather than adding up, keeps
            // rounding errors from piling up.
            if (!advance(body, lap_ == 0 ? seconds : seconds - lapTime * lap_)) return;
            ++lap_;
            lapRuns_ = false;
        }
    }
    Action* clone() const override { return repeat(parts_[0]->clone(), times_); }
    Action* reverse() const override { return repeat(parts_[0]->reverse(), times_); }

private:
    /// Keeps a huge count of very short laps from stalling a frame.
    static constexpr int32_t kMaxLapsPerStep = 1000;

    uint64_t times_ = 0;
    uint64_t lap_ = 0;
    bool lapRuns_ = false;
};

/// Runs one action on a bent clock.
class Eased : public Group {
public:
    using Curve = std::function<float(float)>;

    /// Only what has a length can be eased.
    static Action* wrap(Action* action, Curve curve) {
        // seek() divides by the duration, so zero and infinity must not get through. Such actions
        // come back unwrapped.
        if (!action || action->getDuration() == 0 || std::isinf(action->getDuration())) return action;
        return make<Eased>(action, std::move(curve));
    }
    Eased(Action* action, Curve curve) : Group({action}), curve_(std::move(curve)) {
        setDuration(action->getDuration());
    }

    void start(Node* target) override {
        Group::start(target);
        parts_[0]->start(target);
    }
    // The curve may leave the range from 0 to 1, and the part then receives times outside its
    // length. It is not stopped here, so it can still follow the curve back.
    void seek(double seconds) override { parts_[0]->advanceTo(curve_(float(seconds / getDuration())) * getDuration()); }
    Action* clone() const override { return wrap(parts_[0]->clone(), curve_); }
    Action* reverse() const override {
        // Mirrors the curve in both directions, so the reversed action retraces the same course.
        // For a squaring curve, time 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
        return wrap(parts_[0]->reverse(), [curve = curve_](float time) { return 1 - curve(1 - time); });
    }

private:
    Curve curve_;
};

}  // namespace

Action* sequence(const std::vector<Action*>& actions) { return make<Sequence>(actions); }
Action* spawn(const std::vector<Action*>& actions) { return make<Spawn>(actions); }
Action* repeat(Action* action, uint64_t times) { return action ? make<Repeat>(action, times) : nullptr; }
Action* repeatForever(Action* action) { return repeat(action, Repeat::kForever); }

Action* ease(Easing easing, Action* action) {
    return Eased::wrap(action, [=](float time) { return applyEasing(easing, time); });
}

Action* easeInOut(Action* action, float rate) {
    return Eased::wrap(action, [=](float time) {
        // Computes the nearer half and mirrors it for the other. With rate 2, time 0.25 gives 0.5
        // * 0.5 / 2 = 0.125, and time 0.75 gives 0.875. The clamp keeps a time outside 0 to 1 from
        // raising a negative number to a power.
        const float half = std::pow(2 * std::clamp(std::min(time, 1 - time), 0.f, 1.f), rate) / 2;
        return time < 0.5f ? half : 1 - half;
    });
}

}  // namespace engine
