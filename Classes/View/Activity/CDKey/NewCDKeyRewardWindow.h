#pragma once

#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"

class CDKeyRewardDialog;

/// The reward of a redeemed gift code in a window of its own, over the popups: the reward dialog of the gift codes,
/// with its title, tips and rows, over the mask. Its buttons close it; any other tap is taken.
class NewCDKeyRewardWindow : public DialogFrame {
public:
    static NewCDKeyRewardWindow* create() { return createScreen<NewCDKeyRewardWindow>(); }

    /// Shows the window with the rewards of a redeemed code's reply; nothing without a main scene.
    static void showRewards(const ValueMap& reply);
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;
    bool isWindowShowing() override;

    /// Fills the dialog from the reply, as the gift codes' reply fills it; a dialog that lists an earlier reply gives
    /// way to a new one.
    void updateWindow(const ValueMap& reply);

    CDKeyRewardDialog* getDialog() const { return dialog_; }

private:
    /// A new, empty dialog in the middle of the window, over the mask.
    bool addDialog();

    CDKeyRewardDialog* dialog_ = nullptr;
};
