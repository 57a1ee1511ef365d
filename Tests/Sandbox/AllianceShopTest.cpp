// The sandbox's alliance shop: officers stock it with the alliance's glory, members buy with their loyalty and star
// what they want, and the history remembers both.

#include "Tests/Sandbox/SandboxTest.h"

namespace {

using test::SandboxTest;

/// Stocked by officers: 1,500 a piece. Always on sale: 400 a piece.
constexpr int64_t kHarvest = 1030100;
constexpr int64_t kRecall = 1000000;

struct AllianceShopTest : SandboxTest {
    AllianceShopTest() { options.developedCities = true; }

    static bool refused(const Json& reply) { return reply["response_status"].asInt(200) != 200; }

    /// Anna leads a new alliance, which Bert joins as a newcomer.
    void foundWithMember(Client& anna, Client& bert) {
        const Json made =
            anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}, {"language", "en"}});
        const std::string id = made["alliance_info"]["id"].asString();
        ASSERT_FALSE(id.empty());
        EXPECT_EQ(made["alliance_info"]["points"].asInt(), 5000);
        EXPECT_EQ(made["alliance_member_info"]["contribution"].asInt(), 2500);
        ASSERT_FALSE(refused(bert.ask("ja", {{"alliance_id", id}})));
    }

    static int64_t stockOf(const Json& reply, int64_t itemId) {
        for (const Json& entry : reply["inventory"]) {
            if (entry["item_id"].asInt() == itemId) return entry["item_nums"].asInt();
        }
        return 0;
    }
};

TEST_F(AllianceShopTest, OfficersStockWithGloryAndMembersBuyWithTheirLoyalty) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    foundWithMember(anna, bert);

    // Only a rank with the privilege stocks, and only what the glory pays for; always-on-sale goods are not stocked.
    EXPECT_TRUE(refused(bert.ask("alsi", {{"item_id", kHarvest}, {"item_nums", 1}})));
    EXPECT_TRUE(refused(anna.ask("alsi", {{"item_id", kRecall}, {"item_nums", 1}})));
    EXPECT_TRUE(refused(anna.ask("alsi", {{"item_id", kHarvest}, {"item_nums", 0}})));
    const Json stocked = anna.ask("alsi", {{"item_id", kHarvest}, {"item_nums", 3}});
    EXPECT_EQ(stockOf(stocked, kHarvest), 3);
    EXPECT_EQ(stocked["points"].asInt(), 500);
    EXPECT_EQ(stocked["item_id"].asInt(), kHarvest);
    EXPECT_EQ(stocked["item_nums"].asInt(), 3);
    EXPECT_TRUE(refused(anna.ask("alsi", {{"item_id", kHarvest}, {"item_nums", 1}})));
    EXPECT_EQ(stockOf(bert.ask("gasi"), kHarvest), 3);

    // Bert's 2,500 loyalty buys one of the stock, not two; the stock, his loyalty and his bag follow.
    EXPECT_TRUE(refused(bert.ask("puai", {{"item_id", kHarvest}, {"item_nums", 2}, {"use", false}})));
    const Json bought = bert.ask("puai", {{"item_id", kHarvest}, {"item_nums", 1}, {"use", false}});
    EXPECT_EQ(bought["item_id"].asInt(), kHarvest);
    EXPECT_EQ(bought["item_nums"].asInt(), 1);
    EXPECT_EQ(stockOf(bought, kHarvest), 2);
    EXPECT_EQ(bert.last("pai")["alliance_member_info"]["contribution"].asInt(), 1000);
    bool inBag = false;
    const Json bag = bert.last("pil");
    for (const Json& stack : bag["item_list"]) inBag |= stack["item_id"].asInt() == kHarvest;
    EXPECT_TRUE(inBag);
    // More than the stock is refused whatever the loyalty; an always-on-sale good needs no stock.
    EXPECT_TRUE(refused(anna.ask("puai", {{"item_id", kHarvest}, {"item_nums", 3}, {"use", false}})));
    EXPECT_EQ(stockOf(bert.ask("puai", {{"item_id", kRecall}, {"item_nums", 2}, {"use", false}}), kHarvest), 2);
    EXPECT_EQ(bert.last("pai")["alliance_member_info"]["contribution"].asInt(), 200);
    EXPECT_TRUE(refused(bert.ask("puai", {{"item_id", kRecall}, {"item_nums", 1}, {"use", false}})));

    // The history, newest first, and what each member earned and spent.
    const Json history = anna.ask("gasph")["history"];
    ASSERT_EQ(history.size(), 3U);
    EXPECT_EQ(history.at(0)["item_id"].asInt(), kRecall);
    EXPECT_EQ(history.at(0)["item_nums"].asInt(), 2);
    EXPECT_EQ(history.at(1)["item_id"].asInt(), kHarvest);
    EXPECT_EQ(history.at(2)["item_nums"].asInt(), 3);
    EXPECT_EQ(history.at(2)["nickname"], stateOf(anna)["user"]["nickname"]);
    const Json summary = anna.ask("gamps");
    for (const Json& member : summary["points_summary"]) {
        const bool isBert = member["nickname"] == stateOf(bert)["user"]["nickname"];
        EXPECT_EQ(member["valid_consume_contribution"].asInt(), isBert ? 2300 : 0);
        EXPECT_EQ(member["valid_add_contribution"].asInt(), 2500);
    }
}

