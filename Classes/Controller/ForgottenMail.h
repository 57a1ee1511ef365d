#pragma once

#include <string>

/// The requests that ask the game's web server to mail an account's reset: the forgotten password or PIN. They go
/// over HTTP, not over the game connection, so they also work before any login.
namespace game::account {

inline constexpr char kForgetPinCodePath[] = "/GameWebServer/ForgetPinCode";

/// Sends "p", the enciphered JSON object {"email", "language"}, to the path of the web server beside the balance
/// server, at once and beside the client's queue. On an HTTP 200 answer `ok` is queued for the main thread with the
/// answer's JSON object (empty when the body is none); on any other outcome `error`, without payload.
void sendForgottenMailRequest(const std::string& path, const std::string& email, const std::string& ok,
                              const std::string& error);

}  // namespace game::account
