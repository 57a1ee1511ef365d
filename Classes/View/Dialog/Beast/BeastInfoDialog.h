#pragma once

#include <cstdint>
#include <functional>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"

/// The information window of a beast row: its picture, name, kind and description, and, where the caller asks for it,
/// the button that assigns the beast.
class BeastInfoDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/beast_info_1";

    static BeastInfoDialog* create() { return createScreen<BeastInfoDialog>(); }
    /// The dialog of the beast row, shown in the main scene with its buttons hidden; null without a main scene.
    static BeastInfoDialog* showWindow(int32_t beastConfigId);

    bool init();
    bool onClick(engine::Touch* touch) override;
    void onExit() override;

    /// Shows the assign button, whose tap closes the dialog and hands the row's id to the callback.
    void showAllocation();
    /// Hides both buttons: a view to read only.
    void hideAllBtn();

    /// Called with the row's id when the assign button is tapped.
    std::function<void(int32_t)> allocationCallback = [](int32_t) {};

    int32_t getBeastConfigId() const { return beastConfigId; }

private:
    void showBeast(int32_t configId);
    void allocate();
    /// The window as high as what it shows.
    void fitWindow();

    int32_t beastConfigId = 0;
    /// The window's height with its buttons and an empty description.
    float windowHeight = 0;
};
