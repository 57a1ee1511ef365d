#pragma once

#include <string>

#include "Classes/View/Account/AccountForm.h"
#include "Classes/View/CreateScreen.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Touch;
}

/// Asks for the reset mail of a forgotten password: the address goes, enciphered, to the web server beside the game's
/// balance server. On the loading screen and in the running game.
class ForgetPasswordWindow : public AccountFormWindow {
public:
    static ForgetPasswordWindow* create() { return createScreen<ForgetPasswordWindow>(); }

    bool init();
    void updateCheckUI();
    bool onClicked(engine::Touch* touch);
    /// Also closes the keyboard of the box.
    void hideSelf();
    void onShow() {}
    void onExit() override;
    void doOnEmailValidateCompleteOK(engine::Payload payload);
    void doOnEmailValidateCompleteError(engine::Payload payload);

protected:
    std::string* fieldOfTag(int32_t tag) override { return tag == kEmailTag ? &email : nullptr; }
    void onFieldsChanged() override { updateCheckUI(); }

private:
    void sendRequest();
    void onAnswered();

    std::string email;
};

/// The outcome of a forgotten-password or forgotten-PIN request for an address.
class EmailNotValidWindow : public AccountWindow {
public:
    static EmailNotValidWindow* create() { return createScreen<EmailNotValidWindow>(); }

    bool init();
    void updateEmail(const std::string& email, int32_t mode);
    bool onClicked(engine::Touch* touch);
    bool canBeClosed(engine::Touch* /*touch*/) const { return false; }
    int32_t getMode() const { return mode; }

private:
    /// -1 until updateEmail sets it.
    int32_t mode = -1;
};
