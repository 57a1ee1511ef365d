#pragma once

#include "Engine/Animation/Action.h"

namespace engine {
class Node;
}

/// Fills a progress bar from empty up to a percent over its duration, linearly; on any other node it only waits.
class ProgressIncrease : public engine::IntervalAction {
public:
    static ProgressIncrease* create(float duration, float percent);
    bool initWithDuration(float duration, float percent);

    engine::Action* clone() const override;
    /// There is no way back to what the bar showed before.
    engine::Action* reverse() const override { return nullptr; }
    void start(engine::Node* target) override { startWithTarget(target); }
    void startWithTarget(engine::Node* target);
    void update(float t) override;

    float getToPercent() const { return toPercent; }

private:
    ProgressIncrease() = default;

    float toPercent = 0;
    float fromPercent = 0;
};
