#include <set>

#include "Tests/Sandbox/StoreFixture.h"

namespace test {
namespace {

using namespace sandbox;

using SpecialBagsTest = StoreFixture;

constexpr int32_t kBeastSigil = 1000420;
constexpr int32_t kTempleSeal = 1000425;
constexpr int32_t kGreyWolfEggItem = 1090001;

TEST_F(SpecialBagsTest, NamedBagsComeInTheOrderAskedAndUnknownNamesAreLeftOut) {
    const Json bags = anna.ask("gsg", {{"name_array", Json::array({"unlock_temple", "no_such_bag", "egg_x", "egg_1",
                                                                   "unlock_pound2", "more_egg"})}})["special_data"];
    ASSERT_EQ(bags.size(), 4u);
    const std::vector<std::string> names = {"unlock_temple", "egg_1", "unlock_pound2", "more_egg"};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(bags.at(i)["special_name"], names[i]);
        EXPECT_GT(bags.at(i)["id"].asInt(), 0);
        EXPECT_FALSE(bags.at(i)["product_id"].asString().empty());
        EXPECT_GT(bags.at(i)["dollar"].asDouble(), 0);
    }
    // Each holds what its window sells: the unlock items of its building, the eggs of its beast type.
    EXPECT_EQ(bags.at(0)["reward_content"]["item_array"].at(0)["id"], kTempleSeal);
    const Json* eggs = bags.at(1)["reward_content"]["item_array"].find("id", kGreyWolfEggItem);
    ASSERT_NE(eggs, nullptr);
    EXPECT_EQ((*eggs)["nums"], 3);
    EXPECT_EQ(bags.at(2)["reward_content"]["item_array"].at(0)["id"], kBeastSigil);
    EXPECT_EQ(bags.at(2)["reward_content"]["item_array"].at(0)["nums"], 5);
    EXPECT_GE(bags.at(3)["reward_content"]["item_array"].size(), 4u);
    // Ids tell the bags apart.
    std::set<int64_t> ids;
    for (const Json& bag : bags) ids.insert(bag["id"].asInt());
    EXPECT_EQ(ids.size(), bags.size());
}

TEST_F(SpecialBagsTest, ABoughtBagGivesItsGoodsAndGems) {
    const Json bag = anna.ask("gsg", {{"name_array", Json::array({"unlock_pound2"})}})["special_data"].at(0);
    const int64_t gems = held(city::kDiamonds);
    const int64_t sigils = items(kBeastSigil);
    const Json paid = purchase("TEST.sigils", bag["product_id"].asString());
    EXPECT_EQ(paid["reward_id"], bag["id"]);
    EXPECT_EQ(items(kBeastSigil), sigils + 5);
    EXPECT_EQ(held(city::kDiamonds), gems + bag["diamond"].asInt());
    // A product of no bag is not sold.
    EXPECT_EQ(purchase("TEST.none", "voz.special.no_such_bag")["response_status"], status::kLogicError);
}

TEST_F(SpecialBagsTest, TheBeastKeepersPackDoesTheDaysQuestThatThePlayerBuys) {
    // Quest 4 of the beasts' unlock list is done by buying the pack, for the day.
    constexpr int32_t kBoughtQuest = 4;
    const auto quest = [&] { return *anna.ask("gbuq")["unlock_quest_list"].find("id", kBoughtQuest); };
    EXPECT_EQ(quest()["status"], 0);
    EXPECT_EQ(anna.ask("dbuqr", {{"id", kBoughtQuest}})["response_status"], status::kLogicError);
    const Json bag = anna.ask("gsg", {{"name_array", Json::array({"unlock_pound3"})}})["special_data"].at(0);
    ASSERT_NE(purchase("TEST.keeper", bag["product_id"].asString())["response_status"], status::kLogicError);
    // Its row shows it bought, with the day's countdown: the pack was its reward, and no claim gives more.
    EXPECT_EQ(quest()["status"], 2);
    const int64_t sigils = items(kBeastSigil);
    EXPECT_EQ(anna.ask("dbuqr", {{"id", kBoughtQuest}})["response_c"], 111004);
    EXPECT_EQ(items(kBeastSigil), sigils);
    // A new quest day asks for the pack to be bought again.
    advance(kDayMs);
    EXPECT_EQ(quest()["status"], 0);
}

}  // namespace
}  // namespace test
