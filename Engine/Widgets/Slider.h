#pragma once

#include "Engine/Widgets/Picture.h"
#include "Engine/Widgets/Widget.h"

namespace engine {

/// A thumb that is dragged along a track to choose a whole percentage. The widget's box is the track.
class Slider : public Widget {
public:
    enum class EventType { PercentChanged = 0, Pressed = 1, Released = 2, Cancelled = 3 };
    using EventCallback = std::function<void(Slider* sender, EventType type)>;

    Slider();
    CREATE_WITH_INIT(Slider)

    void setPictures(Picture track, Picture bar, Picture thumb);
    int32_t getPercent() const { return percent_; }
    /// Kept within 0 to 100. Reports no event.
    void setPercent(int32_t percent) { percent_ = std::clamp(percent, 0, 100); }
    void setEventCallback(EventCallback callback) { callback_ = std::move(callback); }

    /// Takes in the thumb's whole path, and is high enough for a finger however thin the track.
    bool hitTest(Vec2 worldPoint) const override;
    Size getNaturalSize() const override { return track_.getSize(); }

protected:
    Widget* makeBlank() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;
    void copyTiesFrom(const Widget& source) override;
    void draw(Renderer& renderer, const Transform& transform) override;
    void onTouch(TouchPhase phase, Touch* touch) override;
    bool keepsTouchToItself() const override { return true; }

private:
    void moveThumbTo(const Touch* touch);
    void report(EventType type);

    Picture track_;
    Picture bar_;
    Picture thumb_;
    int32_t percent_ = 0;
    EventCallback callback_;
};

}  // namespace engine
