#pragma once

#include <cstdint>

#include "Classes/View/Window/AbstractWindowWidget.h"

/// Asks, as a march leaves without the lord who could go, whether the lord goes along; it answers by notification.
class TakeHeroWindow : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/league_main_Popup_window_10_1";

    static TakeHeroWindow* create();
    bool init();

    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

private:
    engine::Widget* body = nullptr;
};

/// The tip before gathering gold or trophies, which the player may stop for good; it answers by notification.
class GatherGoldTipWindow : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/league_main_07_league_war13_1";
    /// Where the body stands in the window for the two tiles it is shown for.
    static constexpr float kBodyY = -73;

    static GatherGoldTipWindow* create();
    bool init();

    /// 8 gold or 12 trophy; another type is kept and changes nothing.
    void setType(int32_t type);
    int32_t getType() const { return tileType; }

    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

private:
    engine::Widget* body = nullptr;
    int32_t tileType = 0;
};
