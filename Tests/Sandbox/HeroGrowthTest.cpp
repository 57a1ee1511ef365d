#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

/// Lord XP items of 1,000 and 10,000 experience, and an energy potion of 50.
constexpr int32_t kThousandXp = 1040501;
constexpr int32_t kTenThousandXp = 1040502;
constexpr int32_t kFiftyEnergy = 1040601;
constexpr int64_t kTenThousand = 10'000;
/// The charter that lifts a capped level, and the first hero's top level.
constexpr int32_t kHeroCharter = 1020807;
constexpr int64_t kTopLevel = 30;
/// A cap worn in position 1, which speeds construction up.
constexpr int32_t kMilitiaCap = 320101;

class HeroGrowthTest : public SandboxTest {
protected:
    Client& anna() { return client ? *client : *(client = &logIn("anna")); }
    void act(const std::function<void(Context&)>& work) { game().withPlayer(anna().uid, work); }
    Json hero() { return stateOf(anna())["general"]; }
    Json use(int32_t item, int64_t count = 1) {
        return anna().ask("ui", {{"item_id", item}, {"item_nums", count}, {"item_params", Json::object()}});
    }
    std::vector<Json> pushes(const std::string& name) const {
        std::vector<Json> found;
        for (const Json& frame : client->frames) {
            if (frame["cmd"].asString() == name) found.push_back(frame["params"]);
        }
        return found;
    }

    Client* client = nullptr;
};

TEST_F(HeroGrowthTest, ExperienceRaisesTheHeroALevelAtATimeAndTellsEachLevel) {
    const Json before = hero();
    EXPECT_EQ(before["level"], 1);
    EXPECT_EQ(before["exp"], 0);
    EXPECT_EQ(before["exp_max"], heroes::experienceFor(1));
    buy(anna(), kTenThousandXp, 1);
    anna().frames.clear();

    use(kTenThousandXp);
    // 500 for level 2, 1,200 for 3, 2,100 for 4, 3,200 for 5: 7,000 in all, 3,000 left towards level 6.
    const std::vector<Json> levels = pushes("pgl");
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0]["level"], 2);
    EXPECT_EQ(levels[0]["add_power"], 300);
    EXPECT_EQ(levels[0]["add_skill_point"], 1);
    EXPECT_EQ(levels[0]["add_monster_point"], 1);
    EXPECT_EQ(levels[1]["add_monster_point"], 0);
    EXPECT_EQ(levels[3]["level"], 5);
    const Json after = hero();
    EXPECT_EQ(after["level"], 5);
    EXPECT_EQ(after["exp"], 3000);
    EXPECT_EQ(after["exp_max"], heroes::experienceFor(5));
    EXPECT_EQ(after["skill_point"], before["skill_point"].asInt() + 4);
    EXPECT_EQ(after["monster_point"], before["monster_point"].asInt() + 2);
    // The page's record follows the reply, with what the hero wears.
    const Json record = anna().last("eghi");
    EXPECT_EQ(record["exp"], 3000);
    EXPECT_EQ(record["target_id"], anna().uid);
    EXPECT_TRUE(record["equipment"].has("pos7_unlock"));
}

TEST_F(HeroGrowthTest, TheHerosRecordCarriesTheLordsPowerAsItIsNow) {
    // The headquarters' second level adds what its row gives to the lord's power, which the hero's screens show.
    const int64_t before = stateOf(anna())["user"]["power"].asInt();
    raiseBuilding(anna(), 100000, 2);
    const Json hero = anna().ask("ghi", {{"target_id", anna().uid}});
    const int64_t power = stateOf(anna())["user"]["power"].asInt();
    ASSERT_GT(power, before);
    EXPECT_EQ(hero["power"], power);
    restart();
    client = nullptr;
    EXPECT_EQ(anna().last("ejzh")["general"]["power"], power);
}

