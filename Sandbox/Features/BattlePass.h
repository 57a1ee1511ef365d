#pragma once

#include "Sandbox/Context.h"

// What the other features need of the battle pass (BattlePass.cpp).

namespace sandbox::battle_pass {

/// The season's status as the quest list carries it ("battle_pass_status"): whether it runs, its times and banner,
/// whether a level's reward waits, and how many season tasks wait to be claimed.
Json status(Context& c);

}  // namespace sandbox::battle_pass
