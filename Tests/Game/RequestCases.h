#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Sandbox/Json.h"

namespace sandbox {
class Context;
}

namespace test {

/// One request that a screen can make, made as the screen makes it, for the test that sends every request to the
/// sandbox. The call runs on a developed city; it must send `command` and pass its validators.
struct RequestCase {
    std::string command;
    std::function<void()> send;
    /// Prepares the player's state on the server first, when the developed city is not enough.
    std::function<void(sandbox::Context&)> arrange = {};
    /// The reply whose handler must be registered; empty for "e" + command, "-" for a request that expects none.
    std::string reply = {};
};

/// Adds cases, at namespace scope in a feature's test file:
///     const test::RequestCases kGiftRequests({{"sg", [] { GiftManager::getInstance()->doSendGift("2", 1000041); }}});
class RequestCases {
public:
    explicit RequestCases(std::vector<RequestCase> cases);
};

/// Every case, in the order of registration.
const std::vector<RequestCase>& getRequestCases();

/// Runs a command on the server for a player, as if they had sent it, and gives its reply: for a case that needs
/// another player to have done something first. A refusal is thrown on.
sandbox::Json askAs(sandbox::Context& c, const std::string& uid, const std::string& command,
                    const sandbox::Json& params);

}  // namespace test
