/*
 * Gathers the texts by which screens, tutorial steps and idle hints refer to one another. The two
 * sides of such a link meet only through equal text, so the compiler cannot notice a mismatch.
 * Changing a value therefore means changing the data or the server that uses it as well. The
 * constants are char pointers: == between two of them compares addresses, so compare them as
 * std::string or with strcmp.
 */
#pragma once

/// What screens post as the "id" of kNotification, and steps carry as their trigger. A number after "|" says how often
/// the trigger may run.
namespace guide::trigger {
// Unlike the rest of this namespace, this is the name of the notification and not a value for its
// "id".
inline constexpr const char* kNotification = "ui_guide_trigger";

inline constexpr const char* kFirstOpenAllianceUI = "first_open_allianceUI";
inline constexpr const char* kFirstOpenGatherUI = "first_open_gatherUI";
inline constexpr const char* kFirstOpenHeroUI = "first_open_heroUI";
inline constexpr const char* kFirstOpenSkillUI = "first_open_skillUI";
inline constexpr const char* kFirstOpenDailyquestUI = "first_open_dailyquestUI";
// The part from "|" on belongs to the constant, so a comparison with the bare "first_open_worldUI"
// fails unless that part is cut off first.
inline constexpr const char* kFirstOpenWorldUI = "first_open_worldUI|607012";
// Each combination is spelled out in full, not built from numbers: 100000 has constants for 2 to
// 5, and a further one needs its own line.
inline constexpr const char* kFirstBuild100100_1 = "first_build_100100_1";
inline constexpr const char* kFirstBuild100200_2 = "first_build_100200_2";
inline constexpr const char* kFirstBuild100000_2 = "first_build_100000_2";
inline constexpr const char* kFirstBuild100000_3 = "first_build_100000_3";
inline constexpr const char* kFirstBuild100000_4 = "first_build_100000_4";
inline constexpr const char* kFirstBuild100000_5 = "first_build_100000_5";
inline constexpr const char* kOpenBuild102900 = "open_build_102900";
inline constexpr const char* kFirstClickFreeCasino2 = "first_click_free_casino2";
inline constexpr const char* kFirstClickLoginGift = "first_click_login_gift";
// With "|5" this trigger may run five times, whereas the "|3" of kEventScore508000 allows three.
inline constexpr const char* kMianqueueFree = "mianqueue_free|5";
inline constexpr const char* kMianqueueHelp = "mianqueue_help|5";
inline constexpr const char* kMianHelp = "mian_help|5";
inline constexpr const char* kEventScore508000 = "event_score_508000|3";
inline constexpr const char* kIdleScoend3 = "idle_scoend_3|3";
inline constexpr const char* kGuideTamedProduct = "guide_tamed_product";
inline constexpr const char* kNiutouguaiCatchFinished = "niutouguai_catch_finished";
inline constexpr const char* kTamedBullmonsterInvalid = "tamed_bullmonster_invalid";
inline constexpr const char* kOpenPuzzleLevel5100000 = "open_puzzle_level_5100000";
inline constexpr const char* kOpenPuzzleWin = "open_puzzle_win";
inline constexpr const char* kOpenPuzzleLevel5100004 = "open_puzzle_level_5100004";
inline constexpr const char* kPlayerWin5100001 = "player_win_5100001";
inline constexpr const char* kPlayerWin5100004 = "player_win_5100004";
inline constexpr const char* kKeep2PlayerWin5100003 = "keep_2_player_win_5100003";
inline constexpr const char* kAcademyUnfinish2030000 = "academy_unfinish_2030000";
}  // namespace guide::trigger

/// The animations of the bull's arrival.
namespace guide::animation {
// Animations are looked up by these texts at run time, so a renamed animation shows up as a
// missing one and not as a build error.
inline constexpr const char* kWarningMonster = "warning_monster";
inline constexpr const char* kWarning01 = "warning_01";
inline constexpr const char* kNiutouguaiStand01 = "niutouguai_stand_01";
inline constexpr const char* kNiutouguaiAttack01 = "niutouguai_attack_01";
inline constexpr const char* kCasinoMonsterStruggle3 = "casino_monster_struggle_3";
inline constexpr const char* kDustStand01 = "dust_stand_01";
}  // namespace guide::animation

/// Features that the tutorial holds back, by a switch or by an A/B plan of that name.
namespace guide::feature {
// FunctionDesc::isOpen returns false for a name that the server has not sent, so a mistyped text
// here leaves its feature closed without any error.
inline constexpr const char* kTutorialStart = "tutorial_start";
inline constexpr const char* kTosPpPop = "tos_pp_pop";
inline constexpr const char* kAniChapter = "ani_chapter";
inline constexpr const char* kAniNpc = "ani_npc";
inline constexpr const char* kOnlineGift = "online_gift";
inline constexpr const char* kCasino = "casino";
inline constexpr const char* kLoginGift = "login_gift";
inline constexpr const char* kBlog = "blog";
inline constexpr const char* kGoldClub = "gold_club";
inline constexpr const char* kEvent = "event";
inline constexpr const char* kWorld = "world";
inline constexpr const char* kCityMiniEvent = "city_mini_event";
}  // namespace guide::feature

namespace guide::idle {
// The long prefix keeps these event names apart from other notifications, such as
// guide::trigger::kNotification.
inline constexpr const char* kUserTouched = "ui_idle_guide_user_touch_event";
inline constexpr const char* kIdle = "ui_idle_guide_idle";
inline constexpr const char* kUpdate = "ui_idle_guide_update";
inline constexpr const char* kClose = "ui_idle_guide_close";
// The command and its reply differ by one leading letter; swapping them still compiles and fails
// only at run time.
inline constexpr const char* kCommand = "ig";
inline constexpr const char* kReply = "eig";
}  // namespace guide::idle
