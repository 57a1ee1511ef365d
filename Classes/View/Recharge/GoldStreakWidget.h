#pragma once

#include <cstdint>
#include <functional>

#include "Classes/View/Recharge/RechargeContainerItemWidget.h"

/// The player's purchase-score level and its progress at the head of the store's list, overall or for the weekend.
class GoldStreakWidget : public UIWidget {
public:
    using ItemInfo = RechargeContainerItemWidget::ItemInfo;

    static GoldStreakWidget* create() { return createScreen<GoldStreakWidget>(); }

    bool init();
    /// Only a description of the gold streak kind is shown.
    void updateGoldStreak(const ItemInfo& info);
    bool onClick(engine::Touch* touch);
    void update(float seconds) override;
    void updateTime();
    void updateScore();
    void updateWeekScore();
    void updateProgress();

    std::function<void(const ItemInfo&)> onMoreClicked = [](const ItemInfo&) {};

private:
    void fillScorePanel(engine::Widget* panel, const char* titleKey, bool weekly) const;

    ItemInfo info;
    int64_t frameCount = 0;
};
