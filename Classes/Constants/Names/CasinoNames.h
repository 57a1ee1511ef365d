#pragma once

// The names that the casino's screens post to themselves.

namespace note {

inline constexpr char kUiAttackAnimationStop[] = "ui_attack_animation_stop";
inline constexpr char kUiCasinoAdvanceChestAnimation[] = "ui_casino_advance_chest_animation";
/// Posted by whoever finishes downloading the casino's armatures.
inline constexpr char kUiCasinoBackgroundResourceUpdate[] = "ui_casino_background_resource_update";
inline constexpr char kUiCasinoAttackResourceUpdate[] = "ui_casino_attack_resource_update";

}  // namespace note
