#pragma once

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

/// The offer of the beastiary's unlock items: the unlock pack at its price in the store, or the beast unlock quests
/// that earn them. It closes once the beastiary is unlocked.
class NewBeastCageUnlockDialog : public DialogFrame {
public:
    static NewBeastCageUnlockDialog* create() { return createScreen<NewBeastCageUnlockDialog>(); }
    static NewBeastCageUnlockDialog* showWindow();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void initWindow();
    void refreshView();
    void onUnlockBeastiaryOK(engine::Payload payload);
    void onRefreshSpecialGiftInfoBack(engine::Payload payload);

private:
    void buy();
    void openQuests();
};
