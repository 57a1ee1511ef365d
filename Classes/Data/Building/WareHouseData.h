#pragma once

#include "Classes/Config/ResourceTierConfig.h"
#include "Engine/Core/Object.h"

/// How much of one resource the warehouse protects: on the server, and as the player is setting it.
class WareHouseData : public engine::Object {
    /// The player's stock.
    PROPERTY(double, MaxNum);
    PROPERTY(int32_t, ResourceId);
    PROPERTY(int64_t, CurrentShowNum);
    PROPERTY(int64_t, CurrentRealNum);
    PROPERTY(bool, IsOpen);

    /// The warehouse level from which the resource can be protected.
    int32_t getResourceOpenLv() const { return tier() ? tier()->getUnlockWare() : 0; }
    std::string getResourceName() const { return tier() ? tier()->getName() : ""; }
    std::string getResourceIcon() const { return tier() ? tier()->getIcon() : ""; }

private:
    ResourceTierConfig::Ptr tier() const { return ResourceTierConfig::getResourceTierConfig(ResourceId_); }
};
