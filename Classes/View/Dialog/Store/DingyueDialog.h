#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
}  // namespace engine

/// The gold club: a subscription bought in the store in one of three packages, with four effects and a reward for each
/// day of a week and one for the whole week. It shows the subscription in force, a renewal offer for a day after it
/// ended, or the offer of the three packages; the record is asked for at every opening.
class DingyueDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/gold_clup_01_1";
    static constexpr char kPayLayout[] = "new/gold_clup_03_1";
    static constexpr char kEffectsLayout[] = "new/gold_clup_07_1";
    static constexpr char kDaysLayout[] = "new/gold_clup_02_1";
    /// The record's rewards: one for each day of the week and the week's bonus.
    static constexpr size_t kRewardCount = 8;
    static constexpr int32_t kDaysInWeek = 7;
    static constexpr int32_t kEffectCount = 4;
    static constexpr int32_t kInForce = 1;
    /// How long after its end an ended subscription is offered for renewal.
    static constexpr int64_t kRenewalMs = 86400000;

    static DingyueDialog* create() { return createScreen<DingyueDialog>(); }

    /// Opens the dialog and asks for the record; `target` counts the next reward down meanwhile.
    static void showWaiting(int64_t target);
    static DingyueDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;
    /// The countdowns follow the clock every frame as well as every second.
    void update(float seconds) override;

    void initWindow();
    void showWaitingWindow(int64_t target);
    void onInfoUpdated(engine::Payload payload);
    void showPayPanel();
    void updatePerSecond(float seconds);

    engine::Widget* getPayContainer() const { return payContainer; }
    engine::Widget* getDaysPanel() const { return daysPanel; }
    engine::Widget* getEffectsPanel() const { return effectsPanel; }

private:
    /// The labels of the day slots, which the record does not change.
    void fillDayCaptions();
    void showDays(int32_t day, int32_t& received);
    void showEffects(bool inForce);
    void showInForce(int32_t day);
    void showRenewal(int32_t day, int32_t received);
    void buy(const std::string& productId);

    engine::Widget* payContainer = nullptr;
    engine::Widget* daysPanel = nullptr;
    engine::Widget* effectsPanel = nullptr;
    engine::Widget* inForcePanel = nullptr;
    engine::Widget* renewalPanel = nullptr;
    int64_t rewardTarget = 0;
    int64_t renewalTarget = 0;
    /// The packages' panels of the purchase offer, with the product of each.
    std::vector<std::pair<engine::Widget*, std::string>> options;
    engine::Button* firstHelpButton = nullptr;
    engine::Button* secondHelpButton = nullptr;
    engine::Button* renewalButton = nullptr;
};
