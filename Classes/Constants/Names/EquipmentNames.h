#pragma once

// The shared names of items, equipment, the forge and heroes.

namespace note {

// Equipment
inline constexpr char kUiBeginUnequipEquipment[] = "ui_begin_unequip_equipment";
inline constexpr char kUiBeginEquipEquipment[] = "ui_begin_equip_equipment";

// Heroes
inline constexpr char kUiReviveHeroConfirmOk[] = "ui_revive_hero_confirm_ok";
inline constexpr char kUiHeroInfoError[] = "ui_hero_info_error";
inline constexpr char kAllGeneralBack[] = "allGeneralBack";
inline constexpr char kGeneralUnlockBack[] = "generalUnlockBack";

// Item use
inline constexpr char kUiUseItemError[] = "ui_use_item_error";
inline constexpr char kUiBuyItemError[] = "ui_buy_item_error";
inline constexpr char kUiBuyItemOk[] = "ui_buy_item_ok";
// A lord's or hero's new name or portrait.
inline constexpr char kUiModityUsernameOk[] = "ui_modity_username_ok";
inline constexpr char kUiModifyHeroNameOk[] = "ui_modify_hero_name_ok";
inline constexpr char kUiModifyHeadOk[] = "ui_modify_head_ok";
inline constexpr char kUiModifyHeroHeadOk[] = "ui_modify_hero_head_ok";
inline constexpr char kUiUseAllItemConfirmUseAll[] = "ui_use_all_item_confirm_use_all";
inline constexpr char kUiUseAllItemConfirmUseOne[] = "ui_use_all_item_confirm_use_one";
inline constexpr char kUiUseAllItemCancel[] = "ui_use_all_item_cancel";
inline constexpr char kUiUseAllItemDoUseAll[] = "ui_use_all_item_do_use_all";
inline constexpr char kUiUseAllItemDoUseOne[] = "ui_use_all_item_do_use_one";

// Forge
inline constexpr char kUiGemComposeOk[] = "ui_gem_compose_ok";
inline constexpr char kUiMaterialComposeOk[] = "ui_material_compose_ok";
inline constexpr char kUiCoreComposeOk[] = "ui_core_compose_ok";
inline constexpr char kUiPieceComposeOk[] = "ui_piece_compose_ok";
inline constexpr char kUiCoreComposeAnimationOk[] = "ui_core_compose_animation_ok";
inline constexpr char kUiPieceComposeAnimationOk[] = "ui_piece_compose_animation_ok";
inline constexpr char kUiGemComposeAnimationOk[] = "ui_gem_compose_animation_ok";
inline constexpr char kUiMaterialComposeAnimationOk[] = "ui_material_compose_animation_ok";
inline constexpr char kUiEquipmentForgeError[] = "ui_equipment_forge_error";
inline constexpr char kUiEquipmentForgeImmediateError[] = "ui_equipment_forge_immediate_error";
/// The forged equipment's dialog asks the iron smith that it reopened to show the equipment inventory.
inline constexpr char kUiEquipmentForgeOpenInventory[] = "ui_equipment_forge_open_inventory";
/// A cancelled forge job, posted after the queue's own update.
inline constexpr char kBuildingUiCancelForgeOk[] = "building_ui_cancel_forge_ok";

// Posted or heard in more than one file
inline constexpr char kUiEquipmentForgeImmediateOk[] = "ui_equipment_forge_immediate_ok";
inline constexpr char kUiEquipmentRemoveGemOk[] = "ui_equipment_remove_gem_ok";
inline constexpr char kUiEquipmentDataUpdated[] = "ui_equipment_data_updated";
inline constexpr char kUiGeneralLevelUpdated[] = "ui_general_level_updated";
inline constexpr char kUiHeroInfoUpdated[] = "ui_hero_info_updated";
/// A hero's record that the server sent posts it with {kHeroInfoOwnerKey: its lord's id}; the own hero's level and
/// equipment post it without.
inline constexpr char kHeroInfoOwnerKey[] = "hero_owner_id";
inline constexpr char kUiItemListUpdated[] = "ui_item_list_updated";
inline constexpr char kUiLearnSkillPointOk[] = "ui_learn_skill_point_ok";
// What the forge, the gems and the hero's equipment did, announced and sounded.
inline constexpr char kUiEquipmentInlayGemOk[] = "ui_equipment_inlay_gem_ok";
inline constexpr char kUiEquipmentPutOnOk[] = "ui_equipment_put_on_ok";
inline constexpr char kUiEquipmentPutOffOk[] = "ui_equipment_put_off_ok";
inline constexpr char kUiEquipmentMaterialComposedOk[] = "ui_equipment_material_composed_ok";
inline constexpr char kUiEquipmentGemComposedOk[] = "ui_equipment_gem_composed_ok";
inline constexpr char kUiEquipmentForgeOk[] = "ui_equipment_forge_ok";
inline constexpr char kUiEquipmentForgeComplete[] = "ui_equipment_forge_complete";

}  // namespace note

namespace textKey {

// Material name
inline constexpr char kMaterialName[] = "901401";

}  // namespace textKey
