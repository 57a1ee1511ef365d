#pragma once

#include "Classes/Constants/Record.h"

class RewardContent;

/// A gift that the alliance's members receive.
class AllianceGiftData {
public:
    /// -1 until the server sends one; 0 can still be claimed; any other is done with.
    using GiftStatus = int32_t;
    static constexpr GiftStatus kNoStatus = -1;
    static constexpr GiftStatus kClaimable = 0;

    RECORD(AllianceGiftData);
    /// The entry's id, the key of the store.
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, GiftId, "gift_id");
    /// The row of the alliance gift table.
    FIELD(int32_t, GiftType, "gift_type");
    /// In milliseconds; the server sends seconds.
    FIELD(int64_t, ExpireTime, "expire_time");
    /// JSON text that names the gift's item.
    FIELD(std::string, GiftContent, "gift_content");
    FIELD(std::string, SenderName, "sender_name");
    PROPERTY(GiftStatus, Status, kNoStatus);
    /// From the gift content; kept when the content names none.
    PROPERTY(int32_t, ItemId);
    PROPERTY(int32_t, ItemCount);

    void fromValueMap(const ValueMap& map);
    std::shared_ptr<RewardContent> getRewardContent() const { return reward_; }

private:
    std::shared_ptr<RewardContent> reward_;
};
