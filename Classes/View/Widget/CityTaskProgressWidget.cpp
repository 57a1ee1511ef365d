/*
 * Shows a countdown and a bar of elapsed time between two moments in server seconds. setData
 * stores the span and refreshes the view, which draws the present state once and, if asked to
 * tick, schedules a redraw for each second.
 */
#include "Classes/View/Widget/CityTaskProgressWidget.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kCityTaskProgressLayout[] = "new/renwumianban_new5";

}  // namespace

bool CityTaskProgressWidget::init() {
    loadLayout(this, kCityTaskProgressLayout);
    return true;
}

void CityTaskProgressWidget::setData(int32_t buildingType, int64_t start, int64_t end, bool tick,
                                     const std::string& picture) {
    type = buildingType;
    startTime = start;
    endTime = end;
    ticking = tick;
    icon = picture;
    refreshView();
}

void CityTaskProgressWidget::showProgress() {
    // The time difference is in milliseconds and is cut to whole seconds before it is added, as
    // the start and end are in seconds.
    const int64_t now = client_timestamp_seconds() + GameUser::getInstance()->getTimeDiff() / kMsPerSecond;
    // Whole percents, as the deposit's seconds count them.
    fill({Fill::shown("ProgressBar_1"),
          Fill::percent("ProgressBar_1", static_cast<float>(elapsedPercent(now, startTime, endTime))),
          Fill::text("Label_2", getTimestampDeviationString(endTime * kMsPerSecond, true))});
}

void CityTaskProgressWidget::refreshView() {
    if (!ui_) return;
    if (type == kCoffer) fill({Fill::image("Image_3", "gold_icon")});
    fill({Fill::key("Label_1", "143605")});
    showProgress();
    if (ticking) schedule(&CityTaskProgressWidget::updatePerSecond, engine::Timing(1));
}

void CityTaskProgressWidget::updatePerSecond(float) {
    // The flag is checked again because refreshView starts the timer but does not stop it: after a
    // setData without ticking, a timer from an earlier one finds the flag off and changes nothing.
    if (ticking && ui_) showProgress();
}
