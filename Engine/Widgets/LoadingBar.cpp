/*
 * Draws the track across the whole widget and then the filled share of the bar over it, and takes
 * the size anew when the pictures change.
 */
#include "Engine/Widgets/LoadingBar.h"

namespace engine {

bool LoadingBar::loadTexture(const std::string& name) {
    const bool found = bar_.load(name);
    adoptNaturalSize();
    return found;
}

void LoadingBar::setPictures(Picture track, Picture bar) {
    track_ = std::move(track);
    bar_ = std::move(bar);
    adoptNaturalSize();
}

void LoadingBar::copyPropertiesFrom(const Widget& source) {
    Widget::copyPropertiesFrom(source);
    const auto& other = static_cast<const LoadingBar&>(source);
    track_ = other.track_;
    bar_ = other.bar_;
    percent_ = other.percent_;
    direction_ = other.direction_;
}

void LoadingBar::draw(Renderer& renderer, const Transform& transform) {
    const Rect box({}, getContentSize());
    track_.draw(renderer, transform, *this, box);
    // drawShare() is given a fraction: 25 percent becomes 0.25. The division needs no guard, as
    // setPercent() keeps the value between 0 and 100.
    bar_.drawShare(renderer, transform, *this, box, percent_ / 100, direction_ == Direction::FromRight);
}

}  // namespace engine
