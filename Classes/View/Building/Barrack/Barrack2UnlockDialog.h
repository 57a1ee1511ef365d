#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
}

/// Offers to unlock the second barracks: for free once the stronghold stands high enough (while the switch allows
/// it), or with its unlock item, bought when the player has too few. It closes when the server confirms the unlock.
class Barrack2UnlockDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/build_monster_1_1";
    static constexpr double kHeightShare = 0.55;

    static Barrack2UnlockDialog* create() { return createScreen<Barrack2UnlockDialog>(); }
    static void showWindow();
    static Barrack2UnlockDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    void showBuffWindow() { initWindow(); }
    void initWindow();
    bool onClick(engine::Touch* touch) override;
    void onUnlocked(engine::Payload payload);

    /// While an unlock waits for the server under the busy mark of its button.
    bool isUnlocking() const;
    engine::Button* getFreeButton() const { return freeButton; }
    engine::Button* getItemButton() const { return itemButton; }
    bool isFreeOffered() const { return freeOffered; }

private:
    void unlockFree();
    void unlockWithItem();

    engine::Button* freeButton = nullptr;
    engine::Button* itemButton = nullptr;
    bool freeOffered = false;
    int32_t ownedCount = 0;
    int32_t unlockItemId = 0;
    int32_t neededCount = 0;
};
