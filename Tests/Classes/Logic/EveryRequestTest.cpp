// Sends every request that the managers can make to a real sandbox, and sees each answered and handled without a
// fault. The cases are registered by the features' test files (Tests/Game/RequestCases.h).

#include <algorithm>

#include "Classes/Logic/ExtensionHandler.h"
#include "Sandbox/Server.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Support/EngineTest.h"

namespace {

struct EveryRequestTest : test::EngineTest {};

TEST_F(EveryRequestTest, EachIsAnsweredAndHandled) {
    test::TestGame game(true);
    game.login();
    log.takeFaults();
    const auto handled = ExtensionHandler::getInstance()->getCommands();
    for (const test::RequestCase& entry : test::getRequestCases()) {
        SCOPED_TRACE(entry.command);
        if (entry.arrange) game.server().withPlayer(entry.arrange);
        game.server().clearRequests();
        entry.send();
        game.settle();

        const auto received = game.server().getRequests();
        EXPECT_TRUE(std::ranges::any_of(received, [&](const auto& request) {
            return request.command == entry.command;
        })) << "not sent";
        const std::string reply = entry.reply.empty() ? "e" + entry.command : entry.reply;
        if (reply != "-") EXPECT_NE(std::ranges::find(handled, reply), handled.end()) << reply << " has no handler";
        for (const std::string& fault : log.takeFaults()) ADD_FAILURE() << fault;
    }
}

}  // namespace
