/*
 * Logs a second client in over a raw connection, blocking in the constructor until the login
 * succeeds or fails. It upgrades the connection, sends one signed frame, then reads messages until
 * one settles the outcome. Failures end up as text in `trouble_`, so callers check that after
 * construction.
 */
#include "Tests/Runner/OtherDevice.h"

#include <chrono>

#include "Engine/Core/Clock.h"
#include "Sandbox/Digest.h"
#include "Sandbox/Game.h"
#include "Sandbox/Json.h"
#include "Secrets.h"
#include "Tests/Sandbox/RawConnection.h"

namespace test {
namespace {

constexpr char kDeviceId[] = "the-other-device";
/// The login's type of an account bound to an e-mail address.
constexpr int64_t kEmailLogin = 2;
constexpr char kChannel[] = "0";
constexpr char kBuild[] = "1";

/// A login as the game signs it.
sandbox::Json loginFrame(const std::string& email, const std::string& password) {
    // Whole seconds, so 1700000000999 ms gives "1700000000"; `t` and the digest `s` share this one
    // string and cannot disagree.
    const std::string time = std::to_string(engine::Clock::nowMs() / 1000);
    const sandbox::Json params = {
        {"login_type", kEmailLogin},
        {"binding_account", email},
        // The game keeps and sends the password's digest only.
        {"password", sandbox::md5Hex(password)},
        {"manual_input_email", false},
        {"app_channel", kChannel},
        {"cv", kBuild},
        {"t", time},
        {"s", sandbox::md5Hex(std::string(kDeviceId) + kChannel + kBuild + secrets::kLoginSecret + time)}};
    return {{"event", "login"}, {"user", kDeviceId}, {"zone", sandbox::kZone}, {"params", params}};
}

}  // namespace

OtherDevice::OtherDevice(uint16_t port, const std::string& email, const std::string& password)
    : connection_(std::make_unique<RawConnection>(port)) {
    if (!connection_->isConnected() || !connection_->upgrade("/game").starts_with("HTTP/1.1 101")) {
        trouble_ = "the other device could not reach the server";
        return;
    }
    connection_->send(RawConnection::frame(loginFrame(email, password).dump()));
    // The configuration comes last of what a game starts on.
    for (;;) {
        // The ten seconds are given to each read, not to the login as a whole.
        const std::string message = connection_->readMessage(std::chrono::seconds(10));
        if (message.empty()) {
            trouble_ = "the server answered the other device's login with nothing to start on";
            return;
        }
        // Matches raw text, so it relies on JSON written without a space after the colon.
        if (message.find(R"("event":"login_error")") != std::string::npos) {
            trouble_ = "the server refused the other device's login: " + message;
            return;
        }
        // Leaves `trouble_` empty, which means success; other messages are skipped.
        if (message.find(R"("cmd":"pc")") != std::string::npos) return;
    }
}

// Defined here because `unique_ptr` needs the complete `RawConnection`, which the header only
// declares.
OtherDevice::~OtherDevice() = default;

}  // namespace test
