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

CityTaskProgressWidget::~CityTaskProgressWidget() { unschedule(&CityTaskProgressWidget::updatePerSecond); }

bool CityTaskProgressWidget::init() {
    addWidget(this, layout, kCityTaskProgressLayout);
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

void CityTaskProgressWidget::showProgress(const char* function) {
    auto* bar = layout->findWidget<engine::LoadingBar>("ProgressBar_1");
    if (!bar) {
        logFailedCheck(__FILE_NAME__, function, __LINE__);
    } else {
        bar->setVisible(true);
        const int64_t now = client_timestamp_seconds() + GameUser::getInstance()->getTimeDiff() / kMsPerSecond;
        const int64_t span = endTime - startTime;
        bar->setPercent(span == 0 ? 0 : static_cast<float>(now - startTime) * 100 / static_cast<float>(span));
    }
    if (auto* countdown = layout->findWidget<engine::Text>("Label_2")) {
        game::ui::writeText(countdown, getTimestampDeviationString(endTime * kMsPerSecond, true));
    }
}

void CityTaskProgressWidget::refreshView() {
    if (!layout) return;
    if (type == kCoffer) ui_set_image(layout, "Image_3", "gold_icon");
    if (auto* title = layout->findWidget<engine::Text>("Label_1"); VERIFY(title)) {
        title->setVisible(true);
        game::ui::writeText(title, tr("143605"));
    }
    showProgress(__func__);
    if (ticking) schedule(&CityTaskProgressWidget::updatePerSecond, engine::Timing(1));
}

void CityTaskProgressWidget::updatePerSecond(float) {
    if (ticking && layout) showProgress(__func__);
}
