#pragma once

#include <span>

#include "Engine/Render/Vertex.h"
#include "Engine/Scene/Node.h"

namespace engine {

/// Shows lines and plain shapes until it is cleared.
class DrawNode : public Node {
public:
    CREATE_WITH_INIT(DrawNode)
    bool init(float lineWidth = 2);

    /// In points, for the lines drawn from now on.
    void setLineWidth(float width) { lineWidth_ = width; }
    void drawLine(Vec2 from, Vec2 to, Color color);
    void drawSolidRect(const Rect& rect, Color color);
    /// The polygon must be convex.
    void drawSolidPolygon(std::span<const Vec2> corners, Color color);
    void drawSolidCircle(Vec2 center, float radius, Color color);
    void clear() { vertices_.clear(); }

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    std::vector<Vertex> vertices_;
    float lineWidth_ = 2;
};

}  // namespace engine
