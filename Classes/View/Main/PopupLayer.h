#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/Toolkit/FlyWidgets.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Sprite.h"

namespace engine {
class ColorLayer;
class ImageView;
}  // namespace engine
class AbstractWindowWidget;
class MainScene;

/// The main scene's layer over every panel: the stack of popup windows over one dimming mask, and the fixed dialogs,
/// messages and toasts of the game. Its number in the main scene is 30000.
class PopupLayer : public TouchChainNodeLayer {
public:
    static constexpr int32_t kPriority = 30000;
    /// The tag and z-order of the first stacked window; each next one is one higher.
    static constexpr int32_t kFirstWindowTag = 10000;
    /// Every stacked window hangs from a line this far below the top of the screen.
    static constexpr float kWindowTopOffset = 170;
    /// The mask's opacity after a window closed, until the next one sets its own.
    static constexpr uint8_t kClosedMaskOpacity = 175;
    static constexpr int32_t kDialogZOrder = 9999;
    static constexpr int32_t kToastZOrder = 500;
    static constexpr int32_t kMessageWindowZOrder = 100000;
    static constexpr int32_t kEffectZOrder = 1000000;
    /// The name of the item detail tip.
    static constexpr char kItemDetailTipName[] = "item_detail_tip";

    CREATE_WITH_INIT(PopupLayer)
    ~PopupLayer() override;
    bool init();
    void update(float seconds) override;

    // The window stack

    void showWindow(AbstractWindowWidget* window);
    /// Pushes a window that grows in from `position` with `anchor`, or from the middle when `centred`.
    void showAniPopWindow(AbstractWindowWidget* window, bool animated, bool centred, engine::Vec2 position,
                          engine::Vec2 anchor);
    void hideLatestWindow();
    void showLatestWindow();
    void closeWindow(int32_t tag);
    void closeAllWindows();
    /// Bottom first; the last is the top window.
    const std::vector<AbstractWindowWidget*>& getWindows() const { return windows_; }
    engine::ColorLayer* getMask() const { return mask_; }

    bool isWindowShowing() override;
    bool onClick(engine::Touch* touch) override;
    bool isInGuide() override;
    bool onGuideClick(engine::Touch* touch) override;
    engine::Widget* getUIButton(int32_t* index) override;

    void showPopupEffect(engine::Node* node);
    bool hasPopupEffect() const;
    /// The parent; null, with a failed check, without one.
    MainScene* getMainScene() const;

    // Dialogs and messages

    /// Asks to confirm spending `cost` diamonds, or loyalty points; either action may be null.
    void showConfirm(const std::string& text, double cost, engine::CallAction* confirm, engine::CallAction* cancel,
                     bool loyalty);
    /// Tells the player that `needed` diamonds are missing and offers the store.
    void showOutOfCoins(int32_t needed);
    /// The exit window of the back key.
    void showBackWindow();
    /// Kind 1 a queued toast, 2 an immediate toast, any other the message window with the icon.
    void showMessage(const std::string& icon, const std::string& text, const std::string& count, int32_t kind);
    void showInfo(const std::string& icon, const std::string& text, const std::string& count, int32_t kind) {
        showMessage(icon, text, count, kind);
    }
    void showWarning(const std::string& text) { showMessage("icon_tip0", text, "", 0); }

    void initConfirmWindow();
    void initBackWindow();
    void initWindow();
    void initAutoRetryProgressWidget();
    /// Starts the oldest waiting toast.
    void updatePerSecond(float seconds);

    engine::Widget* getConfirmWindow() const { return confirmWindow_; }
    engine::Widget* getBackWindow() const { return backWindow_; }
    engine::Widget* getMessageWindow() const { return messageWindow_; }
    engine::Widget* getProgressPanel() const { return progressPanel_; }
    size_t getPendingToastCount();

    // Reward animations and the item detail tip

