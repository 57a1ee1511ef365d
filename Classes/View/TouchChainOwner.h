#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/Constants/Guard.h"
#include "Classes/View/ScreenHelpers.h"
#include "Engine/Scene/Layer.h"

namespace engine {
class Widget;
}

/// A screen that takes touches from its owner's chain. Its priority is also its tag and z-order under the host.
class TouchChainNode : public engine::Layer, public ScreenHelpers {
public:
    /// A touch that ends this close to where it began is a click, in points.
    static constexpr float kClickDistance = 25;
    /// The sound of a click that a screen takes.
    static constexpr int32_t kClickEffect = 35074;

    using engine::Layer::setVisible;
    using ScreenHelpers::setVisible;

    // Each answers whether it handled the touches.
    virtual bool touchesBegan(const engine::Touches& touches, engine::Event* event) = 0;
    virtual bool touchesMoved(const engine::Touches& touches, engine::Event* event) = 0;
    virtual bool touchesEnded(const engine::Touches& touches, engine::Event* event) = 0;
    virtual bool touchesCancelled(const engine::Touches& touches, engine::Event* event) = 0;

    /// A window over the screen, which takes touches before the screens above.
    virtual bool isWindowShowing() { return false; }
    virtual bool isMoving() { return false; }
    virtual bool isScaling() { return false; }
    /// Whether a request of the screen waits for its reply.
    virtual bool isRequesting() { return false; }
    /// An animation that a touch must not cut short.
    virtual bool isAnimationShowing() { return false; }
    /// True only for the tutorial's own screen.
    virtual bool isGuide() { return false; }
    /// Whether the tutorial's step now concerns this screen.
    virtual bool isInGuide();
    /// Whether the touch is on the button that the tutorial points at.
    virtual bool onGuideClick(engine::Touch* touch);
    virtual void onShow() {}
    virtual void onHide() {}
    /// Whether the bottom or the top menu stays hidden while this screen is in front of the main scene again: after a
    /// close revealed it under the closed screen (`revealed`), or after the back key made it the top screen.
    virtual bool hidesBottomMenu([[maybe_unused]] bool revealed) { return false; }
    virtual bool hidesTopMenu([[maybe_unused]] bool revealed) { return false; }
    /// The screen's last word as the back key closes it.
    virtual void doWhenClose() {}
    /// The back key, while this screen is the front one: a screen that closes otherwise than through the main scene's
    /// close of its screen, or that shows a window of its own over itself, closes that here as its close button does
    /// and answers true. False leaves it to the main scene, which closes a hosted screen; one that is none is passed.
    virtual bool closeOnBackKey() { return false; }
    /// Whether the screen goes as the app goes to the background, where every other screen stays for the player's
    /// return.
    virtual bool closesInBackground() const { return false; }
    /// Whether a busy mark on the screen waits out its 30 seconds after its request's answer, as the boost lists' marks
    /// do, which end only on a notice that nothing posts.
    virtual bool waitsOutBusyMarks() const { return false; }
    /// Whether a tap of the screen's button leaves the game for the loading scene, as a change of server does.
    virtual bool leavesTheGame(const engine::Widget& /*button*/) const { return false; }
    /// The tutorial's button on this screen: its lower-left corner in the world, its size, and the step's index.
    virtual bool getUIButtonInfo(engine::Vec2* position, engine::Size* size, int32_t* index);

    /// The button that the tutorial's step points at, when it lies on this screen; `index` receives the step's index.
    virtual engine::Widget* getUIButton(int32_t* index);
    void recycleWidgetPool();
    /// The screen that holds this one, when it is of class T; null otherwise.
    template <class T>
    T* getParentLayer() const {
        return dynamic_cast<T*>(getParent());
    }

