#pragma once

#include <string>

namespace engine {
class CallAction;
}

/// How the common alert looks: its button's caption key and colour, and what it leaves out.
///
///     windows->showAlertWindow("W10000", "W20041", nullptr, {.buttonText = "B100244", .hideClose = true});
struct AlertOptions {
    std::string buttonText = "B100033";
    /// The button in yellow rather than blue.
    bool yellowButton = false;
    /// The window has no close button: only its own button ends it.
    bool hideClose = false;
    /// A text taller than the window may grow scrolls in a place of its own.
    bool scrollText = false;
};

/// What a confirmation with callbacks runs besides its confirming callback, and its captions.
struct ConfirmOptions {
    engine::CallAction* onCancel = nullptr;
    /// Runs on the close button; without it the close button cancels.
    engine::CallAction* onClose = nullptr;
    std::string okText = "B100033";
    std::string cancelText = "B100034";
    /// The cancelling button in green rather than blue.
    bool greenCancel = false;
};

/// The notifications that a confirmation's buttons post in place of callbacks; an empty name posts nothing.
struct ConfirmEvents {
    std::string onOk;
    std::string onCancel;
    std::string onClose;
    std::string okText = "B100033";
    std::string cancelText = "B100034";
};
