#include "Sandbox/Refusal.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace {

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

}  // namespace
