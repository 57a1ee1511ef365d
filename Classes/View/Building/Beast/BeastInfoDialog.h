#pragma once

#include <cstdint>
#include <functional>

#include "Classes/View/Building/Beast/BeastLists.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"

/// The effect lines of the beast that the information window shows.
class BeastInfoScrollView : public BeastDialogList {
public:
    static BeastInfoScrollView* create() { return createScreen<BeastInfoScrollView>(); }

    /// A beast without lines leaves those of an earlier show.
    void showReward(int32_t beastId);
};

/// One beast: its name, picture, whether the player has it (and a legendary beast's level) and its effects. Its
/// buttons buy the egg pack of a beast not held, or open the legendary beasts; a caller may make it a picker or a view
/// to read only.
class BeastInfoDialog : public DialogFrame {
public:
    static BeastInfoDialog* create() { return createScreen<BeastInfoDialog>(); }
    /// The dialog of the beast row, shown in the main scene; null without a main scene.
    static BeastInfoDialog* showWindow(int32_t beastId);

    bool init();
    bool onClick(engine::Touch* touch) override;

    void showBuffWindow(int32_t beastId);
    /// The button that hands the beast to the caller's callback instead.
    void showAllocation();
    /// Neither button: a view to read only.
    void hideAllBtn();
    void closeLayer();

    /// Called with the beast's id when the picker's button is tapped.
    std::function<void(int32_t)> allocationCallback = [](int32_t) {};

    int32_t getBeastConfigId() const { return beastId; }
    bool isAllocation() const { return allocation; }
    BeastInfoScrollView* getBody() const { return body; }

private:
    void initWindow();
    void buyEggs();
    void openLegendary();

    int32_t beastId = 0;
    bool allocation = false;
    BeastInfoScrollView* body = nullptr;
};
