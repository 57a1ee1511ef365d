/*
 * Keeps the world map's scrolling within the boards. Offsets from setters, drags and flings pass
 * through validOffset(), which refreshes the boards, converts the four screen corners to plane
 * points and shifts the view by what the first failing corner lacks; PanZoomView then applies the
 * result. onTouchMoved() leaves its last move in scrollDistance_, from which a fling starts and
 * which deaccelerateScrolling() shrinks frame by frame. The container limits are separate from the
 * boards: they slow drags and help to end flings.
 */
#include "Classes/View/World/MapScrollView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/View/World/MapViewArea.h"
#include "Classes/View/World/WorldMapSupport.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Director.h"

using engine::Vec2;

namespace {

constexpr char kFlingTimer[] = "map fling";
/// Plane units of one kingdom, and the margin that a battle server shows round its own.
constexpr float kKingdomWidth = 512;
constexpr float kKingdomHeight = 1024;
/// The plane's last column and row.
constexpr float kPlaneLastX = 50687;
// Counted from 0, 50688 columns and 101376 rows give room for 99 kingdoms of 512 by 1024 in each
// direction.
constexpr float kPlaneLastY = 101375;
constexpr int32_t kFewestFlingFrames = 5;
constexpr int32_t kMostFlingFrames = 60;

}  // namespace

// cellSize and mapSizeInCells are declared before the two content fields, so they are already set
// when these initialisers read them. The content measures 256 * 25343 = 6487808 by 128 * 50688 =
// 6488064.
MapScrollView::MapScrollView()
    : contentWidth(cellSize.width * mapSizeInCells.width), contentHeight(cellSize.height * mapSizeInCells.height) {
    setKeepsOffsetSmall(true);
}

MapScrollView* MapScrollView::create() {
    auto* view = new MapScrollView();
    // Handed to the autorelease pool before init(), so a view whose init() fails is still
    // released.
    view->autorelease();
    return view->init() ? view : nullptr;
}

// Limits and spaces

Vec2 MapScrollView::maxContainerOffset() const {
    // The upper limit is the whole scaled content, not 0. In x an offset of 0 already shows plane
    // column 0 at the left edge, so there the boards stop the map long before this limit does.
    const engine::Node* container = getContainer();
    return {contentWidth * container->getScaleX(), contentHeight * container->getScaleY()};
}

Vec2 MapScrollView::minContainerOffset() const {
    const engine::Node* container = getContainer();
    const engine::Size view = getViewSize();
    return {view.width - contentWidth * container->getScaleX(), view.height - contentHeight * container->getScaleY()};
}

void MapScrollView::checkAndCorrectTargetPoint(Vec2& point) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    // std::clamp needs ordered bounds, and low exceeds high once the view is larger than twice the
    // scaled content.
    point.x = std::clamp(point.x, std::min(low.x, high.x), std::max(low.x, high.x));
    point.y = std::clamp(point.y, std::min(low.y, high.y), std::max(low.y, high.y));
}

Vec2 MapScrollView::getRealPos(Vec2 offset, Vec2 screenPoint) const {
    // Computed in double: single precision values beyond about four million lie half a unit or
    // more apart, and map points reach over six million.
    const double zoom = getZoomScale();
    return {(double{screenPoint.x} - offset.x) / zoom, (double{screenPoint.y} - offset.y) / zoom};
}

Vec2 MapScrollView::getAllServerTile(Vec2 offset, Vec2 screenPoint) const {
    return MapViewArea::getAllServerTileFromViewPos(getRealPos(offset, screenPoint));
}

void MapScrollView::reCalcBoards(Vec2) {
    const int32_t serverId = world_map::currentServerId();
    if (world_map::isBattleServer(serverId)) {
        const auto cell = WorldCrossServerController::getInstance()->getServerColRow(serverId);
        // A server without a cell counts as column 0, row 0. Column 2, row 1 gives boards of 1023
        // to 1537 in X and 1022 to 2049 in Y.
        const float column = cell ? static_cast<float>(cell->col) : 0;
        const float row = cell ? static_cast<float>(cell->row) : 0;
        engine::log("battle server boards: col=%d row=%d", static_cast<int>(column), static_cast<int>(row));
        // One kingdom with a margin of a column on each side, two rows above and one below.
        boardMinX = column * kKingdomWidth - 1;
        boardMaxX = column * kKingdomWidth + kKingdomWidth + 1;
        boardMinY = row * kKingdomHeight - 2;
        boardMaxY = row * kKingdomHeight + kKingdomHeight + 1;
        return;
    }
    boardMinX = 0;
    boardMaxX = kPlaneLastX;
    boardMinY = 0;
    boardMaxY = kPlaneLastY;
}

