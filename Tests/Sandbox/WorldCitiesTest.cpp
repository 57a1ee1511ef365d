// What the map tells of a lord's city or camp, the alliances' lords who settle round a developed city, and the price
// of scouting a city.

#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

// Logs one lord in among developed cities and reads the map through her eyes. The fixture scans
// the tiles round her city and hands the tests copies of their descriptions, which they filter for
// a target and then check against the replies to her requests. Those copies do not follow later
// changes, so a test scans again after an action that alters the map. Gold is likewise read afresh
// on each call, before and after a paid action.
class WorldCitiesTest : public SandboxTest {
protected:
    // Members are initialised in the order they are declared, so the option is set before logIn
    // runs below. Swapping the two would log anna in while the option still had its earlier value.
    bool developed = options.developedCities = true;
    Client& anna = logIn("anna");

    world::Place home() {
        world::Place place;
        game().withPlayer(anna.uid, [&](Context& c) { place = world::cityOf(c); });
        return place;
    }
    /// The tiles of cities and camps within reach of anna's city, as the map describes them.
    std::vector<Json> lordsNearby(int32_t reach = 8) {
        std::vector<Json> found;
        const world::Place city = home();
        game().withPlayer(anna.uid, [&](Context& c) {
            // The scan covers a square centred on her city: a reach of 8 gives 17 by 17, or 289
            // tiles.
            for (int32_t dx = -reach; dx <= reach; ++dx) {
                for (int32_t dy = -reach; dy <= reach; ++dy) {
                    const Json tile = world::tileAt(c, {city.x + dx, city.y + dy, kServerId});
                    const int64_t type = tile["type"].asInt();
                    // Tiles that anna holds are left out, her own city at the centre among them,
                    // so the counts cover other lords only.
                    if ((type == world::kCity || type == world::kCamp) && tile["occupied"] != anna.uid)
                        found.push_back(tile);
                }
            }
        });
        return found;
    }
    int64_t gold() {
        int64_t amount = 0;
        game().withPlayer(anna.uid, [&](Context& c) { amount = city::amount(c, city::kGold); });
        return amount;
    }
};

TEST_F(WorldCitiesTest, LordsOfAnOpenAndOfAClosedAllianceSettleNearAndAThirdCamps) {
    int32_t open = 0, closed = 0, camps = 0, titled = 0;
    for (const Json& tile : lordsNearby()) {
        if (tile["type"].asInt() == world::kCamp) {
            ++camps;
            EXPECT_EQ(tile["alliance_short_name"], "AMB");
            EXPECT_FALSE(tile["occupied_name"].asString().empty());
            continue;
        }
        // Counted before the alliance check below, so a titled lord without an alliance still
        // counts.
        if (!tile["kingdom_titles"].isNull()) ++titled;
        if (tile["occupied_alliance"].asString().empty()) continue;
        EXPECT_FALSE(tile["alliance_name"].asString().empty());
        EXPECT_EQ(tile["scout_effect_id"], 2130);
        // The price grows with the city's level: a level 5 city must show 1000.
        EXPECT_EQ(tile["scout_effect_value"].asInt(), tile["level"].asInt() * 200);
        (tile["is_open"].asInt() == 1 ? open : closed) += 1;
    }
    EXPECT_EQ(open, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(camps, 1);
    // The king named a marshal among the neighbours.
    EXPECT_EQ(titled, 1);

    // Anna joins the open alliance: the map tells her city's alliance, and her rank in it, as the others see it.
    std::string openAlliance;
    for (const Json& tile : lordsNearby()) {
        if (tile["type"].asInt() == world::kCity && tile["is_open"].asInt() == 1)
            openAlliance = tile["occupied_alliance"].asString();
    }
    ASSERT_FALSE(openAlliance.empty());
    ASSERT_NE(anna.ask("ja", {{"alliance_id", openAlliance}})["response_status"], status::kLogicError);
    game().withPlayer(anna.uid, [&](Context& c) {
        // home() enters withPlayer again from inside this callback, so the check relies on such
        // calls being nestable.
        const Json own = world::tileAt(c, home());
        EXPECT_EQ(own["occupied_alliance"], openAlliance);
        EXPECT_EQ(own["privilege"], 1);
    });

    // Her marches now carry her alliance, and the alliance of the lord whose city they go to.
    Json closedCity;
    for (const Json& tile : lordsNearby()) {
        const std::string held = tile["occupied_alliance"].asString();
        // With one open and one closed alliance counted above, a city held by any alliance but
        // hers belongs to the closed one.
        if (tile["type"].asInt() == world::kCity && !held.empty() && held != openAlliance) closedCity = tile;
    }
    ASSERT_FALSE(closedCity.isNull());
    const Json march = anna.ask("s", {{"endX", closedCity["x"]},
                                      {"endY", closedCity["y"]},
                                      {"to_server", kServerId},
                                      {"march_type", 6},
                                      {"queueid", stateOf(anna)["marches"]["slots"].at(0)["id"]}});
    EXPECT_EQ(march["aid"], openAlliance);
    game().withPlayer(anna.uid, [&](Context& c) {
        EXPECT_EQ(march["a_name"], alliance::nameOf(c, openAlliance));
        EXPECT_EQ(march["alliance_shortname"], world::tileAt(c, home())["alliance_short_name"]);
    });
    // The comparison above would also hold if both short names were empty; this rules that out.
    EXPECT_FALSE(march["alliance_shortname"].asString().empty());
    EXPECT_EQ(march["target_aid"], closedCity["occupied_alliance"]);
    EXPECT_NE(march["target_aid"], openAlliance);
}

TEST_F(WorldCitiesTest, ScoutingACityCostsGoldByItsLevelAndIsRefusedWhenShort) {
    Json target;
    for (const Json& tile : lordsNearby()) {
        // Only a city with no guard is taken, and the last match in the scan wins.
        if (tile["type"].asInt() == world::kCity && tile["is_guard"].asInt() == 0) target = tile;
    }
    ASSERT_FALSE(target.isNull());
    // Slot ids are read from the state at each call. The second attempt needs another slot, as no
    // time passes for the first march to come home.
    const auto scout = [&](size_t slot) {
        return anna.ask("s", {{"endX", target["x"]},
                              {"endY", target["y"]},
                              {"to_server", kServerId},
                              {"march_type", 6},
                              {"queueid", stateOf(anna)["marches"]["slots"].at(slot)["id"]}});
    };
    const int64_t before = gold();
    const int64_t price = target["scout_effect_value"].asInt();
    // A price of zero would let the gold check below pass without anything being charged.
    ASSERT_GT(price, 0);
    ASSERT_NE(scout(0)["response_status"], status::kLogicError);
    EXPECT_EQ(gold(), before - price);

    // Adding the negative of what she holds leaves exactly zero, so a positive price cannot be
    // met.
    giveResource(anna, city::kGold, -gold());
    EXPECT_EQ(scout(1)["response_status"], status::kLogicError);
    // Status 0 is an idle slot: the refusal must not leave a march behind.
    EXPECT_EQ(stateOf(anna)["marches"]["slots"].at(1)["status"], 0);
}

}  // namespace
}  // namespace test
