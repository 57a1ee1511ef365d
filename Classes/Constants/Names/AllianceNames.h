/*
 * Gives the alliance code one spelling for the texts by which its parts find each other. The cmd
 * names are short codes of requests and their replies, the note names are notifications that one
 * place posts and another hears, and the key names are fields inside replies. Using the constant
 * at both ends makes the texts agree, and a misspelt constant fails to compile where a misspelt
 * literal wouldn't. The namespace note is also opened by the headers beside this one, so a new
 * constant must not repeat a name from a header that is included with it.
 */
#pragma once

// The shared names of the alliance.

namespace cmd {

// Alliance lists
inline constexpr char kGetRecommendAllianceList[] = "gral";
// A reply's code is its request's code with an "e" in front: "gral" is answered by "egral". The
// five pairs in this namespace keep to that.
inline constexpr char kGetRecommendAllianceListReply[] = "egral";
// The filtered search has a code of its own, and so has its reply, which lets a handler tell the
// two kinds of list apart by the code alone.
inline constexpr char kGetRecommendAllianceListWithFilter[] = "gralbf";
inline constexpr char kGetRecommendAllianceListWithFilterReply[] = "egralbf";
inline constexpr char kGetAllianceNews[] = "gan";
inline constexpr char kGetAllianceNewsReply[] = "egan";
inline constexpr char kGetAllianceInvitation[] = "giba";
inline constexpr char kGetAllianceInvitationReply[] = "egiba";

// Alliance screens
inline constexpr char kGetPossibleInvitePlayersList[] = "gpipl";
inline constexpr char kGetPossibleInvitePlayersListReply[] = "egpipl";

}  // namespace cmd

