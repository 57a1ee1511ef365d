#pragma once

#include <cstdint>

namespace engine {
class Widget;
}
class MarqueeWidget;

/// The ticker of the player's resources that the HUD and the world map buttons show: one cell for each resource tier
/// type that has resources, in the types' order 5, 1, 2, 3, 4. Types with several resources show them together and
/// keep the strip moving.
struct ResourceStripLook {
    int32_t height = 32;
    /// Added to each cell's own width.
    int32_t cellPadding = 0;
    float x = 0;
};
MarqueeWidget* addResourceStrip(engine::Widget* panel, const ResourceStripLook& look);
