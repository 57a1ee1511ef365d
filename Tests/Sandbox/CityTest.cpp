#include <algorithm>
#include <iterator>
#include <map>

#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kHeadquarters = 100000;
constexpr int32_t kFarm = 101800;
constexpr int32_t kSawmill = 102000;

class CityTest : public SandboxTest {
protected:
    Json join() { return anna().last("ejzh"); }
    Client& anna() { return client ? *client : *(client = &logIn("anna")); }

    Json building(int32_t type) {
        const Json state = stateOf(anna());
        for (const Json& record : state["city"]["buildings"]) {
            if (record["itemid"].asInt() == type) return record;
        }
        return {};
    }
    Json buildingQueue() { return stateOf(anna())["queue"]["building_queue"].at(0); }
    int64_t held(int32_t resource) { return resourceOf(anna(), resource); }
    Json ask(const std::string& command, const Json& params) { return anna().ask(command, params); }

    Client* client = nullptr;
};

int64_t valueOf(const Json& resources, int32_t resource) {
    const Json* found = resources.find("rss_id", resource);
    return found ? (*found)["rss_value"].asInt() : -1;
}

TEST_F(CityTest, ANewCityIsSmallAndItsQueuesAreIdleRecords) {
    const Json reply = join();
    EXPECT_EQ(reply["buildings"].find("itemid", kHeadquarters)->operator[]("level"), 1);
    EXPECT_EQ(reply["buildings"].find("id", 0), nullptr);
    EXPECT_LT(reply["buildings"].size(), 8u);
    const Json& queues = reply["queue"];
    EXPECT_EQ(queues["building_queue"].at(0)["status"], 0);
    EXPECT_NE(queues["building_queue"].at(0)["id"], 0);
    EXPECT_EQ(queues["research_queue"].at(0)["status"], 0);
    for (const char* list : {"training_queue", "trap_queue", "hospital_queue", "march_queue"})
        EXPECT_TRUE(queues[list].isArray()) << list;
    const Json* wood = reply["resource"].find("rss_id", city::kWood);
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ((*wood)["rss_value"], 3000);
}

TEST_F(CityTest, FoodGrowsAsTheGameWorksItOutFromTheEffectsThatItIsToldLessWhatTheTroopsEat) {
    // A buff of food production, which the game counts among the totals that it is told.
    constexpr int32_t kRichHarvest = 1030100;
    constexpr int32_t kFoodBase = 1003;
    constexpr int32_t kFoodAdd = 1013;
    constexpr int32_t kFoodStorage = 1023;
    ASSERT_EQ(ask("ui", {{"item_id", kRichHarvest}, {"item_nums", 1}, {"bag_flag", true}})["item_id"], kRichHarvest);
    const Json totals = ask("gel", Json::object())["effect"];
    const auto of = [&](int32_t effect, const char* part) {
        const Json* found = totals.find("effect_id", effect);
        return found ? (*found)[part].asDouble() : 0.0;
    };
    ASSERT_GT(of(kFoodAdd, "effect_percent"), 0);
    const double perHour = of(kFoodBase, "effect_value") * (100 + of(kFoodAdd, "effect_percent")) / 100;
    // The new lord's hundred militia and hundred slingers eat a fifth of a sack each an hour.
    const double eaten = 0.2 * 100 + 0.2 * 100;
    const int64_t food = held(city::kFood);
    ASSERT_LT(static_cast<double>(food) + perHour, of(kFoodStorage, "effect_value"));
    advance(kHourMs);
    EXPECT_NEAR(static_cast<double>(held(city::kFood) - food), perHour - eaten, 1.0);
}

TEST_F(CityTest, TheHallOfFacesOpensForItsKeyOrFreeAtItsHeadquartersLevelAndOnlyOnce) {
    constexpr int32_t kHallOfFaces = 103500;
    constexpr int32_t kHallKey = 1000421;
    const auto unlock = [&](int32_t type) { return ask("ub", {{"type", type}, {"building_id", kHallOfFaces}}); };
    const auto refused = [](const Json& reply) { return reply["response_status"].asInt() != status::kOk; };
    // The headquarters stands at 1 of the 3 that the hall asks for, and there is no key.
    EXPECT_TRUE(refused(unlock(0)));
    EXPECT_TRUE(refused(unlock(1)));
    EXPECT_TRUE(building(kHallOfFaces).isNull());

    buy(anna(), kHallKey, 2);
    const Json opened = unlock(1)["building"];
    EXPECT_EQ(opened["itemid"], kHallOfFaces);
    EXPECT_EQ(opened["level"], 1);
    EXPECT_EQ(opened["status"], 0);
    EXPECT_EQ(opened["pos"], 23);
    EXPECT_EQ(building(kHallOfFaces)["id"], opened["id"]);
    EXPECT_EQ(anna().last("pil")["item_list"].find("item_id", kHallKey)->operator[]("item_nums"), 1);
    // A second hall neither opens nor costs a key.
    EXPECT_TRUE(refused(unlock(1)));
    game().withPlayer(anna().uid, [](Context& c) { EXPECT_EQ(items::count(c, kHallKey), 1); });

    // Another city whose headquarters has reached the level opens it free.
    Client& bert = logIn("bert");
    raiseBuilding(bert, kHeadquarters, 3);
    EXPECT_EQ(bert.ask("ub", {{"type", 0}, {"building_id", kHallOfFaces}})["building"]["itemid"], kHallOfFaces);
}

TEST_F(CityTest, TheBlackMarketOpensForAllItsTokensAndNotForFewer) {
    constexpr int32_t kBlackMarket = 103400;
    constexpr int32_t kTokens = 1000426;
    const auto unlock = [&] { return ask("ub", {{"type", 1}, {"building_id", kBlackMarket}}); };
    // Four of the five: refused, and the four stay in the bag.
    buy(anna(), kTokens, 4);
    EXPECT_NE(unlock()["response_status"].asInt(), status::kOk);
    EXPECT_TRUE(building(kBlackMarket).isNull());
    game().withPlayer(anna().uid, [](Context& c) { EXPECT_EQ(items::count(c, kTokens), 4); });
    buy(anna(), kTokens, 1);
    EXPECT_EQ(unlock()["building"]["itemid"], kBlackMarket);
    game().withPlayer(anna().uid, [](Context& c) { EXPECT_EQ(items::count(c, kTokens), 0); });
}

