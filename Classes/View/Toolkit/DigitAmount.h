#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {
class Widget;
}

namespace game::ui {

/// The scale of the digits of an amount drawn in pictures, by how many digits it has: smaller the longer it is.
float digitAmountScale(size_t digits);

/// Draws an amount in the digit pictures "multiplier_icon_N" from the named image of the cell rightwards: the image
/// shows the first digit, scaled by `digitAmountScale`, and a copy of it beside it each further one. Returns the width
/// that the further digits take; `rowWidth`, if given, receives the width of them all.
float drawDigitAmount(engine::Widget* cell, std::string_view firstDigit, int64_t amount, float* rowWidth = nullptr);

}  // namespace game::ui
