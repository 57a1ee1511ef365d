/*
 * Checks what the "ost" list tells a lord about marches coming at her city, and what raising the
 * tower past level 15 takes from the bag. The tests act through client commands, then read the
 * result from the replies, the stored state or a player's context. The march tests launch an
 * attack first and ask for the list while it is still under way; one then moves the clock past the
 * arrival to see the list empty.
 */
#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kWatchtower = 100300;
constexpr int32_t kBuildersPlans = 1080002;

class WatchtowerTest : public SandboxTest {
protected:
    // Members are initialised in the order they are declared, so the option is set before the
    // login below; swapped, anna would log in without it.
    bool developed = options.developedCities = true;
    Client& anna = logIn("anna");

    // Reads another lord's march slots by switching from anna's context to his, so he needs no
    // client of his own.
    Json slotsOf(const std::string& uid) {
        Json slots;
        game().withPlayer(anna.uid, [&](Context& c) {
            Context lord = c.as(uid);
            slots = marches::slots(lord);
        });
        return slots;
    }

    // Gives the first building of that type, or a null Json when the city has none, which callers
    // must check.
    Json building(int32_t type) {
        const Json state = stateOf(anna);
        for (const Json& record : state["city"]["buildings"]) {
            if (record["itemid"].asInt() == type) return record;
        }
        return {};
    }
};

TEST_F(WatchtowerTest, ANeighboursAttackIsListedUntilItArrivesAndFights) {
    const std::string lord = neighbourAttacks(anna, 50)["uid"].asString();
    const Json list = anna.ask("ost")["list"];
    ASSERT_EQ(list.size(), 1U);
    const Json& march = list.at(0);
    EXPECT_EQ(march["uid"].asString(), lord);
    EXPECT_EQ(march["march_type"], 4);
    EXPECT_EQ(march["march_content"][kMilitia], 50);
    world::Place home;
    game().withPlayer(anna.uid, [&](Context& c) { home = world::cityOf(c); });
    EXPECT_EQ(march["endX"], home.x);
    EXPECT_EQ(march["endY"], home.y);

    // Nobody plays him, so his march arrives when the tower looks again after its time: it fights and turns home.
    advance(march["endtime"].asInt() - march["starttime"].asInt() + kSecondMs);
    // The empty list still says a page that holds it.
    const Json none = anna.ask("ost");
    EXPECT_EQ(none["list"].size(), 0U);
    EXPECT_EQ(none["item_count"], 0);
    EXPECT_EQ(none["per_page_limit"], 1);
    const Json slots = slotsOf(lord);
    // The same lord's march is now looked up as type 7 instead of 4, and a non-zero battle status
    // shows that it fought before turning back.
    const Json* back = slots.find("march_type", 7);
    ASSERT_NE(back, nullptr);
    EXPECT_NE((*back)["battle_status"].asInt(), 0);
}

TEST_F(RivalAlliancesTest, TheTowerShowsAnAttackerByTheNameAndHeroThatHeHasNow) {
    world::Place home;
    game().withPlayer(anna.uid, [&](Context& c) { home = world::cityOf(c); });
    const Json attack = march(carl, home, 4, 50, 0, {{"general", true}});
    ASSERT_EQ(attack["response_status"].asInt(200), 200) << attack;
    // Both names change after the march has set out, so a list that kept the names from its
    // departure would fail here.
    rename(carl, "Carolus");
    setResource(carl, city::kDiamonds, 100000);
    ASSERT_EQ(carl.ask("mhn", {{"hero_name", "Wulfric"}, {"use_item", false}})["hero_name"], "Wulfric");
    const Json list = anna.ask("ost")["list"];
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list.at(0)["nickname"], "Carolus");
    EXPECT_EQ(list.at(0)["hero_name"], "Wulfric");
    EXPECT_EQ(list.at(0)["alliance_shortname"], "RDH");
}

TEST_F(WatchtowerTest, ItsHighestLevelsNeedBuildersPlansWhichTheUpgradeTakes) {
    // The headquarters stands high enough for the tower to grow past level 15.
    raiseBuilding(anna, 100000, 20);
    ASSERT_EQ(buildingLevel(anna, kWatchtower), 15);
    const Json tower = building(kWatchtower);
    ASSERT_FALSE(tower.isNull());
    const Json before = stateOf(anna);
    const Json queue = before["queue"]["building_queue"].at(0)["id"];
    // An upgrade in the queue needs the plans in the bag; one done at once buys those that the bag lacks
    // (CityTest).
    const Json refused = anna.ask("bu", {{"id", tower["id"]}, {"queueid", queue}});
    EXPECT_EQ(refused["response_c"], items::kNotEnoughItems);
    EXPECT_EQ(stateOf(anna)["city"], before["city"]);
    // Starts at -1, a count that no bag can give, so a callback that never ran could not pass for
    // a result.
    int64_t left = -1;
    // One more than the upgrade takes: 3 bought and 1 left means that level 16 used 2.
    buy(anna, kBuildersPlans, 3);
    const Json done = anna.ask("bui", {{"id", tower["id"]}});
    EXPECT_EQ(done["building"]["level"], 16);
    game().withPlayer(anna.uid, [&](Context& c) { left = items::count(c, kBuildersPlans); });
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(anna.last("pil").isNull());
}

}  // namespace
}  // namespace test
