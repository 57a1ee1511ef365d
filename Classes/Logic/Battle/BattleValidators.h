#pragma once

#include <unordered_map>

#include "Classes/Logic/RequestValidator.h"

class ArmDesc;

/// Counts by troop id.
using TroopCounts = std::unordered_map<int32_t, int32_t>;

/// The base of the checks before training troops or building traps. A type that the player has no stock of, or that
/// the tables do not know, is a failed check and counts as locked.
class TrainingValidator : public RequestValidator {
    PROPERTY(int32_t, QueueId);

protected:
    enum class Kind { Troop, Trap };

    TrainingValidator(Kind kind, int32_t typeId, int32_t count, int32_t queueId)
        : QueueId_(queueId), kind_(kind), typeId_(typeId), count_(count) {}
    ~TrainingValidator() = default;

    /// The type's row, if the player may train it.
    static std::shared_ptr<ArmDesc> unlockedRow(Kind kind, int32_t typeId);

    /// At least one, at most a batch less `taken`, and of an unlocked type.
    bool isAllowed(const char* tooManyText, int32_t taken = 0);
    bool hasIdleQueue();
    /// For a single unit.
    bool hasResources();
    bool hasDiamonds(double& price);

    Kind kind_ = Kind::Troop;
    int32_t typeId_ = 0;
    int32_t count_ = 0;
    std::shared_ptr<ArmDesc> row_;
};

/// A check about a number of troops of one type.
class TroopValidator : public TrainingValidator {
public:
    TroopValidator(int32_t soldierId, int32_t count, int32_t queueId = 0)
        : TrainingValidator(Kind::Troop, soldierId, count, queueId) {}

    int32_t getSoldierId() const { return typeId_; }
    void setSoldierId(int32_t id) { typeId_ = id; }
    int32_t getSoldierNums() const { return count_; }
    void setSoldierNums(int32_t count) { count_ = count; }

protected:
    ~TroopValidator() = default;
};

/// A check about a number of traps of one type.
class TrapValidator : public TrainingValidator {
public:
    TrapValidator(int32_t trapId, int32_t count, int32_t queueId = 0)
        : TrainingValidator(Kind::Trap, trapId, count, queueId) {}

    int32_t getTrapId() const { return typeId_; }
    void setTrapId(int32_t id) { typeId_ = id; }
    int32_t getTrapNums() const { return count_; }
    void setTrapNums(int32_t count) { count_ = count; }

protected:
    ~TrapValidator() = default;
};

// Each getMaxNumber gives the most units that the player can pay for in its way.

struct SoldierTrainingValidator final : TroopValidator {
    using TroopValidator::TroopValidator;
    bool validate() override { return isAllowed("soldier num invalid") && hasIdleQueue(); }
};

struct SoldierTrainingResourceValidator final : TroopValidator {
    using TroopValidator::TroopValidator;
    bool validate() override;
    static int32_t getMaxNumber(int32_t soldierId, double costReductionPercent);
};

struct SoldierTrainingImmediateValidator final : TroopValidator {
    using TroopValidator::TroopValidator;
    bool validate() override;
    /// 0 unless the queue is idle.
    static int32_t getMaxNumber(int32_t soldierId, int32_t queueId);
};

struct SoldierTrainingImmediateResourceValidator final : TroopValidator {
    using TroopValidator::TroopValidator;
    bool validate() override { return isAllowed("soldier nums invalid") && hasDiamonds(Diamond_); }
    static int32_t getMaxNumber(int32_t soldierId);

    /// The price that validate() found.
    PROPERTY(double, Diamond);
};

struct TrapTrainingValidator final : TrapValidator {
    using TrapValidator::TrapValidator;
    bool validate() override;
};

struct TrapTrainingResourceValidator final : TrapValidator {
    using TrapValidator::TrapValidator;
    bool validate() override { return isAllowed("trap num invalid") && hasResources(); }
    static int32_t getMaxNumber(int32_t trapId);
};

struct TrapImmediateTrainingValidator final : TrapValidator {
    using TrapValidator::TrapValidator;
    bool validate() override { return isAllowed("trap num invalid"); }
};

struct TrapTrainingImmediateResourceValidator final : TrapValidator {
    using TrapValidator::TrapValidator;
    bool validate() override { return isAllowed("trap nums invalid") && hasDiamonds(Diamond_); }
    static int32_t getMaxNumber(int32_t trapId);

    /// The price that validate() found.
    PROPERTY(double, Diamond);
};

/// Dismissing is for the server to judge.
struct SoldierDismissValidator final : RequestValidator {
    SoldierDismissValidator(int32_t id, int32_t count) : Id_(id), Nums_(count) {}
    bool validate() override { return true; }

    PROPERTY(int32_t, Id);
    PROPERTY(int32_t, Nums);
};
using SoldierDissmissValidator = SoldierDismissValidator;
using TrapDismissValidator = SoldierDismissValidator;

/// No more than are wounded, and no more than the hospital holds.
struct SoldierRecoverValidator final : RequestValidator {
    explicit SoldierRecoverValidator(TroopCounts soldiers) : Soldiers_(std::move(soldiers)) {}
    bool validate() override;

    PROPERTY(TroopCounts, Soldiers);
};

/// The same, and the diamonds for healing them at once.
struct SoldierRecoverImmediateValidator final : RequestValidator {
    explicit SoldierRecoverImmediateValidator(TroopCounts soldiers) : Soldiers_(std::move(soldiers)) {}
    bool validate() override;

    PROPERTY(TroopCounts, Soldiers);
    /// The price that validate() found.
    PROPERTY(double, Diamond);
};

/// The healing has run its time.
struct SoldierRecoverCompleteValidator final : RequestValidator {
    explicit SoldierRecoverCompleteValidator(int32_t queueId) : QueueId_(queueId) {}
    bool validate() override;

    PROPERTY(int32_t, QueueId);
};

/// An idle march, an unguarded tile, and the price of scouting it.
struct ScoutValidator final : RequestValidator {
    ScoutValidator(int64_t tileId, double cost) : TileDataId_(tileId), ScoutCost_(cost) {}
    bool validate() override;

    PROPERTY(int64_t, TileDataId);
    PROPERTY(double, ScoutCost);
};