// A grown city whose lord has yet to unlock its special buildings: those seven go, their plots stay free and open as
// ever, and the rest of the city stands as it was.
TEST_F(CityTest, AGrownCityFreedOfItsSpecialBuildingsKeepsTheRestAndOpensThemAgain) {
    options.developedCities = true;
    constexpr int32_t kSpecial[] = {103100, 103200, 103300, 103400, 103500, 103700, 103800};
    const size_t before = stateOf(anna())["city"]["buildings"].size();
    for (const int32_t type : kSpecial) ASSERT_FALSE(building(type).isNull()) << type;
    operate(anna(), "free special plots");
    for (const int32_t type : kSpecial) EXPECT_TRUE(building(type).isNull()) << type;
    EXPECT_EQ(stateOf(anna())["city"]["buildings"].size(), before - std::size(kSpecial));
    EXPECT_FALSE(building(kHeadquarters).isNull());
    constexpr int32_t kHallOfFaces = 103500;
    const Json opened = ask("ub", {{"type", 0}, {"building_id", kHallOfFaces}})["building"];
    EXPECT_EQ(opened["itemid"], kHallOfFaces);
    EXPECT_EQ(opened["pos"], 23);
}

TEST_F(CityTest, AnUpgradeCostsItsRowFinishesInTimeAndIsAnsweredOnCompletion) {
    const Json headquarters = building(kHeadquarters);
    const Json queue = buildingQueue();
    const Json reply = ask("bu", {{"id", headquarters["id"]}, {"queueid", queue["id"]}});
    EXPECT_EQ(reply["building"]["status"], 2);
    EXPECT_EQ(reply["building"]["level"], 1);
    EXPECT_EQ(reply["queue"]["status"], 1);
    EXPECT_EQ(reply["queue"]["building_id"], headquarters["id"]);
    // Row 100001: wood 360, food 290, 38 seconds.
    EXPECT_EQ(reply["queue"]["endtime"].asInt() - reply["queue"]["starttime"].asInt(), 38 * kSecondMs);
    EXPECT_EQ(valueOf(anna().last("pr")["resource"], city::kWood), 3000 - 360);
    EXPECT_EQ(held(city::kFood), 3000 - 290);

    // Too early: refused, and nothing changes.
    EXPECT_EQ(ask("bc", {{"queueid", queue["id"]}})["response_status"], status::kLogicError);
    EXPECT_EQ(buildingQueue()["status"], 1);

    advance(38 * kSecondMs);
    EXPECT_EQ(building(kHeadquarters)["level"], 2);
    // The new level is pushed with its reward, which is paid out.
    const Json levelUp = anna().last("psl");
    EXPECT_EQ(levelUp["level"], 2);
    EXPECT_EQ(levelUp["reward_content"]["rss"][std::to_string(city::kFood)], 2000);
    EXPECT_EQ(levelUp["reward_content"]["rss"][std::to_string(city::kWood)], 2000);
    EXPECT_EQ(buildingQueue()["status"], 0);
    // The client's completion, sent when its countdown ends, learns how the job ended; so does a tap on Free in the
    // job's last moment that reaches the server after its end, and the level is not given twice.
    for (const char* command : {"bc", "bf"}) {
        const Json completed = ask(command, {{"queueid", queue["id"]}});
        EXPECT_EQ(completed["building"]["level"], 2) << command << completed;
        EXPECT_EQ(completed["building"]["status"], 0) << command;
        EXPECT_EQ(completed["queue"]["status"], 0) << command;
    }
    EXPECT_EQ(building(kHeadquarters)["level"], 2);
}

TEST_F(CityTest, WhatIsNotAllowedIsRefusedAndUndoesEverything) {
    const Json headquarters = building(kHeadquarters);
    const Json queueId = buildingQueue()["id"];
    giveResource(anna(), city::kDiamonds, -500);
    const Json before = stateOf(anna());
    struct Case {
        const char* what;
        const char* command;
        Json params;
    };
    const Case cases[] = {
        {"no such building", "bu", {{"id", 999}, {"queueid", queueId}}},
        {"no such queue", "bu", {{"id", headquarters["id"]}, {"queueid", 999}}},
        {"a taken plot", "bnc", {{"pos", 1}, {"itemid", kHeadquarters}, {"queueid", queueId}}},
        {"a plot for other buildings", "bnc", {{"pos", 3}, {"itemid", 100100}, {"queueid", queueId}}},
        {"missing prerequisites", "bnc", {{"pos", 15}, {"itemid", 102600}, {"queueid", queueId}}},
        {"the headquarters cannot go", "br", {{"id", headquarters["id"]}, {"queueid", queueId}}},
        {"nor burn", "bbu", {{"id", headquarters["id"]}}},
        {"no job to finish", "bf", {{"queueid", queueId}}},
        {"nor to cancel", "cbu", {{"queueid", queueId}}},
        {"a never used queue", "bc", {{"queueid", queueId}}},
        {"too few diamonds", "bui", {{"id", building(kSawmill)["id"]}}},
    };
    for (const Case& refused : cases) {
        EXPECT_EQ(ask(refused.command, refused.params)["response_status"], status::kLogicError) << refused.what;
        EXPECT_EQ(stateOf(anna())["city"], before["city"]) << refused.what;
        EXPECT_EQ(stateOf(anna())["queue"], before["queue"]) << refused.what;
    }

    // Short of resources: nothing is taken.
    giveResource(anna(), city::kFood, -2900);
    const Json reply = ask("bu", {{"id", headquarters["id"]}, {"queueid", queueId}});
    EXPECT_EQ(reply["response_c"], city::kNotEnoughResources);
    EXPECT_EQ(held(city::kWood), 3000);
    EXPECT_EQ(buildingQueue()["status"], 0);
}

