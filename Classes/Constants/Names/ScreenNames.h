/*
 * Gathers compile-time text constants, grouped by namespace into notifications, pictures and guide
 * targets, plus one caption table and one colour at global scope. It holds no functions and no
 * mutable state. Being inline, each constant is a single object across the program however many
 * sources include the header. Sender and listener meet through the text, so using the constant on
 * both sides turns a misspelling into a compile error instead of a notice that nobody hears. In
 * the caption table position carries the meaning: key 900204 stands at indices 1, 3 and 6, so a
 * key alone does not identify its row.
 */
#pragma once

#include "Engine/Core/Color.h"

// The shared names of the menus, windows and guide targets that most screens share.

namespace note {

// Common screen notifications
inline constexpr char kUiEquipmentDecomposedOk[] = "ui_equipment_decomposed_ok";
inline constexpr char kUiBeginInlayGem[] = "ui_begin_inlay_gem";
inline constexpr char kUiOpenAllianceLayer[] = "ui_open_alliance_layer";
// A different text from the alliance one above, so listening for this name does not also bring the
// alliance notice.
inline constexpr char kUiOpenLayer[] = "ui_open_layer";
inline constexpr char kUiBackToMainLayer[] = "ui_back_to_main_layer";
inline constexpr char kUiDefaultChatChannelChanged[] = "ui_default_chat_channel_changed";

// Bottom menu and online prize
inline constexpr char kUiMenuOnlinePrizeUpdated[] = "ui_menu_online_prize_updated";
inline constexpr char kUiBottomMenuToShow[] = "ui_bottom_menu_to_show";
inline constexpr char kUiBottomMenuToHide[] = "ui_bottom_menu_to_hide";
inline constexpr char kUiOnlinePrizeRewardError[] = "ui_online_prize_reward_error";
inline constexpr char kUiJoinAllianceRewardMoveToEnd[] = "ui_join_alliance_reward_move_to_end";
inline constexpr char kUiJoinAllianceRewardDisappear[] = "ui_join_alliance_reward_disappear";
// One name covers both directions, unlike the bottom menu's separate show and hide names, so the
// name alone does not tell a listener which of the two is meant.
inline constexpr char kUiTaskPanelShowOrHide[] = "ui_task_panel_show_or_hide";

// Windows
inline constexpr char kUiCloseAllWindow[] = "ui_close_all_window";
inline constexpr char kUiCloseWindow[] = "ui_close_window";

// What a few screens tell each other
inline constexpr char kPinCodeFrequencyWindowSetPinCodeExpireOK[] = "PinCodeFrequencyWindowSetPinCodeExpireOK";
inline constexpr char kBbgImageDownloaded[] = "bbg_image_downloaded";
/// The detail popup tells the warehouse cells under it to pause and resume their own updates.
inline constexpr char kUiStopListening[] = "ui_stop_listening";
// The counterpart of the stop above: each pause has to be followed by this, or the cells under a
// popup that has gone would stay without their updates.
inline constexpr char kUiStartListening[] = "ui_start_listening";
inline constexpr char kUiLoadingRestartEvent[] = "ui_loading_restart_event";
inline constexpr char kUiCloseDeathHeroInfoLayer[] = "ui_close_death_hero_info_layer";
inline constexpr char kUiGoldStoreDepositFinished[] = "ui_gold_store_deposit_finished";
inline constexpr char kUiGoldStoreDepositCancelConfirmed[] = "ui_gold_store_deposit_cancel_confirmed";
inline constexpr char kUiForgeImmediateOk[] = "ui_forge_immediate_ok";
inline constexpr char kUiEquipmentInfoShow[] = "ui_equipment_info_show";
inline constexpr char kUiBoostStarted[] = "ui_boost_started";
inline constexpr char kUiBoostExpired[] = "ui_boost_expired";
inline constexpr char kUiBoostOk[] = "ui_boost_ok";
inline constexpr char kUiBuyAndUseBoost[] = "ui_buy_and_use_boost";
inline constexpr char kRecoverEnergy[] = "recover_energy";
// Not interchangeable with kUiRecruitHeroOk of the skill names, whose text is
// "ui_recruit_hero_ok": the two strings differ, so a listener to one does not hear the other.
inline constexpr char kHeroHeadsLayerRecruitHeroOK[] = "HeroHeadsLayerRecruitHeroOK";
inline constexpr char kHeroImageDownloaded[] = "hero_image_downloaded";
inline constexpr char kUiMailTranslateStatusChanged[] = "ui_mail_translate_status_changed";
inline constexpr char kUiMailSavedUpdaged[] = "ui_mail_saved_updaged";
inline constexpr char kEventShowSearch[] = "event_show_search";
inline constexpr char kMailReportBattleDetailWindowClosed[] = "mail_report_battle_detail_window_closed";
inline constexpr char kApplyAllianceUpdate[] = "apply_alliance_update";
inline constexpr char kJoinAllianceUpdate[] = "join_alliance_update";
inline constexpr char kCompelteQuest[] = "compelte_quest";
inline constexpr char kUiVipLayerUpdate[] = "ui_vip_layer_update";
inline constexpr char kUiWorldMapRefreshAllEvent[] = "ui_world_map_refresh_all_event";

// Posted or heard in more than one file
inline constexpr char kSetScrollviewTrue[] = "set_scrollview_true";
inline constexpr char kUiAfterFinishRewardIconCallback[] = "ui_after_finish_reward_icon_callback";
inline constexpr char kUiBottomNumPushed[] = "ui_bottom_num_pushed";
inline constexpr char kUiMainUiUpdated[] = "ui_main_ui_updated";
inline constexpr char kUiMenuGoldAnimation[] = "ui_menu_gold_animation";

}  // namespace note

