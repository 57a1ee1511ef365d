#pragma once

#include "Sandbox/Context.h"
#include "Sandbox/Features/World.h"

// What the marches need of the reports (MailReports.cpp): a fight's report made whole before it is filed.

namespace sandbox::reports {

/// Adds to a battle (12) or monster hunt (24) report what the reader shows beyond the fight itself: the hero's
/// experience, which the lord who went along gains, the monster's description, and the participants' detail that
/// the battle detail asks for ("gbd"). Other reports come back as they are.
Json completed(Context& c, Json report, const Json& march);

/// The attacker's side of a battle's detail, and the other.
constexpr int32_t kAttackerSide = 1;
constexpr int32_t kDefenderSide = 2;
/// A lord's side of a battle report as its readers show him: his id, his name, his face (or the picture that he has
/// uploaded), his alliance's tag and the place of his city.
Json lordSide(Context& lord);
/// The power that a side of a battle lost, by the soldiers of its report: its dead and its wounded.
int64_t powerLost(Context& c, const Json& soldiers);
/// The lord hears of the troops that he lost in a battle at `at`, by his side's soldiers in its report: the dead and
/// those whom his hospital took in. Nothing when none fell.
void fileLosses(Context& lord, const world::Place& at, const Json& soldiers);
/// The notices of the lord's peace shield, filed at his city.
constexpr int32_t kShieldRaised = 39;
constexpr int32_t kShieldFell = 40;
constexpr int32_t kShieldReplaced = 41;
/// The lord hears of his shield of this status row at his city: its name, and the time of the news; `extra` adds
/// what the kind tells beyond them.
void fileShieldNotice(Context& lord, int32_t subtype, int64_t statusId, const Json& extra = Json::object());
/// The lord raises the shield of this status row: he hears that it is raised, or, while another shield runs, that
/// it replaces that one. Nothing for a status row that is no shield.
void fileShieldRaised(Context& lord, int64_t statusId);
/// A rally member's report shows the side of the lord who led the rally: the hero who led that side is the leader's,
/// as the leader's own report shows him, or none where the leader went without one.
void showLeadersHero(Json& report, const Json& leaders);
/// One participant of a battle's detail, on the side named: his troop rows (type, kills, losses, wounded,
/// survivors) and what he slew, from his side of the report.
Json detailOf(int32_t side, const Json& info);

}  // namespace sandbox::reports
