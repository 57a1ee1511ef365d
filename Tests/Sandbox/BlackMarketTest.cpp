#include "Tests/Sandbox/PlayerFixture.h"

namespace test {
namespace {

using namespace sandbox;

using BlackMarketTest = PlayerFixture;

// An auction's result and the history of who won what name the winner as he is called when they are read.
TEST_F(BlackMarketTest, AnAuctionsWinnerStandsUnderHisNameAsItIsNow) {
    setDiamonds(1000);
    const Json auction = *anna.ask("gaul")["list"].find("auction_id", 1);
    ASSERT_EQ(anna.ask("a", {{"id", auction["id"]}, {"add_price", 400}, {"anonymous", 0}})["auction"]["winner"],
              anna.uid);
    operate(anna, "auctions end in", {{"ms", 3 * kSecondMs}});
    rename(anna, "Lady Ines");
    advance(4 * kSecondMs);
    const Json result = anna.last("pas");
    ASSERT_EQ(result["winner"], anna.uid) << result;
    EXPECT_EQ(result["winner_nickname"], "Lady Ines");

    rename(anna, "Ines Bold");
    const Json history = anna.ask("gauhl", {{"type", 1}, {"page", 0}, {"type1", 0}})["auction_history"];
    const Json* won = history.find("id", auction["id"]);
    ASSERT_NE(won, nullptr) << history;
    EXPECT_EQ((*won)["winner_nickname"], "Ines Bold");
}

// An exchange's limit is the day's, as its refusal says: the next day it may be made again as often.
TEST_F(BlackMarketTest, AnExchangesLimitIsTheDays) {
    constexpr int32_t kDucat = 1080001;
    giveItems(anna, kDucat, 12);
    // The market opens for its five tokens.
    buy(anna, 1000426, 5);
    ASSERT_EQ(anna.ask("ub", {{"type", 1}, {"building_id", 103400}})["building"]["itemid"], 103400);
    ASSERT_EQ(anna.ask("be", {{"exchange_id", 1}, {"exchange_nums", 5}})["count"], 0);
    EXPECT_EQ(anna.ask("be", {{"exchange_id", 1}, {"exchange_nums", 1}})["response_c"], 15);
    EXPECT_EQ(anna.ask("gaul")["exchange_list"].find("exchange_id", 1)->operator[]("count"), 0);

    // The market's signs tell the city what it offers: its two auctions, which always run, and the exchanges that
    // its level allows with some left today.
    const Json signs = anna.last("pbms");
    EXPECT_EQ(signs["au_rss"], 1) << signs;
    EXPECT_EQ(signs["au_item"], 1);
    EXPECT_EQ(signs["ex"], 1);

    advance(kDayMs);
    EXPECT_EQ(anna.ask("gaul")["exchange_list"].find("exchange_id", 1)->operator[]("count"), 5);
    const Json again = anna.ask("be", {{"exchange_id", 1}, {"exchange_nums", 1}});
    EXPECT_EQ(again["count"], 4) << again;
    EXPECT_EQ(items(kDucat), 0);
}

}  // namespace
}  // namespace test
