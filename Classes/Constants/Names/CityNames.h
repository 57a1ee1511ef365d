#pragma once

// The shared names of the city view and the casino.

namespace cmd {

// Casino
inline constexpr char kGetCasinoInfo[] = "gcin";
inline constexpr char kGetCasinoInfoReply[] = "egcin";
inline constexpr char kGetCasinoReward[] = "cre";
inline constexpr char kGetCasinoRewardReply[] = "ecre";
inline constexpr char kChooseCasinoChest[] = "ccc";
inline constexpr char kChooseCasinoChestReply[] = "eccc";
inline constexpr char kClaimCasinoChestReward[] = "ccr";
inline constexpr char kClaimCasinoChestRewardReply[] = "eccr";
inline constexpr char kChangeCasinoMode[] = "ccm";
inline constexpr char kChangeCasinoModeReply[] = "eccm";

}  // namespace cmd

namespace note {

// Building edit mode
inline constexpr char kUiEnterBuildingEditMode[] = "ui_enter_building_edit_mode";
inline constexpr char kUiExitBuildingEditMode[] = "ui_exit_building_edit_mode";
inline constexpr char kUiDidExitBuildingEditMode[] = "ui_did_exit_building_edit_mode";

// City view camera
inline constexpr char kUiVillageBuildingAddImage[] = "ui_village_building_add_image";
inline constexpr char kUiVillageChangeScaleTo[] = "ui_village_change_scale_to";
inline constexpr char kUiVillageCenterMoveTo[] = "ui_village_center_move_to";
inline constexpr char kUiVillageCenterMoveToInDuration[] = "ui_village_center_move_to_in_duration";
inline constexpr char kUiVillageCenterMoveToAndChangeScaleInDuration[] =
    "ui_village_center_move_to_and_change_scale_in_duration";

// Casino
inline constexpr char kUiCasinoEventUpdate[] = "ui_casino_event_update";
inline constexpr char kUiCasinoRewardUpdate[] = "ui_casino_reward_update";
inline constexpr char kUiCasinoChestChooseUpdate[] = "ui_casino_chest_choose_update";
inline constexpr char kUiCasinoChestChooseExpire[] = "ui_casino_chest_choose_expire";
inline constexpr char kUiCasinoModeSwitchConfirm[] = "ui_casino_mode_switch_confirm";
inline constexpr char kUiCasinoModeOpenConfirm[] = "ui_casino_mode_open_confirm";
inline constexpr char kUiCasinoChestRewardUpdate[] = "ui_casino_chest_reward_update";
inline constexpr char kUiCasinoChestRewardExpire[] = "ui_casino_chest_reward_expire";
inline constexpr char kUiCasinoModeChangeUpdate[] = "ui_casino_mode_change_update";
inline constexpr char kUiCasinoModeChangeExpire[] = "ui_casino_mode_change_expire";

}  // namespace note
