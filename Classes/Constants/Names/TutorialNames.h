#pragma once

// The shared names of the tutorial: its camera, its cartoons and the idle guide.

namespace note {

// Posted or heard in more than one file
inline constexpr char kGuideCameraBuilding[] = "guide_camera_building";
inline constexpr char kGuideCameraBuildingPosition[] = "guide_camera_building_position";
inline constexpr char kGuideCameraPosition[] = "guide_camera_position";
inline constexpr char kGuideCartoonPlay[] = "guide_cartoon_play";
inline constexpr char kGuideHasFinished[] = "guide_has_finished";
inline constexpr char kGuidePlayShakeScreenFinished[] = "guide_play_shake_screen_finished";
inline constexpr char kGuidePlayShakeScreenStart[] = "guide_play_shake_screen_start";
inline constexpr char kGuideUiBuildingOperateHideOrShow[] = "guide_ui_buildingOperate_hide_or_show";
inline constexpr char kGuideUiVillageguideanimationLayerHideOrShow[] =
    "guide_ui_villageguideanimation_layer_hide_or_show";
inline constexpr char kGuideWaitingUpdate[] = "guide_waiting_update";
inline constexpr char kUiIdleGuideClose[] = "ui_idle_guide_close";
inline constexpr char kUiIdleGuideIdle[] = "ui_idle_guide_idle";
inline constexpr char kUiIdleGuideUpdate[] = "ui_idle_guide_update";
inline constexpr char kUiIdleGuideUserTouchEvent[] = "ui_idle_guide_user_touch_event";

}  // namespace note
