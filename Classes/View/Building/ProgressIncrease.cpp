/*
 * Animates a loading bar's percent: the base class keeps the target and the time, and update turns
 * the elapsed share into a percent.
 */
#include "Classes/View/Building/ProgressIncrease.h"

#include <new>

#include "Engine/Widgets/LoadingBar.h"

ProgressIncrease* ProgressIncrease::create(float duration, float percent) {
    auto* action = new (std::nothrow) ProgressIncrease();
    if (!action) return nullptr;
    if (!action->initWithDuration(duration, percent)) {
        // The new object already holds one reference, which has to be given back when
        // initialization fails.
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool ProgressIncrease::initWithDuration(float duration, float percent) {
    setDuration(duration);
    toPercent = percent;
    return true;
}

engine::Action* ProgressIncrease::clone() const { return create(static_cast<float>(getDuration()), toPercent); }

void ProgressIncrease::startWithTarget(engine::Node* target) {
    engine::IntervalAction::start(target);
    if (dynamic_cast<engine::LoadingBar*>(target)) fromPercent = 0;
}

void ProgressIncrease::update(float t) {
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(getTarget())) {
        // With a goal of 80, t = 0.25 shows 20 percent.
        bar->setPercent(fromPercent + (toPercent - fromPercent) * t);
    }
}