TEST_F(CityTest, ProductionAccruesUpToTheStorageLimit) {
    // A farm and a sawmill of level 1: 200 an hour each, and a fifth more by the blessings of the kingdom's two
    // shrines, up to 4000; the new lord's two hundred troops eat 40 food of it an hour.
    EXPECT_EQ(held(city::kFood), 3000);
    advance(kHourMs);
    EXPECT_EQ(held(city::kFood), 3200);
    EXPECT_EQ(held(city::kWood), 3240);
    EXPECT_EQ(held(city::kStone), 1000);  // no quarry, no growth
    advance(30 * kMinuteMs);
    EXPECT_EQ(held(city::kFood), 3300);
    advance(10 * kHourMs);
    EXPECT_EQ(held(city::kFood), 4000);
    // What is given beyond the limit stays, and does not grow.
    giveResource(anna(), city::kFood, 1000);
    advance(kHourMs);
    EXPECT_EQ(held(city::kFood), 5000);
    game().withPlayer(anna().uid, [](Context& c) {
        EXPECT_EQ(city::productionPerHour(c, city::kFood), 240);
        EXPECT_EQ(city::storageLimit(c, city::kFood), 4000);
        EXPECT_EQ(city::storageLimit(c, city::kDiamonds), 0);
    });
}

TEST_F(CityTest, BuildingRemovingAndSpeedingUp) {
    const Json queueId = buildingQueue()["id"];
    const Json built = ask("bnc", {{"pos", 53}, {"itemid", kFarm}, {"queueid", queueId}});
    ASSERT_EQ(built["building"]["status"], 1) << built;
    EXPECT_EQ(built["building"]["level"], 1);
    const int64_t length = built["queue"]["endtime"].asInt() - built["queue"]["starttime"].asInt();

    // An item's speed-up: a running job is told as "ebu", a finished one as "ebc".
    EXPECT_TRUE(speedUp(anna(), queueId.asInt(), 1));
    EXPECT_FALSE(speedUp(anna(), 999, 1));
    EXPECT_EQ(buildingQueue()["endtime"].asInt(), built["queue"]["endtime"].asInt() - kSecondMs);
    EXPECT_EQ(buildingQueue()["boost_map"]["content"].at(0)["s"], kSecondMs);
    // The job keeps its length before the speed-ups, and the client is told of each as a map and as text.
    EXPECT_TRUE(speedUp(anna(), queueId.asInt(), 1));
    const Json told = anna().last("ebu")["queue"];
    EXPECT_EQ(told["boost_map"]["endtime"].asInt() - told["boost_map"]["starttime"].asInt(), length);
    EXPECT_EQ(told["boost_map"]["content"].size(), 2u);
    EXPECT_EQ(Json::parse(told["boost_info"].asString()).value_or(Json()), told["boost_map"]);
    // Within the free time: finished for free; the idle queue has no speed-ups.
    ASSERT_LT(length, 300 * kSecondMs);
    const Json freed = ask("bf", {{"queueid", queueId}});
    EXPECT_EQ(freed["building"]["status"], 0);
    EXPECT_EQ(freed["queue"]["status"], 0);
    EXPECT_EQ(freed["queue"]["boost_map"], city::noBoosts());
    EXPECT_FALSE(freed["queue"].has("boost_info"));

    // Removal takes its time, then the building is gone.
    const Json removal = ask("br", {{"id", built["building"]["id"]}, {"queueid", queueId}});
    EXPECT_EQ(removal["building"]["status"], 3);
    EXPECT_TRUE(speedUp(anna(), queueId.asInt(), 3600));
    EXPECT_EQ(anna().last("ebc")["building"]["status"], -1);
    EXPECT_EQ(ask("bc", {{"queueid", queueId}})["building"]["status"], -1);
    const Json state = stateOf(anna());
    EXPECT_EQ(state["city"]["buildings"].find("id", built["building"]["id"]), nullptr);

    // Pulled down at once: with the wrecking crew while one is held, then for its price of 40 diamonds.
    constexpr int32_t kWreckingCrew = 1000030;
    buy(anna(), kWreckingCrew, 1);
    const int64_t diamonds = held(city::kDiamonds);
    for (int32_t pos : {53, 54}) {
        const Json farm = ask("bnc", {{"pos", pos}, {"itemid", kFarm}, {"queueid", queueId}});
        ASSERT_EQ(ask("bf", {{"queueid", queueId}})["queue"]["status"], 0);
        EXPECT_EQ(ask("bbu", {{"id", farm["building"]["id"]}})["id"], farm["building"]["id"]);
        EXPECT_EQ(stateOf(anna())["city"]["buildings"].find("id", farm["building"]["id"]), nullptr);
    }
    game().withPlayer(anna().uid, [](Context& c) { EXPECT_EQ(items::count(c, kWreckingCrew), 0); });
    EXPECT_EQ(held(city::kDiamonds), diamonds - 40);
}

// Every production building of the tables makes one resource at each level, and its window offers no switch to the
// resource that it makes: a switch to it changes nothing, and takes neither the item nor its price.
TEST_F(CityTest, AProductionSwitchToWhatTheBuildingMakesAlreadyTakesNothing) {
    constexpr int32_t kChangeOfTrade = 1000401;
    giveResource(anna(), city::kDiamonds, 1000);
    const Json farm = building(kFarm);
    ASSERT_EQ(farm["param1"], city::kFood);
    const int64_t diamonds = held(city::kDiamonds);

    // Without the item, nothing is bought for it.
    const Json unpaid = ask("srpr", {{"rss_id", city::kFood}, {"building_id", farm["id"]}});
    EXPECT_EQ(unpaid["building"]["param1"], city::kFood);
    EXPECT_EQ(held(city::kDiamonds), diamonds);

    // With one held, it stays in the bag.
    buy(anna(), kChangeOfTrade, 1);
    const Json kept = ask("srpr", {{"rss_id", city::kFood}, {"building_id", farm["id"]}});
    EXPECT_EQ(kept["building"]["param1"], city::kFood);
    EXPECT_EQ(held(city::kDiamonds), diamonds);
    game().withPlayer(anna().uid, [](Context& c) { EXPECT_EQ(items::count(c, kChangeOfTrade), 1); });

    // A resource that the farm's level does not make is refused as no rule of its own, and nothing is paid.
    const Json stone = ask("srpr", {{"rss_id", city::kStone}, {"building_id", farm["id"]}});
    EXPECT_EQ(stone["response_status"], status::kLogicError);
    EXPECT_EQ(stone["response_c"], kGeneralError);
    EXPECT_EQ(held(city::kDiamonds), diamonds);
    EXPECT_EQ(building(kFarm)["param1"], city::kFood);
    game().withPlayer(anna().uid, [](Context& c) { EXPECT_EQ(items::count(c, kChangeOfTrade), 1); });
}

