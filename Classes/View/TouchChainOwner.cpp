/*
 * Passes touches down a chain of screens and lets the running tutorial decide which of them may
 * answer. An owner keeps its nodes in two lists of weak references, one sorted by priority and one
 * in order of opening, and walks a snapshot of the first for each phase of a touch. A window or a
 * swallowing node takes the touch outright; otherwise nodes are asked in turn until one returns
 * true. A middle layer is both node and owner: it tries its own buttons and states, then its
 * children. The start point stored when a touch begins is used up when it ends, to tell a click
 * from a drag.
 */
#include "Classes/View/TouchChainOwner.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/UIPoolManager.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Widget.h"

using engine::Touches;
using engine::Vec2;

namespace {

// The chat contacts and chat screens stay as they are when the others are hidden.
constexpr int32_t kChatContactsPriority = 202;
constexpr int32_t kChatPriority = 210;
// The step that points at the world map's search button counts every tap on it as a click.
constexpr char kWorldMapSearchButton[] = "button_worldmap_search";
constexpr float kGuidedDistance = 10;
// The step that points at the main menu's tips does not put their screen in the tutorial.
constexpr char kMainTipsButton[] = "button_main_tips";

NewTutorialConfig::Ptr currentGuideStep() { return TutorialUIManager::getInstance()->getNewTutorialConfig(); }

/// A forced step holds back the taps that miss its target, unless it waits for a target out of sight.
bool isCurrentGuideForce() {
    const TutorialUIManager* tutorial = TutorialUIManager::getInstance();
    return tutorial->isCurrentGuideForce() && !tutorial->isWaitingForTarget();
}

bool isInGuideSteps(const std::vector<int32_t>& ids) { return TutorialUIManager::getInstance()->isInGuide(ids); }

// The second part of the step's area: the key of the button that it points at.
std::string guideButtonKey(const NewTutorialConfig& step) {
    const std::vector<std::string> parts = getStringVectorFromRegex(step.getArea());
    return parts.size() >= 2 ? parts[1] : std::string();
}

// The table row of the step's button, when it lies on a screen of this class.
const NewTutorialConfig::TutorialUIButtonInfo* guideButtonOn(const TouchChainNode& node) {
    const NewTutorialConfig::Ptr step = currentGuideStep();
    const NewTutorialConfig::TutorialUIButtonInfo* info = step ? step->getUIButtonInfo() : nullptr;
    // The class is that of the actual object, not of the reference's declared type, so each screen
    // is matched under its own most derived class.
    return info && info->screenClass == runtimeClassName(typeid(node)) ? info : nullptr;
}

bool isShownAndEnabled(TouchChainNode* node) { return node->isVisible() && node->isTouchChainEnabled(); }

/// The first node that shows a window while a step of the tutorial runs, or null.
template <class Nodes>
TouchChainNode* windowOverTutorial(const Nodes& nodes) {
    if (!currentGuideStep()) return nullptr;
    for (TouchChainNode* node : nodes) {
        // Guide nodes are passed over, since the tutorial's own layer must not count as a window
        // lying over the tutorial.
        if (isShownAndEnabled(node) && !node->isGuide() && node->isWindowShowing()) return node;
    }
    return nullptr;
}

}  // namespace

// TouchChainNode

bool TouchChainNode::isInGuide() {
    // A screen with its own list of step ids is judged by that list alone. Without one, it is in
    // the guide when the step's button lies on it, the main tips button excepted. The step can be
    // dereferenced below because guideButtonOn returns null when there is none.
    if (!guideStepIds_.empty()) return isInGuideSteps(guideStepIds_);
    const NewTutorialConfig::Ptr step = currentGuideStep();
    return guideButtonOn(*this) && guideButtonKey(*step) != kMainTipsButton;
}

bool TouchChainNode::onGuideClick(engine::Touch* touch) {
    int32_t index = 0;
    return ui_is_clicked(getUIButton(&index), touch);
}

