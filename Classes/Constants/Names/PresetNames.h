#pragma once

// The names of the hero presets and the revival of the dead hero.

namespace note {

inline constexpr char kUiPresetInfoUpdated[] = "ui_preset_info_updated";
inline constexpr char kUiPresetEquipmentUpdated[] = "ui_preset_equipment_updated";
inline constexpr char kUiLackAllianceContribution[] = "ui_lack_alliance_contribution";
inline constexpr char kUiReviveHeroOk[] = "ui_revive_hero_ok";
/// The revival window's wait for the alliance shop's stock has ended.
inline constexpr char kUiGetAllianceInventoryOk[] = "ui_get_alliance_inventory_ok";

}  // namespace note
