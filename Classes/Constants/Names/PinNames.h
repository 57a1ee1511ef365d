#pragma once

#include "Classes/Constants/Names/AccountNames.h"

// The names of the device PIN lock's windows and of the e-mail change, with the replies that they wait for.

namespace note {

// The replies of the account requests
inline constexpr char kUiSetPinCodeOk[] = "ui_set_pin_code_ok";
inline constexpr char kUiSetPinCodeError[] = "ui_set_pin_code_error";
inline constexpr char kUiSetPinCodeExpireOk[] = "ui_set_pin_code_expire_ok";
inline constexpr char kUiCheckBindingAccountOk[] = "ui_check_binding_account_ok";
inline constexpr char kUiCheckBindingAccountError[] = "ui_check_binding_account_error";
inline constexpr char kUiModifyEmailOk[] = "ui_modify_email_ok";
inline constexpr char kUiModifyEmailError[] = "ui_modify_email_error";
inline constexpr char kUiDeviceLockTurnOnError[] = "ui_device_lock_turn_on_error";

// The PIN page
inline constexpr char kPUXAccountPinCodeLayerSetPinCodeOKForCreate[] = "PUXAccountPinCodeLayerSetPinCodeOKForCreate";
inline constexpr char kPUXAccountPinCodeLayerSetPinCodeOKForModify[] = "PUXAccountPinCodeLayerSetPinCodeOKForModify";

// The e-mail change and the password confirmation
inline constexpr char kModifyEmailLayerCheckBindAccountOK[] = "ModifyEmailLayerCheckBindAccountOK";
inline constexpr char kModifyEmailLayerCheckBindAccountError[] = "ModifyEmailLayerCheckBindAccountError";
inline constexpr char kUiChangeEmailConfirmOk[] = "ui_change_email_confirm_ok";
inline constexpr char kUiChangeEmailConfirmError[] = "ui_change_email_confirm_error";
inline constexpr char kConfirmPasswordWindowDeviceLockOK[] = "ConfirmPasswordWindowDeviceLockOK";
inline constexpr char kUiDeviceLockConfirmError[] = "ui_device_lock_confirm_error";
inline constexpr char kConfirmPasswordWindowWaitEnded[] = "ConfirmPasswordWindowWaitEnded";

// The forgotten PIN
inline constexpr char kUiForgetPinCodeCallbackOk[] = "ui_forget_pin_code_callback_ok";
inline constexpr char kUiForgetPinCodeCallbackError[] = "ui_forget_pin_code_callback_error";
inline constexpr char kUiShowForgetPincodeWindow[] = "ui_show_forget_pincode_window";

// The foreground PIN window
inline constexpr char kDeviceLogoutWhenEnterForeground[] = "deviceLogoutWhenEnterForeground";

}  // namespace note
