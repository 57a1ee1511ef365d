#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class AllianceMember;

/// One row of a member list grouped by rank: a rank's header, or one of its members.
struct AllianceMemberTableInfo {
    static constexpr int32_t kHeader = 0;
    static constexpr int32_t kMember = 1;

    int32_t rowType = kHeader;
    std::string allianceId;
    /// The rank of the group, 1 to 5.
    int32_t rank = -1;
    /// Empty for a header.
    std::string memberId;
    /// The member's place in its group, from 0; -1 for a header.
    int32_t indexInRank = -1;
    /// How many members the group holds.
    int32_t rankCount = -1;

    bool isMember() const { return rowType == kMember; }
    /// The last member of its group, which closes the group with an edge under it.
    bool isLastInRank() const { return isMember() && indexInRank == rankCount - 1; }
};

using AllianceMemberTable = std::unordered_map<std::string, std::shared_ptr<AllianceMember>>;

/// The rows of an alliance's members: for each rank from the leader's down to the lowest, its header (even when no
/// member holds the rank) and then its members, strongest first. A member of no rank from 1 to 5 is left out.
std::vector<AllianceMemberTableInfo> groupMembersByRank(const std::string& allianceId,
                                                        const AllianceMemberTable& members);

/// How high the list draws a row: a header 65, a member 51, and the last of its group 59 with its edge.
float allianceMemberRowHeight(const AllianceMemberTableInfo& row);
