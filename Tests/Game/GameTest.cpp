#include "Tests/Game/GameTest.h"

#include "Classes/Constants/Notify.h"

void PrintTo(const Value& value, std::ostream* out) {
    *out << (value.isScalar() ? value.asString() : RapidJSONUtil::getJsonString(value));
}

namespace test {

void PostRecorder::start() {
    engine::NotificationCenter::getInstance()->setListener([this](const std::string& name, engine::Payload payload) {
        if (name == "app_heartbeat_updated") return;
        names_.push_back(name);
        params_[name] = ::paramsOf(payload);
    });
}

GameTest::GameTest() : socket(startClient(folder.path())) { posted.start(); }

GameTest::~GameTest() { engine::destroySingletons(); }

std::vector<std::string> GameTest::takeCommands() {
    std::vector<std::string> commands;
    for (const auto& request : socket->takeSent()) commands.push_back(request.getCommand());
    return commands;
}

void GameTest::expectSent(const std::vector<SentCase>& cases) {
    for (const SentCase& entry : cases) {
        SCOPED_TRACE(entry.command);
        entry.call();
        auto requests = socket->takeSent();
        // The server answers it before the next call, as it would before a player's next tap: a request that spends
        // is not sent twice for one target while it waits.
        for (const auto& request : requests) answered(request.getCommand());
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].getCommand(), entry.command);
        EXPECT_EQ(requests[0].getParams(), entry.params);
    }
}

std::string GameTest::takeRefusal() {
    EXPECT_THAT(takeCommands(), testing::IsEmpty());
    EXPECT_THAT(posted.take(), testing::Contains("ui_error_message"));
    return posted.paramsOf("ui_error_message")["text"].asString();
}

}  // namespace test
