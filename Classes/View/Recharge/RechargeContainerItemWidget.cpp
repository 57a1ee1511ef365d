/*
 * Lets one table cell serve rows of all four kinds. updateItem stores the row's info, then reuses
 * or makes the matching row widget, gives it the callables and the data, and takes over its size.
 * The stored type afterwards decides which widget getRowWidget returns and where onClick sends a
 * touch, so both follow the last updateItem.
 */
#include "Classes/View/Recharge/RechargeContainerItemWidget.h"

#include "Classes/View/Recharge/GoldStreakWidget.h"
#include "Classes/View/Recharge/RechargeNormalBagWidget.h"
#include "Classes/View/Recharge/RechargeNormalItemWidget.h"
#include "Classes/View/Recharge/RechargeRichBagWidget.h"

namespace {

/// Takes a row widget out of its container and empties the slot.
template <class Row>
void dropRow(Row*& row) {
    if (!row) return;
    row->removeFromParent();
    // The slot is the cell's own field, passed by reference; left set, it would make rowOf reuse a
    // removed row.
    row = nullptr;
}

/// The row widget of the slot, made and added on first use.
template <class Row>
Row* rowOf(engine::Widget* container, Row*& row) {
    if (!row) {
        row = Row::create();
        // If create fails, the slot stays empty and the next update tries again.
        if (row) container->addChild(row);
    }
    return row;
}

}  // namespace

// The list takes its row heights from here without needing a row widget, so each number has to
// agree with the size of the real row.
float RechargeContainerItemWidget::getHeight(int32_t type) {
    switch (type) {
        case kGoldStreak: return 270;
        case kNormalBag: return 600;
        case kRichBag: return 993;
        case kNormalItem: return 230;
        default: return 0;
    }
}

bool RechargeContainerItemWidget::init() {
    if (!UIWidget::init()) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    return true;
}

void RechargeContainerItemWidget::keepOnly(int32_t type) {
    if (type != kGoldStreak) dropRow(goldStreak);
    if (type != kNormalBag) dropRow(normalBag);
    if (type != kRichBag) dropRow(richBag);
    if (type != kNormalItem) dropRow(normalItem);
}

void RechargeContainerItemWidget::updateItem(const ItemInfo& row) {
    info = row;
    if (info.type < kGoldStreak || info.type > kNormalItem) return;
    keepOnly(info.type);
    engine::Widget* shown = nullptr;
    switch (info.type) {
        case kGoldStreak:
            if (auto* streak = rowOf(this, goldStreak)) {
                // The callables are handed over on each update and before the data, so the owner
                // sets them on the cell before it calls updateItem.
                streak->onMoreClicked = onMoreClicked;
                streak->updateGoldStreak(info);
                shown = streak;
            }
            break;
        case kNormalBag:
            if (auto* bag = rowOf(this, normalBag)) {
                bag->onMoreClicked = onMoreClicked;
                bag->onBuyClicked = onBuyClicked;
                bag->updateBag(info);
                shown = bag;
            }
            break;
        case kRichBag:
            if (auto* rich = rowOf(this, richBag)) {
                rich->onMoreClicked = onMoreClicked;
                rich->onBuyClicked = onBuyClicked;
                rich->updateBag(info);
                shown = rich;
            }
            break;
        // Only kNormalItem gets here, since the range check has turned other values away.
        default:
            if (auto* item = rowOf(this, normalItem)) {
                item->onBuyClicked = onBuyClicked;
                item->updateItem(info);
                shown = item;
            }
            break;
    }
    if (shown) setContentSize(shown->getContentSize());
}

engine::Widget* RechargeContainerItemWidget::getRowWidget() const {
    switch (info.type) {
        case kGoldStreak: return goldStreak;
        case kNormalBag: return normalBag;
        case kRichBag: return richBag;
        case kNormalItem: return normalItem;
        default: return nullptr;
    }
}

bool RechargeContainerItemWidget::onClick(engine::Touch* touch) {
    // Before the first updateItem the info already says kNormalBag while no row exists, hence the
    // null checks.
    switch (info.type) {
        case kGoldStreak: return goldStreak && goldStreak->onClick(touch);
        case kNormalBag: return normalBag && normalBag->onClick(touch);
        case kRichBag: return richBag && richBag->onClick(touch);
        case kNormalItem: return normalItem && normalItem->onClick(touch);
        default: return false;
    }
}
