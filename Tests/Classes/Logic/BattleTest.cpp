/*
 * Drives the battle manager with hand-written server answers and checks the events posted, the
 * commands sent and the state left in the user's queues. An answer passed to receive updates the
 * same user that the manager and its validators then read, so each test first receives the jobs it
 * wants to act on. A completion frees its queue on the client as soon as it is sent, and a refused
 * answer puts the job back. The lists of events and commands are emptied as they are read, so the
 * order of the checks matters.
 */
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Engine/Core/Clock.h"
#include "Tests/Game/GameTest.h"

namespace {

using test::receive;
using testing::ElementsAre;

constexpr int32_t kBattleMilitia = 200101;

// The base fixture is constructed before these members, so its setup has run by the time the two
// instances are fetched.
struct BattleTest : test::GameTest {
    BattleManager* manager = BattleManager::getInstance();
    GameUser* user = GameUser::getInstance();
};

TEST_F(BattleTest, TrainingReportsAShortfallAndItsEndFillsTheStock) {
    // The same running job is sent with the start and with both later answers; status 1 with
    // process 0 is what makes it busy.
    const std::string queue =
        R"("queue":{"id":4,"uid":"9","soldier_id":200101,"soldier_nums":3,"process":0,"status":1})";
    // Five were asked for and three are in training, which adds the inconsistency event to the
    // usual ones. ElementsAre also fixes their order.
    receive("est", "{" + queue + R"(,"training_info":{"request_soldier_nums":5,"soldier_nums":3}})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_training_queues_updated", "ui_soldier_data_updated",
                                           "ui_training_soldier_inconsistent", "ui_info_event", "ui_sound_event"));

    // Queue 99 does not exist, so this call sends nothing and the single "stc" below belongs to
    // queue 4.
    manager->doSoldierTrainingComplete(99);
    manager->doSoldierTrainingComplete(4);
    EXPECT_THAT(takeCommands(), ElementsAre("stc"));
    // The queue is free before any answer has come.
    EXPECT_FALSE(user->getTrainingQueue(4)->isBusy());

    receive("estc", "{" + queue + "}");
    EXPECT_THAT(posted.take(), ElementsAre());
    // This answer carries the stock itself, and the barracks' count of 3 is read from its soldier
    // object.
    receive("estb", "{" + queue + R"(,"type":1,"soldier":{"soldier_id":200101,"soldier_nums":3}})");
    EXPECT_THAT(posted.take(), testing::Contains("ui_training_immediate_ok"));
    EXPECT_EQ(user->getBarrackData(kBattleMilitia)->getSoldierNums(), 3);
}

TEST_F(BattleTest, AnUnknownOrEmptyOrderIsRefusedRatherThanUsed) {
    manager->doSoldierTrainingImmediate(4, kBattleMilitia, 0);
    EXPECT_EQ(takeRefusal(), "soldier nums empty");
    // A trap type that is not configured reports a fault as well as refusing. Each expected fault
    // has to be acknowledged by the test.
    manager->doTrapTrainingImmediate(4, 1, 5);
    expectFault("BattleValidators");
    EXPECT_EQ(takeRefusal(), "131013");
    // The limit is 0 when it cannot be worked out, so that no order can fit under it.
    EXPECT_EQ(SoldierTrainingResourceValidator::getMaxNumber(kBattleMilitia, 0), 0);
    expectFault("BattleValidators");
    // No wounded were received in this test, so healing even one is over the maximum.
    manager->doSoldierRecoverImmediate({{kBattleMilitia, 1}});
    expectFault("BattleValidators");
    EXPECT_EQ(takeRefusal(), "soldier recover immediate: nums reach max");
}

