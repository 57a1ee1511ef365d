/*
 * Sets up the shared unlock dialog with the magic house's texts, building type and free switch,
 * and reaches the open popup through its screen id.
 */
#include "Classes/View/Building/MagicHouse/MagicHouseUnlockDialog.h"

#include "Classes/Config/Building/BuildingType.h"

MagicHouseUnlockDialog::MagicHouseUnlockDialog()
    : BuildingUnlockDialog({.screen = ScreenId::MagicHouseUnlockDialog,
                            .buildingType = BuildingType::kMagicHouse,
                            .titleKey = "145100",
                            .textKey = "145101",
                            .freeSwitch = "migichouse_free"}) {}

// Without a dialog from getPopupLayer there is nothing to set up, and the call ends quietly.
void MagicHouseUnlockDialog::showWindow() {
    if (MagicHouseUnlockDialog* dialog = getPopupLayer()) dialog->initWindow();
}

MagicHouseUnlockDialog* MagicHouseUnlockDialog::getPopupLayer() {
    return popupOf<MagicHouseUnlockDialog>(ScreenId::MagicHouseUnlockDialog);
}

void MagicHouseUnlockDialog::closeLayer() { closeInScene(ScreenId::MagicHouseUnlockDialog); }
