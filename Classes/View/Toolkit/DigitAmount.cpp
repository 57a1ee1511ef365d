#include "Classes/View/Toolkit/DigitAmount.h"

#include <cmath>
#include <string>

#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/ImageView.h"

namespace game::ui {

namespace {

bool showAmountDigit(engine::ImageView* image, char digit) {
    std::string name = "multiplier_icon_";
    name.push_back(digit);
    return doSetImage(image, name);
}

}  // namespace

float digitAmountScale(size_t digits) {
    constexpr float kScales[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f};
    return digits >= 1 && digits <= 5 ? kScales[digits - 1] : 0.6f;
}

float drawDigitAmount(engine::Widget* cell, std::string_view firstDigit, int64_t amount, float* rowWidth) {
    if (rowWidth) *rowWidth = 0;
    auto* first = cell ? dynamic_cast<engine::ImageView*>(ui_get_child_widget(cell, firstDigit)) : nullptr;
    if (!first) return 0;
    const std::string digits = std::to_string(amount);
    const float scale = digitAmountScale(digits.size());
    showAmountDigit(first, digits[0]);
    first->setScale(first->getScaleX() * scale, first->getScaleY() * scale);
    const float step = first->getContentSize().width * first->getScaleX();
    float extra = 0;
    for (size_t index = 1; index < digits.size(); ++index) {
        auto* digit = dynamic_cast<engine::ImageView*>(widget_clone(first));
        if (!digit) break;
        showAmountDigit(digit, digits[index]);
        cell->addChild(digit);
        extra += step;
        digit->setPositionX(first->getPositionX() + extra);
    }
    if (rowWidth) *rowWidth = std::floor(step * static_cast<float>(digits.size()));
    return extra;
}

}  // namespace game::ui
