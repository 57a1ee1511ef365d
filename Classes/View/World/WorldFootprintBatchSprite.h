#pragma once

#include <limits>

#include "Engine/Render/Program.h"
#include "Engine/Scene/Sprite.h"

/// A march's trail: one long strip from its start to its end on which the footprint texture repeats, and scrolls
/// toward the end at the march's pace. A strip may fade out along its first 256 view points, or fade in along them.
class WorldFootprintBatchSprite : public engine::Sprite {
public:
    /// The footprint texture; it repeats, so its sides are powers of two.
    static constexpr const char* kTexture = "ui/new/foot64.png";
    /// Stands for "the texture's pixel height" as a step, and for "no scrolling" as a speed.
    static constexpr float kUnset = std::numeric_limits<float>::min();
    static constexpr int32_t kMaxSpeed = 280;

    /// `step` is how many view points one repeat of the texture covers; `speed` is in texels per second.
    static WorldFootprintBatchSprite* create(engine::Vec2 start, engine::Vec2 end, float step, float speed);
    ~WorldFootprintBatchSprite() override;
    void onExit() override;
    void update(float seconds) override;
    void setColor(engine::Color color) override;

    bool init(engine::Texture* texture);
    void changeUpdatingSpeed(float speed);
    void setUseOpacity(int32_t use) { useOpacity_ = use; }
    void setUseReverse(int32_t use) { useReverse_ = use; }

    engine::Vec2 getStart() const { return start_; }
    engine::Vec2 getEnd() const { return end_; }
    float getTexelLength() const { return texelLength_; }
    float getSpeed() const { return speed_; }
    int32_t getPhase() const { return phase_; }
    int32_t getUseOpacity() const { return useOpacity_; }
    int32_t getUseReverse() const { return useReverse_; }

protected:
    void draw(engine::Renderer& renderer, const engine::Transform& transform) override;

private:
    WorldFootprintBatchSprite(engine::Vec2 start, engine::Vec2 end, float step, float speed);

    engine::Vec2 start_;
    engine::Vec2 end_;
    float texelLength_ = 0;
    float step_ = kUnset;
    float halfWidth_ = 0;
    int32_t width_ = 0;
    int32_t phase_ = 0;
    float speed_ = kUnset;
    float scale_ = 1;
    engine::Rect baseRect_;
    int32_t useOpacity_ = 0;
    int32_t useReverse_ = 0;
};
