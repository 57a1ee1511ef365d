// The army's requests, made by the real client to the real sandbox.

#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Engine/Core/Clock.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Server.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"

namespace {

using sandbox::Context;
using testing::Contains;
using testing::Not;

constexpr int32_t kBattleRequestsMilitia = 200101;
constexpr int32_t kStakes = 200501;
constexpr int32_t kBattleRequestsFood = 600003;
constexpr int32_t kDiamonds = 600005;

BattleManager& battles() { return *BattleManager::getInstance(); }
GameUser& battleUser() { return *GameUser::getInstance(); }

int32_t trainingQueue() { return battleUser().getDefaultTrainingQueue(1)->getId(); }
int32_t trapQueue() { return battleUser().getDefaultTrapQueue()->getId(); }
int32_t hospitalQueue() { return battleUser().getHospitalQueue()->getId(); }
int32_t troops(int32_t id) { return battleUser().getBarrackData(id)->getSoldierNums(); }
int32_t traps(int32_t id) { return battleUser().getTrapData(id)->getTrapNums(); }

/// A healing job that is due on the server: a militiaman wounded, as in a battle, sent to be healed, and its time
/// waited out.
void makeHealingDue(sandbox::Server& server) {
    server.operate("wound troops", {{"troop", kBattleRequestsMilitia}, {"count", 1}});
    server.askAs(test::playerOf(server), "sr", {{"soldiers", {{std::to_string(kBattleRequestsMilitia), 1}}}});
    test::waitForJobs(server, "hospital_queue");
}

/// Lets the running jobs of a queue list be due, as waiting for them does.
template <const char* kList>
void makeDue(sandbox::Server& server) {
    test::waitForJobs(server, kList);
}
constexpr char kTraining[] = "training_queue";
constexpr char kTraps[] = "trap_queue";

void knowHealingIsDue() {
    const int64_t now = engine::Clock::nowMs() / 1000;
    battleUser().addHospitalQueue({{"queue_id", hospitalQueue()},
                                   {"uid", battleUser().getHospitalQueue()->getUID()},
                                   {"process", 0},
                                   {"status", 1},
                                   {"starttime", now - 2},
                                   {"endtime", now}});
}

// In this order, on the developed city: each leaves what the next needs.
const test::RequestCases kBattleRequests({
    {"gsi", [] { battles().doGetSoldierInfo(); }},
    {"tas", [] { battles().doTutorialAddSoldier(); }},
    {"st", [] { battles().doSoldierTraining(trainingQueue(), kBattleRequestsMilitia, 10); }},
    {"cst", [] { battles().doCancelSoldierTraining(trainingQueue()); }},
    {"st", [] { battles().doSoldierTraining(trainingQueue(), kBattleRequestsMilitia, 10); }},
    {"stc", [] { battles().doSoldierTrainingComplete(trainingQueue()); }, makeDue<kTraining>},
    {"stb", [] { battles().doSoldierTrainingBatch(trainingQueue(), kBattleRequestsMilitia, 5, {}, {}); }},
    {"sti", [] { battles().doSoldierTrainingImmediate(trainingQueue(), kBattleRequestsMilitia, 5); }},
    {"sd", [] { battles().doSoldierDissmiss(kBattleRequestsMilitia, 1); }},
    {"gwai", [] { battles().doGetTrapInfo(); }},
    {"tt", [] { battles().doTrapTraining(trapQueue(), kStakes, 5); }},
    {"ctt", [] { battles().doCancelTrapTraining(trapQueue()); }},
    {"tt", [] { battles().doTrapTraining(trapQueue(), kStakes, 5); }},
    {"ttc", [] { battles().doTrapTrainingComplete(trapQueue()); }, makeDue<kTraps>},
    {"tti", [] { battles().doTrapTrainingImmediate(trapQueue(), kStakes, 5); }},
    {"td", [] { battles().doTrapDissmiss(kStakes, 1); }},
    {"sr",
     [] {
         battles().doSoldierRecover({{kBattleRequestsMilitia, 5}});
     }},
    {"csr", [] { battles().doCancelSoldierRecover(hospitalQueue()); }},
    {"sri",
     [] {
         battles().doSoldierRecoverImmediate({{kBattleRequestsMilitia, 5}});
     }},
    {"src",
     [] {
         knowHealingIsDue();
         battles().doSoldierRecoverComplete(hospitalQueue());
     },
     makeHealingDue},
    {"dhs", [] { battles().doDismissHospitalSoldier(kBattleRequestsMilitia, 1); }},
});

/// The army of a city, through the client's requests.
struct BattleJourneyTest : test::EngineTest {
    explicit BattleJourneyTest(bool developed = false) : game(developed) {
        game.login();
        posted.start();
    }

