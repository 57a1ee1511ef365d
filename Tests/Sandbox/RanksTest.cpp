/*
 * Logs one lord in with the developedCities option set, asks for ranking boards, and compares
 * their rows with one another and with the lord's own state. The request's name, the tab and the
 * type together choose a board: grl answers for types 1, 5, 21 and 23 here and garli for the
 * yearly type 41, while gfrl and gafrl give the first places of a whole tab. Several tests read a
 * board, change something through a request, a command or the clock, and read it again, so the
 * order of those steps matters.
 */
#include "Sandbox/Features/Ranks.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

class RanksTest : public SandboxTest {
protected:
    // GoogleTest builds a new fixture for each test, so the option is in place before a test body
    // logs anyone in.
    RanksTest() { options.developedCities = true; }

    static bool refused(const Json& reply) { return reply["response_status"].asInt(status::kOk) != status::kOk; }
    // Gives 0 for a lord without a row, the same value that my_rank has for the unranked.
    static int64_t rankOf(const Json& list, const std::string& uid) {
        const Json* row = list.find("uid", uid);
        return row ? (*row)["rank"].asInt() : 0;
    }
};

TEST_F(RanksTest, ALordsBoardRanksEveryLordByPowerWithThePlayersOwnPlace) {
    Client& anna = logIn("anna");
    const Json reply = anna.ask("grl", {{"tab", 0}, {"type", 1}});
    ASSERT_FALSE(refused(reply));
    EXPECT_EQ(reply["type"].asInt(), 1);
    const Json& list = reply["list"];
    // Without rows the loop below would check nothing and pass.
    ASSERT_GT(list.size(), 4u);
    for (size_t index = 0; index < list.size(); ++index) {
        EXPECT_EQ(list.at(index)["rank"].asInt(), static_cast<int64_t>(index + 1));
        // Equal values may stand side by side, yet the ranks still count on by one.
        if (index > 0) EXPECT_GE(list.at(index - 1)["int_value"].asInt(), list.at(index)["int_value"].asInt());
        EXPECT_GT(list.at(index)["int_value"].asInt(), 0);
    }
    EXPECT_EQ(reply["my_rank"].asInt(), rankOf(list, anna.uid));
    // The comparison above would also hold with 0 on both sides, that is, with her missing from
    // the board.
    EXPECT_GT(reply["my_rank"].asInt(), 0);
    const Json* own = list.find("uid", anna.uid);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ((*own)["int_value"].asInt(), stateOf(anna)["user"]["power"].asInt());
    EXPECT_FALSE((*own)["nickname"].asString().empty());
}

TEST_F(RanksTest, AnAlliancesBoardSumsItsMembersAndALordWithoutOneIsUnranked) {
    Client& anna = logIn("anna");
    const Json reply = anna.ask("grl", {{"tab", 1}, {"type", 21}});
    const Json& list = reply["list"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(0)["alliance_short_name"].asString(), "IRW");
    EXPECT_FALSE(list.at(0)["banner1"].isNull());
    EXPECT_EQ(reply["my_rank"].asInt(), 0);
    // Once she joins the first, her power counts for it and the board names her place.
    const std::string first = list.at(0)["alliance_id"].asString();
    // Read before she joins, since the later sum must be exactly this much plus her power.
    const int64_t before = list.at(0)["int_value"].asInt();
    anna.ask("ja", {{"alliance_id", first}});
    const Json after = anna.ask("grl", {{"tab", 1}, {"type", 21}});
    EXPECT_EQ(after["list"].at(0)["alliance_id"].asString(), first);
    EXPECT_EQ(after["list"].at(0)["int_value"].asInt(), before + stateOf(anna)["user"]["power"].asInt());
    EXPECT_EQ(after["my_rank"].asInt(), 1);
}

