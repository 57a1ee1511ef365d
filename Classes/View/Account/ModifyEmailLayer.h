#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Account/AccountForm.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

/// The form that moves the player's account to another e-mail address: the server first says whether the address
/// can be used, then the password confirms the move.
class ModifyEmailLayer : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    static constexpr char kPanelLayout[] = "new/register_new_11_1";
    static constexpr char kTitleKey[] = "202657";
    static constexpr float kPanelDrop = 320;
    /// The "cba" status of an address that is no address.
    static constexpr int32_t kInvalidAddressStatus = 6;

    static ModifyEmailLayer* create() { return createScreen<ModifyEmailLayer>(); }

    bool init();
    void updateCheckUI();
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    bool onClick(engine::Touch* touch) override;
    void onCheckBindAccountOK(engine::Payload payload);
    void onCheckBindAccountError(engine::Payload payload);
    void onExit() override;

    const std::string& getEmail() const { return email; }
    engine::EditBox* getEditBox() const { return emailBox; }
    engine::Widget* getPanel() const { return formPanel; }

private:
    void sendCheck();

    engine::Widget* background = nullptr;
    engine::Widget* formPanel = nullptr;
    engine::EditBox* emailBox = nullptr;
    engine::Widget* sendButton = nullptr;
    std::string email;
};

/// The password that confirms a change of the account: the move to another address (mode 0), or the device lock
/// taken from another device (mode 1).
class ConfirmPasswordWindow : public AccountFormWindow {
public:
    static constexpr char kLayout[] = "new/register_new_8_1";

    enum Mode : int32_t { kNone = -1, kChangeEmail = 0, kDeviceLock = 1 };

    static ConfirmPasswordWindow* create() { return createScreen<ConfirmPasswordWindow>(); }

    bool init();
    void updateEmail(const std::string& address, int32_t newMode);
    void updateUI();
    void updateCheckUI();
    bool canBeClosed(engine::Touch* touch);
    /// Never closes the host: the window waits for the server's answer.
    bool onClicked(engine::Touch* touch);
    /// Hides the window and forgets the typed password.
    void hideSelf();

    void onChangeEmailConfirmOK(engine::Payload payload);
    void onChangeEmailConfirmError(engine::Payload payload);
    void onDeviceLockConfirmOK(engine::Payload payload);
    void onDeviceLockConfirmError(engine::Payload payload);

    int32_t getMode() const { return mode; }
    const std::string& getPassword() const { return password; }
    engine::EditBox* getPasswordBox() const { return passwordBox; }
    bool isRequestPending() const;

protected:
    std::string* fieldOfTag(int32_t tag) override { return tag == kPasswordTag ? &password : nullptr; }
    void onFieldsChanged() override { updateCheckUI(); }

private:
    void doChangeEmail();
    void doTurnOnDeviceLock();
    void forgetPassword();

    engine::EditBox* passwordBox = nullptr;
    engine::Widget* confirmButton = nullptr;
    std::string email;
    std::string password;
    int32_t mode = kNone;
};
