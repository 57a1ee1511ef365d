#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Account/PinCodeField.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

class CommonAlertWindowWidget;
class CommonConfirmWindowWidget;
class EmailNotValidWindow;
class ForgetPinCodeWindow;

/// The PIN asked for on the loading screen when the server refuses a login without it: four digits log in again.
class LoginPinCodeWindow : public UIWidget, public engine::EditBoxDelegate {
public:
    static constexpr char kLayout[] = "new/register_new_24_1";
    /// The loading screen's login error that logs the device out.
    static constexpr int32_t kLogoutError = 110;

    static LoginPinCodeWindow* create() { return createScreen<LoginPinCodeWindow>(); }
    ~LoginPinCodeWindow() override;

    bool init();
    static bool getIsShow() { return isShown; }
    void setEmail(const std::string& address) { email = address; }
    /// True when it acted.
    bool onClicked(engine::Touch* touch);
    void resetPinUI();
    void updatePinUI() { field.updatePinUI(); }
    void updateCheckUI();
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void update(float) override {}

    const std::string& getEmail() const { return email; }
    int32_t getEnteredPin() const { return enteredPin; }
    const PinCodeField& getField() const { return field; }

private:
    inline static bool isShown = false;

    engine::Widget* pinPanel = nullptr;
    PinCodeField field;
    engine::Widget* okButton = nullptr;
    int32_t enteredPin = -1;
    std::string email;
};

/// The PIN asked for over the main scene on return to the foreground: the right PIN lets the player on; the
/// forgotten-PIN mail and logging the device out are the ways out.
class EnterForegroundPinCodeWindow : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    static constexpr char kLayout[] = "new/register_new_24_1";
    static constexpr int32_t kInnerWindowZOrder = 9999;
    static constexpr int32_t kAlertZOrder = 10000;
    static constexpr float kAlertRaise = 200;
    /// The mode of the mail notice that says a PIN reset is on its way.
    static constexpr int32_t kPinResetNotice = 2;

    static EnterForegroundPinCodeWindow* create() { return createScreen<EnterForegroundPinCodeWindow>(); }
    ~EnterForegroundPinCodeWindow() override;

    bool init();
    static bool isShow() { return isShown; }
    static void showEnterForegroundPinCodeWindow();
    /// The main scene's window, made on first use.
    static EnterForegroundPinCodeWindow* getPopupLayer();
    /// Part of the main scene's show: from here on the window is up.
    void markShown() { isShown = true; }

    /// Takes every touch.
    bool onClick(engine::Touch* touch) override;
    void resetPinUI();
    void updatePinUI() { field.updatePinUI(); }
    void updateCheckUI();
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void onClickLogout();
    void closeLayer();
    void onDeviceLogoutOK(engine::Payload payload);
    void showForgetCallBack(engine::Payload payload);
    /// An alert over the PIN, as for a forgotten-PIN mail that could not be sent: the popup layer lies under it.
    void showAlert(const std::string& title, const std::string& message);
    void update(float) override {}

    int32_t getEnteredPin() const { return enteredPin; }
    const PinCodeField& getField() const { return field; }
    ForgetPinCodeWindow* getForgetPinWindow() const { return forgetPinWindow; }
    EmailNotValidWindow* getMailSentNotice() const { return mailSentNotice; }
    CommonConfirmWindowWidget* getLogoutConfirm() const { return logoutConfirm; }
    CommonAlertWindowWidget* getWrongPinAlert() const { return wrongPinAlert; }
    CommonAlertWindowWidget* getFailureAlert() const { return failureAlert; }

private:
    inline static bool isShown = false;

    /// Puts an inner window on the window at its z-order, in the middle of the screen's height, shown.
    void placeInner(engine::Widget* inner, int32_t zOrder, float height);
    void logOutDevice();

    engine::Widget* pinPanel = nullptr;
    PinCodeField field;
    engine::Widget* background = nullptr;
    engine::Widget* okButton = nullptr;
    int32_t enteredPin = -1;
    ForgetPinCodeWindow* forgetPinWindow = nullptr;
    EmailNotValidWindow* mailSentNotice = nullptr;
    CommonConfirmWindowWidget* logoutConfirm = nullptr;
    CommonAlertWindowWidget* wrongPinAlert = nullptr;
    CommonAlertWindowWidget* failureAlert = nullptr;
};
