/*
 * Collects the strings that world map code on both ends of a message, picture or text lookup must
 * spell alike, split by use into four namespaces. The cmd codes name requests, replies and pushes;
 * the note names are posted and heard; picture and textKey hold keys by which an image or a text
 * is looked up. The one constant that is not a string is kNoTile at the end, which is why the
 * geometry header is included. It is value-initialised, so a real tile with that same value could
 * not be told apart from no tile.
 */
#pragma once

#include "Engine/Core/Geometry.h"

// The shared names of the world map and its tile windows.

namespace cmd {

// World map
inline constexpr char kGetUserMapFavorite[] = "gumf";
// The reply is the request's code with a leading "e", here "gumf" and "egumf". This holds for the
// request and reply pairs of this namespace, but it is kept by hand: nothing fails to compile when
// one half is changed alone.
inline constexpr char kGetUserMapFavoriteReply[] = "egumf";
// The five favorite requests share the tail "umf" and differ in the first letter: g for get, s for
// set, a for add, r for remove and u for update. Set and update are separate commands with
// separate replies, so one cannot stand in for the other.
inline constexpr char kSetUserMapFavorite[] = "sumf";
inline constexpr char kSetUserMapFavoriteReply[] = "esumf";
inline constexpr char kAddUserMapFavorite[] = "aumf";
inline constexpr char kAddUserMapFavoriteReply[] = "eaumf";
inline constexpr char kRemoveUserMapFavorite[] = "rumf";
inline constexpr char kRemoveUserMapFavoriteReply[] = "erumf";
inline constexpr char kUpdateUserMapFavorite[] = "uumf";
inline constexpr char kUpdateUserMapFavoriteReply[] = "euumf";
inline constexpr char kGetKingdomInfo[] = "gki";
// The push "pkwi" is not "gki" with another first letter; it has an extra "w". There is no Reply
// constant for the get request, and a code guessed from it would not match this push.
inline constexpr char kPushKingdomInfo[] = "pkwi";
inline constexpr char kSetKingdomTitle[] = "skt";
inline constexpr char kSetKingdomTitleReply[] = "eskt";
// The command spells UnSet with a capital S, while the matching notice below is
// kUiUnsetKingdomTitleOk. A search that minds letter case finds only one of them.
inline constexpr char kUnSetKingdomTitle[] = "ukt";
inline constexpr char kUnSetKingdomTitleReply[] = "eukt";
inline constexpr char kGetServerList[] = "gsl";
inline constexpr char kGetServerListReply[] = "egsl";
// One letter more than the plain server list's "gsl", and one letter away from the situation
// rank's "gbsr" below. The replies "egsl", "egbsl" and "egbsr" are as close to each other.
inline constexpr char kGetBattleServerList[] = "gbsl";
inline constexpr char kGetBattleServerListReply[] = "egbsl";
inline constexpr char kPushBattleServerFlag[] = "pbsf";
inline constexpr char kGetWonderList[] = "gwl";
inline constexpr char kGetWonderListReply[] = "egwl";
// Has the same letters as the wonder list's "gwl" with an "r" put in, "gwrl". The constant's name
// ends in Rank, but the code ends in "l".
inline constexpr char kGetWonderRank[] = "gwrl";
inline constexpr char kGetWonderRankReply[] = "egwrl";
inline constexpr char kGetSituationRank[] = "gbsr";
inline constexpr char kGetSituationRankReply[] = "egbsr";
inline constexpr char kGiveUpWonder[] = "guw";
inline constexpr char kGiveUpWonderReply[] = "eguw";
inline constexpr char kPushMapMarchQueue[] = "pmmq";
// A push, as the "p" in front shows, although "emq" inside it is also the code of
// kWorldSearchReply. Searching a message for a code as a substring would confuse the two, so codes
// need a full comparison.
inline constexpr char kPushMarchDelete[] = "pemq";
inline constexpr char kGetMarchQueues[] = "gmq";
inline constexpr char kGetMarchQueuesReply[] = "egmq";
inline constexpr char kGetKingPowerInfo[] = "gkm";
inline constexpr char kGetKingPowerInfoReply[] = "egkm";
inline constexpr char kActiveKingdomBuff[] = "akb";
inline constexpr char kActiveKingdomBuffReply[] = "eakb";
// Starts with "e" and yet is not named as a reply, and no request "t" is declared. Code that told
// replies from requests by the first letter would misjudge this one.
inline constexpr char kGetScoreForClick[] = "et";
inline constexpr char kSetMarchAvatar[] = "smav";
inline constexpr char kSetMarchAvatarReply[] = "esmav";
inline constexpr char kStartKingdomBattle[] = "okb";
inline constexpr char kStartKingdomBattleReply[] = "eokb";
inline constexpr char kGetKingdomBattleInfoList[] = "kbl";
inline constexpr char kGetKingdomBattleInfoListReply[] = "ekbl";
// The search is "mq" and the march queues' request above is "gmq"; their replies are "emq" and
// "egmq". The shorter code is the tail of the longer one, which again rules out matching by
// suffix.
inline constexpr char kWorldSearch[] = "mq";
inline constexpr char kWorldSearchReply[] = "emq";
inline constexpr char kGetSearchInfo[] = "omaasc";
inline constexpr char kGetSearchInfoReply[] = "eomaasc";

// Kingdom events
inline constexpr char kGetKingdomMemberScores[] = "gkead";
inline constexpr char kGetKingdomMemberScoresReply[] = "egkead";

}  // namespace cmd

