#pragma once

#include <cstdint>

/// The rows of ResourceTierConfig that the code knows. The player sees "gold" as silver and "diamond" as gold.
struct ResourceId {
    static constexpr int32_t kStone = 600000;
    static constexpr int32_t kWood = 600001;
    static constexpr int32_t kIron = 600002;
    static constexpr int32_t kFood = 600003;
    static constexpr int32_t kGold = 600004;
    static constexpr int32_t kDiamond = 600005;
};