engine::Widget* TouchChainNode::getUIButton(int32_t* index) {
    const NewTutorialConfig::TutorialUIButtonInfo* info = guideButtonOn(*this);
    if (!info) return nullptr;
    // The index is written before the widget is looked up, so it may have changed even when the
    // result is null. Callers should read it only after a button was found.
    if (index) *index = static_cast<int32_t>(info->align);
    const auto anchor = tutorialAnchors_.find(info->widgetKey);
    if (anchor == tutorialAnchors_.end() || !anchor->second) return nullptr;
    engine::Widget* root = anchor->second;
    if (!info->child.empty()) {
        // A named inner child narrows the search when it exists; if it is missing, the button is
        // searched for from the anchor itself.
        if (engine::Widget* inner = ui_get_child_widget(root, info->child)) root = inner;
    }
    return ui_get_child_widget(root, info->button);
}

std::vector<std::string> uiLimitedGuideArea(NewTutorialConfig::Ptr* step) {
    NewTutorialConfig::Ptr current = currentGuideStep();
    // The step is handed out before the limit is tested, so a caller can get a step together with
    // an empty area, or a null step when no tutorial runs.
    if (step) *step = current;
    if (!current || !current->isUILimit()) return {};
    return getStringVectorFromRegex(current->getArea());
}

const NewTutorialConfig::TutorialUIButtonInfo* uiLimitedGuideButton(const TouchChainNode& screen,
                                                                    std::vector<std::string>* area) {
    std::vector<std::string> pieces = uiLimitedGuideArea();
    if (pieces.size() < 2) return nullptr;
    const NewTutorialConfig::TutorialUIButtonInfo* info = guideButtonOn(screen);
    // The area is filled only when the button lies on this screen; on a null result the caller's
    // vector keeps its old content.
    if (info && area) *area = std::move(pieces);
    return info;
}

bool TouchChainNode::getUIButtonInfo(Vec2* position, engine::Size* size, int32_t* index) {
    if (!position || !size || !index) return false;
    const engine::Widget* button = getUIButton(index);
    if (!button) return false;
    const engine::Size content = button->getContentSize();
    *size = {content.width * button->getScaleX(), content.height * button->getScaleY()};
    const engine::Node* parent = button->getParent();
    // The position is in the parent's space, so the parent converts it. The result is the
    // lower-left corner, and only the button's own scale enters the size. A 100 by 40 button
    // scaled by 1.5, centred on its anchor at world (200, 100), gives size (150, 60) and position
    // (125, 70).
    const Vec2 world = parent ? parent->convertToWorldSpace(button->getPosition()) : button->getPosition();
    const Vec2 anchor = button->getAnchorPoint();
    *position = world - Vec2(anchor.x * size->width, anchor.y * size->height);
    return true;
}

void TouchChainNode::recycleWidgetPool() {
    for (engine::Widget* widget : poolWidgets_) UIPoolManager::getInstance()->recycleWidget(widget);
}

void TouchChainNode::showInChain() {
    setVisible(true);
    setTouchChainEnabled(true);
    onShow();
}

void TouchChainNode::hideInChain() {
    setVisible(false);
    setTouchChainEnabled(false);
    onHide();
}

void TouchChainNode::onExit() {
    for (engine::Widget* widget : poolWidgets_) {
        UIPoolManager::getInstance()->recycleWidget(widget);
        widget->removeFromParent();
    }
    Layer::onExit();
}

bool TouchChainNode::movedTooFar(Vec2 began, float distance) {
    // A start of (0, 0) means that none was recorded, as after a cancelled touch. Such a touch is
    // never too far and still counts as a click, however large the distance worked out from the
    // zero point.
    return began.x > 0 && began.y > 0 && distance >= kClickDistance;
}

float TouchChainNode::distanceFrom(Vec2 began, const engine::Touch* touch) {
    const Vec2 delta = touch->getLocation() - began;
    return std::hypot(delta.x, delta.y);
}

// Exactly one finger is accepted; touches with more are refused here and stay unanswered by the
// layer.
bool TouchChainNode::takesTouches(const Touches& touches) const {
    return isTouchChainEnabled() && isVisible() && touches.size() == 1;
}

