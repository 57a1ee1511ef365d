#pragma once

#include "Classes/Data/Activity/InviteData.h"

namespace game::activity {

/// The player's invitation: the last record that has a code, or an empty one without. A record without a code counts
/// as none.
LimitInviteData currentInvitation();

}  // namespace game::activity
