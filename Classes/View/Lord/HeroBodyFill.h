#pragma once

#include <cstdint>
#include <string>

class General;

namespace engine {
class Widget;
}

namespace heroui {

/// The item that a hero needs to pass its level, with the level; all 0 when none is needed.
struct LevelUnlock {
    int32_t itemId = 0;
    int32_t count = 0;
    int32_t level = 0;
    /// The experience button that the body shows: the unlock's or the experience items'.
    std::string button;
};

/// Fills a hero body's name, level and experience bar, and shows the unlock's lock and button while the hero needs an
/// item to pass its level.
LevelUnlock fillLevelAndExperience(engine::Widget* body, const General& hero);

/// The unspent points of the hero's trees: skill points, monster points or both.
int32_t unspentPoints(const General& hero, const std::string& skillType);

}  // namespace heroui
