#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/PlayerFixture.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kPlacesTeleport = 1000011;  // 800 gems
constexpr int32_t kPlacesSpeedUp = 1010103;

class PlacesTest : public PlayerFixture {
protected:
    static bool refused(const Json& reply) { return reply["response_status"].asInt(status::kOk) != status::kOk; }
    void giveTeleports(int64_t count) { buy(anna, kPlacesTeleport, count); }
    world::Place home() {
        const Json village = stateOf(anna)["village"];
        return {static_cast<int32_t>(village["x"].asInt()), static_cast<int32_t>(village["y"].asInt()), kServerId};
    }
    /// The nearest tile east of the city that nothing stands on.
    world::Place freeTile() {
        const world::Place from = home();
        int32_t step = 2;
        while (!anna.ask("gmtd", {{"x", from.x + step}, {"y", from.y}, {"server_id", kServerId}})["map_data"].empty())
            step += 2;
        return {from.x + step, from.y, kServerId};
    }
    Json move(const world::Place& to, int32_t item, bool purchase) {
        return anna.ask("mm", {{"x", to.x},
                               {"y", to.y},
                               {"server_id", to.serverId},
                               {"itemid", item},
                               {"purchase", purchase},
                               {"item_key", 0}});
    }
};

TEST_F(PlacesTest, TheSearchOffersEveryKindOfTheTableInItsOrder) {
    const Json offered = anna.ask("omaasc");
    ASSERT_TRUE(offered["search_ids"].isArray());
    EXPECT_EQ(offered["search_ids"].size(), 6U);
    EXPECT_EQ(offered["search_ids"].at(0), 1);
    EXPECT_EQ(offered["search_ids"].at(5), 6);
}

TEST_F(PlacesTest, AMoveSpendsAHeldTeleportOrItsPriceAndARefusedMoveSpendsNothing) {
    giveTeleports(1);
    const world::Place first = freeTile();
    ASSERT_FALSE(refused(move(first, kPlacesTeleport, false)));
    EXPECT_EQ(items(kPlacesTeleport), 0);
    EXPECT_EQ(home(), first);
    EXPECT_EQ(anna.ask("gmtd", {{"x", first.x}, {"y", first.y}, {"server_id", kServerId}})["map_data"].at(0)["type"],
              world::kCity);

    // None held: a move without buying is refused, one that buys costs the price.
    const world::Place second = freeTile();
    EXPECT_EQ(move(second, kPlacesTeleport, false)["response_c"], items::kNotEnoughItems);
    EXPECT_EQ(home(), first);
    setDiamonds(1000);
    ASSERT_FALSE(refused(move(second, kPlacesTeleport, true)));
    EXPECT_EQ(held(city::kDiamonds), 200);
    EXPECT_EQ(home(), second);

    // Onto a taken tile, with an item that moves no city, or short of gems: refused, and nothing is spent.
    giveTeleports(1);
    // The city itself stands on its tile now.
    EXPECT_TRUE(refused(move(second, kPlacesTeleport, false)));
    EXPECT_TRUE(refused(move(freeTile(), kPlacesSpeedUp, false)));
    setDiamonds(100);
    EXPECT_TRUE(refused(move(freeTile(), kPlacesTeleport, true)));
    EXPECT_EQ(items(kPlacesTeleport), 1);
    EXPECT_EQ(held(city::kDiamonds), 100);
    EXPECT_EQ(home(), second);
}

}  // namespace
}  // namespace test
