#pragma once

#include "Sandbox/Context.h"

// What the marches need of the reports (MailReports.cpp): a fight's report made whole before it is filed.

namespace sandbox::reports {

/// Adds to a battle (12) or monster hunt (24) report what the reader shows beyond the fight itself: the hero's
/// experience, which the lord who went along gains, the monster's description, and the participants' detail that
/// the battle detail asks for ("gbd"). Other reports come back as they are.
Json completed(Context& c, Json report, const Json& march);

}  // namespace sandbox::reports
