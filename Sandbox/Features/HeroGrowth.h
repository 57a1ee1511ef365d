#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the other features need of the lord's hero: its experience and its energy (HeroGrowth.cpp).

namespace sandbox::heroes {

/// The refusal of what takes more energy than the hero has.
constexpr int32_t kNotEnoughEnergy = 140013;

/// Experience for the hero, with the levels that it reaches, each told to the client as a level push ("pgl"); the
/// hero's record follows after the reply.
void addExperience(Context& c, int64_t amount);
/// What the levels that the hero's held experience reaches give, once nothing holds it: his skill points and his
/// beasts' points.
struct LevelPoints {
    int64_t skill = 0;
    int64_t monster = 0;
};
LevelPoints pointsOfHeldLevels(Context& c);
/// The hero's level is one whose next asks for so many of the item: the hero holds all of its experience, and goes up
/// only once the item is spent ("uhl"). The client hears the hero's record.
void capLevel(Context& c, int32_t item, int64_t count);
/// The hero's energy by now: what his record holds, as it was when it was last taken or given, and what he has
/// regained since, up to the maximum.
int64_t energyNow(Context& c);
/// Energy for the hero, up to its maximum, from what it has regained by now.
void addEnergy(Context& c, int64_t amount);
/// Takes energy from the hero, from what it has regained by now; refuses the command when the hero has less.
void spendEnergy(Context& c, int64_t amount);
/// The hero's record as the hero page reads it, with what it wears.
Json describe(Context& c);
/// A hero's record with the members that only what befalls a hero writes (a capture, a death, a level that waits for
/// an item) as they stand while nothing has: a client that takes in a record keeps what it leaves out.
Json atRest(const Json& record);
/// The experience that a level asks for.
int64_t experienceFor(int64_t level);

}  // namespace sandbox::heroes
