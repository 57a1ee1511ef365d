#pragma once

#include "Classes/Logic/RequestValidator.h"

class Building;
class BuildingConfig;

/// The base of the checks before a request about a building. Each step is true, or leaves the reason and is false.
class BuildingValidator : public RequestValidator {
    PROPERTY(int32_t, BuildingId);

    explicit BuildingValidator(int32_t buildingId = 0) : BuildingId_(buildingId) {}

protected:
    using Row = std::shared_ptr<BuildingConfig>;

    ~BuildingValidator() = default;

    bool require(bool condition, const char* text) { return condition || fail(text); }
    /// Finds the building and its row. What is missing is posted, since it is no rule that the player broke.
    bool findBuilding();
    /// The same, and the row of its next level.
    bool findNextLevel();
    bool isIdle(const char* text);
    bool hasIdleQueue(const char* text = "building queue invalid");
    bool hasResourcesFor(const BuildingConfig& row);
    bool hasDiamonds(double price, const char* text);
    bool isUpgradable(bool needsQueue);

    std::shared_ptr<Building> building_;
    Row row_;
    Row nextRow_;
};

/// The base of the checks before building a new `itemId` on the plot `pos`.
class NewBuildingValidator : public BuildingValidator {
    PROPERTY(int32_t, Pos);
    PROPERTY(int32_t, ItemId);

    NewBuildingValidator(int32_t pos, int32_t itemId) : Pos_(pos), ItemId_(itemId) {}

protected:
    ~NewBuildingValidator() = default;

    /// Finds the plot, and the row of the level at which the type starts.
    bool findFirstLevel();
    bool hasRoom();

    int32_t firstLevel_ = 0;
};

/// A free plot, room for one more of the type, an idle builder, and the buildings that it needs.
struct BuildingConstructionValidator final : NewBuildingValidator {
    using NewBuildingValidator::NewBuildingValidator;
    bool validate() override;
    bool isCheckIdleQueue() const { return checkIdleQueue_; }
    void setCheckIdleQueue(bool check) { checkIdleQueue_ = check; }

private:
    bool checkIdleQueue_ = true;
};

struct BuildingConstructionResourceValidator final : NewBuildingValidator {
    using NewBuildingValidator::NewBuildingValidator;
    bool validate() override;
};

struct BuildingConstructionItemValidator final : NewBuildingValidator {
    using NewBuildingValidator::NewBuildingValidator;
    bool validate() override;
};

struct BuildingConstructionImmediateValidator final : NewBuildingValidator {
    using NewBuildingValidator::NewBuildingValidator;
    bool validate() override;
};

struct BuildingConstructionImmediateResourceValidator final : NewBuildingValidator {
    using NewBuildingValidator::NewBuildingValidator;
    bool validate() override;

    /// The price that validate() found.
    PROPERTY(double, Diamond);
};

/// An idle building below its last level, an idle builder, and the buildings that the next level needs.
struct BuildingUpgradeValidator final : BuildingValidator {
    using BuildingValidator::BuildingValidator;
    bool validate() override;
    bool isCheckIdleQueue() const { return checkIdleQueue_; }
    void setCheckIdleQueue(bool check) { checkIdleQueue_ = check; }

    /// What validate() found.
    PROPERTY(int32_t, ItemId);
    PROPERTY(int32_t, Level);

private:
    bool checkIdleQueue_ = true;
};

struct BuildingUpgradeItemValidator final : BuildingValidator {
    using BuildingValidator::BuildingValidator;
    bool validate() override;
};

struct BuildingUpgradeResourceValidator final : BuildingValidator {
    using BuildingValidator::BuildingValidator;
    bool validate() override;
};

struct BuildingUpgradeImmediateValidator final : BuildingValidator {
    using BuildingValidator::BuildingValidator;
    bool validate() override;
};

struct BuildingUpgradeImmediateResourceValidator final : BuildingValidator {
    using BuildingValidator::BuildingValidator;
    bool validate() override;

    /// The price that validate() found.
    PROPERTY(double, Diamond);
};

struct BuildingRemoveValidator final : BuildingValidator {
    using BuildingValidator::BuildingValidator;
    bool validate() override;
};

struct BuildingRemoveImmediateValidator final : BuildingValidator {
    using BuildingValidator::BuildingValidator;
    bool validate() override;
};

struct BuildingBurnUpValidator final : BuildingValidator {
    using BuildingValidator::BuildingValidator;
    bool validate() override;
};

/// The queue works on a busy building.
struct BuildingCompleteValidator final : BuildingValidator {
    explicit BuildingCompleteValidator(int32_t queueId) : QueueId_(queueId) {}
    bool validate() override;

    PROPERTY(int32_t, QueueId);
};

/// The same, and the job is close enough to its end to be finished for nothing.
struct BuildingFreeValidator final : BuildingValidator {
    explicit BuildingFreeValidator(int32_t queueId) : QueueId_(queueId) {}
    bool validate() override;

    PROPERTY(int32_t, QueueId);
};
