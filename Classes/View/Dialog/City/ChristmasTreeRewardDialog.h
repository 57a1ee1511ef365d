#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/Toolkit/FlyWidgets.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Widgets/Widget.h"

class RewardContent;

namespace engine {
class Button;
}  // namespace engine

/// The tree's reward, a row each, with copies of the pictures for their flight.
class ChristmasTreeRewardScrollView : public ScrollLayer {
public:
    static constexpr char kRowLayout[] = "new/vip_new_22_1";
    static constexpr float kRowHeight = 45;
    static constexpr float kViewHeight = 270;

    static ChristmasTreeRewardScrollView* create() { return createScreen<ChristmasTreeRewardScrollView>(); }
    ~ChristmasTreeRewardScrollView() override;

    bool init();
    void showReward(const std::shared_ptr<RewardContent>& reward);
    /// Hidden copies of the rows' pictures where they stand on the screen, with the picture of each.
    game::ui::FlyWidgets getFlyWidgets();
    bool onClick(engine::Touch* touch) override;

    size_t getRowCount() const { return icons.size(); }

private:
    float nextRowY = 0;
    game::ui::FlyWidgets icons;
    game::ui::FlyWidgets flyWidgets;
    std::vector<engine::Ref<engine::Widget>> heldCopies;
};

/// The seasonal tree: a countdown to the season's end, then its reward, which the player claims once.
class ChristmasTreeRewardDialog : public DialogFrame {
public:
    static constexpr char kWaitingLayout[] = "new/Popup_window_new_07_1";
    static constexpr char kRewardLayout[] = "new/christmas_ui_1_1";
    static constexpr double kWaitingHeightShare = 0.7;
    static constexpr double kRewardHeightShare = 0.55;
    enum RewardFlag : int32_t { kUnclaimed = 0, kClaimed = 1 };

    static ChristmasTreeRewardDialog* create() { return createScreen<ChristmasTreeRewardDialog>(); }

    /// The countdown to the season's end (server milliseconds), or the reward once it has passed.
    static void showWaiting(int64_t endTime);
    static void showReward();
    static ChristmasTreeRewardDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool isWindowShowing() override;
    void initWindow();
    void showWaitingWindow(int64_t endTime);
    void showRewardWindow();
    void onRewardUpdated(engine::Payload payload);
    void onRewardClaimed(engine::Payload payload);
    void updatePerSecond(float seconds);
    bool onClick(engine::Touch* touch) override;

    engine::Widget* getWaitingRoot() const { return waitingRoot; }
    engine::Widget* getRewardRoot() const { return rewardRoot; }
    engine::Button* getClaimButton() const { return claimButton; }
    ChristmasTreeRewardScrollView* getScrollView() const { return scrollView; }
    int32_t getRewardFlag() const { return rewardFlag; }

private:
    void claim();
    std::string timeLeft() const;

    engine::Widget* waitingRoot = nullptr;
    engine::Widget* rewardRoot = nullptr;
    engine::Widget* waitingPanel = nullptr;
    engine::Button* claimButton = nullptr;
    engine::Button* closeButton = nullptr;
    ChristmasTreeRewardScrollView* scrollView = nullptr;
    std::shared_ptr<RewardContent> reward;
    int64_t referenceTime = 0;
    int32_t waitingMode = 0;
    int32_t rewardFlag = kUnclaimed;
};
