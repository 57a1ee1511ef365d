#pragma once

#include <memory>

#include "Classes/Plugin/InputHelper.h"
#include "Desktop/ServiceRecord.h"
#include "Engine/Scene/Events.h"

namespace desktop {

/// An input field that is never drawn: it takes the keyboard, and the screen shows the text that it reports. Enter
/// confirms the text and the back key gives the keyboard up. Without a keyboard, the back key (Escape, or the mouse's
/// back button) reaches the game as a phone's does, as "ui_back_pressed".
class DesktopInput : public InputPlatformHelper, public engine::Tracked {
public:
    explicit DesktopInput(std::shared_ptr<ServiceRecord> record);

    void showEditText() override { openKeyboard(); }
    void hideEditText() override { closeKeyboard(); }
    void openEditText() override { openKeyboard(); }
    void openEditText(const std::string& text, int32_t option) override;
    void closeEditText() override;
    void openKeyboard() override;
    void closeKeyboard() override;
    void copyToClipboard(const std::string& text) override;
    void setMaxLength(int32_t length) override { maxLength_ = length; }

private:
    void listen();
    void listenToBackKey();
    void onText(const std::string& typed);
    void onKeyPressed(engine::Key key);
    void changeText(std::string text);

    std::shared_ptr<ServiceRecord> record_;
    std::string text_;
    /// In characters; 0 for no limit.
    int32_t maxLength_ = 0;
    bool hasKeyboard_ = false;
    /// Owns the back key's listener, which stays while the keyboard's come and go.
    engine::Tracked backKey_;
};

}  // namespace desktop
