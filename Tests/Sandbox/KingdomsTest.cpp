#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

class KingdomsTest : public SandboxTest {
protected:
    KingdomsTest() { options.developedCities = true; }

    std::string kingOf(Client& client) {
        client.ask("gki", {{"server_id", kServerId}});
        return client.last("pkwi")["kingdom_uid"].asString();
    }
};

TEST_F(KingdomsTest, TheFirstDevelopedLordWhoJoinsRulesTheKingdomNotANeighbourNorTheNextLord) {
    Client& anna = logIn("anna");
    EXPECT_EQ(kingOf(anna), anna.uid);
    Client& bruno = logIn("bruno");
    EXPECT_EQ(kingOf(bruno), anna.uid);
    // Only the king gives titles.
    const Json title{{"server_id", kServerId}, {"target_uid", bruno.uid}, {"kingdom_title", 2}};
    EXPECT_EQ(bruno.ask("skt", title)["response_status"], status::kLogicError);
    EXPECT_NE(anna.ask("skt", title)["kingdom_title_list"].find("uid", bruno.uid), nullptr);
}

// The server list tells each kingdom's founding as a moment of the world's clock, so that the map's age of every
// kingdom grows as the days pass, as its own kingdom's does.
TEST_F(KingdomsTest, EveryKingdomOfTheServerListGrowsOlderWithTheDays) {
    Client& anna = logIn("anna");
    const Json before = anna.ask("gsl")["list"];
    advance(3 * kDayMs);
    const Json after = anna.ask("gsl")["list"];
    ASSERT_EQ(before.size(), after.size());
    ASSERT_GE(before.size(), 3u);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after.at(i)["id"], before.at(i)["id"]);
        EXPECT_EQ(after.at(i)["activate_time"], before.at(i)["activate_time"]) << after.at(i);
    }
}

}  // namespace
}  // namespace test
