#pragma once

// What the host's text input says about the soft keyboard and the text typed into it.

namespace note {

/// {"height", "screen_height", "screen_width"}, in pixels.
inline constexpr char kUiKeyboardDidShow[] = "ui_keyboard_did_show";
inline constexpr char kUiKeyboardDidHide[] = "ui_keyboard_did_hide";
/// {"text"}: the text as it stands now.
inline constexpr char kUiInputTextUpdated[] = "ui_input_text_updated";
/// {"text"}: the text was confirmed.
inline constexpr char kUiInputTextDone[] = "ui_input_text_done";
inline constexpr char kUiInputGotFocus[] = "ui_input_got_focus";
inline constexpr char kUiInputLostFocus[] = "ui_input_lost_focus";

}  // namespace note
