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
    static AvatarUnlockDialog* create() { return createScreen<AvatarUnlockDialog>(); }
    ~AvatarUnlockDialog() override;

    static void showWindow();
    static AvatarUnlockDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool isWindowShowing() override;
    bool onClick(engine::Touch* touch) override;

    void showBuffWindow() { initWindow(); }
    void initWindow();
    void onUnlockAvatarHallOK(engine::Payload payload);

    /// An unlock by item waits for the server under the busy mark of its button.
    bool isUnlocking() const;
    engine::Widget* getWindow() const { return window; }
    engine::Button* getFreeButton() const { return freeButton; }
    engine::Button* getItemButton() const { return itemButton; }

private:
    engine::ColorLayer* mask = nullptr;
    engine::Widget* window = nullptr;
    engine::Button* freeButton = nullptr;
    engine::Button* itemButton = nullptr;
    bool freeUnlockOpen = false;
    int32_t ownedCount = 0;
    int32_t unlockItemId = 0;
    int32_t neededCount = 0;
};
