#include <map>
#include <string>

#include "Engine/Core/Clock.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

class VipTest : public SandboxTest {
protected:
    int64_t items(const Client& client, int32_t itemId) {
        int64_t count = 0;
        game().withPlayer(client.uid, [&](Context& c) { count = items::count(c, itemId); });
        return count;
    }
};

// A promotion is an offer of its own: a new player reaches the next level through the points items, and the
// developed city's offer ends once it is used.
TEST_F(VipTest, APromotionRunsOnlyWhileOfferedAndEndsWhenUsed) {
    Client& anna = logIn("anna");
    const Json fresh = anna.last("pvi");
    EXPECT_EQ(fresh["promotion"], 0);
    EXPECT_EQ(fresh["item"], 0);
    EXPECT_EQ(anna.ask("vp")["response_c"], kNotOnSale) << "no promotion runs";

    options.developedCities = true;
    restart();
    Client& bert = logIn("bert");
    const Json offered = bert.last("pvi");
    ASSERT_EQ(offered["promotion"], 1);
    const auto item = static_cast<int32_t>(offered["item"].asInt());
    ASSERT_GT(item, 0);
    // Thrown away, as the bag's delete does.
    bert.ask("ui", {{"delete_item_key", stateOf(bert)["bag"][item]["id"]}});
    EXPECT_EQ(bert.ask("vp")["response_c"], items::kNotEnoughItems) << "the offer's item must be held";

    buy(bert, item, 2);
    const Json promoted = bert.ask("vp");
    EXPECT_EQ(items(bert, item), 1);
    EXPECT_EQ(promoted["vip"].asInt(), offered["vip"].asInt() + 1);
    EXPECT_EQ(promoted["promotion"], 0);
    EXPECT_EQ(promoted["item"], 0);
    bert.ask("gvi");
    EXPECT_EQ(bert.last("pvi")["promotion"], 0) << "a used offer does not come back";
    EXPECT_EQ(bert.ask("vp")["response_c"], kNotOnSale);
    EXPECT_EQ(items(bert, item), 1);
}

TEST_F(VipTest, AnOfferLapsesWhenPointsRaiseTheLevel) {
    options.developedCities = true;
    Client& carl = logIn("carl");
    const Json offered = carl.last("pvi");
    ASSERT_EQ(offered["promotion"], 1);
    const int64_t level = offered["vip"].asInt();
    // The points items of ten points each, bought and used at once, until the next level's points are reached.
    constexpr int32_t kTenPoints = 1040700;
    int64_t next = 0;
    game().withPlayer(carl.uid, [&](Context& c) { next = c.table("vip_des")[level + 1]["point"].asInt(); });
    const int64_t count = (next - offered["vip_points"].asInt() + 9) / 10;
    giveResource(carl, city::kDiamonds, 15 * count);
    const Json used = carl.ask("bi", {{"item_id", kTenPoints}, {"item_nums", count}, {"use", true}});
    ASSERT_EQ(used["item_nums"], count) << used;
    const Json risen = carl.last("pvi");
    EXPECT_EQ(risen["vip"].asInt(), level + 1);
    EXPECT_EQ(risen["promotion"], 0);
}

// An active VIP level grants every effect that its row lists, the speeds and yields as well as the privileges, in the
// share of the totals that the boosts' breakdown shows as the VIP's; once its time runs out it grants none.
TEST_F(VipTest, AnActiveLevelGrantsEveryEffectOfItsRow) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    const Json vip = anna.last("pvi");
    ASSERT_EQ(vip["vip_active"], 1);
    const int64_t level = vip["vip"].asInt();
    Json row;
    game().withPlayer(anna.uid, [&](Context& c) { row = c.table("vip_des")[level]["effect_a"]; });
    const auto vipShare = [&](int64_t effectId) {
        const Json totals = anna.ask("gel");
        const Json* effect = totals["effect"].find("effect_id", effectId);
        return effect ? (*effect)["detail_percent_vip"].asDouble() + (*effect)["detail_value_vip"].asDouble() : 0.0;
    };
    const Json cells = row.split('|');
    ASSERT_GT(cells.size(), 3u);
    for (const Json& cell : cells) {
        const Json pair = cell.split(';');
        EXPECT_EQ(vipShare(pair.at(0).asInt()), pair.at(1).asDouble()) << cell.asString();
    }
    // The lord who plays is told as the time runs out, as the main menu's VIP button shows it, without asking.
    advance(vip["endtime"].asInt() * kSecondMs - engine::Clock::nowMs() + kSecondMs);
    ASSERT_EQ(anna.last("pvi")["vip_active"], 0);
    const size_t told = anna.frames.size();
    advance(kMinuteMs);
    for (size_t frame = told; frame < anna.frames.size(); ++frame) EXPECT_NE(anna.frames[frame]["cmd"], "pvi");
    for (const Json& cell : cells) EXPECT_EQ(vipShare(cell.split(';').at(0).asInt()), 0.0) << cell.asString();
}

// The level page lists a level's privileges from its descriptions: each privilege that the row grants, with the value
// that it grants, and no other.
TEST_F(VipTest, EachLevelDescribesEveryPrivilegeThatItGrantsWithItsValue) {
    Client& anna = logIn("anna");
    const std::map<std::string, int64_t> effectOf = {
        {"vip_construction", 2000}, {"vip_food", 1013}, {"vip_wood", 1011},          {"vip_search", 33},
        {"vip_speedups", 26},       {"vip_box", 10},    {"vip_forging_speed", 2050}, {"vip_forging_cost", 2052}};
    Json levels = Json::array();
    game().withPlayer(anna.uid, [&](Context& c) {
        for (const Json& row : c.table("vip_des")) levels.push(row);
    });
    ASSERT_GT(levels.size(), 6u);
    for (const Json& row : levels) {
        std::map<int64_t, int64_t> granted;
        for (const Json& cell : row["effect_a"].split('|')) {
            const Json pair = cell.split(';');
            granted[pair.at(0).asInt()] = pair.at(1).asInt();
        }
        std::map<int64_t, int64_t> described;
        for (const Json& line : row["description"].split('|')) {
            const Json parts = line.split(';');
            const auto effect = effectOf.find(parts.at(0).asString());
            ASSERT_NE(effect, effectOf.end()) << line.asString();
            described[effect->second] = parts.at(1).asInt();
        }
        EXPECT_EQ(described, granted) << "level " << row["level"].asInt();
    }
}

}  // namespace
}  // namespace test
