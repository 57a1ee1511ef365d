/*
 * Scrolls an inner container, at least as large as the view, by finger, wheel or timer. Touches
 * pass through follow() to press(), drag() and lift(); the end of a drag hands a velocity to
 * coast(), which slows the content and springs it back within its limits, while glideTo() runs
 * timed moves. Coast and glide are named timers, and a new press, wheel turn or glide stops both.
 * At rest the container's y runs from view height minus inner height, at the top, up to 0, at the
 * bottom.
 */
#include "Engine/Widgets/ScrollView.h"

#include "Engine/Core/Clock.h"
#include "Engine/Render/Renderer.h"

namespace engine {
namespace {

constexpr char kCoastTimer[] = "coast";
constexpr char kGlideTimer[] = "glide";

// Only the finger's path within this time before its release counts towards the speed of a fling.
constexpr int64_t kVelocityWindowUs = 100'000;
constexpr float kMaxSpeed = 6000;  // points a second
constexpr float kRestSpeed = 20;
// Rates of exponential decay, per second.
constexpr float kFriction = 3;
constexpr float kOvershootFriction = 30;
constexpr float kSpringRate = 12;
constexpr float kScrollOvershootDragShare = 0.5f;
constexpr float kEdgeTolerance = 0.5f;

constexpr float kBarThickness = 4;
constexpr Color kBarColor{255, 255, 255, 110};

/// Passes its children's changes on to the view, which may be lining them up.
class InnerContainer : public Layout {
protected:
    void onChildChanged() override {
        Layout::onChildChanged();
        tellParentOfChange();
    }
};

}  // namespace

ScrollView::ScrollView() : inner_(make<InnerContainer>()) {
    Layout::attachChild(inner_);
    setClippingEnabled(true);
    setTouchEnabled(true);
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    requestDoLayout();
}

void ScrollView::copyPropertiesFrom(const Widget& source) {
    Layout::copyPropertiesFrom(source);
    const auto& other = static_cast<const ScrollView&>(source);
    direction_ = other.direction_;
    bounces_ = other.bounces_;
    bottomBounceLimit_ = other.bottomBounceLimit_;
    inertia_ = other.inertia_;
    scrollBar_ = other.scrollBar_;
    scrollBarHides_ = other.scrollBarHides_;
    childFocusCancelOffset_ = other.childFocusCancelOffset_;
    wheelScrolls_ = other.wheelScrolls_;
    setLayoutType(other.inner_->getLayoutType());
    // The size asked for is copied, not the one in use, so that it is fitted to this view's own
    // size.
    setInnerContainerSize(other.wantedInnerSize_);
}

// Geometry

Vec2 ScrollView::clamped(Vec2 position) const {
    return clampScrollOffset(position, getContentSize(), getInnerContainerSize());
}

// Past the bottom end the inner container stands higher than its resting place, by at most the limit.
Vec2 ScrollView::withinBottomBounce(Vec2 position) const {
    return {position.x, std::min(position.y, clamped(position).y + bottomBounceLimit_)};
}

void ScrollView::setInnerContainerSize(Size size) {
    wantedInnerSize_ = size;
    const Size view = getContentSize();
    const Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    if (inner == getInnerContainerSize() && view == laidOutViewSize_) return;
    // The length hidden above the view is kept, so that a change of size leaves the visible part
    // in place. With a view of 100, an inner height of 300 and y at -150, 50 points are hidden; at
    // a height of 500, y becomes 100 + 50 - 500 = -350.
    const float hiddenAbove = inner_->getPositionY() + getInnerContainerSize().height - laidOutViewSize_.height;
    laidOutViewSize_ = view;
    inner_->setContentSize(inner);
    inner_->setPosition(clamped({inner_->getPositionX(), view.height + hiddenAbove - inner.height}));
}

void ScrollView::onSizeChanged() { setInnerContainerSize(wantedInnerSize_); }

// Also true while the content is pulled down beyond its top.
bool ScrollView::isAtTop() const {
    return inner_->getPositionY() + getInnerContainerSize().height <= getContentSize().height + kEdgeTolerance;
}

bool ScrollView::isAtBottom() const { return inner_->getPositionY() >= -kEdgeTolerance; }

// Moving by itself

void ScrollView::scrollByWheel(
    float notches) {  // A turn away from the user brings back what lies above, as on a desktop's page.
    stopAutoScroll();
    const Vec2 step =
        direction_ == Direction::Horizontal ? Vec2(notches * kWheelNotch, 0) : Vec2(0, -notches * kWheelNotch);
    inner_->setPosition(clamped(inner_->getPosition() + step));
}

void ScrollView::scrollToPercentVertical(float percent, float seconds) {
    doLayout();
    const float excess = getInnerContainerSize().height - getContentSize().height;
    // 0 is the top and 100 the bottom: with an excess of 200, 25 percent gives y = 200 * (0.25 -
    // 1) = -150. Values below 0 count as 0, and the clamp catches those above 100.
    glideTo(clamped({inner_->getPositionX(), excess * ((percent > 0 ? percent : 0) / 100 - 1)}), seconds);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds) {
    doLayout();
    const float excess = getInnerContainerSize().width - getContentSize().width;
    glideTo(clamped({-excess * (percent > 0 ? percent : 0) / 100, inner_->getPositionY()}), seconds);
}

void ScrollView::glideTo(Vec2 position, float seconds) {
    stopAutoScroll();
    if (seconds <= 0) return inner_->setPosition(position);
    schedule(kGlideTimer, {},
             [this, from = inner_->getPosition(), position, seconds, elapsed = 0.0f](float step) mutable {
                 elapsed += step;
                 const float left = std::max(1 - elapsed / seconds, 0.0f);
                 // Eases out: halfway through the time, an eighth of the way is left. The target
                 // is clamped anew each frame, as the sizes may change during the glide.
                 inner_->setPosition(clamped(position).lerp(from, left * left * left));
                 if (left > 0) return;
                 // The timer goes first, so that a glide started by onArrival() is not cancelled
                 // here.
                 unschedule(kGlideTimer);
                 onArrival();
             });
}

void ScrollView::stopAutoScroll() {
    unschedule(kCoastTimer);
    unschedule(kGlideTimer);
}

bool ScrollView::isGliding() const { return isScheduled(kGlideTimer); }

bool ScrollView::isScrolling() const { return dragging_ || isScheduled(kCoastTimer) || isGliding(); }

void ScrollView::onRelease(Vec2 velocity) {
    velocity_ = inertia_ ? velocity : Vec2();
    // Coasting starts even at zero velocity, because content released beyond an edge still has to
    // spring back.
    schedule(kCoastTimer, {}, [this](float seconds) { coast(seconds); });
}

void ScrollView::coast(float seconds) {
    Vec2 position = inner_->getPosition() + velocity_ * seconds;
    const Vec2 inside = clamped(position);
    // Each axis decays by itself. Exponentials make the decay over a given time the same at any
    // frame rate: in 1/60 s an overshoot of 10 shrinks to 10 * exp(-0.2), about 8.2.
    for (float Vec2::*axis : {&Vec2::x, &Vec2::y}) {
        const float overshoot = position.*axis - inside.*axis;
        velocity_.*axis *= std::exp(-seconds * (overshoot == 0 ? kFriction : kOvershootFriction));
        position.*axis = inside.*axis + (bounces_ ? overshoot * std::exp(-seconds * kSpringRate) : 0);
    }
    const Vec2 limited = withinBottomBounce(position);
    // At the bounce limit upward speed is dropped, but speed back towards the resting place is
    // kept.
    if (limited.y < position.y) velocity_.y = std::min(velocity_.y, 0.0f);
    position = limited;
    const bool resting = velocity_.length() < kRestSpeed && position.distance(inside) < kEdgeTolerance;
    inner_->setPosition(resting ? inside : position);
    if (resting) unschedule(kCoastTimer);
}

// Dragging

void ScrollView::onDescendantTouch(TouchPhase phase, Touch* touch, Widget* descendant) {
    follow(phase, touch, descendant);
}

// A touch may arrive twice, from a descendant and directly, so every step bears repeating.
void ScrollView::follow(TouchPhase phase, Touch* touch, Widget* descendant) {
    if (phase == TouchPhase::Began) return press(touch);
    if (touch != finger_) return;
    if (phase == TouchPhase::Moved) return drag(touch, descendant);
    // A touch that caught moving content is cancelled for the descendant even if it never
    // travelled. This must precede lift(), which clears dragging_.
    if (descendant && dragging_ && caughtMoving_) descendant->cancelTouch();
    lift(phase == TouchPhase::Cancelled);
}

void ScrollView::press(Touch* touch) {
    // A finger that nobody else holds has been lifted unheard.
    if (finger_ && finger_->getReferenceCount() > 1) return;
    finger_ = touch;
    // Read before the timers stop, or the catch would go unnoticed. Such a touch drags at once,
    // without the test of startsDrag().
    dragging_ = caughtMoving_ = isScrolling();
    stopAutoScroll();
    samples_.clear();
    addSample(convertTouchToNodeSpace(touch));
}

bool ScrollView::startsDrag(Vec2 travel) const {
    // A move across the view's direction is left to a scroll view around or inside it.
    const Vec2 own = along(direction_, travel);
    // The move along the view's direction must match the move across it, or reach twice the hold
    // distance. With a hold distance h, 1h along and 1.5h across is refused, while 2h along and 5h
    // across starts a drag.
    return travel.length() >= kHoldDistance && own.length() >= std::min((travel - own).length(), 2 * kHoldDistance);
}

void ScrollView::takeTouchFromAncestors() {
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* outer = dynamic_cast<ScrollView*>(node);
        // Lifting clears the outer view's finger, so it ignores the rest of this touch.
        if (outer && outer->finger_ == finger_) outer->lift(true);
    }
}

