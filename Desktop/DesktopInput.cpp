/*
 * Turns key strokes into the text notifications that a phone's input field would send. Opening the
 * keyboard registers a listener ahead of the screens, which keeps the strokes from them, edits the
 * text held here and posts each change; closing removes it. A second listener, behind the screens,
 * lives as long as this object and reports the back key when nobody took it.
 */
#include "Desktop/DesktopInput.h"

#include <SDL.h>

#include <algorithm>

#include "Classes/Constants/Names/InputNames.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Widgets/TextInput.h"

namespace desktop {
namespace {

constexpr int32_t kBeforeAllScreens = -100'000;
/// A screen or an open keyboard that takes the back key for itself hides it from the game.
constexpr int32_t kAfterAllScreens = 100'000;

// In UTF-8, the bytes after a character's first have the form 10xxxxxx.
bool startsCharacter(char byte) { return (byte & 0xC0) != 0x80; }

int32_t countCharacters(std::string_view text) {
    return static_cast<int32_t>(std::ranges::count_if(text, startsCharacter));
}

// Cuts only before a character's first byte, so none is split: of "aéb", a count of 2 keeps "aé",
// three bytes. A count of zero or less gives an empty text.
std::string firstCharacters(const std::string& text, int32_t count) {
    const auto end = std::ranges::find_if(text, [&](char byte) { return startsCharacter(byte) && count-- <= 0; });
    return {text.begin(), end};
}

void post(const char* name, const ValueMap& params = {}) {
    MTNotificationQueue::getInstance()->postNotification(name, params);
}

}  // namespace

DesktopInput::DesktopInput(std::shared_ptr<ServiceRecord> record) : record_(std::move(record)) { listenToBackKey(); }

// The text and limit are set even if the keyboard is already open; then no notification follows.
void DesktopInput::openEditText(const std::string& text, int32_t option) {
    text_ = text;
    maxLength_ = option;
    openKeyboard();
}

// Unlike closeKeyboard(), which leaves text and limit for the next opening, this forgets both.
void DesktopInput::closeEditText() {
    closeKeyboard();
    text_.clear();
    maxLength_ = 0;
}

void DesktopInput::openKeyboard() {
    // A second opening must not register a second listener, or each typed character would be added
    // twice.
    if (std::exchange(hasKeyboard_, true)) return;
    listen();
    auto* director = engine::Director::getInstance();
    director->setTextInputActive(true);
    // Screens take a keyboard without height for none, and would not close it at a tap.
    constexpr int32_t kKeyboardPixels = 1;
    const engine::Size screen = director->getFrameSize();
    post(note::kUiInputGotFocus);
    post(note::kUiKeyboardDidShow,
         {{"height", kKeyboardPixels}, {"screen_width", screen.width}, {"screen_height", screen.height}});
}

void DesktopInput::closeKeyboard() {
    if (!std::exchange(hasKeyboard_, false)) return;
    // The back key's listener survives this, as it is registered under backKey_ and not under
    // this.
    engine::EventDispatcher::getInstance()->removeListenersOf(this);
    engine::Director::getInstance()->setTextInputActive(false);
    post(note::kUiInputLostFocus);
    post(note::kUiKeyboardDidHide);
}

void DesktopInput::copyToClipboard(const std::string& text) {
    record_->add("copyToClipboard", {text});
    // Without SDL's video there is no clipboard to set, and only the record is kept.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

void DesktopInput::listen() {
    const auto listener = engine::makeRef<engine::KeyboardListener>();
    listener->onText = [this](const std::string& typed, engine::Event* event) {
        event->stopPropagation();
        onText(typed);
    };
    listener->onKeyPressed = [this](engine::Key key, engine::Event* event) {
        event->stopPropagation();
        onKeyPressed(key);
    };
    // On release, so that the screens hear nothing of this stroke.
    listener->onKeyReleased = [this](engine::Key key, engine::Event* event) {
        event->stopPropagation();
        if (key == engine::Key::Back) closeKeyboard();
    };
    engine::EventDispatcher::getInstance()->addListenerWithPriority(listener, kBeforeAllScreens, this);
}

void DesktopInput::listenToBackKey() {
    const auto listener = engine::makeRef<engine::KeyboardListener>();
    // On release, as the phone's app hands its back key over.
    listener->onKeyReleased = [](engine::Key key, engine::Event*) {
        if (key == engine::Key::Back) post("ui_back_pressed");
    };
    engine::EventDispatcher::getInstance()->addListenerWithPriority(listener, kAfterAllScreens, &backKey_);
}

void DesktopInput::onText(const std::string& typed) {
    // Typed text is cut to the room left: with a limit of 5 and "abcd" held, "xyz" adds only "x".
    changeText(text_ + (maxLength_ > 0 ? firstCharacters(typed, maxLength_ - countCharacters(text_)) : typed));
}

void DesktopInput::onKeyPressed(engine::Key key) {
    // On an empty text the count is -1, the result is empty again, and changeText() posts nothing.
    if (key == engine::Key::Backspace) changeText(firstCharacters(text_, countCharacters(text_) - 1));
    // Enter empties the text but leaves the keyboard open, and no update is posted for the
    // emptying.
    if (key == engine::Key::Enter) post(note::kUiInputTextDone, {{"text", std::exchange(text_, {})}});
}

void DesktopInput::changeText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    post(note::kUiInputTextUpdated, {{"text", text_}});
}

}  // namespace desktop
