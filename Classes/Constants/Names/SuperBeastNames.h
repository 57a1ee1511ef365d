#pragma once

// The shared names of the super beasts and of the beast cage's unlock quests.

#include "Classes/Constants/Names/BeastNames.h"

namespace note {

// A super beast's trial attributes changed (the record itself: kUiSuperBeastDataChange of BeastNames.h).
inline constexpr char kUiActiveEvolvePropModifyOk[] = "ui_active_evolve_prop_modify_ok";
inline constexpr char kUiSaveEvolvePropModifyOk[] = "ui_save_evolve_prop_modify_ok";

// The beast cage's unlock quests.
inline constexpr char kBeastUnlockQuestDataChange[] = "beast_unlock_quest_data_change";
inline constexpr char kBeastUnlockClickItemNotice[] = "BEAST_UNLOCK_CLICK_ITEM_NOTICE";
inline constexpr char kUiBeastUnlockQuestRewardGet[] = "ui_beast_unlock_quest_reward_get";
inline constexpr char kUiBeastClickGetrewardStatusUpdated[] = "ui_beast_click_getreward_status_updated";

}  // namespace note
