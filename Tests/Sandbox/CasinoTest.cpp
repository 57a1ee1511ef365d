// The casino of a developed city: attacks for free or for chips, the chest that the beaten monster leaves, the halls
// that tickets open and the refusals that change nothing.

#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kOpenEvent = 1;
constexpr int32_t kLockedEvent = 2;
constexpr int32_t kChips = 1040800;  // a hundred chips
constexpr int32_t kSilverTicket = 1020801;
constexpr int32_t kCost = 100;
constexpr int32_t kTimesMax = 5;
constexpr int64_t kDevelopedChips = 3000;
constexpr int64_t kUsedAlready = 111004;

struct CasinoTest : SandboxTest {
    CasinoTest() { options.developedCities = true; }

    Json ask(const std::string& command, const Json& params = Json::object()) { return anna().ask(command, params); }
    Client& anna() { return client ? *client : *(client = &logIn("anna")); }
    static bool refused(const Json& reply) { return reply["response_status"].asInt(status::kOk) != status::kOk; }

    Json attack(bool free, int32_t event = kOpenEvent) { return ask("cre", {{"casino_id", event}, {"is_free", free}}); }
    Json event(int32_t id = kOpenEvent) { return *ask("gcin")["casino_list"].find("id", id); }
    int64_t chips() { return ask("gcin")["user_casino"]["chips"][kChips].asInt(); }
    int64_t held(int32_t itemId) {
        int64_t count = 0;
        game().withPlayer(anna().uid, [&](Context& c) { count = items::count(c, itemId); });
        return count;
    }
    void give(int32_t itemId, int64_t count) { buy(anna(), itemId, count); }
    void buyChips(int64_t hundreds) {
        give(kChips, hundreds);
        ASSERT_FALSE(refused(ask("ui", {{"item_id", kChips}, {"item_nums", hundreds}})));
    }
    void spendChips() { operate(anna(), "give casino chips", {{"count", -chips()}}); }
    /// Attacks with chips until the monster is beaten.
    void beatMonster() {
        while (event()["times"].asInt() < kTimesMax) ASSERT_FALSE(refused(attack(false)));
    }

    Client* client = nullptr;
};

TEST_F(CasinoTest, AFreeAttackADayThenChipsAndWithNeitherTheAttackIsRefused) {
    const Json casino = ask("gcin");
    ASSERT_EQ(casino["casino_list"].size(), 2u);
    EXPECT_EQ(event()["status"], 0);
    EXPECT_EQ(casino["user_casino"]["free_times"], 1);

    const Json first = attack(true);
    ASSERT_FALSE(refused(first));
    EXPECT_EQ(first["user_casino"]["free_times"], 0);
    EXPECT_EQ(first["casino_item"]["times"], 1);
    const Json& prize = first["reward_content"]["item_array"].at(0);
    EXPECT_GE(held(static_cast<int32_t>(prize["id"].asInt())), 1);

    // A developed lord has chips left; with none and no free attack, the attack is refused and nothing moves.
    EXPECT_EQ(chips(), kDevelopedChips);
    spendChips();
    EXPECT_TRUE(refused(attack(true)));
    EXPECT_TRUE(refused(attack(false)));
    EXPECT_EQ(event()["times"], 1);
    // With chips at hand, a second free attack is refused as the day's free attack used, and takes no chips.
    buyChips(1);
    const Json again = attack(true);
    EXPECT_EQ(again["response_c"], kUsedAlready) << again;
    EXPECT_EQ(chips(), kCost);
    spendChips();

    // Chips come from their items; an attack takes the event's cost.
    buyChips(2);
    EXPECT_EQ(chips(), 2 * kCost);
    const Json paid = attack(false);
    ASSERT_FALSE(refused(paid));
    EXPECT_EQ(paid["user_casino"]["chips"][kChips], kCost);
    EXPECT_EQ(paid["casino_item"]["times"], 2);

    // A locked event and one that is not there take nothing.
    EXPECT_TRUE(refused(attack(false, kLockedEvent)));
    EXPECT_TRUE(refused(attack(false, 7)));
    EXPECT_EQ(chips(), kCost);

    advance(kDayMs);
    EXPECT_EQ(ask("gcin")["user_casino"]["free_times"], 1);
}

