#pragma once

#include <cstdint>
#include <string>

#include "Sandbox/Context.h"

// What the other features need of the alliance gifts (AllianceGifts.cpp).

namespace sandbox::alliance_gifts {

/// The id of the gift of a type is this and the type.
constexpr int32_t kFirstGiftId = 350000;

/// A gift of the type for every other member of the giver's alliance, from the giver; nothing without an alliance.
/// Returns how many allies got one.
int64_t giveToAllies(Context& giver, int32_t giftType);
/// The alliance's gift level now, as its profile and every list of alliances show it.
int64_t level(Context& c, const std::string& allianceId);
/// The experience that the alliance's gifts have brought toward its next gift level.
int64_t experience(Context& c, const std::string& allianceId);
/// How many gifts the alliance's members have opened.
int64_t opened(Context& c, const std::string& allianceId);
/// The lord has left the alliance: the gifts of it that he had yet to open are his no more, since they would open for
/// another.
void leaveAlliance(Context& lord);

}  // namespace sandbox::alliance_gifts
