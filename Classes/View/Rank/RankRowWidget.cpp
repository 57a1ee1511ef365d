/*
 * Fills a leaderboard row with its layout, its size and the lord or alliance behind it. An
 * uploaded portrait may not be stored yet when showHolder runs, so a row made with a portrait
 * keeps polling on a timer until the first picture it can apply, which ends the timer.
 */
#include "Classes/View/Rank/RankRowWidget.h"

#include "Classes/Config/RankDesc.h"
#include "Classes/View/Rank/RankRows.h"
#include "Classes/View/Toolkit/Widgets.h"

namespace {

constexpr float kRankPortraitCheckSeconds = 0.3f;

}  // namespace

RankRowWidget::~RankRowWidget() {
    if (withPortrait) unschedule(&RankRowWidget::doRefreshUISecs);
}

bool RankRowWidget::initRow(const char* layout, bool portrait) {
    if (!engine::Widget::init()) return false;
    engine::Widget* item = loadLayout(this, layout);
    if (!VERIFY(item)) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(item->getContentSize());
    withPortrait = portrait;
    if (withPortrait) schedule(&RankRowWidget::doRefreshUISecs, engine::Timing(kRankPortraitCheckSeconds));
    return true;
}

bool RankRowWidget::tapped(engine::Touch* touch) const { return ui_ && ui_is_clicked(ui_, touch); }

void RankRowWidget::hideHolder() { fill({Fill::hidden("Panel_group1"), Fill::hidden("Panel_group2")}); }

void RankRowWidget::showHolder(const game::rank::Holder& holder, const char* owner) {
    kind = holder.kind;
    if (kind == static_cast<int32_t>(RankTab::Alliance)) {
        fill({Fill::shown("Panel_group2")});
        game::rank::showFlag(child("Panel_group2"), holder.flagBanner1, holder.flagBanner2, holder.flagBanner3);
    } else if (kind == static_cast<int32_t>(RankTab::Player)) {
        fill({Fill::shown("Panel_group1")});
        customHead = game::rank::showPortrait(child("Panel_group1"), holder.customHead, holder.head, owner);
    }
}

void RankRowWidget::doRefreshUISecs(float) {
    // The timer starts in initRow, before showHolder has given the row a holder, so early ticks
    // must find nothing to do. An empty customHead also means that the built-in head is showing
    // and no upload is awaited.
    if (pictureApplied || !ui_ || kind != static_cast<int32_t>(RankTab::Player) || customHead.empty()) return;
    if (!game::rank::applyStoredPortrait(child("Panel_group1"), customHead)) return;
    pictureApplied = true;
    unschedule(&RankRowWidget::doRefreshUISecs);
}
