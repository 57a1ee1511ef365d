#include <gmock/gmock.h>

#include <algorithm>

#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Activity/MiniGameData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Journey.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/Screens.h"

namespace test {
namespace {

constexpr int32_t kFirstLevel = 1;
/// Quicker than the two seconds in which the page plays the level.
constexpr int32_t kQuickerMs = 1000;

/// The puzzle's record page, whose reopening in the main scene first finds the lord's best on the first level at
/// `bestMs`, as an earlier opening that played it quicker leaves it: the lord finished it so.
Screen recordPageAfterABestOf(int32_t bestMs) {
    const auto page = std::ranges::find(registeredScreens(), "MiniGameRecordPanel", &Screen::name);
    Screen again = *page;
    again.open.show = [show = page->open.show, bestMs](MainScene& scene) {
        UserManager::getInstance()->doFinishPuzzleGame(kFirstLevel, bestMs, client_timestamp(), -1);
        pages::whenReady(
            scene,
            [bestMs] {
                const auto level = ActivityDataManager::getInstance()->getMiniGameDataById(kFirstLevel);
                return level && level->getPassTime() > 0 && level->getPassTime() <= bestMs;
            },
            [show, &scene] { show(scene); });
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
