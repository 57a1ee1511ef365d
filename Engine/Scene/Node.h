#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Color.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/Transform.h"

namespace engine {

class Action;
class ProgramState;
class Renderer;
class Scene;
class Touch;

namespace anchors {
inline constexpr Vec2 kBottomLeft{0, 0}, kMiddleBottom{0.5, 0}, kBottomRight{1, 0};
inline constexpr Vec2 kMiddleLeft{0, 0.5}, kMiddle{0.5, 0.5}, kMiddleRight{1, 0.5};
inline constexpr Vec2 kTopLeft{0, 1}, kMiddleTop{0.5, 1}, kTopRight{1, 1};
}  // namespace anchors

/// An element of the scene graph, owned by its parent. Its own space has the origin at its box's bottom-left corner.
class Node : public Object {
public:
    static constexpr int32_t kNoTag = -1;
    static constexpr uint16_t kDefaultCameraMask = 1;

    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    CREATE_WITH_INIT(Node)
    /// Not virtual: each class's create() calls that class's own, whatever its parameters.
    bool init() { return true; }
    /// How many nodes exist in the process.
    static int32_t getLiveCount();

    // Identity

    int32_t getTag() const { return tag_; }
    void setTag(int32_t tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int64_t getDataIndex() const { return dataIndex_; }
    void setDataIndex(int64_t index) { dataIndex_ = index; }
    const std::string& getDataId() const { return dataId_; }
    void setDataId(std::string id) { dataId_ = std::move(id); }
    Object* getUserObject() const { return userObject_; }
    void setUserObject(Object* object) { userObject_ = object; }

    // Geometry

    Vec2 getPosition() const { return position_; }
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    Vec3 getPosition3D() const { return {position_.x, position_.y, positionZ_}; }
    void setPosition3D(Vec3 position);

    /// The point of the box, in shares of its size, that stands at the position and about which it turns and scales.
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPointInPoints() const;
    /// While set, the position is that of the unscaled box's bottom-left corner.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual Size getContentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);

    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float x, float y);
    void setScaleX(float x) { setScale(x, scaleY_); }
    void setScaleY(float y) { setScale(scaleX_, y); }
    /// Clockwise, in degrees. A node that follows something else, such as a physics body, may read and write that.
    virtual float getRotation() const { return rotation_.z; }
    virtual void setRotation(float degrees) { setRotation3D({rotation_.x, rotation_.y, degrees}); }
    /// Degrees about each axis; z is the plain rotation.
    Vec3 getRotation3D() const { return rotation_; }
    void setRotation3D(Vec3 degrees);
    /// Degrees by which the box leans along each axis.
    Vec2 getSkew() const { return skew_; }
    void setSkew(Vec2 degrees);
    /// Mirrors the node and its children about the anchor point, leaving the scale as it reads.
    void setMirrored(bool x, bool y);
    /// A further map, applied in the node's own space before all others; the identity removes it.
    void setAdditionalTransform(const Transform& transform);

    const Transform& getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(Vec2 point) const { return getNodeToWorldTransform().apply(point); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
    /// These measure from the anchor point.
    Vec2 convertToWorldSpaceAR(Vec2 point) const { return convertToWorldSpace(point + getAnchorPointInPoints()); }
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const {
        return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
    }
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    /// In the parent's space.
    virtual Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;
    /// Whether this node's clipping hides its children at the world point. Hit tests ask it.
    virtual bool clipsAway(Vec2 /*worldPoint*/) const { return false; }

    // Look

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    /// Whether it and all its ancestors are visible.
    bool isVisibleInTree() const;

    Color getColor() const { return color_.withAlpha(255); }
    /// Ignores the alpha.
    virtual void setColor(Color color);
    uint8_t getOpacity() const { return color_.a; }
    virtual void setOpacity(uint8_t opacity);
    /// The colour to draw with, after the ancestors' cascades; its alpha is the displayed opacity.
    Color getDisplayedColor() const { return displayedColor_; }
    uint8_t getDisplayedOpacity() const { return displayedColor_.a; }
    /// Whether the children are tinted, or faded, with this node. Both are off at first.
    void setCascadeColorEnabled(bool enabled);
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    /// Siblings draw from the lowest up, equals in the order of arrival; those below 0 draw behind the parent.
    int32_t getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int32_t order);
    /// Sorts this node's own drawing, not its children's, across the whole scene.
    float getGlobalZOrder() const { return globalZOrder_; }
    void setGlobalZOrder(float order) { globalZOrder_ = order; }
    /// Whether the whole tree under the node sorts at the node's global z-order, as one piece: a layer that must be
    /// drawn above all that a later sibling draws at a lower one. A holder inside another sorts as the outer one does.
    bool holdsTreeZOrder() const { return holdsTreeZOrder_; }
    void setHoldsTreeZOrder(bool holds) { holdsTreeZOrder_ = holds; }
    /// The global z-order that the node's drawing sorts at: that of the outermost node above it that holds its tree.
    float getDrawnGlobalZOrder() const;
    /// The flags of the cameras that draw it. A child that was never given a mask takes its parent's when it is added.
    uint16_t getCameraMask() const { return cameraMask_; }
    void setCameraMask(uint16_t mask, bool applyToChildren = true);
    /// Gives `to` to this node and to every node under it that `from` draws, inner nodes of its own included, and
    /// leaves a node that another camera draws, with what is under it, as it is. What is added later takes its
    /// parent's.
    void moveToCamera(uint16_t from, uint16_t to);
    /// Null for the standard program.
    ProgramState* getProgramState() const { return programState_; }
    void setProgramState(ProgramState* state);

