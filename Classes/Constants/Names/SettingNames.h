#pragma once

// The shared names of the settings screens.

namespace note {

inline constexpr char kUiGetAnnalsOk[] = "ui_get_annals_ok";
/// A news entry was opened: every card redraws its badge.
inline constexpr char kBlogTimeChange[] = "blogTimeChange";
inline constexpr char kUiBlogDidFinishLoading[] = "ui_blog_did_finish_loading";
/// The server took the player's new language: the game starts again in it.
inline constexpr char kUiSettingLanguageOk[] = "ui_setting_language_ok";

}  // namespace note
