/*
 * Runs a vertical scroll view with one container inside it, and sorts touches into drags and
 * clicks. The fit functions set the window between the borders, and resize() then sizes the
 * content from actualHeight, so they come first. The touch handlers leave the scrolling itself to
 * the view and only ask whether it scrolls: a move during scrolling marks a drag, and the mark
 * makes the end of the touch pass without a click.
 */
#include "Classes/View/Widget/ScrollLayer.h"

#include <algorithm>

#include "Classes/Constants/Time.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/ScrollView.h"

using engine::Size;
using engine::Touches;
using engine::Vec2;

ScrollLayer::ScrollLayer() {
    setTouchChainEnabled(true);
    const Size visible = engine::Director::getInstance()->getVisibleSize();
    width = visible.width;
    height = visible.height;
    actualHeight = visible.height;

    scrollView = engine::ScrollView::create();
    scrollView->setDirection(engine::ScrollDirection::Vertical);
    scrollView->setLayoutType(engine::Layout::Type::Vertical);
    scrollView->setEnabled(true);
    scrollView->setTouchEnabled(true);
    // The view must let touches through, because the layer's own handlers need the same ones to
    // tell clicks from drags.
    scrollView->setSwallowTouches(false);
    scrollView->setBounceEnabled(true);
    scrollView->setInertiaScrollEnabled(true);
    scrollView->setContentSize({width, height});
    scrollView->setAnchorPoint(engine::anchors::kBottomLeft);
    scrollView->setPosition({});
    scrollView->setLocalZOrder(kContentZOrder);
    scrollView->setVisible(true);
    scrollView->setInnerContainerSize({width, height});
    addChild(scrollView);

    container = OptimizedSprite::create();
    container->setContentSize({width, height});
    container->setAnchorPoint(engine::anchors::kBottomLeft);
    container->setPosition({});
    container->setLocalZOrder(kContentZOrder);
    container->setVisible(true);
    scrollView->addChild(container);
}

ScrollLayer::~ScrollLayer() { scrollView = nullptr; }

void ScrollLayer::jumpToTop() { scrollView->jumpToTop(); }

void ScrollLayer::jumpToBottom() { scrollView->jumpToBottom(); }

void ScrollLayer::checkProperties() {
    VERIFY(width > 0);
    VERIFY(height > 0);
    VERIFY(actualHeight > 0);
    // Only the sum is checked, so one border may be 0 as long as the other is not.
    VERIFY(topBorder + bottomBorder > 0);
}

void ScrollLayer::setScrollArea(const Size& area, const Vec2& origin) {
    scrollView->setContentSize(area);
    scrollView->setAnchorPoint(engine::anchors::kBottomLeft);
    scrollView->setPosition(origin);
    scrollView->setVisible(true);
    // The inner size equals the view's, so there is nothing to scroll until resize() makes it
    // larger.
    scrollView->setInnerContainerSize(area);
    container->setContentSize(area);
    container->setAnchorPoint(engine::anchors::kBottomLeft);
    container->setPosition({});
    container->setVisible(true);
}

void ScrollLayer::fitBetween(float top, float bottom) {
    topBorder = top;
    bottomBorder = bottom;
    // With a height of 1000 and borders of 100 and 50, the area is 850 high and starts at y 50.
    const Size area{width, height - topBorder - bottomBorder};
    setContentSize(area);
    setScrollArea(area, {0, bottomBorder});
}

void ScrollLayer::fitScreenBetween(float top, float bottom) {
    const Size visible = engine::Director::getInstance()->getVisibleSize();
    // Both are set before the call because fitBetween() computes the area from them.
    width = visible.width;
    height = visible.height;
    fitBetween(top, bottom);
}

void ScrollLayer::resize() {
    checkProperties();
    // Content shorter than the window fills it from the bottom border up and stays still.
    const bool fits = actualHeight < height;
    // Content exactly as high as the window does not count as fitting: its offset is 0 like that
    // of shorter content, but bouncing stays on.
    const float total = fits ? height : std::max(actualHeight, height);
    const Size inner(width, total - topBorder - bottomBorder);
    container->setContentSize(inner);
    container->setAnchorPoint(engine::anchors::kBottomLeft);
    // With a height of 1000, borders of 100 and 50 and content of 1400, the inner size is 1250 and
    // the container is raised by 400. Rows start at rowsTop(), 850 in the container, which is 1250
    // in the view: exactly its upper edge.
    container->setPosition({0, fits ? 0 : total - height});
    scrollView->setAnchorPoint(engine::anchors::kBottomLeft);
    scrollView->setPosition({0, bottomBorder});
    scrollView->setInnerContainerSize(inner);
    scrollView->setBounceEnabled(!fits);
}

bool ScrollLayer::isMoving() { return moving_ || scrollView->isScrolling(); }

bool ScrollLayer::touchesBegan(const Touches& touches, engine::Event*) {
    if (takesTouches(touches)) {
        touchStart_ = touches[0]->getLocation();
    } else {
        moving_ = false;
    }
    // The start is noted but the touch is not claimed yet, as it may still become a drag, a click
    // or neither.
    return false;
}

bool ScrollLayer::touchesMoved(const Touches& touches, engine::Event*) {
    if (!takesTouches(touches) || !scrollView->isScrolling()) {
        moving_ = false;
        return false;
    }
    // At most one report a second while a drag goes on.
    const int64_t now = client_timestamp_seconds();
    // Whole seconds are compared, so moves at 100, 100 and 101 log twice.
    if (lastMoveReport_ < now) logClick("move");
    lastMoveReport_ = now;
    moving_ = true;
    return true;
}

bool ScrollLayer::touchesEnded(const Touches& touches, engine::Event*) {
    // Taken and cleared before any return, so no later touch is measured from this start.
    const Vec2 began = std::exchange(touchStart_, Vec2());
    if (!takesTouches(touches)) return false;
    if (std::exchange(moving_, false)) return true;
    engine::Touch* touch = touches[0];
    // Catches a finger that travelled without scrolling the view, such as a sideways swipe, which
    // left no drag mark.
    if (movedTooFar(began, distanceFrom(began, touch))) return false;
    return clickOrGuide(touch, [&] { return onClickWrapper(touch); });
}

bool ScrollLayer::touchesCancelled(const Touches& touches, engine::Event*) {
    touchStart_ = {};
    // True only when the cancel ends a drag; a cancelled touch never becomes a click.
    return takesTouches(touches) && std::exchange(moving_, false);
}
