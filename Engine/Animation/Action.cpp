/*
 * Keeps a run's target and clock; advanceTo() records the time before seek() shows it.
 */
#include "Engine/Animation/Action.h"

#include "Engine/Scene/Node.h"

namespace engine {

void Action::start(Node* target) {
    target_ = target;
    targetLife_ = target ? target->lifeline() : Lifeline();
    interrupted_ = false;
    elapsed_ = 0;
}

void Action::stop() { target_ = nullptr; }

Action* Action::setTag(int32_t tag) {
    tag_ = tag;
    return this;
}

void Action::advanceTo(double seconds) {
    elapsed_ = seconds;
    seek(seconds);
}

// Half a second into two gives 0.25; a duration of zero gives 1, the finished state, without a
// division.
void IntervalAction::seek(double seconds) { update(getDuration() > 0 ? float(seconds / getDuration()) : 1); }

}  // namespace engine
