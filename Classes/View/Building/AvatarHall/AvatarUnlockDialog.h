#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class ColorLayer;
class Sprite;
class Widget;
}  // namespace engine

/// The two ways to open the avatar hall: for free once the stronghold is high enough, or with its unlock item.
class AvatarUnlockDialog : public TouchChainNodeLayer {
public:
    /// How long an unlock by item waits for the server before the dialog takes taps again.
    static constexpr int64_t kWaitSeconds = 30;

    static AvatarUnlockDialog* create() { return createScreen<AvatarUnlockDialog>(); }
    ~AvatarUnlockDialog() override;

    static void showWindow();
    static AvatarUnlockDialog* getPopupLayer();
    static void closeLayer();

    void update(float seconds) override;
    bool init();
    bool isWindowShowing() override;
    bool onClick(engine::Touch* touch) override;

    void showBuffWindow() { initWindow(); }
    void initWindow();
    void onUnlockAvatarHallOK(engine::Payload payload);
    void onUnlockAvatarHallFailed(engine::Payload payload);

    bool isBusy() const { return busy; }
    engine::Widget* getWindow() const { return window; }
    engine::Button* getFreeButton() const { return freeButton; }
    engine::Button* getItemButton() const { return itemButton; }
    engine::Sprite* getSpinner() const { return spinner; }

private:
    void endWait();

    engine::ColorLayer* mask = nullptr;
    engine::Widget* window = nullptr;
    engine::Button* freeButton = nullptr;
    engine::Button* itemButton = nullptr;
    bool busy = false;
    bool freeUnlockOpen = false;
    engine::Sprite* spinner = nullptr;
    int32_t ownedCount = 0;
    int32_t unlockItemId = 0;
    int32_t neededCount = 0;
    /// When the unlock by item was sent, in milliseconds.
    int64_t busySince = 0;
};
