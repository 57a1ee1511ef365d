#pragma once

#include <cstdint>
#include <string>

/// The host's input field and keyboard. It reports on the worker queue what Constants/Names/InputNames.h names: the
/// keyboard shown and hidden, the field's focus got and lost, and with a "text" the text updated and done.
class InputPlatformHelper {
public:
    virtual ~InputPlatformHelper() = default;

    virtual void showEditText() = 0;
    virtual void hideEditText() = 0;
    virtual void openEditText() = 0;
    virtual void openEditText(const std::string& text, int32_t option) = 0;
    virtual void closeEditText() = 0;
    virtual void openKeyboard() = 0;
    virtual void closeKeyboard() = 0;
    virtual void copyToClipboard(const std::string& text) = 0;
    virtual void setMaxLength(int32_t length) = 0;
};

/// Lets the player type into the host's input field, from the main thread.
class InputHelper {
public:
    static void showEditText() { platform().showEditText(); }
    static void hideEditText() { platform().hideEditText(); }
    static void openEditText() { platform().openEditText(); }
    /// The game passes the greatest length as the option.
    static void openEditText(const std::string& text, int32_t option) { platform().openEditText(text, option); }
    static void closeEditText() { platform().closeEditText(); }
    static void openKeyboard() { platform().openKeyboard(); }
    static void closeKeyboard() { platform().closeKeyboard(); }
    static void copyToClipboard(const std::string& text) { platform().copyToClipboard(text); }
    /// In characters.
    static void setMaxLength(int32_t length) { platform().setMaxLength(length); }

private:
    static InputPlatformHelper& platform();
};
