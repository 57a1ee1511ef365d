/*
 * Keeps the city map from being moved past its edges by clamping each requested offset before
 * handing it to PanZoomView. The setters share validOffset, so the limits are worked out in one
 * place.
 */
#include "Classes/View/Widget/Village/VillageScrollView.h"

#include <algorithm>

using engine::Vec2;

Vec2 VillageScrollView::validOffset(Vec2 offset, float scale) const {
    // With a view 1000 wide and a map 3000 wide, scale 0.5 allows x from -500 to 0; scale 0.25
    // gives 250, which the min below turns into 0.
    const Vec2 least = getViewSize().toVec2() - getContentSize().toVec2() * scale;
    // A map smaller than the view keeps its corner at the view's corner.
    return {std::clamp(offset.x, std::min(least.x, 0.0f), 0.0f), std::clamp(offset.y, std::min(least.y, 0.0f), 0.0f)};
}

bool VillageScrollView::isOutOfBoundary() const {
    const Vec2 offset = getContentOffset();
    const Vec2 least = minContainerOffset();
    // The comparisons include equality, so an offset clamped exactly onto a limit already counts.
    return offset.x >= 0 || offset.y >= 0 || offset.x <= least.x || offset.y <= least.y;
}

void VillageScrollView::setContentOffset(Vec2 offset, bool animated) {
    PanZoomView::setContentOffset(validOffset(offset), animated);
}

void VillageScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    PanZoomView::setContentOffsetInDuration(validOffset(offset), seconds);
}

void VillageScrollView::setContentOffsetAndZoomScaleInDuration(Vec2 offset, float scale, float seconds,
                                                               Completion completion) {
    // Clamped for the target scale, since the current one no longer applies when the move ends.
    PanZoomView::setContentOffsetAndZoomScaleInDuration(validOffset(offset, scale), scale, seconds,
                                                        std::move(completion));
}
