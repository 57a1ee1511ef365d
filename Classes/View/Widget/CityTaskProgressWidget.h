#pragma once

#include <cstdint>
#include <string>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Widget/UIWidget.h"

/// The bubble over the coffer while a deposit runs: a countdown to its end and a bar of the time gone by.
class CityTaskProgressWidget : public UIWidget {
public:
    static constexpr int32_t kCoffer = BuildingType::kGoldStore;

    CREATE_WITH_INIT(CityTaskProgressWidget)
    bool init();

    /// Times in server seconds; a ticking bubble refreshes once a second.
    void setData(int32_t type, int64_t startTime, int64_t endTime, bool ticking, const std::string& icon);
    void refreshView();
    void updatePerSecond(float seconds);
    void update(float) override {}

private:
    /// The bar and the countdown for the time now.
    void showProgress();

    int64_t startTime = 0;
    int64_t endTime = 0;
    bool ticking = false;
    std::string icon;
    int32_t type = 0;
};
