#pragma once

#include "Classes/View/Building/BuildingUnlockDialog.h"
#include "Classes/View/CreateScreen.h"

/// Offers to unlock the second barracks: for free once the stronghold stands high enough (while the switch allows
/// it), or with its unlock item, bought when the player has too few. It closes when the server confirms the unlock.
class Barrack2UnlockDialog : public BuildingUnlockDialog {
public:
    Barrack2UnlockDialog();
    static Barrack2UnlockDialog* create() { return createScreen<Barrack2UnlockDialog>(); }
    static void showWindow();
    static Barrack2UnlockDialog* getPopupLayer();
    static void closeLayer();

    bool init() { return initUnlockDialog(); }
};
