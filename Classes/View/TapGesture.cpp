#include "Classes/View/TapGesture.h"

#include <algorithm>

#include "Classes/Constants/Time.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Widgets/Button.h"

namespace {

/// The buttons under the point, and the windows and layouts that the screen holds itself, as long as they are drawn.
void collectUnder(engine::Node& node, engine::Vec2 point, bool onScreen,
                  std::vector<engine::Weak<engine::Node>>& found) {
    for (engine::Node* child : node.getChildren()) {
        if (!child->isVisible()) continue;
        auto* widget = dynamic_cast<engine::Widget*>(child);
        if (widget && (onScreen || dynamic_cast<engine::Button*>(widget)) && widget->isHit(point)) {
            found.emplace_back(widget);
        }
        collectUnder(*child, point, false, found);
    }
}

}  // namespace

bool TapGesture::follows(engine::Vec2 point) const {
    return lifted_ && client_timestamp() - liftedAt_ <= kFollowingTapMs &&
           point.distance(liftedPoint_) <= kFollowingTapReach;
}

void TapGesture::touchDown(const TouchChainOwner& chain, engine::Vec2 point) {
    if (!follows(point)) under_.clear();
    lifted_ = false;
    down_ = true;
    for (TouchChainNode* screen : chain.getTouchChainNodes()) {
        if (!screen->isVisible() || !screen->isTouchChainEnabled()) continue;
        under_.push_back({screen, true, point});
        std::vector<engine::Weak<engine::Node>> found;
        collectUnder(*screen, point, true, found);
        for (const auto& widget : found) under_.push_back({widget, false, point});
    }
}

bool TapGesture::refusesDown(engine::Vec2 point) const {
    return !down_ && follows(point) && !std::ranges::all_of(under_, &TapGesture::isStillThere);
}

bool TapGesture::tapLifts(engine::Vec2 point) {
    if (!std::exchange(down_, false)) return true;
    lifted_ = true;
    liftedAt_ = client_timestamp();
    liftedPoint_ = point;
    return std::ranges::all_of(under_, &TapGesture::isStillThere);
}

void TapGesture::forget() {
    under_.clear();
    down_ = lifted_ = false;
}

bool TapGesture::isStillThere(const Under& under) {
    engine::Node* node = under.node;
    if (!node || !node->isRunning()) return false;
    if (under.screen) {
        const auto* screen = dynamic_cast<const TouchChainNode*>(node);
        return node->isVisible() && screen && screen->isTouchChainEnabled();
    }
    const auto* widget = dynamic_cast<const engine::Widget*>(node);
    return widget && widget->isHit(under.point);
}
