#include "Tests/Runner/Monkey.h"

#include <gmock/gmock.h>

#include <set>

namespace test {
namespace {

std::vector<std::string> play(uint64_t seed, int32_t count) {
    Monkey monkey(seed, {640, 1136});
    std::vector<std::string> events;
    for (int32_t step = 0; step < count; ++step) events.push_back(monkey.next().describe());
    return events;
}

TEST(MonkeyTest, ASeedPlaysTheSameEventsAgainAndAnotherSeedOthers) {
    EXPECT_EQ(play(7, 500), play(7, 500));
    EXPECT_NE(play(7, 500), play(8, 500));
}

TEST(MonkeyTest, EveryKindComesAndTouchesStayOnTheScreen) {
    Monkey monkey(3, {640, 1136});
    std::set<MonkeyEvent::Kind> kinds;
    const engine::Rect screen(0, 0, 640, 1136);
    for (int32_t step = 0; step < 2000; ++step) {
        const MonkeyEvent event = monkey.next();
        kinds.insert(event.kind);
        EXPECT_GE(event.pause, 0);
        if (event.kind == MonkeyEvent::Kind::Tap || event.kind == MonkeyEvent::Kind::Drag) {
            EXPECT_TRUE(screen.contains(event.from)) << event.describe();
        }
        if (event.kind == MonkeyEvent::Kind::Drag) {
            EXPECT_TRUE(screen.contains(event.to)) << event.describe();
            EXPECT_GT(event.steps, 0);
        }
        if (event.kind == MonkeyEvent::Kind::Background) EXPECT_GT(event.seconds, 0);
    }
    EXPECT_EQ(kinds.size(), 5u);
}

}  // namespace
}  // namespace test
