#pragma once

#include "Engine/Widgets/PanZoomView.h"

/// The view of the city: every offset, however it is set, stays within the map at the scale it is shown at.
class VillageScrollView : public engine::PanZoomView {
public:
    CREATE_WITH_INIT(VillageScrollView)

    /// The offset kept between the smallest and the largest container offset at the current scale.
    engine::Vec2 validOffset(engine::Vec2 offset) const { return validOffset(offset, getZoomScale()); }
    /// The same at another scale.
    engine::Vec2 validOffset(engine::Vec2 offset, float scale) const;
    /// Whether the offset reaches or passes a limit in x or y.
    bool isOutOfBoundary() const;

    void setContentOffset(engine::Vec2 offset, bool animated = false) override;
    void setContentOffsetInDuration(engine::Vec2 offset, float seconds) override;
    void setContentOffsetAndZoomScaleInDuration(engine::Vec2 offset, float scale, float seconds,
                                                Completion completion = {}) override;
};

/// The same clamped view for a background, whose fling slows at a rate of its own.
class VillageBackgroundScrollView : public VillageScrollView {
public:
    CREATE_WITH_INIT(VillageBackgroundScrollView)

    float getScrollDeaccelerateRate() const override { return 0.95f; }
    float getScrollDeaccelerateDistance() const override { return 1.0f; }
};
