#include "Engine/Render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    return texture ? createWithTexture(texture, {{}, texture->getContentSize()}) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return texture ? make<SpriteFrame>(texture, Layout{.rect = rect, .originalSize = rect.size}) : nullptr;
}

std::optional<Insets> SpriteFrame::getInsets() const {
    if (!layout_.insets) return std::nullopt;
    const auto [left, top, right, bottom] = *layout_.insets;
    const float density = layout_.density;
    return Insets{left / density, top / density, right / density, bottom / density};
}

void SpriteFrame::findShares() {
    const Rect& rect = layout_.rect;
    if (!texture_ || layout_.rotated || rect.isEmpty()) return;
    const Size size = rect.size;
    // From pixels of the texture, down from its top, to shares of the frame, up from its bottom.
    const auto toShare = [&](const Rect& pixels) {
        return Rect((pixels.minX() - rect.minX()) / size.width, (rect.maxY() - pixels.maxY()) / size.height,
                    pixels.size.width / size.width, pixels.size.height / size.height);
    };
    const std::optional<Rect> visible = texture_->findVisibleBounds(rect);
    if (!visible) return;
    visibleShare_ = toShare(*visible);
    const std::optional<Rect> opaque = visible->isEmpty() ? std::nullopt : texture_->findOpaqueBounds(*visible);
    if (opaque && !opaque->isEmpty()) opaqueShare_ = toShare(*opaque);
}

Vec2 SpriteFrame::getTextureCoordinate(Vec2 share) const {
    const Size size = layout_.rect.size;
    const Vec2 pixel =
        layout_.rect.origin + (layout_.rotated ? Vec2(share.y * size.height, share.x * size.width)
                                               : Vec2(share.x * size.width, (1 - share.y) * size.height));
    return {pixel.x / texture_->getPixelsWide(), pixel.y / texture_->getPixelsHigh()};
}

}  // namespace engine
