#pragma once

#include <memory>

#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Logic/RequestValidator.h"

class MarchQueue;

/// The base of the checks on a war that a request joins, reinforces or changes.
class TeamWarValidator : public RequestValidator {
public:
    explicit TeamWarValidator(std::shared_ptr<AllianceWarData> war) : AllianceWarData_(std::move(war)) {}

    PROPERTY(std::shared_ptr<AllianceWarData>, AllianceWarData);

protected:
    /// The war is held and of a kind that `isKind` accepts.
    bool isWarOfKind(bool (AllianceWarData::*isKind)() const);
    /// The side's alliance is the player's.
    bool isOwnAlliance(const std::string& sideAllianceId);
    /// The player has no march in the war yet, and a free march queue.
    bool canSendMarch();
    /// The player has a busy march in the war, which `isRole` accepts.
    bool hasBusyMarch(bool (*isRole)(const std::shared_ptr<MarchQueue>&), const char* notInRole);
};

/// Joining a rally.
class JoinTeamAttackValidator : public TeamWarValidator {
public:
    using TeamWarValidator::TeamWarValidator;
    bool validate() override;
};

/// Sending troops to a team defence.
class ReinforceTeamDefenseValidator : public TeamWarValidator {
public:
    using TeamWarValidator::TeamWarValidator;
    bool validate() override;
};

/// Unlocking a rally slot with items.
class UnlockTeamAttackValidator : public TeamWarValidator {
public:
    UnlockTeamAttackValidator(std::shared_ptr<AllianceWarData> war = nullptr, int32_t itemId = 0, int32_t itemCount = 0)
        : TeamWarValidator(std::move(war)), ItemId_(itemId), ItemCount_(itemCount) {}
    bool validate() override;

    PROPERTY(int32_t, ItemId);
    /// How many of the item the slot needs.
    PROPERTY(int32_t, ItemCount);
};

/// Disbanding a rally that the player leads.
class DismissTeamAttackValidator : public TeamWarValidator {
public:
    using TeamWarValidator::TeamWarValidator;
    bool validate() override;
};

/// Calling the player's march back from a rally.
class RecallTeamAttackValidator : public TeamWarValidator {
public:
    using TeamWarValidator::TeamWarValidator;
    bool validate() override;
};

/// Only carries the war's id.
class CreateTeamAttackValidator : public RequestValidator {
public:
    explicit CreateTeamAttackValidator(int32_t warId = 0) : WarId_(warId) {}
    bool validate() override { return true; }

    PROPERTY(int32_t, WarId);
};