    int32_t getTouchChainPriority() const { return touchChainPriority_; }
    void setTouchChainPriority(int32_t priority) { touchChainPriority_ = priority; }
    bool isTouchChainEnabled() const { return touchChainEnabled_; }
    void setTouchChainEnabled(bool enabled) { touchChainEnabled_ = enabled; }
    bool isTouchBeganSwallowing() const { return touchBeganSwallowing_; }
    void setTouchBeganSwallowing(bool swallowing) { touchBeganSwallowing_ = swallowing; }
    bool isTouchMovedSwallowing() const { return touchMovedSwallowing_; }
    void setTouchMovedSwallowing(bool swallowing) { touchMovedSwallowing_ = swallowing; }
    bool isTouchEndedSwallowing() const { return touchEndedSwallowing_; }
    void setTouchEndedSwallowing(bool swallowing) { touchEndedSwallowing_ = swallowing; }
    bool isRemoveableOnHide() const { return removeableOnHide_; }
    void setRemoveableOnHide(bool removeable) { removeableOnHide_ = removeable; }

    /// Shown and taking touches, or neither; the owner's protocol for every screen.
    void showInChain();
    void hideInChain();

    void onExit() override;

protected:
    /// Whether a touch that began at `began` (none remembered when x or y is not above 0) went too far for a click.
    static bool movedTooFar(engine::Vec2 began, float distance);
    static float distanceFrom(engine::Vec2 began, const engine::Touch* touch);
    /// A click while the tutorial concerns this screen: only the tutorial's button clicks, and a click that the screen
    /// takes moves the tutorial on. Any other tap ends the step's jump unless this is the tutorial's screen, or goes to
    /// `refused` where one is given, whose answer is the tap's.
    bool clickInGuide(engine::Touch* touch, const std::function<bool()>& click,
                      const std::function<bool()>& refused = {});
    /// Plays the click sound when the screen took the click, and passes the answer on.
    static bool withClickSound(bool clicked, int32_t effect);
    /// The click, or the tutorial's version of it while the tutorial concerns this screen.
    bool clickOrGuide(engine::Touch* touch, const std::function<bool()>& click) {
        return isInGuide() ? clickInGuide(touch, click) : click();
    }
    /// Whether a single touch may reach the screen: it is enabled and shown.
    bool takesTouches(const engine::Touches& touches) const;

    /// The pooled widgets of the screen, which it gives up when it leaves the scene. The layout loaders leave this
    /// list to the screens; it is empty unless a screen fills it.
    std::vector<engine::Widget*> poolWidgets_;
    /// The steps during which this screen counts as being in the tutorial.
    std::vector<int32_t> guideStepIds_;
    /// The roots under which the tutorial looks for its buttons, by the names of its table.
    std::map<std::string, engine::Widget*, std::less<>> tutorialAnchors_;

private:
    int32_t touchChainPriority_ = 0;
    bool touchChainEnabled_ = true;
    bool touchBeganSwallowing_ = false;
    bool touchMovedSwallowing_ = false;
    bool touchEndedSwallowing_ = false;
    bool removeableOnHide_ = false;
};

/// A leaf screen: a short touch becomes onClick().
class TouchChainNodeLayer : public TouchChainNode {
public:
    TouchChainNodeLayer();

    /// Whether the screen took the click.
    virtual bool onClick(engine::Touch* touch) = 0;
    virtual int32_t getOnClickEffect() { return kClickEffect; }

    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool touchesCancelled(const engine::Touches& touches, engine::Event* event) override;

    /// onClick() with its sound.
    bool onClickWrapper(engine::Touch* touch) { return withClickSound(onClick(touch), getOnClickEffect()); }

protected:
    engine::Size visibleSize_;
    engine::Vec2 touchBegan_;
};

/// The screens of a chain by priority, highest first, and the dispatch of touches to them. Nodes are not retained:
/// the scene graph owns them. A dispatch keeps the nodes that it visits alive until it has returned, so a handler may
/// add, remove and free screens meanwhile.
class TouchChainOwner {
public:
    virtual ~TouchChainOwner() = default;

    bool chainTouchesBegan(const engine::Touches& touches, engine::Event* event);
    bool chainTouchesMoved(const engine::Touches& touches, engine::Event* event);
    bool chainTouchesEnded(const engine::Touches& touches, engine::Event* event);
    /// The same, passing over the nodes that `passesOver` names, as if they were not in the chain.
    bool chainTouchesEnded(const engine::Touches& touches, engine::Event* event,
                           const std::function<bool(const TouchChainNode&)>& passesOver);
    bool chainTouchesCancelled(const engine::Touches& touches, engine::Event* event);

