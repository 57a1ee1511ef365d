#pragma once

#include <optional>

#include "Engine/Scene/Sprite.h"

namespace engine {

/// Draws a frame over `box`, stretching all but its borders, which shrink only if the box is too small for them. Empty
/// insets stretch the whole picture. The material's texture is not used.
void drawNineSlice(Renderer& renderer, const Transform& transform, const SpriteFrame& frame, const Rect& box,
                   const Insets& insets, Color color, Material material = {});

/// A sprite that stretches its picture over its content size and keeps the borders as they are.
class NineSlice : public Sprite {
public:
    CREATE_WITH_INIT(NineSlice)

    /// Keeps a content size that was set; else takes the frame's.
    void setSpriteFrame(SpriteFrame* frame) override;
    void setContentSize(Size size) override;

    /// The borders in points. Without any: those of the frame's art, or else a third of each side.
    void setInsets(std::optional<Insets> insets);
    /// The same as the picture's stretching middle, from its top-left corner; an empty rectangle means none.
    void setCapInsets(const Rect& middle);
    Insets getInsets() const;

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    std::optional<Insets> insets_;
    Rect middle_;
    std::optional<Size> preferredSize_;
};

}  // namespace engine