TEST_F(BattleTest, HealingIsBoundByTheWoundedTheBedsAndTheClock) {
    // Eight beds, and five wounded of each of two types: enough to break the limit per type and
    // the limit in total separately.
    user->addHospitalData(json(R"({"store_max":8,"content":{"1":5,"2":5}})"));
    manager->doSoldierRecover({{1, 6}});
    EXPECT_EQ(takeRefusal(), "soldier recover nums reach max");
    // Each type stays within its five wounded, but together they make 10, more than the 8 beds.
    manager->doSoldierRecover({{1, 5}, {2, 5}});
    EXPECT_EQ(takeRefusal(), "soldier recover nums reach total max");
    manager->doSoldierRecover({{1, 5}});
    // The types go out as text keys and the counts as numbers.
    EXPECT_EQ(RapidJSONUtil::getJsonString(socket->takeSent().at(0).getParams()), R"({"soldiers":{"1":5}})");

    // The end arrives as text in seconds, while the clock below advances in milliseconds. The
    // test's clock starts at most ten seconds before this end, so one step of 10,000 is enough to
    // pass it.
    receive(
        "esr",
        R"({"queue":{"queue_id":1,"uid":"9","process":0,"status":1,"endtime":"1736942410"},"hospital":{"store_max":8,"content":{}}})");
    // The client checks the end of healing by its own clock and sends nothing before it.
    manager->doSoldierRecoverComplete(1);
    EXPECT_EQ(takeRefusal(), "recover queue is not expired");
    engine::Clock::advance(10'000);
    manager->doSoldierRecoverComplete(1);
    EXPECT_THAT(takeCommands(), ElementsAre("src"));
}

TEST_F(BattleTest, ARefusedCompletionLetsTheJobRunOn) {
    receive("ett", R"({"queue":{"id":5,"uid":"9","trap_id":200501,"trap_nums":3,"process":0,"status":1}})");
    // An end of 1 is long past, so the hospital's completion is not held back by the clock.
    receive("esr", R"({"queue":{"queue_id":6,"uid":"9","process":0,"status":1,"endtime":"1"},)"
                   R"("hospital":{"store_max":8,"content":{}}})");
    manager->doTrapTrainingComplete(5);
    manager->doSoldierRecoverComplete(6);
    EXPECT_THAT(takeCommands(), ElementsAre("ttc", "src"));
    EXPECT_FALSE(user->getTrapQueue(5)->isBusy());
    EXPECT_FALSE(user->getHospitalQueue()->isBusy());
    // Drops the events of the completions, so that the one found below must come from the refusal.
    posted.take();

    // The refusal holds no queue, so the client has to restore the job from what it kept when it
    // sent the completion. The answers come in the opposite order to the requests, and each
    // restores only its own job.
    receive("esrc", R"({"response_status":400})");
    EXPECT_TRUE(user->getHospitalQueue()->isBusy());
    EXPECT_THAT(posted.take(), testing::Contains("ui_recover_queues_updated"));
    receive("ettc", R"({"response_status":400})");
    EXPECT_TRUE(user->getTrapQueue(5)->isBusy());

    // Once answered, a late refusal changes nothing.
    manager->doTrapTrainingComplete(5);
    // This answer settles the completion with status 0; the failure after it has no job left to
    // bring back.
    receive("ettc", R"({"queue":{"id":5,"uid":"9","trap_id":200501,"trap_nums":3,"process":0,"status":0}})");
    receive("ettc", R"({"response_status":500})");
    EXPECT_FALSE(user->getTrapQueue(5)->isBusy());
}

// The world map asks before it sends a scout: a march free, a tile known and unshielded, and the price at hand.
TEST_F(BattleTest, AScoutIsPaidInGoldOrWhereTheTileSaysSoInContribution) {
    user->setId("9");
    user->getResource()->updateResourceInfo(600004, 500);
    user->setWorldServerId(1);
    // Adds one tile of lord 40 at (x, 10) on server 1 and returns its id. The extra fields are
    // pasted in as they are, so they must begin with a comma; the doubled braces are literal ones
    // for fmt.
    const auto tileAt = [](int32_t x, const char* more) {
        WorldDataManager::getInstance()->addTileDatas(json(
            fmt::format(R"({{"map_data":[{{"x":{},"y":10,"server_id":1,"type":2,"occupied":"40"{}}}]}})", x, more)));
        return TileData::generateId(engine::Vec3(x, 10, 1));
    };
    const int64_t shielded = tileAt(10, R"(,"is_guard":1)");
    const int64_t paidInContribution = tileAt(12, R"(,"scout_effect_id":2131)");
    const int64_t paidInGold = tileAt(14, "");
    const auto refusal = [](int64_t tile, double cost) {
        ScoutValidator validator(tile, cost);
        return validator.validate() ? std::string("passes") : validator.getText();
    };

    // The tile and the price are fine here, so only the missing march can be the reason.
    EXPECT_EQ(refusal(paidInGold, 100), "W40005");
    user->addMarchQueue({{"id", 1}, {"uid", "9"}, {"identity", 1}, {"status", 0}});
    // No tile was added at x 16, so its id is valid in form but unknown to the map.
    EXPECT_EQ(refusal(TileData::generateId(engine::Vec3(16, 10, 1)), 100), "tile data error");
    EXPECT_EQ(refusal(shielded, 100), "W40006");
    // The whole purse of 500 may be spent; 501 is one too many.
    EXPECT_EQ(refusal(paidInGold, 500), "passes");
    EXPECT_EQ(refusal(paidInGold, 501), "W40001");
    // Rich in gold, but without the contribution that this tile asks for.
    EXPECT_EQ(refusal(paidInContribution, 100), "W40001");
    AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "a1"}, {"contribution", 100}});
    EXPECT_EQ(refusal(paidInContribution, 100), "passes");
    // The gold would cover 101, but this tile counts only the contribution of 100.
    EXPECT_EQ(refusal(paidInContribution, 101), "W40001");
}

}  // namespace
