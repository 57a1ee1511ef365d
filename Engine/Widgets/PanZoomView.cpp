/*
 * Lets one finger drag and two fingers pinch a container node inside a fixed view, with flings,
 * timed moves and timed zooms. Touches end in moveContentOffset() or setZoomScale(), and the
 * timers in the same low-level steps: placeContainer() for the offset and applyScale() for the
 * scale, each followed by word to the delegate. The offset is the sum of an origin in double
 * precision and the container's position, so large contents can move by small amounts. Named
 * timers hold the running fling, move and zoom, and starting one often has to stop another.
 */
#include "Engine/Widgets/PanZoomView.h"

#include "Engine/Core/Clock.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Widgets/Widget.h"

namespace engine {
namespace {

constexpr char kFlingTimer[] = "fling";
constexpr char kMoveTimer[] = "move";
constexpr char kZoomTimer[] = "zoom";
// These two only keep a state alive until the next frame, for the listeners that hear of a touch after the view.
constexpr char kJustMovedTimer[] = "just moved";
constexpr char kJustPinchedTimer[] = "just pinched";

constexpr float kAnimationSeconds = 0.15f;
constexpr float kPointsPerInch = 230;  // 640 points across an ordinary phone
constexpr float kOvershootDragShare = 0.35f;
constexpr float kOvershootFlingRate = 0.4f;
constexpr float kCatchableDistance = 4;  // a slower fling looks at rest, so a touch on it is a tap
constexpr int64_t kRestUs = 100'000;     // a finger that rests this long flings nothing

float linear(float share) { return share; }
float exponentialOut(float share) { return 1 - std::exp2(-10 * share); }

}  // namespace

PanZoomView::PanZoomView() : container_(Node::create()), listener_(TouchListener::create()) {
    // Calls Node's own version outright, so the container becomes a direct child of the view.
    Node::attachChild(container_);
    listener_->onBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener_->onMoved = [this](Touch* touch, Event* event) { hearMove(touch, event); };
    listener_->onEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onCancelled = [this](Touch*, Event*) { dropTouches(); };
    EventDispatcher::getInstance()->addListener(listener_, this);
}

bool PanZoomView::init(Size viewSize) {
    setViewSize(viewSize);
    return true;
}

float PanZoomView::convertDistanceFromPointToInch(float points) { return points / kPointsPerInch; }

bool PanZoomView::isMoving() const {
    return touchMoved_ || caughtFling_ || isDeaccelerateScrollingScheduled() || isScheduled(kMoveTimer) ||
           isScheduled(kJustMovedTimer);
}

bool PanZoomView::isZooming() const {
    return pinched_ || isScheduled(kZoomTimer) || isScheduled(kJustPinchedTimer) ||
           (moveZooms_ && isScheduled(kMoveTimer));
}

void PanZoomView::drawTree(Renderer& renderer, const Transform& transform) {
    if (!clipping_) return Node::drawTree(renderer, transform);
    renderer.pushClipRect(transform, {{}, getViewSize()});
    Node::drawTree(renderer, transform);
    renderer.popClipRect();
}

void PanZoomView::onExit() {
    dropTouches();
    Node::onExit();
}

void PanZoomView::cleanup() {
    // Completions still waiting are dropped without being called.
    completions_.clear();
    Node::cleanup();
}

// Offset

Vec2 PanZoomView::clampOffset(Vec2 offset, float scale) const {
    return clampScrollOffset(offset, getViewSize(), getContentSize() * scale);
}

Vec2 PanZoomView::meetBoards(Vec2 offset) {
    if (!containerBounds_) return clampOffset(offset, getZoomScale());
    // The bounds, when set, take the place of the limits that come from the content's size. Should
    // they be reversed, the lower one wins.
    return {std::max(std::min(offset.x, containerBounds_->maxX()), containerBounds_->minX()),
            std::max(std::min(offset.y, containerBounds_->maxY()), containerBounds_->minY())};
}

// The sum is returned as a Vec2. Steps that need it exactly, such as startMove() and
// shiftContentOffset(), add the two parts themselves.
Vec2 PanZoomView::getContentOffset() const {
    const Vec2 position = container_->getPosition();
    return {originX_ + position.x, originY_ + position.y};
}

void PanZoomView::setKeepsOffsetSmall(bool keeps) {
    if (keeps == keepsOffsetSmall_) return;
    const Vec2 position = container_->getPosition();
    // The full offset is taken before the flag changes and then split anew, so the content stays
    // where it is.
    const double x = originX_ + position.x;
    const double y = originY_ + position.y;
    keepsOffsetSmall_ = keeps;
    placeContainer(x, y);
}

void PanZoomView::placeContainer(double x, double y) {
    const bool hadOrigin = originX_ != 0 || originY_ != 0;
    // Splits the offset into a multiple of kOriginStep and a small rest. If the step were 1000, an
    // offset of 1234567 would become an origin of 1235000 and a position of -433.
    originX_ = keepsOffsetSmall_ ? std::round(x / kOriginStep) * kOriginStep : 0;
    originY_ = keepsOffsetSmall_ ? std::round(y / kOriginStep) * kOriginStep : 0;
    container_->setPosition({x - originX_, y - originY_});
    // The transform is left alone only if there was no origin before either; one that has just
    // returned to zero must still clear the old translation.
    if (!hadOrigin && originX_ == 0 && originY_ == 0) return;
    // Scaling applies first: the origin goes in unscaled, so that it lands in the view as a whole.
    const float scaleX = container_->getScaleX();
    // With an origin of 1000 and a scale of 2 the translation is 500, which the scale turns back
    // into 1000. Whoever changes the scale must therefore call placeContainer() again. A scale of
    // 0 would divide by zero, so it gets the identity.
    const float scaleY = container_->getScaleY();
    container_->setAdditionalTransform(
        scaleX == 0 || scaleY == 0 ? Transform() : Transform::translation(originX_ / scaleX, originY_ / scaleY));
}

void PanZoomView::applyOffset(double x, double y) {
    if (!bounceable_) {
        const Vec2 inside = clampOffset(Vec2(x, y), getZoomScale());
        // The exact x and y are replaced only if the limits really change them; otherwise their
        // double precision would be lost on each call.
        if (inside != Vec2(x, y)) x = inside.x, y = inside.y;
    }
    placeContainer(x, y);
    onScrolled();
}

void PanZoomView::shiftContentOffset(Vec2 move) {
    const Vec2 position = container_->getPosition();
    placeContainer(originX_ + position.x + move.x, originY_ + position.y + move.y);
    onScrolled();
}

void PanZoomView::moveContentOffset(Vec2 move) {
    const Vec2 wanted = getContentOffset() + move;
    // Adds the move to the exact offset where possible. A float near 10,000,000 holds whole
    // numbers only, so a move of 0.3 added there would vanish. The other path is for views that do
    // not split the offset and for moves that have to be cut at the edge.
    if (!keepsOffsetSmall_ || (!bounceable_ && clampOffset(wanted, getZoomScale()) != wanted)) {
        return setContentOffset(wanted);
    }
    stopUnawaitedMove();
    shiftContentOffset(move);
}

void PanZoomView::onScrolled() {
    if (auto* delegate = delegate_.get()) delegate->scrollViewDidScroll(this);
}

void PanZoomView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) return startMove(offset, {}, kAnimationSeconds, linear);
    // Setting the offset outright ends a timed move, except when zoomAbout() is merely correcting
    // the offset for a new scale.
    if (!keepingZoomCentre_) stopUnawaitedMove();
    applyOffset(offset.x, offset.y);
}

