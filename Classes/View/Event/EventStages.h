#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the event screens share about stage targets and member names.
namespace game::event {

/// How far a score has come along targets cut into equal stages, each filled in proportion to the score between its
/// two targets (rounded up to a whole percent): 0 to 100.
float stagePercent(const std::vector<int64_t>& targets, int64_t score);

/// A target in brief form above 999,999, else with thousand separators.
std::string targetText(int64_t target);

/// "Kingdom: (ABC) Name": the server's name, or the kingdom by its number where it has none, then the alliance's short
/// name where there is one.
std::string memberLine(const std::string& serverName, int32_t serverId, const std::string& allianceShortName,
                       const std::string& nickname);

}  // namespace game::event
