#pragma once

#include <deque>
#include <limits>

#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/ScrollDirection.h"

namespace engine {

/// A clipping panel whose children stand in a larger inner container that is dragged, flung and bounces back.
class ScrollView : public Layout {
public:
    using Direction = ScrollDirection;
    /// A resting view holds still until a touch is this many points from where it began.
    static constexpr float kHoldDistance = 25;

    ScrollView();
    CREATE_WITH_INIT(ScrollView)

    Direction getDirection() const { return direction_; }
    void setDirection(Direction direction);
    bool isBounceEnabled() const { return bounces_; }
    void setBounceEnabled(bool enabled) { bounces_ = enabled; }
    /// How far a bouncing view goes past its bottom end, where the last of the content shows; unlimited at first.
    void setBottomBounceLimit(float points) { bottomBounceLimit_ = points; }
    float getBottomBounceLimit() const { return bottomBounceLimit_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    /// The bar is off at first. While it auto-hides, it shows only during scrolling.
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    void setScrollBarAutoHideEnabled(bool enabled) { scrollBarHides_ = enabled; }
    /// How far a drag goes before the touched child stops being pressed; never less than the hold distance.
    void setChildFocusCancelOffset(float points) { childFocusCancelOffset_ = points; }
    /// Points that a notch of the mouse's wheel scrolls a view that takes the wheel.
    static constexpr float kWheelNotch = 48;
    /// Whether the mouse's wheel scrolls it. Off at first: elsewhere the wheel is a pinch.
    void setWheelScrollEnabled(bool enabled) { wheelScrolls_ = enabled; }
    bool takesWheel() const override { return wheelScrolls_; }
    void scrollByWheel(float notches) override;

    Layout* getInnerContainer() const { return inner_; }
    Size getInnerContainerSize() const { return inner_->getContentSize(); }
    /// Never smaller than the view. The content's top-left corner stays where it is, as far as it can.
    void setInnerContainerSize(Size size);
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
    void setInnerContainerPosition(Vec2 position) { inner_->setPosition(position); }

    /// Percentages run from the top and from the left.
    void jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0); }
    void jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0); }
    void scrollToPercentVertical(float percent, float seconds);
    void scrollToPercentHorizontal(float percent, float seconds);
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToRight() { jumpToPercentHorizontal(100); }
    void stopAutoScroll();

    /// Dragged, or still moving by itself. It stays true for the rest of the frame in which a drag ends.
    bool isScrolling() const;
    bool isAtTop() const;
    bool isAtBottom() const;

    // These all act on the inner container.
    const RefVector<Node>& getChildren() const override { return inner_->getChildren(); }
    using Node::getChildByName;
    using Node::getChildByTag;
    Node* getChildByName(std::string_view name) const override { return inner_->getChildByName(name); }
    Node* getChildByTag(int32_t tag) const override { return inner_->getChildByTag(tag); }
    void removeChild(Node* child, bool cleanup = true) override { inner_->removeChild(child, cleanup); }
    void removeAllChildren(bool cleanup = true) override { inner_->removeAllChildren(cleanup); }
    void setLayoutType(Type type) override { inner_->setLayoutType(type); }
    void doLayout() override { inner_->doLayout(); }

    void onExit() override;

protected:
    Widget* makeBlank() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;
    void attachChild(Node* child) override { inner_->addChild(child); }
    void onSizeChanged() override;
    void drawTree(Renderer& renderer, const Transform& transform) override;
    void onTouch(TouchPhase phase, Touch* touch) override { follow(phase, touch, nullptr); }
    void onDescendantTouch(TouchPhase phase, Touch* touch, Widget* descendant) override;

    /// A drag has ended, at this many points a second.
    virtual void onRelease(Vec2 velocity);
    /// A glide has reached its end.
    virtual void onArrival() {}
    void glideTo(Vec2 position, float seconds);
    bool isGliding() const;
    bool isDragged() const { return dragging_; }

private:
    /// Where the finger was at a time.
    struct Sample {
        Vec2 point;
        int64_t timeUs = 0;
    };

    Vec2 clamped(Vec2 position) const;
    Vec2 withinBottomBounce(Vec2 position) const;
    void follow(TouchPhase phase, Touch* touch, Widget* descendant);
    void press(Touch* touch);
    void drag(Touch* touch, Widget* descendant);
    bool startsDrag(Vec2 travel) const;
    void takeTouchFromAncestors();
    void lift(bool cancelled);
    void addSample(Vec2 point);
    void coast(float seconds);
    void drawScrollBar(Renderer& renderer, const Transform& transform);

    Layout* inner_ = nullptr;
    Size wantedInnerSize_;
    Size laidOutViewSize_;
    Direction direction_ = Direction::Vertical;
    bool bounces_ = false;
    bool wheelScrolls_ = false;
    float bottomBounceLimit_ = std::numeric_limits<float>::infinity();
    bool inertia_ = true;
    bool scrollBar_ = false;
    bool scrollBarHides_ = true;
    float childFocusCancelOffset_ = 0;

    Ref<Touch> finger_;
    std::deque<Sample> samples_;
    bool dragging_ = false;
    bool caughtMoving_ = false;
    Vec2 velocity_;
};

}  // namespace engine
