/*
 * Keeps the stack of popup windows and the one mask they share, and routes taps and the back key
 * to whatever is in front. Opening goes through stackWindow, which hides the window below and adds
 * the new one to the scene, and then through windows_ and showMaskFor. Closing by tap, back key or
 * tag ends in removeWindowAt, which brings the next window and its mask back. windows_ holds plain
 * pointers, bottom first, so code that calls into a window which may close itself first takes a
 * Ref. init must have run before anything is shown, since it creates the mask and the effect node.
 */
#include "Classes/View/Main/PopupLayer.h"

#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/PopupEffectController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Dialog/Prize/RewardInfoDialogs.h"
#include "Classes/View/Main/SentryTowerAlarmSprite.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UICamera.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"

namespace {

// Only the call in the initialiser matters: it runs during static initialisation, and nothing here
// reads the bool.
[[maybe_unused]] const bool kPopupRegistered = SceneLayerFactory<PopupLayer>::use<PopupLayer>();

/// The mask is black, and starts at this alpha.
/// Every 0.2 s the oldest waiting toast starts.
constexpr float kToastInterval = 0.2F;

// The mask takes a byte, so a window's opacity has to lie between 0 and 255; the cast does not
// clamp it.
uint8_t opacityOf(AbstractWindowWidget* window) { return static_cast<uint8_t>(window->getMaskOpacity()); }

}  // namespace

// Each controller is cleared only while it still points at this layer. If another layer has
// registered itself in the meantime, destroying this one must not unhook it.
PopupLayer::~PopupLayer() {
    if (auto* effects = PopupEffectController::findInstance(); effects && effects->getPopupLayer() == this) {
        effects->setPopupLayer(nullptr);
    }
    if (WindowController* windows = WindowController::findInstance(); windows && windows->getPopupLayer() == this) {
        windows->setPopupLayer(nullptr);
    }
}

// Registers the layer with both controllers and subscribes to the notifications first, then builds
// the nodes. mask_ is null until addMask has run, and the window methods use it without a check.
bool PopupLayer::init() {
    initialised_ = false;
    PopupEffectController::getInstance()->setPopupLayer(this);
    WindowController::getInstance()->setPopupLayer(this);

    observe(this, note::kUiCloseAllWindow, &PopupLayer::onCloseAllWindow);
    observe(this, note::kUiCloseWindow, &PopupLayer::onCloseWindow);
    observe(this, "ui_back_pressed", &PopupLayer::onBackPressed);
    observe(this, note::kUiErrorMessage, &PopupLayer::onMessageUpdated);
    observe(this, note::kLogicErrorMessage, &PopupLayer::onErrorUpdated);
    for (const char* name : {note::kSfsConnectionError, note::kSfsConnectionLost, note::kSfsNetworkInvalid}) {
        observe(this, name, &PopupLayer::onNetworkErrorUpdated);
    }
    observe(this, note::kUiExchangeOk, &PopupLayer::showExchangeOK);
    observe(this, note::kUiExchangeError, &PopupLayer::showExchangeError);
    observe(this, note::kUiPurchaseCompleting, &PopupLayer::showPurchaseCompleting);
    observe(this, note::kUiPurchaseEnded, &PopupLayer::onPurchaseEnded);
    observe(this, note::kUiPushRegisterConfirmEmail, &PopupLayer::onRegisterConfirmed);
    observe(this, note::kAppWillAutoRetry, &PopupLayer::onAppWillAutoRetry);
    observe(this, note::kAppWillAutoReconnect, &PopupLayer::onAppWillAutoReconnect);
    observe(this, note::kAppDidEnterBackground, &PopupLayer::onAppDidEnterBackground);
    observe(this, note::kAppDidAutoRetry, &PopupLayer::onAppDidAutoRetry);
    observe(this, note::kAppDidAutoReconnect, &PopupLayer::onAppDidAutoReconnect);
    observe(this, note::kAppAutoRetryExpired, &PopupLayer::onAppAutoRetryExpired);
    observe(this, note::kAppAutoReconnectExpired, &PopupLayer::onAppAutoReconnectExpired);
    observe(this, note::kUiTickTaskVipBoxReward, &PopupLayer::onVipBoxReward);
    observe(this, note::kUiAddBlacklist, &PopupLayer::onAddBlacklist);
    observe(this, note::kUiDeleteBlacklist, &PopupLayer::onDeleteBlacklist);
    observe(this, note::kLoadingServerUnderMaintaince, &PopupLayer::onServerUnderMaintaince);
    observe(this, note::kUiAfterFinishRewardIconCallback, &PopupLayer::onFlyIconFinishCallback);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({});
    setVisible(true);

    mask_ = game::ui::addMask(this, visible);

    initWindow();

    alarmSprite_ = SentryTowerAlarmSprite::create();
    alarmSprite_->setLocalZOrder(1);
    addChild(alarmSprite_);

    effectNode_ = engine::Node::create();
    effectNode_->setContentSize(visible);
    effectNode_->setAnchorPoint(engine::anchors::kBottomLeft);
    effectNode_->setPosition({});
    // This puts effects above the message window at 100000 and above the stacked windows, whose
    // z-order counts up from 10000.
    effectNode_->setLocalZOrder(kEffectZOrder);
    addChild(effectNode_);

    nextWindowTag_ = kFirstWindowTag;
    // Set last, once the mask, the dialogs and the effect node exist.
    initialised_ = true;
    scheduleUpdate();
    // Despite its name the callback runs every 0.2 s, so five waiting toasts take about a second
    // to start.
    schedule(&PopupLayer::updatePerSecond, kToastInterval);
    return true;
}

