#pragma once

#include <cstdint>

// The names of the hero page, its boosts, its portrait and the level-up window.

namespace note {

// The hero page's portrait downloads.
inline constexpr char kSpineHeroDownloaded[] = "spine_hero_downloaded";
inline constexpr char kSprite3dHeroDownloaded[] = "sprite3d_hero_downloaded";
// The level-up window's portrait downloads.
inline constexpr char kUiSpineHeroDownloaded[] = "ui_spine_hero_downloaded";
inline constexpr char kUiSpine3dHeroDownloaded[] = "ui_spine3d_hero_downloaded";
// The captured hero page's portrait downloads.
inline constexpr char kUiSpineLockHeroDownloaded[] = "ui_spine_lock_hero_downloaded";
inline constexpr char kUiSpine3dLockHeroDownloaded[] = "ui_spine3d_lock_hero_downloaded";

}  // namespace note

namespace hero {

/// The game event of a new level.
inline constexpr char kLevelUpEvent[] = "hero_levelup";
/// The feature that shows heroes as models.
inline constexpr char kHeroImageFeature[] = "hero_image";
/// The hero's sprite sheet, which the hero screens load before they build.
inline constexpr char kHeroSheetTexture[] = "plist/hero-0.pvr.ccz";
inline constexpr char kHeroSheetPlist[] = "plist/hero-0.plist";
/// The hero's status while another lord holds it captive.
inline constexpr int32_t kCapturedStatus = 2;

}  // namespace hero
