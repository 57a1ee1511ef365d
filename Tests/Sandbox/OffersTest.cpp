#include "Tests/Sandbox/StoreFixture.h"

#include <map>

namespace test {
namespace {

using namespace sandbox;

using OffersTest = StoreFixture;

TEST_F(OffersTest, ABoughtSaleBagIsCreditedAndWaitsForTheNextDay) {
    const Json bags = anna.ask("gds")["list"];
    ASSERT_EQ(bags.size(), 4u);
    for (const Json& bag : bags) {
        EXPECT_EQ(bag["sale_status"], 1);
        EXPECT_GT(bag["daily_price"].asDouble(), bag["dollar"].asDouble());
        EXPECT_FALSE(bag["reward_content"]["item_array"].empty());
    }
    const Json& bag = bags.at(1);
    const Json& first = bag["reward_content"]["item_array"].at(0);
    const int32_t item = static_cast<int32_t>(first["id"].asInt());
    const int64_t gems = held(city::kDiamonds);
    const int64_t before = items(item);

    const Json paid = purchase("TEST.sale", bag["product_id"].asString());
    EXPECT_EQ(paid["purchase_diamond"], bag["diamond"]);
    EXPECT_EQ(held(city::kDiamonds), gems + bag["diamond"].asInt());
    EXPECT_EQ(items(item), before + first["nums"].asInt());
    // The window of the purchase lists what the bag gave, as the sale listed it.
    EXPECT_EQ(paid["reward_id"], bag["id"]);
    EXPECT_EQ(paid["reward_content"]["item_array"], bag["reward_content"]["item_array"]);
    EXPECT_EQ(paid["reward_content"]["rss"], bag["reward_content"]["rss"]);

    const Json after = anna.ask("gds")["list"].at(1);
    EXPECT_EQ(after["sale_status"], 0);
    EXPECT_GT(after["next_sale_timestamp"].asInt(), bag["next_sale_timestamp"].asInt());
    // Not on sale, it cannot be bought again until its next sale.
    EXPECT_EQ(purchase("TEST.sale2", bag["product_id"].asString())["response_status"], status::kLogicError);
    advance(kDayMs);
    EXPECT_EQ(anna.ask("gds")["list"].at(1)["sale_status"], 1);
}

TEST_F(OffersTest, TheGoldClubOffersThreePackagesAndAPackageStartsTheMembership) {
    // The login brought the offer unasked, for the city's button.
    const Json told = anna.last("eggc");
    EXPECT_EQ(told["status"], 0);
    Json club = anna.ask("ggc");
    EXPECT_EQ(told["purchase_cfg"], club["purchase_cfg"]);
    EXPECT_EQ(club["status"], 0);
    EXPECT_EQ(club["reward_item"].size(), 8u);
    EXPECT_EQ(club["effect_ids"].size(), 4u);
    ASSERT_EQ(club["purchase_cfg"].size(), 3u);
    EXPECT_NE(club["purchase_cfg"].find("product_id", "gold12"), nullptr);

    purchase("TEST.club", "gold12");
    club = anna.ask("ggc");
    EXPECT_EQ(club["status"], 1);
    EXPECT_EQ(club["type"], 1);
    EXPECT_EQ(club["end_time"].asInt() - club["start_time"].asInt(), 90 * kDayMs);
    EXPECT_EQ(club["current_day"], 0);
    EXPECT_EQ(club["reward"].at(0), 1);
    EXPECT_EQ(club["reward"].at(1), 0);
    advance(kDayMs);
    club = anna.ask("ggc");
    EXPECT_EQ(club["current_day"], 1);
    EXPECT_EQ(club["reward"].at(1), 1);
}

// The membership gives what its window tells while it runs: its four effects, each day's reward as the day begins, and
// with the seventh day of a week the week's own reward besides.
TEST_F(OffersTest, TheGoldClubGivesItsEffectsAndEachDaysRewardWhileItRuns) {
    const Json offer = anna.ask("ggc");
    const Json rewards = offer["reward_item"];
    ASSERT_EQ(rewards.size(), 8u);
    const auto effectOf = [&](int64_t id) {
        const Json totals = anna.ask("gel");
        const Json* effect = totals["effect"].find("effect_id", id);
        return effect ? *effect : Json();
    };
    const int32_t firstEffect = static_cast<int32_t>(offer["effect_ids"].at(0).asInt());
    const Json before = effectOf(firstEffect);
    std::map<int64_t, int64_t> held;
    for (const Json& item : rewards) held[item.asInt()] = items(static_cast<int32_t>(item.asInt()));

    purchase("TEST.club", "gold11");
    std::map<int64_t, int64_t> expected = held;
    ++expected[rewards.at(0).asInt()];
    const auto check = [&](const char* when) {
        for (const auto& [item, count] : expected) EXPECT_EQ(items(static_cast<int32_t>(item)), count) << when << item;
    };
    check("on the first day");
    const Json during = effectOf(firstEffect);
    EXPECT_EQ(during["detail_percent_club"].asDouble() + during["detail_value_club"].asDouble(),
              offer["effect_values"].at(0).asDouble())
        << during;

    for (size_t day = 1; day < 7; ++day) {
        advance(kDayMs);
        ++expected[rewards.at(day).asInt()];
    }
    ++expected[rewards.at(7).asInt()];
    check("after a week");
    EXPECT_EQ(anna.ask("ggc")["reward"], Json::array({1, 1, 1, 1, 1, 1, 1}));

    // Once it has ended it gives no more.
    advance(30 * kDayMs);
    const std::map<int64_t, int64_t> ended = [&] {
        std::map<int64_t, int64_t> now;
        for (const Json& item : rewards) now[item.asInt()] = items(static_cast<int32_t>(item.asInt()));
        return now;
    }();
    advance(2 * kDayMs);
    expected = ended;
    check("after its end");
    EXPECT_EQ(effectOf(firstEffect), before);
}

// A lord away over the membership's last days finds the rewards of every day that began while it ran, and no more.
TEST_F(OffersTest, TheGoldClubsDaysThatBeganWhileTheLordWasAwayGiveTheirRewardsAfterItsEnd) {
    const Json rewards = anna.ask("ggc")["reward_item"];
    ASSERT_EQ(rewards.size(), 8u);
    std::map<int64_t, int64_t> expected;
    for (const Json& item : rewards) expected[item.asInt()] = items(static_cast<int32_t>(item.asInt()));

    purchase("TEST.club", "gold11");
    constexpr int64_t kDays = 30;
    for (int64_t day = 0; day < kDays; ++day) {
        ++expected[rewards.at(static_cast<size_t>(day % 7)).asInt()];
        if (day % 7 == 6) ++expected[rewards.at(7).asInt()];
    }
    game().disconnect(anna.connection);
    advance((kDays + 10) * kDayMs);
    Client& back = logIn("anna");
    for (const auto& [item, count] : expected) EXPECT_EQ(itemsOf(back, static_cast<int32_t>(item)), count) << item;
    EXPECT_EQ(back.ask("ggc")["status"], 0);
}

TEST_F(OffersTest, TheOnlinePrizeIsClaimedOnceItsCountdownEndsAndOnlyOnce) {
    const Json prize = anna.last("eopc");
    ASSERT_EQ(prize["status"], 0);
    const Json reward = prize["reward_content"]["item_array"].at(0);
    const int32_t item = static_cast<int32_t>(reward["id"].asInt());
    const int64_t before = items(item);
    EXPECT_EQ(anna.ask("gopr")["response_status"], status::kLogicError);
    EXPECT_EQ(anna.ask("opc")["response_status"], status::kLogicError);

    advance((prize["endtime"].asInt() - prize["starttime"].asInt()) * kSecondMs);
    EXPECT_EQ(anna.ask("opc")["status"], 1);
    const Json claimed = anna.ask("gopr");
    EXPECT_EQ(claimed["prize_reward"]["item_array"].at(0), reward);
    EXPECT_EQ(claimed["prize"]["status"], 0);
    EXPECT_GT(claimed["prize"]["id"].asInt(), prize["id"].asInt());
    EXPECT_EQ(items(item), before + reward["nums"].asInt());
    // The next prize counts down anew: a second claim is refused and gives nothing.
    EXPECT_EQ(anna.ask("gopr")["response_status"], status::kLogicError);
    EXPECT_EQ(items(item), before + reward["nums"].asInt());
}

TEST_F(OffersTest, TheOnlinePrizeIsDueAtTheSecondThatItsRecordTells) {
    // A login between two whole seconds: the prize ends between two as well.
    advance(400);
    Client& bert = logIn("bert");
    const int64_t due = bert.last("eopc")["endtime"].asInt() * kSecondMs;
    const Json early = bert.ask("opc");
    EXPECT_EQ(early["response_status"], status::kLogicError);
    const int64_t now = early["timestamp"].asInt();
    ASSERT_GT(due, now);
    advance(due - now);
    EXPECT_EQ(bert.ask("opc")["status"], 1);
    EXPECT_EQ(bert.ask("gopr")["prize"]["status"], 0);
}

// The online prize rewards time in the game: its countdown stands still while the lord is away, and runs on when he is
// back.
TEST_F(OffersTest, TheOnlinePrizeCountsOnlyTheTimeInTheGame) {
    const Json prize = anna.last("eopc");
    ASSERT_EQ(prize["status"], 0);
    const int64_t left = prize["endtime"].asInt() * kSecondMs - anna.ask("opc")["timestamp"].asInt();
    ASSERT_GT(left, 2 * kSecondMs);
    advance(kSecondMs);

    game().disconnect(anna.connection);
    advance(kDayMs);
    Client& back = logIn("anna");
    const Json told = back.last("eopc");
    EXPECT_EQ(told["id"], prize["id"]);
    EXPECT_EQ(told["status"], 0);
    const Json early = back.ask("gopr");
    EXPECT_EQ(early["response_status"], status::kLogicError);
    EXPECT_EQ(told["endtime"].asInt() * kSecondMs - early["timestamp"].asInt(), left - kSecondMs);

    advance(left - kSecondMs);
    EXPECT_EQ(back.ask("opc")["status"], 1);
    EXPECT_EQ(back.ask("gopr")["prize"]["status"], 0);
}

class DevelopedPrizesTest : public SandboxTest {
protected:
    DevelopedPrizesTest() { options.developedCities = true; }
};

TEST_F(DevelopedPrizesTest, TheSecretGiftIsClaimedOnceBeforeItFades) {
    Client& bert = logIn("bert");
    const Json secret = bert.last("egspi");
    ASSERT_TRUE(secret.has("reward_content"));
    const Json claimed = bert.ask("gspr", {{"secret_prize_id", secret["secret_prize_id"]}});
    EXPECT_EQ(claimed["reward_content"], secret["reward_content"]);
    EXPECT_FALSE(claimed["secret_prize_info"].has("reward_content"));
    EXPECT_EQ(bert.ask("gspr", {{"secret_prize_id", secret["secret_prize_id"]}})["response_status"],
              status::kLogicError);
    EXPECT_EQ(bert.ask("gspr", {{"secret_prize_id", 9999}})["response_status"], status::kLogicError);
}

// The developed city's second chest asks for a bound account: refused before the bind, it opens once after it, and the
// next chest is one for the time played again.
TEST_F(DevelopedPrizesTest, TheDevelopedCitysSecondChestOpensOnlyForABoundAccount) {
    Client& bert = logIn("bert");
    const auto due = [&](const Json& prize) {
        advance((prize["endtime"].asInt() - prize["starttime"].asInt()) * kSecondMs);
        EXPECT_EQ(bert.ask("opc")["status"], 1);
    };
    const Json first = bert.last("eopc");
    ASSERT_EQ(first["type"], 0);
    due(first);
    const Json second = bert.ask("gopr")["prize"];
    ASSERT_EQ(second["type"], 1);
    due(second);
    EXPECT_EQ(bert.ask("gopr")["response_status"], status::kLogicError);

    EXPECT_EQ(
        bert.ask("ba",
                 {{"binding_type", 2}, {"binding_account", "bert@mail.test"}, {"binding_password", "x"}})["status"],
        0);
    const Json claimed = bert.ask("gopr");
    EXPECT_EQ(claimed["prize_reward"], second["reward_content"]);
    EXPECT_EQ(claimed["prize"]["type"], 0);
}

}  // namespace
}  // namespace test
