/*
 * Keeps the scene tree and carries position, colour, camera mask and running state through it.
 * Setters mostly just store a value and mark something stale: the transform is computed when asked
 * for, and children are sorted when drawn. Displayed colours and inherited masks are instead
 * pushed down at once. attachChild() and detachChild() are where parent links are made and cut,
 * and they start and end a child's life in the scene through enterWithParent() and exitOnce().
 * Drawing goes from visit() to drawTree(), which visits the children in turn.
 */
#include "Engine/Scene/Node.h"

#include "Engine/Animation/ActionManager.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Events.h"
#include "Engine/Scene/Scene.h"

namespace engine {
namespace {

// scheduleUpdate() files its timer under this key, and unscheduleUpdate() finds it by the same
// one.
constexpr const char* kUpdateKey = "Node::update";

struct NodeCensus : Singleton<NodeCensus> {
    std::atomic<int32_t> count = 0;
};

/// From the root down to the node.
std::vector<const Node*> pathTo(const Node* node) {
    std::vector<const Node*> path;
    for (; node; node = node->getParent()) path.push_back(node);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

Node::Node() { ++NodeCensus::getInstance()->count; }

Node::~Node() {
    // Children that are referenced elsewhere outlive this node, and their plain parent pointers
    // would dangle.
    for (Node* child : children_) child->parent_ = nullptr;
    if (NodeCensus* census = NodeCensus::findInstance()) --census->count;
}

int32_t Node::getLiveCount() { return NodeCensus::getInstance()->count; }

// Geometry

void Node::setPosition(Vec2 position) {
    position_ = position;
    transformStale_ = true;
}

// Leaves marking the transform stale to setPosition(), which is virtual, so overrides hear of the
// move as well.
void Node::setPosition3D(Vec3 position) {
    positionZ_ = position.z;
    setPosition(position.x, position.y);
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    transformStale_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    const Size size = getContentSize();
    return {anchor_.x * size.width, anchor_.y * size.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformStale_ = true;
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    transformStale_ = true;
}

void Node::setScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
    transformStale_ = true;
}

void Node::setRotation3D(Vec3 degrees) {
    rotation_ = degrees;
    transformStale_ = true;
}

void Node::setSkew(Vec2 degrees) {
    skew_ = degrees;
    transformStale_ = true;
}

void Node::setMirrored(bool x, bool y) {
    mirror_ = {x ? -1.0 : 1.0, y ? -1.0 : 1.0};
    transformStale_ = true;
}

void Node::setAdditionalTransform(const Transform& transform) {
    // The identity is stored as null, which lets computeTransform() skip a multiplication.
    additionalTransform_ = transform == Transform() ? nullptr : std::make_unique<Transform>(transform);
    transformStale_ = true;
}

// The result refers to the cache, so its contents change when the transform is computed anew. Copy
// it to compare before and after.
const Transform& Node::getNodeToParentTransform() const {
    // A node that measures itself lazily does so when asked for its size, which makes the transform stale.
    getContentSize();
    if (transformStale_) {
        transform_ = computeTransform();
        transformStale_ = false;
    }
    return transform_;
}

// Points go through the additional transform first, then skew, scale and mirroring, then the turns
// about x, y and z. The shift comes last and puts the anchor at the position. At position x 100,
// width 40, anchor 0.5 and scale 2, tx is 100 - 2 * 20 = 60, so the anchor's 20 maps to 100. With
// the anchor ignored for the position, tx is 80: the box grows about 120, the middle of the
// unscaled box.
Transform Node::computeTransform() const {
    // Depth follows the scale only where that is uniform, as it is for a model; a flat node has no depth to speak of.
    const double scaleZ = scaleX_ == scaleY_ ? scaleX_ : 1;
    Transform t = Transform::scaling(scaleX_ * mirror_.x, scaleY_ * mirror_.y, scaleZ);
    if (skew_ != Vec2()) t = t * Transform{.xy = std::tan(toRadians(skew_.x)), .yx = std::tan(toRadians(skew_.y))};
    if (rotation_.x != 0) t = Transform::rotation({1, 0, 0}, rotation_.x) * t;
    if (rotation_.y != 0) t = Transform::rotation({0, 1, 0}, rotation_.y) * t;
    if (rotation_.z != 0) t = Transform::rotation(rotation_.z) * t;

    const Vec2 anchor = getAnchorPointInPoints();
    t.tx = double(position_.x) + (ignoreAnchor_ ? anchor.x : 0) - t.xx * anchor.x - t.xy * anchor.y;
    t.ty = double(position_.y) + (ignoreAnchor_ ? anchor.y : 0) - t.yx * anchor.x - t.yy * anchor.y;
    t.tz = positionZ_ - t.zx * anchor.x - t.zy * anchor.y;
    return additionalTransform_ ? t * *additionalTransform_ : t;
}

// Walks up to the root on each call, as a setter marks only its own node stale and descendants
// never hear of it.
Transform Node::getNodeToWorldTransform() const {
    return parent_ ? parent_->getNodeToWorldTransform() * getNodeToParentTransform() : getNodeToParentTransform();
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

Rect Node::getBoundingBox() const { return getNodeToParentTransform().apply(Rect({}, getContentSize())); }

Rect Node::getWorldBoundingBox() const { return getNodeToWorldTransform().apply(Rect({}, getContentSize())); }

// Look

bool Node::isVisibleInTree() const { return visible_ && (!parent_ || parent_->isVisibleInTree()); }

void Node::setColor(Color color) {
    color_ = color.withAlpha(color_.a);
    updateDisplayedColor();
}

void Node::setOpacity(uint8_t opacity) {
    color_.a = opacity;
    updateDisplayedColor();
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    // Goes to the children directly. This node's own displayed colour has not changed, so its
    // updateDisplayedColor() would stop before reaching them.
    for (Node* child : children_) child->updateDisplayedColor();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor();
}

// Colour and opacity cascade separately; white or 255 stands in for whichever the parent does not
// pass on. Children read only the displayed colour, so the walk ends where that stays the same or
// nothing cascades.
void Node::updateDisplayedColor() {
    Color inherited = parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : colors::kWhite;
    inherited.a = parent_ && parent_->cascadeOpacity_ ? parent_->displayedColor_.a : 255;
    const Color before = std::exchange(displayedColor_, modulate(color_, inherited));
    if (before == displayedColor_ || !(cascadeColor_ || cascadeOpacity_)) return;
    for (Node* child : children_) child->updateDisplayedColor();
}

void Node::setLocalZOrder(int32_t order) {
    if (std::exchange(localZOrder_, order) == order || !parent_) return;
    // A new arrival number puts the node last among its equals. Of two siblings at 0, the first,
    // moved to 1 and back, then draws after the second.
    arrival_ = ++parent_->childArrivals_;
    parent_->childrenUnsorted_ = true;
}

void Node::setCameraMask(uint16_t mask, bool applyToChildren) {
    cameraMask_ = mask;
    hasOwnCameraMask_ = true;
    if (!applyToChildren) return;
    // This marks the whole subtree as having masks of its own, so inheritCameraMask() will pass
    // over it from now on.
    for (Node* child : children_) child->setCameraMask(mask);
}

void Node::moveToCamera(uint16_t from, uint16_t to) {
    // Masks are compared whole, not flag by flag: a mask of 3 does not match 1. A node already at
    // the target mask is still walked through, to reach those under it.
    if (from == to || (cameraMask_ != from && cameraMask_ != to)) return;
    if (cameraMask_ == from) setCameraMask(to, false);
    for (Node* child : children_) child->moveToCamera(from, to);
}

void Node::inheritCameraMask(uint16_t mask) {
    // A node with a mask of its own also shields what is under it.
    if (hasOwnCameraMask_ || cameraMask_ == mask) return;
    cameraMask_ = mask;
    for (Node* child : children_) child->inheritCameraMask(mask);
}

void Node::setProgramState(ProgramState* state) { programState_ = state; }

// Tree

Scene* Node::getScene() { return parent_ ? parent_->getScene() : dynamic_cast<Scene*>(this); }

Node* Node::getChildByTag(int32_t tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::addChild(Node* child) {
    if (!child) return fault("no child to add to \"%s\"", name_.c_str());
    if (child->parent_) return fault("\"%s\" has a parent already", child->name_.c_str());
    attachChild(child);
}

void Node::addChild(Node* child, int32_t localZOrder) {
    // Set before the child is attached, as attachChild() compares this order with that of the last
    // child.
    if (child) child->setLocalZOrder(localZOrder);
    addChild(child);
}

void Node::addChild(Node* child, int32_t localZOrder, int32_t tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int32_t localZOrder, std::string name) {
    if (child) child->setName(std::move(name));
    addChild(child, localZOrder);
}

void Node::attachChild(Node* child) {
    // Equal orders need no sorting, as the newcomer has the highest arrival number and already
    // stands last.
    if (!children_.empty() && children_.back()->localZOrder_ > child->localZOrder_) childrenUnsorted_ = true;
    children_.emplace_back(child);
    child->parent_ = this;
    child->arrival_ = ++childArrivals_;
    child->inheritCameraMask(cameraMask_);
    child->updateDisplayedColor();
    // Entering comes last because onEnter() may run code that looks at the parent, the mask or the
    // colour, or that removes the child again.
    child->enterWithParent();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child) detachChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Loops over a copy, as detachChild() erases from the list. It also passes over a child that
    // has left in the meantime. Overrides of removeChild() are not called here.
    for (Node* child : RefVector<Node>(children_)) detachChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    if (child->parent_ != this) return;
    // Keeps the child alive past the erase below, which drops the parent's reference, until the
    // release pool drains.
    child->retain();
    child->autorelease();
    // Either of these may itself take the child away.
    child->exitOnce();
    if (cleanup && child->parent_ == this) child->cleanup();
    // A nested removal has then done the rest, and the search below would find nothing to erase.
    if (child->parent_ != this) return;
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    // Without a parent the child returns to its own colour and opacity.
    child->updateDisplayedColor();
}

void Node::sortAllChildren() {
    if (!std::exchange(childrenUnsorted_, false)) return;
    // Arrival numbers differ among siblings, so the order is fully determined although std::sort
    // is not stable.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_ : a->arrival_ < b->arrival_;
    });
}

float Node::getDrawnGlobalZOrder() const {
    float order = globalZOrder_;
    for (const Node* above = parent_; above; above = above->parent_) {
        // Each holder further up overwrites the last, so the outermost wins: a node at 3 under a
        // holder at 5, itself under a holder at 1, gives 1.
        if (above->holdsTreeZOrder_) order = above->globalZOrder_;
    }
    return order;
}

// At equal global orders, the paths from the root are compared where they part. If one node is an
// ancestor of the other, the sign of the local order of the child leading down decides, as
// children below 0 draw first. Otherwise the two siblings there are compared by order and arrival,
// so the lists need not be sorted. A node is not drawn after itself.
bool Node::isDrawnAfter(const Node* other) const {
    const float order = getDrawnGlobalZOrder(), otherOrder = other->getDrawnGlobalZOrder();
    if (order != otherOrder) return order > otherOrder;
    const std::vector<const Node*> mine = pathTo(this), theirs = pathTo(other);
    const auto [a, b] = std::mismatch(mine.begin(), mine.end(), theirs.begin(), theirs.end());
    if (a == mine.end()) return b != theirs.end() && (*b)->localZOrder_ < 0;
    if (b == theirs.end()) return (*a)->localZOrder_ >= 0;
    return std::pair((*a)->localZOrder_, (*a)->arrival_) > std::pair((*b)->localZOrder_, (*b)->arrival_);
}

// Life

void Node::enterWithParent() {
    const auto belongsInScene = [this] { return parent_ && parent_->running_; };
    if (running_ || !belongsInScene()) return;
    onEnter();
    if (!belongsInScene()) exitOnce();  // an override removed it before calling its base
}

void Node::exitOnce() {
    // An override of onExit() may remove the node before calling its base, while running_ is still
    // true. leaving_ keeps that from calling onExit() a second time.
    if (!running_ || leaving_) return;
    leaving_ = true;
    onExit();
    leaving_ = false;
}

void Node::onEnter() {
    // Must be set before the loop, since children enter only under a running parent. A child added
    // during the loop is not in the copy, but attachChild() lets it enter.
    running_ = true;
    resume();
    for (Node* child : RefVector<Node>(children_)) child->enterWithParent();
}

void Node::onExit() {
    running_ = false;
    pause();
    for (Node* child : RefVector<Node>(children_)) {
        // The exit of an earlier sibling may have moved this child to another parent, where it may
        // belong in the running scene.
        if (child->parent_ == this) child->exitOnce();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : RefVector<Node>(children_)) {
        if (child->parent_ == this) child->cleanup();
    }
}

// A node starts out paused, so timers and actions given to it before it enters are held until
// onEnter() calls resume(). That call also resumes a node that was paused by hand before entering.
void Node::pause() {
    paused_ = true;
    if (Scheduler* scheduler = Scheduler::findInstance()) scheduler->setPaused(this, true);
    if (ActionManager* actions = ActionManager::findInstance()) actions->pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    if (Scheduler* scheduler = Scheduler::findInstance()) scheduler->setPaused(this, false);
    if (ActionManager* actions = ActionManager::findInstance()) actions->resumeTarget(this);
}

void Node::update(float) {}

void Node::scheduleUpdate() {
    schedule(kUpdateKey, {}, [this](float seconds) { update(seconds); });
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::schedule(const TimerKey& key, Timing timing, Scheduler::Callback callback) {
    Scheduler::getInstance()->schedule(this, key, timing, std::move(callback));
    // Comes after the timer is added, so that a paused node holds the new one too.
    holdTimersIfPaused();
}

void Node::scheduleOnce(const TimerKey& key, float delay, Scheduler::Callback callback) {
    schedule(key, Timing::once(delay), std::move(callback));
}

void Node::holdTimersIfPaused() {
    if (paused_) Scheduler::getInstance()->setPaused(this, true);
}

void Node::unschedule(const TimerKey& key) {
    if (Scheduler* scheduler = Scheduler::findInstance()) scheduler->unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (Scheduler* scheduler = Scheduler::findInstance()) scheduler->unscheduleAll(this);
}

bool Node::isScheduled(const TimerKey& key) const { return Scheduler::getInstance()->isScheduled(this, key); }

Action* Node::runAction(Action* action) {
    ActionManager::getInstance()->addAction(action, this, paused_);
    return action;
}

void Node::stopAction(Action* action) {
    if (ActionManager* actions = ActionManager::findInstance()) actions->removeAction(action);
}

void Node::stopActionByTag(int32_t tag) {
    if (ActionManager* actions = ActionManager::findInstance()) actions->removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    if (ActionManager* actions = ActionManager::findInstance()) actions->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int32_t tag) const { return ActionManager::getInstance()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return ActionManager::getInstance()->getRunningActionCount(this); }

// Drawing

void Node::visit(Renderer& renderer, const Transform& parentToWorld) {
    if (!visible_) return;
    // Comes before the hold, so that this node's global order is the one in place when holding
    // starts.
    renderer.beginNode(cameraMask_, globalZOrder_);
    if (!holdsTreeZOrder_) return drawTree(renderer, parentToWorld * getNodeToParentTransform());
    renderer.holdGlobalZOrder(true);
    drawTree(renderer, parentToWorld * getNodeToParentTransform());
    renderer.holdGlobalZOrder(false);
}

void Node::draw(Renderer&, const Transform&) {}

void Node::drawTree(Renderer& renderer, const Transform& transform) {
    sortAllChildren();
    // By index, as drawing may add and remove children.
    size_t index = 0;
    while (index < children_.size() && children_[index]->localZOrder_ < 0)
        children_[index++]->visit(renderer, transform);
    // The children drawn behind have told the renderer their own masks and orders, so this node's
    // must be given again. If the answer is false, only its own drawing is skipped; the remaining
    // children are still visited, as their masks may differ.
    if (renderer.beginNode(cameraMask_, globalZOrder_)) draw(renderer, transform);
    while (index < children_.size()) children_[index++]->visit(renderer, transform);
}

}  // namespace engine