// The window stack

void PopupLayer::stackWindow(AbstractWindowWidget* window, bool growing) {
    // This has to come before the caller pushes the new window, because it acts on
    // windows_.back(), which is still the previous one.
    hideLatestWindow();
    window->setAnchorPoint(engine::anchors::kTopLeft);
    // With the top-left anchor the window hangs down from this point: in a layer 1136 high its top
    // edge lies at 966.
    window->setPosition({0, getContentSize().height - kWindowTopOffset});
    // Tag and z-order are the same number, so a later window lies over an earlier one. Closing
    // does not turn the counter back: after 10000 and 10001 have closed, the next window still
    // gets 10002, and an old tag cannot close it.
    window->setTag(nextWindowTag_);
    window->setLocalZOrder(nextWindowTag_);
    ++nextWindowTag_;
    window->setVisible(true);
    if (growing) window->setScale(0);
    addChild(window);
    // Drawn by the camera that draws its shade, or the shade lies over it.
    liftToUICamera(window);
}

void PopupLayer::showWindow(AbstractWindowWidget* window) {
    if (!window) return;
    stackWindow(window, false);
    windows_.push_back(window);
    showMaskFor(window);
    // getMainScene fails a check without a parent, so it is asked only when the layer is attached.
    if (MainScene* scene = getParent() ? getMainScene() : nullptr) scene->closeBlogLayer();
}

void PopupLayer::showAniPopWindow(AbstractWindowWidget* window, bool animated, bool centred, engine::Vec2 position,
                                  engine::Vec2 anchor) {
    if (!window) return;
    stackWindow(window, true);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Slightly above the centre: for a visible size of 640 by 1136 this is (320, 624.8).
    const engine::Vec2 middle{visible.width / 2, visible.height * 0.55F};
    // Without the animation the window grows at once where it stands, over its mask.
    if (animated) {
        window->setPosition(centred ? middle : position);
        window->setAnchorPoint(anchor);
    }
    // The action may finish after the window has been destroyed. The weak reference then yields
    // null, and the callback leaves the mask alone instead of showing it for nothing.
    engine::Weak<AbstractWindowWidget> grown(window);
    // The mask appears only when the growth ends. Whatever position and anchor the window started
    // with, it finishes anchored by its middle at the same point.
    window->runAction(engine::sequence(engine::scaleTo(animated ? 0.09F : 0, 1.0F), engine::call([this, grown, middle] {
                                           AbstractWindowWidget* shown = grown.get();
                                           if (!shown) return;
                                           showMaskFor(shown);
                                           shown->setAnchorPoint(engine::anchors::kMiddle);
                                           shown->setPosition(middle);
                                       })));
    windows_.push_back(window);
    if (MainScene* scene = getParent() ? getMainScene() : nullptr) scene->closeBlogLayer();
}