TEST_F(RanksTest, FirstPlacesComeForTheBoardsOfTheTabAndKindThatSomebodyHolds) {
    Client& anna = logIn("anna");
    const Json lords = anna.ask("gfrl", {{"tab", 0}})["list"];
    EXPECT_NE(lords.find("type", 1), nullptr);
    EXPECT_NE(lords.find("type", 7), nullptr);
    EXPECT_EQ(lords.find("type", 21), nullptr);
    EXPECT_EQ(lords.find("type", 41), nullptr);
    const Json alliances = anna.ask("gfrl", {{"tab", 1}})["list"];
    EXPECT_NE(alliances.find("type", 21), nullptr);
    // The king, in no alliance, has only just been crowned: that board has no first place yet.
    EXPECT_EQ(alliances.find("type", 23), nullptr);
    const Json yearly = anna.ask("gafrl", {{"tab", 0}})["list"];
    EXPECT_NE(yearly.find("type", 41), nullptr);
    EXPECT_EQ(yearly.find("type", 1), nullptr);
    // The kill ratio is a decimal.
    EXPECT_TRUE(lords.find("type", 7)->has("float_value"));
}

TEST_F(RanksTest, TheThronesBoardCountsHowLongTheKingsAllianceHasRuled) {
    // Anna, the first developed lord to log in, is crowned.
    Client& anna = logIn("anna");
    // The id comes from the type 21 board, as the type 23 board has no rows yet.
    const std::string own = anna.ask("grl", {{"tab", 1}, {"type", 21}})["list"].at(0)["alliance_id"].asString();
    EXPECT_TRUE(anna.ask("grl", {{"tab", 1}, {"type", 23}})["list"].empty());
    // Her reign counts for the alliance that she joins.
    anna.ask("ja", {{"alliance_id", own}});
    advance(90 * kMinuteMs);
    const Json reply = anna.ask("grl", {{"tab", 1}, {"type", 23}});
    ASSERT_EQ(reply["list"].size(), 1u) << reply;
    EXPECT_EQ(reply["list"].at(0)["alliance_id"], own);
    // The clock is moved in milliseconds but the board counts seconds: 90 minutes are 5400.
    EXPECT_EQ(reply["list"].at(0)["int_value"], 90 * 60);
    EXPECT_EQ(reply["my_rank"], 1);
    const Json firsts = anna.ask("gfrl", {{"tab", 1}})["list"];
    const Json* first = firsts.find("type", 23);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["alliance_id"], own);
}

TEST_F(RanksTest, WhatAMarchGathersAndTheMonstersItSlaysMoveTheLordUpTheirBoards) {
    Client& anna = logIn("anna");
    const Json before = anna.ask("grl", {{"tab", 0}, {"type", 5}});
    // The amount counted below is the gap plus one: with a best of 500 and 120 of her own, 381
    // more bring her to 501, alone in first place.
    const int64_t best = before["list"].at(0)["int_value"].asInt();
    // As much as the best has gathered, and one more; two monsters slain.
    operate(anna, "count deed",
            {{"deed", "gathered"}, {"amount", best + 1 - stateOf(anna)["deeds"]["gathered"].asInt()}});
    operate(anna, "count deed", {{"deed", "monsters"}, {"amount", 2}});
    const Json after = anna.ask("grl", {{"tab", 0}, {"type", 5}});
    EXPECT_EQ(after["my_rank"].asInt(), 1);
    EXPECT_EQ(after["list"].at(0)["int_value"].asInt(), best + 1);
    EXPECT_GE(stateOf(anna)["deeds"]["monsters"].asInt(), 2);
}

TEST_F(RanksTest, AYearlyBoardEndsWithTheYearAndABoardOfAnotherTabOrKindIsRefused) {
    Client& anna = logIn("anna");
    const Json yearly = anna.ask("garli", {{"tab", 0}, {"type", 41}});
    ASSERT_FALSE(refused(yearly));
    // The first of January after the start of the clock, 2025-01-15.
    EXPECT_EQ(yearly["next_rank_time"].asInt(), 1'767'225'600'000);
    // A yearly type under grl, a plain type under garli, a lords' type under the alliances' tab,
    // and a type that no board has.
    EXPECT_TRUE(refused(anna.ask("grl", {{"tab", 0}, {"type", 41}})));
    EXPECT_TRUE(refused(anna.ask("garli", {{"tab", 0}, {"type", 1}})));
    EXPECT_TRUE(refused(anna.ask("grl", {{"tab", 1}, {"type", 1}})));
    EXPECT_TRUE(refused(anna.ask("grl", {{"tab", 0}, {"type", 999}})));
}

}  // namespace
}  // namespace test
