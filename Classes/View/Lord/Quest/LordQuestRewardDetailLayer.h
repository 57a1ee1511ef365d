#pragma once

#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"

namespace engine {
class ColorLayer;
}  // namespace engine

/// A small window that lists rewards as icons, five to a row: what a lord quest's march brought home.
class LordQuestRewardDetailLayer : public TouchChainNodeLayer {
public:
    static constexpr char kWindowLayout[] = "new/lord_quest_popwindow_reward_1";
    static constexpr float kIconSize = 95;
    static constexpr size_t kPerRow = 5;

    static LordQuestRewardDetailLayer* create() { return createScreen<LordQuestRewardDetailLayer>(); }
    ~LordQuestRewardDetailLayer() override;
    bool init();

    static void showRewardDetailInfo(const std::vector<RewardContent::RewardInfo>& rewards);
    static LordQuestRewardDetailLayer* getPopupLayer();
    void initWindow();
    void showBaseUIInit() { initWindow(); }
    void showItemDetailInfoByReward(const std::vector<RewardContent::RewardInfo>& rewards);
    static void closeLayer();
    bool isWindowShowing() override;
    bool closeOnBackKey() override;
    /// Every touch is the window's: the close button and a touch outside the window close it.
    bool onClick(engine::Touch* touch) override;

    engine::Widget* getWindow() const { return window; }

private:
    engine::ColorLayer* mask = nullptr;
    engine::Widget* window = nullptr;
};
