#pragma once

#include <optional>
#include <string>

#include "Engine/Render/Texture.h"

namespace engine {

/// One picture within a texture.
class SpriteFrame : public Object {
public:
    /// Where the picture lies, in pixels.
    struct Layout {
        /// From the texture's top-left corner. The size is the upright picture's, also when it is stored rotated.
        Rect rect;
        /// Stored turned clockwise by a quarter.
        bool rotated = false;
        /// The size before transparent margins were trimmed.
        Size originalSize;
        /// From the bottom-left corner of the original to that of the trimmed picture.
        Vec2 offset;
        /// The borders that a nine-slice keeps unstretched, if the art has any.
        std::optional<Insets> insets;
        /// Pixels to a point: 2 for art that is drawn at twice its size to stay sharp.
        float density = 1;
        /// Where the trimmed picture is opaque wherever it is sampled, filtered or not, in pixels from its top-left
        /// corner, as its sheet tells it; unknown, it is taken to be nowhere.
        std::optional<Rect> opaque;
    };

    SpriteFrame(Texture* texture, const Layout& layout, std::string name = {});
    /// The whole texture, or a part of it; null without a texture.
    static SpriteFrame* createWithTexture(Texture* texture);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);

    Texture* getTexture() const { return texture_; }
    const Layout& getLayout() const { return layout_; }
    const std::string& getName() const { return name_; }
    /// In pixels.
    const Rect& getRect() const { return layout_.rect; }
    bool isRotated() const { return layout_.rotated; }
    /// In points.
    Size getOriginalSize() const { return layout_.originalSize * (1 / layout_.density); }
    /// The part of the original that was not trimmed away, in points from its bottom-left corner.
    Rect getTrimmedRect() const {
        return {layout_.offset / layout_.density, layout_.rect.size * (1 / layout_.density)};
    }
    /// In points.
    std::optional<Insets> getInsets() const;
    /// The texture coordinate of a place in the trimmed picture: (0, 0) is its bottom-left, (1, 1) its top-right
    /// corner.
    Vec2 getTextureCoordinate(Vec2 share) const;
    /// The part of the trimmed picture outside which it is fully transparent, in shares of it from its bottom-left
    /// corner, as getTextureCoordinate() takes them: all of it unless it was found.
    const Rect& getVisibleShare() const { return visibleShare_; }
    /// The part of the trimmed picture, in the same shares, that is opaque wherever it is sampled, filtered or not:
    /// drawn at full opacity, it hides what lies below. Empty unless its sheet tells it.
    const Rect& getOpaqueShare() const { return opaqueShare_; }
    /// Looks for the transparent margins in the texture's pixels, while they are at hand.
    void findVisibleShare();

private:
    Ref<Texture> texture_;
    Layout layout_;
    std::string name_;
    Rect visibleShare_{0, 0, 1, 1};
    Rect opaqueShare_;
};

}  // namespace engine
