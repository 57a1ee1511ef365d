#include "Sandbox/Features/City.h"
#include "Sandbox/Refusal.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace {

using sandbox::Json;
using test::SandboxTest;

class WarehouseTest : public test::SandboxTest {
protected:
    WarehouseTest() { options.developedCities = true; }
};

TEST_F(WarehouseTest, TheProtectedAmountsAreKeptUpToTheWarehousesCapacity) {
    Client& anna = logIn("anna");
    const Json reply = anna.ask("srp", {{"protect", {{"600003", "600"}, {"600001", "300"}}}});
    ASSERT_EQ(reply["response_status"], sandbox::status::kOk);
    EXPECT_EQ(reply["user_resource"].size(), 2U);
    EXPECT_EQ(reply["user_resource"][0]["rss_id"], 600001);
    EXPECT_EQ(reply["user_resource"][0]["rss_protect"], 300);

    // More than the warehouse holds, a negative amount and an unknown resource are refused, and change nothing.
    for (const Json& protect : {Json{{"600003", "99999999999"}}, Json{{"600003", "-5"}}, Json{{"12", "5"}}}) {
        EXPECT_NE(anna.ask("srp", {{"protect", protect}})["response_status"], sandbox::status::kOk);
    }
    EXPECT_EQ(stateOf(anna)["warehouse"]["protect"]["600003"], 600);

    // The next join's resource list carries them.
    restart();
    Client& again = logIn("anna");
    bool found = false;
    const Json join = again.last("ejzh");
    for (const Json& entry : join["resource"]) {
        if (entry["rss_id"] == 600003) found = entry["rss_protect"] == 600;
    }
    EXPECT_TRUE(found);
}

/// What a lord's game was told went from her city (the "-" notices of resources), by resource id.
template <class Client>
Json resourcesTakenFrom(const Client& client) {
    Json taken = Json::object();
    for (const Json& frame : client.frames) {
        if (frame["cmd"] != "pmt" || frame["params"]["params"]["symbol"] != "-") continue;
        for (const auto& [id, amount] : frame["params"]["params"]["rss"].members()) taken[id] = amount;
    }
    return taken;
}

// What the warehouse protects stays in the city when a march plunders it; the rest is plundered as ever.
TEST_F(SandboxTest, APlunderTakesNoneOfWhatTheWarehouseProtects) {
    Client& anna = logIn("anna");
    raiseBuilding(anna, 100200, 1);
    const int64_t food = resourceOf(anna, sandbox::city::kFood);
    ASSERT_GT(food, 0);
    const std::string protect = std::to_string(food + 1000);
    ASSERT_EQ(anna.ask("srp", {{"protect", {{std::to_string(sandbox::city::kFood), protect}}}})["response_status"],
              sandbox::status::kOk);

    const Json attack = neighbourAttacks(anna, 5000);
    ASSERT_GT(attack["endtime"].asInt(), 0) << attack;
    advance(attack["endtime"].asInt() - attack["starttime"].asInt());
    anna.ask("ost");
    const Json taken = resourcesTakenFrom(anna);
    EXPECT_GT(taken[std::to_string(sandbox::city::kWood)].asInt(), 0) << taken;
    EXPECT_FALSE(taken.has(std::to_string(sandbox::city::kFood))) << taken;
    EXPECT_GE(resourceOf(anna, sandbox::city::kFood), food);
}

}  // namespace
