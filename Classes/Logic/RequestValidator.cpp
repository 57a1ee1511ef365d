/*
 * Keeps the reason for a failed check in the validator and turns it into an error notification.
 */
#include "Classes/Logic/RequestValidator.h"

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Engine/Core/Log.h"

bool RequestValidator::fail(std::string text, std::string icon) {
    if (!Quiet_) engine::log("error: icon %s text %s", icon.c_str(), text.c_str());
    setIcon(std::move(icon));
    setText(std::move(text));
    return false;
}

bool passes(RequestValidator& validator, const char* icon) {
    if (validator.validate()) return true;
    // Only a null `icon` falls back to the validator's own; an empty string is posted as it is.
    notify(note::kUiErrorMessage, {{"icon", icon ? icon : validator.getIcon()}, {"text", validator.getText()}});
    return false;
}
