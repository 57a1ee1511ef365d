#include "Tests/Runner/HeroStates.h"

#include "Sandbox/Features/MailLetters.h"
#include "Sandbox/Features/Prison.h"
#include "Sandbox/Server.h"

namespace test {
namespace {

sandbox::Server*& runnerServer() {
    static sandbox::Server* server = nullptr;
    return server;
}

}  // namespace

void heroFalls(sandbox::Server& server) {
    server.withPlayer([](sandbox::Context& c) {
        constexpr int32_t kDead = 3;
        // A fallen hero can be revived for a day.
        constexpr int64_t kRevivalMs = 24 * 3600 * 1000LL;
        sandbox::Json& hero = c.player["general"];
        hero.merge({{"status", kDead}, {"revive_starttime", c.now}, {"revive_endtime", c.now + kRevivalMs}});
        c.push("eghi", {{"target_id", c.uid},
                        {"status", kDead},
                        {"revive_starttime", hero["revive_starttime"]},
                        {"revive_endtime", hero["revive_endtime"]}});
    });
}

bool heroTaken(sandbox::Server& server) {
    bool taken = false;
    server.withPlayer([&](sandbox::Context& c) {
        for (const std::string& uid : c.getPlayerIds()) {
            if (uid == c.uid || sandbox::letters::isPlayed(c, uid)) continue;
            sandbox::Context keeper = c.as(uid);
            if (sandbox::prison::capture(keeper, c)) {
                taken = true;
                return;
            }
        }
    });
    return taken;
}

sandbox::Server* runnerSandbox() { return runnerServer(); }

void setRunnerSandbox(sandbox::Server* server) { runnerServer() = server; }

}  // namespace test
