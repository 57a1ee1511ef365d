#pragma once

#include <cstdint>

#include "Classes/Config/Item/ItemDesc.h"

/// Whether an item speeds up a queue of the kind given (`UserManager::QueueType`): a general speed-up of the queue's
/// view type, or one made for that queue alone.
bool isQueueTypeValid(const ItemDesc::Ptr& item, int32_t queueType);
