#pragma once

#include <cstdint>
#include <string>

#include "Sandbox/Context.h"

// What the other features need of the events (Events.cpp).

namespace sandbox::events {

/// The running event that the data files name first; its player targets earn rewards.
constexpr int32_t kFestival = 101;

/// Adds points to the player's score in a running event. Each of its player targets that the score reaches for the
/// first time gives its reward's resources. The new score is sent with "pesrb", which lists the targets reached when
/// there are any. False if no such event is running.
bool addScore(Context& c, int64_t scheduleId, int64_t points);

/// The ways of scoring that the events' "scores" list by their type: resources gathered, troops trained and monsters
/// slain.
constexpr int64_t kGatheringWay = 1;
constexpr int64_t kTrainingWay = 2;
constexpr int64_t kSlayingWay = 3;

/// Something the player did `amount` times: each running event that scores this way adds its points for every
/// "event_num" of them.
void scoreWay(Context& c, int64_t wayType, int64_t amount);

/// Items used from the bag: each running event that takes this item for points scores them.
void handIn(Context& c, int32_t itemId, int64_t count);

/// The lord has joined an alliance, or left `formerAlliance` (empty: he was in none). His points in each running event
/// go with him, as an alliance's points are its members': the stages that they bring his alliance to give their
/// rewards, once, and he and the allies who play, old and new, hear of their events as they stand now.
void changedAlliance(Context& c, const std::string& formerAlliance);

}  // namespace sandbox::events
