#include <map>
#include <utility>

#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/PlayerFixture.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kArmyMilitia = 200101;
constexpr int32_t kSwordsmen = 200102;
constexpr int32_t kRoyalGuards = 201105;
constexpr int32_t kStakes = 200501;
/// A level-1 barracks trains 20 at a time; the militia cost 20 food and 15 wood each and take 6 seconds.
constexpr int64_t kBatch = 20;

/// Infantry training and healing twice as fast, for the players who drill.
effects::Amounts drills(Context& c) {
    return c.player["drills"].asBool() ? effects::Amounts{{3001, 100}, {3040, 100}} : effects::Amounts{};
}
Json drillsRead(Context& c) { return std::as_const(c.player)["drills"].asBool(); }
const effects::SourceRegistration kDrills("skill", drills, drillsRead);
// The drills' own feature, which the tests' players take up by its operation.
const Registration kDrillsFeature({.name = "drills",
                                   .operations = {{"drill", [](Context& c) { c.player["drills"] = true; }}}});

/// Training and healing 11 % faster, for the players who hurry: a speed that leaves the seconds of a job uneven.
effects::Amounts haste(Context& c) {
    return c.player["haste"].asBool() ? effects::Amounts{{3000, 11}, {3040, 11}} : effects::Amounts{};
}
Json hasteRead(Context& c) { return std::as_const(c.player)["haste"].asBool(); }
const effects::SourceRegistration kHaste("skill", haste, hasteRead);
const Registration kHasteFeature({.name = "haste",
                                  .operations = {{"hurry", [](Context& c) { c.player["haste"] = true; }}}});

