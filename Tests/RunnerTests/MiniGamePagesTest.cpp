#include <gmock/gmock.h>

#include <algorithm>

#include "Classes/View/MainScene.h"
#include "Sandbox/Context.h"
#include "Sandbox/Server.h"
#include "Tests/Runner/HeroStates.h"
#include "Tests/Runner/Journey.h"
#include "Tests/Runner/Screens.h"

namespace test {
namespace {

constexpr int32_t kFirstLevel = 1;
/// Quicker than the two seconds in which the page plays the level.
constexpr int32_t kQuickerMs = 1000;

/// The puzzle's record page, whose reopening in the main scene first finds the lord's best on the first level at
/// `bestMs`, as an earlier opening that played it quicker leaves it.
Screen recordPageAfterABestOf(int32_t bestMs) {
    const auto page = std::ranges::find(registeredScreens(), "MiniGameRecordPanel", &Screen::name);
    Screen again = *page;
    again.open.show = [show = page->open.show, bestMs](MainScene& scene) {
        runnerSandbox()->withPlayer(
            [bestMs](sandbox::Context& c) { c.player["puzzle"][kFirstLevel]["pass_time"] = bestMs; });
        show(scene);
    };
    return again;
}

TEST(MiniGamePagesTest, TheRecordPanelShowsAgainWhenAnEarlierOpeningPlayedTheLevelQuicker) {
    const Screen page = recordPageAfterABestOf(kQuickerMs);
    EXPECT_EQ(playJourney("record-again",
                          "open MiniGameRecordPanel\n"
                          "expect text \"A new best time!\"\n"
                          "reopen MiniGameRecordPanel\n"
                          "expect text \"A new best time!\"",
                          {&page, 1}),
              "");
}

}  // namespace
}  // namespace test
