#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class Widget;
}  // namespace engine

/// The welcome-back gift, a row for each of its rewards. It only shows: every tap on it is taken.
class RecallRewardScrollView : public ScrollLayer {
public:
    /// Each row takes this much of the list.
    static constexpr float kRowStep = 50;

    static RecallRewardScrollView* create() { return createScreen<RecallRewardScrollView>(); }

    bool init() { return true; }
    bool onClick(engine::Touch* touch) override;
    void updateHeight(int32_t top, int32_t bottom);
    void showReward();

    const std::vector<engine::Widget*>& getRows() const { return rows; }

private:
    float rowX = 0;
    float cursorY = 0;
    std::vector<engine::Widget*> rows;
};

/// The returning player's side of the recall: how long they were away and when they came back, the countdown of the
/// offer, and the gift, claimed with one button. A claimed gift leads on to recalling friends.
class RecallRewardLayer : public TouchChainMiddleLayer {
public:
    static RecallRewardLayer* create() { return createScreen<RecallRewardLayer>(); }
    ~RecallRewardLayer() override;

    bool init();
    /// Asks for the recall's record, unless it is already being asked for.
    void showLayer();
    void onEventListUpdated(engine::Payload payload);
    void onGetRewardOK(engine::Payload payload);
    void updatePerSecond(float delta);
    bool onClick(engine::Touch* touch) override;
    void showRewardView();
    void initPersonalRewardView();
    /// Wraps a text block at the column's width, from its upper left corner; its whole height.
    static int32_t initFormat(engine::Widget* block);

    engine::Button* getClaimButton() const { return claimButton; }
    RecallRewardScrollView* getRewardList() const { return rewardList; }
    float getListHeight() const { return listHeight; }

private:
    void claim();

    engine::Widget* background = nullptr;
    engine::Widget* topText = nullptr;
    int32_t topHeight = 0;
    engine::Widget* countdownPanel = nullptr;
    engine::Widget* secondText = nullptr;
    int32_t secondHeight = 0;
    engine::Widget* claimPanel = nullptr;
    engine::Button* claimButton = nullptr;
    float listHeight = 0;
    RecallRewardScrollView* rewardList = nullptr;
};