void ScrollView::drag(Touch* touch, Widget* descendant) {
    const Vec2 travel = touch->getLocation() - touch->getStartLocation();
    const Vec2 point = convertTouchToNodeSpace(touch);
    // Measured from the last sample, not from the start of the touch, so the content does not jump
    // when the drag begins.
    Vec2 move = along(direction_, point - samples_.back().point);
    addSample(point);
    if (!dragging_) {
        if (!startsDrag(travel)) return;
        dragging_ = true;
        takeTouchFromAncestors();
    }

    const Vec2 position = inner_->getPosition();
    const Vec2 inside = clamped(position + move);
    // Judged before the move: the step that crosses an edge counts in full, and later ones by half
    // on that axis until the content is back inside.
    const Vec2 overshoot = position - clamped(position);
    if (overshoot.x != 0) move.x *= kScrollOvershootDragShare;
    if (overshoot.y != 0) move.y *= kScrollOvershootDragShare;
    inner_->setPosition(bounces_ ? withinBottomBounce(position + move) : inside);

    // An inner scroll view loses the touch as soon as this one drags; other descendants keep it
    // until the finger has travelled far enough.
    const bool takesOver = dynamic_cast<ScrollView*>(descendant) || travel.length() >= childFocusCancelOffset_;
    if (descendant && takesOver) descendant->cancelTouch();
}

