#pragma once

#include "Classes/Constants/Record.h"

/// Checks on the client whether a request can succeed. A failed check leaves the keys of a tip for the player.
class RequestValidator {
public:
    virtual bool validate() = 0;

    PROPERTY(std::string, Icon);
    PROPERTY(std::string, Text);
    /// A validator that is only asked whether a request could go, as a badge asks every time it is drawn, fails
    /// without a line in the log.
    PROPERTY(bool, Quiet, false);

protected:
    ~RequestValidator() = default;

    /// Logs and keeps the reason. Always false: `if (tooShort) return fail("W102004");`
    bool fail(std::string text, std::string icon = "");
};

/// The icon that most managers show beside a validator's text.
inline constexpr char kTipIcon[] = "icon_tip0";
/// The tips of the checks that most validators share: too little of a resource or item, and too few diamonds.
inline constexpr char kTooLittle[] = "W100005";
inline constexpr char kTooFewDiamonds[] = "W203005";

/// Runs a validator; if it fails, posts `note::kUiErrorMessage` with its text, and with `icon` or else its own icon.
bool passes(RequestValidator& validator, const char* icon = nullptr);
inline bool passes(RequestValidator&& validator, const char* icon = nullptr) { return passes(validator, icon); }

/// Runs validators in order, up to the first that fails, whose text it posts with kTipIcon.
template <class... Validators>
bool allPass(Validators&&... validators) {
    return (passes(validators, kTipIcon) && ...);
}
