/*
 * Hatches beast eggs through a player's own requests and checks what the bag and the list of
 * beasts hold afterwards. The first egg of a kind gives the beast itself, a second one gives soul
 * stones, and soul stones buy an egg at the black market. Item counts are read from the game's
 * state, not from the replies, so each reply is checked against what really changed. A refused
 * request must leave eggs, flames and beasts as they were.
 */
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kGreyWolfEgg = 1090001;
constexpr int32_t kRoyalLionEgg = 1090003;  // needs three flames
constexpr int32_t kHatchingFlame = 1090000;
constexpr int32_t kSoulStone = 1090010;
constexpr int32_t kGreyWolf = 800001;
constexpr int32_t kRoyalLion = 800003;

class BeastEggsTest : public SandboxTest {
protected:
    // The callback writes to a local by reference, which works because withPlayer runs it before
    // returning.
    int64_t items(int32_t itemId) {
        int64_t count = 0;
        game().withPlayer(anna.uid, [&](Context& c) { count = items::count(c, itemId); });
        return count;
    }
    void give(int32_t itemId, int64_t count) { buy(anna, itemId, count); }
    // Only the egg is named here; the flames it needs are taken with it.
    Json hatch(int32_t egg) { return anna.ask("ui", {{"item_id", egg}, {"item_nums", 1}, {"bag_flag", true}}); }
    Json beasts() { return anna.ask("gbl")["beast_list"]; }

    Client& anna = logIn("anna");
};

TEST_F(BeastEggsTest, AnEggHatchesItsBeastOnceAndThenTurnsIntoSoulStones) {
    give(kRoyalLionEgg, 2);
    // Two eggs at three flames each: the first hatching leaves 3, the second 0.
    give(kHatchingFlame, 6);
    ASSERT_EQ(beasts().find("beast_id", kRoyalLion), nullptr);

    const Json first = hatch(kRoyalLionEgg);
    EXPECT_EQ(first["item_id"], kRoyalLionEgg);
    EXPECT_EQ(first["reward_content"]["beast_id"], kRoyalLion);
    EXPECT_EQ(first["reward_content"]["item_array"].at(0)["id"], kRoyalLion) << "a new beast is its own reward";
    EXPECT_EQ(items(kRoyalLionEgg), 1);
    EXPECT_EQ(items(kHatchingFlame), 3);
    EXPECT_EQ(anna.last("egbl")["beast_list"].find("beast_id", kRoyalLion)->operator[]("level"), 1);
    EXPECT_NE(beasts().find("beast_id", kRoyalLion), nullptr);

    const Json second = hatch(kRoyalLionEgg);
    EXPECT_EQ(second["reward_content"]["beast_id"], kRoyalLion);
    EXPECT_EQ(second["reward_content"]["item_array"].at(0)["id"], kSoulStone);
    // No soul stones were held before, so the whole count must equal what the reply tells.
    EXPECT_EQ(items(kSoulStone), second["reward_content"]["item_array"].at(0)["nums"].asInt());
    EXPECT_EQ(items(kRoyalLionEgg), 0);
    EXPECT_EQ(items(kHatchingFlame), 0);
}

TEST_F(BeastEggsTest, AnEggWithoutWhatItNeedsStaysAndNothingHatches) {
    give(kRoyalLionEgg, 1);
    // One flame short of the three that the egg needs.
    give(kHatchingFlame, 2);
    EXPECT_EQ(hatch(kRoyalLionEgg)["response_status"], status::kLogicError);
    EXPECT_EQ(items(kRoyalLionEgg), 1);
    EXPECT_EQ(items(kHatchingFlame), 2);
    EXPECT_EQ(beasts().find("beast_id", kRoyalLion), nullptr);
    // Two eggs at once are refused as well.
    give(kGreyWolfEgg, 2);
    // Both eggs are in the bag, so a lack of eggs cannot be the reason for the refusal.
    EXPECT_EQ(anna.ask("ui", {{"item_id", kGreyWolfEgg}, {"item_nums", 2}, {"bag_flag", true}})["response_status"],
              status::kLogicError);
    EXPECT_EQ(items(kGreyWolfEgg), 2);
    EXPECT_EQ(beasts().find("beast_id", kGreyWolf), nullptr);
}

TEST_F(BeastEggsTest, SoulStonesBuyAnEggAtTheBlackMarketAndTheReplySaysWhich) {
    constexpr int32_t kWolfEggExchange = 31;
    constexpr int32_t kBlackMarket = 103400;
    // The market opens for its five tokens.
    buy(anna, 1000426, 5);
    ASSERT_EQ(anna.ask("ub", {{"type", 1}, {"building_id", kBlackMarket}})["building"]["itemid"], kBlackMarket);
    // Thirty stones pay for exactly one exchange, so the second request below finds none left.
    give(kSoulStone, 30);
    const Json reply = anna.ask("be", {{"exchange_id", kWolfEggExchange}, {"exchange_nums", 1}});
    EXPECT_EQ(reply["exchange_id"], kWolfEggExchange);
    EXPECT_EQ(reply["reward_content"]["item_array"].at(0)["id"], kGreyWolfEgg);
    EXPECT_EQ(items(kGreyWolfEgg), 1);
    EXPECT_EQ(items(kSoulStone), 0);
    EXPECT_EQ(anna.ask("be", {{"exchange_id", kWolfEggExchange}, {"exchange_nums", 1}})["response_status"],
              status::kLogicError);
    EXPECT_EQ(items(kGreyWolfEgg), 1);
}

}  // namespace
}  // namespace test
