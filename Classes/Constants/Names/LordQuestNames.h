#pragma once

// The shared names of the lord quest board, its level window and its reward window.

namespace note {

inline constexpr char kUiGetUserLordQuestGroupinfoOk[] = "ui_get_user_lord_quest_groupinfo_ok";
inline constexpr char kUiGetLordQuestRewardOk[] = "ui_get_lord_quest_reward_ok";
inline constexpr char kUiGetLordQuestRewardError[] = "ui_get_lord_quest_reward_error";
inline constexpr char kUiGotoLordQuestRefreshInfoOk[] = "ui_goto_lord_quest_refresh_info_ok";
inline constexpr char kUiGotoLordQuestRefreshInfoError[] = "ui_goto_lord_quest_refresh_info_error";
inline constexpr char kUiGetUserUpgradeWithResOk[] = "ui_get_user_upgrade_with_res_ok";
/// The level window's upgrade is out ({"status": 1}) or answered ({"status": 2}).
inline constexpr char kUiLordQuestCommitResUpgradeOk[] = "UI_LORD_QUEST_COMMIT_RES_UPGRADE_OK";
/// The level window's upgrade has its answer, while the window still waits for it.
inline constexpr char kUiLordQuestUpgradeAnswered[] = "ui_lord_quest_upgrade_answered";
/// The level window closed after a level-up: the board scatters its flags anew.
inline constexpr char kUiCommitResUpgradePlayAni[] = "UI_COMMIT_RES_UPGRADE_PLAY_ANI";
/// A claimed quest's reward icons have flown.
inline constexpr char kUiFlyRewardIconsOk[] = "UI_FLY_REWARD_ICONS_OK";

}  // namespace note
