#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How screens name a kingdom, and how they tell a wonder's phase.

namespace game::ui {

/// The number that players know a kingdom by: its configuration's show number, or the server id itself where the
/// kingdom has no configuration row.
int32_t shownServerId(int32_t serverId);
/// The kingdom's name from its server record; without a named record, the text of `fallbackKey` with the kingdom's
/// shown number in its "{0}", or that number alone for an empty key.
std::string kingdomName(int32_t serverId, const std::string& fallbackKey);

/// A wonder's phase line for statuses 0 to 3, with the time left where the phase counts down; nothing for other
/// statuses, and in status 3 for a level other than 1 to 3. Times are server milliseconds.
std::optional<std::string> wonderStatusText(int32_t status, int32_t level, int64_t statusTime, int64_t closeTime);

}  // namespace game::ui
