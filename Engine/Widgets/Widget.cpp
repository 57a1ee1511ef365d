/*
 * Gives scene nodes the behaviour of interface elements: size and position that follow the parent,
 * copying, separately held renderers, and touch handling. A size change runs through `resizeTo`,
 * which lets child widgets follow the growth, then tells the widget itself and lastly its parent.
 * Touches come in through a listener that exists only while touch is enabled; `beginTouch` claims
 * one touch in `touch_`, and `continueTouch` or `cancelTouch` gives it up. Callbacks may disable,
 * detach or release the widget midway, so the touch methods hold a reference to it and look at
 * `touch_` again between steps.
 */
#include "Engine/Widgets/Widget.h"

#include <typeinfo>

#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"

namespace engine {
namespace {

/// The share of the parent's growth by which the position moves.
float positionShare(Stick stick, float anchor) {
    switch (stick) {
        case Stick::Start: return 0;
        case Stick::Middle: return 0.5f;
        case Stick::End: return 1;
        // A stretched widget grows by the whole growth around its anchor. With the anchor at 0.5
        // and a growth of 100, moving by 50 keeps its near edge where it was.
        case Stick::Stretch: return anchor;
    }
    return 0;
}

}  // namespace

// Every ancestor has to let the point through, since any of them may clip. The node's own box is
// not tested here; callers do that with `hitTest`.
bool isExposedAt(const Node& node, Vec2 worldPoint) {
    for (const Node* ancestor = node.getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (ancestor->clipsAway(worldPoint)) return false;
    }
    return node.isVisibleInTree();
}

Widget::Widget() {
    Node::setAnchorPoint(anchors::kMiddle);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

Widget::~Widget() = default;

// Searches depth first and starts with the widget itself. A child that is no widget is passed over
// together with all that it holds.
Widget* Widget::findWidget(std::string_view name) {
    if (getName() == name) return this;
    for (Node* child : getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (Widget* found = widget ? widget->findWidget(name) : nullptr) return found;
    }
    return nullptr;
}

// The size is copied while the copy has no children yet; resizing it afterwards would make them
// follow the growth and shift from their copied places. Child nodes that are no widgets are not
// copied.
Widget* Widget::clone() const {
    Widget* copy = makeBlank();
    copy->copyPropertiesFrom(*this);
    copy->copyTiesFrom(*this);
    copy->copyChildrenFrom(*this);
    return copy;
}

bool Widget::takePropertiesOf(const Widget& model, bool light) {
    // The types must match exactly, a derived class being refused as well, because
    // `copyPropertiesFrom` may read fields of the model's own class.
    if (typeid(*this) != typeid(model)) return false;
    const bool bright = bright_;
    copyPropertiesFrom(model);
    if (!light) bright_ = bright;
    return true;
}

void Widget::copyTiesFrom(const Widget& source) {
    setName(source.getName());
    setTag(source.getTag());
    setDataIndex(source.getDataIndex());
    setDataId(source.getDataId());
    customTag_ = source.customTag_;
    customText_ = source.customText_;
    layoutFile_ = source.layoutFile_;
    touchCallback_ = source.touchCallback_;
    clickCallback_ = source.clickCallback_;
}

void Widget::copyPropertiesFrom(const Widget& source) {
    autoSize_ = source.autoSize_;
    // Uses `resizeTo` because `setContentSize` would switch off the automatic size copied just
    // above.
    resizeTo(source.getContentSize());
    setPosition(source.getPosition());
    setAnchorPoint(source.getAnchorPoint());
    setIgnoreAnchorPointForPosition(source.isIgnoreAnchorPointForPosition());
    setScale(source.getScaleX(), source.getScaleY());
    setRotation3D(source.getRotation3D());
    setSkew(source.getSkew());
    setFlippedX(source.flippedX_);
    setFlippedY(source.flippedY_);
    setLocalZOrder(source.getLocalZOrder());
    setGlobalZOrder(source.getGlobalZOrder());
    setSticking(source.stickX_, source.stickY_);
    stretchShortfall_ = source.stretchShortfall_;
    positionType_ = source.positionType_;
    // Set after `setPosition`, which, on a widget already placed by percent, recalculates the
    // shares from that widget's own parent.
    positionPercent_ = source.positionPercent_;
    layoutParameter_ = source.layoutParameter_;

    setVisible(source.isVisible());
    setColor(source.getColor());
    setOpacity(source.getOpacity());
    setCascadeColorEnabled(source.isCascadeColorEnabled());
    setCascadeOpacityEnabled(source.isCascadeOpacityEnabled());
    setProgramState(source.getProgramState());

    setEnabled(source.enabled_);
    bright_ = source.bright_;
    setSwallowTouches(source.swallowsTouches_);
    setTouchEnabled(source.touchEnabled_);
}

void Widget::copyChildrenFrom(const Widget& source) {
    for (Node* child : source.getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) addChild(widget->clone());
    }
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A touch in progress ends with a Cancelled report, so the owner is not left waiting for its
    // end.
    if (!enabled) cancelTouch();
}

void Widget::setVisible(bool visible) {
    if (visible == isVisible()) return;
    Node::setVisible(visible);
    tellParentOfChange();
}

// Geometry

void Widget::setContentSize(Size size) {
    // A size given from outside ends automatic sizing and forgets any shrinkage still owed;
    // `adoptNaturalSize` goes to `resizeTo` directly to keep both.
    autoSize_ = false;
    stretchShortfall_ = {};
    resizeTo(size);
}

void Widget::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    adoptNaturalSize();
}

