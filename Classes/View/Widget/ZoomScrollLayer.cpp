/*
 * Hosts a pannable, zoomable map view and decides which finished touches count as taps on the map.
 * initZoomScrollLayer builds the view from the geometry fields, and the geometry methods then
 * convert between view points and map points through its offset and scale. Touch starts only
 * record times; touchesEnded uses them to drop two-finger gestures and passes the rest to
 * judgeTap, which weighs movement, recent zooming and the tutorial. The zoom callback and the
 * touch moves share lastZoomTime, which keeps a pinch counted as zooming shortly after it stops.
 */
#include "Classes/View/Widget/ZoomScrollLayer.h"

#include <cstdlib>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Time.h"
#include "Classes/View/World/MapScrollView.h"
#include "Engine/Scene/Director.h"

using engine::Touches;
using engine::Vec2;

// The visible size is the default view size; a subclass can change viewWidth and viewHeight until
// initZoomScrollLayer reads them.
ZoomScrollLayer::ZoomScrollLayer() : visibleSize(engine::Director::getInstance()->getVisibleSize()) {
    setTouchChainEnabled(true);
    viewWidth = visibleSize.width;
    viewHeight = visibleSize.height;
}

// Must run before the geometry and centring methods, which use scrollView without a null check.
// The map size, borders and scale limits have to be set by then, because they are copied into the
// view here.
void ZoomScrollLayer::initZoomScrollLayer() {
    VERIFY(mapSize.width > 0);
    VERIFY(mapSize.height > 0);
    VERIFY(maxScale > 0);
    VERIFY(minScale > 0);

    setContentSize(mapSize);
    setAnchorPoint(engine::anchors::kBottomLeft);
    scrollView = createScrollView();
    addChild(scrollView);
    scrollView->setDirection(engine::ScrollDirection::Both);
    scrollView->setTouchEnabled(true);
    scrollView->setBounceable(false);
    scrollView->setContentSize(mapSize);
    // Set again although createScrollView takes a size, so an overriding version ends up with the
    // same one. A height of 1000 with borders of 100 and 80 leaves 820.
    scrollView->setViewSize({viewWidth, viewHeight - topBorder - bottomBorder});
    scrollView->setAnchorPoint(engine::anchors::kBottomLeft);
    // Raised by the bottom border, which leaves that strip free below and topBorder free above.
    scrollView->setPosition({0, bottomBorder});
    scrollView->setVisible(true);
    scrollView->setMinScale(minScale);
    scrollView->setMaxScale(maxScale);
    scrollView->setDelegate(this);
}

engine::PanZoomView* ZoomScrollLayer::createScrollView() {
    return engine::PanZoomView::create(engine::Size(viewWidth, viewHeight - topBorder - bottomBorder));
}

void ZoomScrollLayer::scrollViewDidScroll(engine::PanZoomView*) {}

// Starts the settling time that isScaling measures.
void ZoomScrollLayer::scrollViewDidZoom(engine::PanZoomView*) { lastZoomTime = client_timestamp(); }

bool ZoomScrollLayer::inMovingOnClick(engine::Touch*) { return false; }

// Geometry

float ZoomScrollLayer::getRealScale() { return scrollView->getZoomScale(); }

float ZoomScrollLayer::getRealClampedScale(float scale) { return scrollView->getClampedScale(scale); }

void ZoomScrollLayer::changeScaleTo(float scale, bool animated) { scrollView->setZoomScale(scale, animated); }

void ZoomScrollLayer::setZoomScaleInDuration(float scale, float duration) {
    scrollView->setZoomScaleInDuration(scale, duration);
}

// Undoes the view's pan, then its zoom: with offset -100 and scale 0.5, view point 400 is map
// point (400 + 100) / 0.5 = 1000. The scale must not be zero.
Vec2 ZoomScrollLayer::getRealPos(Vec2 screenPoint) {
    const Vec2 offset = scrollView->getContentOffset();
    const float scale = getRealScale();
    return {(screenPoint.x - offset.x) / scale, (screenPoint.y - offset.y) / scale};
}

