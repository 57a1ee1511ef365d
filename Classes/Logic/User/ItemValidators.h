#pragma once

#include "Classes/Logic/RequestValidator.h"

/// Checks that an item can be bought that many times: it is sold, and the player can pay for it.
class BuyItemValidator final : public RequestValidator {
public:
    explicit BuyItemValidator(int32_t itemId = 0, int32_t itemNums = 0) : ItemId_(itemId), ItemNums_(itemNums) {}
    bool validate() override;

    PROPERTY(int32_t, ItemId);
    PROPERTY(int32_t, ItemNums);
};
