/*
 * Moves a node to random offsets around the position it had at start(), and returns it there at
 * stop().
 */
#include "Classes/Plugin/Extension/ShakeAction.h"

#include "Engine/Core/Random.h"
#include "Engine/Scene/Node.h"

void ShakeAction::start(engine::Node* target) {
    IntervalAction::start(target);
    initial_ = target->getPosition();
}

void ShakeAction::stop() {
    if (getTarget()) getTarget()->setPosition(initial_);
    IntervalAction::stop();
}

void ShakeAction::shake(float share) {
    const float dx = strength_.x * engine::Random::real(-1, 1);
    const float dy = strength_.y * engine::Random::real(-1, 1);
    if (getTarget()) getTarget()->setPosition(initial_ + engine::Vec2(dx, dy) * share);
}

void FallOffShake::update(float) {
    // With a duration of 2 s, 0.5 s in, the share is (2 - 0.5) / 2 = 0.75.
    shake(isDone() ? 0 : static_cast<float>((getDuration() - getElapsed()) / getDuration()));
}
