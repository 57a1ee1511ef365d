#pragma once

#include "Sandbox/Context.h"

// What the other features need of the lord's uploaded portrait (CustomHead.cpp).

namespace sandbox::custom_head {

/// What the client keeps of its own portrait ("custom_head_info"): its state, the pictures under review and in use,
/// the ban, and the addresses of the uploads and the pictures.
Json describe(Context& c);

}  // namespace sandbox::custom_head