// A construction takes the time that its window shows: the row's, less the flat saving of effect 2001, at the speed
// that effects 2000 and 10025 give (here the Blessing of the Builder's), cut to whole seconds.
TEST_F(CityTest, AConstructionTakesTheTimeThatItsWindowShowsAtTheSpeedThatTheEffectsGive) {
    constexpr int32_t kTemple = 103300;
    buy(anna(), 1000425, 5);
    ASSERT_EQ(ask("ub", {{"type", 1}, {"building_id", kTemple}})["response_status"].asInt(200), 200);
    raiseBuilding(anna(), kTemple, 3);
    giveItems(anna(), 1080102, 3);
    ASSERT_EQ(ask("tc", {{"temple_id", 8}})["response_status"].asInt(200), 200);
    double percent = 0;
    double saved = 0;
    int64_t rowSeconds = 0;
    const int64_t level = building(kHeadquarters)["level"].asInt();
    game().withPlayer(anna().uid, [&](Context& c) {
        percent = effects::total(c, 2000) + effects::total(c, 10025);
        saved = effects::total(c, 2001);
        rowSeconds = c.table("building")[kHeadquarters + level]["time"].asInt();
    });
    ASSERT_GT(percent, 0);
    const auto seconds =
        static_cast<int64_t>(std::max(static_cast<double>(rowSeconds) - saved, 0.0) * 100 / (100 + percent));
    const Json reply = ask("bu", {{"id", building(kHeadquarters)["id"]}, {"queueid", buildingQueue()["id"]}});
    ASSERT_EQ(reply["response_status"].asInt(200), 200) << reply;
    EXPECT_EQ(reply["queue"]["endtime"].asInt() - reply["queue"]["starttime"].asInt(), seconds * kSecondMs);
    advance(seconds * kSecondMs);
    EXPECT_EQ(building(kHeadquarters)["level"], level + 1);
}

TEST_F(CityTest, DiamondsFinishAtOnce) {
    giveResource(anna(), city::kDiamonds, 100000);
    const int64_t diamonds = held(city::kDiamonds);
    const int64_t food = held(city::kFood);
    const Json reply = ask("bui", {{"id", building(kHeadquarters)["id"]}, {"queueid", 0}});
    EXPECT_EQ(reply["building"]["level"], 2);
    EXPECT_EQ(reply["building"]["status"], 0);
    EXPECT_LT(held(city::kDiamonds), diamonds);
    EXPECT_EQ(anna().last("psl")["level"], 2);
    EXPECT_EQ(anna().last("psl")["reward_content"]["rss"][std::to_string(city::kWood)], 2000);
    // The level's reward is paid out with it: row 100001 costs 290 food.
    EXPECT_EQ(held(city::kFood), food - 290 + 2000);

    // A running job sped up with diamonds ends now.
    const Json queueId = buildingQueue()["id"];
    ask("bu", {{"id", building(kSawmill)["id"]}, {"queueid", queueId}});
    const int64_t before = held(city::kDiamonds);
    EXPECT_EQ(ask("qabd", {{"queue_type", 1}, {"queue_id", queueId}})["flag"], true);
    EXPECT_EQ(building(kSawmill)["level"], 2);
    EXPECT_EQ(held(city::kDiamonds), before - 2);
    game().withPlayer(anna().uid, [&](Context& c) {
        EXPECT_EQ(city::diamondsForTime(c, 38), 2);
        EXPECT_EQ(city::diamondsForTime(c, 60), 8);  // the next larger item: the client's rule
        EXPECT_EQ(city::diamondsForTime(c, 30), 2);
        EXPECT_EQ(city::diamondsForTime(c, 86400 + 30), 1102);
    });
}

// A level that asks for items besides resources, done at once, takes what the bag holds of them and diamonds for the
// rest at their price, as its window prices it: the watchtower's sixteenth level asks for two builder's plans.
TEST_F(CityTest, AnUpgradeAtOnceBuysTheItemsThatTheBagLacks) {
    options.developedCities = true;
    constexpr int32_t kWatchtower = 100300;
    constexpr int32_t kPlans = 1080002;
    raiseBuilding(anna(), kHeadquarters, 16);
    raiseBuilding(anna(), kWatchtower, 15);
    giveItems(anna(), kPlans, 1 - itemsOf(anna(), kPlans));
    int64_t price = 0;
    game().withPlayer(anna().uid, [&](Context& c) {
        const Json& row = c.table("building")[kWatchtower + 15];
        ASSERT_EQ(row["item"].asString(), "1080002;2");
        const double percent = effects::total(c, 2000) + effects::total(c, 10025);
        const auto seconds = static_cast<int64_t>(row["time"].asDouble() / ((100 + percent) / 100));
        price = city::diamondsForTime(c, seconds) + c.table("item")[kPlans]["price"].asInt();
    });
    const int64_t diamonds = held(city::kDiamonds);
    const Json reply = ask("bui", {{"id", building(kWatchtower)["id"]}, {"queueid", 0}});
    ASSERT_EQ(reply["response_status"].asInt(200), 200) << reply;
    EXPECT_EQ(reply["building"]["level"], 16);
    EXPECT_EQ(itemsOf(anna(), kPlans), 0);
    EXPECT_EQ(held(city::kDiamonds), diamonds - price);
}

