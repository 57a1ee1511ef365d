/*
 * Fills the purchase-score row in one of two variants, Panel_font1 for the weekend and Panel_font2
 * otherwise. updateGoldStreak stores the row first, because the other methods choose by its
 * isWeekend. Texts and percentages come from the recharge helpers, and the frame update renews
 * only the weekend's remaining time.
 */
#include "Classes/View/Recharge/GoldStreakWidget.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/View/Recharge/RechargeRows.h"
#include "Classes/View/Toolkit/Switches.h"

namespace {

constexpr char kGoldStreakLayout[] = "new/recharge_new08_1";

}  // namespace

bool GoldStreakWidget::init() {
    if (!UIWidget::init() || !loadLayout(this, kGoldStreakLayout)) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(ui_->getContentSize());
    fill({Fill::key("Label_more", "B100221")});
    scheduleUpdate();
    return true;
}

void GoldStreakWidget::updateGoldStreak(const ItemInfo& row) {
    // A row of another kind leaves the stored row and the display as they were.
    if (row.type != RechargeContainerItemWidget::kGoldStreak) return;
    info = row;
    if (info.isWeekend) {
        updateWeekScore();
    } else {
        updateScore();
    }
    fill({Fill::shown("Image_icon1", !info.isWeekend), Fill::shown("Image_icon2", info.isWeekend),
          Fill::text("Label_lv", recharge::streakLevelText(info.isWeekend))});
    updateProgress();
}

void GoldStreakWidget::updateScore() {
    if (info.isWeekend) return;
    fill({Fill::hidden("Panel_font1"), Fill::shown("Panel_font2")});
    fillScorePanel(child("Panel_font2"), "202306", false);
    updateProgress();
}

void GoldStreakWidget::updateWeekScore() {
    if (!info.isWeekend) return;
    fill({Fill::shown("Panel_font1"), Fill::hidden("Panel_font2")});
    fillScorePanel(child("Panel_font1"), "202310", true);
    updateTime();
    updateProgress();
}

// The title of the variant, and below the highest level the gold still needed.
void GoldStreakWidget::fillScorePanel(engine::Widget* panel, const char* titleKey, bool weekly) const {
    if (!panel) return;
    const std::string needed = recharge::streakNeededText(weekly);
    // An empty text hides the label, so that an amount from an earlier fill does not stay on it.
    fill(panel, {Fill::key("Label_top", titleKey),
                 needed.empty() ? Fill::hidden("Label_text") : Fill::text("Label_text", needed)});
}

void GoldStreakWidget::updateTime() {
    const auto score = RechargeDataManager::getInstance()->getPurchaseScore();
    engine::Widget* panel = child("Panel_font1");
    // The frame update comes here for either variant, and possibly before a score exists, so these
    // cases end quietly.
    if (!info.isWeekend || !score || !panel) return;
    fill(panel, {Fill::text("Label_time", recharge::streakTimeText())});
}

void GoldStreakWidget::updateProgress() {
    if (!RechargeDataManager::getInstance()->getPurchaseScore() || !child("ProgressBar_1")) return;
    fill({Fill::percent("ProgressBar_1", recharge::streakPercent(info.isWeekend))});
}

void GoldStreakWidget::update(float) {
    // The count is tested before it grows: the first frame refreshes at once, then one frame in
    // every kCountdownFrames.
    if (frameCount++ % recharge::kCountdownFrames == 0) updateTime();
}

bool GoldStreakWidget::onClick(engine::Touch* touch) {
    // The handler gets the row stored last, not the one that was shown when it was set.
    return onClicks(touch, {{"Button_more", "", [this] { onMoreClicked(info); }}});
}
