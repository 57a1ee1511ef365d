#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Tests/Sandbox/StoreFixture.h"

namespace test {
namespace {

using namespace sandbox;

using SpecialBagsTest = StoreFixture;

constexpr int32_t kBeastSigil = 1000420;
constexpr int32_t kTempleSeal = 1000425;
constexpr int32_t kGreyWolfEggItem = 1090001;
constexpr int32_t kPackedWheelKey = 1020803;
constexpr int32_t kPackedTreasureChip = 1020805;
constexpr int32_t kGreatWheelFace = 1;
constexpr int32_t kGreatWheelLocked = 137003;

/// A bag that a window asks for, and the goods that it holds: one kind of item, in a count.
struct PackedGoods {
    std::string name;
    int32_t item;
    int64_t count;
};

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

// The names as the windows ask for them: the menu's wheel button, the menu's treasure button, the headquarters for
// the skins' screen. Each bag holds what the window offers it for, and gives it once bought: the great wheel's key,
// the chips of the hunt's ten rolls, the item that grants each skin of the kind asked.
TEST_F(SpecialBagsTest, TheWheelsTheHuntsAndTheSkinsBagsHoldWhatTheirWindowsOfferThemFor) {
    const struct {
        std::vector<std::string> asked;
        std::vector<PackedGoods> bags;
    } cases[] = {
        {{"limit_casino_mode_b", "limit_casino_more_chip"}, {{"limit_casino_mode_b", kPackedWheelKey, 1}}},
        {{"buy_treasure"}, {{"buy_treasure", kPackedTreasureChip, 10}}},
        {{"attack", "defeat"},
         {{"attack_2001", 1088101, 1},
          {"attack_2002", 1088102, 1},
          {"defeat_3001", 1088201, 1},
          {"defeat_3002", 1088202, 1}}},
    };
    int order = 0;
    for (const auto& [asked, expected] : cases) {
        Json names = Json::array();
        for (const std::string& name : asked) names.push(name);
        const Json bags = anna.ask("gsg", {{"name_array", names}})["special_data"];
        ASSERT_EQ(bags.size(), expected.size()) << names;
        for (size_t i = 0; i < expected.size(); ++i) {
            const Json& bag = bags.at(i);
            const PackedGoods& held = expected[i];
            EXPECT_EQ(bag["special_name"], held.name);
            ASSERT_EQ(bag["reward_content"]["item_array"].size(), 1u) << bag;
            EXPECT_EQ(bag["reward_content"]["item_array"].at(0)["id"], held.item) << held.name;
            EXPECT_EQ(bag["reward_content"]["item_array"].at(0)["nums"], held.count) << held.name;
            // The purchase window lists the goods as "item".
            EXPECT_EQ(bag["item"].at(0)["item_id"], held.item) << held.name;
            const int64_t before = items(held.item);
            const Json paid = purchase("TEST.bag" + std::to_string(++order), bag["product_id"].asString());
            EXPECT_EQ(paid["reward_id"], bag["id"]) << held.name;
            EXPECT_EQ(items(held.item), before + held.count) << held.name;
        }
    }
}

// The hunt's panel shows the chips of its record, and offers to buy them while it counts too few: the pack bought from
// its button tells the record again, with the chips that it brought, once; a roll's own reply carries the record, and
// nothing is told ahead of it.
TEST_F(SpecialBagsTest, TheHuntsPackTellsTheHuntOfTheChipsThatItBrought) {
    const auto told = [&] { return std::ranges::count(anna.names(), std::string("egti")); };
    const int64_t chips = anna.ask("gti")["chips"].asInt();
    const Json bag = anna.ask("gsg", {{"name_array", Json::array({"buy_treasure"})}})["special_data"].at(0);
    const auto before = told();
    ASSERT_NE(purchase("TEST.chips", bag["product_id"].asString())["response_status"], status::kLogicError);
    EXPECT_EQ(told(), before + 1);
    const Json record = anna.last("egti");
    EXPECT_EQ(record["chips"], chips + 10);
    EXPECT_EQ(record["roll_times"], anna.ask("gti")["roll_times"]);
    const auto beforeRoll = told();
    const Json rolled = anna.ask("tr", {{"mode", 1}});
    EXPECT_EQ(rolled["treasure_data"]["chips"], chips + 9);
    EXPECT_EQ(told(), beforeRoll);
}

// The great wheel's window offers its pack to a player without the key; the key bought opens the high-roller face.
TEST_F(SpecialBagsTest, TheGreatWheelsPackOpensTheHighRollerFace) {
    EXPECT_EQ(anna.ask("zr", {{"mode", kGreatWheelFace}, {"roll_ten", -1}})["response_c"], kGreatWheelLocked);
    const Json bag =
        anna.ask("gsg",
                 {{"name_array", Json::array({"limit_casino_mode_b", "limit_casino_more_chip"})}})["special_data"]
            .at(0);
    ASSERT_NE(purchase("TEST.key", bag["product_id"].asString())["response_status"], status::kLogicError);
    const Json used = anna.ask("ui", {{"item_id", kPackedWheelKey}, {"item_nums", 1}, {"bag_flag", false}});
    ASSERT_EQ(used["response_status"].asInt(status::kOk), status::kOk) << used;
    EXPECT_TRUE(anna.last("egzi")["high_roller_mode"].asBool());
    EXPECT_EQ(anna.ask("zr", {{"mode", kGreatWheelFace}, {"roll_ten", -1}})["response_status"].asInt(status::kOk),
              status::kOk);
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
