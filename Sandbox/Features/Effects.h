#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "Sandbox/Context.h"

// What the other features need of the effects (Effects.cpp): the totals that the client's formulas read, and the
// city's buffs.

namespace sandbox::effects {

/// Amounts by effect id, as the tables' "effect;value" cells give them. Whether an amount is a value or a percent is
/// the "effect" table's `show_type` (1 is a percent).
using Amounts = std::map<int32_t, double>;

/// Adds the pairs of an "effect;value|effect;value" cell, each value `times` over.
void addCell(Amounts& amounts, const Json& cell, double times = 1);
/// Adds the effects of two cells that list them side by side, "id|id" and "value|value", as far as both go.
void addColumns(Amounts& amounts, const Json& ids, const Json& values);

/// What a feature grants. `part` names the share of the totals that it fills: "building", "tech", "equipment",
/// "item", "avatar", "skill", "vip", "kingdom" or "club".
using Source = Amounts (*)(Context& c);
/// What a source's grants depend on besides the tables: a value that is the same whenever the grants are, made of the
/// parts of the player's state that the source reads and of how the clock stands to the times that it compares with.
/// The totals are worked out again only when one of these has changed; a source without one has them worked out each
/// time they are asked for.
using Reads = Json (*)(Context& c);
/// What the buildings grant depends on: the records of the city's buildings. Every source that reads only those uses
/// this, so that they are compared once.
Json readBuildings(Context& c);
/// Registers a source, as a constant at namespace scope: `const effects::SourceRegistration kTech("tech", grants);`
class SourceRegistration {
public:
    SourceRegistration(std::string part, Source source, Reads reads = nullptr);
};

/// The sum of one effect over every source.
double total(Context& c, int32_t effectId);
/// The sums of every effect over every source, as the totals that the client is told add up.
Amounts totals(Context& c);
/// `seconds` at a speed raised by `percent`, and never slower than a hundredth of the speed.
double spedUp(double seconds, double percent);
/// A job's time as the game's windows work it out: `seconds` less the flat total of `savedEffect` (never below 0), at
/// the speed that the totals of `speedEffects` raise in percent, with its fraction.
double workTime(Context& c, double seconds, int32_t savedEffect, std::initializer_list<int32_t> speedEffects);
/// `workTime` cut to whole seconds.
int64_t workSeconds(Context& c, double seconds, int32_t savedEffect, std::initializer_list<int32_t> speedEffects);
/// Tells the client the totals ("egel") if they have changed since it was last told. Time passing does it by itself;
/// a command that changes a source calls it to have them arrive with its reply.
void refresh(Context& c);

/// Starts the buff of a "status" row, whose id is the buff's type, for the row's time, replacing any of the row's
/// type that runs, and pushes the buff list ("pbl").
void startBuff(Context& c, int32_t statusId, int32_t itemId = 0);
/// Whether a buff of this status row runs now.
bool hasBuff(Context& c, int32_t statusId);
/// The city's buffs that run, whole, as the menus and the lord's profile show them. It only reads the state.
Json runningBuffs(Context& c);
/// When the running buff of this status row ends, in seconds; 0 when none runs.
int64_t buffEnd(Context& c, int32_t statusId);
/// The buffs that run in the lord's city now, as the others see them beside his name (in chat, letters and comments).
Json runningBuffs(const Context& lord);

/// Whether the lord's magic shield holds, which keeps attackers and scouts away from his city.
bool isShielded(const Context& lord);
/// Ends the lord's magic shield at once, and tells the client of it as of an ended buff. Gives the buff that ended,
/// null when none ran.
Json endShield(Context& c);

}  // namespace sandbox::effects
