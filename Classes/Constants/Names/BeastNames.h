#pragma once

// The notifications of the beastiary: hatching, the super beasts' records, the soul-stone exchange and the waits of
// its screens.
namespace note {

/// The reply of an item's use, which holds what an egg hatched into ("reward_content" with "beast_id").
inline constexpr char kHatchEggOk[] = "hatch_egg_ok";
/// A super beast's record changed.
inline constexpr char kUiSuperBeastDataChange[] = "ui_super_beast_data_change";
/// The hatching screen's animations are loaded.
inline constexpr char kUiAnimationOk[] = "ui_animation_ok";

/// The hatching screen's hatch ended without its reply: refused, or no answer in time.
inline constexpr char kBeastHatchFailed[] = "beast_hatch_failed";
/// The hatching screen's soul-stone exchange ended without its reply.
inline constexpr char kBeastExchangeFailed[] = "beast_exchange_failed";

}  // namespace note
