// Sends every request that the managers can make to a real sandbox, and sees each answered and handled without a
// fault. The cases are registered by the features' test files (Tests/Game/RequestCases.h).
//
// With VOZ_REPLY_SEEDS naming a folder, it also writes each frame that the sandbox sent there, as the valid replies
// from which `./check fuzz` starts: its command on the first line, its parameters after it.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Classes/Logic/ExtensionHandler.h"
#include "Sandbox/Json.h"
#include "Sandbox/Server.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Support/EngineTest.h"

namespace {

void writeSeeds(const std::vector<std::string>& frames) {
    const char* folder = std::getenv("VOZ_REPLY_SEEDS");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    for (const std::string& frame : frames) {
        const auto parsed = sandbox::Json::parse(frame).value_or(sandbox::Json());
        const std::string seed = parsed["cmd"].asString() + "\n" + parsed["params"].dump();
        const auto name = std::to_string(std::hash<std::string>{}(seed)) + ".reply";
        std::ofstream(std::filesystem::path(folder) / name, std::ios::binary) << seed;
    }
}

struct EveryRequestTest : test::EngineTest {};

TEST_F(EveryRequestTest, EachIsAnsweredAndHandled) {
    test::TestGame game(true);
    game.login();
    writeSeeds(game.server().getFrames());
    const auto handled = ExtensionHandler::getInstance()->getCommands();
    size_t index = 0;
    for (const test::RequestCase& entry : test::getRequestCases()) {
        // A command may have several cases: the number tells them apart.
        SCOPED_TRACE(entry.command + " (case " + std::to_string(++index) + ")");
        if (entry.arrange) entry.arrange(game.server());
        game.server().clearRequests();
        entry.send();
        game.settle();

        const auto received = game.server().getRequests();
        EXPECT_TRUE(std::ranges::any_of(received, [&](const auto& request) {
            return request.command == entry.command;
        })) << "not sent";
        const std::string reply = entry.reply.empty() ? "e" + entry.command : entry.reply;
        if (reply != "-") {
            EXPECT_TRUE(std::ranges::find(handled, reply) != handled.end()) << reply << " has no handler";
            const auto frames = game.server().getFrames();
            const auto answer = std::ranges::find_if(frames, [&](const std::string& text) {
                return sandbox::Json::parse(text).value_or(sandbox::Json())["cmd"].asString() == reply;
            });
            if (answer == frames.end()) {
                ADD_FAILURE() << "no " << reply << " came";
            } else {
                const auto params = sandbox::Json::parse(*answer).value_or(sandbox::Json())["params"];
                const int64_t status = params["response_status"].asInt(200);
                EXPECT_EQ(status, 200) << "the sandbox refused: " << *answer;
            }
            writeSeeds(frames);
        }
        for (const std::string& fault : log.takeFaults()) ADD_FAILURE() << fault;
    }
}

}  // namespace
