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

}  // namespace
}  // namespace test