bool TouchChainNode::clickInGuide(engine::Touch* touch, const std::function<bool()>& click,
                                  const std::function<bool()>& refused) {
    if (onGuideClick(touch)) {
        // A hit on the step's button uses up the touch even if the click handler returns false;
        // only a handled click moves the tutorial on. A miss goes to the refused callback if there
        // is one. Otherwise it ends the tutorial's go-to, except on guide nodes, and the touch
        // stays free for others.
        if (click()) TutorialUIManager::getInstance()->forceUpdateTutorial();
        return true;
    }
    if (refused) return refused();
    if (!isGuide()) TutorialUIManager::getInstance()->finishTutorialGoTo();
    return false;
}

bool TouchChainNode::withClickSound(bool clicked, int32_t effect) {
    if (clicked) AudioController::getInstance()->triggerClientAudioEffect(effect);
    return clicked;
}

// TouchChainNodeLayer

TouchChainNodeLayer::TouchChainNodeLayer() : visibleSize_(engine::Director::getInstance()->getVisibleSize()) {
    setTouchChainEnabled(true);
}

bool TouchChainNodeLayer::touchesBegan(const Touches& touches, engine::Event*) {
    if (!isVisible()) return false;
    if (touches.size() == 1) touchBegan_ = touches[0]->getLocation();
    return isWindowShowing();
}

bool TouchChainNodeLayer::touchesMoved(const Touches&, engine::Event*) { return isVisible() && isWindowShowing(); }

bool TouchChainNodeLayer::touchesEnded(const Touches& touches, engine::Event*) {
    // The start is taken and cleared before any early return, so it cannot be mistaken for the
    // start of a later touch.
    const Vec2 began = std::exchange(touchBegan_, Vec2());
    if (!isTouchChainEnabled() || !isVisible() || touches.size() != 1) return false;
    // While the layer moves or scales, the touch is used up without a click, so nodes further down
    // do not get it either.
    if (isMoving() || isScaling()) return true;
    engine::Touch* touch = touches[0];
    float distance = distanceFrom(began, touch);
    if (isInGuide()) {
        const NewTutorialConfig::Ptr step = currentGuideStep();
        if (step && step->isUILimit() && guideButtonKey(*step).find(kWorldMapSearchButton) != std::string::npos) {
            // The fixed value replaces the measured distance, so for this button it no longer
            // matters how far the finger slid.
            distance = kGuidedDistance;
        }
    }
    if (movedTooFar(began, distance)) return false;
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        if (auto* tutorial = dynamic_cast<NewTutorialLayer*>(scene->getGuideLayer()))
            tutorial->resetTouchPoint(touches);
    }
    return clickOrGuide(touch, [&] { return onClickWrapper(touch); });
}

bool TouchChainNodeLayer::touchesCancelled(const Touches&, engine::Event*) {
    touchBegan_ = {};
    // False lets the cancelled touch travel on, so that the nodes after this one can clear their
    // start points too.
    return false;
}

// TouchChainOwner

void TouchChainOwner::checkLengths() const {
    // Both lists hold the same nodes in different orders. Adding appends to both, removing applies
    // one test to both, and reordering keeps the count, so a difference in length means that one
    // was changed alone.
    guard_([&] { VERIFY(priorityList_.size() == openingList_.size()); });
}

TouchChainOwner::Snapshot TouchChainOwner::snapshotOf(const Nodes& list) const {
    return guard_([&] {
        Snapshot nodes;
        for (TouchChainNode* node : list) {
            // Entries whose node is gone are left out, so walkers need no null test. Since they
            // walk a copy, a handler may add or remove nodes without disturbing the loop; a node
            // removed midway can still be called in that round.
            if (node) nodes.emplace_back(node);
        }
        return nodes;
    });
}

std::vector<engine::Ref<TouchChainNode>> TouchChainOwner::getTouchChainNodes() const {
    return snapshotOf(priorityList_);
}

std::vector<engine::Ref<TouchChainNode>> TouchChainOwner::getOpenedTouchChainNodes() const {
    return snapshotOf(openingList_);
}

void TouchChainOwner::moveLastOpenedBefore(const TouchChainNode* before) {
    guard_([&] {
        if (openingList_.empty() || !before) return;
        const auto target = std::ranges::find_if(openingList_, [&](const auto& entry) { return entry == before; });
        // Nothing moves when the target is absent or is itself the last entry. Otherwise [A, B, C,
        // D] with B as the target becomes [A, D, B, C]. Removing the last entry leaves the
        // iterator valid because it points at an earlier one.
        if (target == openingList_.end() || target == openingList_.end() - 1) return;
        engine::Weak<TouchChainNode> last = openingList_.back();
        openingList_.pop_back();
        openingList_.insert(target, std::move(last));
    });
}

