#pragma once

#include <cstdint>

#include "Classes/View/Account/AccountForm.h"
#include "Classes/View/CreateScreen.h"

namespace engine {
class Touch;
}

/// A guest's choice: create a PUX account, or log in to an existing one (PUX or Facebook).
class AccountChooseWindow : public AccountWindow {
public:
    enum Mode : int32_t { kBegin = 0, kCreatePUXAccount = 1, kExistAccount = 2 };

    static AccountChooseWindow* create() { return createScreen<AccountChooseWindow>(); }

    bool init();
    void setMode(int32_t newMode);
    int32_t getMode() const { return mode; }
    void updateUI();
    void updateForBegin();
    void updateForExistAccount();
    void createPUXAccount();
    bool canBeClosed(engine::Touch* touch) const { return clicked("Button_close", touch); }
    /// Always false: the host stays open for the window that follows.
    bool onClicked(engine::Touch* touch);

private:
    void puxAccountLogin();
    void facebookAccountLogin();

    int32_t mode = kBegin;
};

/// Tells the player that an e-mail address, or Facebook, is now bound to the account.
class BindSuccessWindow : public AccountWindow {
public:
    bool canBeClosed(engine::Touch* touch) const { return clicked("Button_yes", touch); }
    bool onClicked(engine::Touch* /*touch*/) const { return false; }

protected:
    struct Texts {
        const char* title;
        const char* text1;
        const char* text2;
        const char* text3;
        const char* pux;
    };
    bool initWith(const Texts& texts);
};

class BindEmailSuccessWindow : public BindSuccessWindow {
public:
    static BindEmailSuccessWindow* create() { return createScreen<BindEmailSuccessWindow>(); }
    bool init() { return initWith({"202628", "202629", "202632", "202630", "202631"}); }
};

class BindFacebookSuccessWindow : public BindSuccessWindow {
public:
    static BindFacebookSuccessWindow* create() { return createScreen<BindFacebookSuccessWindow>(); }
    bool init() { return initWith({"202633", "202634", "202637", "202635", "202636"}); }
};