class ArmyTest : public PlayerFixture {
protected:
    Json ask(const std::string& command, const Json& params = Json::object()) { return anna.ask(command, params); }
    Json queue(const char* list, size_t index = 0) { return stateOf(anna)["queue"][list].at(index); }
    Json army() { return stateOf(anna)["army"]; }
    int64_t power() { return stateOf(anna)["user"]["power"].asInt(); }
    int64_t unitPower(int32_t id) {
        int64_t unit = 0;
        arrange([&](Context& c) { unit = c.table("arms_des")[id]["power"].asInt(); });
        return unit;
    }
    void arrange(const std::function<void(Context&)>& work) { game().withPlayer(anna.uid, work); }
    /// A hospital of level 1 on its plot, built at once, with the resources that it took given back.
    void buildHospital() {
        constexpr int32_t kHospital = 100800;
        if (ask("gshi")["hospital"]["store_max"].asInt() > 0) return;
        std::map<int32_t, int64_t> held;
        for (int32_t resource = city::kStone; resource <= city::kDiamonds; ++resource)
            held[resource] = resourceOf(anna, resource);
        giveResource(anna, city::kDiamonds, 100'000);
        ASSERT_EQ(ask("bnci", {{"pos", 7}, {"itemid", kHospital}})["building"]["itemid"], kHospital);
        for (const auto& [resource, amount] : held) setResource(anna, resource, amount);
    }
    /// So many more troops of a type at home come back wounded from a battle, all of whom the hospital takes in.
    void wound(int32_t troop, int64_t count) {
        buildHospital();
        operate(anna, "give troops", {{"troop", troop}, {"count", count}});
        ASSERT_EQ(operate(anna, "wound troops", {{"troop", troop}, {"count", count}})["wounded"], count);
    }
    static Json order(const Json& queueId, int32_t id, int64_t count, bool trap = false) {
        return {
            {"queueid", queueId}, {trap ? "trap_id" : "soldier_id", id}, {trap ? "trap_nums" : "soldier_nums", count}};
    }
    static bool refused(const Json& reply) { return reply["response_status"] == status::kLogicError; }
};

TEST_F(ArmyTest, ANewPlayerHasAFewTroopsAStockForEveryTypeAndIdleQueues) {
    const Json join = anna.last("ejzh");
    const Json& barracks = join["barracks"];
    EXPECT_EQ(barracks.size(), 20u);
    const Json* militia = barracks.find("soldier_id", kArmyMilitia);
    ASSERT_NE(militia, nullptr);
    EXPECT_EQ(*militia,
              Json({{"soldier_id", kArmyMilitia}, {"soldier_nums", 100}, {"military_nums", 0}, {"unlock", 1}}));
    EXPECT_EQ((*barracks.find("soldier_id", kSwordsmen))["unlock"], 0);
    EXPECT_EQ(join["traps"].size(), 4u);
    EXPECT_EQ((*join["traps"].find("trap_id", kStakes))["unlock"], 1);

    const Json& queues = join["queue"];
    ASSERT_EQ(queues["training_queue"].size(), 2u);
    EXPECT_EQ(queues["training_queue"].at(0)["train_queue"], 1);
    EXPECT_EQ(queues["training_queue"].at(1)["train_queue"], 2);
    EXPECT_EQ(queues["trap_queue"].at(0)["status"], 0);
    const Json& hospital = queues["hospital_queue"].at(0);
    EXPECT_EQ(hospital["queue_id"], hospital["id"]);
    EXPECT_TRUE(hospital["content"].isObject());
    EXPECT_EQ(ask("op")["hospital"], Json({{"store_max", 0}, {"content", Json::object()}}));
    EXPECT_EQ(ask("gsi")["barracks"], barracks);
    EXPECT_EQ(ask("tas")["barracks"].find("soldier_id", kArmyMilitia)->operator[]("soldier_nums"), 150);
}

TEST_F(ArmyTest, TrainingPaysForABatchAndTimeFillsTheStock) {
    const Json id = queue("training_queue")["id"];
    const Json reply = ask("st", order(id, kArmyMilitia, 30));
    // More than a batch: the server trains what it may, and says so.
    EXPECT_EQ(reply["training_info"],
              Json({{"soldier_id", kArmyMilitia}, {"soldier_nums", kBatch}, {"request_soldier_nums", 30}}));
    EXPECT_EQ(reply["queue"]["status"], 1);
    EXPECT_EQ(reply["queue"]["endtime"].asInt() - reply["queue"]["starttime"].asInt(), 6 * kBatch);
    EXPECT_EQ(held(city::kFood), 3000 - 20 * kBatch);
    EXPECT_EQ(held(city::kWood), 3000 - 15 * kBatch);
    EXPECT_FALSE(anna.last("pr").isNull());

    EXPECT_TRUE(refused(ask("st", order(id, kArmyMilitia, 5))));
    EXPECT_TRUE(refused(ask("stc", {{"queueid", id}})));
    EXPECT_EQ(army()["troops"][kArmyMilitia], 100);

    advance(6 * kBatch * kSecondMs);
    EXPECT_EQ(army()["troops"][kArmyMilitia], 100 + kBatch);
    EXPECT_EQ(queue("training_queue")["status"], 0);
    // The client's completion, sent when its countdown ends, learns what the job gave.
    const Json completed = ask("stc", {{"queueid", id}});
    EXPECT_EQ(completed["soldier"]["soldier_nums"], 100 + kBatch);
    EXPECT_EQ(completed["training_info"]["soldier_nums"], kBatch);
    EXPECT_EQ(completed["queue"]["status"], 0);
}

// The training panels wait on an order until its reply, or until a refusal says that the queue is full.
TEST_F(ArmyTest, AnOrderForAQueueAtWorkIsRefusedAsAFullQueueAndTakesNothing) {
    constexpr int64_t kQueueFull = 146;
    const Json troops = queue("training_queue")["id"];
    const Json traps = queue("trap_queue")["id"];
    giveResource(anna, city::kFood, 10000);
    giveResource(anna, city::kWood, 10000);
    ASSERT_FALSE(refused(ask("st", order(troops, kArmyMilitia, 5))));
    ASSERT_FALSE(refused(ask("tt", order(traps, kStakes, 5, true))));
    const Json before = stateOf(anna);
    const int64_t food = held(city::kFood);
    const std::pair<const char*, Json> cases[] = {
        {"st", order(troops, kArmyMilitia, 5)},
        {"stb", order(troops, kArmyMilitia, 5).with({{"items", Json::object()}, {"resources", Json::object()}})},
        {"tt", order(traps, kStakes, 5, true)},
    };
    for (const auto& [command, params] : cases) EXPECT_EQ(ask(command, params)["response_c"], kQueueFull) << command;
    EXPECT_EQ(stateOf(anna)["queue"], before["queue"]);
    EXPECT_EQ(held(city::kFood), food);
}

TEST_F(ArmyTest, WhatIsNotAllowedOrCannotBePaidIsRefusedAndChangesNothing) {
    const Json first = queue("training_queue", 0)["id"];
    const Json second = queue("training_queue", 1)["id"];
    const Json trap = queue("trap_queue")["id"];
    const Json before = stateOf(anna);
    const std::pair<const char*, Json> cases[] = {
        {"st", order(first, kSwordsmen, 1)},     // locked until the barracks is at level 5
        {"st", order(second, kArmyMilitia, 1)},  // the other barracks' queue
        {"st", order(first, kRoyalGuards, 1)},   // that barracks does not stand
        {"st", order(first, kArmyMilitia, 0)},
        {"st", order(first, kStakes, 1)},  // a trap is no troop
        {"st", order(12345, kArmyMilitia, 1)},
        {"tt", order(trap, kArmyMilitia, 1, true)},
        {"sd", {{"soldier_id", kArmyMilitia}, {"soldier_nums", 101}}},
        {"td", {{"trap_id", kStakes}, {"trap_nums", 1}}},
        {"dhs", {{"dismiss_soldier_id", kArmyMilitia}, {"dismiss_soldier_nums", 1}}},
        {"sr", {{"soldiers", {{Json(kArmyMilitia).asString(), 1}}}}},
        {"cst", {{"queueid", first}}},
        {"stb", order(first, kArmyMilitia, 1).with({{"items", {{"1000001", 1}}}})},
    };
    for (const auto& [command, params] : cases) EXPECT_TRUE(refused(ask(command, params))) << command << params;

    // Short of food: the whole order is undone, and no "pr" goes out.
    setResource(anna, city::kFood, 39);
    const Json poor = stateOf(anna);
    anna.frames.clear();
    EXPECT_EQ(ask("st", order(first, kArmyMilitia, 2))["response_c"], city::kNotEnoughResources);
    EXPECT_TRUE(anna.last("pr").isNull());
    EXPECT_EQ(stateOf(anna)["queue"], poor["queue"]);
    EXPECT_EQ(stateOf(anna)["army"], before["army"]);
}

TEST_F(ArmyTest, ACancellationOfAQueueWithoutAJobIsRefusedAsNoJobToStopRatherThanOneUnfinished) {
    constexpr int32_t kNoJob = 130001;
    for (const auto& [command, list] :
         {std::pair{"cst", "training_queue"}, {"ctt", "trap_queue"}, {"csr", "hospital_queue"}}) {
        const Json reply = ask(command, {{"queueid", queue(list)["id"]}});
        EXPECT_EQ(reply["response_status"], status::kLogicError) << command;
        EXPECT_EQ(reply["response_c"], kNoJob) << command << reply;
    }
}

TEST_F(ArmyTest, ABatchOpensTheBoxesItNamesAndBuysTheRestWithDiamonds) {
    const Json first = queue("training_queue", 0)["id"];
    // 39 food for a batch that needs 400, and boxes of 1,000 food.
    constexpr int32_t kFoodBox = 1020301;
    setResource(anna, city::kFood, 39);
    buy(anna, kFoodBox, 1);
    const int64_t diamonds = held(city::kDiamonds);
    int64_t boxes = 0;
    arrange([&](Context& c) { boxes = items::count(c, kFoodBox); });
    const Json boxed = ask("stb", order(first, kArmyMilitia, kBatch).with({{"items", {{"1020301", 1}}}}));
    ASSERT_FALSE(refused(boxed)) << boxed;
    EXPECT_EQ(boxed["queue"]["status"], 1);
    EXPECT_EQ(held(city::kFood), 39 + 1000 - 20 * kBatch);
    EXPECT_EQ(held(city::kDiamonds), diamonds);
    arrange([&](Context& c) { EXPECT_EQ(items::count(c, kFoodBox), boxes - 1); });

    // Without boxes the missing food is bought: the price of the smallest food pack that covers it.
    ask("cst", {{"queueid", first}});
    setResource(anna, city::kFood, 39);
    const Json bought = ask("stb", order(first, kArmyMilitia, kBatch).with({{"resources", {{"600003", 361}}}}));
    ASSERT_FALSE(refused(bought)) << bought;
    EXPECT_EQ(held(city::kFood), 0);
    EXPECT_EQ(held(city::kDiamonds), diamonds - 4);
    EXPECT_EQ(bought["used_diamond"], 4);

    // More boxes than the player holds refuse the whole order.
    ask("cst", {{"queueid", first}});
    const Json before = stateOf(anna);
    EXPECT_TRUE(refused(ask("stb", order(first, kArmyMilitia, kBatch).with({{"items", {{"1020301", 99}}}}))));
    EXPECT_EQ(stateOf(anna)["queue"], before["queue"]);
}

TEST_F(ArmyTest, CancellingGivesBackTheCostAndDismissingTakesTroops) {
    const Json id = queue("training_queue")["id"];
    ask("st", order(id, kArmyMilitia, 10));
    const Json cancelled = ask("cst", {{"queueid", id}});
    EXPECT_EQ(cancelled["queue"]["status"], 0);
    EXPECT_EQ(held(city::kFood), 3000);
    advance(kHourMs);
    EXPECT_EQ(army()["troops"][kArmyMilitia], 100);
    EXPECT_TRUE(refused(ask("stc", {{"queueid", id}})));

    EXPECT_EQ(ask("sd", {{"soldier_id", kArmyMilitia}, {"soldier_nums", 40}})["soldier"]["soldier_nums"], 60);
}

TEST_F(ArmyTest, TrapsFillTheirCapacityAndAreBuiltAtOnceForDiamonds) {
    const Json id = queue("trap_queue")["id"];
    giveResource(anna, city::kFood, 10000);
    giveResource(anna, city::kWood, 10000);
    // A level-1 trap workshop holds 500 traps.
    const Json reply = ask("tt", order(id, kStakes, 600, true));
    EXPECT_EQ(reply["training_info"], Json({{"trap_id", kStakes}, {"trap_nums", 500}, {"rquest_trap_nums", 600}}));
    // The traps built add their power to the lord's, and those dismantled take theirs away.
    const int64_t before = power();
    advance(kDayMs);
    EXPECT_EQ(ask("ttc", {{"queueid", id}})["trap"]["trap_nums"], 500);
    EXPECT_EQ(power(), before + 500 * unitPower(kStakes));
    EXPECT_EQ(stateOf(anna)["user"]["trap_power"].asInt(), 500 * unitPower(kStakes));
    EXPECT_TRUE(refused(ask("tti", order(id, kStakes, 1, true))));
    EXPECT_EQ(ask("td", {{"trap_id", kStakes}, {"trap_nums", 10}})["trap"]["trap_nums"], 490);
    EXPECT_EQ(anna.last("ppower")["power"].asInt(), before + 490 * unitPower(kStakes));

    const int64_t diamonds = held(city::kDiamonds);
    const Json atOnce = ask("tti", order(id, kStakes, 5, true));
    EXPECT_EQ(atOnce["trap"]["trap_nums"], 495);
    EXPECT_EQ(atOnce["queue"]["status"], 0);
    // 30 seconds cost the price of the smallest speed-up that covers them.
    EXPECT_EQ(held(city::kDiamonds), diamonds - 2);
}

TEST_F(ArmyTest, TrainingAtOnceNeedsNoIdleQueue) {
    const Json id = queue("training_queue")["id"];
    const int64_t diamonds = held(city::kDiamonds);
    ask("st", order(id, kArmyMilitia, 10));
    const Json reply = ask("sti", order(id, kArmyMilitia, 20));
    EXPECT_EQ(reply["soldier"]["soldier_nums"], 120);
    EXPECT_EQ(reply["queue"]["status"], 1);
    // 120 seconds: the five-minute speed-up.
    EXPECT_EQ(held(city::kDiamonds), diamonds - 8);
    // The panel names no queue for an order at once.
    EXPECT_EQ(ask("sti", order(0, kArmyMilitia, 1))["soldier"]["soldier_nums"], 121);
}

// Training and healing at once are priced as their windows price them: what the city holds of the costs, and diamonds
// for what it lacks and for the time.
TEST_F(ArmyTest, AtOnceTheCityPaysWhatItHoldsAndDiamondsForWhatItLacksAndTheTime) {
    const auto priceOf = [&](int64_t lackingFood, int64_t seconds) {
        int64_t price = 0;
        arrange([&](Context& c) {
            price = city::priceOfResource(c, city::kFood, lackingFood) + city::diamondsForTime(c, seconds);
        });
        return price;
    };
    giveResource(anna, city::kDiamonds, 5000);
    // Twenty militia: 400 food, 300 wood, 120 seconds.
    setResource(anna, city::kFood, 100);
    int64_t diamonds = held(city::kDiamonds);
    const Json trained = ask("sti", order(0, kArmyMilitia, kBatch));
    ASSERT_FALSE(refused(trained)) << trained;
    EXPECT_EQ(held(city::kFood), 0);
    EXPECT_EQ(held(city::kDiamonds), diamonds - priceOf(300, 120));

    // Thirty wounded militia: 180 food, 60 seconds.
    wound(kArmyMilitia, 30);
    setResource(anna, city::kFood, 80);
    diamonds = held(city::kDiamonds);
    const Json healed = ask("sri", {{"soldiers", {{Json(kArmyMilitia).asString(), 30}}}});
    ASSERT_FALSE(refused(healed)) << healed;
    EXPECT_EQ(held(city::kFood), 0);
    EXPECT_EQ(held(city::kDiamonds), diamonds - priceOf(100, 60));
}

// A job's time as its window works it out is uneven at 11 % faster: eleven militia train in 6 x 11 / 1.11 = 59.46
// seconds, and thirty-three heal in 2 x 33 / 1.11. The queue takes it rounded up, as the window shows it, and done at
// once it is priced cut to whole seconds, as the window prices it: a minute's speed-up rather than five minutes'.
TEST_F(ArmyTest, AJobAtOnceIsPricedForItsTimeCutToWholeSecondsAndQueuedForItRoundedUp) {
    operate(anna, "hurry");
    int64_t minute = 0;
    int64_t moreThanAMinute = 0;
    arrange([&](Context& c) {
        minute = city::diamondsForTime(c, 59);
        moreThanAMinute = city::diamondsForTime(c, 60);
    });
    ASSERT_LT(minute, moreThanAMinute);
    giveResource(anna, city::kDiamonds, 5000);
    const Json started = ask("st", order(queue("training_queue")["id"], kArmyMilitia, 11));
    ASSERT_FALSE(refused(started)) << started;
    EXPECT_EQ(started["queue"]["endtime"].asInt() - started["queue"]["starttime"].asInt(), 60);
    ASSERT_FALSE(refused(ask("cst", {{"queueid", queue("training_queue")["id"]}})));

    int64_t diamonds = held(city::kDiamonds);
    ASSERT_FALSE(refused(ask("sti", order(0, kArmyMilitia, 11))));
    EXPECT_EQ(held(city::kDiamonds), diamonds - minute);

    wound(kArmyMilitia, 33);
    diamonds = held(city::kDiamonds);
    ASSERT_FALSE(refused(ask("sri", {{"soldiers", {{Json(kArmyMilitia).asString(), 33}}}})));
    EXPECT_EQ(held(city::kDiamonds), diamonds - minute);
}

TEST_F(ArmyTest, HealingTakesTheWoundedAndTimeGivesThemBack) {
    wound(kArmyMilitia, 30);
    const Json hospital = queue("hospital_queue");
    const Json soldiers = {{Json(kArmyMilitia).asString(), 40}, {Json(kSlingers).asString(), 5}};
    const Json reply = ask("sr", {{"soldiers", soldiers}});
    EXPECT_EQ(reply["request_soldier_total"], 45);
    EXPECT_EQ(reply["soldier_total"], 30);
    EXPECT_EQ(reply["queue"]["content"], Json({{Json(kArmyMilitia).asString(), 30}}));
    EXPECT_EQ(reply["queue"]["endtime"].asInt() - reply["queue"]["starttime"].asInt(), 2 * 30);
    // They keep their beds while they heal.
    EXPECT_EQ(reply["hospital"]["content"], Json({{Json(kArmyMilitia).asString(), 30}}));
    EXPECT_EQ(held(city::kFood), 3000 - 6 * 30);
    EXPECT_TRUE(refused(ask("src", {{"queueid", hospital["id"]}})));
    // The wounded count in the lord's power while they lie and heal, and the healed go on counting.
    const int64_t counted = power();

    advance(60 * kSecondMs);
    EXPECT_EQ(army()["troops"][kArmyMilitia], 130);
    EXPECT_EQ(power(), counted);
    EXPECT_EQ(ask("op")["hospital"]["content"], Json::object());
    EXPECT_EQ(ask("src", {{"queueid", hospital["id"]}})["queue"]["status"], 0);

    // Healing at once, and cancelling, which puts the wounded back.
    wound(kArmyMilitia, 10);
    EXPECT_EQ(ask("sri", {{"soldiers", {{Json(kArmyMilitia).asString(), 4}}}})["hospital"]["content"][kArmyMilitia], 6);
    EXPECT_EQ(army()["troops"][kArmyMilitia], 134);
    ask("sr", {{"soldiers", {{Json(kArmyMilitia).asString(), 6}}}});
    EXPECT_EQ(ask("csr", {{"queueid", hospital["id"]}})["hospital"]["content"][kArmyMilitia], 6);
    const int64_t beforeRelease = power();
    EXPECT_EQ(ask("dhs", {{"dismiss_soldier_id", kArmyMilitia}, {"dismiss_soldier_nums", 6}})["hospital"]["content"],
              Json::object());
    // The wounded released take their power with them, and the game is told.
    EXPECT_EQ(power(), beforeRelease - 6 * unitPower(kArmyMilitia));
    EXPECT_EQ(anna.last("ppower")["power"].asInt(), power());
}

// The menu's badge of the hospital: told at the login, and again as the wounded come and go.
TEST_F(ArmyTest, TheMenuHearsWhetherTheHospitalHoldsWounded) {
    const auto told = [&] { return anna.last("pmui")["tips"]["has_wounded_soldier"]; };
    EXPECT_EQ(told(), false);
    wound(kArmyMilitia, 10);
    advance(kSecondMs);
    EXPECT_EQ(told(), true);
    ask("dhs", {{"dismiss_soldier_id", kArmyMilitia}, {"dismiss_soldier_nums", 10}});
    advance(kSecondMs);
    EXPECT_EQ(told(), false);
}

TEST_F(ArmyTest, SpeedingUpFinishesOrShortensTheJobOfEachQueue) {
    wound(kArmyMilitia, 60);
    ask("st", order(queue("training_queue")["id"], kArmyMilitia, 20));
    ask("tt", order(queue("trap_queue")["id"], kStakes, 20, true));
    ask("sr", {{"soldiers", {{Json(kArmyMilitia).asString(), 60}}}});
    // Each job takes 120 seconds; its announcement is the reply to a cancellation, which the client only stores.
    const std::tuple<const char*, const char*, const char*, int64_t> lines[] = {
        {"training_queue", "ecst", "troops", 120},
        {"trap_queue", "ectt", "traps", 20},
        {"hospital_queue", "ecsr", "troops", 180},
    };
    for (const auto& [list, announcement, stock, after] : lines) {
        const int64_t id = queue(list)["id"].asInt();
        EXPECT_TRUE(speedUp(anna, id, 60));
        const Json announced = anna.last(announcement)["queue"];
        EXPECT_EQ(announced["endtime"].asInt() - announced["starttime"].asInt(), 60) << list;
        EXPECT_EQ(announced["boost_map"]["content"].size(), 1u) << list;
        EXPECT_TRUE(speedUp(anna, id, 60));
        EXPECT_EQ(queue(list)["status"], 0) << list;
        EXPECT_EQ(army()[stock][list == std::string("trap_queue") ? kStakes : kArmyMilitia], after) << list;
        EXPECT_FALSE(speedUp(anna, id, 60));
    }
}

TEST_F(ArmyTest, SpeedEffectsShortenTheJobsOfTheTypesThatTheyCover) {
    operate(anna, "drill");
    wound(kArmyMilitia, 30);
    const auto duration = [](const Json& reply) {
        return reply["queue"]["endtime"].asInt() - reply["queue"]["starttime"].asInt();
    };
    EXPECT_EQ(duration(ask("st", order(queue("training_queue")["id"], kArmyMilitia, 20))), 60);
    ask("cst", {{"queueid", queue("training_queue")["id"]}});
    EXPECT_EQ(duration(ask("st", order(queue("training_queue")["id"], kSlingers, 20))), 120);
    EXPECT_EQ(duration(ask("sr", {{"soldiers", {{Json(kArmyMilitia).asString(), 30}}}})), 30);
}

TEST_F(ArmyTest, TheWoundedFillTheBedsAndTheRestAreLost) {
    buildHospital();
    const int64_t beds = ask("gshi")["hospital"]["store_max"].asInt();
    ASSERT_GT(beds, 10);
    wound(kSlingers, beds - 10);
    const int64_t troops = army()["troops"][kArmyMilitia].asInt();
    const int64_t before = power();
    EXPECT_EQ(operate(anna, "wound troops", {{"troop", kArmyMilitia}, {"count", 30}})["wounded"], 10);
    EXPECT_EQ(army()["troops"][kArmyMilitia], troops - 30);
    EXPECT_EQ(ask("gshi")["hospital"]["content"][kArmyMilitia], 10);
    // The wounded still count in the power; those that found no bed are lost with theirs.
    EXPECT_EQ(power(), before - 20 * unitPower(kArmyMilitia));
}

// The speed-up screen of a barracks', a wall's or a hospital's job sends its queue as the job's row names it; each
// fitting speed-up takes its minute off that job, and one made for another kind of job is refused and kept.
TEST_F(ArmyTest, TheSpeedUpScreenOfEachArmyJobTakesItsTimeOffThatJob) {
    constexpr int32_t kAnyMinute = 1010101;
    constexpr int32_t kTrainingMinute = 1010501;
    constexpr int32_t kHealingMinute = 1010601;
    giveResource(anna, city::kFood, 100000);
    giveResource(anna, city::kWood, 100000);
    wound(kArmyMilitia, 6);
    ASSERT_FALSE(refused(ask("st", order(queue("training_queue")["id"], kArmyMilitia, 200))));
    ASSERT_FALSE(refused(ask("tt", order(queue("trap_queue")["id"], kStakes, 200, true))));
    ASSERT_FALSE(refused(ask("sr", {{"soldiers", {{Json(kArmyMilitia).asString(), 6}}}})));
    struct Case {
        const char* list;
        int32_t queueType;
        int32_t fitting;
        int32_t other;
        /// The hospital's few wounded heal in less than the minute, which finishes the job.
        bool finished;
    };
    const Case cases[] = {{"training_queue", 3, kTrainingMinute, kHealingMinute, false},
                          {"trap_queue", 9, kAnyMinute, kTrainingMinute, false},
                          {"hospital_queue", 4, kHealingMinute, kTrainingMinute, true}};
    for (const Case& job : cases) {
        SCOPED_TRACE(job.list);
        giveItems(anna, job.fitting, 1);
        giveItems(anna, job.other, 1);
        const int64_t others = itemsOf(anna, job.other);
        const Json running = queue(job.list);
        ASSERT_NE(running["status"].asInt(), 0) << running;
        const Json target = {{"target_uid", anna.uid}, {"queue_id", running["id"]}, {"queue_type", job.queueType}};
        const Json use = {{"item_nums", 1}, {"bag_flag", false}, {"item_params", target}};
        const Json wrong = ask("ui", Json(use).with({{"item_id", job.other}}));
        EXPECT_TRUE(refused(wrong)) << wrong;
        EXPECT_EQ(queue(job.list)["endtime"], running["endtime"]);
        const Json used = ask("ui", Json(use).with({{"item_id", job.fitting}}));
        EXPECT_FALSE(refused(used)) << used;
        if (job.finished) {
            EXPECT_EQ(queue(job.list)["status"].asInt(), 0);
        } else {
            EXPECT_EQ(queue(job.list)["endtime"].asInt(), running["endtime"].asInt() - 60);
        }
        EXPECT_EQ(itemsOf(anna, job.other), others);
    }
}

}  // namespace
}  // namespace test