void TouchChainOwner::addTouchChainNode(TouchChainNode* node) {
    if (!VERIFY(node)) return;
    checkLengths();
    VERIFY(node->isTouchChainEnabled());
    VERIFY(node->getTouchChainPriority() > 0);
    guard_([&] {
        for (TouchChainNode* other : priorityList_) {
            // Priorities are meant to be unique, because removal by number takes out every node
            // that carries it. The result of the check is not used here, and the node is added
            // either way.
            VERIFY(!other || other->getTouchChainPriority() != node->getTouchChainPriority());
        }
        priorityList_.emplace_back(node);
        openingList_.emplace_back(node);
        // Highest priority first, which is the order in which touches are offered. Entries whose
        // node is gone count as 0 and sink below the positive priorities.
        std::ranges::stable_sort(priorityList_, std::greater<>(), [](const engine::Weak<TouchChainNode>& entry) {
            return entry ? entry->getTouchChainPriority() : 0;
        });
    });
}

void TouchChainOwner::removeTouchChainNode(int32_t priority) {
    checkLengths();
    guard_([&] {
        const auto goes = [&](const engine::Weak<TouchChainNode>& entry) {
            // Entries whose node is gone are swept out along with the wanted ones, from both
            // lists, which keeps their lengths equal.
            return !entry || entry->getTouchChainPriority() == priority;
        };
        std::erase_if(priorityList_, goes);
        std::erase_if(openingList_, goes);
    });
}

void TouchChainOwner::removeTouchChainNode(const TouchChainNode* node) {
    checkLengths();
    guard_([&] {
        const auto goes = [&](const engine::Weak<TouchChainNode>& entry) { return !entry || entry.get() == node; };
        std::erase_if(priorityList_, goes);
        std::erase_if(openingList_, goes);
    });
}

bool TouchChainOwner::chainTouchesBegan(const Touches& touches, engine::Event* event) {
    checkLengths();
    return dispatch(touches, event, &TouchChainNode::isTouchBeganSwallowing, &TouchChainNode::touchesBegan);
}

bool TouchChainOwner::chainTouchesMoved(const Touches& touches, engine::Event* event) {
    checkLengths();
    return dispatch(touches, event, &TouchChainNode::isTouchMovedSwallowing, &TouchChainNode::touchesMoved);
}

bool TouchChainOwner::dispatch(const Touches& touches, engine::Event* event, bool (TouchChainNode::*swallows)() const,
                               Phase phase) {
    const Snapshot nodes = getTouchChainNodes();
    for (TouchChainNode* node : nodes) {
        // The first pass looks for a node that takes the touch whatever its handler returns. With
        // a plain node at 300 and a window at 205, the window gets the touch and the plain node
        // hears nothing, despite its higher priority. Only when no such node exists does the
        // second pass ask each in turn, stopping at the first true.
        if (isShownAndEnabled(node) && (node->isWindowShowing() || (node->*swallows)())) {
            (node->*phase)(touches, event);
            return true;
        }
    }
    return std::ranges::any_of(
        nodes, [&](TouchChainNode* node) { return isShownAndEnabled(node) && (node->*phase)(touches, event); });
}

bool TouchChainOwner::chainTouchesEnded(const Touches& touches, engine::Event* event) {
    return chainTouchesEnded(touches, event, [](const TouchChainNode&) { return false; });
}

