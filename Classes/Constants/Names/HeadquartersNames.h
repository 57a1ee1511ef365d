#pragma once

// The shared names of the headquarters' windows.

namespace note {

/// The city's troops, traps, wounded and reinforcements have come for the headquarters' details.
inline constexpr char kUiGetStrongholdInfoOk[] = "ui_get_stronghold_info_ok";

}  // namespace note
