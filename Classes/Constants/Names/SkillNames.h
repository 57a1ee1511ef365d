#pragma once

// The names of the lord's skill trees and the hero's heads.

namespace note {

inline constexpr char kUiResetSkillPointOk[] = "ui_reset_skill_point_ok";
inline constexpr char kUiRecruitHeroOk[] = "ui_recruit_hero_ok";

// The ends of the skill tree's wait for the bag before a reset.
inline constexpr char kSkillResetItemsArrived[] = "LordSkillTreeLayerResetItemsArrived";
inline constexpr char kSkillResetItemsMissed[] = "LordSkillTreeLayerResetItemsMissed";

}  // namespace note
