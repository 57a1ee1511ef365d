#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// The bounds of the VIP levels, the check at the top level, and the VIP promotion item.
class VipController : public engine::Object, public engine::Singleton<VipController> {
public:
    void init() {}

    static int32_t getMinLevel() { return 1; }
    static int32_t getMaxLevel();
    /// The highest level to which the VIP screens page.
    static int32_t getMaxViewLevel() { return getMaxLevel() + 2; }
    /// True, after an alert, when the player is at the top level already, so that no points can be added.
    static bool checkCanAddVipPoints();
    static void showPromotionWindow(int32_t itemId, int32_t);
};
