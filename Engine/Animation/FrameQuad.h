#pragma once

#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Vertex.h"

namespace engine {

/// A frame's picture at its natural size, with the untrimmed picture's bottom-left corner at the origin.
inline Quad frameQuad(const SpriteFrame& frame, Color color) {
    const Rect rect = frame.getTrimmedRect();
    const auto corner = [&](float x, float y) {
        const Vec2 position = rect.origin + Vec2(rect.size.width * x, rect.size.height * y);
        return Vertex{position, frame.getTextureCoordinate({x, y}), color};
    };
    return {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)};
}

}  // namespace engine