Vec2 ZoomScrollLayer::getRealCenterPos() {
    const engine::Size view = scrollView->getViewSize();
    return getRealPos({view.width * 0.5f, view.height * 0.5f});
}

Vec2 ZoomScrollLayer::getRealCenterOffset(Vec2 mapPoint) { return (mapPoint - getRealCenterPos()) * getRealScale(); }

// The inverse of getRealPos for the middle of the view: 800 wide, scale 0.5 and map point 1000
// give 400 - 500 = -100. No limits are applied here; that is left to the callers and the view.
Vec2 ZoomScrollLayer::centredOffset(Vec2 point, float scale) const {
    const engine::Size view = scrollView->getViewSize();
    const double x = view.width * 0.5 - static_cast<double>(scale) * point.x;
    const double y = view.height * 0.5 - static_cast<double>(scale) * point.y;
    return {static_cast<float>(x), static_cast<float>(y)};
}

void ZoomScrollLayer::centerMoveToByAnimated(Vec2 point, bool animated) {
    Vec2 offset = centredOffset(point, getRealScale());
    // Another kind of view makes the cast null and gets the offset uncorrected.
    if (auto* map = dynamic_cast<MapScrollView*>(scrollView)) map->checkAndCorrectTargetPoint(offset);
    scrollView->setContentOffset(offset, animated);
}

void ZoomScrollLayer::centerMoveTo(Vec2 point, int32_t serverId, bool animated) {
    Vec2 offset = centredOffset(point, getRealScale());
    const BattleServerConfig::Ptr server = BattleServerConfig::getBattleServerConfig(serverId);
    // An unknown server id gives null and is treated like a server without battle: the offset goes
    // on as computed.
    if (server && server->getIsBattle() >= 1) offset = scrollView->meetBoards(offset);
    scrollView->setContentOffset(offset, animated);
}

void ZoomScrollLayer::centerMoveToInDuration(Vec2 point, float duration) {
    scrollView->setContentOffsetInDuration(centredOffset(point, getRealScale()), duration);
}

void ZoomScrollLayer::centerMoveToInDurationEaseExponentialOut(Vec2 point, float duration) {
    scrollView->setContentOffsetInDurationEaseExponentialOut(centredOffset(point, getRealScale()), duration);
}

void ZoomScrollLayer::centerMoveToAndChangeScaleInDuration(Vec2 point, float scale, float duration) {
    // The offset is worked out for the final scale; using the current one would leave the point
    // off centre once the zoom ends.
    scrollView->setContentOffsetAndZoomScaleInDuration(centredOffset(point, scale), scale, duration);
}

// State

bool ZoomScrollLayer::isMoving() { return scrollView && scrollView->isMoving(); }

bool ZoomScrollLayer::isScaling() {
    if (scrollView && scrollView->isZooming()) return true;
    // The settling time outlasts the view's own zooming: 150 ms after the last zoom still counts,
    // 200 ms does not. The absolute value lets a clock that jumped far back end it too.
    return std::llabs(client_timestamp() - lastZoomTime) < kZoomSettleMs;
}

void ZoomScrollLayer::onShow() {
    // The check allows for a show or hide that comes before the view is made.
    if (scrollView) scrollView->setTouchEnabled(true);
}

void ZoomScrollLayer::onHide() {
    if (scrollView) scrollView->setTouchEnabled(false);
}

// Touches

bool ZoomScrollLayer::touchesBegan(const Touches& touches, engine::Event*) {
    if (!takesTouches(touches)) return false;
    const int64_t now = client_timestamp();
    // The two fields hold the latest start times, with the older one overwritten. Starts at 1000
    // and 1050 fill first, then second; another at 1300 finds first smaller and replaces it.
    if (firstTouchTime_ == 0 && secondTouchTime_ == 0) {
        firstTouchTime_ = now;
    } else if (firstTouchTime_ < secondTouchTime_) {
        firstTouchTime_ = now;
    } else {
        secondTouchTime_ = now;
    }
    // False even when a time was stored, as the outcome is settled when the touch ends.
    return false;
}