namespace note {

/// A bookmark of the map was saved.
inline constexpr char kUiAddBookmarkOk[] = "ui_add_bookmark_ok";

// World map
inline constexpr char kUiGetWonderInfoOk[] = "ui_get_wonder_info_ok";
inline constexpr char kUiGetWonderRankOk[] = "ui_get_wonder_rank_ok";
inline constexpr char kUiGetSituationRankOk[] = "ui_get_situation_rank_ok";
inline constexpr char kUiWorldReinforceEvent[] = "ui_world_reinforce_event";
inline constexpr char kUiWorldMoveCityCancel[] = "ui_world_move_city_cancel";
// The notice says world map where the commands say user map, so a search for UserMapFavorite finds
// the requests and not the notices they correspond to by name.
inline constexpr char kUiGetWorldMapFavoriteOk[] = "ui_get_world_map_favorite_ok";
inline constexpr char kUiSetWorldMapFavoriteOk[] = "ui_set_world_map_favorite_ok";
inline constexpr char kUiGetMarchDebuffOk[] = "ui_get_march_debuff_ok";
/// A cell of a resource field's lists was chosen; the payload is its id, an int32_t.
inline constexpr char kCellSelect[] = "cellSelect";
inline constexpr char kUiWorldMonsterNotExists[] = "ui_world_monster_not_exists";
// The five shield errors differ by cause, and the cause is in the name itself. A screen that
// reacts to a shield error whatever its cause has to listen for each of them, as there is no
// common notice in this group.
inline constexpr char kUiMagicShieldErrorByAttack[] = "ui_magic_shield_error_by_attack";
inline constexpr char kUiMagicShieldErrorByReinforce[] = "ui_magic_shield_error_by_reinforce";
inline constexpr char kUiMagicShieldErrorByWarZone[] = "ui_magic_shield_error_by_war_zone";
inline constexpr char kUiMagicShieldErrorByKing[] = "ui_magic_shield_error_by_king";
inline constexpr char kUiMagicShieldErrorByHasCapturedOutside[] = "ui_magic_shield_error_by_has_captured_outside";
inline constexpr char kUiWorldWillTakeHero[] = "ui_world_will_take_hero";
inline constexpr char kUiWorldWillNotTakeHero[] = "ui_world_will_not_take_hero";
inline constexpr char kUiCloseTakeHeroWindow[] = "ui_close_take_hero_window";
// Never and Continue are the two answers to one tip. The gold tip and the trophy tip have their
// own pair each, so an answer to one says nothing about the other.
inline constexpr char kUiWorldNeverShowGatherGoldTip[] = "ui_world_never_show_gather_gold_tip";
inline constexpr char kUiWorldContinueGatherGoldTip[] = "ui_world_continue_gather_gold_tip";
inline constexpr char kUiWorldNeverShowGatherTrophyTip[] = "ui_world_never_show_gather_trophy_tip";
inline constexpr char kUiWorldContinueGatherTrophyTip[] = "ui_world_continue_gather_trophy_tip";
inline constexpr char kUiWorldTileClicked[] = "ui_world_tile_clicked";
// A separate name from kUiWorldTileClicked above, and not a payload or variant of it. Hearing one
// does not imply hearing the other.
inline constexpr char kUiWorldNormalTileClicked[] = "ui_world_normal_tile_clicked";
inline constexpr char kUiWorldShowTileWindow[] = "ui_world_show_tile_window";
inline constexpr char kUiWorldKingdomWarUpdated[] = "ui_world_kingdom_war_updated";
inline constexpr char kUiPinTypeToggled[] = "ui_pin_type_toggled";
inline constexpr char kUiSetKingdomTitleOk[] = "ui_set_kingdom_title_ok";
inline constexpr char kUiUnsetKingdomTitleOk[] = "ui_unset_kingdom_title_ok";
// Will and Did names frame an animation: attack and dead have both, while idle has only the Will
// form. Code that waits for a Did notice therefore has nothing to wait for after idle.
inline constexpr char kUiMonsterWillPlayAttack[] = "ui_monster_will_play_attack";
inline constexpr char kUiMonsterWillPlayDead[] = "ui_monster_will_play_dead";
inline constexpr char kUiMonsterWillPlayIdle[] = "ui_monster_will_play_idle";
inline constexpr char kUiMonsterDidPlayAttack[] = "ui_monster_did_play_attack";
inline constexpr char kUiMonsterDidPlayDead[] = "ui_monster_did_play_dead";
inline constexpr char kUiWorldAttackCityAnimationRemoved[] = "ui_world_attack_city_animation_removed";
inline constexpr char kUiWorldAttackMonsterAnimationRemoved[] = "ui_world_attack_monster_animation_removed";
inline constexpr char kUiBeScouted[] = "ui_be_scouted";
inline constexpr char kUiGetServerListOk[] = "ui_get_server_list_ok";
// Expire is a notice of its own beside the Ok above. There is no such counterpart for the battle
// server list that follows.
inline constexpr char kUiGetServerListExpire[] = "ui_get_server_list_expire";
inline constexpr char kUiGetBattleServerListOk[] = "ui_get_battle_server_list_ok";
inline constexpr char kUiWorldBeforeCrossServerMoveCity[] = "ui_world_before_cross_server_move_city";
inline constexpr char kUiWorldAfterCrossServerMoveCity[] = "ui_world_after_cross_server_move_city";
inline constexpr char kUiWorldShowFullFootprint[] = "ui_world_show_full_footprint";
inline constexpr char kUiWorldHideFullFootprint[] = "ui_world_hide_full_footprint";
inline constexpr char kUiServerMapMoveToSelf[] = "ui_server_map_move_to_self";
inline constexpr char kUiServerMapGoTo[] = "ui_server_map_go_to";
inline constexpr char kUiEnterServerMapShow[] = "ui_enter_server_map_show";
inline constexpr char kUiEnterServerMapHide[] = "ui_enter_server_map_hide";
inline constexpr char kUiWorldMapMarchQueueUpdated[] = "ui_world_map_march_queue_updated";
inline constexpr char kUiKingPowerInfoUpdated[] = "ui_king_power_info_updated";
inline constexpr char kUiKingdomBuffUpdated[] = "ui_kingdom_buff_updated";
// The value mixes styles, with "marchQueuePer" in camel case between underscores. Lower-casing it
// to fit its neighbours would break the match with any place that uses the literal.
inline constexpr char kUiSetSelfMarchQueuePerAvatarOk[] = "ui_set_self_marchQueuePer_avatar_ok";
inline constexpr char kUiKingBattleListUpdated[] = "ui_king_battle_list_updated";
inline constexpr char kUiKingGobattleListUpdated[] = "ui_king_gobattle_list_updated";
/// The items that the move-city and kingdom score lists offer have changed.
inline constexpr char kUiMoveCityItemListUpdated[] = "ui_move_city_item_list_updated";
/// The kingdom battle window of the first login has closed.
inline constexpr char kUiCheckCloseLoginFisrtKingdomBattleForTrigger[] =
    "UI_CHECK_CLOSE_LOGIN_FISRT_KINGDOM_BATTLE_FOR_TRIGGER";
inline constexpr char kSearchInfoBack[] = "search_info_back";
inline constexpr char kSearchInfoNotFound[] = "search_info_not_found";
inline constexpr char kUiSearchWindowOpen[] = "ui_search_window_open";
inline constexpr char kUiSearchWindowClose[] = "ui_search_window_close";
// The value is camel case, "onSearchItemClick", and not "on_search_item_click" as the pattern
// around it suggests.
inline constexpr char kOnSearchItemClick[] = "onSearchItemClick";
inline constexpr char kUiSearchComplete[] = "ui_search_complete";
inline constexpr char kHideSearchPointer[] = "hide_search_pointer";
inline constexpr char kSearchStart[] = "search_start";

// Rally and world city
inline constexpr char kUiTeamRallyTimeSelected[] = "ui_team_rally_time_selected";

// Kingdom events
inline constexpr char kUiKingdomEventAllianceDetailUpdated[] = "ui_kingdom_event_alliance_detail_updated";

// Posted or heard in more than one file
inline constexpr char kSearchNoTarget[] = "search_no_target";
// The search notices are spread over two groups: those that open, start and complete a search
// stand under the world map heading, and the ones about its target stand here.
inline constexpr char kSearchTargetKilled[] = "search_target_killed";
inline constexpr char kUiAllianceMonsterInfoUpdated[] = "ui_alliance_monster_info_updated";
inline constexpr char kUiGetPushRadarMarchCompleteTriggerOk[] = "ui_get_push_radar_march_complete_trigger_ok";
inline constexpr char kUiMarchOk[] = "ui_march_ok";
inline constexpr char kUiMarchError[] = "ui_march_error";
inline constexpr char kUiPresetInfoChange[] = "ui_preset_info_change";
/// The server has answered a march preset's save or reset, whose changed preset came as its push before the answer:
/// what the editor's wait ends on, as the push's notice also comes for presets that others changed.
inline constexpr char kUiMarchPresetAnswered[] = "ui_march_preset_answered";
/// The march setup's largest size changed.
inline constexpr char kUiMarchSizeChange[] = "ui_march_size_change";
inline constexpr char kUiMarchQueuesFailed[] = "ui_march_queues_failed";
inline constexpr char kUiMarchQueuesUpdated[] = "ui_march_queues_updated";
// The alarm names are in alphabetical order, so Finished stands above Started; the list says
// nothing about the order of the events. Enemy, friend and newuser monster each have their own
// pair, and a Finished ends only the alarm of its own kind.
inline constexpr char kUiNewAlarmEnemyFinished[] = "ui_new_alarm_enemy_finished";
inline constexpr char kUiNewAlarmEnemyStarted[] = "ui_new_alarm_enemy_started";
inline constexpr char kUiNewAlarmFriendFinished[] = "ui_new_alarm_friend_finished";
inline constexpr char kUiNewAlarmFriendStarted[] = "ui_new_alarm_friend_started";
inline constexpr char kUiNewAlarmNewuserMonsterFinished[] = "ui_new_alarm_newuser_monster_finished";
inline constexpr char kUiNewAlarmNewuserMonsterStarted[] = "ui_new_alarm_newuser_monster_started";
inline constexpr char kUiResearchCompleteOk[] = "ui_research_complete_ok";
inline constexpr char kUiResearchOk[] = "ui_research_ok";
inline constexpr char kUiResearchQueuesUpdated[] = "ui_research_queues_updated";
inline constexpr char kUiScountOk[] = "ui_scount_ok";
inline constexpr char kUiShowScoutResearch[] = "ui_show_scout_research";
inline constexpr char kUiTileResourceUpdated[] = "ui_tile_resource_updated";
inline constexpr char kWorldMapDataUpdate[] = "world_map_data_update";
inline constexpr char kWorldMapOneTileData[] = "world_map_one_tile_data";
inline constexpr char kWorldMapTileUpdate[] = "world_map_tile_update";
// One letter apart from the line above: "tiles" against "tile". Both names compile in either
// place, so a wrong choice shows only as a map that does not refresh when expected.
inline constexpr char kWorldMapTilesUpdate[] = "world_map_tiles_update";
inline constexpr char kWorldMoveCityOk[] = "world_move_city_ok";
// Another lord's city move has its own name, so a listener for kWorldMoveCityOk does not have to
// check whose city moved, provided posters keep the two apart.
inline constexpr char kWorldOtherMoveCityOk[] = "world_other_move_city_ok";
inline constexpr char kWorldPushBattleAnimation[] = "world_push_battle_animation";

}  // namespace note

