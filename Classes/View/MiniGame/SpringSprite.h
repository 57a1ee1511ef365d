#pragma once

#include "Classes/View/MiniGame/MiniGameSprite.h"

/// A spring: pressed, it compresses; released, it shoots out past its rest length and returns, carrying what stands
/// on it. Its picture is cropped to its current length while the unit, and its body, move along its direction.
class SpringSprite : public MiniGameSprite {
public:
    static SpringSprite* create();
    ~SpringSprite() override;

    void update(float dt) override;
    bool initWithConfig(const PizzleUnitConfig::Ptr& row, float ptm) override;
    void doAction() override;
    void click() override;
    void touchBegin() override;

    /// Starts a press of a resting spring.
    void press();
    /// Shows `width` by `height` points of the picture, cut at the spring's fixed end.
    void syncSpriteTextureRect(int32_t width, int32_t height);

    int32_t getPhase() const { return phase; }
    int32_t getTargetPhase() const { return targetPhase; }
    engine::Vec2 getRestPosition() const { return restPosition; }

private:
    float compressFactor = 0.7f;
    float stretchFactor = 1.7f;
    float springSpeed = 150;
    int32_t phase = 0;
    int32_t targetPhase = 0;
    int32_t moveDirection = 0;
    /// Points left in the phase. Fractions carry over to the next tick, so a phase moves its whole length.
    float remaining = 0;
    engine::Vec2 textureOrigin;
    engine::Size imageSize;
    engine::Vec2 restPosition{-10000, -10000};
};
