#pragma once

#include <cstdint>

#include "Classes/View/Building/Beast/BeastLists.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

/// Asks to hatch one egg, with what hatching needs; without it the button leads to the store.
class HatchConfirmDialog : public DialogFrame {
public:
    static HatchConfirmDialog* create() { return createScreen<HatchConfirmDialog>(); }
    static HatchConfirmDialog* showWindow(int32_t itemId);
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void showBuffWindow(int32_t itemId);
    void onHatchOK(engine::Payload payload);

    bool canHatch() const { return canHatch_; }
    engine::Widget* getActionButton() const { return actionButton; }

private:
    void initWindow();

    int32_t itemId = 0;
    bool canHatch_ = false;
    engine::Widget* actionButton = nullptr;
};

/// The list of a hatched beast's effect lines.
class HatchSuccessScrollView : public BeastDialogList {
public:
    static HatchSuccessScrollView* create() { return createScreen<HatchSuccessScrollView>(); }

    void showReward(int32_t beastId);
};

/// What a hatch gave: a new beast with its effects, or the item that a beast the player has turned into.
class HatchSuccessDialog : public DialogFrame {
public:
    static HatchSuccessDialog* create() { return createScreen<HatchSuccessDialog>(); }
    static HatchSuccessDialog* showWindow(int32_t beastId, int32_t itemId, int32_t count);
    /// Shows what the egg `itemId` hatched into when the "hatch_egg_ok" reply is that egg's; false for another reply,
    /// which the asking window lets pass.
    static bool showHatchResult(engine::Payload payload, int32_t itemId);

    bool init() { return initFrame(); }
    bool onClick(engine::Touch* touch) override;

    void showBuffWindow(int32_t beastId, int32_t itemId, int32_t count);
    void closeLayer();

    HatchSuccessScrollView* getBody() const { return body; }

private:
    HatchSuccessScrollView* body = nullptr;
    engine::Widget* textBlock = nullptr;
    float windowHeight = 0;
};
