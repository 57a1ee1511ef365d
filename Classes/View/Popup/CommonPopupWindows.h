#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Classes/View/Account/AccountCreation.h"
#include "Classes/View/Account/AccountWindows.h"
#include "Classes/View/Account/ForgetPasswordWindow.h"
#include "Classes/View/Account/LoginWindows.h"
#include "Classes/View/Popup/PopupWindowWidget.h"

// The small windows that the common popup layer hosts for other screens: each fills the shared window with its own
// data and answers whether a touch closes or concerns it.

// The account windows.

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

#undef ACCOUNT_MESSAGE_WINDOW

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
