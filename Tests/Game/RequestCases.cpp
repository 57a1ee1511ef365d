/*
 * Collects the request cases that test files register at namespace scope, and arranges the sandbox
 * server's state for them. Helpers read the player's state inside `withPlayer` and change it
 * through `operate`; what a look finds is copied out to a local first, so an operation runs after
 * the look has ended.
 */
#include "Tests/Game/RequestCases.h"

#include <algorithm>

#include "Engine/Core/Clock.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/MailLetters.h"
#include "Sandbox/Server.h"

namespace test {
namespace {

std::vector<RequestCase>& cases() {
    // Made on first use, so registrations from other files may run before this file's own statics
    // are initialised.
    static std::vector<RequestCase> all;
    return all;
}

}  // namespace

RequestCases::RequestCases(std::vector<RequestCase> added) {
    for (auto& entry : added) cases().push_back(std::move(entry));
}

// This is the live list: adding a case while walking over it may invalidate the iterators.
const std::vector<RequestCase>& getRequestCases() { return cases(); }

std::function<void(sandbox::Server&)> Arrangement::lookingAt(std::function<void(sandbox::Context&)> look) {
    return [look = std::move(look)](sandbox::Server& server) { server.withPlayer(look); };
}

std::string playerOf(sandbox::Server& server) {
    std::string uid;
    server.withPlayer([&](sandbox::Context& c) { uid = c.uid; });
    return uid;
}

void giveEveryResource(sandbox::Server& server, int64_t amount) {
    // Counts through the resource numbers, so those from stone to diamonds must stay contiguous.
    for (int32_t resource = sandbox::city::kStone; resource <= sandbox::city::kDiamonds; ++resource)
        server.operate("give resource", {{"resource", resource}, {"amount", amount}});
}

void giveItems(sandbox::Server& server, int32_t item, int64_t count) {
    server.operate("give items", {{"item", item}, {"count", count}});
}

void waitForJobs(sandbox::Server& server, const std::string& kind) {
    // Stays 0 when no job runs, and the clock is then left alone.
    int64_t latest = 0;
    server.withPlayer([&](sandbox::Context& c) {
        for (const sandbox::Json& queue : c.player["queue"][kind]) {
            if (queue["status"].asInt() == 0) continue;
            // The building queues count in milliseconds, the others in seconds.
            const int64_t end = queue["endtime"].asInt() * (kind == sandbox::city::kBuildingQueues ? 1 : 1000);
            latest = std::max(latest, end);
        }
    });
    // Moves only forwards: with jobs due at 5000 and 9000 ms and the clock at 4000, it advances by
    // 5000; jobs already due need no wait.
    if (latest > engine::Clock::nowMs()) engine::Clock::advance(latest - engine::Clock::nowMs());
}

bool heroTaken(sandbox::Server& server) {
    // Stops at the first lord whose operation reports the hero taken, so later ones are not tried.
    for (const std::string& uid : unplayedLords(server)) {
        if (server.operate("hero taken", {{"by", uid}})["taken"].asBool()) return true;
    }
    return false;
}

std::vector<std::string> unplayedLords(sandbox::Server& server, bool developed) {
    std::vector<std::string> lords;
    server.withPlayer([&](sandbox::Context& c) {
        for (const std::string& uid : c.getPlayerIds()) {
            // The player is left out by uid, whether or not he counts as played.
            if (uid == c.uid || sandbox::letters::isPlayed(c, uid)) continue;
            if (developed && !c.as(uid).player["kingdom"]["developed"].asBool()) continue;
            lords.push_back(uid);
        }
    });
    return lords;
}

}  // namespace test
