#pragma once

#include "Engine/Scene/Events.h"
#include "Engine/Scene/Node.h"
#include "Engine/Widgets/ScrollDirection.h"

namespace engine {

class PanZoomView;

/// Hears of every move and zoom of a view, by a finger or by code.
class PanZoomViewDelegate {
public:
    virtual ~PanZoomViewDelegate() = default;
    virtual void scrollViewDidScroll(PanZoomView* /*view*/) {}
    virtual void scrollViewDidZoom(PanZoomView* /*view*/) {}
};

/// Points to an implementation of an interface, and turns null when that dies, provided that it is Tracked.
template <class Interface>
class WeakInterface {
public:
    WeakInterface(Interface* object = nullptr) : object_(object) {
        if (const auto* tracked = dynamic_cast<const Tracked*>(object)) line_ = tracked->lifeline();
    }
    Interface* get() const { return line_.isAlive() ? object_ : nullptr; }

private:
    Interface* object_ = nullptr;
    Lifeline line_;
};

/// A window on a container that is dragged, flung and pinched. Children, and the content size, are the container's; the
/// content offset is the container's position in the view (with, in a view that keeps its offset small, its content's
/// origin).
class PanZoomView : public Node {
public:
    using Direction = ScrollDirection;
    using Completion = std::function<void()>;
    /// A touch counts as moved from this many inches on.
    static constexpr float kMoveInches = 0.04375f;

    PanZoomView();
    CREATE_WITH_INIT(PanZoomView)
    bool init(Size viewSize = {200, 200});

    Node* getContainer() const { return container_; }
    Size getViewSize() const { return Node::getContentSize(); }
    virtual void setViewSize(Size size) { Node::setContentSize(size); }
    /// In world points.
    Rect getViewRect() const { return getNodeToWorldTransform().apply(Rect({}, getViewSize())); }
    Size getContentSize() const override { return container_->getContentSize(); }
    void setContentSize(Size size) override { container_->setContentSize(size); }

    Direction getDirection() const { return direction_; }
    virtual void setDirection(Direction direction) { direction_ = direction; }
    bool isBounceable() const { return bounceable_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);
    void setSwallowTouches(bool swallow) { listener_->swallowsTouches = swallow; }
    void setDelegate(PanZoomViewDelegate* delegate) { delegate_ = delegate; }

    // Offset

    /// The container's place in the view. Far from the origin a single-precision offset moves in steps of a fraction
    /// of a point, so that a view that keeps its offset small (below) gives only a rounded figure here.
    Vec2 getContentOffset() const;
    /// Kept within the limits unless the view is bounceable.
    virtual void setContentOffset(Vec2 offset, bool animated = false);
    /// Moves the content by exactly this much, however far from the origin it is; otherwise as setContentOffset() with
    /// the current offset plus the move.
    virtual void moveContentOffset(Vec2 move);
    /// The container's position then holds only what is left of the offset after whole steps of kOriginStep; the steps
    /// move the container's content, in double precision. Drags, flings and timed moves go by exact moves.
    void setKeepsOffsetSmall(bool keeps);
    static constexpr double kOriginStep = 4096;
    /// The part of the offset that the container's position leaves to its content.
    Vec2 getContentOrigin() const { return {originX_, originY_}; }
    virtual void setContentOffsetInDuration(Vec2 offset, float seconds);
    void setContentOffsetInDurationEaseExponentialOut(Vec2 offset, float seconds);
    /// A touch does not stop a move that has a completion, and a move that replaces it takes the completion over.
    virtual void setContentOffsetAndZoomScaleInDuration(Vec2 offset, float scale, float seconds,
                                                        Completion completion = {});
    Vec2 minContainerOffset() const { return getViewSize().toVec2() - getContentSize().toVec2() * getZoomScale(); }
    Vec2 maxContainerOffset() const { return {}; }
    /// The offsets within which a fling stays, in place of the two above.
    void setContainerBounds(std::optional<Rect> bounds) { containerBounds_ = bounds; }
    /// The nearest offset that may be shown.
    virtual Vec2 meetBoards(Vec2 offset);
    /// Brings the container back within the limits.
    void relocateContainer(bool animated);
    /// Whether the content is pulled down beyond its top.
    bool isPulledBeyondTop() const { return getContentOffset().y < minContainerOffset().y; }

    // Zoom

