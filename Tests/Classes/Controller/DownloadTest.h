#pragma once

#include <algorithm>

#include "Desktop/Host.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Net/HttpClient.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/TestGame.h"

namespace test {

/// The real client and the sandbox's content server, for downloads. The client is not logged in.
class DownloadTest : public EngineTest {
protected:
    DownloadTest() { posted.start(); }

    /// Waits until every transfer so far has ended and its callback has run.
    void drain() {
        game.waitFor([] { return engine::HttpClient::getInstance()->getPendingCount() == 0; }, "the transfers");
        pumpClient();
    }

    /// Lets timers run as if the seconds had passed, then drains.
    void passSeconds(float seconds) {
        engine::Scheduler::getInstance()->update(seconds);
        drain();
    }

    /// The requests for a file that reached the content server.
    int64_t requestsFor(const std::string& file) const {
        const auto requests = game.server().getWebRequests();
        return std::ranges::count_if(requests, [&](const std::string& target) { return target.ends_with(file); });
    }

    /// What the content server holds under the name.
    static std::string served(const std::string& file) { return readFile(desktop::contentFolder() / "server" / file); }

    mutable TestGame game;
    PostRecorder posted;
};

}  // namespace test

using test::DownloadTest;
