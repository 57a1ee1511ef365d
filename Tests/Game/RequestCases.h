#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "Sandbox/Json.h"

namespace sandbox {
class Context;
class Server;
}  // namespace sandbox

namespace test {

/// What a case arranges on the server before it sends: through the server's commands and operations (a function of
/// the `Server`), or a look at the player's state alone, to find what the case names (a function of the `Context`,
/// run by `Server::withPlayer`, where a change is an error).
class Arrangement {
public:
    Arrangement() = default;
    template <class Arrange>
    requires std::invocable<Arrange&, sandbox::Server&> Arrangement(Arrange arrange) : arrange_(std::move(arrange)) {}
    template <class Look>
    requires std::invocable<Look&, sandbox::Context&> Arrangement(Look look) : arrange_(lookingAt(std::move(look))) {}

    explicit operator bool() const { return static_cast<bool>(arrange_); }
    void operator()(sandbox::Server& server) const { arrange_(server); }

private:
    static std::function<void(sandbox::Server&)> lookingAt(std::function<void(sandbox::Context&)> look);

    std::function<void(sandbox::Server&)> arrange_;
};

/// One request that a screen can make, made as the screen makes it, for the test that sends every request to the
/// sandbox. The call runs on a developed city; it must send `command` and pass its validators.
struct RequestCase {
    std::string command;
    std::function<void()> send;
    /// Prepares the player's state on the server first, through its commands and operations, when the developed city is
    /// not enough.
    Arrangement arrange = {};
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

/// The uid of the player of the sandbox, who logged in last.
std::string playerOf(sandbox::Server& server);
/// Gives the player `amount` of each resource, stone to diamonds, as the city's operation gives it.
void giveEveryResource(sandbox::Server& server, int64_t amount);
/// Gives the player `count` of the item, as the bag's operation gives it; the game is told of the bag.
void giveItems(sandbox::Server& server, int32_t item, int64_t count);
/// Lets the test clock run until every running job of the player's queues of `kind` ("building_queue",
/// "research_queue", ...) is due, as waiting for it does.
void waitForJobs(sandbox::Server& server, const std::string& kind);
/// A neighbouring lord whom nobody plays takes the player's hero into his prison, as when his march wins against the
/// player's city; the server tells the game. False when no such lord has a prison to take him to.
bool heroTaken(sandbox::Server& server);
/// The lords whom no game plays, those of developed cities alone where asked, in the order of their ids.
std::vector<std::string> unplayedLords(sandbox::Server& server, bool developed = false);

}  // namespace test