void Widget::adoptNaturalSize() {
    if (autoSize_) resizeTo(getNaturalSize());
}

void Widget::resizeTo(Size size) {
    const Size before = Node::getContentSize();
    // An unchanged size ends here: no child moves, and neither `onSizeChanged` nor the parent is
    // called.
    if (size == before) return;
    Node::setContentSize(size);
    // Not the virtual list: a scroll view's children follow its inner container.
    for (Node* child : Node::getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) widget->followGrowth(size.toVec2() - before.toVec2());
    }
    onSizeChanged();
    tellParentOfChange();
}

void Widget::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    setMirrored(flippedX_, flippedY_);
}

void Widget::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    setMirrored(flippedX_, flippedY_);
}

void Widget::setSticking(Stick horizontal, Stick vertical) {
    stickX_ = horizontal;
    stickY_ = vertical;
}

// Stretches first, then moves. Size cannot go below zero, so what could not be taken off is
// remembered: a width of 30 shrunk by 50 becomes 0 with a shortfall of -20, and growing by 50
// again gives 0 - 20 + 50 = 30, the width it began with.
void Widget::followGrowth(Vec2 growth) {
    const Vec2 stretch(stickX_ == Stick::Stretch ? growth.x : 0, stickY_ == Stick::Stretch ? growth.y : 0);
    if (stretch != Vec2()) {
        const Vec2 wanted = getContentSize().toVec2() + stretchShortfall_ + stretch;
        const Size size(std::max(wanted.x, 0.0f), std::max(wanted.y, 0.0f));
        setContentSize(size);
        // Stored after `setContentSize`, which clears it.
        stretchShortfall_ = wanted - size.toVec2();
    }
    if (positionType_ == PositionType::Percent) return applyPositionPercent();
    const Vec2 anchor = getAnchorPoint();
    const Vec2 shift(growth.x * positionShare(stickX_, anchor.x), growth.y * positionShare(stickY_, anchor.y));
    if (shift != Vec2()) setPosition(getPosition() + shift);
}

void Widget::setPositionType(PositionType type) {
    // Read before the type changes, because the getter chooses by the old type. A widget at 50 in
    // a parent 200 wide enters percent mode with a share of 0.25 and so stays where it is.
    positionPercent_ = getPositionPercent();
    positionType_ = type;
}

Vec2 Widget::getPositionPercent() const {
    if (positionType_ == PositionType::Percent || !getParent()) return positionPercent_;
    const Size whole = getParent()->getContentSize();
    return {whole.width > 0 ? getPositionX() / whole.width : 0, whole.height > 0 ? getPositionY() / whole.height : 0};
}

void Widget::setPositionPercent(Vec2 shares) {
    positionPercent_ = shares;
    applyPositionPercent();
}

// In percent mode a position set directly is turned back into shares, so the next change of the
// parent's size keeps it. A parent with no width or height leaves the shares alone, as there is
// nothing to divide by.
void Widget::setPosition(Vec2 position) {
    Node::setPosition(position);
    if (positionType_ != PositionType::Percent || !getParent()) return;
    const Size whole = getParent()->getContentSize();
    if (whole.width > 0 && whole.height > 0) positionPercent_ = {position.x / whole.width, position.y / whole.height};
}

void Widget::applyPositionPercent() {
    // Without a parent the shares just wait; `attachChild` and `onEnter` apply them later.
    if (!getParent()) return;
    const Size whole = getParent()->getContentSize();
    // Calls the base class so that the shares are not worked out again from the position they have
    // just produced.
    Node::setPosition({whole.width * positionPercent_.x, whole.height * positionPercent_.y});
}

