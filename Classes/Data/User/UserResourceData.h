#pragma once

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Record.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/NotificationCenter.h"

/// One kind of resource, with the amount that the server last reported.
class NewResourceInfo {
public:
    explicit NewResourceInfo(int32_t id) : id_(id) {}

    int32_t getResourceID() const { return id_; }
    PROPERTY(double, ResourceNum);
    /// In server milliseconds.
    PROPERTY(double, LastSynResourceTime);

    bool isOpen() const;
    bool isShow() const { return ResourceNum_ > 0 || isOpen(); }
    bool isWareHouseOpen() const;
    bool canGather() const;

private:
    int32_t id_ = 0;
};

/// The player's resources, carried forward every second from the last report by production and upkeep.
class UserResourceData : public engine::Tracked {
public:
    using Amounts = std::map<int32_t, double>;

    /// What the player's effects make of one resource.
    struct Production {
        double value = 0;
        double multiplier = 0;
        double perHour = 0;
        double limit = 0;
    };

    UserResourceData();

    void fromValueVector(const ValueVector& values);
    void initResources();
    /// The amount is always stamped with the present time.
    void updateResourceInfo(int32_t id, double amount, double time = 0);
    void resetData() { resources_.clear(); }

    /// Recomputes production and limits.
    void updateResource();
    /// Recomputes the amounts.
    void update(float delta);

    /// The whole amount at the last tick; 0 for a resource that is not shown.
    double getUserResource(int32_t id);
    double computeUserResource(int32_t id) const { return project(id, getRealKeepup()); }
    /// An amount after it has changed by `change`: production stops at the limit, and upkeep at 0.
    static double applyChange(double amount, double change, double limit);

    std::vector<std::shared_ptr<NewResourceInfo>> getAllShowResource(bool all = false) const;
    std::shared_ptr<NewResourceInfo> getReourceById(int32_t id) const;
    double getResourceProductivityValue(int32_t id) const { return productionOf(id).value; }
    double getResourceProductivity(int32_t id) const { return productionOf(id).perHour; }
    double getResourceProductivityRate(int32_t id) const { return productionOf(id).multiplier; }
    double getResourceLimit(int32_t id) const { return productionOf(id).limit; }
    /// The troops' upkeep per hour, after reductions.
    Amounts getRealKeepup() const;
    bool isResourceGrowthNegative(int32_t id) const;
    /// The same against a real upkeep worked out before.
    bool isResourceGrowthNegative(int32_t id, const Amounts& realUpkeep) const;

private:
    void onResourceBuildingUpdated(engine::Payload) { updateResource(); }
    void onEffectListUpdated(engine::Payload) { updateResource(); }
    void onHeroStatusUpdated(engine::Payload) { updateResource(); }
    Production productionOf(int32_t id) const;
    double project(int32_t id, const Amounts& upkeep) const;

    Guard guard_{"UserResourceData"};
    RecordMap<NewResourceInfo> resources_;
    std::map<int32_t, Production> production_;
    Amounts projected_;
};
