#pragma once

#include <cstdint>
#include <vector>

class ShowroomConfig;

namespace game::showroom {

inline constexpr int32_t kSlots = 7;
inline constexpr int32_t kTopQuality = 5;

/// A gear slot of a set: its equipment, and the piece that fills it (0 and quality -1 when none does).
struct Slot {
    int32_t equipmentId = 0;
    int32_t pieceId = 0;
    int32_t quality = -1;
};

/// The set's slots, from its first gear entries: each takes the first owned piece of the highest quality of its
/// equipment, by ascending id, that no earlier slot took. A set that names fewer gear shows the rest empty.
std::vector<Slot> fillSlots(const ShowroomConfig& set, int32_t slots = kSlots);

/// How many slots are filled, and the lowest quality among them (the top quality while none is).
struct SlotSummary {
    int32_t filled = 0;
    int32_t lowest = kTopQuality;
};
SlotSummary summarize(const std::vector<Slot>& slots);

}  // namespace game::showroom