bool TouchChainOwner::chainTouchesEnded(const Touches& touches, engine::Event* event,
                                        const std::function<bool(const TouchChainNode&)>& passesOver) {
    checkLengths();
    // Read once before any handler runs: a click can advance the tutorial, and the whole walk
    // should follow the rule that held when the finger was lifted.
    const bool force = isCurrentGuideForce();
    Snapshot nodes = getTouchChainNodes();
    std::erase_if(nodes, [&](const engine::Ref<TouchChainNode>& node) { return passesOver(*node); });
    // A window that opens while the tutorial runs answers its own buttons; the tutorial waits under it.
    if (TouchChainNode* window = windowOverTutorial(nodes)) {
        window->touchesEnded(touches, event);
        return true;
    }
    for (TouchChainNode* node : nodes) {
        if (!isShownAndEnabled(node)) continue;
        // Guide nodes are asked even under a forced step, and they end the walk only by returning
        // true; otherwise the screens below them get their turn.
        if (node->isGuide()) {
            if (node->touchesEnded(touches, event)) return true;
            continue;
        }
        // Under a forced step, a window or swallowing node outside the guide neither gets the
        // touch nor blocks it.
        if (force && !node->isInGuide()) continue;
        if (node->isWindowShowing() || node->isTouchEndedSwallowing()) {
            node->touchesEnded(touches, event);
            return true;
        }
    }
    return std::ranges::any_of(nodes, [&](TouchChainNode* node) {
        if (!node->isTouchChainEnabled() || (force && !node->isInGuide())) return false;
        return node->touchesEnded(touches, event);
    });
}

bool TouchChainOwner::chainTouchesCancelled(const Touches& touches, engine::Event* event) {
    const Snapshot nodes = getTouchChainNodes();
    for (TouchChainNode* node : nodes) {
        // A node with a window or a running animation takes the cancel alone, and its return value
        // is ignored.
        if (node->isTouchChainEnabled() && (node->isWindowShowing() || node->isAnimationShowing())) {
            node->touchesCancelled(touches, event);
            return true;
        }
    }
    return std::ranges::any_of(nodes, [&](TouchChainNode* node) {
        return node->isTouchChainEnabled() && node->touchesCancelled(touches, event);
    });
}

bool TouchChainOwner::anyNode(bool (TouchChainNode::*query)()) {
    // Asks in priority order and stops at the first yes, so a query must not rely on reaching
    // every node.
    return std::ranges::any_of(getTouchChainNodes(), [&](TouchChainNode* node) { return (node->*query)(); });
}

bool TouchChainOwner::isChildWindowShowing() { return anyNode(&TouchChainNode::isWindowShowing); }

bool TouchChainMiddleLayer::closeOnBackKey() {
    return std::ranges::any_of(getTouchChainNodes(), [](TouchChainNode* node) {
        // One press closes at most one window: the search ends with the first node that reports it
        // has closed something.
        return node->isVisible() && node->isWindowShowing() && node->closeOnBackKey();
    });
}
bool TouchChainOwner::isChildMoving() { return anyNode(&TouchChainNode::isMoving); }
bool TouchChainOwner::isChildScaling() { return anyNode(&TouchChainNode::isScaling); }
bool TouchChainOwner::isChildRequesting() { return anyNode(&TouchChainNode::isRequesting); }
bool TouchChainOwner::isChildAnimationShowing() { return anyNode(&TouchChainNode::isAnimationShowing); }

void TouchChainOwner::hideAll(TouchChainNode* except) {
    for (TouchChainNode* node : getTouchChainNodes()) {
        const int32_t priority = node->getTouchChainPriority();
        if (node == except || priority == kChatContactsPriority || priority == kChatPriority) continue;
        // The node is told while its flags are still as they were, the reverse of hideInChain,
        // which clears them first. Nodes that are already hidden are told as well.
        node->onHide();
        node->setTouchChainEnabled(false);
        node->setVisible(false);
    }
}

bool TouchChainOwner::getChildUIButtonInfo(Vec2* position, engine::Size* size, int32_t* index) {
    if (!position || !size || !index) return false;
    // The first node that finds its button fills the results. Nodes asked before it may have
    // touched the index, but its own value overwrites theirs.
    return std::ranges::any_of(getTouchChainNodes(),
                               [&](TouchChainNode* node) { return node->getUIButtonInfo(position, size, index); });
}

// TouchChainMiddleLayer

TouchChainMiddleLayer::TouchChainMiddleLayer() : visibleSize_(engine::Director::getInstance()->getVisibleSize()) {
    setTouchChainEnabled(true);
}

