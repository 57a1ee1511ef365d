/*
 * Draws a sprite as up to two strips that leave out a covered band across its height, or hands the
 * whole job to the base sprite when that cannot be done exactly. The owner sets the band before
 * drawing; draw turns it into shares of the quad's height and cuts position and texture
 * coordinates at the same shares.
 */
#include "Classes/View/World/Background/WorldMapBackdropSprite.h"

#include <algorithm>
#include <new>
#include <vector>

#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture.h"

namespace {

engine::Vertex between(const engine::Vertex& from, const engine::Vertex& to, float share) {
    // At a full share the end vertex itself is returned, so rounding cannot shift the outer edge
    // of the upper strip.
    if (share >= 1) return to;
    engine::Vertex vertex = from;
    vertex.position = from.position + (to.position - from.position) * share;
    vertex.uv = from.uv + (to.uv - from.uv) * share;
    return vertex;
}

}  // namespace

WorldMapBackdropSprite* WorldMapBackdropSprite::create() {
    auto* sprite = new (std::nothrow) WorldMapBackdropSprite();
    if (!sprite) return nullptr;
    sprite->autorelease();
    return sprite->init() ? sprite : nullptr;
}

void WorldMapBackdropSprite::draw(engine::Renderer& renderer, const engine::Transform& transform) {
    const engine::Texture* texture = getTexture();
    // Only an opaque picture, drawn as it is, draws every point of its box, so that the band's edges meet.
    const engine::Quad& whole = quad_;
    const float low = whole.bottomLeft.position.y, high = whole.topLeft.position.y;
    // A trimmed, tilted or flat quad, or one drawn with a program or blending, cannot be cut by
    // height alone and is drawn whole.
    if (!covered_ || !getSpriteFrame() || getSpriteFrame()->getVisibleShare() != engine::Rect(0, 0, 1, 1) || !texture ||
        !texture->isOpaque() || getProgramState() || getBlendMode() != engine::BlendMode::Normal || high <= low ||
        whole.bottomRight.position.y != low || whole.topRight.position.y != high) {
        return Sprite::draw(renderer, transform);
    }
    if (getDisplayedOpacity() == 0) return;
    // With a quad from 0 to 200 and a band from 50 to 150 the shares are 0.25 and 0.75; a band
    // reaching past the quad is clamped to its edge.
    const float bottom = std::clamp((covered_->bottom - low) / (high - low), 0.0f, 1.0f);
    const float top = std::clamp((covered_->top - low) / (high - low), 0.0f, 1.0f);
    // An empty band, or one wholly outside the quad, covers nothing.
    if (top <= bottom) return Sprite::draw(renderer, transform);
    std::vector<engine::Quad> parts;
    const auto part = [&](float from, float to) {
        if (to <= from) return;
        parts.push_back({between(whole.bottomLeft, whole.topLeft, from),
                         between(whole.bottomRight, whole.topRight, from), between(whole.bottomLeft, whole.topLeft, to),
                         between(whole.bottomRight, whole.topRight, to)});
    };
    part(0, bottom);
    part(top, 1);
    // The band spans the full height, so nothing is left to draw.
    if (parts.empty()) return;
    for (engine::Quad& quad : parts) quad.setColor(getDisplayedColor());
    renderer.drawQuads(getMaterial(), transform, parts);
}
