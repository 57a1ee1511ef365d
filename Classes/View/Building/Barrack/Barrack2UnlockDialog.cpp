/*
 * Fills the common unlock dialog with the second barracks' building type, text keys and free
 * switch, and uses its screen id to find or close the open one.
 */
#include "Classes/View/Building/Barrack/Barrack2UnlockDialog.h"

#include "Classes/Config/Building/BuildingType.h"

Barrack2UnlockDialog::Barrack2UnlockDialog()
    : BuildingUnlockDialog({.screen = ScreenId::Barrack2UnlockDialog,
                            .buildingType = BuildingType::kSecondBarracks,
                            .titleKey = "145200",
                            .textKey = "145201",
                            .freeSwitch = "2barracks_free"}) {}

void Barrack2UnlockDialog::showWindow() {
    // Does nothing when no such dialog is found; it doesn't open one.
    if (Barrack2UnlockDialog* dialog = getPopupLayer()) dialog->initWindow();
}

Barrack2UnlockDialog* Barrack2UnlockDialog::getPopupLayer() {
    return popupOf<Barrack2UnlockDialog>(ScreenId::Barrack2UnlockDialog);
}

void Barrack2UnlockDialog::closeLayer() { closeInScene(ScreenId::Barrack2UnlockDialog); }
