#pragma once

#include "Engine/Core/Geometry.h"

namespace engine {

enum class ScrollDirection { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };

/// The part of a move that lies along the axes that scroll.
constexpr Vec2 along(ScrollDirection direction, Vec2 move) {
    using enum ScrollDirection;
    return {direction == Horizontal || direction == Both ? move.x : 0,
            direction == Vertical || direction == Both ? move.y : 0};
}

/// The nearest offset at which the content covers the view. Smaller content rests at the top left.
constexpr Vec2 clampScrollOffset(Vec2 offset, Size view, Size content) {
    return {std::min(std::max(offset.x, view.width - content.width), 0.0f),
            std::max(std::min(offset.y, 0.0f), view.height - content.height)};
}

}  // namespace engine
