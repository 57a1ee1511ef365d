#pragma once

// The names of the hero presets and the revival of the dead hero.

namespace note {

inline constexpr char kUiPresetInfoUpdated[] = "ui_preset_info_updated";
inline constexpr char kUiPresetEquipmentUpdated[] = "ui_preset_equipment_updated";
/// The server has answered a hero preset's reset, whose changed preset comes in the list after the answer: what the
/// reset's wait ends on, as the list's notice also comes for lists that others asked for.
inline constexpr char kUiPresetResetAnswered[] = "ui_preset_reset_answered";
inline constexpr char kUiLackAllianceContribution[] = "ui_lack_alliance_contribution";
inline constexpr char kUiReviveHeroOk[] = "ui_revive_hero_ok";
/// The revival window's wait for the alliance shop's stock has ended.
inline constexpr char kUiGetAllianceInventoryOk[] = "ui_get_alliance_inventory_ok";

}  // namespace note
