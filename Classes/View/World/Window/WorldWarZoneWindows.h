#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/World/Window/NewWorldWindow.h"

/// The choice of how long a rally waits for its members before it sets out, offered as the march is prepared.
class WorldTeamRallyWindow : public NewWorldWindow {
public:
    /// One offered waiting time: its panel, its tick and its number (1 to 5).
    struct TeamRallyCheckBox {
        engine::Widget* panel = nullptr;
        engine::Widget* tick = nullptr;
        std::string name;
        int32_t option = 0;
    };

    static WorldTeamRallyWindow* create() { return createScreen<WorldTeamRallyWindow>(); }
    bool init();
    bool onClickAndClose(engine::Touch* touch) override;
    bool doOnClickAndStay(engine::Touch* touch) override;

    int32_t getSelectedOption() const { return selectedOption_; }
    const std::vector<TeamRallyCheckBox>& getOptions() const { return options_; }

private:
    void showTicks();
    void confirm();

    std::vector<TeamRallyCheckBox> options_;
    int32_t selectedOption_ = 1;
};

/// What the war zone is, with the move of the city into it; a battle server's zone sells its gate item first.
class WorldWarZoneWindow : public NewWorldWindow {
public:
    static WorldWarZoneWindow* create() { return createScreen<WorldWarZoneWindow>(); }
    bool init();
    bool onClickAndClose(engine::Touch* touch) override;
    bool onBookmarkClick(engine::Touch* touch) override;
    bool doOnClickAndStay(engine::Touch* touch) override;

private:
    void moveCityHere();
};

/// The war zone's rules, in a text alone.
class WorldWarZoneInfoWindow : public NewWorldWindow {
public:
    static WorldWarZoneInfoWindow* create() { return createScreen<WorldWarZoneInfoWindow>(); }
    bool init();
    bool onClickAndClose(engine::Touch* touch) override;
};
