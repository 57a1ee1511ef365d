#pragma once

// The shared names of the settings screens.

namespace note {

inline constexpr char kUiGetAnnalsOk[] = "ui_get_annals_ok";

}  // namespace note
