#pragma once

#include "Sandbox/Context.h"

// What the other features need of the lord's uploaded portrait (CustomHead.cpp).

namespace sandbox::custom_head {

/// What the client keeps of its own portrait ("custom_head_info"): its state, the pictures under review and in use,
/// the ban, and the addresses of the uploads and the pictures.
Json describe(Context& c);

/// The uploaded picture that a lord shows in place of his portrait, as every list of lords names it: the one in use,
/// unless he has chosen a portrait of the hall since; none while he has no picture in use.
std::string shown(const Json& player);

}  // namespace sandbox::custom_head
