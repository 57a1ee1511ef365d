#pragma once

// The shared names of the account windows and of the replies they wait for.

namespace note {

inline constexpr char kUiShowForgetPasswordWindow[] = "ui_show_forget_password_window";
/// The answers of the forgotten-password request, on the main thread: its JSON body, or nothing.
inline constexpr char kUiForgetEmailCallbackOk[] = "ui_forget_email_callback_ok";
inline constexpr char kUiForgetEmailCallbackError[] = "ui_forget_email_callback_error";
inline constexpr char kUiUnbindAccountOk[] = "ui_unbind_account_ok";
inline constexpr char kUiDeviceLogout[] = "ui_device_logout";
inline constexpr char kUiDeviceLockTurnOnOk[] = "ui_device_lock_turn_on_ok";
inline constexpr char kUiDeviceLockTurnOffOk[] = "ui_device_lock_turn_off_ok";
inline constexpr char kUiDeviceLockTurnOffError[] = "ui_device_lock_turn_off_error";
/// The device lock is on: the account screen and the password confirmation tell the player.
inline constexpr char kUiDeviceLockConfirmOk[] = "ui_device_lock_confirm_ok";
/// The account check of the in-game login form, as its wait relays it.
inline constexpr char kMiniLoginWindowCheckAccountOK[] = "MiniLoginWindowCheckAccountOK";
inline constexpr char kMiniLoginWindowCheckAccountError[] = "MiniLoginWindowCheckAccountError";
/// The account screen's waits, as they relay their replies.
inline constexpr char kPUXAccountLayerDeviceLockTurnOffOK[] = "PUXAccountLayerDeviceLockTurnOffOK";
inline constexpr char kPUXAccountLayerUnbindAccountOK[] = "PUXAccountLayerUnbindAccountOK";
inline constexpr char kPUXAccountLayerDeviceLogoutOK[] = "PUXAccountLayerDeviceLogoutOK";
/// The binding sent by the account creation window, as its wait relays it.
inline constexpr char kAccountWindowBindAccountConfirmOk[] = "account_window_bind_account_confirm_ok";
inline constexpr char kAccountWindowBindAccountConfirmError[] = "account_window_bind_account_confirm_error";

}  // namespace note
