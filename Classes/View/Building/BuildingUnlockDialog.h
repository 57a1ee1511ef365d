#pragma once

#include <cstdint>

#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
}

/// The dialog that unlocks a building which the city holds locked: for free once the stronghold stands high enough
/// (while the building's switch allows it), or with the building's unlock item, bought when the player has too few.
/// It closes when the server confirms the unlock. Each building gives its own texts, switch and row of the scene.
class BuildingUnlockDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/build_monster_1_1";
    static constexpr double kHeightShare = 0.55;

    /// What sets one building's dialog apart.
    struct Spec {
        ScreenId screen;
        int32_t buildingType = 0;
        const char* titleKey = "";
        const char* textKey = "";
        /// The row of the switch table whose presence offers the free unlock; its open state is not asked.
        const char* freeSwitch = "";
    };

    void initWindow();
    void showBuffWindow() { initWindow(); }
    bool onClick(engine::Touch* touch) override;
    void onUnlockBeastiaryOK(engine::Payload payload);

    /// While an unlock waits for the server under the busy mark of its button.
    bool isUnlocking() const;
    engine::Button* getFreeButton() const { return freeButton; }
    engine::Button* getItemButton() const { return itemButton; }
    bool isFreeMode() const { return freeMode; }

protected:
    explicit BuildingUnlockDialog(const Spec& spec) : spec_(spec) {}
    /// The start of a dialog's init(): its frame, and the close on the server's confirmation.
    bool initUnlockDialog();

private:
    void unlockFree();
    void unlockWithItem();
    void close() const { closeInScene(spec_.screen); }

    Spec spec_;
    engine::Button* freeButton = nullptr;
    engine::Button* itemButton = nullptr;
    bool freeMode = false;
    int32_t ownedCount = 0;
    int32_t unlockItemId = 0;
    int32_t unlockItemCount = 0;
};
