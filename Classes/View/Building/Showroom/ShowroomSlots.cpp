/*
 * Matches the player's pieces to the gear of a set and sums up the result. fillSlots picks the
 * pieces, and summarize reduces its slots to a count and a lowest quality.
 */
#include "Classes/View/Building/Showroom/ShowroomSlots.h"

#include <algorithm>

#include "Classes/Config/Shop/ShowroomConfig.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"

namespace game::showroom {

std::vector<Slot> fillSlots(const ShowroomConfig& set, int32_t slots) {
    std::vector<Slot> filled;
    std::vector<int32_t> taken;
    for (int32_t index = 0; index < slots; ++index) {
        Slot slot;
        if (index < static_cast<int32_t>(set.gearList.size())) {
            slot.equipmentId = set.gearList[static_cast<size_t>(index)];
            if (const auto pieces = EquipmentDataManager::getInstance()->getEquipmentDatasByType(slot.equipmentId)) {
                // The record map runs by ascending id, so the first of the highest quality wins.
                for (const auto& [id, piece] : *pieces) {
                    // A piece fills one slot at most. If a set names the same equipment twice and
                    // the player has piece 11 of quality 3 and piece 12 of quality 4, the first
                    // slot takes 12 and the second 11.
                    if (!piece || std::ranges::find(taken, id) != taken.end()) continue;
                    // The search starts from -1, so a piece of quality 0 can fill a slot too.
                    if (piece->getEquipmentQuality() > slot.quality) {
                        slot.quality = piece->getEquipmentQuality();
                        slot.pieceId = id;
                    }
                }
            }
            if (slot.pieceId != 0) taken.push_back(slot.pieceId);
        }
        filled.push_back(slot);
    }
    return filled;
}

SlotSummary summarize(const std::vector<Slot>& slots) {
    SlotSummary summary;
    for (const Slot& slot : slots) {
        // Skipped so that an empty slot's -1 does not become the lowest quality.
        if (slot.pieceId == 0) continue;
        ++summary.filled;
        summary.lowest = std::min(summary.lowest, slot.quality);
    }
    return summary;
}

}  // namespace game::showroom
