/*
 * Decides whether a tap may act by comparing what lay under the finger at its down with what is
 * there later. touchDown() records screens and widgets in under_; tapLifts() checks them again and
 * notes the time and place from which follows() judges the next down. refusesDown() has to be
 * asked before touchDown() for the same touch, because it refuses nothing once down_ is set.
 */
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
        // onScreen holds only for the screen's direct children; deeper down only buttons count. A
        // child that misses the point is still searched, as its own children may lie outside it.
        if (widget && (onScreen || dynamic_cast<engine::Button*>(widget)) && widget->isHit(point)) {
            found.emplace_back(widget);
        }
        collectUnder(*child, point, false, found);
    }
}

bool takesTouches(TouchChainNode& screen) { return screen.isVisible() && screen.isTouchChainEnabled(); }

}  // namespace

bool TapGesture::follows(engine::Vec2 point) const {
    return lifted_ && client_timestamp() - liftedAt_ <= kFollowingTapMs &&
           point.distance(liftedPoint_) <= kFollowingTapReach;
}

void TapGesture::touchDown(const TouchChainOwner& chain, engine::Vec2 point) {
    if (follows(point)) {
        // Has to run before the loop below records the screens that take touches now, or a newly
        // opened one would find itself in under_ and pass as old. Once set, it stays for the rest
        // of the gesture.
        opened_ = opened_ || hasOpenedSince(chain);
    } else {
        under_.clear();
        opened_ = false;
    }
    lifted_ = false;
    down_ = seen_ = true;
    for (TouchChainNode* screen : chain.getTouchChainNodes()) {
        if (!takesTouches(*screen)) continue;
        under_.push_back({screen, true, point, screen->isWindowShowing()});
        std::vector<engine::Weak<engine::Node>> found;
        collectUnder(*screen, point, true, found);
        for (const auto& widget : found) under_.push_back({widget, false, point});
    }
}

bool TapGesture::refusesDown(const TouchChainOwner& chain, engine::Vec2 point) const {
    if (down_ || !follows(point)) return false;
    return opened_ || hasOpenedSince(chain) || !std::ranges::all_of(under_, &TapGesture::isStillThere);
}

bool TapGesture::hasOpenedSince(const TouchChainOwner& chain) const {
    return std::ranges::any_of(chain.getTouchChainNodes(), [this](TouchChainNode* screen) {
        if (!takesTouches(*screen)) return false;
        const bool window = screen->isWindowShowing();
        // A screen counts as known if it was recorded, and recorded with a window if it shows one
        // now. One recorded without a window that now shows one has opened something; one whose
        // window closed has not.
        return std::ranges::none_of(under_, [screen, window](const Under& under) {
            return under.screen && under.node.get() == screen && (under.window || !window);
        });
    });
}

bool TapGesture::tapLifts(engine::Vec2 point) {
    // Taken before down_ is cleared, since cameSince() asks about this touch after that.
    seen_ = down_;
    if (!std::exchange(down_, false)) return true;
    lifted_ = true;
    liftedAt_ = client_timestamp();
    liftedPoint_ = point;
    return !opened_ && std::ranges::all_of(under_, &TapGesture::isStillThere);
}

bool TapGesture::cameSince(const TouchChainNode& screen) const {
    if (!seen_) return false;
    return std::ranges::none_of(under_,
                                [&](const Under& under) { return under.screen && under.node.get() == &screen; });
}

void TapGesture::forget() {
    under_.clear();
    opened_ = false;
    down_ = lifted_ = seen_ = false;
}

bool TapGesture::isStillThere(const Under& under) {
    engine::Node* node = under.node;
    if (!node || !node->isRunning()) return false;
    if (under.screen) {
        // A window that it showed has gone from under the finger too.
        auto* screen = dynamic_cast<TouchChainNode*>(node);
        return node->isVisible() && screen && screen->isTouchChainEnabled() &&
               (!under.window || screen->isWindowShowing());
    }
    const auto* widget = dynamic_cast<const engine::Widget*>(node);
    // Tested at the point of the down, not of the lift: a widget that moved away fails, while a
    // slight drift of the finger does not matter.
    return widget && widget->isHit(under.point);
}
