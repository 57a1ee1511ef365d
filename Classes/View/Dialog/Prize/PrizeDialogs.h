#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/Toolkit/FlyWidgets.h"
#include "Classes/View/Widget/RefilledWindow.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"

namespace engine {
class Button;
}  // namespace engine

// The timed gifts of the HUD's gift button: the prize for time online, its variant that asks a guest to bind an
// account first, and the secret prize. Each closes once its claim has been answered or refused.

/// What the timed gifts' dialogs share: a claim that closes the dialog once it has been answered or refused, and, for
/// those with a countdown, a tick each second.
class PrizeDialog : public DialogFrame, public game::ui::RefilledWindow {
public:
    void update(float seconds) override;
    /// The window, which each show of the prize fills again in place.
    engine::Node* filledPart() override { return getWindowNode(); }
    /// Each second while the dialog ticks.
    virtual void updatePerSecond() {}
    void onOnlinePrizeUpdated(engine::Payload payload);

    /// Whether a claim waits for its answer: the claim button's busy mark, which ends however the claim ends.
    bool isClaiming() const;

protected:
    /// The start of init(): the frame over the menu's top bar, closing as the dialog of that row once the prize has
    /// changed; `ticking` starts the tick.
    bool initPrizeDialog(ScreenId id, bool ticking);
    /// Starts the claim's wait on the claim button; false without the button or while it waits already.
    bool startClaim();

    engine::Button* claimButton = nullptr;

private:
    ScreenId screen_{};
    /// Set once the prize has changed: the dialog goes on the main scene's next pass, and takes no claim meanwhile.
    bool closing = false;
    float sinceSecond = 0;
};

/// The prize for time online: a countdown until it is ready, then the reward and its claim.
class OnlinePrizeRewardDialog : public PrizeDialog {
public:
    static constexpr char kLayout[] = "new/Popup_window_new_07_1";
    /// Where the window's middle stands, as a share of the screen's height.
    static constexpr double kHeightShare = 0.55;
    enum Mode : int32_t { kNone = 0, kWaiting = 1, kReward = 2 };

    static OnlinePrizeRewardDialog* create() { return createScreen<OnlinePrizeRewardDialog>(); }
    ~OnlinePrizeRewardDialog() override;

    /// The countdown to the prize's end time (server milliseconds); nothing without a main scene.
    static void showWaiting(int64_t end);
    /// The ready prize and its claim; nothing without a main scene.
    static void showReward();
    static OnlinePrizeRewardDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Node* newFilled() override;

    void initWindow();
    void showWaitingWindow(int64_t end);
    void showRewardWindow();
    void updatePerSecond() override;
    void doClaimReward();

    Mode getMode() const { return mode; }
    size_t getRewardIconCount() const { return rewardIcons.size(); }

private:
    void releaseRewardIcons();
    /// Fresh copies of the held ones for one flight: a copy that has flown is moved and faded, and may still fly.
    game::ui::FlyWidgets flightIcons();

    /// Hidden copies of the reward's picture, held for their flight, with the picture of each.
    game::ui::FlyWidgets rewardIcons;
    std::vector<engine::Ref<engine::Widget>> heldIcons;
    /// The copies of the last flight.
    std::vector<engine::Ref<engine::Widget>> flyingIcons;
    engine::Widget* waitingPanel = nullptr;
    int64_t endTime = 0;
    Mode mode = kNone;
};

/// The secret prize: its reward and claim, until its end time.
class SecretPrizeRewardDialog : public PrizeDialog {
public:
    static constexpr char kLayout[] = "new/Popup_window_new_07_1";
    static constexpr double kHeightShare = 0.55;

    static SecretPrizeRewardDialog* create() { return createScreen<SecretPrizeRewardDialog>(); }

    /// Nothing without a main scene.
    static void showWaiting(int64_t end);
    static SecretPrizeRewardDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Node* newFilled() override;

    void initWindow();
    void showWaitingWindow(int64_t end);
    void updatePerSecond() override;
    void doClaimReward();

private:
    engine::Widget* countdownPanel = nullptr;
    int64_t endTime = 0;
};

/// The prize for binding an account: a guest is asked to bind one, a bound player claims it.
class OnlinePrizeRegisterDialog : public PrizeDialog {
public:
    static constexpr char kLayout[] = "new/register_new_18_1";
    static constexpr double kHeightShare = 0.55;
    enum Mode : int32_t { kNone = 0, kRegister = 1, kClaim = 2 };

    static OnlinePrizeRegisterDialog* create() { return createScreen<OnlinePrizeRegisterDialog>(); }

    /// Nothing without a main scene.
    static void showReward();
    static OnlinePrizeRegisterDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Node* newFilled() override;

    void initWindow();
    void showRewardWindow();
    void updateForUnregisted();
    void updateForUnclaim();
    void doRegister();
    void doClaimReward();

    Mode getMode() const { return mode; }

private:
    Mode mode = kNone;
};
