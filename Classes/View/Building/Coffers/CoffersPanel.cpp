/*
 * Has a panel lay its plan rows again whenever one of four deposit notes arrives, and stops
 * listening when the panel is destroyed.
 */
#include "Classes/View/Building/Coffers/CoffersPanel.h"

#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr const char* kDepositNotes[] = {note::kUiGoldStoreDataUpdated, note::kUiGoldStoreDepositUpdated,
                                         note::kUiGoldStoreDepositCompleted, note::kUiGoldStoreDepositCanceled};

}  // namespace

CoffersPanel::~CoffersPanel() { stopFollowingDeposits(); }

void CoffersPanel::followDeposits() {
    for (const char* name : kDepositNotes) observe(this, name, &CoffersPanel::onDepositChanged);
}

void CoffersPanel::stopFollowingDeposits() {
    for (const char* name : kDepositNotes) stopObserving(this, name);
}

// The list and firstRow are emptied along with the widgets, so neither keeps a pointer to a row
// that was taken away.
void CoffersPanel::clearPlanRows() {
    actualHeight = topBorder + bottomBorder;
    for (engine::Widget* row : depositRows) row->removeFromParent();
    depositRows.clear();
    firstRow = nullptr;
}
