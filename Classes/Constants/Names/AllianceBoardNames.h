#pragma once

// The shared names of the alliance's board, gifts, monster and recruiting lists.

namespace note {
// The board
inline constexpr char kUiGetAllianceCommentListOk[] = "ui_get_alliance_comment_list_ok";
inline constexpr char kUiUpdateAllianceCommentListOk[] = "ui_update_alliance_comment_list_ok";
// Gifts
inline constexpr char kUiGetAllianceGiftListOk[] = "ui_get_alliance_gift_list_ok";
/// A page of gifts posts it with {kGiftPageKey: the page}; a gift that the server pushes, without.
inline constexpr char kGiftPageKey[] = "page";
inline constexpr char kUiCleanupAllianceGiftOk[] = "ui_cleanup_alliance_gift_ok";
/// Every gift row dims its buttons while one row's request is on its way.
inline constexpr char kEnableAllBtn[] = "enableAllBtn";
// The monster
inline constexpr char kUiAllianceMonsterSoulLogUpdated[] = "ui_alliance_monster_soul_log_updated";
inline constexpr char kUiAllianceMonsterCallHistoryList[] = "ui_alliance_monster_call_history_list";
// Recruiting
inline constexpr char kUiGetAllianceInvitedListOk[] = "ui_get_alliance_invited_list_ok";
inline constexpr char kUiGetAllianceApplicantListOk[] = "ui_get_alliance_applicant_list_ok";
inline constexpr char kUiInviteAllianceMemberOk[] = "ui_invite_alliance_member_ok";
}  // namespace note
