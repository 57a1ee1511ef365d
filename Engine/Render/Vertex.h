#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Geometry.h"

namespace engine {

class ProgramState;
class Texture;

/// A corner in a node's own space. Its colour is not premultiplied: the renderer sees to that.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct Quad {
    Vertex bottomLeft;
    Vertex bottomRight;
    Vertex topLeft;
    Vertex topRight;

    /// An upright quad. The origin of `uv` is the texture coordinate of its top-left corner.
    static constexpr Quad fromRect(const Rect& rect, const Rect& uv, Color color) {
        return {{{rect.minX(), rect.minY()}, {uv.minX(), uv.maxY()}, color},
                {{rect.maxX(), rect.minY()}, {uv.maxX(), uv.maxY()}, color},
                {{rect.minX(), rect.maxY()}, {uv.minX(), uv.minY()}, color},
                {{rect.maxX(), rect.maxY()}, {uv.maxX(), uv.minY()}, color}};
    }
    constexpr void setColor(Color color) {
        bottomLeft.color = bottomRight.color = topLeft.color = topRight.color = color;
    }
};

enum class BlendMode : uint8_t { Normal, Additive, Multiply, Screen, Opaque };

/// What geometry is drawn with. Geometry of equal materials shares a draw call.
struct Material {
    /// Plain white if null.
    Texture* texture = nullptr;
    BlendMode blend = BlendMode::Normal;
    /// The standard program if null.
    ProgramState* program = nullptr;
    /// Of a texture kept in bands (`Texture::setColumnBands`), the one drawn.
    uint8_t band = 0;

    bool operator==(const Material&) const = default;
};

/// Multiplies two colours, channel by channel.
constexpr Color modulate(Color a, Color b) {
    return {uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255), uint8_t(a.a * b.a / 255)};
}

}  // namespace engine
