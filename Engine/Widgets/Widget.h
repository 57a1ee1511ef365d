#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Scene/Events.h"
#include "Engine/Scene/Node.h"

namespace engine {

/// What a widget does, on one axis, when its parent grows or shrinks. The start is the left or the bottom.
enum class Stick : uint8_t { Start, Middle, End, Stretch };
enum class PositionType : uint8_t { Absolute, Percent };
/// Where a linear layout puts a child across its direction. The start is the left or the top.
enum class Gravity : uint8_t { Start, Center, End };

/// How a linear layout places one child.
struct LayoutParameter {
    Insets margin;
    Gravity gravity = Gravity::Start;

    bool operator==(const LayoutParameter&) const = default;
};

/// An element of a user interface: a box that can be found by name, hit, dimmed and cloned. It is anchored in the
/// middle, and tints and fades its children.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchPhase phase)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    Widget();
    ~Widget() override;
    CREATE_WITH_INIT(Widget)

    // Identity

    /// This widget or the first such descendant, depth first through widgets only; null if there is none.
    Widget* findWidget(std::string_view name);
    template <class T>
    T* findWidget(std::string_view name) {
        return dynamic_cast<T*>(findWidget(name));
    }
    int32_t getCustomTag() const { return customTag_; }
    void setCustomTag(int32_t tag) { customTag_ = tag; }
    const std::string& getCustomText() const { return customText_; }
    void setCustomText(std::string text) { customText_ = std::move(text); }
    /// The file that it, or the widget it was cloned from, was read from; empty for one made in code.
    std::string_view getLayoutFile() const { return layoutFile_ ? *layoutFile_ : std::string_view(); }
    void setLayoutFile(std::shared_ptr<const std::string> file) { layoutFile_ = std::move(file); }

    /// A copy with copies of its child widgets; other nodes, actions and timers are left out. A subclass that does not
    /// override makeBlank() comes out as its base.
    Widget* clone() const;
    /// Takes every property of `model`, a widget of the same class, that its layout file or a fill may set: its place,
    /// size, anchor, scale, rotation and flips, its look, words and pictures, and whether it takes touches. What ties
    /// it to the code stays: its tags and data, and what it calls. Its children are left as they are. `light`: whether
    /// it is lit too; if not, that stays as it was. False, and nothing taken, for a model of another class.
    bool takePropertiesOf(const Widget& model, bool light = true);

    // State

    /// A disabled widget takes no touches. It looks the same, and its children are not affected.
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    /// A widget that is not bright looks dimmed, if it has such a look. It still takes touches. One that waits is not
    /// bright, whatever its own brightness says.
    bool isBright() const { return bright_ && !waiting_; }
    void setBright(bool bright) { bright_ = bright; }
    /// While it waits (for the answer to what it asked, say) it looks dimmed; when the wait ends it looks as its own
    /// brightness, set meanwhile or not, says.
    bool isWaiting() const { return waiting_; }
    void setWaiting(bool waiting) { waiting_ = waiting; }
    /// Whether it looks pressed.
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    void setVisible(bool visible) override;

    // Geometry