TEST_F(HeroGrowthTest, TheHeroMadeActiveInTheHallLeadsWithHisOwnLevelAndTheOtherKeepsHis) {
    constexpr int32_t kAldric = 75900;
    constexpr int32_t kMaren = 75901;
    operate(anna(), "give hero experience", {{"amount", 2000}});
    const int64_t level = hero()["level"].asInt();
    ASSERT_GE(level, 2);
    ASSERT_EQ(anna().ask("uh", {{"hero_id", kMaren}})["hero_item"]["hero_id"], kMaren);

    // The hall shows the active hero by the lord's own record: made active, Maren leads at her own first level.
    const Json made = anna().ask("ah", {{"hero_id", kMaren}});
    const Json* aldric = made["hero_list"].find("hero_id", kAldric);
    ASSERT_NE(aldric, nullptr) << made;
    EXPECT_EQ((*aldric)["active"], 0);
    EXPECT_EQ((*aldric)["level"], level);
    EXPECT_EQ(hero()["hero_id"], kMaren);
    EXPECT_EQ(hero()["hero_name"], "Maren");
    EXPECT_EQ(hero()["level"], 1);
    EXPECT_EQ(anna().last("eghi")["hero_id"], kMaren);

    // And Aldric, made active again, leads at the level that he had reached.
    anna().ask("ah", {{"hero_id", kAldric}});
    EXPECT_EQ(hero()["hero_id"], kAldric);
    EXPECT_EQ(hero()["hero_name"], "Aldric");
    EXPECT_EQ(hero()["level"], level);
    const Json listed = anna().ask("ghl");
    const Json* active = listed["hero_list"].find("hero_id", kAldric);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ((*active)["level"], level);
}

TEST_F(HeroGrowthTest, ALevelThatAsksForAnItemHoldsTheExperienceAndTheTopLevelIsTheLast) {
    // As the journeys' `hero level capped` has it: the first level's experience full, the next asking for a charter.
    operate(anna(), "hero level capped", {{"item", kHeroCharter}, {"count", 1}});
    buy(anna(), kThousandXp, 1);
    use(kThousandXp);
    EXPECT_EQ(hero()["level"], 1);
    EXPECT_EQ(hero()["exp"], heroes::experienceFor(1) + 1000);

    // The charter spent, the experience raises the hero to the top level and no further.
    buy(anna(), kHeroCharter, 1);
    EXPECT_EQ(anna().last("eghi")["upgrade_item"], fmt::format("{};1", kHeroCharter));
    ASSERT_EQ(anna().ask("uhl")["response_status"].asInt(status::kOk), status::kOk);
    EXPECT_EQ(hero()["level"], 2);
    // The game takes in what the level's push and the record name, and keeps what they leave out: both say that no
    // item is asked for any more, and the push is the whole hero as the record is.
    EXPECT_EQ(anna().last("pgl")["upgrade_item"], "");
    EXPECT_EQ(anna().last("pgl")["physical"], anna().last("eghi")["physical"]);
    EXPECT_FALSE(anna().last("pgl")["physical"].isNull());
    EXPECT_EQ(anna().last("eghi")["upgrade_item"], "");
    int64_t toTop = -hero()["exp"].asInt();
    for (int64_t level = 2; level < kTopLevel; ++level) toTop += heroes::experienceFor(level);
    const int64_t items = (toTop + kTenThousand - 1) / kTenThousand;
    buy(anna(), kTenThousandXp, items);
    use(kTenThousandXp, items);
    EXPECT_EQ(hero()["level"], kTopLevel);
    // More than the next level would take, were there one.
    const int64_t beyond = heroes::experienceFor(kTopLevel) / kTenThousand + 1;
    buy(anna(), kTenThousandXp, beyond);
    anna().frames.clear();
    use(kTenThousandXp, beyond);
    EXPECT_TRUE(pushes("pgl").empty());
    EXPECT_EQ(hero()["level"], kTopLevel);
}

TEST_F(HeroGrowthTest, ANewLordsHeroHasMostOfTheEnergyThatHuntingTakesAndRegainsItSlowly) {
    const Json general = anna().ask("ghi", {{"target_id", anna().uid}});
    EXPECT_EQ(general["physical"], 60);
    EXPECT_EQ(general["physical_max"], 100);
    EXPECT_DOUBLE_EQ(general["energy_speed"].asDouble(), 0.02);
    // A point every fifty seconds.
    advance(250 * 1000);
    EXPECT_EQ(operate(anna(), "give energy", {{"amount", 0}})["physical"], 65);
}

