#pragma once

// The shared names of the gem screens and the combine screen.

namespace note {

inline constexpr char kUiEquipmentCoreComposedOk[] = "ui_equipment_core_composed_ok";
inline constexpr char kUiEquipmentPieceComposedOk[] = "ui_equipment_piece_composed_ok";

}  // namespace note
