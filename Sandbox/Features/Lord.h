#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the other features need of the lord (Lord.cpp).

namespace sandbox::lord {

/// Gives the lord the head value (head number + 10000 x frame number), showing the uploaded picture instead of the
/// head when `custom`; paid with a Lord Portrait, or its price in diamonds without one. The profile follows.
void changeLook(Context& c, int64_t head, bool custom);
/// Tells the lord's game his own profile, as it asks for it: what it shows of him has changed.
void tellProfile(Context& c);
/// What the profile's statistics count of the lord, under their keys, but the ranks: the deeds, the power and its
/// parts, the captives taken and the heroes executed, and the events joined.
Json counts(Context& lord);
/// The camps that the lord keeps in the events, as his profile and his city on the map show them.
Json camps(Context& lord);
/// Gives every hero preset the points that a level of the lord has brought him, and tells the preset screens.
void givePresetsPoints(Context& c, int64_t skillPoints, int64_t monsterPoints);
/// The hero presets follow the hero who has just taken the lead from the one of `leavingHeroId`, and the preset
/// screens are told.
void presetsFollowLeader(Context& c, int64_t leavingHeroId);
/// Tells the preset screens the presets as they stand, after a change of what their places hold.
void tellPresets(Context& c);

}  // namespace sandbox::lord