TEST_F(CasinoTest, TheBeatenMonsterLeavesAChestWhosePicksArePaidOutOnTheClaim) {
    beatMonster();
    Json chest = event()["chest"];
    ASSERT_EQ(chest["status"], 0);
    ASSERT_EQ(chest["content"].size(), 3u);
    // A box not yet opened holds no reward.
    EXPECT_TRUE(chest["content"].at(0)["reward_content"].isObject() &&
                chest["content"].at(0)["reward_content"].empty());
    // No attack while the chest waits, and no claim before the picks are done.
    EXPECT_TRUE(refused(attack(false)));
    EXPECT_TRUE(refused(ask("ccr", {{"casino_id", kOpenEvent}})));

    const Json picked = ask("ccc", {{"casino_id", kOpenEvent}, {"casino_chest_index", 1}});
    ASSERT_FALSE(refused(picked));
    EXPECT_EQ(picked["casino_item"]["chest"]["content"].at(1)["type"], 1);
    EXPECT_EQ(picked["casino_item"]["chest"]["times"], 1);
    // The same box twice, and a box outside the chest, are refused: the box as opened already.
    EXPECT_EQ(ask("ccc", {{"casino_id", kOpenEvent}, {"casino_chest_index", 1}})["response_c"], kUsedAlready);
    EXPECT_TRUE(refused(ask("ccc", {{"casino_id", kOpenEvent}, {"casino_chest_index", 3}})));

    chest = ask("ccc", {{"casino_id", kOpenEvent}, {"casino_chest_index", 0}})["casino_item"]["chest"];
    EXPECT_EQ(chest["status"], 1);
    // The box left shows what it held.
    EXPECT_EQ(chest["content"].at(2)["type"], 3);
    EXPECT_FALSE(chest["content"].at(2)["reward_content"]["item_array"].empty());

    const Json& won = chest["content"].at(0)["reward_content"]["item_array"].at(0);
    const int32_t wonId = static_cast<int32_t>(won["id"].asInt());
    const int64_t before = held(wonId);
    const Json claimed = ask("ccr", {{"casino_id", kOpenEvent}});
    ASSERT_FALSE(refused(claimed));
    ASSERT_EQ(claimed["casino_chest_reward"].size(), 3u);
    EXPECT_EQ(claimed["casino_chest_reward"].at(0)["type"], 1);
    EXPECT_GE(held(wonId), before + won["nums"].asInt());
    const Json* after = claimed["casino_list"].find("id", kOpenEvent);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ((*after)["times"], 0);
    // The row is listed with an empty chest until the monster is beaten again.
    EXPECT_TRUE((*after)["chest"].isObject() && (*after)["chest"].empty());
    EXPECT_TRUE(refused(ask("ccr", {{"casino_id", kOpenEvent}})));
}

TEST_F(CasinoTest, ATicketOpensTheSecondHallWhoseChestIsAGrid) {
    // Closed halls are refused, and a mode outside the three.
    EXPECT_TRUE(refused(ask("ccm", {{"casino_id", kOpenEvent}, {"mode", 1}})));
    EXPECT_TRUE(refused(ask("ccm", {{"casino_id", kOpenEvent}, {"mode", 3}})));
    // A developed lord holds the ticket of the second hall.
    ASSERT_EQ(held(kSilverTicket), 1);
    ASSERT_FALSE(
        refused(ask("ui", {{"item_id", kSilverTicket}, {"item_nums", 1}, {"item_params", {{"casino_id", 1}}}})));
    EXPECT_EQ(held(kSilverTicket), 0);
    EXPECT_TRUE(refused(ask("ccm", {{"casino_id", kOpenEvent}, {"mode", 2}})));

    // A switch drops a monster that was hit but not beaten.
    ASSERT_FALSE(refused(attack(true)));
    const Json switched = ask("ccm", {{"casino_id", kOpenEvent}, {"mode", 1}});
    ASSERT_FALSE(refused(switched));
    EXPECT_EQ(switched["casino_list"].at(0)["model"], 1);
    EXPECT_EQ(switched["casino_list"].at(0)["times"], 0);

    // In the second hall an attack costs five times as much, and the chest has 25 boxes.
    spendChips();
    buyChips(5 * kTimesMax);
    while (event()["times"].asInt() < kTimesMax) ASSERT_FALSE(refused(attack(false)));
    EXPECT_EQ(chips(), 0);
    const Json chest = event()["chest"];
    EXPECT_EQ(chest["content"].size(), 25u);
    EXPECT_EQ(chest["times"], 5);
}

}  // namespace
}  // namespace test
