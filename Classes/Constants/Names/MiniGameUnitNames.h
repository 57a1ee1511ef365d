#pragma once

// The names by which the puzzle's units report to the puzzle scene.

namespace note {

/// A unit's action completed for the first time; the payload is the unit.
inline constexpr char kMiniActionComplete[] = "mini_action_complete";
/// A unit's action completed and triggers another unit ({"target_id", "source_id"}).
inline constexpr char kMiniTriggerSprite[] = "mini_trigger_sprite";
/// A switch was pressed or released ({"target_id", "open_state"}).
inline constexpr char kMiniTouchSwitch[] = "mini_touch_switch";
/// The player reached a rope and climbs it ({"target_id"}).
inline constexpr char kMiniUseRope[] = "mini_use_rope";

}  // namespace note