    // Tree

    Node* getParent() const { return parent_; }
    Scene* getScene();
    /// In drawing order as of the last frame or sortAllChildren(), newer ones last. Copy it to remove while looping.
    /// A view that hands its children on to an inner node answers with that node's.
    virtual const RefVector<Node>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return getChildren().size(); }
    /// The first such direct child.
    virtual Node* getChildByTag(int32_t tag) const;
    virtual Node* getChildByName(std::string_view name) const;
    template <class T>
    T* getChildByTag(int32_t tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    template <class T>
    T* getChildByName(std::string_view name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }

    /// What is left out stays as the child has it. All forms end in attachChild().
    void addChild(Node* child);
    void addChild(Node* child, int32_t localZOrder);
    void addChild(Node* child, int32_t localZOrder, int32_t tag);
    void addChild(Node* child, int32_t localZOrder, std::string name);
    /// With `cleanup`, the subtree's actions and timers end. A removed node lives until the release pool drains, so a
    /// callback may remove the node that it runs on.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeChildByTag(int32_t tag, bool cleanup = true) { removeChild(getChildByTag(tag), cleanup); }
    void removeChildByName(std::string_view name, bool cleanup = true) { removeChild(getChildByName(name), cleanup); }
    void removeFromParent(bool cleanup = true);
    void sortAllChildren();
    /// Whether this node is drawn after `other`, a node of the same tree.
    bool isDrawnAfter(const Node* other) const;

    // Life

    /// Whether it is in the running scene. Timers, actions and listeners work only then.
    bool isRunning() const { return running_; }
    /// Overrides must call these.
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();
    /// Hold and resume this node's own timers, actions and listeners.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    /// Runs every frame after scheduleUpdate(), visible or not.
    virtual void update(float seconds);
    void scheduleUpdate();
    void unscheduleUpdate();
    void schedule(const TimerKey& key, Timing timing, Scheduler::Callback callback);
    void scheduleOnce(const TimerKey& key, float delay, Scheduler::Callback callback);
    /// For a member function, which is its own key and may leave out the seconds.
    template <class Self, class... Seconds>
    void schedule(void (Self::*method)(Seconds...), Timing timing = {}) {
        Scheduler::getInstance()->schedule(static_cast<Self*>(this), method, timing);
        holdTimersIfPaused();
    }
    template <class Self, class... Seconds>
    void scheduleOnce(void (Self::*method)(Seconds...), float delay) {
        schedule(method, Timing::once(delay));
    }
    void unschedule(const TimerKey& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const TimerKey& key) const;

    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int32_t tag);
    void stopAllActions();
    Action* getActionByTag(int32_t tag) const;
    size_t getNumberOfRunningActions() const;

    // Drawing

    /// Draws the subtree if it is visible.
    void visit(Renderer& renderer, const Transform& parentToWorld);

protected:
    /// Submits this node's own geometry. `transform` leads from its space to the world.
    virtual void draw(Renderer& renderer, const Transform& transform);
    /// Draws the children behind, the node, and the children in front. Override it to clip them or to lay them out.
    virtual void drawTree(Renderer& renderer, const Transform& transform);
    /// Makes `child` a child. Override it to hand children on to an inner node, or to hear of them.
    virtual void attachChild(Node* child);

private:
    void detachChild(Node* child, bool cleanup);
    void enterWithParent();
    void exitOnce();
    void inheritCameraMask(uint16_t mask);
    void updateDisplayedColor();
    void holdTimersIfPaused();
    Transform computeTransform() const;

    Node* parent_ = nullptr;
    RefVector<Node> children_;
    uint64_t arrival_ = 0;
    uint64_t childArrivals_ = 0;
    int32_t localZOrder_ = 0;
    float globalZOrder_ = 0;
    bool holdsTreeZOrder_ = false;

    Vec2 position_;
    float positionZ_ = 0;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    Vec3 rotation_;
    Vec2 skew_;
    Vec2 mirror_{1, 1};
    std::unique_ptr<Transform> additionalTransform_;
    mutable Transform transform_;

    Color color_;
    Color displayedColor_;
    Ref<ProgramState> programState_;
    uint16_t cameraMask_ = kDefaultCameraMask;

    mutable bool transformStale_ = false;
    bool childrenUnsorted_ = false;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;
    bool hasOwnCameraMask_ = false;
    bool running_ = false;
    bool paused_ = true;
    bool leaving_ = false;

    int32_t tag_ = kNoTag;
    int64_t dataIndex_ = 0;
    std::string name_;
    std::string dataId_;
    Ref<Object> userObject_;
};

}  // namespace engine
