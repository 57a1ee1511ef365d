#pragma once

#include "Engine/Animation/Action.h"

/// Fades the shader highlight of a sprite in (to 0.3) or out (to 0) over the action's duration.
class HighLightTo : public engine::IntervalAction {
public:
    /// The increment at full highlight.
    static constexpr float kFullIncrement = 0.3f;

    HighLightTo(double duration, bool highlight) : IntervalAction(duration), highlight_(highlight ? 1 : 0) {}
    static HighLightTo* create(float duration, bool highlight) {
        return engine::make<HighLightTo>(duration, highlight);
    }

    engine::Action* clone() const override { return create(static_cast<float>(getDuration()), isHighLight()); }
    engine::Action* reverse() const override { return create(static_cast<float>(getDuration()), !isHighLight()); }
    void update(float progress) override;

    void setIsHighLight(bool highlight) { highlight_ = highlight ? 1 : 0; }
    bool isHighLight() const { return highlight_ != 0; }
    /// The target's increment at this progress.
    float incrementAt(float progress) const;

private:
    int32_t highlight_ = 0;
};

/// The same fade for the red highlight of the server map's sprites.
class RedHighLightTo : public HighLightTo {
public:
    using HighLightTo::HighLightTo;
    static RedHighLightTo* create(float duration, bool highlight) {
        return engine::make<RedHighLightTo>(duration, highlight);
    }

    engine::Action* clone() const override { return create(static_cast<float>(getDuration()), isHighLight()); }
    engine::Action* reverse() const override { return create(static_cast<float>(getDuration()), !isHighLight()); }
    void update(float progress) override;
};