TEST_F(CityTest, TheLordsPowerIsWhatTheBuildingsGiveAndAGrowingOneIsTold) {
    // A new lord's power is that of the starting city and its troops, as the profile reply tells it.
    const auto tableSum = [&] {
        int64_t sum = 0;
        const Json state = stateOf(anna());
        game().withPlayer(anna().uid, [&](Context& c) {
            for (const Json& record : state["city"]["buildings"]) {
                const int64_t type = record["itemid"].asInt();
                sum += c.table("building")[type + record["level"].asInt() - 1]["power"].asInt();
            }
            for (const auto& [id, count] : state["army"]["troops"].members())
                sum += c.table("arms_des")[id]["power"].asInt() * count.asInt();
        });
        return sum;
    };
    const int64_t start = tableSum();
    ASSERT_GT(start, 0);
    EXPECT_EQ(ask("gu", {{"target_id", anna().uid}})["power"].asInt(), start);

    // A level more adds that level's share, and the client hears of it without asking.
    giveResource(anna(), city::kDiamonds, 100000);
    ask("bui", {{"id", building(kHeadquarters)["id"]}, {"queueid", 0}});
    advance(1000);
    const int64_t grown = tableSum();
    EXPECT_GT(grown, start);
    EXPECT_EQ(anna().last("ppower")["power"].asInt(), grown);
    EXPECT_EQ(ask("gu", {{"target_id", anna().uid}})["power"].asInt(), grown);

    // A building under construction gives nothing until it stands.
    const Json built = ask("bnc", {{"pos", 53}, {"itemid", kFarm}, {"queueid", buildingQueue()["id"]}});
    ASSERT_EQ(built["building"]["status"], 1) << built;
    EXPECT_EQ(ask("gu", {{"target_id", anna().uid}})["power"].asInt(), grown);
    advance(built["queue"]["endtime"].asInt() - built["queue"]["starttime"].asInt() + 1000);
    EXPECT_GT(tableSum(), grown);
    EXPECT_EQ(ask("gu", {{"target_id", anna().uid}})["power"].asInt(), tableSum());
}

TEST_F(CityTest, WhatTheBuildingsGrantIsEachCitysOwnAndFollowsItsUpgrades) {
    Client& bea = logIn("bea");
    const auto effectsOf = [&](const Client& lord) {
        std::map<int32_t, double> effects;
        game().withPlayer(lord.uid, [&](Context& c) { effects = city::buildingEffects(c); });
        return effects;
    };
    const auto before = effectsOf(anna());
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(effectsOf(bea), before);

    // A headquarters of the next level, which a new lord's free time finishes at once, grants more to its own lord
    // only.
    giveResource(anna(), city::kDiamonds, 100000);
    ask("bui", {{"id", building(kHeadquarters)["id"]}, {"queueid", 0}});
    advance(1000);
    ASSERT_EQ(building(kHeadquarters)["level"].asInt(), 2);
    const auto grown = effectsOf(anna());
    EXPECT_NE(grown, before);
    EXPECT_EQ(effectsOf(bea), before);
    EXPECT_EQ(effectsOf(anna()), grown);
}

// The free time is judged on the time that the window shows, fraction and all: the temple's fifth level, 310 s, at the
// 3 % that a worn blue cap gives, takes 300.97 s, which is past the 300 free seconds and is priced as 300 s.
TEST_F(CityTest, AnUpgradeAtOnceJustPastTheFreeTimeIsPricedForItsTimeAsItsWindowPricesIt) {
    constexpr int32_t kTemple = 103300;
    constexpr int32_t kCap = 320101;
    constexpr int32_t kBlueSteel = 300022;
    constexpr int32_t kBlueLinen = 300032;
    for (const auto& [material, count] : {std::pair{kBlueSteel, 2}, std::pair{kBlueLinen, 1}})
        ASSERT_TRUE(operate(anna(), "give to forge", {{"id", material}, {"count", count}})["given"].asBool());
    giveResource(anna(), city::kGold, 1000);
    giveResource(anna(), city::kDiamonds, 1000);
    const Json forge = ask("ob", Json::object());
    const auto stackOf = [&](int32_t material) {
        return std::to_string(forge["material"].find("material_id", material)->operator[]("id").asInt());
    };
    const Json made = ask("efi", {{"queueid", forge["equipment_forge_queue"]["id"]},
                                  {"equipment_id", kCap},
                                  {"materials", {{stackOf(kBlueSteel), 2}, {stackOf(kBlueLinen), 1}}}});
    ASSERT_EQ(made["response_status"].asInt(200), 200) << made;
    ASSERT_EQ(ask("ep", {{"position", 1}, {"equipment_id", made["equipment_key"]}})["response_status"].asInt(200), 200);
    buy(anna(), 1000425, 5);
    ASSERT_EQ(ask("ub", {{"type", 1}, {"building_id", kTemple}})["response_status"].asInt(200), 200);
    raiseBuilding(anna(), kHeadquarters, 9);
    raiseBuilding(anna(), kTemple, 4);

    double percent = 0;
    int64_t price = 0;
    game().withPlayer(anna().uid, [&](Context& c) {
        percent = effects::total(c, 2000) + effects::total(c, 10025);
        ASSERT_EQ(c.table("building")[kTemple + 4]["time"].asInt(), 310);
        ASSERT_EQ(c.player["user"]["free_time"].asInt(), 300);
        price = city::diamondsForTime(c, 300);
    });
    ASSERT_EQ(percent, 3);
    ASSERT_GT(price, 1);
    giveResource(anna(), city::kDiamonds, 100000);
    giveResource(anna(), city::kFood, 1'000'000);
    giveResource(anna(), city::kWood, 1'000'000);
    giveResource(anna(), city::kIron, 1'000'000);
    giveResource(anna(), city::kStone, 1'000'000);
    const int64_t diamonds = held(city::kDiamonds);
    const Json reply = ask("bui", {{"id", building(kTemple)["id"]}, {"queueid", 0}});
    ASSERT_EQ(reply["response_status"].asInt(200), 200) << reply;
    EXPECT_EQ(reply["building"]["level"], 5);
    EXPECT_EQ(diamonds - held(city::kDiamonds), price);
}

TEST_F(CityTest, ADevelopedCityHasEveryBuildingType) {
    options.developedCities = true;
    const Json reply = join();
    game().withPlayer(anna().uid, [&](Context& c) {
        for (const Json& type : c.table("building_des")) {
            EXPECT_NE(reply["buildings"].find("itemid", type["id"]), nullptr) << type["id"];
        }
        EXPECT_EQ(city::level(c, kHeadquarters), 15);
        EXPECT_GE(city::amount(c, city::kDiamonds), 100000);
    });
    EXPECT_EQ(reply["queue"]["building_queue"].size(), 2u);
}

