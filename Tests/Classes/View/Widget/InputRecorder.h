/*
 * Takes the place of the platform's input field and logs the calls as strings in order, name first
 * and arguments after, so a test can compare a whole sequence. A test installs it, acts on a
 * widget and reads the log with take(), which also empties it.
 */
#pragma once

#include <string>
#include <vector>

#include "Classes/Plugin/InputHelper.h"
#include "Classes/Plugin/Platform.h"

namespace test {

/// The host's input field, keeping the calls that it gets: "openEditText", "openEditText ab 20", "closeKeyboard".
class InputRecorder : public InputPlatformHelper {
public:
    /// Installs a new one and gives it.
    static InputRecorder& install() {
        auto recorder = std::make_shared<InputRecorder>();
        // Platform becomes the owner, so the returned reference is good only until its input is
        // replaced, as by another install().
        Platform::getInstance()->input = recorder;
        return *recorder;
    }

    void showEditText() override { calls.emplace_back("showEditText"); }
    void hideEditText() override { calls.emplace_back("hideEditText"); }
    void openEditText() override { calls.emplace_back("openEditText"); }
    void openEditText(const std::string& text, int32_t option) override {
        calls.push_back("openEditText " + text + " " + std::to_string(option));
    }
    void closeEditText() override { calls.emplace_back("closeEditText"); }
    void openKeyboard() override { calls.emplace_back("openKeyboard"); }
    void closeKeyboard() override { calls.emplace_back("closeKeyboard"); }
    // Leaves no entry in the log.
    void copyToClipboard(const std::string& /*text*/) override {}
    void setMaxLength(int32_t length) override { calls.push_back("setMaxLength " + std::to_string(length)); }

    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

}  // namespace test