    int64_t serverAmount(int32_t resource) {
        int64_t amount = 0;
        game.server().withPlayer([&](Context& c) { amount = sandbox::city::amount(c, resource); });
        return amount;
    }
    void pass(int64_t seconds) {
        engine::Clock::advance(seconds * 1000);
        game.server().passTime();
    }
    bool wasSent(const std::string& command) {
        const auto requests = game.server().getRequests();
        return std::ranges::any_of(requests, [&](const auto& request) { return request.command == command; });
    }

    test::TestGame game;
    test::PostRecorder posted;
};

struct DevelopedBattleJourneyTest : BattleJourneyTest {
    DevelopedBattleJourneyTest() : BattleJourneyTest(true) {}
};

TEST_F(BattleJourneyTest, TroopsAreTrainedSpedUpFinishedAndDismissed) {
    const int32_t queue = trainingQueue();
    ASSERT_EQ(troops(kBattleRequestsMilitia), 100);
    // The new city has one of the two barracks, and so one line of training.
    ASSERT_EQ(battleUser().getTrainingQueues().size(), 1u);
    EXPECT_EQ(battleUser().getTrainingQueues().begin()->second->getId(), queue);
    battles().doSoldierTraining(queue, kBattleRequestsMilitia, 10);
    game.settle();
    ASSERT_TRUE(battleUser().getTrainingQueue(queue)->isBusy());
    EXPECT_EQ(serverAmount(kBattleRequestsFood), 3000 - 10 * 20);
    const int64_t end = battleUser().getTrainingQueue(queue)->getEndTime();
    EXPECT_EQ(end - battleUser().getTrainingQueue(queue)->getStartTime(), 60'000);

    // Asked to complete too early, the server refuses, and the job runs on.
    battles().doSoldierTrainingComplete(queue);
    game.settle();
    EXPECT_TRUE(battleUser().getTrainingQueue(queue)->isBusy());

    // A speed-up that leaves time over tells the client the new end.
    EXPECT_TRUE(game.server().operate("speed up", {{"queue", queue}, {"seconds", 20}})["sped_up"].asBool());
    game.settle();
    EXPECT_EQ(battleUser().getTrainingQueue(queue)->getEndTime(), end - 20'000);

    pass(40);
    battles().doSoldierTrainingComplete(queue);
    game.settle();
    EXPECT_FALSE(battleUser().getTrainingQueue(queue)->isBusy());
    EXPECT_EQ(troops(kBattleRequestsMilitia), 110);
    EXPECT_THAT(posted.take(), Contains("ui_soldier_data_updated"));

    battles().doSoldierDissmiss(kBattleRequestsMilitia, 30);
    game.settle();
    EXPECT_EQ(troops(kBattleRequestsMilitia), 80);
}

// A reload that the server answered before it took the completion shows the job running again: the countdown that
// asks again sends nothing, and the completion's answer ends the job.
TEST_F(BattleJourneyTest, ACompletionUnderWayGoesOutOnceThoughAReloadShowsTheJobRunning) {
    const int32_t queue = trainingQueue();
    battles().doSoldierTraining(queue, kBattleRequestsMilitia, 10);
    game.settle();
    ValueMap running = battleUser().getTrainingQueue(queue)->toValueMap();
    pass(60);
    const auto completions = [&] {
        const auto requests = game.server().getRequests();
        return std::ranges::count_if(requests, [](const auto& request) { return request.command == "stc"; });
    };

    battles().doSoldierTrainingComplete(queue);
    EXPECT_FALSE(battleUser().getTrainingQueue(queue)->isBusy());
    battleUser().addTrainingQueue(running);
    ASSERT_TRUE(battleUser().getTrainingQueue(queue)->isBusy());
    battles().doSoldierTrainingComplete(queue);
    EXPECT_FALSE(battleUser().getTrainingQueue(queue)->isBusy());
    game.settle();
    EXPECT_EQ(completions(), 1);
    EXPECT_EQ(troops(kBattleRequestsMilitia), 110);

    // Once answered, the next job's completion goes out again.
    battles().doSoldierTraining(queue, kBattleRequestsMilitia, 10);
    game.settle();
    pass(60);
    battles().doSoldierTrainingComplete(queue);
    game.settle();
    EXPECT_EQ(completions(), 2);
    EXPECT_EQ(troops(kBattleRequestsMilitia), 120);
}

// The batch limits come from the effect totals that the server sends with the join.
TEST_F(BattleJourneyTest, TroopsAndTrapsComeAtOnceForDiamonds) {
    ASSERT_EQ(SoldierTrainingImmediateResourceValidator::getMaxNumber(kBattleRequestsMilitia), 20);
    const int64_t diamonds = serverAmount(kDiamonds);
    battles().doSoldierTrainingImmediate(trainingQueue(), kBattleRequestsMilitia, 20);
    game.settle();
    EXPECT_EQ(troops(kBattleRequestsMilitia), 120);
    EXPECT_FALSE(battleUser().getTrainingQueue(trainingQueue())->isBusy());
    EXPECT_THAT(posted.take(), Contains("ui_training_immediate_ok"));

    battles().doTrapTrainingImmediate(trapQueue(), kStakes, 5);
    game.settle();
    EXPECT_EQ(traps(kStakes), 5);
    // Two minutes of training and half a minute of building, at the price of the speed-ups that cover them.
    EXPECT_EQ(serverAmount(kDiamonds), diamonds - 8 - 2);
}

TEST_F(BattleJourneyTest, TrapsAreBuiltAndDismissed) {
    const int32_t queue = trapQueue();
    battles().doTrapTraining(queue, kStakes, 10);
    game.settle();
    ASSERT_TRUE(battleUser().getTrapQueue(queue)->isBusy());
    pass(60);
    battles().doTrapTrainingComplete(queue);
    game.settle();
    EXPECT_EQ(traps(kStakes), 10);
    battles().doTrapDissmiss(kStakes, 4);
    game.settle();
    EXPECT_EQ(traps(kStakes), 6);
}

TEST_F(BattleJourneyTest, ARefusedRequestLosesNothing) {
    // The validator refuses: the error is posted and nothing goes out.
    game.server().clearRequests();
    battles().doSoldierTrainingImmediate(trainingQueue(), kBattleRequestsMilitia, 0);
    game.settle();
    EXPECT_EQ(posted.paramsOf("ui_error_message")["text"].asString(), "soldier nums empty");
    EXPECT_FALSE(wasSent("sti"));

    // The server refuses: the client keeps what it had, and so does the server.
    game.server().failNext("st", 400);
    battles().doSoldierTraining(trainingQueue(), kBattleRequestsMilitia, 10);
    game.settle();
    EXPECT_TRUE(wasSent("st"));
    EXPECT_FALSE(battleUser().getTrainingQueue(trainingQueue())->isBusy());
    EXPECT_EQ(serverAmount(kBattleRequestsFood), 3000);
    EXPECT_EQ(troops(kBattleRequestsMilitia), 100);

    // And refuses by its own rules: an order of a locked type.
    battles().doSoldierTraining(trainingQueue(), kBattleRequestsMilitia + 1, 10);
    game.settle();
    EXPECT_FALSE(battleUser().getTrainingQueue(trainingQueue())->isBusy());
    EXPECT_EQ(serverAmount(kBattleRequestsFood), 3000);
}

TEST_F(DevelopedBattleJourneyTest, TheWoundedAreHealed) {
    BuildingManager::getInstance()->doGetHospitalData();
    game.settle();
    const auto hospital = battleUser().getHospitalData();
    ASSERT_GT(hospital->getMax(), 0);
    const int32_t wounded = hospital->getInjuredSoldiers().at(kBattleRequestsMilitia)->getSoldierNums();
    const int32_t before = troops(kBattleRequestsMilitia);

    battles().doSoldierRecover({{kBattleRequestsMilitia, 10}});
    game.settle();
    ASSERT_TRUE(battleUser().getHospitalQueue()->isBusy());
    EXPECT_EQ(battleUser().getHospitalQueue()->getHealingTotal(), 10);
    // Those in healing keep their beds until it ends.
    EXPECT_EQ(battleUser().getHospitalData()->getInjuredSoldiers().at(kBattleRequestsMilitia)->getSoldierNums(),
              wounded);

    pass(60);
    battles().doSoldierRecoverComplete(hospitalQueue());
    game.settle();
    EXPECT_FALSE(battleUser().getHospitalQueue()->isBusy());
    EXPECT_EQ(battleUser().getHospitalData()->getInjuredSoldiers().at(kBattleRequestsMilitia)->getSoldierNums(),
              wounded - 10);
    // The healed are back in the barracks, which the client asks for.
    battles().doGetSoldierInfo();
    game.settle();
    EXPECT_EQ(troops(kBattleRequestsMilitia), before + 10);
    EXPECT_THAT(posted.take(), Not(Contains("logic_error_message")));
}

}  // namespace
