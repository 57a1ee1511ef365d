#pragma once

#include "Classes/View/Building/BuildingUnlockDialog.h"
#include "Engine/Core/NotificationCenter.h"

/// The two ways to open the avatar hall: for free once the stronghold is high enough, or with its unlock item.
class AvatarUnlockDialog : public UnlockDialogOf<AvatarUnlockDialog, ScreenId::AvatarUnlockDialog> {
public:
    /// The server's confirmation closes the dialog.
    void onUnlockAvatarHallOK(engine::Payload payload) { onUnlockBeastiaryOK(payload); }
};