namespace picture {

// World tile actions
inline constexpr char kProfileIcon[] = "profile_icon";
// Picture values are bare names, with neither folder nor extension. Whatever loads them has to
// resolve the rest.
inline constexpr char kScoutIcon[] = "scout_icon";
inline constexpr char kAttackIcon[] = "attack_icon";
inline constexpr char kRecallIcon[] = "recall_icon";
inline constexpr char kWarIcon[] = "war_icon";
inline constexpr char kEnterIcon[] = "enter_icon";
inline constexpr char kReinforceIcon[] = "reinforce_icon";
inline constexpr char kTradeIcon[] = "trade_icon";
inline constexpr char kOccupyIcon[] = "occupy_icon";

// Rally and world city
inline constexpr char kMapCity01[] = "map_city_01";

}  // namespace picture

namespace textKey {

// World tile actions
inline constexpr char kB100002[] = "B100002";
// The value is a key into the texts and not the text itself, so showing it directly would print
// "B100034". The constants with a word for a name say what the text is for.
inline constexpr char kCancel[] = "B100034";
inline constexpr char kMoveCity[] = "B100035";
inline constexpr char kOccupy[] = "B100036";
// Here the constant repeats its key, and the compiler does not check that the two agree. When
// adding one by copying a line, change the number twice: kB100037 holding "B100038" would build
// and show the wrong text.
inline constexpr char kB100037[] = "B100037";
inline constexpr char kB100038[] = "B100038";
inline constexpr char kB100039[] = "B100039";
inline constexpr char kB100040[] = "B100040";
inline constexpr char kB100041[] = "B100041";
inline constexpr char kB100042[] = "B100042";
// The keys are not a gapless run: after 42 comes 44. Do not compute a key by counting up from
// another one.
inline constexpr char kB100044[] = "B100044";
inline constexpr char kB100045[] = "B100045";
inline constexpr char kB100046[] = "B100046";
inline constexpr char kB100047[] = "B100047";
inline constexpr char kB100092[] = "B100092";
inline constexpr char kB100160[] = "B100160";
inline constexpr char kB100161[] = "B100161";
// Out of numeric order, as "B100071" comes after "B100161". The order of this list carries no
// meaning.
inline constexpr char kGoTo[] = "B100071";

}  // namespace textKey

/// Stands for "no tile".
inline constexpr engine::Vec3 kNoTile{};
