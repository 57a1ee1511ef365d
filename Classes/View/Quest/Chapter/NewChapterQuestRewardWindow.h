#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/FlyingIcons.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/NotificationCenter.h"

/// The window in which the player collects the reward of a whole chapter: its rewards in a grid and one claim button.
/// Once the reward has come the icons fly to the menu, and the window gives way to the next chapter's opening dialogue
/// or to the chapter quest window on the next chapter.
class NewChapterQuestRewardWindow : public AbstractWindowWidget {
public:
    static constexpr size_t kRewardsPerRow = 5;

    static NewChapterQuestRewardWindow* create() { return createScreen<NewChapterQuestRewardWindow>(); }
    ~NewChapterQuestRewardWindow() override;

    bool init();
    void showWindowUIInfos(int32_t chapterId);
    game::ui::FlyWidgets getFlyWidgets() { return flyIcons.copies(); }
    void onRefreshUIAfterFlyIconsAniFinishCallback(engine::Payload payload);
    void onRewardClaimed(engine::Payload payload);
    void onClaimRefused(engine::Payload payload);

    bool onClickAndStay(engine::Touch* touch) override;
    bool onClickAndClose(engine::Touch* touch) override;

    bool isClaimed() const { return claimed; }
    size_t getRewardCount() const { return rewards.size(); }
    int32_t getNextChapterId() const { return nextChapterId; }

private:
    void claim();
    /// The window goes, and the chapter quest window opens again unless the next chapter's dialogue plays first.
    void closeAndContinue(bool dialogue);

    engine::Widget* root = nullptr;
    engine::Widget* iconTemplate = nullptr;
    std::vector<RewardContent::RewardInfo> rewards;
    int32_t chapterId = 0;
    int32_t nextChapterId = -1;
    game::ui::FlyingIcons flyIcons;
    bool claimed = false;
};
