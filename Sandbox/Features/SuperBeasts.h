#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the other features need of the legendary beasts (SuperBeasts.cpp).

namespace sandbox::superbeasts {

/// The amount kind ("para1") of the food that feeds a legendary beast: "para2" is the experience that one gives.
constexpr int64_t kFoodAmount = 111;

/// Feeds the beast that "beast_id" of the parameters names with so much experience, and pushes its record
/// ("pssbi"). Refuses a beast that the player has not raised and one that must evolve before it grows on.
void feed(Context& c, const Json& params, int64_t experience);
/// Adds the experience to a beast's record and raises its level as far as the experience and its quality allow.
void addExperience(Context& c, Json& record, int64_t experience);
/// Refuses a beast at its top level, and one whose level already waits for a higher quality.
void requireCanGrow(Context& c, const Json& record);
/// A beast's record as the client reads it: with its attributes kept, on trial and open to a new roll, and its
/// passing experience effects, each list empty where it holds none.
Json describe(const Json& record);
/// Every beast that the player has raised, as the beast lists of the replies carry them ("beast_list"), with the
/// beasts that the request raised ("beast_add"): none, unless the caller adds them.
Json describeAll(Context& c);
/// The free feedings left today, {"free_num", "starttime"}: so many a day, renewed at "starttime" (ms).
Json& freeFeedings(Context& c);
/// The beast keeper's pack was bought: the day's quest that the player buys is done.
void keepersPackBought(Context& c);
/// The special bag that is the beast keeper's pack.
constexpr char kKeepersPack[] = "unlock_pound3";

}  // namespace sandbox::superbeasts
