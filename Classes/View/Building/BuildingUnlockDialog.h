#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
}

/// The dialog that unlocks a building which the city holds locked: for free once the stronghold stands high enough
/// (while the building's switch allows it), or with the building's unlock item, bought when the player has too few.
/// It closes when the server confirms the unlock; a refusal or a lost answer gives its buttons back. Each building
/// gives its own texts, picture, switch, purchase and row of the scene: its `Spec`, one row of `kUnlockSpecs`.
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
        const char* picture = "";
        /// The row of the switch table whose presence offers the free unlock; its open state is not asked.
        const char* freeSwitch = "";
        /// The free button's two lines: what it does, and the stronghold level that it needs ({0}).
        const char* freeKey = "";
        const char* freeLevelKey = "";
        /// The item button's lines: what it does, and what it offers while the player holds too few.
        const char* itemKey = "";
        const char* buyKey = "";
        /// The special gift bag offered while the player holds too few; without one, the missing items are sold.
        const char* giftBag = "";
    };
    /// The dialog of each building that unlocks this way.
    static const Spec& specOf(ScreenId screen);

    void initWindow();
    void showBuffWindow() { initWindow(); }
    bool onClick(engine::Touch* touch) override;
    void onUnlockBeastiaryOK(engine::Payload payload);

    /// While an unlock waits for the server under the busy mark of its button.
    bool isUnlocking() const;
    engine::Button* getFreeButton() const { return freeButton; }
    engine::Button* getItemButton() const { return itemButton; }
    bool isFreeMode() const { return isFreeUnlock; }
    /// How many of its unlock item the building needs.
    int32_t getUnlockItemCount() const { return unlockItemCount; }

protected:
    explicit BuildingUnlockDialog(ScreenId screen) : spec_(specOf(screen)) {}
    /// The start of a dialog's init(): its frame, and the close on the server's confirmation.
    bool initUnlockDialog();

private:
    void unlockFree();
    void unlockWithItem();
    void close() const { closeInScene(spec_.screen); }

    const Spec& spec_;
    engine::Button* freeButton = nullptr;
    engine::Button* itemButton = nullptr;
    bool isFreeUnlock = false;
    int32_t ownedCount = 0;
    int32_t unlockItemId = 0;
    int32_t unlockItemCount = 0;
};

/// One building's unlock dialog: its row of the main scene, and what the city and the scene call on it.
template <class Self, ScreenId Screen>
class UnlockDialogOf : public BuildingUnlockDialog {
public:
    static Self* create() { return createScreen<Self>(); }
    static void showWindow() {
        if (Self* dialog = getPopupLayer()) dialog->initWindow();
    }
    static Self* getPopupLayer() { return popupOf<Self>(Screen); }
    static void closeLayer() { closeInScene(Screen); }

    bool init() { return initUnlockDialog(); }

protected:
    UnlockDialogOf() : BuildingUnlockDialog(Screen) {}
};

/// Opens the beastiary, where the newer beast cage offer does not stand in for it.
class BeastUnlockDialog : public UnlockDialogOf<BeastUnlockDialog, ScreenId::BeastUnlockDialog> {};
/// Opens the showroom of gear sets.
class ShowroomUnlockDialog : public UnlockDialogOf<ShowroomUnlockDialog, ScreenId::ShowroomUnlockDialog> {};
/// Opens the temple.
class TempleUnlockDialog : public UnlockDialogOf<TempleUnlockDialog, ScreenId::TempleUnlockDialog> {};
/// Opens the black market.
class BlackMarketUnlockDialog : public UnlockDialogOf<BlackMarketUnlockDialog, ScreenId::BlackMarketUnlockDialog> {};