TEST_F(CityTest, TheCityOutlastsARestart) {
    const Json queueId = buildingQueue()["id"];
    ask("bnc", {{"pos", 53}, {"itemid", kFarm}, {"queueid", queueId}});
    const Json before = stateOf(anna());
    const std::string uid = anna().uid;
    restart();
    client = nullptr;
    EXPECT_EQ(anna().uid, uid);
    EXPECT_EQ(join()["buildings"], before["city"]["buildings"]);
    EXPECT_EQ(join()["queue"]["building_queue"], city::describeQueues(before["queue"]["building_queue"]));
}

}  // namespace
}  // namespace test

namespace test {
namespace {

using namespace sandbox;

struct SpecialBuildingsTest : SandboxTest {
    SpecialBuildingsTest() { options.developedCities = true; }

    Json ask(const std::string& command, const Json& params = Json::object()) { return anna().ask(command, params); }
    Client& anna() { return client ? *client : *(client = &logIn("anna")); }
    static bool refused(const Json& reply) { return reply["response_status"].asInt(status::kOk) != status::kOk; }

    Client* client = nullptr;
};

constexpr int32_t kDragon = 810100;

// A new lord's first preset is open; the barracks offers the opening item for each of the others, which opens the
// lowest one still locked as it is bought, and as it is used from the bag.
struct NewLordPresetsTest : SandboxTest {};

TEST_F(NewLordPresetsTest, TheOpeningItemOpensTheLockedPresetsOneByOne) {
    Client& anna = logIn("anna");
    constexpr int32_t kOpening = 1000410;
    const auto statuses = [&] {
        std::vector<int64_t> list;
        const Json presets = anna.ask("gpmd")["presets_march_data_list"];
        for (const Json& preset : presets) list.push_back(preset["status"].asInt());
        return list;
    };
    ASSERT_EQ(statuses(), (std::vector<int64_t>{2, 0, 0}));

    buy(anna, kOpening, 1);
    EXPECT_EQ(anna.last("ppmds")["presets_id"], 2);
    EXPECT_EQ(anna.last("ppmds")["status"], 2);
    EXPECT_EQ(itemsOf(anna, kOpening), 0);
    EXPECT_EQ(statuses(), (std::vector<int64_t>{2, 2, 0}));

    giveItems(anna, kOpening, 2);
    EXPECT_EQ(anna.ask("ui", {{"item_id", kOpening}, {"item_nums", 1}})["item_nums"], 1);
    EXPECT_EQ(anna.last("ppmds")["presets_id"], 3);
    EXPECT_EQ(statuses(), (std::vector<int64_t>{2, 2, 2}));
    // With none left locked, the item opens nothing and stays in the bag.
    EXPECT_NE(anna.ask("ui", {{"item_id", kOpening}, {"item_nums", 1}})["response_status"].asInt(200), 200);
    EXPECT_EQ(itemsOf(anna, kOpening), 1);
}

TEST_F(SpecialBuildingsTest, ADevelopedPrisonHoldsTwoLordsWhoseHeroesAreToldApart) {
    const Json captives = ask("gcal", {{"target_uid", ""}})["capture_list"];
    ASSERT_EQ(captives.size(), 2u);
    const std::string first = captives.at(0)["hero_name"].asString();
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, captives.at(1)["hero_name"].asString());
    EXPECT_NE(captives.at(0)["nickname"], captives.at(1)["nickname"]);
    // The graveyard remembers the lord whom the prison executed by the same hero's name.
    const Json executed = ask("gci")["execute_list"];
    ASSERT_FALSE(executed.empty());
    const Json* same = captives.find("nickname", executed.at(0)["nickname"]);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ((*same)["hero_name"], executed.at(0)["hero_name"]);
    // The grave names that lord's rank in his alliance and his VIP level as his own profile tells them.
    const Json lord = ask("gu", {{"target_id", (*same)["capture_uid"]}});
    EXPECT_EQ(executed.at(0)["alliance_short_name"], lord["alliance_shortname"]);
    EXPECT_EQ(executed.at(0)["alliance_privilege"].asInt(), lord["privilege"].asInt());
    EXPECT_EQ(executed.at(0)["vip"].asInt(), lord["vip"].asInt());
}

TEST_F(SpecialBuildingsTest, ThePrisonListsItsCaptivesLordsAsTheyAreNow) {
    Client& bert = logIn("bert");
    ASSERT_TRUE(operate(bert, "hero taken", {{"by", anna().uid}})["taken"].asBool());
    rename(bert, "Bertram");
    const Json list = ask("gcal", {{"target_server_id", kServerId}, {"target_uid", anna().uid}})["capture_list"];
    const Json* held = list.find("capture_uid", bert.uid);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ((*held)["nickname"], "Bertram");
}

TEST_F(SpecialBuildingsTest, APortraitComposedInTheHallIsHeldAndItsMaterialsLeaveTheBag) {
    // A portrait that the hall sells for ten of its material.
    constexpr int32_t kPortrait = 5;
    constexpr int32_t kMaterial = 1080001;
    setItems(anna(), kMaterial, 12);
    const Json composed = ask("cir", {{"icon_id", kPortrait}});
    ASSERT_FALSE(refused(composed)) << composed;
    // The hall's list marks the portrait as new from the answer, and the compose button counts from the bag.
    EXPECT_NE(composed["image_resources_list"].find("id", kPortrait), nullptr)
        << "the answer does not hold the portrait";
    const Json bag = anna().last("pil")["item_list"];
    const Json* material = bag.find("item_id", kMaterial);
    ASSERT_NE(material, nullptr) << "the bag still shows the material that was spent";
    EXPECT_EQ((*material)["item_nums"], 2);
    EXPECT_TRUE(refused(ask("cir", {{"icon_id", kPortrait}})));
}

TEST_F(SpecialBuildingsTest, ThePrisonTheTemplesAndThePresetsKeepWhatIsDone) {
    // Her prison takes the heroes of two more lords, as when their marches lost against her city.
    const size_t held = ask("gcal", {{"target_uid", ""}})["capture_list"].size();
    Client& bert = logIn("bert");
    Client& carl = logIn("carl");
    for (const Client* lord : {&bert, &carl})
        ASSERT_TRUE(operate(*lord, "hero taken", {{"by", anna().uid}})["taken"].asBool()) << lord->uid;
    const auto captureOf = [&](const Client& lord) {
        const Json list = ask("gcal", {{"target_uid", ""}})["capture_list"];
        const Json* found = list.find("capture_uid", lord.uid);
        return found ? (*found)["id"] : Json();
    };
    const Json bertHeld = captureOf(bert);
    const Json carlHeld = captureOf(carl);
    EXPECT_EQ(ask("gcal", {{"target_uid", ""}})["capture_list"].size(), held + 2);
    EXPECT_EQ(ask("mchn", {{"capture_id", bertHeld}, {"hero_name", "Ser Bold"}})["hero_name"], "Ser Bold");
    EXPECT_EQ(ask("rca", {{"capture_id", carlHeld}})["capture_id"], carlHeld);
    EXPECT_TRUE(refused(ask("ec", {{"capture_id", carlHeld}})));
    const Json left = ask("gcal", {{"target_uid", anna().uid}})["capture_list"];
    ASSERT_EQ(left.size(), held + 1);
    EXPECT_EQ((*left.find("id", bertHeld))["hero_name"], "Ser Bold");

    // An execution waits for its time; the executed lord then lies in the graveyard.
    EXPECT_TRUE(refused(ask("ec", {{"capture_id", bertHeld}})));
    advance(2 * kHourMs);
    const size_t executed = ask("gci")["execute_list"].size();
    EXPECT_EQ(ask("ec", {{"capture_id", bertHeld}})["capture_id"], bertHeld);
    const Json graves = ask("gci")["execute_list"];
    ASSERT_EQ(graves.size(), executed + 1);
    EXPECT_EQ(graves.at(graves.size() - 1)["hero_name"], "Ser Bold");

    EXPECT_EQ(ask("gtl")["temple_list"].size(), 0u);
    // A blessing costs its offerings, which leave the bag.
    constexpr int32_t kTokens = 1080101;
    const auto tokens = [&] {
        int64_t held = 0;
        game().withPlayer(anna().uid, [&](Context& c) { held = items::count(c, kTokens); });
        return held;
    };
    setItems(anna(), kTokens, 0);
    EXPECT_TRUE(refused(ask("tc", {{"temple_id", 2}})));
    buy(anna(), kTokens, 1000);
    const Json composed = ask("tc", {{"temple_id", 2}});
    EXPECT_EQ(composed["temple_list"].at(0)["temple_id"], 2);
    // The answer names the temple just composed.
    EXPECT_EQ(composed["temple_id"], 2);
    EXPECT_EQ(tokens(), 1000 - 3);
    EXPECT_EQ(anna().last("pil")["item_list"].find("item_id", kTokens)->operator[]("item_nums"), 1000 - 3);
    EXPECT_TRUE(refused(ask("tc", {{"temple_id", 2}})));
    EXPECT_TRUE(refused(ask("tc", {{"temple_id", 99}})));
    // The Blessing of the Fields: farms yield a tenth more of what they make, beside the other effects on food (the
    // active VIP level's among them), so the yield grows by a tenth of the farms' own.
    double food = 0;
    double farms = 0;
    game().withPlayer(anna().uid, [&](Context& c) {
        food = city::productionPerHour(c, city::kFood);
        // What the farms make before the effects that add to it, by their share in percent.
        const auto totals = effects::totals(c);
        double added = 0;
        for (const Json& id :
             c.table("resources_tier")[static_cast<int64_t>(city::kFood)]["effect_production_add"].split('|')) {
            if (const auto found = totals.find(static_cast<int32_t>(id.asInt())); found != totals.end())
                added += found->second;
        }
        farms = food * 100 / (100 + added);
    });
    ask("tc", {{"temple_id", 1}});
    game().withPlayer(anna().uid, [&](Context& c) {
        EXPECT_GT(food, 0);
        EXPECT_NEAR(city::productionPerHour(c, city::kFood), food + farms * 0.1, 1e-6);
    });
    // The effect totals give each blessing as the temples' share, the Blessing of the Fields' tenth among them.
    std::map<int32_t, double> blessed;
    game().withPlayer(anna().uid, [&](Context& c) { blessed = city::templeEffects(c); });
    ASSERT_EQ(blessed.size(), 2u);
    EXPECT_TRUE(std::ranges::any_of(blessed, [](const auto& effect) { return effect.second == 10; }));
    const Json totals = ask("gel")["effect"];
    for (const auto& [id, amount] : blessed) {
        const Json* record = totals.find("effect_id", id);
        ASSERT_NE(record, nullptr) << id;
        EXPECT_EQ((*record)["detail_percent_avatar"].asDouble() + (*record)["detail_value_avatar"].asDouble(), amount);
    }

    // A developed lord has a saved preset, an open blank one and a locked one; saving the blank one is free, saving
    // it again and resetting it cost their items, or their price in diamonds.
    const Json list = ask("gpmd")["presets_march_data_list"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(0)["status"], 1);
    EXPECT_EQ(list.at(1)["status"], 2);
    EXPECT_EQ(list.at(2)["status"], 0);
    const auto diamonds = [&] {
        int64_t held = 0;
        game().withPlayer(anna().uid, [&](Context& c) { held = city::amount(c, city::kDiamonds); });
        return held;
    };
    const int64_t before = diamonds();
    ask("pmu",
        {{"presets_id", 2}, {"name", "Vanguard"}, {"troops", Json::array({{{"solder_id", 1}, {"precent", 100}}})}});
    EXPECT_EQ(anna().last("ppmds")["name"], "Vanguard");
    EXPECT_EQ(anna().last("ppmds")["status"], 1);
    EXPECT_EQ(ask("gpmd")["presets_march_data_list"].at(1)["name"], "Vanguard");
    EXPECT_EQ(diamonds(), before);
    buy(anna(), 1000412, 1);
    ask("pmr", {{"presets_id", 2}});
    EXPECT_EQ(anna().last("ppmds")["status"], 2);
    // The preset reset is the same record as the list has it.
    EXPECT_EQ(anna().last("ppmds")["id"], list.at(1)["id"]);
    EXPECT_EQ(ask("gpmd")["presets_march_data_list"].at(1)["id"], list.at(1)["id"]);
    EXPECT_EQ(diamonds(), before);
    ask("pmu", {{"presets_id", 2}, {"name", "Rearguard"}});
    ask("pmu", {{"presets_id", 2}, {"name", "Vanguard"}});
    EXPECT_LT(diamonds(), before);
    EXPECT_TRUE(refused(ask("pmu", {{"presets_id", 3}})));
    EXPECT_TRUE(refused(ask("pmu", {{"presets_id", 9}})));
}

TEST_F(SpecialBuildingsTest, ASaveOfAPresetThatChangesNothingTakesNothing) {
    const auto diamonds = [&] {
        int64_t held = 0;
        game().withPlayer(anna().uid, [&](Context& c) { held = city::amount(c, city::kDiamonds); });
        return held;
    };
    // The developed lord's saved preset, as its editor sends it: the shares in ascending order of the soldiers.
    const Json saved = ask("gpmd")["presets_march_data_list"].at(0);
    ASSERT_EQ(saved["status"], 1);
    const auto save = [&](const char* name, int32_t cavalry) {
        return ask("pmu", {{"presets_id", 1},
                           {"name", name},
                           {"icon", saved["icon"]},
                           {"hero_id", saved["hero_id"]},
                           {"troops", Json::array({{{"solder_id", 201205}, {"precent", 20}},
                                                   {{"solder_id", 201305}, {"precent", cavalry}}})},
                           {"monster", Json::array()}});
    };
    setItems(anna(), 1000411, 0);
    const int64_t before = diamonds();
    EXPECT_FALSE(refused(save(saved["name"].asString().c_str(), 40)));
    EXPECT_EQ(diamonds(), before);
    EXPECT_EQ(anna().last("ppmds")["status"], 1);
    // A change costs its item's price once; the same save again, as a tap after an answer that came too late, none.
    EXPECT_FALSE(refused(save("Lancers", 50)));
    EXPECT_EQ(diamonds(), before - 100);
    EXPECT_FALSE(refused(save("Lancers", 50)));
    EXPECT_EQ(diamonds(), before - 100);
    EXPECT_EQ(ask("gpmd")["presets_march_data_list"].at(0)["troops"].at(1)["precent"], 50);
}

TEST_F(SpecialBuildingsTest, ABeastIsUnlockedRaisedFedAndSetOnTheWall) {
    const auto beast = [&](int32_t id) {
        const Json list = ask("gbl")["beast_list"];
        const Json* found = list.find("beast_id", id);
        return found ? *found : Json();
    };
    // The dragon's first quality asks for the bestiary at level 2 and 20 of its item, which it takes; a beast
    // that is not raised has no record: the client counts every record as a raised beast.
    constexpr int32_t kEvolutionItem = 1080001;
    setItems(anna(), kEvolutionItem, 19);
    EXPECT_TRUE(refused(ask("usb", {{"beast_id", kDragon}})));
    EXPECT_TRUE(beast(kDragon).isNull());
    EXPECT_EQ(itemsOf(anna(), kEvolutionItem), 19);
    setItems(anna(), kEvolutionItem, 20);
    EXPECT_EQ(ask("usb", {{"beast_id", kDragon}})["quality"], 1);
    EXPECT_EQ(itemsOf(anna(), kEvolutionItem), 0);
    EXPECT_EQ(beast(kDragon)["status"], 0);
    EXPECT_TRUE(refused(ask("usb", {{"beast_id", kDragon}})));
    EXPECT_TRUE(refused(ask("usbq", {{"beast_id", kDragon}})));  // it must reach level 5 first
    for (int32_t feeding = 0; feeding < 3; ++feeding) EXPECT_FALSE(refused(ask("fsb", {{"beast_id", kDragon}})));
    EXPECT_EQ(ask("gsbff")["free_num"], 0);
    EXPECT_TRUE(refused(ask("fsb", {{"beast_id", kDragon}})));
    EXPECT_EQ(beast(kDragon)["level"], 2);  // 300 experience: level 2 begins at 100

    // The first roll of the quality that it was raised to is the one on trial ("evolve_quality" -1).
    const Json rolled = ask("rsbtep", {{"beast_id", kDragon}, {"evolve_quality", -1}});
    ASSERT_EQ(rolled["tmp_evolve_property"].size(), 1u);
    ask("lsbtep", {{"beast_id", kDragon}, {"id", Json::array({3200})}, {"evolve_quality", -1}});
    // With its only attribute locked, a new roll would keep everything and take its runes: it is refused first, and
    // the roll on trial stays as it was.
    constexpr int32_t kBindingRune = 1000403;
    setItems(anna(), kBindingRune, 5);
    EXPECT_EQ(ask("rsbtep", {{"beast_id", kDragon}, {"evolve_quality", -1}})["response_c"], 111011);
    EXPECT_EQ(itemsOf(anna(), kBindingRune), 5);
    EXPECT_EQ(beast(kDragon)["tmp_evolve_property"].at(0)["value"], rolled["tmp_evolve_property"].at(0)["value"]);
    EXPECT_EQ(ask("ssbtep", {{"beast_id", kDragon}, {"evolve_quality", -1}})["evolve_property"].size(), 1u);
}

TEST_F(SpecialBuildingsTest, ABeastOnTheWallIsNoLongerAtHome) {
    constexpr int32_t kWolf = 800001;  // the developed lord's beast, at home
    const auto status = [&](int32_t id) {
        const Json list = ask("gbl")["beast_list"];
        const Json* found = list.find("beast_id", id);
        return found ? (*found)["status"].asInt() : -1;
    };
    ASSERT_EQ(status(kWolf), 0);
    EXPECT_TRUE(refused(ask("mdfa", {{"field_id", 1}, {"monster_id", 810200}})));
    EXPECT_EQ(ask("mdfa", {{"field_id", 1}, {"monster_id", kWolf}})["monster_id"], kWolf);
    EXPECT_EQ(status(kWolf), 2);
    EXPECT_EQ(ask("gmdi")["monster_defenses"].at(0)["monster_id"], kWolf);
    // A guard holds one field.
    EXPECT_TRUE(refused(ask("mdfa", {{"field_id", 2}, {"monster_id", kWolf}})));
    EXPECT_EQ(ask("mdfca", {{"field_id", 1}})["monster_id"], 0);
    EXPECT_EQ(status(kWolf), 0);
    EXPECT_TRUE(refused(ask("mdfa", {{"field_id", 4}, {"monster_id", kWolf}})));
}

}  // namespace
}  // namespace test
