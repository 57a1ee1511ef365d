// The activities, played by the real client against the real sandbox.

#include "Classes/Config/RewardContent.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Server.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Support/EngineTest.h"

namespace {

constexpr int32_t kWelcome = 1;
/// A calendar that its key unlocks.
constexpr int32_t kGildedWeek = 3;
constexpr int32_t kCalendarKey = 1000130;
constexpr int32_t kFirstLevel = 1;

UserManager* users() { return UserManager::getInstance(); }

void giveDiamonds(sandbox::Server& server) {
    server.operate("give resource", {{"resource", sandbox::city::kDiamonds}, {"amount", 10'000}});
}
void giveCalendarKey(sandbox::Server& server) { test::giveItems(server, kCalendarKey, 1); }

// In this order, on the developed city: the free spin and the free roll come first; the developed city has chips for a
// paid roll, and has rolled enough for the second roll-count reward.
const test::RequestCases kActivityRequests({
    {"gc", [] { users()->doGetCheckinData(); }},
    {"car", [] { users()->doGetCalendarReward(kWelcome, 1); }},
    {"cu", [] { users()->doUnlockCalendar(kGildedWeek); }, giveCalendarKey},
    {"zr", [] { users()->doRollZhuanpan(0, 0); }},
    {"zr", [] { users()->doRollZhuanpan(0, 1); }, giveDiamonds},
    {"rzhrm", [] { users()->doResetZhuanpan(); }},
    {"gti", [] { users()->doGetTreasureInfo(); }},
    {"tr", [] { users()->doRollTreasure(0); }},
    {"tr", [] { users()->doRollTreasure(1); }},
    {"gtll", [] { users()->doGetTreasureLuckLog(); }},
    {"gttr", [] { users()->doGetTreasureTimesReward(1); }},
    {"gcti", [] { users()->doGetChristmasTreeInfo(); }},
    {"ctr", [] { users()->doGetChristmasTreeReward(); }, {}, "-"},
    {"gfer", [] { users()->doGetFreeEnergyReward(); }},
    {"pgr", [] { users()->doFinishPuzzleGame(kFirstLevel, 30, 1'700'000'000'000, 1); }},
    {"gpgd", [] { users()->doGetPuzzleGameReward(kFirstLevel); }},
    {"gpgr", [] { users()->doGetPuzzleGameRank(kFirstLevel, ""); }},
});

struct ActivityJourneyTest : test::EngineTest {
    test::TestGame game;
    ActivityDataManager& store = *ActivityDataManager::getInstance();

    std::shared_ptr<CheckinData> welcome() {
        for (const auto& calendar : store.getCheckinDatas()) {
            if (calendar->getId() == kWelcome) return calendar;
        }
        return nullptr;
    }
};

TEST_F(ActivityJourneyTest, TheCalendarsArriveAndTodaysEntryIsClaimed) {
    game.login();
    EXPECT_NE(store.getZhuanpanData(), nullptr);
    EXPECT_NE(store.getAdRewardData(), nullptr);

    UserManager::getInstance()->doGetCheckinData();
    game.settle();
    ASSERT_EQ(store.getCheckinDatas().size(), 4U);
    // The welcome calendar has begun, and so comes first.
    EXPECT_EQ(store.getCheckinDatas().front()->getId(), kWelcome);
    ASSERT_NE(welcome(), nullptr);
    EXPECT_EQ(welcome()->getDays(), 1);
    EXPECT_EQ(welcome()->userPara, std::vector<int32_t>{1});
    EXPECT_EQ(welcome()->rewards.size(), 7U);
    EXPECT_GT(welcome()->getEndTime(), welcome()->getStartTime());

    UserManager::getInstance()->doGetCalendarReward(kWelcome, 1);
    game.settle();
    EXPECT_EQ(welcome()->userReward, std::vector<int32_t>{1});
    // A second claim on the same day is refused, and changes nothing.
    UserManager::getInstance()->doGetCalendarReward(kWelcome, 1);
    game.settle();
    EXPECT_EQ(welcome()->userReward, std::vector<int32_t>{1});
}

}  // namespace
