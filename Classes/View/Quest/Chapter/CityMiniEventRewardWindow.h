#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Window/AbstractWindowWidget.h"

/// The pop-up of a finished errand of the city: a burst of light, then the errand's notice (name, story, picture and
/// the button that leads on) and its rewards.
class CityMiniEventRewardWindow : public AbstractWindowWidget {
public:
    static CityMiniEventRewardWindow* create() { return createScreen<CityMiniEventRewardWindow>(); }
    /// Made and filled for the errand, as the city opens it.
    static CityMiniEventRewardWindow* create(int32_t eventId);

    bool init();
    /// Builds nothing without the errand's data, its row or a headquarters; such an empty pop-up closes itself.
    void showWindow(int32_t eventId);

    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    int32_t getEventId() const { return eventId; }
    engine::Widget* getRewardPanel() const { return rewardPanel; }
    engine::Widget* getInfoPanel() const { return infoPanel; }

private:
    engine::Widget* rewardPanel = nullptr;
    engine::Widget* infoPanel = nullptr;
    int32_t eventId = 0;
};