namespace note {

// The notifications below are told apart by their full text. Several differ in just one word or in
// word order, so compare the value and not merely the constant's name before reusing one.
inline constexpr char kUiAllianceShopInventoryUpdated[] = "ui_alliance_shop_inventory_updated";

// Alliance lists
inline constexpr char kUiGetRecommendAllianceList[] = "ui_get_recommend_alliance_list";
// Stands apart from kUiGetRecommendAllianceWithFilterUpdate further down: this text names the
// filter, that one the filtered list.
inline constexpr char kUiUpdateAllianceFilter[] = "ui_update_alliance_filter";
inline constexpr char kUiGetAllianceNews[] = "ui_get_alliance_news";
inline constexpr char kUiGetAllianceInvitation[] = "ui_get_alliance_invitation";
// The doubled n is part of both the constant and the text. A literal with a single n would be
// another notification.
inline constexpr char kUiGetAllianceApplicanntBySelf[] = "ui_get_alliance_applicannt_by_self";
inline constexpr char kUiGetAllianceApplicantByBeInvitation[] = "ui_get_alliance_applicant_by_be_invitation";
// Not the same notification as kUiAllianceFlagChanged below, "ui_alliance_flag_changed". A
// listener for one doesn't hear the other, so code that must follow the flag has to pick the name
// that its poster uses.
inline constexpr char kMsgAllianceFlagChanged[] = "Msg_AllianceFlagChanged";

// Alliance screens
inline constexpr char kUiAllianceWarDetailShow[] = "ui_alliance_war_detail_show";
inline constexpr char kUiAllianceWarShowed[] = "ui_alliance_war_showed";
inline constexpr char kUiAllianceMainUiReopen[] = "ui_alliance_main_ui_reopen";
inline constexpr char kUiAllianceCommentRefresh[] = "ui_alliance_comment_refresh";
// One of three similar names: kUiGetAllianceInfoOk and kUiAllianceInfoUpdated below are separate
// notifications with texts of their own.
inline constexpr char kUiAllianceInfoRefresh[] = "ui_alliance_info_refresh";
inline constexpr char kUiAllianceResourceHelpWillStart[] = "ui_alliance_resource_help_will_start";
inline constexpr char kUiAllianceCallHelpSuccess[] = "ui_alliance_call_help_success";
inline constexpr char kUiAllianceHelpedByOthers[] = "ui_alliance_helped_by_others";
inline constexpr char kUiAllianceStockSuccess[] = "ui_alliance_stock_success";
// Differs from kUiPurchaseAllianceItemOk, "ui_purchase_alliance_item_ok", and from the rack's
// kUiAllianceRackPurchaseDone. Hearing one of the three doesn't cover the others.
inline constexpr char kUiAlliancePurchaseOk[] = "ui_alliance_purchase_ok";
inline constexpr char kUiAllianceNewGift[] = "ui_alliance_new_gift";
inline constexpr char kUiAllianceRaiseTeamRally[] = "ui_alliance_raise_team_rally";
inline constexpr char kUiAllianceBeTeamRallied[] = "ui_alliance_be_team_rallied";
inline constexpr char kUiAllianceWarListRefresh[] = "ui_alliance_war_list_refresh";
// Show and hide, open and close are four separate texts, so a listener for "show" isn't told of
// "open".
inline constexpr char kUiJoinAllianceWindowShow[] = "ui_join_alliance_window_show";
inline constexpr char kUiJoinAllianceWindowHide[] = "ui_join_alliance_window_hide";
inline constexpr char kUiJoinAllianceWindowOpen[] = "ui_join_alliance_window_open";
inline constexpr char kUiJoinAllianceWindowClose[] = "ui_join_alliance_window_close";
inline constexpr char kUiPossibleInvitePlayersListUpdated[] = "ui_possible_invite_players_list_updated";
// Separate from the update above, so a listener can handle a reset list differently from one that
// has changed.
inline constexpr char kUiPossibleInvitePlayersListReset[] = "ui_possible_invite_players_list_reset";
inline constexpr char kUiManageAllianceApplicantListOk[] = "ui_manage_alliance_applicant_list_ok";
// Success and error have separate names here. Code that waits for the outcome has to listen for
// both, or it hears nothing in the other case.
inline constexpr char kUiManageAllianceApplicantListError[] = "ui_manage_alliance_applicant_list_error";
// Its counterpart for errors, kUiDeleteAllianceInviteError, stands three lines further down, after
// the reinforcement names.
inline constexpr char kUiDeleteAllianceInviteOk[] = "ui_delete_alliance_invite_ok";
inline constexpr char kUiGetAllianceReinforceListOk[] = "ui_get_alliance_reinforce_list_ok";
inline constexpr char kUiRepatriateAllianceReinforceOk[] = "ui_repatriate_alliance_reinforce_ok";
inline constexpr char kUiDeleteAllianceInviteError[] = "ui_delete_alliance_invite_error";
inline constexpr char kUiShowJoinAllianceRewardEffect[] = "ui_show_join_alliance_reward_effect";

// Black lists, in upper case unlike the others
inline constexpr char kUiGetAllianceBlackListByAllianceOk[] = "UI_GET_ALLIANCE_BLACK_LIST_BY_ALLIANCE_OK";
// Text comparison heeds case, so a lower-case literal wouldn't match these. The six names pair
// ByAlliance with ByUser for getting, removing and adding.
inline constexpr char kUiGetAllianceBlackListByUserOk[] = "UI_GET_ALLIANCE_BLACK_LIST_BY_USER_OK";
inline constexpr char kUiRemoveAllianceBlackListByAllianceOk[] = "UI_REMOVE_ALLIANCE_BLACK_LIST_BY_ALLIANCE_OK";
inline constexpr char kUiRemoveAllianceBlackListByUserOk[] = "UI_REMOVE_ALLIANCE_BLACK_LIST_BY_USER_OK";
inline constexpr char kUiAddAllianceBlackListByAllianceOk[] = "UI_ADD_ALLIANCE_BLACK_LIST_BY_ALLIANCE_OK";
inline constexpr char kUiAddAllianceBlackListByUserOk[] = "UI_ADD_ALLIANCE_BLACK_LIST_BY_USER_OK";

// Posted or heard in more than one file
inline constexpr char kUiAddBlacklist[] = "ui_add_blacklist";
// This and kUiDeleteBlacklist are lower-case names separate from the upper-case group above, and
// their texts carry no ByAlliance or ByUser part.
inline constexpr char kUiAllianceCreateSucceeded[] = "ui_alliance_create_succeeded";
inline constexpr char kUiAllianceGiftRewardOk[] = "ui_alliance_gift_reward_ok";
inline constexpr char kUiAllianceWarDataAdded[] = "ui_alliance_war_data_added";
inline constexpr char kUiAllianceWarDataUpdated[] = "ui_alliance_war_data_updated";
// Spelled "allliane" in the constant and the text alike, so a search for "alliance_war_data" finds
// the added and updated names but not this one.
inline constexpr char kUiAlllianeWarDataDeleted[] = "ui_allliane_war_data_deleted";
inline constexpr char kUiCallAllianceHelpOk[] = "ui_call_alliance_help_ok";
inline constexpr char kUiChangeAllianceSettingOk[] = "ui_change_alliance_setting_ok";
inline constexpr char kUiDeleteBlacklist[] = "ui_delete_blacklist";
inline constexpr char kUiDoAllianceHelpOk[] = "ui_do_alliance_help_ok";
inline constexpr char kUiGetAllianceHelpListOk[] = "ui_get_alliance_help_list_ok";
inline constexpr char kUiGetAllianceMemberListOk[] = "ui_get_alliance_member_list_ok";
inline constexpr char kUiGetAllianceWarOk[] = "ui_get_alliance_war_ok";
// This text is also the beginning of the "_once", "_list" and "_update" names, so a match by
// prefix would mix them up; compare the whole text.
inline constexpr char kUiGetRecommendAlliance[] = "ui_get_recommend_alliance";
inline constexpr char kUiGetRecommendAllianceOnce[] = "ui_get_recommend_alliance_once";
inline constexpr char kUiJoinAllianceOk[] = "ui_join_alliance_ok";
inline constexpr char kUiRefuseAllianceInvite[] = "ui_refuse_alliance_invite";
inline constexpr char kUiQuitAllianceOk[] = "ui_quit_alliance_ok";
inline constexpr char kUiWriteAllianceCommentOk[] = "ui_write_alliance_comment_ok";
inline constexpr char kUiWriteAllianceLetterOk[] = "ui_write_alliance_letter_ok";

// The alliance home and the join window
inline constexpr char kUiGetAllianceInfoOk[] = "ui_get_alliance_info_ok";
inline constexpr char kUiAllianceKickMemberOk[] = "ui_alliance_kick_member_ok";
inline constexpr char kUiAllianceTransferLeadershipOk[] = "ui_alliance_transfer_leadership_ok";
inline constexpr char kUiModifyAllianceMemberPrivilegeOk[] = "ui_modify_alliance_member_privilege_ok";
inline constexpr char kUiAllianceFlagChanged[] = "ui_alliance_flag_changed";
inline constexpr char kUiGetRecommendAllianceUpdate[] = "ui_get_recommend_alliance_update";
inline constexpr char kUiGetRecommendAllianceWithFilterUpdate[] = "ui_get_recommend_alliance_with_filter_update";
// Has no "ui_" in front, so a search by that prefix misses it. It isn't kUiQuitAllianceOk, which
// has its own text above.
inline constexpr char kStartQuitAllianceEvent[] = "start_quit_alliance_event";
inline constexpr char kUiApplyJoinAllianceOk[] = "ui_apply_join_alliance_ok";
inline constexpr char kUiCancelApplyJoinAllianceOk[] = "ui_cancel_apply_join_alliance_ok";
/// A refusal because the alliance has the player on its black list.
inline constexpr char kUiApplyStatusInUserBlack[] = "ui_apply_status_in_user_black";
// The name and the short name have separate answers, so a form that checks both must keep track of
// the two results independently.
inline constexpr char kUiCheckAllianceNameOk[] = "ui_check_alliance_name_ok";
inline constexpr char kUiCheckAllianceShortNameOk[] = "ui_check_alliance_short_name_ok";
inline constexpr char kUiGetAllianceListOk[] = "ui_get_alliance_list_ok";
// The search result has its own name, apart from the plain list above, so a screen that shows both
// can tell which of them arrived.
inline constexpr char kUiGetAllianceSearchListOk[] = "ui_get_alliance_search_list_ok";
inline constexpr char kUiDismissAllianceOk[] = "ui_dismiss_alliance_ok";
inline constexpr char kUiGetAllianceWarDetailOk[] = "ui_get_alliance_war_detail_ok";
inline constexpr char kUiAllianceTeamAttackUnlockOk[] = "ui_alliance_team_attack_unlock_ok";
/// The ends of the war detail's waits: the banners bought, and a slot unlocked or its wait over without the reply.
inline constexpr char kUiAllianceWarSlotItemsBought[] = "ui_alliance_war_slot_items_bought";
// Distinct from kUiAllianceTeamAttackUnlockOk above: this one marks the end of the war detail's
// own wait.
inline constexpr char kUiAllianceWarSlotUnlocked[] = "ui_alliance_war_slot_unlocked";
inline constexpr char kUiAllianceWarSlotUnlockEnded[] = "ui_alliance_war_slot_unlock_ended";

// Transport, news and statistics
inline constexpr char kUiGetAllianceStatisticsOk[] = "ui_get_alliance_statistics_ok";
inline constexpr char kUiResourceHelpOk[] = "ui_resource_help_ok";

// The alliance shop
inline constexpr char kUiAllianceMemberInfoUpdated[] = "ui_alliance_member_info_updated";
inline constexpr char kUiAllianceInfoUpdated[] = "ui_alliance_info_updated";
inline constexpr char kUiFavoriteAllianceItemListUpdated[] = "ui_favorite_alliance_item_list_updated";
inline constexpr char kUiSubscribeAllianceItemOk[] = "ui_subscribe_alliance_item_ok";
inline constexpr char kUiUnsubscribeAllianceItemOk[] = "ui_unsubscribe_alliance_item_ok";
inline constexpr char kUiPurchaseAllianceItemOk[] = "ui_purchase_alliance_item_ok";
inline constexpr char kUiAddAllianceShopInventoryOk[] = "ui_add_alliance_shop_inventory_ok";
inline constexpr char kUiGetAllianceShopPurchaseHistoryOk[] = "ui_get_alliance_shop_purchase_history_ok";
inline constexpr char kUiGetAllianceMemberPointsSummaryOk[] = "ui_get_alliance_member_points_summary_ok";
/// What the rack's own purchase and stocking waits end with: the reply, or a refusal or time-out.
inline constexpr char kUiAllianceRackPurchaseDone[] = "ui_alliance_rack_purchase_done";
// Covers a refusal and a time-out alike, so a listener can't tell from the name which of them
// ended the wait. The stocking pair below works the same way.
inline constexpr char kUiAllianceRackPurchaseFailed[] = "ui_alliance_rack_purchase_failed";
inline constexpr char kUiAllianceRackStockDone[] = "ui_alliance_rack_stock_done";
inline constexpr char kUiAllianceRackStockFailed[] = "ui_alliance_rack_stock_failed";

}  // namespace note

namespace key {

// The short name of an alliance, under the four keys that the replies use for it.
inline constexpr char kShortName[] = "short_name";
// This constant and the next differ only in the case of one letter, but their texts are
// "alliance_shortname" and "alliance_short_name". The compiler accepts either, so take the one
// whose text the reply at hand uses.
inline constexpr char kAllianceShortname[] = "alliance_shortname";
inline constexpr char kAllianceShortName[] = "alliance_short_name";
inline constexpr char kAShortname[] = "a_shortname";

}  // namespace key