// Valid offsets

bool MapScrollView::findFailingCorner(Vec2 offset, Vec2& plane) const {
    const engine::Size view = getViewSize();
    // Top-left, bottom-left, top-right, bottom-right; screen y grows upwards and plane Y downwards.
    struct Corner {
        Vec2 point;
        bool left;
        bool top;
    };
    const std::array<Corner, 4> corners{{{{0, view.height}, true, true},
                                         {{0, 0}, true, false},
                                         {{view.width, view.height}, false, true},
                                         {{view.width, 0}, false, false}}};
    for (const Corner& corner : corners) {
        plane = getAllServerTile(offset, corner.point);
        // A corner is tested only against the two boards on its own sides. If a left corner lies
        // beyond the right board, the right corners do so too and are caught in their turn. After
        // a result of false, plane holds the point of the last corner.
        const bool outX = corner.left ? plane.x < boardMinX : plane.x > boardMaxX;
        const bool outY = corner.top ? plane.y < boardMinY : plane.y > boardMaxY;
        if (outX || outY) return true;
    }
    return false;
}

Vec2 MapScrollView::validOffset(Vec2 offset) {
    reCalcBoards(offset);
    Vec2 plane;
    if (!findFailingCorner(offset, plane)) return offset;
    // A top-left corner at plane (-3, 10) with boards starting at 0 gives a delta of (3, 0).
    const Vec2 delta(std::clamp(plane.x, boardMinX, boardMaxX) - double{plane.x},
                     std::clamp(plane.y, boardMinY, boardMaxY) - double{plane.y});
    return doSetValidOffset(offset, delta);
}

Vec2 MapScrollView::doSetValidOffset(Vec2 offset, Vec2 delta) {
    const engine::Size view = getViewSize();
    // Plane and view differ only by scale and shift, so moving the centre by delta moves the
    // failing corner by the same amount.
    const Vec2 centre = getAllServerTile(offset, {view.width / 2, view.height / 2});
    const Vec2 moved(double{centre.x} + delta.x, double{centre.y} + delta.y);
    const Vec2 position = MapViewArea::getViewPosFromAllServerTile(moved);
    const double zoom = getZoomScale();
    // The inverse of getRealPos() at the screen centre: width 1000, zoom 0.5 and position 4000
    // give 500 - 2000 = -1500, and (500 + 1500) / 0.5 is 4000 again.
    return {view.width / 2.0 - zoom * position.x, view.height / 2.0 - zoom * position.y};
}

void MapScrollView::setContentOffset(Vec2 offset, bool animated) {
    PanZoomView::setContentOffset(validOffset(offset), animated);
}

void MapScrollView::moveContentOffset(Vec2 move) {
    const Vec2 wanted = getContentOffset() + move;
    const Vec2 valid = validOffset(wanted);
    // validOffset() returns an acceptable offset untouched, so a plain comparison tells whether it
    // was corrected.
    if (valid != wanted) return PanZoomView::setContentOffset(valid, false);
    PanZoomView::moveContentOffset(move);
}

void MapScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
    PanZoomView::setContentOffsetInDuration(validOffset(offset), duration);
}

void MapScrollView::setContentOffsetAndZoomScaleInDuration(Vec2 offset, float zoomScale, float duration,
                                                           Completion callback) {
    PanZoomView::setContentOffsetAndZoomScaleInDuration(validOffset(offset), zoomScale, duration, std::move(callback));
}

// Flings

void MapScrollView::scheduleDeaccelerateScrolling() {
    initialScrollDistance = scrollDistance_;
    const float delta = engine::Director::getInstance()->getDeltaTime();
    // The fling fades over about one second's worth of frames: a frame time of 0.03125 gives 32
    // frames, 0.25 gives 4, raised to 5, and a time of 0 falls back to 60.
    const int32_t perSecond = delta > 0 ? static_cast<int32_t>(1 / delta) : kMostFlingFrames;
    decelerationFrames = std::clamp(perSecond, kFewestFlingFrames, kMostFlingFrames);
    decelerationStep = 0;
    schedule(kFlingTimer, {}, [this](float step) { deaccelerateScrolling(step); });
}

