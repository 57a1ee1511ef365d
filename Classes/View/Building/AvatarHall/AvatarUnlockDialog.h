#pragma once

#include <cstdint>

#include "Classes/View/Building/BuildingUnlockDialog.h"
#include "Engine/Core/NotificationCenter.h"

/// The two ways to open the avatar hall: for free once the stronghold is high enough, or with its unlock item.
class AvatarUnlockDialog : public UnlockDialogOf<AvatarUnlockDialog, ScreenId::AvatarUnlockDialog> {
public:
    /// The server's confirmation closes the dialog.
    void onUnlockAvatarHallOK(engine::Payload payload) { onUnlockBeastiaryOK(payload); }
    /// Whether the free unlock is offered: the switch "avatarhall_free" is present.
    bool freeUnlockOpen() const { return isFreeMode(); }
    /// How many unlock items the hall needs.
    int32_t neededCount() const { return getUnlockItemCount(); }
};