void PanZoomView::setContentOffsetInDuration(Vec2 offset, float seconds) { startMove(offset, {}, seconds, linear); }

void PanZoomView::setContentOffsetInDurationEaseExponentialOut(Vec2 offset, float seconds) {
    // The target is brought within the bounds first, unlike in the linear variant above.
    startMove(meetBoards(offset), {}, seconds, exponentialOut);
}

void PanZoomView::setContentOffsetAndZoomScaleInDuration(Vec2 offset, float scale, float seconds,
                                                         Completion completion) {
    // The move sets the scale itself, so a separate zoom must not run beside it. A completion
    // stays in the queue if another move takes over, and is called when that one arrives.
    unschedule(kZoomTimer);
    if (completion) completions_.push_back(std::move(completion));
    startMove(offset, getClampedScale(scale), seconds, linear);
}

void PanZoomView::startMove(Vec2 offset, std::optional<float> scale, float seconds, Curve curve) {
    unscheduleDeaccelerateScrolling();
    unschedule(kMoveTimer);
    moveZooms_ = scale.has_value();
    schedule(kMoveTimer, {},
             [this, offset, scale, seconds, curve, fromX = originX_ + container_->getPosition().x,
              fromY = originY_ + container_->getPosition().y, fromScale = getZoomScale(),
              elapsed = 0.0f](float step) mutable {
                 elapsed += step;
                 const bool arrived = elapsed >= seconds;
                 // The division is reached only while elapsed is below seconds, so a duration of
                 // zero is harmless: the first step arrives. Using exactly 1 on arrival also makes
                 // up for the exponential curve, which ends just short of it.
                 const float share = arrived ? 1 : curve(elapsed / seconds);
                 std::vector<Completion> completions;
                 if (arrived) {
                     // The timer is stopped and the queue emptied before anything is applied,
                     // because the delegate and the completions may start a new move, which must
                     // not be stopped or robbed of its completions.
                     unschedule(kMoveTimer);
                     completions.swap(completions_);
                 }
                 // The scale goes first, since applyOffset() limits the offset by the current
                 // scale.
                 if (scale) applyScale(std::lerp(fromScale, *scale, share));
                 // In double precision, from the exact offset where the move began.
                 applyOffset(std::lerp(fromX, double{offset.x}, share), std::lerp(fromY, double{offset.y}, share));
                 for (const Completion& completion : completions) completion();
             });
}