// The newest sample is never dropped, so after a press samples_ is never empty.
void ScrollView::addSample(Vec2 point) {
    const int64_t now = Clock::steadyUs();
    samples_.push_back({point, now});
    while (samples_.front().timeUs < now - kVelocityWindowUs) samples_.pop_front();
}

void ScrollView::lift(bool cancelled) {
    finger_ = nullptr;
    if (!std::exchange(dragging_, false)) return;
    // Repeating the last point at the present time lets older samples expire. A finger that rested
    // longer than the window leaves one sample, a span of 0 seconds and no fling.
    addSample(samples_.back().point);
    const float seconds = static_cast<float>(samples_.back().timeUs - samples_.front().timeUs) / 1e6f;
    const Vec2 travel = along(direction_, samples_.back().point - samples_.front().point);
    const bool flung = !cancelled && seconds > 0;
    onRelease(flung ? travel.normalized() * std::min(travel.length() / seconds, kMaxSpeed) : Vec2());
}

void ScrollView::onExit() {
    lift(true);
    Layout::onExit();
}

// Drawing

void ScrollView::drawTree(Renderer& renderer, const Transform& transform) {
    Layout::drawTree(renderer, transform);
    if (!scrollBar_ || (scrollBarHides_ && !isScrolling())) return;
    if (renderer.beginNode(getCameraMask(), getGlobalZOrder())) drawScrollBar(renderer, transform);
}

void ScrollView::drawScrollBar(Renderer& renderer, const Transform& transform) {
    const Size view = getContentSize();
    const Size inner = getInnerContainerSize();
    // Clamped, so the bar stays in the view during a bounce. With a view of 100 and an inner
    // height of 400 at the top, 300 lies hidden below; the scale is 0.25 and the bar spans
    // 75..100.
    const Vec2 hidden = -clamped(inner_->getPosition());
    const Color color = modulate(kBarColor, getDisplayedColor());
    if (inner.height > view.height) {
        const float scale = view.height / inner.height;
        renderer.drawRect(transform, {view.width - kBarThickness, hidden.y * scale, kBarThickness, view.height * scale},
                          color);
    }
    if (inner.width > view.width) {
        const float scale = view.width / inner.width;
        renderer.drawRect(transform, {hidden.x * scale, 0, view.width * scale, kBarThickness}, color);
    }
}

}  // namespace engine
