#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
}  // namespace engine

/// What the two dialogs that spend an item on a hero share: the item, what the player owns of it and what is needed,
/// and a confirm that starts the unlock when there are enough and leads to the gift bag that sells it otherwise. Both
/// close when the heroes' data has been updated.
class UnlockHeroDialogBase : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/lords_popwindow_01_1";
    static constexpr double kHeightShare = 0.6;

    bool init();
    bool onClick(engine::Touch* touch) override;
    void initWindow();
    void onHatchOK(engine::Payload payload);

    bool canUnlockNow() const { return canUnlock; }
    engine::Widget* getConfirmPanel() const { return confirmPanel; }

protected:
    /// Fills the window for `count` of the item; false when the item has no row.
    bool showItem(int32_t itemId, int32_t count, const std::string& shortKey);
    /// Starts the unlock; the confirm's busy mark is already on.
    virtual void unlock() = 0;
    virtual void close() = 0;

    int32_t itemId = 0;
    bool canUnlock = false;
    engine::Widget* confirmPanel = nullptr;
    engine::Button* confirmButton = nullptr;

private:
    void confirm();
};

/// Unlocks a hero of the hero hall.
class UnlockHeroDialog : public UnlockHeroDialogBase {
public:
    static UnlockHeroDialog* create() { return createScreen<UnlockHeroDialog>(); }

    static void showWindow(int32_t itemId, int32_t count, int32_t heroId);
    static UnlockHeroDialog* getPopupLayer();
    static void closeLayer();

    void showBuffWindow(int32_t itemId, int32_t count, int32_t heroId);

private:
    void unlock() override;
    void close() override { closeLayer(); }

    int32_t heroId = 0;
};

/// Unlocks the lord's next level once the lord's experience is full.
class UnlockHeroLevelDialog : public UnlockHeroDialogBase {
public:
    static UnlockHeroLevelDialog* create() { return createScreen<UnlockHeroLevelDialog>(); }

    static void showWindow(int32_t itemId, int32_t count, int32_t level);
    static UnlockHeroLevelDialog* getPopupLayer();
    static void closeLayer();

    void showBuffWindow(int32_t itemId, int32_t count, int32_t level);

private:
    void unlock() override;
    void close() override { closeLayer(); }
};
