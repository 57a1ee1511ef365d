#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Window/AbstractWindowWidget.h"

/// Tells the player at login that the kingdom is in a kingdom battle: the two kingdoms, their kings and the time left
/// of the phase.
class WorldKindomBattleWindow : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/king_battle_2";
    /// How the window counts down.
    enum Mode : int32_t { kNoPhase = 0, kPhaseOne = 1, kPhaseTwo = 2 };

    static WorldKindomBattleWindow* create() { return createScreen<WorldKindomBattleWindow>(); }
    bool init();

    void showKingdomBattleInfos();
    void updatePerSecond(float seconds);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    int32_t getMode() const { return mode_; }

private:
    /// The time left in "Label_5" while the phase runs; whether it does.
    bool showTimeLeft();

    int64_t phaseEnd_ = 0;
    int32_t mode_ = kNoPhase;
};