void Widget::setLayoutParameter(std::optional<LayoutParameter> parameter) {
    layoutParameter_ = parameter;
    tellParentOfChange();
}

void Widget::tellParentOfChange() {
    if (auto* parent = dynamic_cast<Widget*>(getParent())) parent->onChildChanged();
}

void Widget::attachChild(Node* child) {
    // Comes first because a position in percent can only be applied once the child has its parent.
    Node::attachChild(child);
    auto* widget = dynamic_cast<Widget*>(child);
    if (!widget) return;
    if (widget->positionType_ == PositionType::Percent) widget->applyPositionPercent();
    onChildChanged();
}

// Renderers

void Widget::addRenderer(Node* renderer) {
    if (!renderers_) {
        renderers_ = makeRef<Node>();
        renderers_->setCascadeColorEnabled(true);
        renderers_->setCascadeOpacityEnabled(true);
        // The container is held apart from the children, so nothing enters it by itself; one made
        // while the widget is running has to catch up here. `onEnter`, `onExit` and `cleanup` pass
        // their calls on for the same reason.
        if (isRunning()) renderers_->onEnter();
    }
    renderers_->addChild(renderer);
}

void Widget::draw(Renderer& renderer, const Transform& transform) {
    if (!renderers_) return;
    // The container has no parent to inherit colour from, so the widget's displayed colour and
    // opacity are handed over at drawing time, and only when they differ.
    if (const Color color = getDisplayedColor(); color != renderers_->getDisplayedColor()) {
        renderers_->setColor(color);
        renderers_->setOpacity(color.a);
    }
    renderers_->setCameraMask(getCameraMask());
    for (Node* part : renderers_->getChildren()) part->setGlobalZOrder(getGlobalZOrder());
    renderers_->visit(renderer, transform);
}

void Widget::onEnter() {
    // A parent that is a plain node does not run `Widget::attachChild`, so this is where the
    // shares of its children are applied.
    if (positionType_ == PositionType::Percent) applyPositionPercent();
    Node::onEnter();
    if (renderers_) renderers_->onEnter();
}

void Widget::onExit() {
    // No callback: its owner may be half torn down.
    touch_ = nullptr;
    highlighted_ = false;
    Node::onExit();
    if (renderers_) renderers_->onExit();
}

void Widget::cleanup() {
    Node::cleanup();
    if (renderers_) renderers_->cleanup();
}

// Touches

bool Widget::hitTest(Vec2 worldPoint) const {
    const Rect box({}, getContentSize());
    // The point is brought into the widget's own space, so scale and rotation are accounted for. A
    // widget without area is not hit.
    return !box.isEmpty() && box.contains(convertToNodeSpace(worldPoint));
}

namespace {
Widget::HitObserver& hitObserver() {
    static Widget::HitObserver observer;
    return observer;
}
}  // namespace

void Widget::setHitObserver(HitObserver observer) { hitObserver() = std::move(observer); }

bool Widget::isHit(Vec2 worldPoint) const {
    // The observer hears of each test before its outcome is known, misses included.
    if (const HitObserver& observer = hitObserver()) observer(*this);
    return isVisible() && hitTest(worldPoint) && isExposedAt(*this, worldPoint);
}

namespace {

/// The topmost widget under the point that hears touches, searching the node and what it holds, last drawn first.
Widget* topmostListeningWidget(Node& node, Vec2 worldPoint) {
    if (!node.isVisible()) return nullptr;
    const RefVector<Node>& children = node.getChildren();
    // Children are searched before the node's own box is looked at, so one that sticks out of its
    // parent can still be found; clipping is judged at the end by `isExposedAt`.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Widget* found = topmostListeningWidget(**child, worldPoint)) return found;
    }
    auto* widget = dynamic_cast<Widget*>(&node);
    if (!widget || !widget->isTouchEnabled()) return nullptr;
    return widget->hitTest(worldPoint) && isExposedAt(*widget, worldPoint) ? widget : nullptr;
}

}  // namespace

// Starts at the topmost widget that hears touches and climbs to the first that takes the wheel, so
// a button inside a scrolling list passes the wheel to the list. Widgets lying beneath but not
// among the ancestors are not considered.
Widget* Widget::wheelTargetAt(Vec2 worldPoint) {
    Node* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* node = topmostListeningWidget(*scene, worldPoint); node; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && widget->takesWheel()) return widget;
    }
    return nullptr;
}

