#pragma once

#include <vector>

#include "Engine/Render/Texture.h"
#include "Engine/Render/Transform.h"
#include "Engine/Render/Vertex.h"
#include "Engine/Text/GlyphCache.h"
#include "Engine/Text/TextLayout.h"

namespace engine {

class Renderer;

/// The quads of one layout, made for the size at which it reaches the screen so that texels fall on pixels.
class TextMesh {
public:
    void draw(Renderer& renderer, const Transform& transform, const TextLayout& layout, Color tint,
              ProgramState* program);

private:
    enum class Layer { Shadow, Outline, Fill };
    struct Batch {
        /// A page of the glyph cache, which holds it for as long as its generation lasts, or a bitmap font's picture,
        /// which `picture` holds. A mesh that is not drawn keeps no page of an older generation on the card.
        Texture* texture = nullptr;
        Ref<Texture> picture;
        std::vector<Quad> quads;
    };

    float chooseScale(float pixelsPerPoint, const TextLayout& layout);
    void build(const TextLayout& layout);
    void addGlyph(const Glyph& glyph, const ResolvedStyle& look, Layer layer);
    void addPicture(const Glyph& glyph, const ResolvedStyle& look, Vec2 pen, Color color);
    void addRule(const Rect& box, Color color);
    void addQuad(Texture* texture, const Rect& box, const Rect& uv, Color color, bool isPicture = false);

    std::vector<Batch> batches_;
    // What the batches were built for. Their unit is 1 / scale_ points.
    float scale_ = 0;
    Color tint_;
    uint32_t generation_ = 0;

    float lastPixelsPerPoint_ = 0;
    uint64_t lastFrame_ = 0;
};

}  // namespace engine
