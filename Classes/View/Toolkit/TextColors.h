#pragma once

#include "Engine/Core/Color.h"

namespace game::ui {

/// The look's colours of a figure that code colours as it shows it: one that is enough, and one that falls short.
/// Layouts name the same two as `good` and `short`.
inline constexpr engine::Color kGoodText = engine::Color::hex(0x8FD66F);
inline constexpr engine::Color kShortText = engine::Color::hex(0xF07A6C);

}  // namespace game::ui
