/*
 * Draws a laid-out text as textured quads that are kept from frame to frame. The quads are built
 * in pixels at a chosen scale, and draw shrinks them back to points through the transform. They
 * are rebuilt when that scale, the tint or the glyph cache's generation changes; the layout itself
 * is not compared. Building goes layer by layer and gathers neighbouring quads with the same
 * texture into batches, whose order is the order of drawing.
 */
#include "Engine/Text/TextMesh.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Director.h"

namespace engine {
namespace {

/// Larger text is magnified.
constexpr float kLargestPixelSize = 256;
constexpr float kSmallestScale = 0.05f;
/// The sizes that text passes through, in each doubling, while its scale is changing.
constexpr float kRungsPerDoubling = 3;

/// Keeps the number of different pictures of a glyph small.
float toQuarters(float pixels) { return std::round(pixels * 4) / 4; }

/// An outline or shadow is never less than a pixel.
float toWholePixels(float length) {
    // Zero stays zero, so a shadow straight below gets no sideways shift; -0.3 becomes -1 and 1.6
    // becomes 2.
    return length == 0 ? 0 : std::copysign(std::max(1.f, std::round(std::abs(length))), length);
}

/// A viewport is a whole number of pixels high, so the screen's rows are not quite as dense as its columns.
void snapToPixels(Transform& toWorld, double columnsPerPoint) {
    const Director* director = Director::getInstance();
    const bool onScreen = std::abs(director->getPixelsPerPoint() - columnsPerPoint) < 1e-4;
    // A frame 751 pixels high that shows 500 points has 1.502 rows to a point, where the columns
    // may have 1.5. Scaling yy by their ratio lets a quad one pixel high cover exactly one row.
    const double rowsPerPoint =
        onScreen ? double(director->getFrameSize().height) / director->getVisibleSize().height : columnsPerPoint;
    toWorld.tx = std::round(toWorld.tx * columnsPerPoint) / columnsPerPoint;
    toWorld.ty = std::round(toWorld.ty * rowsPerPoint) / rowsPerPoint;
    toWorld.yy *= columnsPerPoint / rowsPerPoint;
}

}  // namespace

void TextMesh::draw(Renderer& renderer, const Transform& transform, const TextLayout& layout, Color tint,
                    ProgramState* program) {
    const double screenScale = renderer.getPixelsPerPoint();
    const float pixelsPerPoint = screenScale * transform.getLargestScale();
    if (!(pixelsPerPoint > 0)) return;

    GlyphCache* cache = GlyphCache::getInstance();
    cache->forgetLostPages();
    const float scale = chooseScale(pixelsPerPoint, layout);
    if (scale != scale_ || tint != tint_ || generation_ != cache->getGeneration()) {
        cache->trim();
        scale_ = scale;
        tint_ = tint;
        // Read after trimming and before building, so if building moves the generation on, the
        // next draw builds again.
        generation_ = cache->getGeneration();
        build(layout);
    }

    Transform toWorld = transform * Transform::scaling(1.0 / scale_, 1.0 / scale_);
    // Snapping only helps while a quad's pixel is a screen pixel, so text that is turned, slanted
    // or drawn at another scale is left where it is.
    if (scale_ == pixelsPerPoint && transform.xy == 0 && transform.yx == 0) snapToPixels(toWorld, screenScale);
    for (const Batch& batch : batches_) {
        renderer.drawQuads({batch.texture, BlendMode::Normal, program}, toWorld, batch.quads);
    }
}

float TextMesh::chooseScale(float pixelsPerPoint, const TextLayout& layout) {
    // Drawing every glyph anew in each frame of a zoom would flood the cache.
    const uint64_t frame = Director::getInstance()->getTotalFrames();
    const bool zooming = scale_ != 0 && frame == lastFrame_ + 1 && pixelsPerPoint != lastPixelsPerPoint_;
    lastFrame_ = frame;
    lastPixelsPerPoint_ = pixelsPerPoint;

    float scale = std::max(pixelsPerPoint, kSmallestScale);
    // A scale of 1.1 goes up to the next rung, about 1.26, so glyphs are shrunk a little rather
    // than magnified. In the first frame whose density equals the last one's, the exact scale
    // comes back.
    if (zooming) scale = std::exp2(std::ceil(std::log2(scale) * kRungsPerDoubling) / kRungsPerDoubling);
    for (const ResolvedStyle& look : layout.styles) {
        if (look.style.fontSize * scale > kLargestPixelSize) scale = kLargestPixelSize / look.style.fontSize;
    }
    return scale;
}

void TextMesh::build(const TextLayout& layout) {
    batches_.clear();
    // Each layer is finished for the whole text before the next begins, so no glyph's shadow or
    // outline covers its neighbour's fill.
    for (const Layer layer : {Layer::Shadow, Layer::Outline, Layer::Fill}) {
        for (const Glyph& glyph : layout.glyphs) addGlyph(glyph, layout.styles[glyph.style], layer);
    }
    for (const TextLayout::Rule& rule : layout.rules) addRule(rule.box, layout.styles[rule.style].fill);
}

void TextMesh::addGlyph(const Glyph& glyph, const ResolvedStyle& look, Layer layer) {
    const TextStyle& style = look.style;
    if (layer == Layer::Shadow && style.shadowColor.a == 0) return;
    if (layer == Layer::Outline && style.outlineWidth <= 0) return;

    Vec2 pen(toQuarters(glyph.position.x * scale_), std::round(glyph.position.y * scale_));
    if (layer == Layer::Shadow) {
        pen += Vec2(toWholePixels(style.shadowOffset.x * scale_), toWholePixels(style.shadowOffset.y * scale_));
    }
    const float size = toQuarters(style.fontSize * scale_);
    // Where either will do, the picture is used only at its own pixel size, at which it needs no
    // resampling. It brings its outline and tint with it, hence no outline layer and style.color
    // in place of the fill.
    if (glyph.picture && (!glyph.face || size == look.font.bitmap->size)) {
        if (layer != Layer::Outline)
            addPicture(glyph, look, pen, layer == Layer::Fill ? style.color : style.shadowColor);
        return;
    }
    if (size <= 0) return;

    const bool grown = layer != Layer::Fill && style.outlineWidth > 0;
    const float border = grown ? std::max(1.f, toQuarters(style.outlineWidth * scale_)) : 0;
    // The cache draws the glyph at the fraction and the quad sits on a whole pixel: 10.75 becomes
    // column 10 and 0.75. Quarter steps leave four fractions for each glyph and size.
    const float column = std::floor(pen.x);
    const GlyphCache::Entry entry =
        GlyphCache::getInstance()->get({glyph.face, glyph.index, size, pen.x - column, border});
    const Color color = layer == Layer::Fill      ? look.fill
                        : layer == Layer::Outline ? style.outlineColor
                                                  : style.shadowColor;
    addQuad(entry.page, {entry.box.origin + Vec2(column, pen.y), entry.box.size}, entry.uv, color);
}

void TextMesh::addPicture(const Glyph& glyph, const ResolvedStyle& look, Vec2 pen, Color color) {
    Texture* page = TextureCache::getInstance()->addImage(look.font.bitmap->page);
    if (!page) return;
    const Rect& source = glyph.picture->source;
    const Size whole = page->getContentSize();
    const float zoom = glyph.face ? 1 : look.style.fontSize * scale_ / look.font.bitmap->size;
    const Vec2 corner = Vec2(std::round(pen.x), pen.y) + (glyph.picture->bearing - Vec2(0, source.size.height)) * zoom;
    const Rect uv(source.minX() / whole.width, source.minY() / whole.height, source.size.width / whole.width,
                  source.size.height / whole.height);
    addQuad(page, {corner, source.size * zoom}, uv, color, true);
}

void TextMesh::addRule(const Rect& box, Color color) {
    const GlyphCache::Entry solid = GlyphCache::getInstance()->getSolid();
    // Rounding both ends, not the width, lets rules that touch in points also touch in pixels.
    const float left = std::round(box.minX() * scale_);
    const Rect pixels(left, std::round(box.minY() * scale_), std::round(box.maxX() * scale_) - left,
                      toWholePixels(box.size.height * scale_));
    addQuad(solid.page, pixels, solid.uv, color);
}

void TextMesh::addQuad(Texture* texture, const Rect& box, const Rect& uv, Color color, bool isPicture) {
    if (!texture) return;
    // Only the last batch is tried, as joining an earlier one would change what covers what:
    // textures A, A, B, A make three batches. A picture's page is held by reference, while the
    // cache's pages rely on the generation check in draw.
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, isPicture ? Ref<Texture>(texture) : Ref<Texture>()});
    batches_.back().quads.push_back(Quad::fromRect(box, uv, modulate(color, tint_)));
}

}  // namespace engine
