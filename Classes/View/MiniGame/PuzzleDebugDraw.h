#pragma once

#include <box2d/b2_draw.h>

#include "Engine/Core/Object.h"

namespace engine {
class DrawNode;
class Renderer;
struct Transform;
}  // namespace engine

/// Draws the shapes of the puzzle's physics world over the stage, in points, for the puzzle's debug view.
class PuzzleDebugDraw : public b2Draw {
public:
    explicit PuzzleDebugDraw(float pointsPerMetre);
    ~PuzzleDebugDraw() override;

    /// Forgets what the last frame drew.
    void begin();
    /// Draws what the world has drawn since begin().
    void render(engine::Renderer& renderer, const engine::Transform& transform);

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    float ptm_;
    engine::Ref<engine::DrawNode> node_;
};
