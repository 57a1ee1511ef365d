#pragma once

#include <cstdint>
#include <string>

/// The client's version.
inline std::string getCV() { return "1.0.5"; }
/// The store that this build is published in.
inline int32_t getAppChannel() { return 0; }
/// The text key of a language's name.
inline std::string get_language_id(const std::string& code) { return code == "zh" ? "115001" : "115000"; }

/// The ids under which the attribution service knows our events.
namespace attribution {
inline constexpr char kPurchaseStart[] = "1p00st";
inline constexpr char kGooglePlaySubscription[] = "1s00gp";
inline constexpr char kAppStoreSubscription[] = "1s00as";
/// A guest asked to bind an account before recalling friends, and after claiming the welcome-back gift.
inline constexpr char kRecallAccountPrompt[] = "1r00ac";
inline constexpr char kRecallRewardAccountPrompt[] = "1r00rw";
/// A guest was asked to bind an account for the online prize.
inline constexpr char kSignUpPrompt[] = "1r00sp";
/// A player accepted the terms of the game's account service, and sent the binding of a new account.
inline constexpr char kAccountTermsAccepted[] = "1a00tc";
inline constexpr char kAccountCreated[] = "1a00cr";
}  // namespace attribution