bool TouchChainMiddleLayer::touchesBegan(const Touches& touches, engine::Event* event) {
    if (!takesTouches(touches)) return false;
    touchBegan_ = touches[0]->getLocation();
    const auto onOwnButton = [&](const engine::Widget* widget) { return ui_is_clicked(widget, touches[0]); };
    // The layer's own buttons and states claim the touch before the children hear of it. The start
    // point is stored first, because touchesEnded needs it in either case.
    if (std::ranges::any_of(buttonWidgets_, onOwnButton) || anySelfState()) return true;
    return chainTouchesBegan(touches, event);
}

bool TouchChainMiddleLayer::touchesMoved(const Touches& touches, engine::Event* event) {
    if (!takesTouches(touches)) return false;
    const auto onOwnButton = [&](const engine::Widget* widget) { return ui_is_clicked(widget, touches[0]); };
    if (std::ranges::any_of(buttonWidgets_, onOwnButton) || anySelfState()) return true;
    return chainTouchesMoved(touches, event);
}

bool TouchChainMiddleLayer::touchesEnded(const Touches& touches, engine::Event* event) {
    const Vec2 began = std::exchange(touchBegan_, Vec2());
    if (!takesTouches(touches)) return false;
    engine::Touch* touch = touches[0];
    const bool tooFar = movedTooFar(began, distanceFrom(began, touch));
    // The base version is named so that only this layer's own step counts; steps on children are
    // handled further down. A drag is refused here without reaching the guide, so it neither
    // clicks nor ends a go-to.
    if (TouchChainNode::isInGuide()) {
        if (tooFar) return false;
        return clickInGuide(touch, [&] { return onClickWrapper(touch); });
    }
    if (anySelfState()) {
        // In one of its own states the layer keeps the touch even if it was a drag or hit nothing,
        // so the children cannot react beneath it.
        if (!tooFar) onClickWrapper(touch);
        return true;
    }
    // A child that is in the guide, shows a window or is animating goes ahead of the layer's own
    // buttons, and the layer's click handler is then not tried at all.
    if (isChildInGuide() || isChildWindowShowing() || isChildAnimationShowing()) {
        return chainTouchesEnded(touches, event);
    }
    if (!tooFar && onClickWrapper(touch)) return true;
    return chainTouchesEnded(touches, event);
}

bool TouchChainMiddleLayer::touchesCancelled(const Touches& touches, engine::Event* event) {
    touchBegan_ = {};
    return chainTouchesCancelled(touches, event);
}

void TouchChainMiddleLayer::onShow() {
    // Children are only notified; their visible and enabled flags stay as they are, so a child
    // that was hidden before remains hidden.
    for (TouchChainNode* node : getTouchChainNodes()) node->onShow();
}

void TouchChainMiddleLayer::onHide() {
    for (TouchChainNode* node : getTouchChainNodes()) node->onHide();
}

bool TouchChainMiddleLayer::getUIButtonInfo(Vec2* position, engine::Size* size, int32_t* index) {
    // The layer's own button wins; children are asked only when it has none for the current step.
    return TouchChainNode::getUIButtonInfo(position, size, index) || getChildUIButtonInfo(position, size, index);
}

bool TouchChainMiddleLayer::isChildInGuide() { return anyNode(&TouchChainNode::isInGuide); }

bool TouchChainMiddleLayer::onChildGuideClick(engine::Touch* touch) {
    return std::ranges::any_of(getTouchChainNodes(), [&](TouchChainNode* node) { return node->onGuideClick(touch); });
}

void raiseIntoView(engine::Widget* content, const engine::Widget* target, float lowest, float step) {
    // A step of zero or less is refused because the loop below would never reach its limit.
    if (!content || !target || step <= 0) return;
    // A content that cannot rise that far stops once it has gone up by its own height and the screen's.
    const float limit = content->getContentSize().height + engine::Director::getInstance()->getVisibleSize().height;
    // The target's height is read afresh after each rise, which works only if it lies inside the
    // content. With a target at -30, a lowest of 20 and a step of 20, it passes -10 and 10 and
    // stops at 30, so it may end up to a step higher than needed. A target already high enough
    // moves nothing.
    for (float risen = 0; risen <= limit; risen += step) {
        const engine::Node* parent = target->getParent();
        const float worldY = parent ? parent->convertToWorldSpace(target->getPosition()).y : target->getPositionY();
        if (worldY >= lowest) return;
        content->setPositionY(content->getPositionY() + step);
    }
}
