#pragma once

#include <string>

#include "Sandbox/Context.h"

namespace sandbox::account {

/// Checks the login whose parameters the context holds. Returns {"uid"}, making the player if the device is new, or
/// {"errorMessage"}.
Json logIn(Context& context, const std::string& deviceId, bool developed);
/// The login's error by which the game says that the servers take no logins for now, and to start again later.
constexpr const char* kLoginBarred = "20";

/// Whether an e-mail address is bound to the player's account.
bool hasBoundAddress(const Context& c);

/// Binds an e-mail address to the player's account with its password, as the digest that the client sends, as a bind
/// from the settings on the device that plays it does; false, binding nothing, for an address that is none, is bound
/// already, or while the account has one.
bool bindEmail(Context& c, const std::string& email, const std::string& passwordDigest);

/// Takes the PIN from the player's account, as the reset that its mail brings does.
void forgetPin(Context& context, const std::string& uid);

/// The id of the player to whom this e-mail address is bound, or "".
std::string findByEmail(const Context& context, const std::string& email);

/// The id of the player who last logged in on this device, or "".
std::string findByDevice(const Context& context, const std::string& deviceId);

}  // namespace sandbox::account