TEST_F(AllianceShopTest, BuyAndUseStartsTheBuffRatherThanFillingTheBag) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    foundWithMember(anna, bert);
    anna.ask("alsi", {{"item_id", kHarvest}, {"item_nums", 1}});
    const int64_t held = itemsOf(bert, kHarvest);
    // As the kingdom's boosts buy a city buff with loyalty, to use it at once.
    ASSERT_FALSE(refused(bert.ask("puai", {{"item_id", kHarvest}, {"item_nums", 1}, {"use", true}})));
    EXPECT_EQ(itemsOf(bert, kHarvest), held);
    bool running = false;
    const Json buffs = bert.last("pbl");
    for (const Json& buff : buffs["buff"]) running |= buff["data"]["item_id"].asInt() == kHarvest;
    EXPECT_TRUE(running);
    EXPECT_EQ(bert.last("pai")["alliance_member_info"]["contribution"].asInt(), 1000);
}

TEST_F(AllianceShopTest, StarsStickUntilTakenBackAndNameWhoStarred) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    foundWithMember(anna, bert);
    const Json starred = bert.ask("sfai", {{"item_id", kHarvest}})["favorite_item_list"];
    ASSERT_EQ(starred.size(), 1U);
    EXPECT_EQ(starred.at(0)["item_id"].asInt(), kHarvest);
    EXPECT_EQ(starred.at(0)["subscribe_nickname"].at(0), stateOf(bert)["user"]["nickname"]);
    // A second star of the same member counts once; the officer sees it.
    bert.ask("sfai", {{"item_id", kHarvest}});
    EXPECT_EQ(anna.ask("gfail")["favorite_item_list"].at(0)["subscribe_nickname"].size(), 1U);
    EXPECT_TRUE(refused(bert.ask("sfai", {{"item_id", kRecall}})));
    EXPECT_EQ(bert.ask("ufai", {{"item_id", kHarvest}})["favorite_item_list"].size(), 0U);
    EXPECT_EQ(anna.ask("gfail")["favorite_item_list"].size(), 0U);
}

TEST_F(AllianceShopTest, AMemberRenamedSinceHeJoinedFindsHisStarAndPurchasesUnderHisNewName) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    foundWithMember(anna, bert);
    bert.ask("puai", {{"item_id", kRecall}, {"item_nums", 1}, {"use", false}});
    rename(bert, "Bertram");
    // The rack lights his star by his name as his game knows it.
    const Json starred = bert.ask("sfai", {{"item_id", kHarvest}})["favorite_item_list"];
    ASSERT_EQ(starred.size(), 1U);
    EXPECT_EQ(starred.at(0)["subscribe_nickname"], Json::array({"Bertram"}));
    EXPECT_EQ(anna.ask("gasph")["history"].at(0)["nickname"], "Bertram");
    bool listed = false;
    const Json summary = anna.ask("gamps");
    for (const Json& member : summary["points_summary"]) listed |= member["nickname"] == "Bertram";
    EXPECT_TRUE(listed);
}

}  // namespace
