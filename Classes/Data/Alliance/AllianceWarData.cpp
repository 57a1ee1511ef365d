/*
 * Reads wars and their marches from reply maps and tells which part the logged-in player has in a
 * war. The role queries compare the stored ids with the player's own id and alliance when they are
 * called, so their answers need no new read after the player changes alliance. A march adds up its
 * soldier counts while it is read.
 */
#include "Classes/Data/Alliance/AllianceWarData.h"

#include <algorithm>

#include "Classes/Constants/Guard.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"

namespace {

/// Rebuilds a member list when its key is present.
void readMembers(const ValueMap& map, const char* key, std::vector<AllianceWarMemberInfo>& members) {
    if (!containsKey(map, key)) return;
    members.clear();
    forEachValueMapVector(map, key, [&](const ValueMap& entry) {
        members.push_back({try_get_int_value(entry, "head"), try_get_string_value(entry, "uid"),
                           try_get_string_value(entry, "nickname")});
    });
}

bool lists(const std::vector<AllianceWarMemberInfo>& members, const std::string& uid) {
    return std::ranges::any_of(members, [&](const AllianceWarMemberInfo& member) { return member.uid == uid; });
}

std::string ownId() { return GameUser::getInstance()->getId(); }

// A missing key means the player's world server, so an update without it replaces a server that
// was read earlier.
int32_t readServer(const ValueMap& map, const char* key) {
    return containsKey(map, key) ? try_get_int_value(map, key) : GameUser::getInstance()->getWorldServerId();
}

}  // namespace

void AllianceWarData::fromValueMap(const ValueMap& map) {
    readFields(map);
    StartServerId_ = readServer(map, "start_server_id");
    EndServerId_ = readServer(map, "server_id");
    readMembers(map, "att_alliance_members", AttackerAllianceMembers_);
    readMembers(map, "def_alliance_members", DefenderAllianceMembers_);
    if (!containsKey(map, "slots")) return;
    Slots_.clear();
    forEachValueMapVector(map, "slots", [&](const ValueMap& entry) {
        // A missing status counts as -1, a locked place; 0 is open and anything above is owned.
        // Entries below -1 take no place, so the statuses 1, -2, 0 give two slots: owned, then
        // open.
        const int32_t status = containsKey(entry, "status") ? try_get_int_value(entry, "status") : -1;
        if (status < -1) return;
        if (status <= 0) {
            Slots_.push_back({status == 0 ? Slot::kOpen : Slot::kLocked, "", ""});
        } else {
            Slots_.push_back(
                {Slot::kOwned, try_get_string_value(entry, "uid"), try_get_string_value(entry, "nickname")});
        }
    });
}

// The index counts the slots kept by the last read, and the reference holds only until a read
// replaces them.
const AllianceWarData::Slot& AllianceWarData::getSlot(int32_t index) const {
    VERIFY(index >= 0 && static_cast<size_t>(index) < Slots_.size());
    return Slots_.at(static_cast<size_t>(index));
}

bool AllianceWarData::isAttacker() const {
    return AttackerAllianceId_ == AllianceDataManager::getInstance()->getMyAllianceId();
}

bool AllianceWarData::isAttackLeader() const { return AttackerUserId_ == ownId(); }
// A leader who also stands in the member list counts as leader only.
bool AllianceWarData::isAttackMember() const { return !isAttackLeader() && lists(AttackerAllianceMembers_, ownId()); }
bool AllianceWarData::isDefenseLeader() const { return DefenderUserId_ == ownId(); }
bool AllianceWarData::isDefenseMember() const { return !isDefenseLeader() && lists(DefenderAllianceMembers_, ownId()); }

void AllianceWarDetail::fromValueMap(const ValueMap& map) {
    readFields(map);
    Total_ = 0;
    if (!containsKey(map, "march_content")) return;
    MarchContent_ = try_get_value_map(map, "march_content");
    int64_t total = 0;
    for (const auto& [soldier, count] : MarchContent_) total += count.asLongLong();
    // Summed in 64 bits and then limited: two counts of 2,000,000,000 give 2,147,483,647 instead
    // of wrapping to a negative total.
    Total_ = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

bool AllianceWarDetail::isRalling() const {
    constexpr int32_t kTypes[] = {15, 32, 79, 11};
    return std::ranges::find(kTypes, Type_) != std::end(kTypes);
}

bool AllianceWarDetail::isRallied() const {
    constexpr int32_t kTypes[] = {16, 33, 17, 34, 21, 68, 69};
    return std::ranges::find(kTypes, Type_) != std::end(kTypes);
}
