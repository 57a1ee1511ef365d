/*
 * Turns an unordered table of members into the flat row sequence of a grouped list, and gives the
 * height of each row. Both functions rely on indexInRank and rankCount, which mark where a group
 * ends.
 */
#include "Classes/View/Alliance/Member/AllianceMemberRows.h"

#include <algorithm>
#include <array>

#include "Classes/Data/Alliance/AllianceMemberInfo.h"

namespace {

constexpr float kMemberHeaderHeight = 65;
constexpr float kMemberRowHeight = 51;
constexpr float kMemberGroupEdge = 8;

}  // namespace

std::vector<AllianceMemberTableInfo> groupMembersByRank(const std::string& allianceId,
                                                        const AllianceMemberTable& members) {
    // Slot rank - 1 holds a rank's members as borrowed pointers, valid while the caller's table
    // keeps them.
    std::array<std::vector<const AllianceMember*>, AllianceRank::kLeader> groups;
    for (const auto& [id, member] : members) {
        if (!member) continue;
        const int32_t rank = member->getPrivilege();
        if (rank >= AllianceRank::kLowest && rank <= AllianceRank::kLeader)
            groups[static_cast<size_t>(rank - 1)].push_back(member.get());
    }
    std::vector<AllianceMemberTableInfo> rows;
    for (int32_t rank = AllianceRank::kLeader; rank >= AllianceRank::kLowest; --rank) {
        auto& group = groups[static_cast<size_t>(rank - 1)];
        // Members of equal power come out in no fixed order.
        std::sort(group.begin(), group.end(),
                  [](const AllianceMember* a, const AllianceMember* b) { return a->getPower() > b->getPower(); });
        const auto count = static_cast<int32_t>(group.size());
        rows.push_back(
            {.rowType = AllianceMemberTableInfo::kHeader, .allianceId = allianceId, .rank = rank, .rankCount = count});
        for (int32_t i = 0; i < count; ++i) {
            rows.push_back({.rowType = AllianceMemberTableInfo::kMember,
                            .allianceId = allianceId,
                            .rank = rank,
                            .memberId = group[static_cast<size_t>(i)]->getId(),
                            .indexInRank = i,
                            .rankCount = count});
        }
    }
    return rows;
}

// A group of three takes 65 + 51 + 51 + 59 = 226; an empty group takes just its header's 65.
float allianceMemberRowHeight(const AllianceMemberTableInfo& row) {
    if (!row.isMember()) return kMemberHeaderHeight;
    return row.isLastInRank() ? kMemberRowHeight + kMemberGroupEdge : kMemberRowHeight;
}
