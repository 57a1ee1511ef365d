#pragma once

#include "Classes/View/Building/BuildingUnlockDialog.h"

/// Offers to unlock the second barracks: for free once the stronghold stands high enough (while the switch allows
/// it), or with its unlock item, bought when the player has too few. It closes when the server confirms the unlock.
class Barrack2UnlockDialog : public UnlockDialogOf<Barrack2UnlockDialog, ScreenId::Barrack2UnlockDialog> {};
