/*
 * Turns a picture's place on its sheet, in pixels down from the top, into shares of the picture up
 * from its bottom, and such shares into texture coordinates. The constructor works out the opaque
 * share once, from the layout, while the visible share stays the whole picture until
 * findVisibleShare() narrows it.
 */
#include "Engine/Render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    return texture ? createWithTexture(texture, {{}, texture->getContentSize()}) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return texture ? make<SpriteFrame>(texture, Layout{.rect = rect, .originalSize = rect.size}) : nullptr;
}

namespace {

/// From pixels of the trimmed picture, down from its top-left corner, to shares of it, up from its bottom.
Rect toShare(const Rect& pixels, const Size& size) {
    // In a picture 100 pixels high, the rows from 10 to 30 start at the share (100 - 30) / 100 =
    // 0.7 and are 0.2 high. Both callers rule out an empty size first, as it is divided by.
    return {pixels.minX() / size.width, (size.height - pixels.maxY()) / size.height, pixels.size.width / size.width,
            pixels.size.height / size.height};
}

}  // namespace

SpriteFrame::SpriteFrame(Texture* texture, const Layout& layout, std::string name)
    : texture_(texture), layout_(layout), name_(std::move(name)) {
    const Size size = layout_.rect.size;
    if (!layout_.opaque || layout_.rotated || size.width <= 0 || size.height <= 0) return;
    // No further than the picture, whatever the list says: beyond it lie its neighbours on the sheet.
    const Rect opaque = layout_.opaque->intersection({{}, size});
    if (!opaque.isEmpty()) opaqueShare_ = toShare(opaque, size);
}

std::optional<Insets> SpriteFrame::getInsets() const {
    if (!layout_.insets) return std::nullopt;
    const auto [left, top, right, bottom] = *layout_.insets;
    const float density = layout_.density;
    return Insets{left / density, top / density, right / density, bottom / density};
}

void SpriteFrame::findVisibleShare() {
    const Rect& rect = layout_.rect;
    if (!texture_ || layout_.rotated || rect.isEmpty()) return;
    const std::optional<Rect> visible = texture_->findVisibleBounds(rect);
    if (!visible) return;
    // The bounds count from the texture's corner, so the picture's own origin is taken off first.
    visibleShare_ = toShare({visible->origin - rect.origin, visible->size}, rect.size);
}

Vec2 SpriteFrame::getTextureCoordinate(Vec2 share) const {
    const Size size = layout_.rect.size;
    // Turned, the picture's height runs along the texture's x and its width down the y. For a 40
    // by 20 picture at (100, 50), the share (1, 0) is the pixel (140, 70) upright and (100, 90)
    // rotated.
    const Vec2 pixel =
        layout_.rect.origin + (layout_.rotated ? Vec2(share.y * size.height, share.x * size.width)
                                               : Vec2(share.x * size.width, (1 - share.y) * size.height));
    return {pixel.x / texture_->getPixelsWide(), pixel.y / texture_->getPixelsHigh()};
}

}  // namespace engine
