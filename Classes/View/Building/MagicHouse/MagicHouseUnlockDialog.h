#pragma once

#include "Classes/View/Building/BuildingUnlockDialog.h"
#include "Classes/View/CreateScreen.h"

/// Offers to unlock the magic house: for free once the stronghold stands high enough (where the switch allows it),
/// or with its unlock item, bought when the player has too few. It closes when the server confirms the unlock.
class MagicHouseUnlockDialog : public BuildingUnlockDialog {
public:
    MagicHouseUnlockDialog();
    static MagicHouseUnlockDialog* create() { return createScreen<MagicHouseUnlockDialog>(); }
    static void showWindow();
    static MagicHouseUnlockDialog* getPopupLayer();
    static void closeLayer();

    bool init() { return initUnlockDialog(); }
};
