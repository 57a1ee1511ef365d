#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"

class RewardContent;

/// Asks the player to share a post for one of up to four rewards. While the share is to come a frame walks over the
/// rewards; once it is done the frame stands on the one the server gave.
class FacebookFeedDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/Popup_window_new_18_1";
    static constexpr double kHeightShare = 0.55;
    static constexpr int32_t kRewardSlots = 4;
    /// The frame steps once in this many frames.
    static constexpr int64_t kFrameStep = 10;
    enum State : int32_t { kNotShared = 0, kShared = 1 };

    static FacebookFeedDialog* create() { return createScreen<FacebookFeedDialog>(); }

    static void showFBFeedDialog();
    /// Asks for the reward of the share that the platform reports as done.
    static void getFeedReward();
    static FacebookFeedDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    void initWindow();
    void showFeedWindow();
    void showReward(const std::shared_ptr<RewardContent>& reward);
    void doGetReward();
    void update(float seconds) override;
    bool onClick(engine::Touch* touch) override;

    int32_t getState() const { return state; }
    int32_t getShareId() const { return shareId; }
    /// The slot whose frame shows, or -1.
    int32_t getFramedSlot();

private:
    engine::Widget* slot(int32_t index);
    void share();

    int32_t state = kNotShared;
    int32_t shareId = 0;
    std::string feed;
    int32_t wonIndex = 0;
    int64_t frames = 0;
};