void Widget::setTouchEnabled(bool enabled) {
    // Enabling twice would otherwise register a second listener and lose hold of the first.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!enabled) {
        EventDispatcher::getInstance()->removeListener(listener_);
        listener_ = nullptr;
        // Comes last because its report runs the owner's code, which may enable touches again; by
        // then the old listener is gone.
        return cancelTouch();
    }
    listener_ = makeRef<TouchListener>();
    listener_->swallowsTouches = swallowsTouches_;
    listener_->onBegan = [this](Touch* touch, Event*) { return beginTouch(touch); };
    listener_->onMoved = [this](Touch* touch, Event*) { continueTouch(TouchPhase::Moved, touch); };
    listener_->onEnded = [this](Touch* touch, Event*) { continueTouch(TouchPhase::Ended, touch); };
    listener_->onCancelled = [this](Touch* touch, Event*) { continueTouch(TouchPhase::Cancelled, touch); };
    EventDispatcher::getInstance()->addListener(listener_, this);
}

void Widget::setSwallowTouches(bool swallow) {
    swallowsTouches_ = swallow;
    if (listener_) listener_->swallowsTouches = swallow;
}

bool Widget::beginTouch(Touch* touch) {
    // A touch that only this widget still holds has ended unheard, while the widget was paused.
    if (touch_ && touch_->getReferenceCount() == 1) cancelTouch();
    // One touch at a time: while one is held, a second finger is refused and left to other
    // listeners.
    if (touch_ || !enabled_ || !isHit(touch->getLocation())) return false;
    const Ref<Widget> keep = this;
    touch_ = touch;
    highlighted_ = true;
    onTouch(TouchPhase::Began, touch);
    // `onTouch` or an ancestor may have cancelled the touch, in which case Cancelled has been
    // reported already and Began must not follow it. The touch counts as claimed all the same.
    if (touch_) tellAncestors(TouchPhase::Began, touch);
    if (touch_) report(TouchPhase::Began);
    return true;
}

void Widget::continueTouch(TouchPhase phase, Touch* touch) {
    const Ref<Widget> keep = this;
    if (touch == touch_ && phase == TouchPhase::Moved) {
        // The highlight goes out when the finger slides off and comes back when it returns, while
        // the touch stays held throughout.
        highlighted_ = hitTest(touch->getLocation());
        onTouch(phase, touch);
    }
    // The ancestors hear it out even after one of them has taken the touch over.
    tellAncestors(phase, touch);
    if (touch != touch_) return;
    if (phase == TouchPhase::Moved) return report(phase);
    if (phase == TouchPhase::Cancelled) return cancelTouch();

    // Decided before any callback runs, since one of them may move or hide the widget.
    const bool clicked = isHit(touch->getLocation());
    // Cleared before the callbacks, so that one which disables the widget does not bring a
    // Cancelled report on top of this one.
    touch_ = nullptr;
    highlighted_ = false;
    onTouch(phase, touch);
    // A finger lifted off the widget is reported to the owner as Cancelled, although `onTouch` was
    // given Ended.
    report(clicked ? TouchPhase::Ended : TouchPhase::Cancelled);
    // Read after the report, so a click callback that the touch callback has just changed or
    // removed is respected.
    if (ClickCallback callback = clickCallback_; callback && clicked) callback(this);
}

void Widget::cancelTouch() {
    // Taking the touch out first makes a nested or repeated call return without a second report.
    const Ref<Touch> touch = std::exchange(touch_, nullptr);
    if (!touch) return;
    const Ref<Widget> keep = this;
    highlighted_ = false;
    onTouch(TouchPhase::Cancelled, touch);
    report(TouchPhase::Cancelled);
}

void Widget::tellAncestors(TouchPhase phase, Touch* touch) {
    if (keepsTouchToItself()) return;
    // The reference keeps each ancestor alive while its handler runs, as the handler may detach
    // it. Disabled ancestors are skipped, but the climb goes on above them.
    for (Ref<Node> node = getParent(); node; node = node->getParent()) {
        auto* ancestor = dynamic_cast<Widget*>(node.get());
        if (ancestor && ancestor->enabled_ && ancestor->touchEnabled_) ancestor->onDescendantTouch(phase, touch, this);
    }
}

void Widget::report(TouchPhase phase) {
    // A copy, because the callback may replace itself.
    if (TouchCallback callback = touchCallback_) callback(this, phase);
}

}  // namespace engine
