#pragma once

#include "Engine/Scene/Sprite.h"

namespace engine {

/// Shows a share of a sprite's picture: a sector that grows clockwise from the top, or a bar.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    CREATE_WITH_INIT(ProgressTimer)
    bool init(Sprite* sprite);

    /// It lends its picture, colour and size, and is no child.
    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);
    void setType(Type type) { type_ = type; }
    /// From 0 to 100.
    float getPercentage() const { return percentage_; }
    void setPercentage(float percentage) { percentage_ = percentage > 0 ? std::min(percentage, 100.0f) : 0; }
    /// Makes the sector grow anticlockwise.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    /// What the sector or the bar grows from, in shares of the picture.
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    /// 1 for an axis along which the bar grows, 0 for one that it always fills.
    void setBarChangeRate(Vec2 rate) { barChangeRate_ = rate; }

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    /// Both give a fan of triangles about its first point, in shares of the picture.
    std::vector<Vec2> outlineSector() const;
    std::vector<Vec2> outlineBar() const;

    Ref<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    bool reverse_ = false;
    Vec2 midpoint_ = anchors::kMiddle;
    Vec2 barChangeRate_{1, 1};
};

}  // namespace engine
