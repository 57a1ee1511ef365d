#pragma once

#include "Classes/View/Building/BuildingUnlockDialog.h"

/// Offers to unlock the magic house: for free once the stronghold stands high enough (where the switch allows it),
/// or with its unlock item, bought when the player has too few. It closes when the server confirms the unlock.
class MagicHouseUnlockDialog : public UnlockDialogOf<MagicHouseUnlockDialog, ScreenId::MagicHouseUnlockDialog> {};