    float getZoomScale() const { return container_->getScale(); }
    /// About the middle of the pinch, or else of the view.
    void setZoomScale(float scale, bool animated = false);
    void setZoomScaleInDuration(float scale, float seconds);
    float getMinScale() const { return minScale_; }
    float getMaxScale() const { return maxScale_; }
    void setMinScale(float scale) { minScale_ = scale; }
    void setMaxScale(float scale) { maxScale_ = scale; }
    float getClampedScale(float scale) const { return std::max(std::min(scale, maxScale_), minScale_); }
    /// How far a pinch may go below the least and above the greatest scale, to spring back when it ends.
    void setScaleOffsets(float below, float above);

    // State. Each stays true for the rest of the frame in which the touch ends.

    /// Dragged, or still moving by itself.
    bool isMoving() const;
    bool isZooming() const;
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }

    // A fling moves the container by the scroll distance every frame.

    virtual void scheduleDeaccelerateScrolling();
    virtual void unscheduleDeaccelerateScrolling();
    virtual bool isDeaccelerateScrollingScheduled() const;
    /// What is left of the scroll distance after a frame.
    virtual float getScrollDeaccelerateRate() const { return 0.95f; }
    /// The scroll distance at which a fling ends.
    virtual float getScrollDeaccelerateDistance() const { return 1; }

    static float convertDistanceFromPointToInch(float points);

    const RefVector<Node>& getChildren() const override { return container_->getChildren(); }
    using Node::getChildByName;
    using Node::getChildByTag;
    Node* getChildByName(std::string_view name) const override { return container_->getChildByName(name); }
    Node* getChildByTag(int32_t tag) const override { return container_->getChildByTag(tag); }
    void removeChild(Node* child, bool cleanup = true) override { container_->removeChild(child, cleanup); }
    void removeAllChildren(bool cleanup = true) override { container_->removeAllChildren(cleanup); }
    bool clipsAway(Vec2 worldPoint) const override { return clipping_ && !getViewRect().contains(worldPoint); }
    void onExit() override;
    void cleanup() override;

protected:
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    /// The fingers are gone without a tap or a fling.
    virtual void onTouchesDropped() {}
    /// Tells the delegate.
    virtual void onScrolled();
    void attachChild(Node* child) override { container_->addChild(child); }
    void drawTree(Renderer& renderer, const Transform& transform) override;

    bool hasTouch(const Touch* touch) const;
    /// The distance between the two touches, in the container's space.
    float measurePinch() const;
    /// Moves the content by exactly this much, with no test of the limits, and tells the delegate.
    void shiftContentOffset(Vec2 move);

    RefVector<Touch> touches_;
    /// One finger is down, and no second has joined it.
    bool dragging_ = false;
    bool touchMoved_ = false;
    /// In the view's space: the last point of a drag, or the middle of a pinch when it began.
    Vec2 touchPoint_;
    /// What measurePinch() gave when the pinch began.
    float touchLength_ = 0;
    /// The container's last move.
    Vec2 scrollDistance_;
    std::optional<Rect> containerBounds_;

private:
    using Curve = float (*)(float);

    Vec2 clampOffset(Vec2 offset, float scale) const;
    float limitPinch(float scale) const;
    void applyOffset(double x, double y);
    /// Splits the offset between the container's position and its content's origin.
    void placeContainer(double x, double y);
    void applyScale(float scale);
    void zoomAbout(float scale, Vec2 centre);
    void zoomOverTime(float scale, float seconds, Vec2 centre);
    void startMove(Vec2 offset, std::optional<float> scale, float seconds, Curve curve);
    void stopUnawaitedMove();
    void hearMove(Touch* touch, Event* event);
    void dragTo(Vec2 point);
    void deaccelerate();
    void dropTouches();
    void finishGesture();

    Node* container_ = nullptr;
    Ref<TouchListener> listener_;
    WeakInterface<PanZoomViewDelegate> delegate_;
    std::vector<Completion> completions_;
    Direction direction_ = Direction::Both;
    float minScale_ = 1;
    float maxScale_ = 1;
    float scaleOffsetBelow_ = 0;
    float scaleOffsetAbove_ = 0;
    int64_t lastMoveUs_ = 0;
    uint64_t lastMoveFrame_ = 0;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool touchEnabled_ = true;
    bool pinched_ = false;
    bool caughtFling_ = false;
    bool keepingZoomCentre_ = false;
    bool moveZooms_ = false;
    bool keepsOffsetSmall_ = false;
    double originX_ = 0;
    double originY_ = 0;
};

}  // namespace engine