void PanZoomView::stopUnawaitedMove() {
    // A move that someone waits for goes on, so that its completions are still called.
    if (completions_.empty()) unschedule(kMoveTimer);
}

void PanZoomView::relocateContainer(bool animated) {
    const Vec2 inside = clampOffset(getContentOffset(), getZoomScale());
    // Content already inside starts no move.
    if (inside != getContentOffset()) setContentOffset(inside, animated);
}

// Zoom

void PanZoomView::setScaleOffsets(float below, float above) {
    scaleOffsetBelow_ = below;
    scaleOffsetAbove_ = above;
}

float PanZoomView::limitPinch(float scale) const {
    // The give below the least scale ends where the content would no longer fill the view.
    const Size content = getContentSize();
    const float filling = content.isEmpty()
                              ? minScale_
                              : std::max(getViewSize().width / content.width, getViewSize().height / content.height);
    // With a least scale of 1, a give of 0.3, a view of 600 by 400 and content of 800 by 500,
    // filling is max(0.75, 0.8) = 0.8, so the pinch stops at 0.8 and not at 0.7. The outer minimum
    // keeps small content from raising the limit above minScale_.
    const float least = std::min(std::max(minScale_ - scaleOffsetBelow_, filling), minScale_);
    return std::max(std::min(scale, maxScale_ + scaleOffsetAbove_), least);
}

void PanZoomView::setZoomScale(float scale, bool animated) {
    if (std::isnan(scale)) return;
    if (animated) return setZoomScaleInDuration(scale, kAnimationSeconds);
    unschedule(kZoomTimer);
    // Without two fingers the scale keeps to the strict limits and the view's middle stays put.
    // During a pinch the limits give a little, and the point between the fingers stays put.
    if (touches_.size() < 2) return zoomAbout(getClampedScale(scale), getViewSize().toVec2() / 2);
    scale = limitPinch(scale);
    // Stays true once the pinch has changed the scale, so finishGesture() knows to bring it back
    // within the strict limits.
    pinched_ = pinched_ || scale != getZoomScale();
    zoomAbout(scale, touchPoint_);
}

void PanZoomView::setZoomScaleInDuration(float scale, float seconds) {
    zoomOverTime(getClampedScale(scale), seconds, getViewSize().toVec2() / 2);
}

void PanZoomView::zoomOverTime(float scale, float seconds, Vec2 centre) {
    unschedule(kZoomTimer);
    // Returning here also keeps the timer below from dividing by zero.
    if (seconds <= 0 || scale == getZoomScale()) return zoomAbout(scale, centre);
    schedule(kZoomTimer, {}, [this, scale, seconds, centre, from = getZoomScale(), elapsed = 0.0f](float step) mutable {
        elapsed += step;
        if (elapsed >= seconds) unschedule(kZoomTimer);
        zoomAbout(std::lerp(from, scale, std::min(elapsed / seconds, 1.0f)), centre);
    });
}

