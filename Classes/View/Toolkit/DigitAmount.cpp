/*
 * Lays out an amount as a row of pictures made from one image of a cell: that image takes the
 * first character, and clones of it take the rest. It is rescaled from its current scale and the
 * clones are added without removing earlier ones, so a call expects a cell that has not been drawn
 * yet.
 */
#include "Classes/View/Toolkit/DigitAmount.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/Constants/Format.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/ImageView.h"

namespace game::ui {

namespace {

constexpr char kAmountSeparator[] = "multiplier_icon_comma";

/// The picture of one character of an amount: a digit, or the separator of its thousands.
bool showAmountDigit(engine::ImageView* image, char digit) {
    if (digit == ',') return doSetImage(image, kAmountSeparator);
    std::string name = "multiplier_icon_";
    name.push_back(digit);
    return doSetImage(image, name);
}

float amountPictureWidth(const engine::ImageView* image) { return image->getContentSize().width * image->getScaleX(); }

}  // namespace

float digitAmountScale(size_t digits) {
    constexpr float kScales[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f};
    // Three digits give 0.8; none, or more than five, give 0.6.
    return digits >= 1 && digits <= 5 ? kScales[digits - 1] : 0.6f;
}

float drawDigitAmount(engine::Widget* cell, std::string_view firstDigit, int64_t amount, float* rowWidth) {
    if (rowWidth) *rowWidth = 0;
    auto* first = cell ? dynamic_cast<engine::ImageView*>(ui_get_child_widget(cell, firstDigit)) : nullptr;
    if (!first) return 0;
    // Written as every other amount of the game is, its thousands apart.
    const std::string text = toThousandSeparatorString(static_cast<long long>(amount));
    // Separators take a picture but do not count: "12,345" has six pictures and the scale for five
    // digits.
    const auto digits = static_cast<size_t>(std::ranges::count_if(text, [](char c) { return c != ','; }));
    const float scale = digitAmountScale(digits);
    showAmountDigit(first, text[0]);
    // Scaled before the loop, so that the clones take over the reduced size.
    first->setScale(first->getScaleX() * scale, first->getScaleY() * scale);
    float extra = 0;
    const engine::ImageView* previous = first;
    for (size_t index = 1; index < text.size(); ++index) {
        auto* digit = dynamic_cast<engine::ImageView*>(widget_clone(first));
        if (!digit) break;
        showAmountDigit(digit, text[index]);
        cell->addChild(digit);
        // Steps by the width of the picture before, as a comma may be narrower. With digits 20
        // wide and a comma 8, "1,234" ends with extra at 68 and a row width of 88.
        extra += amountPictureWidth(previous);
        digit->setPositionX(first->getPositionX() + extra);
        previous = digit;
    }
    if (rowWidth) *rowWidth = std::floor(extra + amountPictureWidth(previous));
    return extra;
}

}  // namespace game::ui
