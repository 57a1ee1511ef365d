#pragma once

#include <optional>
#include <string>

#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Transform.h"

namespace engine {

class Node;
class Renderer;

/// A picture that a widget draws over a box of its own. It is nine-sliced if it, or its art, has borders.
struct Picture {
    Ref<SpriteFrame> frame;
    std::optional<Insets> insets;
    bool keepsAspect = false;

    /// Takes the frame or else the file of this name; "" is no picture. A missing one is a fault and changes nothing.
    bool load(const std::string& name);
    Size getSize() const { return frame ? frame->getOriginalSize() : Size(); }
    Insets getBorders() const;

    /// Draws it in the owner's colour and with its program.
    void draw(Renderer& renderer, const Transform& transform, const Node& owner, Rect box,
              Color tint = colors::kWhite) const;
    /// Draws a share of it, from the left or the right: shortened if it has borders, else cut off.
    void drawShare(Renderer& renderer, const Transform& transform, const Node& owner, const Rect& box, float share,
                   bool fromRight = false) const;
};

}  // namespace engine
