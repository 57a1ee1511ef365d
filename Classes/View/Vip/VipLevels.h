#pragma once

#include <cstdint>
#include <string>

// The step between two VIP levels that the VIP screens show: the player's level and the next, or at the top level
// the last step, which is then full.

namespace game::vip {

struct LevelStep {
    int32_t shown = 0;
    int32_t next = 0;
};

/// The player's level and the next one; at the top level, the one below it and the top.
LevelStep levelStep(int32_t level);
/// How far `points` have come from `from` to `to`, not clamped; 0 for an empty step.
float stepRatio(int64_t points, int64_t from, int64_t to);
/// "VIP3".
std::string levelName(int32_t level);

}  // namespace game::vip
