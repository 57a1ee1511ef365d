#pragma once

#include <cstdint>
#include <optional>
#include <vector>

/// The items that the speed-up list offers for a queue kind (`UserManager::QueueType`), in the order it shows them:
/// the speed-ups that fit the queue and that the player holds or some store sells.
std::vector<int32_t> boost_layer_get_shown_items(int32_t queueType);

namespace game::items {

/// The rank of an item's store mark where it has one: a purchase (gift-pack) item first, then one of the item store,
/// then one sold only in the alliance store. Empty for an item that no store sells.
std::optional<int> storeMarkRank(int32_t itemId);

}  // namespace game::items
