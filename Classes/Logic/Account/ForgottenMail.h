#pragma once

#include <string>

#include "Engine/Net/HttpClient.h"

// The reset mails of a forgotten password or PIN: one GET to the web server beside the balance server, whose query
// carries the address and the device's language, enciphered.

namespace game::account {

inline constexpr char kForgetEmailPasswordPath[] = "/GameWebServer/ForgetEmailPassword";
inline constexpr char kForgetPinCodePath[] = "/GameWebServer/ForgetPinCode";

/// The request's JSON text, {"email":"...", "language":"..."}, each value written as a JSON string.
std::string forgottenMailPayload(const std::string& email, const std::string& language);

/// The request's address: the stored balance host and HTTP port, `path`, and "p" with the payload under the
/// application's key, URL-encoded.
std::string forgottenMailUrl(const std::string& path, const std::string& email);

/// Sends the request at once, beside the queue, with a connect time-out of 2 s and a read time-out of 10 s. `onDone`
/// runs for every outcome, failures and time-outs included; it should only post the answer to the UI queue.
void sendForgottenMail(const std::string& path, const std::string& email, engine::HttpClient::Callback onDone);

}  // namespace game::account
