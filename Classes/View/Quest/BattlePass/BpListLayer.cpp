/*
 * Swaps or reuses the layout widget behind a list row and sizes the row to it before the row is
 * filled.
 */
#include "Classes/View/Quest/BattlePass/BpListLayer.h"

bool BpListRow::loadRow(engine::Widget*& slot, const char* layout, bool fresh) {
    if (fresh && slot) {
        if (slot->getParent()) slot->removeFromParent();
        slot = nullptr;
    }
    if (!slot) addWidget(this, slot, layout);
    ui_ = slot;
    if (!slot) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(slot->getContentSize());
    return true;
}
