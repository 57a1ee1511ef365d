/*
 * Shows five stars and one button, and sends the player to the rating page or to a support
 * conversation by the number of stars chosen. init() loads the layout, collects the star panels
 * and leaves every star unlit and the button dimmed. From then on onClick() takes the touches: a
 * star is only stored in starCount and lit, and the button acts on the stored count. starCount is
 * 0 until a star is tapped.
 */
#include "Classes/View/Menu/Promotion/RateWindowWidget.h"

#include <array>
#include <string>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/ScopeGuard.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kRateLayout[] = "new/more_004_1";
constexpr int32_t kStars = 5;
/// The attribution events of one to five stars.
constexpr std::array<const char*, kStars> kStarEvents{"rate01", "rate02", "rate03", "rate04", "rate05"};

}  // namespace

bool RateWindowWidget::init() {
    addWidget(this, layoutRoot, kRateLayout);
    setAnchorPoint(engine::anchors::kBottomLeft);
    if (!VERIFY(layoutRoot)) return true;
    ui_ = layoutRoot;
    setContentSize(layoutRoot->getContentSize());
    game::ui::setText(layoutRoot, "Label_table", "203100");
    game::ui::setMultiLineText(layoutRoot, "Label_1", "203101", false, false);
    game::ui::setMultiLineText(layoutRoot, "Label_2", "203102", false, false);
    rateButton = layoutRoot->findWidget("Button_bt");
    if (VERIFY(rateButton)) {
        rateButton->setVisible(true);
        game::ui::setButtonText(layoutRoot, "Button_bt", "B100252");
        rateButton->setBright(false);
    }
    for (int32_t star = 1; star <= kStars; ++star) {
        // A missing panel is kept as null, so that index + 1 stays the star's number.
        starPanels.push_back(layoutRoot->findWidget("Panel_" + std::to_string(star)));
    }
    lightStars(0);
    return true;
}

bool RateWindowWidget::canBeClosed(engine::Touch* touch) { return clicked("Button_close", touch); }

void RateWindowWidget::lightStars(int32_t count) {
    if (count > static_cast<int32_t>(starPanels.size())) return;
    for (int32_t index = 0; index < static_cast<int32_t>(starPanels.size()); ++index) {
        engine::Widget* lit = starPanels[index] ? starPanels[index]->findWidget("Image_b") : nullptr;
        // This also puts stars out, so one call sets the whole row: a count of 3 shows indices 0
        // to 2 and hides 3 and 4.
        if (VERIFY(lit)) lit->setVisible(index < count);
    }
}

bool RateWindowWidget::onClick(engine::Touch* touch) {
    for (int32_t index = 0; index < static_cast<int32_t>(starPanels.size()); ++index) {
        if (!starPanels[index] || !ui_is_clicked(starPanels[index], touch)) continue;
        starCount = index + 1;
        lightStars(starCount);
        if (rateButton) rateButton->setBright(true);
        return true;
    }
    // The dimmed button still takes the tap: without a star it leads to the support conversation.
    if (!rateButton || !ui_is_clicked(rateButton, touch)) return false;
    // The guard runs as the function returns, so the window is closed only after the page has been
    // opened and the events have been sent.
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
    // Without a star starCount is 0, which would index the array at -1. Three stars send
    // kStarEvents[2], "rate03".
    if (starCount >= 1 && starCount <= kStars) platform->logKochavaEvent(kStarEvents[starCount - 1], "");
    platform->gameEventLogByHttp("rate", std::to_string(starCount));
    return true;
}
