#pragma once

#include "Classes/Logic/FeatureManager.h"

/// Asks for the player's VIP state and takes a promotion; the answers fill GameUser's VipData.
class VipManager : public FeatureManager<VipManager> {
public:
    void init();

    void doGetVipInfo();
    void doPromote();
};
