#pragma once

#include <string>

#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/View/Account/AccountForm.h"
#include "Classes/View/CreateScreen.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Touch;
}

// The windows through which a player picks and enters an account: four of the loading screen, which store the chosen
// account and tell the start-up flow, and the in-game switch to another account of the popup host.

/// How to log in: with a PUX account, with Facebook, as a new player, or with support's help.
class LoginMainWindow : public AccountWindow {
public:
    static LoginMainWindow* create() { return createScreen<LoginMainWindow>(); }

    bool init();
    /// Whether one of its buttons took the touch.
    bool onClicked(engine::Touch* touch);
    void doFacebookLogin();

private:
    void onFacebookLogin(FacebookLoginResult result, const ValueMap& user);

    bool facebookLoginPending = false;
};

/// The e-mail and password form of the loading screen.
class LoginPUXAccountWindow : public AccountFormWindow {
public:
    static LoginPUXAccountWindow* create() { return createScreen<LoginPUXAccountWindow>(); }
    ~LoginPUXAccountWindow() override;

    bool init();
    void updateCheckUI();
    bool onClicked(engine::Touch* touch);
    /// From the window's creation until it goes, whether it is seen or not.
    static bool getIsShow() { return isShow; }

protected:
    std::string* fieldOfTag(int32_t tag) override;
    void onFieldsChanged() override { updateCheckUI(); }

private:
    void login();

    static bool isShow;
    std::string email;
    std::string password;
};

/// The e-mail and password form of the running game: the account is checked, and the game starts again with it.
class MiniLoginWindow : public AccountFormWindow {
public:
    static MiniLoginWindow* create() { return createScreen<MiniLoginWindow>(); }

    bool init();
    void updateCheckUI();
    bool canBeClosed(engine::Touch* touch) const { return clicked("Button_close", touch); }
    bool onClicked(engine::Touch* touch);
    void onCheckAccountOK(engine::Payload reply);
    void onCheckAccountError(engine::Payload reply);

protected:
    std::string* fieldOfTag(int32_t tag) override;
    void onFieldsChanged() override { updateCheckUI(); }

private:
    void checkAccount();

    std::string email;
    std::string password;
};

/// The first login of an account on this device: the player confirms it or goes back to the choice.
class LoginAuthorizeWindow : public AccountWindow {
public:
    static LoginAuthorizeWindow* create() { return createScreen<LoginAuthorizeWindow>(); }

    bool init();
    void setEmail(const std::string& email);
    bool onClicked(engine::Touch* touch);
};

/// The loading screen's message for a failed login, and two confirmations, by code.
class LoginErrorWindow : public AccountWindow {
public:
    static LoginErrorWindow* create() { return createScreen<LoginErrorWindow>(); }

    bool init();
    void updateContent(int32_t code);
    bool onClicked(engine::Touch* touch);
    int32_t getCode() const { return code; }

private:
    int32_t code = 0;
};
