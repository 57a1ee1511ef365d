#pragma once

#include "Engine/Core/Color.h"

namespace game::ui {

/// The look's colours of a figure that code colours as it shows it: one that is enough, and one that falls short.
/// Layouts name the same two as `good` and `short`.
inline constexpr engine::Color kGoodText = engine::Color::hex(0x8FD66F);
inline constexpr engine::Color kShortText = engine::Color::hex(0xF07A6C);

/// The colour of a name in its quality, counted from 0; layouts name them `quality0` to `quality5`.
inline constexpr engine::Color kQualityText[] = {
    engine::Color::hex(0xA9B3C2), engine::Color::hex(0x6DBB4F), engine::Color::hex(0x4F92D8),
    engine::Color::hex(0xA873DC), engine::Color::hex(0xF08A32), engine::Color::hex(0xF7D154),
};
/// The quality's colour; the plain text's for a quality outside them.
inline constexpr engine::Color qualityTextColor(int quality) {
    return quality >= 0 && quality < 6 ? kQualityText[quality] : engine::Color::hex(0xF2E8D0);
}

}  // namespace game::ui
