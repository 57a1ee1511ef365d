#pragma once

#include "Classes/Config/RewardContent.h"

/// A stack of items that the player holds.
class Item {
    RECORD(Item);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UID, "uid");
    FIELD(int32_t, ItemId, "item_id");
    FIELD(int32_t, Count, "item_nums");
    /// 0 for an item that never expires.
    FIELD(int64_t, EndTime, "end_time");

    static bool isWhole(const ValueMap& map);
    /// A map that is not whole fails a check and changes nothing.
    void fromValueMap(const ValueMap& map);
};

/// What an item box holds.
class ItemBoxData {
    RECORD(ItemBoxData);
    FIELD(int32_t, Id, "id");
    PROPERTY(std::shared_ptr<RewardContent>, RewardContent);

    void fromValueMap(const ValueMap& map);
};