void PanZoomView::zoomAbout(float scale, Vec2 centre) {
    if (scale == getZoomScale()) return;
    // In double precision: a map's offset runs into the millions.
    const double ratio = double{scale} / getZoomScale();
    // The distance from the centre grows with the scale: with an offset of -100, a centre of 300
    // and a scale going from 1 to 2, the new offset is 300 - 400 * 2 = -500. The content point 400
    // lies under the centre both before and after.
    const Vec2 offset = getContentOffset();
    // The new scale must be in place before the offset is set, as the limits depend on it. The
    // container is placed again at once because its extra translation depends on the scale too.
    container_->setScale(scale);
    placeContainer(originX_ + container_->getPosition().x, originY_ + container_->getPosition().y);
    // Keeps setContentOffset() from ending a timed move, so after a pinch the scale can settle
    // while the content glides back inside.
    keepingZoomCentre_ = true;
    setContentOffset(
        {centre.x + (double{offset.x} - centre.x) * ratio, centre.y + (double{offset.y} - centre.y) * ratio});
    keepingZoomCentre_ = false;
    // Comes last, so the delegate hears of the zoom when scale and offset agree.
    applyScale(scale);
}

void PanZoomView::applyScale(float scale) {
    container_->setScale(scale);
    // The content's origin goes in unscaled: it follows the scale.
    placeContainer(originX_ + container_->getPosition().x, originY_ + container_->getPosition().y);
    if (auto* delegate = delegate_.get()) delegate->scrollViewDidZoom(this);
}

// Fling

void PanZoomView::scheduleDeaccelerateScrolling() {
    schedule(kFlingTimer, {}, [this](float) { deaccelerate(); });
}

void PanZoomView::unscheduleDeaccelerateScrolling() { unschedule(kFlingTimer); }

bool PanZoomView::isDeaccelerateScrollingScheduled() const { return isScheduled(kFlingTimer); }

void PanZoomView::deaccelerate() {
    const Vec2 wanted = getContentOffset() + scrollDistance_;
    const Vec2 inside = meetBoards(wanted);
    // Each axis slows by itself, and faster once it is past the edge: there a step of 20 is
    // followed by 8 and then 3.2. This step still uses the distance from before the slowing.
    scrollDistance_.x *= wanted.x == inside.x ? getScrollDeaccelerateRate() : kOvershootFlingRate;
    scrollDistance_.y *= wanted.y == inside.y ? getScrollDeaccelerateRate() : kOvershootFlingRate;
    setContentOffset(bounceable_ ? wanted : inside);
    if (std::max(std::abs(scrollDistance_.x), std::abs(scrollDistance_.y)) > getScrollDeaccelerateDistance()) return;
    unscheduleDeaccelerateScrolling();
    // A fling that ended past the edge glides back; one that ended inside stays.
    relocateContainer(true);
}

// Touches

void PanZoomView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) dropTouches();
}

bool PanZoomView::hasTouch(const Touch* touch) const {
    return std::ranges::any_of(touches_, [touch](const Touch* own) { return own == touch; });
}

float PanZoomView::measurePinch() const {
    // Needs two touches, which both callers make sure of. Dividing by the scale lets the length be
    // compared across different scales.
    return convertTouchToNodeSpace(touches_[0]).distance(convertTouchToNodeSpace(touches_[1])) / getZoomScale();
}

bool PanZoomView::onTouchBegan(Touch* touch, Event*) {
    // A touch that only this view still holds has ended unheard, while the view was paused.
    if (std::ranges::any_of(touches_, [](const Touch* own) { return own->getReferenceCount() == 1; })) dropTouches();
    const Vec2 location = touch->getLocation();
    if (!touchEnabled_ || touches_.size() >= 2) return false;
    if (!getViewRect().contains(location) || !isExposedAt(*this, location)) return false;

    touches_.emplace_back(touch);
    // Only the first finger drags. A second one turns the gesture into a pinch, and when one of
    // the two lifts, the other does nothing until it lifts as well or a new one joins it.
    dragging_ = touches_.size() == 1;
    if (dragging_) {
        // Must be worked out before the fling is stopped and its distance cleared below.
        caughtFling_ = isDeaccelerateScrollingScheduled() && scrollDistance_.length() > kCatchableDistance;
        unscheduleDeaccelerateScrolling();
        unschedule(kJustMovedTimer);
        touchPoint_ = convertTouchToNodeSpace(touch);
    } else {
        // The midpoint is taken once, so the pinch keeps zooming about the place where it began.
        touchPoint_ = (convertTouchToNodeSpace(touches_[0]) + convertTouchToNodeSpace(touches_[1])) / 2;
        touchLength_ = measurePinch();
    }
    scrollDistance_ = {};
    return true;
}

