#include "Tests/Runner/Monkey.h"

#include <gmock/gmock.h>

#include <regex>
#include <set>

#include "Tests/Runner/Journey.h"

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

/// What a run of the monkey in the developed city prints at its end, from the tally on.
std::string replay(const std::string& monkey) {
    testing::internal::CaptureStdout();
    const std::string failure = playJourney("replay", "start game developed\n" + monkey);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(failure, "");
    std::smatch end;
    if (!std::regex_search(printed, end, std::regex(R"(events in \d+ s: ([^\n]*))"))) return "no end in: " + printed;
    return end[1];
}

TEST(MonkeyTest, ASeedSendsTheSameRequestsInTheSameOrderAgain) {
    // Short, but with stays long enough to end the session and lost connections.
    const std::string monkey = "monkey 11 200";
    const std::string first = replay(monkey);
    EXPECT_THAT(first, testing::AllOf(testing::ContainsRegex("[1-9][0-9]* requests"), testing::HasSubstr("dropped"),
                                      testing::HasSubstr("background")));
    EXPECT_EQ(replay(monkey), first);
}

}  // namespace
}  // namespace test
