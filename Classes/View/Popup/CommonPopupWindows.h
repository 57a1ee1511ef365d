#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Classes/View/Popup/PopupWindowWidget.h"

// The small windows that the common popup layer hosts for other screens: each fills the shared window with its own
// data and answers whether a touch closes or concerns it.

// The account windows.

class AccountChooseWindow : public PopupWindowWidget {
public:
    CREATE_WITH_INIT(AccountChooseWindow)
    void setMode(int32_t mode);
    bool onClicked(engine::Touch* touch) { return buttonClicked(touch); }

private:
    int32_t mode_ = 0;
};

/// A window of the account family that shows a title and a text, with one button.
class AccountMessageWindow : public PopupWindowWidget {
public:
    bool onClicked(engine::Touch* touch) { return buttonClicked(touch); }

protected:
    /// The keys of the title and the text.
    bool init(const std::string& title, const std::string& text, const std::string& button = "B100033");
};

#define ACCOUNT_MESSAGE_WINDOW(Class, title, text)                      \
    class Class : public AccountMessageWindow {                         \
    public:                                                             \
        CREATE_WITH_INIT(Class)                                         \
        bool init() { return AccountMessageWindow::init(title, text); } \
    }

ACCOUNT_MESSAGE_WINDOW(LawsInfoConfirmWindow, "A10040", "A10041");
ACCOUNT_MESSAGE_WINDOW(CreatePUXAccountWindow, "A10045", "A10046");
ACCOUNT_MESSAGE_WINDOW(BindEmailSuccessWindow, "A10047", "A10048");
ACCOUNT_MESSAGE_WINDOW(BindFacebookSuccessWindow, "A10049", "A10050");
ACCOUNT_MESSAGE_WINDOW(MiniLoginWindow, "A10051", "A10052");
ACCOUNT_MESSAGE_WINDOW(ForgetPasswordWindow, "A10053", "A10054");

#undef ACCOUNT_MESSAGE_WINDOW

class VerifyEmailWindow : public AccountMessageWindow {
public:
    CREATE_WITH_INIT(VerifyEmailWindow)
    bool init() { return AccountMessageWindow::init("A10061", ""); }
    void updateEmail(const std::string& email);
};

/// A window about an e-mail address in one of the account flows.
class AccountEmailWindow : public AccountMessageWindow {
public:
    void updateEmail(const std::string& email, int32_t mode);
    int32_t getMode() const { return mode_; }

protected:
    bool init(const std::string& title, const std::string& text);

    /// -1 until updateEmail sets it.
    int32_t mode_ = -1;
    std::string titleKey_;
    /// Takes the address as its placeholder.
    std::string textKey_;
};

class EmailNotValidWindow : public AccountEmailWindow {
public:
    CREATE_WITH_INIT(EmailNotValidWindow)
    bool init() { return AccountEmailWindow::init("A10063", "A10064"); }
};