void PanZoomView::hearMove(Touch* touch, Event* event) {
    // A mouse reports many moves in a frame, and a fling goes on at the speed of the whole frame.
    const uint64_t frame = Director::getInstance()->getTotalFrames();
    // Moves within one frame add up: three of 5 points make a fling distance of 15. The first move
    // of a new frame starts from zero.
    const Vec2 earlier = std::exchange(lastMoveFrame_, frame) == frame ? scrollDistance_ : Vec2();
    lastMoveUs_ = Clock::steadyUs();
    // Cleared so that a move which scrolls nothing adds nothing to the sum.
    scrollDistance_ = {};
    onTouchMoved(touch, event);
    scrollDistance_ += earlier;
}

void PanZoomView::onTouchMoved(Touch* touch, Event*) {
    if (!isVisible() || !hasTouch(touch)) return;
    if (dragging_) {
        dragTo(convertTouchToNodeSpace(touch));
    } else if (touches_.size() == 2 && touchLength_ > 0) {
        // The current scale cancels out, so the result depends on the fingers alone: a pinch begun
        // at scale 1 with 100 points between them gives 2 at 200 points, whatever the scale is
        // just now. Fingers that began at the same spot are left out above, as their length of 0
        // cannot be divided by.
        setZoomScale(getZoomScale() * measurePinch() / touchLength_);
    }
}

void PanZoomView::dragTo(Vec2 point) {
    Vec2 move = along(direction_, point - touchPoint_);
    // touchPoint_ stays at the start until the drag counts, so slow small moves add up to the
    // threshold instead of being lost one by one.
    if (!touchMoved_ && convertDistanceFromPointToInch(move.length()) < kMoveInches) return;
    touchMoved_ = true;
    touchPoint_ = point;
    const Vec2 overshoot = getContentOffset() - clampOffset(getContentOffset(), getZoomScale());
    // Past the edge the content follows the finger only in part: a drag of 20 moves it by 7. Each
    // axis is judged by itself.
    if (overshoot.x != 0) move.x *= kOvershootDragShare;
    if (overshoot.y != 0) move.y *= kOvershootDragShare;
    // Stored after the damping, so that a fling starts at the speed of the content and not of the
    // finger.
    scrollDistance_ = move;
    moveContentOffset(move);
}

void PanZoomView::onTouchEnded(Touch* touch, Event*) {
    if (!hasTouch(touch)) return;
    std::erase_if(touches_, [touch](const Touch* own) { return own == touch; });
    if (!touches_.empty()) return;
    // Read first, because finishGesture() clears it.
    const bool flung = touchMoved_;
    finishGesture();
    if (!flung) return relocateContainer(true);
    // With no distance left, the fling scheduled next ends on its first step and serves only to
    // bring the content back inside.
    if (Clock::steadyUs() - lastMoveUs_ > kRestUs) scrollDistance_ = {};
    scheduleDeaccelerateScrolling();
}

void PanZoomView::dropTouches() {
    // With no touch held there is no gesture to finish, so repeated calls do nothing and
    // onTouchesDropped() is not called.
    if (touches_.empty()) return;
    touches_.clear();
    finishGesture();
    relocateContainer(true);
    onTouchesDropped();
}

void PanZoomView::finishGesture() {
    if (touchMoved_ || caughtFling_) scheduleOnce(kJustMovedTimer, 0, [](float) {});
    if (pinched_) {
        scheduleOnce(kJustPinchedTimer, 0, [](float) {});
        // Brings a scale beyond the strict limits back to them, about the point of the pinch. A
        // scale within them equals its target, so nothing changes.
        zoomOverTime(getClampedScale(getZoomScale()), kAnimationSeconds, touchPoint_);
    }
    // Cleared last, since the steps above still depend on these flags.
    dragging_ = touchMoved_ = caughtFling_ = pinched_ = false;
}

}  // namespace engine
