#pragma once

#include <string>

#include "Sandbox/Context.h"

// What the other features need of the battle pass (BattlePass.cpp).

namespace sandbox::battle_pass {

/// The season's status as the quest list carries it ("battle_pass_status"): whether it runs, its times and banner,
/// whether a level's reward waits, and how many season tasks wait to be claimed.
Json status(Context& c);
/// The titles of the boards whose last taken ranking the lord heads, as his profile lists them beside the kingdoms'
/// titles: the board's title, and the board's kind as the title's type.
Json titlesOf(Context& c, const std::string& uid);

}  // namespace sandbox::battle_pass
