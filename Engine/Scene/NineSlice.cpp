/*
 * Draws a picture over a box as up to nine quads, cutting each axis into three bands on its own
 * and pairing columns with rows. NineSlice::draw() passes its content size and the borders chosen
 * by getInsets() to drawNineSlice(), which needs no node. There cutAxis() makes the bands, and
 * showing() reads them backwards to find where in the box the picture's opaque share lands. Places
 * in the picture are shares of its trimmed part, not points.
 */
#include "Engine/Scene/NineSlice.h"

#include <cmath>

#include "Engine/Render/Renderer.h"

namespace engine {
namespace {

/// One of the three bands along an axis: where it is drawn, and which shares of the trimmed picture it shows.
struct Band {
    float start = 0, end = 0;
    float startShare = 0, endShare = 0;
};

/// A stretch of one axis, in points.
struct Span {
    float start = 0, length = 0;
};

// With a picture of 30, insets of 10 and 10 and a box of 100 starting at 0, the picture is cut at
// 10 and 20, the box at 10 and 90. If trimming leaves 5 to 25 of the picture, the first band
// covers 5 to 10 of the box and shows the shares 0 to 0.25.
std::array<Band, 3> cutAxis(float pictureLength, Span trimmed, float lowInset, float highInset, Span box) {
    const float borders = lowInset + highInset;
    // Insets that overlap are scaled until they meet: 20 and 20 on a picture of 30 become 15 and
    // 15.
    const float fit = borders > pictureLength ? pictureLength / borders : 1;
    // Insets of 10 and 10 in a box of 12 shrink by 0.6 to 6 and 6, which leaves the middle no
    // length.
    const float shrink = fit * std::min(1.0f, borders > 0 ? box.length / (borders * fit) : 1);
    const float source[] = {0, lowInset * fit, pictureLength - highInset * fit, pictureLength};
    const float target[] = {0, lowInset * shrink, box.length - highInset * shrink, box.length};

    std::array<Band, 3> bands;
    for (size_t i = 0; i < bands.size(); ++i) {
        const float from = std::max(source[i], trimmed.start);
        const float to = std::min(source[i + 1], trimmed.start + trimmed.length);
        // A band that was trimmed away keeps its zeros, which later loops skip as empty. Equal
        // ends must pass, as a seam has no length.
        if (from > to) continue;
        // A middle without width stretches the seam between the borders.
        const float length = source[i + 1] - source[i];
        const float startPart = length > 0 ? (from - source[i]) / length : 0;
        const float endPart = length > 0 ? (to - source[i]) / length : 1;
        bands[i] = {box.start + std::lerp(target[i], target[i + 1], startPart),
                    box.start + std::lerp(target[i], target[i + 1], endPart), (from - trimmed.start) / trimmed.length,
                    (to - trimmed.start) / trimmed.length};
    }
    return bands;
}

/// The stretch of the box that shows the shares from `low` to `high` of the picture: one stretch, as the bands show
/// the shares in order. Empty if none does.
Span showing(const std::array<Band, 3>& bands, float low, float high) {
    float start = INFINITY, end = -INFINITY;
    for (const Band& band : bands) {
        const float from = std::max(low, band.startShare), to = std::min(high, band.endShare);
        if (band.end <= band.start || from > to) continue;
        const float shares = band.endShare - band.startShare;
        // A band without shares stretches one line of the picture over all of it.
        const auto at = [&](float share) {
            return shares > 0 ? std::lerp(band.start, band.end, (share - band.startShare) / shares) : 0.0f;
        };
        // In the example of cutAxis(), the shares 0.5 to 1 begin at 50, halfway along the middle,
        // and end at 95.
        start = std::min(start, shares > 0 ? at(from) : band.start);
        end = std::max(end, shares > 0 ? at(to) : band.end);
    }
    return start < end ? Span{start, end - start} : Span{};
}

}  // namespace

void drawNineSlice(Renderer& renderer, const Transform& transform, const SpriteFrame& frame, const Rect& box,
                   const Insets& insets, Color color, Material material) {
    const Rect trimmed = frame.getTrimmedRect();
    // An empty trimmed part must stop here, as cutAxis() divides by its length.
    if (color.a == 0 || box.isEmpty() || trimmed.isEmpty() || !renderer.isVisible(transform, box)) return;
    const Size whole = frame.getOriginalSize();
    const auto columns = cutAxis(whole.width, {trimmed.minX(), trimmed.size.width}, insets.left, insets.right,
                                 {box.minX(), box.size.width});
    // The y axis points up, so the bottom inset is the low one.
    const auto rows = cutAxis(whole.height, {trimmed.minY(), trimmed.size.height}, insets.bottom, insets.top,
                              {box.minY(), box.size.height});
    std::array<Quad, 9> quads;
    size_t count = 0;
    for (const Band& y : rows) {
        for (const Band& x : columns) {
            if (x.end <= x.start || y.end <= y.start) continue;
            quads[count++] = {{{x.start, y.start}, frame.getTextureCoordinate({x.startShare, y.startShare}), color},
                              {{x.end, y.start}, frame.getTextureCoordinate({x.endShare, y.startShare}), color},
                              {{x.start, y.end}, frame.getTextureCoordinate({x.startShare, y.endShare}), color},
                              {{x.end, y.end}, frame.getTextureCoordinate({x.endShare, y.endShare}), color}};
        }
    }
    material.texture = frame.getTexture();
    const Rect& opaque = frame.getOpaqueShare();
    const Span opaqueColumns = showing(columns, opaque.minX(), opaque.maxX());
    const Span opaqueRows = showing(rows, opaque.minY(), opaque.maxY());
    const Rect covered = opaque.isEmpty()
                             ? Rect()
                             : Rect(opaqueColumns.start, opaqueRows.start, opaqueColumns.length, opaqueRows.length);
    renderer.drawQuads(material, transform, {quads.data(), count}, covered);
}

void NineSlice::setSpriteFrame(SpriteFrame* frame) {
    Sprite::setSpriteFrame(frame);
    // Restores the stored size after the base class has taken the new frame.
    if (preferredSize_) Sprite::setContentSize(*preferredSize_);
}

void NineSlice::setContentSize(Size size) {
    preferredSize_ = size;
    Sprite::setContentSize(size);
}

// Each of the two setters clears what the other stored, so one source of borders counts at a time.
// Empty insets are still a value and win in getInsets(); nullopt falls back to the frame.
void NineSlice::setInsets(std::optional<Insets> insets) {
    insets_ = insets;
    middle_ = {};
}

void NineSlice::setCapInsets(const Rect& middle) {
    insets_.reset();
    middle_ = middle;
}

Insets NineSlice::getInsets() const {
    const SpriteFrame* frame = getSpriteFrame();
    if (insets_ || !frame) return insets_.value_or(Insets());
    const auto [width, height] = frame->getOriginalSize();
    if (!middle_.isEmpty()) {
        // The middle is measured from the top, so its minY is the top inset. A middle that reaches
        // past the picture's right or bottom edge gives 0 there.
        return {middle_.minX(), middle_.minY(), std::max(width - middle_.maxX(), 0.0f),
                std::max(height - middle_.maxY(), 0.0f)};
    }
    return frame->getInsets().value_or(Insets{width / 3, height / 3, width / 3, height / 3});
}

void NineSlice::draw(Renderer& renderer, const Transform& transform) {
    if (!getSpriteFrame()) return;
    const Size size = getContentSize();
    // Mirrors within the box: at a width of 100, x = 10 lands on 90. It is applied before the
    // node's transform, so the borders swap sides too.
    const Transform flip{.xx = isFlippedX() ? -1.0 : 1.0,
                         .tx = isFlippedX() ? size.width : 0,
                         .yy = isFlippedY() ? -1.0 : 1.0,
                         .ty = isFlippedY() ? size.height : 0};
    drawNineSlice(renderer, transform * flip, *getSpriteFrame(), {{}, size}, getInsets(), getDisplayedColor(),
                  getMaterial());
}

}  // namespace engine
