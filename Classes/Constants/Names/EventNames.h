/*
 * Fixes one constant for each notification text about events, camps, leaderboards, the calendar
 * and a few neighbouring screens. Code that posts and code that observes can share the constant,
 * so a misspelt name fails to compile instead of going unheard. Being inline, each array is a
 * single object in the whole program, however many files include it.
 */
#pragma once

// The shared names of events and leaderboards.

namespace note {

// Events
inline constexpr char kUiGetAllianceActivityEventDetailOk[] = "ui_get_alliance_activity_event_detail_ok";
inline constexpr char kUiGetEventHistoryOk[] = "ui_get_event_history_ok";
inline constexpr char kUiGetEventInfoOk[] = "ui_get_event_info_ok";
inline constexpr char kUiReachEventStageReward[] = "ui_reach_event_stage_reward";
inline constexpr char kUiRoomKickNotice[] = "ui_room_kick_notice";
inline constexpr char kUiRoomNoticeEvent[] = "ui_room_notice_event";
inline constexpr char kUiGetKingdomEventRankOk[] = "ui_get_kingdom_event_rank_ok";
inline constexpr char kUiUpdateAddCampOk[] = "ui_update_add_camp_ok";
inline constexpr char kUiGetCampMemberOk[] = "ui_get_camp_member_ok";
inline constexpr char kUiGetKingdomMemberOk[] = "ui_get_kingdom_member_ok";
inline constexpr char kUiKingdomBattleEventIng[] = "ui_kingdom_battle_event_ing";
/// Posted after items were handed in from the challenge view: the entrance list refreshes the row last opened.
inline constexpr char REFRESH_ISCAN_UPDATE_SCROL[] = "REFRESH_ISCAN_UPDATE_SCROL";

// Leaderboards
inline constexpr char kUiFirstRankListUpdated[] = "ui_first_rank_list_updated";
inline constexpr char kUiRankListUpdated[] = "ui_rank_list_updated";
// The yearly lists have texts of their own, so an observer of "ui_rank_list_updated" does not
// match "ui_year_rank_list_updated"; a screen that shows both must observe both.
inline constexpr char kUiYearFirstRankListUpdated[] = "ui_year_first_rank_list_updated";
inline constexpr char kUiYearRankListUpdated[] = "ui_year_rank_list_updated";

// Posted or heard in more than one file
inline constexpr char kUiBeastFinishPlayAniHide[] = "ui_beast_finish_play_ani_hide";
inline constexpr char kUiCalendarGetRewardOk[] = "ui_calendar_get_reward_ok";
inline constexpr char kUiCalendarStatusUpdated[] = "ui_calendar_status_updated";
inline constexpr char kUiCheckinRewardResourceDownloaded[] = "ui_checkin_reward_resource_downloaded";
// This text keeps capitals and has no underscores, unlike its neighbours, so a name's text cannot
// be worked out from a common pattern.
inline constexpr char kImagePickerEvent[] = "ImagePickerEvent";
inline constexpr char kUiGetTameBulloxHarvestOk[] = "ui_get_tame_bullox_harvest_ok";
inline constexpr char kUiInfoEvent[] = "ui_info_event";
inline constexpr char kUiSoundEvent[] = "ui_sound_event";
inline constexpr char kUnlockBeastiaryFailed[] = "unlock_beastiary_failed";
inline constexpr char kUnlockBeastiaryOk[] = "unlock_beastiary_ok";

}  // namespace note