namespace picture {

// Default icons
inline constexpr char kIconEquipment0000[] = "icon_equipment_0000";
// Picture names are bare, with no folder and no file extension, so they cannot be opened as paths
// just as they stand.
inline constexpr char kIconMaterial0000[] = "icon_material_0000";
inline constexpr char kIconEffect0000[] = "icon_effect_0000";
inline constexpr char kIconMagic0000[] = "icon_magic_0000";
inline constexpr char kEventsChallengeMiniType[] = "events_challenge_mini_type";
inline constexpr char kImgEventListPic1[] = "img_event_list_pic_1";

// The side buttons' animations, which the menu fetches before it shows a button
inline constexpr char kJsonExchange1[] = "json_exchange_1";
inline constexpr char kUiAnimationXianshi1[] = "ui_animation_xianshi_1";
inline constexpr char kUiAnimationInvite1[] = "ui_animation_invite_1";
// Here "json" stands inside the name, while "json_exchange_1" begins with it and the two above
// lack it, so these animations cannot be picked out by a common prefix.
inline constexpr char kLimitCasinoJson1[] = "limit_casino_json_1";

}  // namespace picture

namespace guide::target {

// Guide targets
inline constexpr char kFirstPurchase[] = "first_purchase";
inline constexpr char kPurchaseAnimation[] = "purchase_animation";
inline constexpr char kHero[] = "hero";
inline constexpr char kPurchase[] = "purchase";
inline constexpr char kOnlinePrize[] = "online_prize";
inline constexpr char kJoinAlliance[] = "join_alliance";
inline constexpr char kApplyAlliance[] = "apply_alliance";
inline constexpr char kWorld[] = "world";
inline constexpr char kTask[] = "task";
inline constexpr char kItem[] = "item";
inline constexpr char kBuilding[] = "building";
// Targets have to be compared as whole strings: "building" is also the start of this one, as
// "world" is of "world_resource", and "join_alliance" is contained in "new_join_alliance". A
// prefix or substring test would take one target for another.
inline constexpr char kBuildingPosition[] = "building_position";
inline constexpr char kTraining[] = "training";
inline constexpr char kSkill[] = "skill";
inline constexpr char kWorldResource[] = "world_resource";
inline constexpr char kPlayerCity[] = "player_city";
inline constexpr char kExitGame[] = "exit_game";
inline constexpr char kNewJoinAlliance[] = "new_join_alliance";
inline constexpr char kNewApplyAlliance[] = "new_apply_alliance";
inline constexpr char kClickAllianceFilter[] = "click_alliance_filter";
// The filter steps count from 1, so a name built from a zero-based index needs one added: index 0
// gives "change_alliance_filter_1".
inline constexpr char kChangeAllianceFilter1[] = "change_alliance_filter_1";
inline constexpr char kChangeAllianceFilter2[] = "change_alliance_filter_2";
inline constexpr char kApplyAllianceFilter[] = "apply_alliance_filter";

}  // namespace guide::target

/// The captions of the two screens that show a place's details, in their order.
inline constexpr const char* kPlaceInfoTextKeys[] = {"900201", "900204", "900202", "900204",
                                                     "900200", "900203", "900204"};

// Three equal channels give a grey without any tint, so a change of shade has to move all three
// together. It sits outside the namespaces above, so every source that includes this header sees
// it unqualified, and a second global constant of this name there would not compile.
inline constexpr engine::Color kLightGray{181, 181, 181};