void PopupLayer::showMaskFor(AbstractWindowWidget* window) {
    mask_->setOpacity(opacityOf(window));
    mask_->setCameraMask(AbstractWindowWidget::panelCameraMask(), true);
    mask_->setVisible(true);
}

// A top window that is not hideable stays visible under the next one, and the mask is left as it
// is.
void PopupLayer::hideLatestWindow() {
    if (windows_.empty() || !windows_.back() || !windows_.back()->isHideable()) return;
    AbstractWindowWidget* top = windows_.back();
    top->setVisible(false);
    mask_->setOpacity(opacityOf(top));
    mask_->setVisible(false);
}

void PopupLayer::showLatestWindow() {
    if (windows_.empty() || !windows_.back()) return;
    AbstractWindowWidget* top = windows_.back();
    top->setVisible(true);
    mask_->setOpacity(opacityOf(top));
    mask_->setVisible(true);
}

// The index must be valid. Removing a window from inside the stack also works: with A, B and C
// open, taking out B leaves C on top, and the mask is set from C again.
void PopupLayer::removeWindowAt(size_t index) {
    // windows_ does not own the window, so this reference keeps it alive while it leaves its
    // parent.
    engine::Ref<AbstractWindowWidget> window(windows_[index]);
    windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(index));
    if (window) window->removeFromParent();
    mask_->setOpacity(kClosedMaskOpacity);
    mask_->setVisible(false);
    if (!windows_.empty()) showLatestWindow();
}

// A tag that is not on the stack changes nothing, so a late request for a closed window does no
// harm.
void PopupLayer::closeWindow(int32_t tag) {
    for (size_t index = 0; index < windows_.size(); ++index) {
        if (windows_[index] && windows_[index]->getTag() == tag) {
            removeWindowAt(index);
            return;
        }
    }
}

void PopupLayer::closeAllWindows() {
    // With no window open the mask is not touched, so a dialog showing over it keeps it.
    if (windows_.empty()) return;
    // The list is emptied before the first window leaves, so code that runs during a removal finds
    // no windows on the stack.
    const std::vector<AbstractWindowWidget*> closing = std::move(windows_);
    windows_.clear();
    for (AbstractWindowWidget* window : closing) {
        if (window) window->removeFromParent();
    }
    mask_->setOpacity(kClosedMaskOpacity);
    mask_->setVisible(false);
}

// The message window does not count: it leaves the input to what lies beneath, except for a tap on
// itself.
bool PopupLayer::isWindowShowing() {
    const auto shown = [](engine::Node* node) { return node && node->isVisible(); };
    return (!windows_.empty() && shown(windows_.back())) || shown(confirmWindow_) || shown(backWindow_) ||
           shown(progressPanel_);
}

// The order is message window, confirm dialog, exit dialog, top window, reconnect panel. The two
// dialogs take the tap wherever it lands. A tap that the top window neither handles nor contains
// is reported as not taken, unless the reconnect panel shows.
bool PopupLayer::onClick(engine::Touch* touch) {
    if (messageWindow_ && messageWindow_->isVisible() && messageWindow_->getNumberOfRunningActions() > 0 &&
        ui_is_clicked(messageWindow_, touch)) {
        messageWindow_->setVisible(false);
        return true;
    }
    if (confirmWindow_ && confirmWindow_->isVisible()) return onConfirmWindowClick(touch);
    if (backWindow_ && backWindow_->isVisible()) return onBackWindowClick(touch);
    if (!windows_.empty()) {
        // The window may close itself or others while it answers: it stays alive until the answer is in.
        const engine::Ref<AbstractWindowWidget> top(windows_.back());
        if (!top) return true;
        if (top->onClickAndClose(touch)) {
            // The stack may have changed during the answer, so the window is looked up again by
            // pointer. If it has already removed itself, nothing more is removed.
            for (size_t index = windows_.size(); index-- > 0;) {
                if (windows_[index] == top.get()) {
                    removeWindowAt(index);
                    break;
                }
            }
            return true;
        }
        if (top->onClickAndStay(touch) || ui_is_clicked(top, touch)) return true;
    }
    return progressPanel_ && progressPanel_->isVisible();
}