TEST_F(HeroGrowthTest, EnergyFillsUpToTheMaximumAndAnItemNotHeldChangesNothing) {
    setEnergy(anna(), 20);
    const Json before = stateOf(anna());
    EXPECT_EQ(use(kFiftyEnergy)["response_status"], status::kLogicError);
    EXPECT_EQ(stateOf(anna())["general"], before["general"]);

    buy(anna(), kFiftyEnergy, 2);
    use(kFiftyEnergy);
    EXPECT_EQ(hero()["physical"], 70);
    use(kFiftyEnergy);
    EXPECT_EQ(hero()["physical"], hero()["physical_max"]);
}

TEST_F(HeroGrowthTest, EnergyComesBackAtTheSpeedThatTheEnergyEffectRaisesAsTheClientCountsIt) {
    options.developedCities = true;
    double percent = 0;
    act([&](Context& c) { percent = effects::total(c, 6020); });
    setEnergy(anna(), 20);
    ASSERT_GT(percent, 0) << "a developed city recovers energy faster";
    const double speed = hero()["energy_speed"].asDouble() * (100 + percent) / 100;
    constexpr int64_t kSeconds = 600;
    advance(kSeconds * 1000);
    buy(anna(), kFiftyEnergy, 1);
    use(kFiftyEnergy);
    EXPECT_EQ(hero()["physical"].asInt(), 20 + static_cast<int64_t>(std::floor(kSeconds * speed)) + 50);
}

TEST_F(HeroGrowthTest, AnotherLordsHeroShowsWhatItWearsAndTheHeroBoostsAreReleased) {
    Client& bert = logIn("bert");
    // Bert forges a cap of two steel and a linen, and wears it.
    constexpr int32_t kWhiteSteel = 300020;
    constexpr int32_t kWhiteLinen = 300030;
    for (const auto& [material, count] : {std::pair{kWhiteSteel, 2}, std::pair{kWhiteLinen, 1}})
        ASSERT_TRUE(operate(bert, "give to forge", {{"id", material}, {"count", count}})["given"].asBool());
    giveResource(bert, city::kGold, 1000);
    giveResource(bert, city::kDiamonds, 1000);
    const Json forge = bert.ask("ob");
    Json materials = Json::object();
    for (const auto& [material, count] : {std::pair{kWhiteSteel, 2}, std::pair{kWhiteLinen, 1}})
        materials[std::to_string(forge["material"].find("material_id", material)->operator[]("id").asInt())] = count;
    const Json forged = bert.ask(
        "efi",
        {{"queueid", forge["equipment_forge_queue"]["id"]}, {"equipment_id", kMilitiaCap}, {"materials", materials}});
    ASSERT_EQ(forged["response_status"].asInt(200), 200) << forged;
    const Json worn = bert.ask("ep", {{"position", 1}, {"equipment_id", forged["equipment_key"]}});
    ASSERT_EQ(worn["response_status"].asInt(200), 200) << worn;
    const Json other = anna().ask("ghi", {{"target_id", bert.uid}});
    EXPECT_EQ(other["target_id"], bert.uid);
    EXPECT_EQ(other["equipment"]["pos1"]["equipment_id"], kMilitiaCap);
    EXPECT_EQ(anna().ask("ghi", {{"target_id", "nobody"}})["response_status"], status::kLogicError);

    const Json released = anna().last("pc")["hero_boost_release_id"];
    ASSERT_TRUE(released.isArray());
    EXPECT_EQ(released.size(), 8u);
    EXPECT_FALSE(anna().last("pc")["city_boost_release_id"].isNull());
}

TEST_F(HeroGrowthTest, RecruitingAHeroSpendsTheCharterThatTheHeroTableNames) {
    // Maren's row asks for one hero's charter, written "item,count" as the hero hall reads it.
    constexpr int32_t kHeroCharter = 1020807;
    // A new lord holds one charter of each hero that asks for one.
    int64_t held = 0;
    act([&held](Context& c) { held = items::count(c, kHeroCharter); });
    EXPECT_EQ(held, 1);
    const Json reply = anna().ask("uh", {{"hero_id", 75901}});
    EXPECT_EQ(reply["hero_item"]["hero_id"], 75901);
    act([](Context& c) { EXPECT_EQ(items::count(c, kHeroCharter), 0); });
    // The client hears of the spent charter: its bag shows none left.
    const Json bag = anna().last("pil")["item_list"];
    const Json* charter = bag.find("item_id", kHeroCharter);
    EXPECT_TRUE(!charter || (*charter)["item_nums"].asInt() == 0) << "the bag still shows the charter";
}

}  // namespace
}  // namespace test
