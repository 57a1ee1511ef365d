#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

/// Asks the web server to mail a PIN reset to the account's address. Only the window that asked hears the answer.
class ForgetPinCodeWindow : public UIWidget {
public:
    static constexpr char kLayout[] = "new/register_new_21_1";
    /// What the window tells the hosts on success, as the status of the feedback.
    static constexpr int32_t kMailSentFeedback = 108;
    /// What the loading screen's login error window shows after a failure.
    static constexpr int32_t kMailFailedError = 109;

    static ForgetPinCodeWindow* create() { return createScreen<ForgetPinCodeWindow>(); }

    bool init();
    void setEmail(const std::string& address);
    bool canBeClosed(engine::Touch* touch) const;
    /// True when it acted.
    bool onClicked(engine::Touch* touch);
    /// "Button_yes" is bright exactly when no request is pending.
    void updateCheckUI();
    void doOnResetPinCodeConfirmSuccess(engine::Payload payload);
    void doOnResetPinCodeConfirmError(engine::Payload payload);

    /// Whether a success shows the popup host's mail notice; the foreground PIN window shows its own.
    void setShowFeedbackPopup(bool shown) { showFeedbackPopup = shown; }
    const std::string& getEmail() const { return email; }
    engine::Widget* getOkButton() const { return okButton; }
    bool isRequesting() const;

private:
    void sendRequest();
    void hideSelf();
    /// The names of this window's own answers.
    std::string answerName(const char* base) const;

    engine::Widget* forgetPanel = nullptr;
    engine::Widget* okButton = nullptr;
    bool showFeedbackPopup = true;
    std::string email;
    /// Tells this window's answers from those of the other forgotten-PIN windows.
    int32_t serial = 0;
};
