#pragma once

#include <string>

#include "Classes/View/Account/AccountForm.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
class Touch;
}  // namespace engine

// A PUX account for the player of the device's own account: the terms, the form, and the notice of the mail sent.

/// The terms of the account service over the whole screen; accepting them opens the creation window.
class CreateAccountClausePopupView : public TouchChainNodeLayer {
public:
    static CreateAccountClausePopupView* create() { return createScreen<CreateAccountClausePopupView>(); }

    bool init();
    bool isWindowShowing() override { return true; }
    /// Always true: the terms take every tap.
    bool onClick(engine::Touch* touch) override;
    void closeLayer();
    /// Shows the main scene's terms, made on first use.
    static void showWindow();

private:
    engine::Widget* layout = nullptr;
    engine::ColorLayer* dimming = nullptr;
};

/// The terms as a small window of the popup host.
class LawsInfoConfirmWindow : public AccountWindow {
public:
    static LawsInfoConfirmWindow* create() { return createScreen<LawsInfoConfirmWindow>(); }

    bool init();
    bool onClicked(engine::Touch* touch);
};

/// The e-mail address and the password, twice, checked while they are typed; then the binding.
class CreatePUXAccountWindow : public AccountFormWindow {
public:
    static CreatePUXAccountWindow* create() { return createScreen<CreatePUXAccountWindow>(); }

    bool init();
    void updatePasswordCheck();
    bool canBeClosed(engine::Touch* touch) const;
    /// False: the host stays open while the binding is sent.
    bool onClicked(engine::Touch* touch);
    void onBindAccountConfirmOK(engine::Payload reply);
    void onBindAccountConfirmError(engine::Payload reply);

protected:
    std::string* fieldOfTag(int32_t tag) override;
    void onFieldsChanged() override { updatePasswordCheck(); }

private:
    void sendBinding();

    std::string email;
    std::string password;
    std::string confirmPassword;
};

/// A confirmation mail went to the address.
class VerifyEmailWindow : public AccountWindow {
public:
    static VerifyEmailWindow* create() { return createScreen<VerifyEmailWindow>(); }

    bool init();
    void updateEmail(const std::string& email);
    bool canBeClosed(engine::Touch* touch) const { return clicked("Button_close", touch); }
    bool onClicked(engine::Touch* touch) const { return clicked("Button_yes", touch); }
};
