/*
 * Keeps one picture and draws it over the whole content box; loadTexture(), setSpriteFrame() and
 * setPicture() each store it before calling adoptNaturalSize(), because getNaturalSize() reads the
 * stored picture.
 */
#include "Engine/Widgets/ImageView.h"

namespace engine {

bool ImageView::loadTexture(const std::string& name) {
    const bool found = picture_.load(name);
    adoptNaturalSize();
    return found;
}

void ImageView::setSpriteFrame(SpriteFrame* frame) {
    picture_.frame = frame;
    adoptNaturalSize();
}

void ImageView::setPicture(Picture picture) {
    picture_ = std::move(picture);
    adoptNaturalSize();
}

void ImageView::copyPropertiesFrom(const Widget& source) {
    Widget::copyPropertiesFrom(source);
    // The cast is unchecked, so `source` must be an ImageView.
    picture_ = static_cast<const ImageView&>(source).picture_;
}

void ImageView::draw(Renderer& renderer, const Transform& transform) {
    picture_.draw(renderer, transform, *this, {{}, getContentSize()});
}

}  // namespace engine
