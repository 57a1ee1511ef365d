/*
 * Checks a request on an alliance war against the war data the validator holds and the player's
 * own alliance, marches and items. Each validate() chains its checks so that the first failure
 * ends the run, and the text given to fail() there is the reason reported. isWarOfKind has to come
 * first, because it tests the war for null and the later checks dereference it without a test.
 */
#include "Classes/Logic/Alliance/TeamAttackValidators.h"

#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/World/MarchQueue.h"

namespace {

constexpr char kBadWar[] = "war data invalid";
constexpr char kBadType[] = "war data type invalid";
constexpr char kOtherAlliance[] = "not same alliance";
constexpr char kJoined[] = "has join the same war";
constexpr char kNotJoined[] = "not join the same war";
constexpr char kNoIdleQueue[] = "W40005";

GameUser& teamUser() { return *GameUser::getInstance(); }

std::string myAllianceId() { return AllianceDataManager::getInstance()->getMyAllianceId(); }

bool isLeader(const std::shared_ptr<MarchQueue>& march) { return march->isLeader(); }

bool isMember(const std::shared_ptr<MarchQueue>& march) { return march->isMember(); }

}  // namespace

// Taking the kind as a pointer to member lets one body serve rallies and defences. A null war is
// reported before the call through the pointer.
bool TeamWarValidator::isWarOfKind(bool (AllianceWarData::*isKind)() const) {
    if (!AllianceWarData_) return fail(kBadWar);
    return (*AllianceWarData_.*isKind)() || fail(kBadType);
}

bool TeamWarValidator::isOwnAlliance(const std::string& sideAllianceId) {
    return sideAllianceId == myAllianceId() || fail(kOtherAlliance);
}

// The existing march is looked for first, so a player who has joined already and has no free queue
// is told of the join, not of the queue.
bool TeamWarValidator::canSendMarch() {
    if (teamUser().getMarchQueueByWarId(AllianceWarData_->getId())) return fail(kJoined);
    return teamUser().getIdleMarchQueue() != nullptr || fail(kNoIdleQueue);
}

// The role comes last because `isRole` dereferences the march, which must have been found by then.
bool TeamWarValidator::hasBusyMarch(bool (*isRole)(const std::shared_ptr<MarchQueue>&), const char* notInRole) {
    const auto march = teamUser().getMarchQueueByWarId(AllianceWarData_->getId());
    if (!march) return fail(kNotJoined);
    if (!march->isBusy()) return fail("queue status invalid");
    return isRole(march) || fail(notInRole);
}

bool JoinTeamAttackValidator::validate() {
    const auto& war = AllianceWarData_;
    // The limit is strict: with a maximum of 100, a total of 99 passes and 100 fails. The troops
    // about to be sent are not counted.
    return isWarOfKind(&AllianceWarData::isTeamRally) && isOwnAlliance(war->getAttackerAllianceId()) &&
           canSendMarch() &&
           (war->getAttackerTroopsTotal() < war->getAttackerTroopsMax() || fail("reaches team attack troop max"));
}

bool ReinforceTeamDefenseValidator::validate() {
    const auto& war = AllianceWarData_;
    // The alliance and both troop figures are the defender's here, where joining a rally reads the
    // attacker's.
    return isWarOfKind(&AllianceWarData::isTeamDefense) && isOwnAlliance(war->getDefenderAllianceId()) &&
           canSendMarch() &&
           (war->getDefenderTroopsTotal() < war->getDefenderTroopsMax() || fail("reaches team defense troop max"));
}

bool UnlockTeamAttackValidator::validate() {
    if (!isWarOfKind(&AllianceWarData::isTeamRally) || !isOwnAlliance(AllianceWarData_->getAttackerAllianceId())) {
        // No fail() here, since the check that refused has already given its reason.
        return false;
    }
    // The player must hold the item and the slot must ask for one at least; the server counts what it takes.
    return (teamUser().getItem(ItemId_) && ItemCount_ >= 1) || fail("not enough item");
}

bool DismissTeamAttackValidator::validate() {
    return isWarOfKind(&AllianceWarData::isTeamRally) && isOwnAlliance(AllianceWarData_->getAttackerAllianceId()) &&
           hasBusyMarch(isLeader, "not team leader");
}

bool RecallTeamAttackValidator::validate() {
    return isWarOfKind(&AllianceWarData::isTeamRally) && isOwnAlliance(AllianceWarData_->getAttackerAllianceId()) &&
           hasBusyMarch(isMember, "not team member");
}
