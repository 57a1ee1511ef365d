#pragma once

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

    std::shared_ptr<RecordingSocket> socket;
    PostRecorder posted;
};

}  // namespace test
