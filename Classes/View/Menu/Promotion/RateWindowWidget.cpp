#include "Classes/View/Menu/Promotion/RateWindowWidget.h"

#include <array>
#include <string>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/ScopeGuard.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Toolkit/Widgets.h"

namespace {

constexpr char kRateLayout[] = "new/more_004_1";
constexpr int32_t kStars = 5;
/// The attribution events of one to five stars.
constexpr std::array<const char*, kStars> kStarEvents{"rate01", "rate02", "rate03", "rate04", "rate05"};

}  // namespace

bool RateWindowWidget::init() {
    loadLayout(this, kRateLayout);
    setAnchorPoint(engine::anchors::kBottomLeft);
    if (!VERIFY(ui_)) return true;
    setContentSize(ui_->getContentSize());
    fill({Fill::key("Label_table", "203100"), Fill::lines("Label_1", "203101"), Fill::lines("Label_2", "203102"),
          Fill::key("Button_bt", "B100252"), Fill::bright("Button_bt", false)});
    rateButton = child("Button_bt");
    for (int32_t star = 1; star <= kStars; ++star) starPanels.push_back(child("Panel_" + std::to_string(star)));
    lightStars(0);
    return true;
}

bool RateWindowWidget::canBeClosed(engine::Touch* touch) { return clicked("Button_close", touch); }

void RateWindowWidget::lightStars(int32_t count) {
    if (count > static_cast<int32_t>(starPanels.size())) return;
    for (int32_t index = 0; index < static_cast<int32_t>(starPanels.size()); ++index) {
        if (VERIFY(starPanels[index])) fill(starPanels[index], {Fill::shown("Image_b", index < count)});
    }
}

bool RateWindowWidget::onClick(engine::Touch* touch) {
    if (onClicks(touch, {{"Panel_1", "", [this] { chooseStars(1); }},
                         {"Panel_2", "", [this] { chooseStars(2); }},
                         {"Panel_3", "", [this] { chooseStars(3); }},
                         {"Panel_4", "", [this] { chooseStars(4); }},
                         {"Panel_5", "", [this] { chooseStars(5); }}})) {
        return true;
    }
    // The dimmed button still takes the tap, which a click table refuses: without a star it leads to the support
    // conversation.
    if (!rateButton || !ui_is_clicked(rateButton, touch)) return false;
    rate();
    return true;
}

void RateWindowWidget::chooseStars(int32_t count) {
    starCount = count;
    lightStars(starCount);
    fill({Fill::bright("Button_bt", true)});
}

void RateWindowWidget::rate() {
    const ScopeGuard finish([this] {
        UserManager::getInstance()->doRate();
        closeCallback();
    });
    VAZIZO* platform = VAZIZO::getInstance();
    if (starCount > 4) {
        platform->openUrl(GameUser::getInstance()->getRatingURL());
    } else {
        HelpshiftSDK::getInstance()->showConversation({"star"});
    }
    if (starCount >= 1 && starCount <= kStars) platform->logKochavaEvent(kStarEvents[starCount - 1], "");
    platform->gameEventLogByHttp("rate", std::to_string(starCount));
}
