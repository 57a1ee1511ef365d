/*
 * Gives each test its own start and end: singletons are destroyed on both sides of it, and the
 * clock is held still in between.
 */
#include "Tests/Support/EngineTest.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Singleton.h"

namespace test {

EngineTest::EngineTest() {
    engine::destroySingletons();
    engine::Clock::freeze(kStartMs);
    engine::Random::seed(1);
}

EngineTest::~EngineTest() {
    engine::destroySingletons();
    engine::Clock::unfreeze();
    // Checked after the singletons are gone, so a fault logged by their destruction counts too.
    EXPECT_THAT(log.takeFaults(), testing::IsEmpty()) << "the test left faults in the log";
}

void EngineTest::expectFault(const std::string& text) {
    EXPECT_THAT(log.takeFaults(), testing::ElementsAre(testing::HasSubstr(text)));
}

}  // namespace test
