/*
 * Reads the records of the limited invitation and the recall. Plain fields come first where a
 * record has them, then the nested lists of friends or score steps, which are replaced only when
 * the map holds a list for them.
 */
#include "Classes/Data/Activity/InviteData.h"

#include "Classes/Config/RewardContent.h"

namespace {

/// Replaces `friends` only when the member is a list; its elements that are no maps are skipped.
void readFriends(const ValueMap& map, std::string_view key, std::vector<InviteFriend>& friends) {
    if (isValueVector(map, key)) record::convert(valuemap_safe_get(map, key), friends);
}

}  // namespace

void InviteFriend::fromValueMap(const ValueMap& map) {
    uid = try_get_string_value(map, "uid");
    nickname = try_get_string_value(map, "nickname");
    power = try_get_longlong_value(map, "power");
    headlines = try_get_string_value(map, "headlines");
    kills = try_get_longlong_value(map, "kills");
    head = try_get_int_value(map, "head");
    allianceShortName = try_get_string_value(map, "alliance_shortname");
}

void LimitInviteData::fromValueMap(const ValueMap& map) {
    readFields(map);
    readFriends(map, "user_invite", inviteFriends);
    readFriends(map, "user_response_invite", responseFriends);
}

void RecallBackData::fromValueMap(const ValueMap& map) {
    readFields(map);
    // A missing or malformed list keeps the score steps read earlier.
    if (isValueVector(map, "scores_cfg")) record::convert(valuemap_safe_get(map, "scores_cfg"), scoreCfgs);
}

void RecallFriendListData::fromValueMap(const ValueMap& map) {
    // The two lists are independent: a map with only "user_back" leaves responseFriends as it was.
    readFriends(map, "user_response_back", responseFriends);
    readFriends(map, "user_back", backFriends);
}

void RecallRewardData::fromValueMap(const ValueMap& map) {
    RewardOfferFields::readFields(map);
    readFields(map);
    // Unlike the lists above, a missing reward is not kept from before but becomes null.
    reward_ = containsKey(map, "reward") ? RewardContent::getRewardContent(try_get_value_map(map, "reward")) : nullptr;
}
