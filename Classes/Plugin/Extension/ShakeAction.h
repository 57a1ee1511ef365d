#pragma once

#include "Engine/Animation/Action.h"
#include "Engine/Core/Geometry.h"

/// Shakes its target ever harder, and puts it back where it was. It cannot be cloned or reversed.
class ShakeAction : public engine::IntervalAction {
public:
    ShakeAction(float duration, engine::Vec2 strength) : IntervalAction(duration), strength_(strength) {}

    /// A strength is the greatest offset, in points.
    static ShakeAction* create(float duration, float strength) {
        return createWithStrength(duration, strength, strength);
    }
    static ShakeAction* createWithStrength(float duration, float strengthX, float strengthY) {
        return engine::make<ShakeAction>(duration, engine::Vec2(strengthX, strengthY));
    }

    void start(engine::Node* target) override;
    void update(float progress) override { shake(progress); }
    void stop() override;
    engine::Action* clone() const override { return nullptr; }

protected:
    void shake(float share);

private:
    engine::Vec2 strength_;
    engine::Vec2 initial_;
};

/// A shake that dies down.
class FallOffShake : public ShakeAction {
public:
    using ShakeAction::ShakeAction;

    static FallOffShake* create(float duration, float strength) {
        return createWithStrength(duration, strength, strength);
    }
    static FallOffShake* createWithStrength(float duration, float strengthX, float strengthY) {
        return engine::make<FallOffShake>(duration, engine::Vec2(strengthX, strengthY));
    }

    void update(float progress) override;
};
