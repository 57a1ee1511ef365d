#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/Plugin/RapidJSONUtil.h"
#include "Tests/Game/OfflineGame.h"
#include "Tests/Support/EngineTest.h"

void PrintTo(const Value& value, std::ostream* out);

namespace test {

/// Keeps the notifications that the main thread's observers are sent, from start() on.
class PostRecorder {
public:
    void start();
    /// The names since the last call, without the heartbeat that follows every reply.
    std::vector<std::string> take() { return std::exchange(names_, {}); }
    /// The map that the last post of this name carried.
    Value paramsOf(const std::string& name) const { return Value(params_)[name]; }

private:
    std::vector<std::string> names_;
    ValueMap params_;
};

/// A call of the client and the one request that it must send, with exactly these parameters.
struct SentCase {
    std::function<void()> call;
    std::string command;
    ValueMap params;
};

/// The whole client with its content, and no server: frames go in through receive(), and requests stay in the socket.
class GameTest : public EngineTest {
protected:
    GameTest();
    ~GameTest() override;

    static ValueMap json(const std::string& text) { return RapidJSONUtil::getValueFromJsonString(text).asValueMap(); }
    /// The commands sent since the last look at the socket.
    std::vector<std::string> takeCommands();
    /// Expects that a validator refused and nothing was sent, and gives its text.
    std::string takeRefusal();
    /// Makes each call in turn and expects it to send its one request.
    void expectSent(const std::vector<SentCase>& cases);

    std::shared_ptr<RecordingSocket> socket;
    PostRecorder posted;
};

}  // namespace test