bool ZoomScrollLayer::touchesMoved(const Touches& touches, engine::Event*) {
    if (!takesTouches(touches)) return false;
    const int64_t now = client_timestamp();
    if (isMoving()) {
        // At most one report a second while the map is dragged.
        if (lastMoveTime / kMsPerSecond < now / kMsPerSecond) logClick("move");
        // Updated on every dragged move, logged or not, so the test above compares whole clock
        // seconds: a move at 5900 followed by one at 6100 logs again.
        lastMoveTime = now;
        return true;
    }
    if (isScaling()) {
        // Each move during a pinch renews the settling time, so it runs from the last move and not
        // from the last change of scale.
        lastZoomTime = now;
        return true;
    }
    return false;
}

bool ZoomScrollLayer::touchesEnded(const Touches& touches, engine::Event*) {
    if (!takesTouches(touches)) {
        // Touches this layer does not take also clear the start times, so a stale start cannot
        // pair with a later finger.
        firstTouchTime_ = secondTouchTime_ = 0;
        return false;
    }
    ++tapCount_;
    const int64_t first = firstTouchTime_;
    const int64_t second = secondTouchTime_;
    // One finger only: its start is cleared, and the touch goes on to judgeTap.
    if (first >= 1 && second == 0) {
        firstTouchTime_ = 0;
        tapCount_ = 0;
    } else if (first >= 1 && second >= 1 && std::llabs(first - second) <= kTwoTouchMs) {
        // Two fingers: neither end is a tap.
        if (tapCount_ == 1) return false;
        // With starts at 1000 and 1050, the first finger up leaves the times in place so that the
        // second is recognised here; its end then clears everything for the next gesture.
        if (tapCount_ == 2) {
            firstTouchTime_ = secondTouchTime_ = 0;
            tapCount_ = 0;
            return false;
        }
        firstTouchTime_ = secondTouchTime_ = 0;
        tapCount_ = 0;
    } else {
        // Starts more than 200 ms apart are not a pair, so this end is judged as a tap of its own.
        firstTouchTime_ = secondTouchTime_ = 0;
        tapCount_ = 0;
    }
    return judgeTap(touches[0]);
}

bool ZoomScrollLayer::judgeTap(engine::Touch* touch) {
    const auto whileMoving = [this, touch] {
        // The hook's answer is ignored: a tap on a moving map counts as handled either way.
        inMovingOnClick(touch);
        return true;
    };
    // A tap on what the tutorial points at is the player's answer to it, also while the guide's camera or the zoom
    // after a pinch still settles the map: a finger that stayed where it went down moved nothing itself.
    const bool settling = isMoving() || isScaling();
    // Measures from where the finger went down to where it is now, which separates the player's
    // own drag from motion the map makes by itself.
    const bool still = distanceFrom(touch->getStartLocation(), touch) < kClickDistance;
    // Outside the tutorial any settling diverts the tap; inside it, only a finger that strayed
    // kClickDistance or more does.
    if (settling && !(isInGuide() && still)) return whileMoving();
    if (!isInGuide()) return onClickWrapper(touch);
    // The tutorial's tap on the map always sounds, whatever the map made of it.
    const int32_t effect = getOnClickEffect();
    // Gets the normal click and, only if the map is still settling, the moving-map handler as an
    // alternative; at rest that argument is null.
    return clickInGuide(
        touch,
        [&] {
            onClick(touch);
            return withClickSound(true, effect);
        },
        settling ? std::function<bool()>(whileMoving) : nullptr);
}

bool ZoomScrollLayer::touchesCancelled(const Touches& touches, engine::Event*) {
    // Claimed only while the map moves or zooms; a cancelled touch never reaches judgeTap.
    return takesTouches(touches) && (isMoving() || isScaling());
}
