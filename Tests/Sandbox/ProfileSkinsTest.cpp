/*
 * Plays lords of developed cities through the requests a game sends, and checks the outcome in
 * replies, in pushed messages or in the player's own state. The fixture switches developed cities
 * on before a test logs anyone in, since the starting skins, effects and items checked here are
 * there from the first login. Each test then changes its lord step by step, so later expectations
 * rest on earlier requests.
 */
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/SandboxTest.h"

// A developed lord's skins, what a captive's new name costs, and the VIP privileges that screens read.
namespace test {
namespace {

using namespace sandbox;

struct SkinsAndPrivilegesTest : SandboxTest {
    SkinsAndPrivilegesTest() { options.developedCities = true; }
    // A reply without a response_status counts as accepted, because the default is kOk.
    static bool refused(const Json& reply) { return reply["response_status"].asInt(status::kOk) != status::kOk; }
    // Gives 1 for a skin worn, 0 for one held but not worn, and -1 for one missing from the list,
    // so a missing skin never passes for an unworn one.
    static int64_t statusOf(const Json& list, int64_t id) {
        const Json* found = list.find("id", id);
        return found ? (*found)["status"].asInt() : -1;
    }
};

TEST_F(SkinsAndPrivilegesTest, ASkinIsWornOneOfAKindAtATimeAndTheListIsPushed) {
    Client& anna = logIn("anna");
    const Json held = anna.ask("gir")["image_resources_list"];
    EXPECT_EQ(statusOf(held, 2002), 1);
    EXPECT_EQ(statusOf(held, 2001), 0);
    anna.ask("sir", {{"type", 2}, {"attack_ani", 2001}, {"attack_win_ani", -1}});
    EXPECT_EQ(statusOf(anna.last("egir")["image_resources_list"], 2001), 1);
    EXPECT_EQ(statusOf(anna.last("egir")["image_resources_list"], 2002), 0);
    // An id of 0 takes the worn skin off: 2001 goes from 1 back to 0 and stays in the list.
    anna.ask("sir", {{"type", 2}, {"attack_ani", 0}, {"attack_win_ani", -1}});
    EXPECT_EQ(statusOf(anna.last("egir")["image_resources_list"], 2001), 0);
    // A skin that is not held, or of the other kind, cannot be worn.
    EXPECT_TRUE(refused(anna.ask("sir", {{"type", 3}, {"attack_ani", -1}, {"attack_win_ani", 3001}})));
    // 2001 is held, so only its kind, worn with type 2, stands against it here.
    EXPECT_TRUE(refused(anna.ask("sir", {{"type", 3}, {"attack_ani", -1}, {"attack_win_ani", 2001}})));
    // Its item grants it.
    buy(anna, 1088201, 1);
    anna.ask("ui", {{"item_id", 1088201}, {"item_nums", 1}});
    // Using the item grants the skin without wearing it: 0, neither -1 nor 1.
    EXPECT_EQ(statusOf(anna.last("egir")["image_resources_list"], 3001), 0);
    EXPECT_FALSE(refused(anna.ask("sir", {{"type", 3}, {"attack_ani", -1}, {"attack_win_ani", 3001}})));
    // Another of the item, used from the bag once the skin is held, gives nothing and is kept.
    buy(anna, 1088201, 1);
    const Json again = anna.ask("ui", {{"item_id", 1088201}, {"item_nums", 1}, {"bag_flag", true}});
    EXPECT_EQ(again["response_c"], 121017) << again;
    // The first item was spent on the grant, so a count of 1 is the second one, unspent.
    int64_t kept = 0;
    game().withPlayer(anna.uid, [&](sandbox::Context& c) { kept = sandbox::items::count(c, 1088201); });
    EXPECT_EQ(kept, 1);
}

TEST_F(SkinsAndPrivilegesTest, ACaptivesNewNameCostsItsItemOrItsPrice) {
    // Anna's prison holds Bert's hero.
    options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    int64_t diamonds = 0;
    const auto held = [&] {
        game().withPlayer(anna.uid, [&](Context& c) { diamonds = city::amount(c, city::kDiamonds); });
        return diamonds;
    };
    ASSERT_TRUE(game().operate(bert.uid, "hero taken", {{"by", anna.uid}})["taken"].asBool());
    const Json captive = stateOf(anna)["prison"]["captures"].at(0);
    giveResource(anna, city::kDiamonds, 100);
    // Taken after the gift, so that the difference below is the price alone: 40 diamonds.
    const int64_t before = held();
    const Json named = anna.ask("mchn", {{"capture_id", captive["id"]}, {"hero_name", "Bold"}, {"use_item", false}});
    EXPECT_EQ(named["hero_name"], "Bold");
    EXPECT_EQ(held(), before - 40);
    // With use_item the item itself is asked for: at least 60 diamonds are left, yet they do not
    // pay in its place.
    EXPECT_TRUE(
        refused(anna.ask("mchn", {{"capture_id", captive["id"]}, {"hero_name", "Bolder"}, {"use_item", true}})));
}

TEST_F(SkinsAndPrivilegesTest, AVipLordSearchesTheBagAndSpendsSeveralSpeedUpsAtOnce) {
    Client& anna = logIn("anna");
    game().withPlayer(anna.uid, [](Context& c) {
        EXPECT_EQ(effects::total(c, 33), 1);
        EXPECT_EQ(effects::total(c, 26), 5);
        EXPECT_EQ(items::count(c, 1088001), 3);
    });
}

}  // namespace
}  // namespace test
