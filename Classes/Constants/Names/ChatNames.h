#pragma once

// The shared names of chat, contacts and the quests, which their screens observe.

namespace note {

// Chat and contacts
/// Posted by a sent chat message, a recalled one and a shared report alike, each with {kMessageAnswerKey: the command
/// that it answers}, so that the wait of a message being sent ends on its own answer alone.
inline constexpr char kUiMessageSent[] = "ui_message_sent";
inline constexpr char kMessageAnswerKey[] = "answers";
inline constexpr char kSendMessageCommand[] = "scm";
inline constexpr char kRevokeMessageCommand[] = "rcm";
inline constexpr char kReportShareCommand[] = "brs";
inline constexpr char kUiGetContactRoomListOk[] = "ui_get_contact_room_list_ok";
inline constexpr char kUiContactPendingListOk[] = "ui_contact_pending_list_ok";
inline constexpr char kUiBacklistUpdated[] = "ui_backlist_updated";
/// Posted by the recalled friends' list and by the claimed welcome-back gift alike, each with {kRecallAnswerKey: the
/// command that it answers}, so that a wait for one is not ended by the other.
inline constexpr char kUiGetRecallRewardOk[] = "ui_get_recall_reward_ok";
inline constexpr char kRecallAnswerKey[] = "answers";
inline constexpr char kRecallFriendListCommand[] = "gbpl";
inline constexpr char kRecallRewardCommand[] = "gbr";
/// The chat window's lists: new messages have been measured ({"chat_channel"}, as the model posted them).
inline constexpr char kUiMessageInfoUpdated[] = "ui_message_info_updated";
/// A screen opened over the chat list has gone: the list shows again.
inline constexpr char kUiChatListUnlock[] = "ui_chat_list_unlock";
inline constexpr char kUiLeaveCustomChannle[] = "ui_leave_custom_channle";
inline constexpr char kUiLeaveCustomChannleBefore[] = "ui_leave_custom_channle_before";
inline constexpr char kUiLeaveCustomChannleAfter[] = "ui_leave_custom_channle_after";
inline constexpr char kUiCreateRoomOk[] = "ui_create_room_ok";
inline constexpr char kUiCreateRoomFailed[] = "ui_create_room_failed";
inline constexpr char kUiJoinRoomOk[] = "ui_join_room_ok";
inline constexpr char kUiJoinRoomFailed[] = "ui_join_room_failed";
inline constexpr char kUiHideChatinput[] = "ui_hide_chatinput";
inline constexpr char kUiShowChatinput[] = "ui_show_chatinput";
inline constexpr char kUiGetPuzzleGameRank[] = "ui_get_puzzle_game_rank";
/// The puzzle ranking that the chat window asked for has come.
inline constexpr char kUiChatPuzzleRankArrived[] = "ui_chat_puzzle_rank_arrived";
/// A chat command menu jumps to the coordinate of its record.
inline constexpr char kUiChatGoToWorldMap[] = "ui_chat_go_to_world_map";
/// The members of a chat room and their levels ({"members"}, as the server sent them).
inline constexpr char kUiGetRoomMember[] = "ui_get_room_member";

// Quests
inline constexpr char kUiQuestListUpdated[] = "ui_quest_list_updated";
inline constexpr char kUiTickTaskListUpdated[] = "ui_tick_task_list_updated";
inline constexpr char kUiTickTaskCompleted[] = "ui_tick_task_completed";
inline constexpr char kCityMiniEventStatusUpdated[] = "city_mini_event_status_updated";
inline constexpr char kUiPushItemList[] = "ui_push_item_list";
inline constexpr char kUiBeastCommonFreshTopflag[] = "ui_beast_common_fresh_topflag";
inline constexpr char kBuildingUpdated[] = "building_updated";

// The battle pass
inline constexpr char kUiBattlePassInfoUpdated[] = "ui_battle_pass_info_updated";
inline constexpr char kUiBattlePassLevelRewardGet[] = "ui_battle_pass_level_reward_get";
inline constexpr char kUiBattlePassShopBuyOk[] = "ui_battle_pass_shop_buy_ok";
inline constexpr char kUiBattlePassTaskUpdated[] = "ui_battle_pass_task_updated";
inline constexpr char kUiBattlePassRankUpdated[] = "ui_battle_pass_rank_updated";
/// A tap on a reward of a level row: {"level", "index" (from 1; 0 for the season gold), "seasongoldnum"}.
inline constexpr char kUiBpRewardInfoShow[] = "ui_bp_reward_info_show";

// Prizes and the tame bull
inline constexpr char kUiOnlinePrizeCompleted[] = "ui_online_prize_completed";
inline constexpr char kUiGetOnlinePrizeRewardOk[] = "ui_get_online_prize_reward_ok";
inline constexpr char kUiGetTameBulloxDataOk[] = "ui_get_tame_bullox_data_ok";

// Posted or heard in more than one file
inline constexpr char kChapterQuestDataChange[] = "chapter_quest_data_change";
inline constexpr char kUiMessageTipsUpdated[] = "ui_message_tips_updated";
inline constexpr char kUiNewTaskCompleted[] = "ui_new_task_completed";
inline constexpr char kUiQuestClaimRewardOk[] = "ui_quest_claim_reward_ok";
inline constexpr char kUiQuestInfoUpdated[] = "ui_quest_info_updated";
inline constexpr char kUiTickTaskListRewardClaimed[] = "ui_tick_task_list_reward_claimed";
inline constexpr char kUiTickTaskRefreshed[] = "ui_tick_task_refreshed";
inline constexpr char kUiTickTaskVipBoxReward[] = "ui_tick_task_vip_box_reward";

}  // namespace note
