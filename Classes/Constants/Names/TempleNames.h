#pragma once

// The notifications of the temple.
namespace note {

/// The active temples came ("gtl").
inline constexpr char kUiGetTempleInfoOk[] = "ui_get_temple_info_ok";
/// A temple was composed ("tc"); the reply names it under "temple_id".
inline constexpr char kUiTempleComposeOk[] = "ui_temple_compose_ok";

}  // namespace note
