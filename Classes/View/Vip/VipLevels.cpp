/*
 * Arithmetic shared by the VIP screens for the step between two levels.
 */
#include "Classes/View/Vip/VipLevels.h"

#include "Classes/Controller/VipController.h"

namespace game::vip {

// The top level has no next one, so its last step is given: {9, 10} for a top of 10.
LevelStep levelStep(int32_t level) {
    const int32_t top = VipController::getMaxLevel();
    if (level == top) return {top - 1, top};
    return {level, level + 1};
}

float stepRatio(int64_t points, int64_t from, int64_t to) {
    if (to <= from) return 0;
    return static_cast<float>(static_cast<double>(points - from) / static_cast<double>(to - from));
}

std::string levelName(int32_t level) { return "VIP" + std::to_string(level); }

}  // namespace game::vip