    void flyIcons(const game::ui::FlyWidgets& icons, const std::string& finishNotification);
    void flyIconsFast(const game::ui::FlyWidgets& icons, const std::string& finishNotification);
    void flyDiamond(engine::Node* from, int32_t amount, engine::Vec2 offset, int32_t resourceId);
    engine::Action* createDiamondFlyAction(engine::Sprite* sprite, float angle, int32_t radius, float delay,
                                           int32_t toResources);
    void showGetRewardTips(int32_t resourceId, int32_t amount, engine::Node* anchor);
    void showItemDetailInfoByItemId(int32_t itemId, engine::Node* anchor, engine::Vec2 arrow, bool down, int32_t side);
    /// The side hint of a reward's tip is always 0.
    void showItemDetailInfoByReward(const RewardContent::RewardInfo& reward, engine::Node* anchor, engine::Vec2 arrow,
                                    bool down, int32_t side);
    void closeItemDetailInfoView();
    void setItemDetailBaseUiView();
    void refreshItemDetailInfoView(const std::string& name, const std::string& description, engine::Node* anchor,
                                   engine::Vec2 arrow, bool down, int32_t side);

private:
    // Notification handlers
    void onCloseAllWindow(engine::Payload payload);
    void onCloseWindow(engine::Payload payload);
    void onBackPressed(engine::Payload payload);
    void onMessageUpdated(engine::Payload payload);
    void onErrorUpdated(engine::Payload payload);
    void onNetworkErrorUpdated(engine::Payload payload);
    void showExchangeOK(engine::Payload payload);
    void showExchangeError(engine::Payload payload);
    /// The store took the money: unless the server credits it within a moment, the player hears that it comes.
    void showPurchaseCompleting(engine::Payload payload);
    /// The purchase that the message window tells of has ended, and the window no longer tells of it.
    void onPurchaseEnded(engine::Payload payload);
    void onRegisterConfirmed(engine::Payload payload);
    void onAppWillAutoRetry(engine::Payload payload);
    void onAppDidAutoRetry(engine::Payload payload);
    void onAppAutoRetryExpired(engine::Payload payload);
    void onAppWillAutoReconnect(engine::Payload payload);
    void onAppDidEnterBackground(engine::Payload payload);
    void onAppDidAutoReconnect(engine::Payload payload) { onAppDidAutoRetry(payload); }
    void onAppAutoReconnectExpired(engine::Payload payload) { onAppAutoRetryExpired(payload); }
    void onVipBoxReward(engine::Payload payload);
    void onAddBlacklist(engine::Payload payload);
    void onDeleteBlacklist(engine::Payload payload);
    void onServerUnderMaintaince(engine::Payload payload);
    void onFlyIconFinishCallback(engine::Payload payload);
    /// Starts a flight of icons; `fast` takes the shorter times.
    void startIconFlight(const game::ui::FlyWidgets& icons, const std::string& finishNotification, bool fast);
    /// Moves the first reward tip of the queue on.
    void updateRewardTips();

    /// The reconnect panel over the screens; `clearScreens` first closes the input, the windows and the panels and
    /// goes back to the city.
    void showReconnectProgress(bool clearScreens);
    /// The back key on the layer's own dialogs and windows: the one in front closes alone. False when none shows.
    bool closeFrontOnBackKey();
    /// Takes the top window off the stack and the layer after it asked to close.
    void removeWindowAt(size_t index);
    /// Sets the mask from the window, in the scene's camera, and shows it.
    void showMaskFor(AbstractWindowWidget* window);
    /// Hides the window on top, and puts this one over it with the next tag, from the line below the top; a growing
    /// one starts from nothing.
    void stackWindow(AbstractWindowWidget* window, bool growing);
    bool onConfirmWindowClick(engine::Touch* touch);
    bool onBackWindowClick(engine::Touch* touch);
    /// Logs out and ends the app once the scene has faded.
    void leaveGame();
    /// Runs the action on the layer and lets it go; null does nothing.
    void runStoredAction(engine::Ref<engine::CallAction>& action);
    engine::CallAction* rechargeAction();
    /// Closes the text input and every window before the reconnect panel or window shows.
    void clearForReconnect();
    /// Moves the reconnect bar on by the frame's time.
    void advanceProgress(float seconds);
    /// Shows a fixed dialog over the mask, in the middle across and at this share of the layer's height.
    void showDialog(engine::Widget* dialog, float heightShare);
    /// Hides a fixed dialog with the mask.
    void hideDialog(engine::Widget* dialog);

    engine::Widget* messageWindow_ = nullptr;
    /// The product whose purchase the message window tells is being completed, while it tells that.
    std::optional<std::string> purchaseNoticeProduct_;
    engine::Widget* confirmWindow_ = nullptr;
    engine::Widget* backWindow_ = nullptr;
    /// When the app last went to the background, in client milliseconds; 0 once the reconnect after it began.
    int64_t leftAtMs_ = 0;
    engine::ColorLayer* mask_ = nullptr;
    engine::Ref<engine::Action> flipInAction_;
    engine::Ref<engine::Action> flipOutAction_;
    bool initialised_ = false;
    engine::Ref<engine::CallAction> confirmAction_;
    engine::Ref<engine::CallAction> cancelAction_;
    engine::Node* alarmSprite_ = nullptr;
    engine::Widget* progressPanel_ = nullptr;
    std::vector<AbstractWindowWidget*> windows_;
    int32_t nextWindowTag_ = kFirstWindowTag;
    engine::Node* effectNode_ = nullptr;
    /// Each held until it starts, or until the layer goes.
    std::deque<engine::Ref<engine::Sprite>> pendingToasts_;
    /// The lock of the waiting toasts; what taking one throws is logged as the layer's error.
    Guard toastGuard_{"PopupLayer"};
    /// The reward tips that wait or rise, each held until it has finished.
    std::vector<engine::Ref<engine::Widget>> rewardTips_;
    int32_t flyFinishedCount_ = 0;
    int32_t flyExpectedCount_ = 0;
    std::string flyFinishNotification_;
    /// The flight that counts: icons of an earlier one land without counting.
    int32_t flyFlight_ = 0;
    engine::Widget* itemDetailTip_ = nullptr;
    engine::ImageView* itemDetailBackground_ = nullptr;
    engine::ImageView* itemDetailArrows_[4] = {};
    int32_t itemDetailSide_ = 0;
};
