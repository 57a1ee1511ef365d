/*
 * Lets the player choose a count of one item by slider or by typing, and uses that many. setData
 * finds the maximum from what is held and what may be used at once. Slider and edit box both
 * report to setCurrentNum, which clamps the count and writes it back to the controls, so they stay
 * in step. The controls come from the layout, so init must have succeeded before setData is
 * called.
 */
#include "Classes/View/Item/Use/ItemBatchUseWindow.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/User/UserManager.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr engine::Size kBatchUseBoxSize{160, 40};
constexpr char kBatchUseBoxPicture[] = "league_9patch_14.png";

/// The leading digits of a typed count; 0 when it starts with none. The box shows a count with thousands separators,
/// which belong to the number: "2,500" confirmed as it stands is 2500, not 2.
int64_t batchUseTypedCount(const std::string& typed) {
    // Capped at INT32_MAX after each digit, so a long run of digits cannot overflow the 64-bit
    // count. "12a3" gives 12, and ",5" gives 0 because a comma is skipped only after a count above
    // 0.
    int64_t count = 0;
    for (const char digit : typed) {
        if (digit == ',' && count > 0) continue;
        if (!std::isdigit(static_cast<unsigned char>(digit))) break;
        count = std::min<int64_t>(count * 10 + (digit - '0'), INT32_MAX);
    }
    return count;
}

}  // namespace

bool ItemBatchUseWindow::init() {
    if (!engine::Widget::init() || !loadLayout(this, kLayout)) return false;
    rootWidget = ui_;
    setContentSize(rootWidget->getContentSize());
    fill({Fill::key("Label_top", "200806"), Fill::key("Label_text", "200807"), Fill::key("Button_left", "B100034"),
          Fill::key("Button_right", "B100033")});
    return true;
}

void ItemBatchUseWindow::setData(int32_t id) {
    itemId = id;
    resetView();
}

void ItemBatchUseWindow::resetView() {
    const auto held = GameUser::getInstance()->getItem(itemId);
    const int32_t owned = held ? held->getCount() : 0;
    // A limit below 0 means that none applies, whichever of the controller's two marks for it came.
    const int32_t useAll = ItemController::getUseAllCount(itemId);
    // Holding 50, a limit of 20 gives 20, a limit of 80 gives 50 and a limit of -1 gives 50. A
    // limit of 0 gives 0, and then nothing can be used.
    maxCount = useAll >= 0 && useAll < owned ? useAll : owned;
    // Building the controls sets the count to 1. On later calls the former choice is kept and
    // clamped again: 30 chosen with a new maximum of 10 becomes 10.
    if (!countBox) buildControls();
    setCurrentNum(currentCount);
}

void ItemBatchUseWindow::buildControls() {
    countField = child<engine::TextField>("TextField_1");
    slider = child<engine::Slider>("Slider_1");
    // On a missing control countBox stays null, so the next resetView tries again; setCurrentNum
    // and clampEditBox cope with the null.
    if (!VERIFY(countField && slider && countField->getParent())) return;
    countField->setPlaceholder("");
    countField->setAlignment(engine::TextAlign::Center);
    countField->setString(num_to_english_text(currentCount));
    // The layout's text field stays hidden and lends the edit box its position and its parent.
    fill({Fill::hidden("Image_bgh"), Fill::hidden("TextField_1")});
    countBox = engine::EditBox::create(kBatchUseBoxSize, kBatchUseBoxPicture);
    countBox->setDelegate(this);
    countBox->setAnchorPoint(engine::anchors::kMiddle);
    countBox->setInputMode(engine::EditBox::InputMode::Numeric);
    countBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    countBox->setReturnKey(engine::EditBox::ReturnKey::Default);
    countBox->setMaxLength(kMostDigits);
    countBox->setTextColor(engine::colors::kWhite);
    countBox->setPosition(countField->getPosition());
    countBox->setName("EditBox_count");
    countField->getParent()->addChild(countBox);
    slider->setPercent(0);
    slider->setTouchEnabled(true);
    slider->setEventCallback(
        [this](engine::Slider* sender, engine::Slider::EventType) { onSliderPercentChanged(sender->getPercent()); });
    setCurrentNum(1);
}

void ItemBatchUseWindow::setCurrentNum(float count) {
    currentCount = std::max(0.0f, std::min(count, static_cast<float>(maxCount)));
    if (slider) {
        const float above = currentCount - 1;
        // Counts from 1 to the maximum map to 0 to 100 percent: with a maximum of 11, a count of 6
        // gives 5 * 100 / 10 = 50. The span is at least 1, which avoids dividing by zero when the
        // maximum is 1 or 0.
        const float span = maxCount <= 1 ? 1.0f : static_cast<float>(maxCount - 1);
        const auto percent = above < 0 ? 0 : std::min(100, static_cast<int32_t>(above * 100 / span));
        // Each control is written only when its value differs, so a change that began in a control
        // is not sent round again.
        if (slider->getPercent() != percent) slider->setPercent(percent);
    }
    const std::string shown = num_to_english_text(currentCount);
    if (countBox && countBox->getText() != shown) countBox->setText(shown);
    if (countField && countField->getString() != shown) countField->setString(shown);
}

void ItemBatchUseWindow::onSliderPercentChanged(int32_t percent) {
    // Rounds up to a whole count: with a maximum of 4, 50 percent gives 2.5 and so 3, after which
    // setCurrentNum moves the slider to 66. With a maximum of 0 the clamp brings the result back
    // to 0.
    setCurrentNum(std::ceil(static_cast<float>(maxCount - 1) * static_cast<float>(percent) / 100 + 1));
}

void ItemBatchUseWindow::clampEditBox() {
    if (!countBox) return;
    const std::string& typed = countBox->getText();
    setCurrentNum(static_cast<float>(batchUseTypedCount(typed.empty() ? "0" : typed)));
}

bool ItemBatchUseWindow::onClickAndClose(engine::Touch* touch) {
    if (clicked("Button_right", touch)) return useChosen();
    return onClicks(touch, {{"Button_close"}, {"Button_left"}});
}

bool ItemBatchUseWindow::useChosen() {
    if (currentCount <= 0) return false;
    UserManager::getInstance()->doUseItem(itemId, static_cast<int32_t>(std::floor(currentCount)), true);
    return true;
}