    // Whether any node of the chain answers true, visible and enabled or not.
    bool isChildWindowShowing();
    bool isChildMoving();
    bool isChildScaling();
    bool isChildRequesting();
    bool isChildAnimationShowing();

    /// Its priority must be set, above 0 and unused.
    void addTouchChainNode(TouchChainNode* node);
    /// Takes every node of that priority out of the chain; the caller removes it from the scene.
    void removeTouchChainNode(int32_t priority);
    /// Takes that node alone out of the chain.
    void removeTouchChainNode(const TouchChainNode* node);
    /// Hides every node but `except` and the two chat screens.
    void hideAll(TouchChainNode* except);
    bool getChildUIButtonInfo(engine::Vec2* position, engine::Size* size, int32_t* index);

    /// The nodes in priority order, retained for as long as the caller keeps the list.
    std::vector<engine::Ref<TouchChainNode>> getTouchChainNodes() const;
    /// In the order in which they were added.
    std::vector<engine::Ref<TouchChainNode>> getOpenedTouchChainNodes() const;
    /// Moves the node last opened to just before `before` in the opening order, when both are in the chain.
    void moveLastOpenedBefore(const TouchChainNode* before);

protected:
    bool anyNode(bool (TouchChainNode::*query)());

private:
    using Nodes = std::vector<engine::Weak<TouchChainNode>>;
    using Snapshot = std::vector<engine::Ref<TouchChainNode>>;

    using Phase = bool (TouchChainNode::*)(const engine::Touches&, engine::Event*);

    void checkLengths() const;
    /// Copied under the lock, and retained, so that the nodes may be called after it.
    Snapshot snapshotOf(const Nodes& list) const;
    /// A phase goes to the first shown window or swallower alone, or else to each shown node until one takes it.
    bool dispatch(const engine::Touches& touches, engine::Event* event, bool (TouchChainNode::*swallows)() const,
                  Phase phase);

    Nodes priorityList_;
    Nodes openingList_;
    Guard guard_{"TouchChainOwner"};
};

/// A screen with child screens of its own: a node of its parent's chain and the owner of its own.
class TouchChainMiddleLayer : public TouchChainOwner, public TouchChainNode {
public:
    TouchChainMiddleLayer();

    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool touchesCancelled(const engine::Touches& touches, engine::Event* event) override;
    /// A click on the layer's own widgets.
    virtual bool onClick(engine::Touch* touch) = 0;

    // The layer's own state or a child's.
    bool isWindowShowing() override { return isSelfWindowShowing() || isChildWindowShowing(); }
    bool isMoving() override { return isSelfMoving() || isChildMoving(); }
    bool isScaling() override { return isSelfScaling() || isChildScaling(); }
    bool isRequesting() override { return isSelfRequesting() || isChildRequesting(); }
    virtual bool isSelfWindowShowing() { return false; }
    virtual bool isSelfMoving() { return false; }
    virtual bool isSelfScaling() { return false; }
    virtual bool isSelfRequesting() { return false; }

    /// The back key closes the window that a child screen shows over itself, front first, as that child closes it.
    bool closeOnBackKey() override;

    /// Reach every child screen too.
    void onShow() override;
    void onHide() override;
    bool getUIButtonInfo(engine::Vec2* position, engine::Size* size, int32_t* index) override;
    bool isInGuide() override { return TouchChainNode::isInGuide() || isChildInGuide(); }
    bool isChildInGuide();
    bool onChildGuideClick(engine::Touch* touch);
    virtual int32_t getOnClickEffect() { return kClickEffect; }

    bool onClickWrapper(engine::Touch* touch) { return withClickSound(onClick(touch), getOnClickEffect()); }

protected:
    bool anySelfState() { return isSelfWindowShowing() || isSelfMoving() || isSelfScaling() || isSelfRequesting(); }

    engine::Size visibleSize_;
    /// Widgets of the layer itself, over its child screens, such as a tab row.
    std::vector<engine::Widget*> buttonWidgets_;
    engine::Vec2 touchBegan_;
};
