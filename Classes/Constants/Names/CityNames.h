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

// The seasonal tree
/// The tree's record has come, with its reward: the answer to its request and to its claim.
inline constexpr char kUiGetChristmasTreeRewardOk[] = "ui_get_christmas_tree_reward_ok";
/// The tree's dialog has seen its claim answered.
inline constexpr char kUiChristmasTreeRewardClaimed[] = "ui_christmas_tree_reward_claimed";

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

// Posted or heard in more than one file
inline constexpr char kBuildingUiBurnUpOk[] = "building_ui_burn_up_ok";
inline constexpr char kBuildingUiCaptureExecuted[] = "building_ui_capture_executed";
inline constexpr char kBuildingUiCaptureNameChanged[] = "building_ui_capture_name_changed";
inline constexpr char kBuildingUiCaptureReleased[] = "building_ui_capture_released";
inline constexpr char kBuildingUiCompleteOk[] = "building_ui_complete_ok";
inline constexpr char kBuildingUiConstructionImmediateOk[] = "building_ui_construction_immediate_ok";
inline constexpr char kBuildingUiConstructionOk[] = "building_ui_construction_ok";
inline constexpr char kBuildingUiFreeOk[] = "building_ui_free_ok";
inline constexpr char kBuildingUiFreeOkInfo[] = "building_ui_free_ok_info";
inline constexpr char kBuildingUiGraveDataUpdated[] = "building_ui_grave_data_updated";
inline constexpr char kBuildingUiPrisonDataUpdated[] = "building_ui_prison_data_updated";
inline constexpr char kBuildingUiRemoveCompleteOk[] = "building_ui_remove_complete_ok";
inline constexpr char kBuildingUiRemoveOk[] = "building_ui_remove_ok";
inline constexpr char kBuildingUiStrongholdLevelup[] = "building_ui_stronghold_levelup";
inline constexpr char kBuildingUiUpgradeImmediateOk[] = "building_ui_upgrade_immediate_ok";
inline constexpr char kBuildingUiUpgradeOk[] = "building_ui_upgrade_ok";
inline constexpr char kBuildingUpdatedAnimation[] = "building_updated_animation";
/// The files of a captive's 3D figure have come.
inline constexpr char kNewBuildingSpine3dDownloaded[] = "new_building_spine3d_downloaded";
/// The player's beasts have come (the march preset's beast tab and the wall hear it).
inline constexpr char kUiGetBeastListInfoOk[] = "ui_get_beast_list_info_ok";
inline constexpr char kUiBuildingQueuesUpdated[] = "ui_building_queues_updated";
inline constexpr char kUiEquipmentForgeQueueUpdated[] = "ui_equipment_forge_queue_updated";
inline constexpr char kUiHealingInconsistent[] = "ui_healing_inconsistent";
inline constexpr char kUiHospitalDataUpdated[] = "ui_hospital_data_updated";
inline constexpr char kUiRecoverCompleteOk[] = "ui_recover_complete_ok";
inline constexpr char kUiRecoverImmediateOk[] = "ui_recover_immediate_ok";
inline constexpr char kUiRecoverOk[] = "ui_recover_ok";
inline constexpr char kUiRecoverQueuesUpdated[] = "ui_recover_queues_updated";
inline constexpr char kUiSetResourceProductionOk[] = "ui_set_resource_production_ok";
inline constexpr char kUiSoldierDataUpdated[] = "ui_soldier_data_updated";
/// The batch confirmation has sent its order: the training tab closes its quantity panel.
inline constexpr char kUiSoldierSelectClose[] = "ui_soldier_select_close";
inline constexpr char kUiTrapDataUpdated[] = "ui_trap_data_updated";
/// The wall's guarded fields have come, or one of them changed.
inline constexpr char kUiMonsterDefenceInfoChange[] = "ui_monster_defence_info_change";
/// A research level changed.
inline constexpr char kUiTechUpdated[] = "ui_tech_updated";
/// The healing panel wrote its count into the hospital's order.
inline constexpr char kUiRecoverSoldiersAdded[] = "ui_recover_soldiers_added";
/// A row of the hospital's list changed the order.
inline constexpr char kSoldierSelectNumChange[] = "soldierSelectNumChange";
/// The server refused a job because its queue is taken.
inline constexpr char kUiQueueIsFull[] = "ui_queue_is_full";
inline constexpr char kUiTrainingCompleteOk[] = "ui_training_complete_ok";
inline constexpr char kUiTrainingImmediateOk[] = "ui_training_immediate_ok";
inline constexpr char kUiTrainingOk[] = "ui_training_ok";
inline constexpr char kUiTrainingQueuesUpdated[] = "ui_training_queues_updated";
inline constexpr char kUiTrainingSoldierInconsistent[] = "ui_training_soldier_inconsistent";
inline constexpr char kUiTrainingTrapsInconsistent[] = "ui_training_traps_inconsistent";
inline constexpr char kUiTrapCompleteOk[] = "ui_trap_complete_ok";
inline constexpr char kUiTrapImmediateOk[] = "ui_trap_immediate_ok";
inline constexpr char kUiTrapOk[] = "ui_trap_ok";
inline constexpr char kUiTrapQueuesUpdated[] = "ui_trap_queues_updated";
inline constexpr char kUiTowerDataUpdated[] = "ui_tower_data_updated";

}  // namespace note