void MapScrollView::unscheduleDeaccelerateScrolling() { unschedule(kFlingTimer); }

bool MapScrollView::isDeaccelerateScrollingScheduled() const { return isScheduled(kFlingTimer); }

void MapScrollView::deaccelerateScrolling(float) {
    if (isDragging()) {
        unscheduleDeaccelerateScrolling();
        return;
    }
    const Vec2 move = scrollDistance_;
    // The offset asked for, taken before moveContentOffset() can correct it; the tests for the end
    // of the fling below use it.
    const Vec2 p = getContentOffset() + move;

    Vec2 low = minContainerOffset();
    Vec2 high = maxContainerOffset();
    if (containerBounds_) {
        low = {containerBounds_->minX(), containerBounds_->minY()};
        high = {containerBounds_->maxX(), containerBounds_->maxY()};
    }

    // The step stops at the frame count, where the factor is 0 and the fling therefore counts as
    // faded. Halfway, at step 30 of 60, the factor is 0.5 to the fourth power, so a first move of
    // 40 has shrunk to 2.5.
    decelerationStep = std::min(decelerationStep + 1, decelerationFrames);
    const double left = static_cast<double>(decelerationFrames - decelerationStep) / decelerationFrames;
    const double factor = left * left * left * left;
    scrollDistance_ = Vec2(initialScrollDistance.x * factor, initialScrollDistance.y * factor);
    moveContentOffset(move);

    const float slowest = getScrollDeaccelerateDistance();
    const bool faded = std::abs(scrollDistance_.x) <= slowest && std::abs(scrollDistance_.y) <= slowest;
    bool settle = faded;
    if (!settle && getDirection() != Direction::Both) {
        settle = p.x <= low.x || p.x >= high.x || p.y <= low.y || p.y >= high.y;
    } else if (!settle) {
        const bool outY = p.y >= high.y || p.y <= low.y;
        const bool outX = p.x >= high.x || p.x <= low.x;
        Vec2 plane;
        // With both directions free, one axis at its limit does not end the fling, so the map can
        // slide on along an edge. The corner test looks at the corrected offset and stops the
        // fling only if a corner still lies beyond the boards.
        settle = (outX && outY) || findFailingCorner(validOffset(p), plane);
    }
    if (!settle) return;
    unscheduleDeaccelerateScrolling();
    relocateContainer(true);
}

// Drags and pinches

void MapScrollView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!isVisible() || !hasTouch(touch)) return;
    if (touches_.size() == 2 && !dragging_) {
        // At zoom 1, fingers spread from 200 to 300 ask for 1.5. The test on touchLength_ prevents
        // a division by zero.
        if (touchLength_ > 0) setZoomScale(getZoomScale() * measurePinch() / touchLength_);
        return;
    }
    if (touches_.size() != 1 || !dragging_) return;

    const Vec2 point = convertTouchToNodeSpace(touch);
    Vec2 move = point - touchPoint_;
    const Direction direction = getDirection();
    float distance = move.length();
    if (direction == Direction::Horizontal) distance = move.x;
    if (direction == Direction::Vertical) distance = move.y;

    const Vec2 position = getContentOffset();
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    const bool scrollsX = direction != Direction::Vertical;
    const bool scrollsY = direction != Direction::Horizontal;
    // Judged by the position before the move, so the move that crosses the limit still counts in
    // full.
    if (scrollsX && (position.x < low.x || position.x > high.x)) move.x *= kOvershootDragShare;
    if (scrollsY && (position.y < low.y || position.y > high.y)) move.y *= kOvershootDragShare;

    if (!touchMoved_) {
        // touchPoint_ stays put until the threshold is passed, so slow movement adds up. The
        // distance was taken before the slowdown above and so measures the finger's real travel.
        // The move that passes the threshold is dropped, or the map would jump by that distance.
        if (std::abs(convertDistanceFromPointToInch(distance)) < kMoveInches) return;
        move = {};
    }
    touchPoint_ = point;
    touchMoved_ = true;
    if (direction == Direction::Horizontal) move.y = 0;
    if (direction == Direction::Vertical) move.x = 0;
    // Kept after the axis lock, so a fling that starts from it has no part in the locked
    // direction.
    scrollDistance_ = move;
    moveContentOffset(move);
}
