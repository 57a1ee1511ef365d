/*
 * Reads the player's membership and the member list's rows, with GameUser as the other side: it
 * receives the membership's contribution, and supplies the points outside an alliance and the
 * servers that a row leaves out.
 */
#include "Classes/Data/Alliance/AllianceMemberInfo.h"

#include "Classes/Config/Alliance/AllianceRankConfig.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"

void AllianceMemberInfo::fromValueMap(const ValueMap& map) {
    readFields(map);
    AllianceJoinTime_ = try_get_int_value(map, "jointime");
    GameUser::getInstance()->setContribution(MemberContribution_);
}

bool AllianceMemberInfo::hasPrivilege(int32_t code) const {
    // With a lowest rank of 4, ranks 4 and 5 pass.
    return AlliancePrivilege_ >= AllianceRankConfig::getMinRank(code);
}

int32_t AllianceMemberInfo::getContribution() const {
    return AllianceDataManager::getInstance()->hasAlliance() ? MemberContribution_
                                                             : GameUser::getInstance()->getContribution();
}

void AllianceMemberInfo::clear() {
    Id_.clear();
    AllianceId_.clear();
    AllianceJoinTime_ = 0;
    AlliancePrivilege_ = AllianceRank::kNone;
}

void AllianceMember::fromValueMap(const ValueMap& map) {
    readFields(map);
    const GameUser& user = *GameUser::getInstance();
    // Tested by key and not by value, so that a server id sent as 0 is kept.
    if (!map.contains("server_id")) ServerId_ = user.getServerId();
    if (!map.contains("world_server_id")) WorldServerId_ = user.getWorldServerId();
}