    /// Ends auto-size. Child widgets follow as their sticking and position type say.
    void setContentSize(Size size) override;
    /// While set, the widget is as large as what it shows.
    bool isAutoSize() const { return autoSize_; }
    virtual void setAutoSize(bool autoSize);
    /// The size of what it shows.
    virtual Size getNaturalSize() const { return getContentSize(); }
    /// These mirror the widget and its children about its anchor point.
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);

    void setSticking(Stick horizontal, Stick vertical);
    /// Moves and resizes the widget as if its parent had grown by `growth`.
    void followGrowth(Vec2 growth);
    /// With Percent, the position keeps its share of the parent's size.
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType type);
    /// In shares of the parent's size, from 0 to 1.
    Vec2 getPositionPercent() const;
    void setPositionPercent(Vec2 shares);
    using Node::setPosition;
    void setPosition(Vec2 position) override;
    const std::optional<LayoutParameter>& getLayoutParameter() const { return layoutParameter_; }
    void setLayoutParameter(std::optional<LayoutParameter> parameter);

    // Touches

    /// Whether the world point lies in the widget's own box, whatever its state.
    virtual bool hitTest(Vec2 worldPoint) const;
    /// The same, and it and its ancestors are visible, and none of them clips the point away.
    bool isHit(Vec2 worldPoint) const;
    /// Hears every widget whose hit is asked from now on, as a screen that reads its touches itself asks of the
    /// pictures and panels that it takes them on: so a tool that plays the game learns what a screen answers to. None
    /// for null; one at a time, on the main thread.
    using HitObserver = std::function<void(const Widget&)>;
    static void setHitObserver(HitObserver observer);

    /// Whether it listens to touches itself. Off at first, but for the widgets that are dragged or typed in.
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);
    bool isSwallowTouches() const { return swallowsTouches_; }
    void setSwallowTouches(bool swallow);
    /// A touch that is lifted outside the widget, or taken over by a scroll view, ends as cancelled.
    void setTouchCallback(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void setClickCallback(ClickCallback callback) { clickCallback_ = std::move(callback); }
    /// Gives up the touch that it follows, if any.
    void cancelTouch();
    /// Whether a turn of the mouse's wheel over it scrolls it, rather than pinching what lies under it.
    virtual bool takesWheel() const { return false; }
    /// A turn of the wheel over it, in notches, away from the user positive. Asked only where it takes the wheel.
    virtual void scrollByWheel(float /*notches*/) {}
    /// The widget that takes a turn of the wheel at the world point: the topmost widget under it that hears touches,
    /// or the nearest of its ancestors that scrolls by the wheel. Null where none does.
    static Widget* wheelTargetAt(Vec2 worldPoint);

    /// The parent of the nodes that draw the widget itself, such as a caption; null if it has none. It is not among the
    /// children, has no parent, and shares the widget's space.
    Node* getRenderers() const { return renderers_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    /// A new, autoreleased widget of the same class.
    virtual Widget* makeBlank() const { return create(); }
    /// `source` is of the same class. Overrides call their base's first. Its ties to the code are copyTiesFrom's.
    virtual void copyPropertiesFrom(const Widget& source);
    /// Its identity, its tags and data, and the callbacks and delegates through which it calls the code.
    virtual void copyTiesFrom(const Widget& source);
    virtual void copyChildrenFrom(const Widget& source);

    /// To be called when the natural size has changed.
    void adoptNaturalSize();
    /// Changes the size and leaves auto-size as it is.
    void resizeTo(Size size);
    virtual void onSizeChanged() {}
    /// A child widget's size, visibility or layout parameter has changed.
    virtual void onChildChanged() {}
    void tellParentOfChange();

    /// Adds a node that is drawn as part of the widget, in its colour and opacity and for its cameras.
    void addRenderer(Node* renderer);
    /// Draws the renderers. Overrides draw what lies beneath them and then call this.
    void draw(Renderer& renderer, const Transform& transform) override;
    void attachChild(Node* child) override;

    /// Each phase of the one touch that it follows. `touch` is valid during the call only.
    virtual void onTouch(TouchPhase /*phase*/, Touch* /*touch*/) {}
    /// The same for a touch that a descendant follows: lets a scroll view be dragged by its buttons.
    virtual void onDescendantTouch(TouchPhase /*phase*/, Touch* /*touch*/, Widget* /*descendant*/) {}
    /// Whether it needs a drag for itself, so that its ancestors must not hear of it.
    virtual bool keepsTouchToItself() const { return false; }

private:
    bool beginTouch(Touch* touch);
    void continueTouch(TouchPhase phase, Touch* touch);
    void tellAncestors(TouchPhase phase, Touch* touch);
    void report(TouchPhase phase);
    void applyPositionPercent();

    Ref<Node> renderers_;
    Ref<TouchListener> listener_;
    Ref<Touch> touch_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;

    std::optional<LayoutParameter> layoutParameter_;
    Vec2 positionPercent_;
    Vec2 stretchShortfall_;  // how far stretching would have taken the size below zero
    PositionType positionType_ = PositionType::Absolute;
    Stick stickX_ = Stick::Start;
    Stick stickY_ = Stick::Start;

    bool enabled_ = true;
    bool bright_ = true;
    bool waiting_ = false;
    bool highlighted_ = false;
    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
    bool autoSize_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;

    int32_t customTag_ = 0;
    std::string customText_;
    std::shared_ptr<const std::string> layoutFile_;
};

/// Whether the node and its ancestors are visible, and no ancestor clips the world point away.
bool isExposedAt(const Node& node, Vec2 worldPoint);

}  // namespace engine
