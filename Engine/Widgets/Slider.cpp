#include "Engine/Widgets/Slider.h"

namespace engine {
namespace {

constexpr float kFingerHeight = 44;

}  // namespace

Slider::Slider() {
    setAutoSize(true);
    setTouchEnabled(true);
}

void Slider::setPictures(Picture track, Picture bar, Picture thumb) {
    track_ = std::move(track);
    bar_ = std::move(bar);
    thumb_ = std::move(thumb);
    adoptNaturalSize();
}

bool Slider::hitTest(Vec2 worldPoint) const {
    const Size track = getContentSize();
    const Size thumb = thumb_.getSize();
    const Size reach(track.width + thumb.width, std::max({track.height, thumb.height, kFingerHeight}));
    return track.width > 0 &&
           Rect((track.toVec2() - reach.toVec2()) / 2, reach).contains(convertToNodeSpace(worldPoint));
}

void Slider::copyPropertiesFrom(const Widget& source) {
    Widget::copyPropertiesFrom(source);
    const auto& other = static_cast<const Slider&>(source);
    track_ = other.track_;
    bar_ = other.bar_;
    thumb_ = other.thumb_;
    percent_ = other.percent_;
}

void Slider::copyTiesFrom(const Widget& source) {
    Widget::copyTiesFrom(source);
    callback_ = static_cast<const Slider&>(source).callback_;
}

void Slider::draw(Renderer& renderer, const Transform& transform) {
    const Rect box({}, getContentSize());
    const float share = static_cast<float>(percent_) / 100;
    const Vec2 centre(box.size.width * share, box.size.height / 2);
    track_.draw(renderer, transform, *this, box);
    bar_.drawShare(renderer, transform, *this, box, share);
    thumb_.draw(renderer, transform, *this, {centre - thumb_.getSize().toVec2() / 2, thumb_.getSize()},
                isBright() ? colors::kWhite : colors::kGray);
}

void Slider::onTouch(TouchPhase phase, Touch* touch) {
    switch (phase) {
        case TouchPhase::Began: moveThumbTo(touch); return report(EventType::Pressed);
        case TouchPhase::Moved: return moveThumbTo(touch);
        case TouchPhase::Ended: return report(EventType::Released);
        case TouchPhase::Cancelled: return report(EventType::Cancelled);
    }
}

void Slider::moveThumbTo(const Touch* touch) {
    const float width = getContentSize().width;
    if (width <= 0) return;
    const float share = std::clamp(convertTouchToNodeSpace(touch).x / width, 0.0f, 1.0f);
    const auto percent = static_cast<int32_t>(std::lround(share * 100));
    if (std::exchange(percent_, percent) != percent) report(EventType::PercentChanged);
}

void Slider::report(EventType type) {
    if (EventCallback callback = callback_) callback(this, type);
}

}  // namespace engine