bool PopupLayer::isInGuide() { return !windows_.empty() && windows_.back() && windows_.back()->isInGuide(); }

bool PopupLayer::onGuideClick(engine::Touch* touch) {
    return !windows_.empty() && windows_.back() && windows_.back()->onGuideClick(touch);
}

engine::Widget* PopupLayer::getUIButton(int32_t* index) {
    return !windows_.empty() && windows_.back() ? windows_.back()->getUIButton(index) : nullptr;
}

void PopupLayer::showPopupEffect(engine::Node* node) {
    if (node) effectNode_->addChild(node);
}

// Counts children, so it stays true until each effect has been removed from the node.
bool PopupLayer::hasPopupEffect() const { return effectNode_->getChildrenCount() > 0; }

MainScene* PopupLayer::getMainScene() const {
    auto* scene = dynamic_cast<MainScene*>(getParent());
    VERIFY(scene);
    return scene;
}

void PopupLayer::update(float seconds) {
    if (progressPanel_ && progressPanel_->isVisible()) advanceProgress(seconds);
    updateRewardTips();
}

// Notifications of the stack

void PopupLayer::onCloseAllWindow(engine::Payload) { closeAllWindows(); }

void PopupLayer::onCloseWindow(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // Without an "id" nothing closes, rather than whichever window a default number might match.
    if (containsKey(params, "id")) closeWindow(valuemap_safe_get_int(params, "id"));
}

void PopupLayer::onBackPressed(engine::Payload) {
    // The parent is tested first because getMainScene would fail its check without one.
    if (NewTutorialConfig::isInEnforcedTutorial() || !getParent()) return;
    MainScene* scene = getMainScene();
    if (!scene) return;
    // What is in front closes, and only that; the question whether to leave comes only over the bare map.
    if (closeFrontOnBackKey() || scene->closeFrontOnBackKey()) return;
    UIManager::getInstance()->showBackWindow();
}

bool PopupLayer::closeFrontOnBackKey() {
    // In the order in which a tap reaches them.
    if (confirmWindow_ && confirmWindow_->isVisible()) {
        hideDialog(confirmWindow_);
        // The back key counts as a refusal. The confirm action is dropped before the cancel action
        // runs, so if that one opens a new question, the new confirm action is not wiped
        // afterwards.
        confirmAction_ = nullptr;
        runStoredAction(cancelAction_);
        return true;
    }
    if (backWindow_ && backWindow_->isVisible()) {
        hideDialog(backWindow_);
        return true;
    }
    if (!windows_.empty()) {
        const engine::Ref<AbstractWindowWidget> top(windows_.back());
        // A window that must be answered stays, and nothing under it closes either.
        if (top && top->closeOnBackKey()) {
            // Answering the back key may already have taken the window off the stack, so its place
            // is searched for afresh.
            const auto index = std::ranges::find(windows_, top.get());
            if (index != windows_.end()) removeWindowAt(size_t(index - windows_.begin()));
        }
        return true;
    }
    // The reconnect under way cannot be left.
    return progressPanel_ && progressPanel_->isVisible();
}

void PopupLayer::onNetworkErrorUpdated(engine::Payload) {}

void PopupLayer::onServerUnderMaintaince(engine::Payload) {}

void PopupLayer::onRegisterConfirmed(engine::Payload) { CommonPopupLayer::showBindEmailSuccess(); }

void PopupLayer::onVipBoxReward(engine::Payload payload) {
    const ValueMap reward = paramsOf(payload);
    VipBoxRewardDialog::showReward(&reward);
}
