#pragma once

#include <cstdint>
#include <functional>

#include "Tests/Game/TestGame.h"

class MainScene;

namespace bench {

/// A sandbox's player with a developed city, logged in as the app does, in the main scene as the game shows it. The
/// benchmark runs its frames.
class DevelopedCity {
public:
    DevelopedCity();

    MainScene* getMainScene() const;
    /// One frame of the game at its pace: the clock, the actions and the scheduler; nothing drawn. The pictures asked
    /// for in the background are in by then.
    void step();
    /// The frames stepped so far, which the game's clock has moved by.
    int64_t getSteps() const { return steps_; }
    /// Waits until the sandbox has answered what the game asked, and the answers are handled.
    void settle() { game_.settle(); }
    /// The sandbox that it plays on.
    sandbox::Server& server() { return game_.server(); }
    /// Steps until `done` holds or the frames run out and as long as they would last has passed, the sandbox catching
    /// up once a second.
    void stepUntil(const std::function<bool()>& done, int32_t frames);

private:
    test::TestGame game_;
    int64_t steps_ = 0;
};

}  // namespace bench
