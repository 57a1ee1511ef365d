#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class TempleConfig;

namespace game::temple {

/// One offering that composing a temple takes.
struct Offering {
    int32_t itemId = 0;
    int32_t count = 0;
};

/// An entry of a temple's cost: an item id and a count; nothing unless it is exactly two whole numbers.
std::optional<Offering> readOffering(std::string_view entry);

/// The cost entries of the temple, as written (malformed ones included), and how many of them the player holds.
struct OfferingCount {
    int32_t total = 0;
    int32_t held = 0;
};
OfferingCount countOfferings(const TempleConfig& temple);

/// What the player holds of an item; 0 without an entry.
int32_t heldCount(int32_t itemId);

}  // namespace game::temple
