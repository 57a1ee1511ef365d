#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kSuperDragon = 810100;
/// The developed lord's legendary beast, at level 5 with 2,400 experience.
constexpr int32_t kFrostWyrm = 810300;
constexpr int32_t kBestiary = 103100;
constexpr int32_t kFood = 1041101;  // 500 experience
constexpr int32_t kEvolutionItem = 1080001;
constexpr int32_t kSigil = 1000420;
constexpr int32_t kRuneOfReturn = 1000404;
constexpr int32_t kRuneOfChange = 1000406;
constexpr int32_t kBindingRune = 1000403;
constexpr int32_t kAcademy = 100100;

class SuperBeastsTest : public SandboxTest {
protected:
    SuperBeastsTest() { options.developedCities = true; }

    Client& anna() { return client ? *client : *(client = &logIn("anna")); }
    Json ask(const std::string& command, const Json& params = Json::object()) { return anna().ask(command, params); }
    static bool refused(const Json& reply) { return reply["response_status"].asInt() != status::kOk; }

    /// The dragon raised, at the first level and quality, as its unlock page does.
    void raiseDragon() { ASSERT_FALSE(refused(ask("usb", {{"beast_id", kSuperDragon}}))); }
    /// The bestiary stands at the first level, opened anew for free, as a lord who has yet to open it does once its
    /// headquarters stand high enough.
    void reopenBestiary() {
        operate(anna(), "free special plots");
        constexpr int32_t kFreeUnlock = 0;
        ASSERT_FALSE(refused(ask("ub", {{"building_id", kBestiary}, {"type", kFreeUnlock}})));
    }
    void hold(int32_t itemId, int64_t count) { setItems(anna(), itemId, count); }
    void give(int32_t itemId, int64_t count) { giveItems(anna(), itemId, count); }
    int64_t count(int32_t itemId) {
        int64_t held = 0;
        game().withPlayer(anna().uid, [&](Context& c) { held = items::count(c, itemId); });
        return held;
    }
    Json dragon() { return stateOf(anna())["beasts"][std::to_string(kSuperDragon)]; }

    Client* client = nullptr;
};

TEST_F(SuperBeastsTest, FoodFeedsTheBeastThatItNamesUntilItMustEvolve) {
    raiseDragon();
    hold(kFood, 10);
    // Without a beast that the player has raised, the food stays in the bag.
    EXPECT_TRUE(refused(ask("ui", {{"item_id", kFood}, {"item_nums", 1}, {"item_params", {{"beast_id", 810200}}}})));
    EXPECT_EQ(count(kFood), 10);

    ask("ui", {{"item_id", kFood}, {"item_nums", 1}, {"item_params", {{"beast_id", kSuperDragon}}}});
    // Level 2 begins at 100 experience, level 3 at 400, level 4 at 900.
    EXPECT_EQ(anna().last("pssbi")["exp"], 500);
    EXPECT_EQ(anna().last("pssbi")["level"], 3);
    ask("ui", {{"item_id", kFood}, {"item_nums", 5}, {"item_params", {{"beast_id", kSuperDragon}}}});
    // 3000 experience: level 6, the first of the second quality, is as far as a beast of quality 1 grows.
    EXPECT_EQ(dragon()["level"], 6);
    EXPECT_TRUE(
        refused(ask("ui", {{"item_id", kFood}, {"item_nums", 1}, {"item_params", {{"beast_id", kSuperDragon}}}})));
    EXPECT_TRUE(refused(ask("fsb", {{"beast_id", kSuperDragon}})));
    EXPECT_EQ(count(kFood), 4);
    EXPECT_EQ(dragon()["exp"], 3000);
}

TEST_F(SuperBeastsTest, ARaisedQualityAsksForItsLevelsAndItemsAndBringsARollOnTrial) {
    reopenBestiary();
    raiseBuilding(anna(), kBestiary, 3);
    raiseDragon();
    // Four feedings bring it to the fifth level.
    hold(kFood, 4);
    ask("ui", {{"item_id", kFood}, {"item_nums", 4}, {"item_params", {{"beast_id", kSuperDragon}}}});
    ASSERT_EQ(dragon()["level"], 5);
    hold(kEvolutionItem, 40);
    // The second quality asks for the bestiary at 4: the frost wyrm, fed to level 6, waits for it.
    ASSERT_FALSE(refused(ask("fsb", {{"beast_id", kFrostWyrm}})));
    ASSERT_EQ(stateOf(anna())["beasts"][std::to_string(kFrostWyrm)]["level"], 6);
    EXPECT_TRUE(refused(ask("usbq", {{"beast_id", kFrostWyrm}})));
    raiseBuilding(anna(), kBestiary, 4);
    // ... and for level 6, the first whose row asks for it: at level 5, of the first quality, the beast grows on as it
    // is, and raised there it could neither grow nor be raised again until it reached the level of the third quality.
    EXPECT_TRUE(refused(ask("usbq", {{"beast_id", kSuperDragon}})));
    EXPECT_EQ(dragon()["quality"], 1);
    hold(kFood, 1);
    ask("ui", {{"item_id", kFood}, {"item_nums", 1}, {"item_params", {{"beast_id", kSuperDragon}}}});
    ASSERT_EQ(dragon()["level"], 6);
    hold(kEvolutionItem, 39);
    // ... and for 40 of its item.
    EXPECT_TRUE(refused(ask("usbq", {{"beast_id", kSuperDragon}})));
    EXPECT_EQ(dragon()["quality"], 1);
    EXPECT_EQ(count(kEvolutionItem), 39);

    give(kEvolutionItem, 1);
    const Json raised = ask("usbq", {{"beast_id", kSuperDragon}});
    EXPECT_EQ(raised["quality"], 2);
    EXPECT_EQ(count(kEvolutionItem), 0);
    // Its level's row asks for the quality that it has, which is what its upgrade tab asks before it feeds it.
    game().withPlayer(anna().uid, [&](Context& c) {
        EXPECT_EQ(c.table("smonster_level")[kSuperDragon + 10000 + dragon()["level"].asInt()]["quality"].asInt(), 2);
    });
    // Quality 2 rolls two attributes, each within its range of the row ("3200;1;8|3210;1;6|...").
    ASSERT_EQ(raised["tmp_evolve_property"].size(), 2u);
    EXPECT_EQ(raised["tmp_evolve_property"].at(0)["id"], 3200);
    EXPECT_GE(raised["tmp_evolve_property"].at(0)["value"].asInt(), 1);
    EXPECT_LE(raised["tmp_evolve_property"].at(0)["value"].asInt(), 8);
    EXPECT_EQ(raised["tmp_evolve_property"].at(1)["id"], 3210);
    EXPECT_EQ(ask("ssbtep", {{"beast_id", kSuperDragon}, {"evolve_quality", -1}})["evolve_property"].size(), 2u);
    EXPECT_TRUE(dragon()["tmp_evolve_property"].empty());

    // A new roll of the saved quality is opened with a Rune of Change, and each roll spends a Binding Rune, or its
    // price once the bag has none.
    EXPECT_TRUE(refused(ask("abepm", {{"beast_id", kSuperDragon}, {"qua", 2}})));
    hold(kRuneOfChange, 1);
    EXPECT_FALSE(refused(ask("abepm", {{"beast_id", kSuperDragon}, {"qua", 2}})));
    EXPECT_EQ(count(kRuneOfChange), 0);
    hold(kBindingRune, 1);
    const auto gold = [&] { return stateOf(anna())["resources"]["amounts"]["600005"].asInt(); };
    const int64_t before = gold();
    EXPECT_FALSE(refused(ask("rsbtep", {{"beast_id", kSuperDragon}, {"evolve_quality", 2}})));
    EXPECT_EQ(count(kBindingRune), 0);
    EXPECT_EQ(gold(), before);
    EXPECT_FALSE(refused(ask("rsbtep", {{"beast_id", kSuperDragon}, {"evolve_quality", 2}})));
    EXPECT_EQ(gold(), before - 50);
    // The new roll, kept, takes the place of its quality's attributes.
    const Json rolled = dragon()["modify_evolve_property"];
    ASSERT_EQ(rolled.size(), 2u);
    EXPECT_FALSE(refused(ask("ssbtep", {{"beast_id", kSuperDragon}, {"evolve_quality", 2}})));
    EXPECT_TRUE(dragon()["modify_evolve_property"].empty());
    ASSERT_EQ(dragon()["evolve_property"].size(), 2u);
    EXPECT_EQ(dragon()["evolve_property"].at(0)["value"], rolled.at(0)["value"]);

    // Taken back to the first quality, it spends a Rune of Return, and without one it stays.
    EXPECT_TRUE(refused(ask("rsbq", {{"beast_id", kSuperDragon}})));
    EXPECT_EQ(dragon()["quality"], 2);
    hold(kRuneOfReturn, 1);
    EXPECT_EQ(ask("rsbq", {{"beast_id", kSuperDragon}})["quality"], 1);
    EXPECT_EQ(count(kRuneOfReturn), 0);
}

// Each quality keeps the attributes that it brought (the property tab lists a section for each), and a new roll opened
// from one quality's section rolls and replaces that quality's attributes only.
TEST_F(SuperBeastsTest, EachQualityKeepsItsAttributesAndANewRollOfOneRollsThatQualitysOwn) {
    reopenBestiary();
    raiseBuilding(anna(), kBestiary, 6);
    raiseDragon();
    const auto feedAndRaise = [&](int64_t feedings) {
        hold(kFood, feedings);
        ask("ui", {{"item_id", kFood}, {"item_nums", feedings}, {"item_params", {{"beast_id", kSuperDragon}}}});
        hold(kEvolutionItem, 60);
        ASSERT_FALSE(refused(ask("usbq", {{"beast_id", kSuperDragon}})));
        ASSERT_FALSE(refused(ask("ssbtep", {{"beast_id", kSuperDragon}, {"evolve_quality", -1}})));
    };
    const auto ofQuality = [&](int64_t quality) {
        Json found = Json::array();
        const Json record = dragon();
        for (const Json& property : record["evolve_property"]) {
            if (property["qua"] == quality) found.push(property);
        }
        return found;
    };
    // Each quality is taken at the first level whose row asks for it: 2,500 experience for level 6, 10,000 for 11.
    feedAndRaise(5);
    ASSERT_EQ(dragon()["level"], 6);
    feedAndRaise(15);
    ASSERT_EQ(dragon()["level"], 11);
    ASSERT_EQ(dragon()["quality"], 3);
    EXPECT_EQ(ofQuality(2).size(), 2u);
    EXPECT_EQ(ofQuality(3).size(), 3u);

    // The second quality's section opens a new roll of its two attributes, within its own ranges ("3200;1;8|...").
    const Json third = ofQuality(3);
    hold(kRuneOfChange, 1);
    const Json opened = ask("abepm", {{"beast_id", kSuperDragon}, {"qua", 2}});
    ASSERT_EQ(opened["modify_evolve_property"].size(), 2u) << opened;
    for (const Json& property : opened["modify_evolve_property"]) {
        EXPECT_EQ(property["qua"], 2);
        EXPECT_LE(property["value"].asInt(), property["id"] == 3200 ? 8 : 6);
    }
    hold(kBindingRune, 1);
    const Json reroll = ask("rsbtep", {{"beast_id", kSuperDragon}, {"evolve_quality", 2}});
    const Json rolled = reroll["modify_evolve_property"];
    ASSERT_EQ(rolled.size(), 2u);
    EXPECT_EQ(rolled.at(0)["qua"], 2);
    ASSERT_FALSE(refused(ask("ssbtep", {{"beast_id", kSuperDragon}, {"evolve_quality", 2}})));
    EXPECT_EQ(ofQuality(3), third);
    ASSERT_EQ(ofQuality(2).size(), 2u);
    EXPECT_EQ(ofQuality(2).at(0)["value"], rolled.at(0)["value"]);
    // A quality that the beast has not reached has nothing to roll.
    hold(kRuneOfChange, 1);
    EXPECT_TRUE(refused(ask("abepm", {{"beast_id", kSuperDragon}, {"qua", 4}})));
    EXPECT_EQ(count(kRuneOfChange), 1);
}

// The upgrade tab feeds a beast below the configuration's top level; the top level is the last of the level rows, and
// a beast that stands on it takes neither food nor a free feeding.
TEST_F(SuperBeastsTest, ABeastAtItsTopLevelIsFedNoMore) {
    reopenBestiary();
    raiseBuilding(anna(), kBestiary, 10);
    raiseDragon();
    const auto feedTo = [&](int64_t experience) {
        const int64_t feedings = (experience - dragon()["exp"].asInt() + 499) / 500;
        hold(kFood, feedings);
        ask("ui", {{"item_id", kFood}, {"item_nums", feedings}, {"item_params", {{"beast_id", kSuperDragon}}}});
    };
    // Each quality at the first level that asks for it, whose experience is 100 (level - 1)^2.
    for (int64_t quality = 2; quality <= 5; ++quality) {
        const int64_t level = (quality - 1) * 5 + 1;
        feedTo(100 * (level - 1) * (level - 1));
        ASSERT_EQ(dragon()["level"], level);
        hold(kEvolutionItem, quality * 20);
        ASSERT_FALSE(refused(ask("usbq", {{"beast_id", kSuperDragon}})));
        ASSERT_FALSE(refused(ask("ssbtep", {{"beast_id", kSuperDragon}, {"evolve_quality", -1}})));
    }
    feedTo(100 * 24 * 24);
    ASSERT_EQ(dragon()["level"], 25);
    game().withPlayer(anna().uid, [&](Context& c) {
        EXPECT_EQ(c.table("data_config")["max_num_5"]["k10"].asInt(), 25);
        EXPECT_TRUE(c.table("smonster_level")[kSuperDragon + 10000 + 26].isNull());
    });
    const Json before = dragon();
    hold(kFood, 1);
    EXPECT_EQ(
        ask("ui", {{"item_id", kFood}, {"item_nums", 1}, {"item_params", {{"beast_id", kSuperDragon}}}})["response_c"],
        111012);
    EXPECT_EQ(count(kFood), 1);
    const int64_t free = ask("gsbff")["free_num"].asInt();
    ASSERT_GT(free, 0);
    EXPECT_EQ(ask("fsb", {{"beast_id", kSuperDragon}})["response_c"], 111012);
    EXPECT_EQ(ask("gsbff")["free_num"].asInt(), free);
    EXPECT_EQ(dragon()["exp"], before["exp"]);
}

TEST_F(SuperBeastsTest, TheFreeFeedingsRenewADayAfterTheyWereCounted) {
    const Json first = ask("gsbff");
    EXPECT_EQ(first["free_num"], 3);
    EXPECT_GT(first["starttime"].asInt(), 0);
    advance(kDayMs);
    EXPECT_GT(ask("gsbff")["starttime"].asInt(), first["starttime"].asInt());
}

TEST_F(SuperBeastsTest, AnUnlockQuestIsClaimedOnceWhenItsBuildingStandsAtItsLevel) {
    // A new city, whose academy is still to be built.
    options.developedCities = false;
    const auto quest = [&](int32_t id) { return *ask("gbuq")["unlock_quest_list"].find("id", id); };
    // Quest 3: the academy at level 5.
    raiseBuilding(anna(), kAcademy, 2);
    EXPECT_EQ(quest(3)["status"], 0);
    EXPECT_GT(ask("gbuq")["today_end_time"].asInt(), 0);
    EXPECT_TRUE(refused(ask("dbuqr", {{"id", 3}})));
    raiseBuilding(anna(), kAcademy, 5);
    EXPECT_EQ(quest(3)["status"], 1);
    EXPECT_EQ(quest(3)["param"], 5);
    const int64_t before = count(kSigil);
    const Json claimed = ask("dbuqr", {{"id", 3}});
    EXPECT_EQ(claimed["reward_object"]["item_array"].at(0)["id"], kSigil);
    EXPECT_EQ(claimed["unlock_quest_list"].find("id", 3)->operator[]("status"), 2);
    EXPECT_EQ(count(kSigil), before + 1);
    EXPECT_TRUE(refused(ask("dbuqr", {{"id", 3}})));
    EXPECT_EQ(count(kSigil), before + 1);
    // A building above the quest's level counts as the level: the row reads (5/5), never (7/5).
    raiseBuilding(anna(), kAcademy, 7);
    EXPECT_EQ(quest(3)["param"], 5);
    // A new quest day forgets the claim, and ends a day later: the reading tells it so, and changes nothing.
    const int64_t dayEnd = claimed["today_end_time"].asInt();
    advance(kDayMs);
    const Json kept = stateOf(anna())["beast_quests"];
    const Json nextDay = ask("gbuq");
    EXPECT_EQ(nextDay["unlock_quest_list"].find("id", 3)->operator[]("status"), 1);
    EXPECT_EQ(nextDay["today_end_time"], dayEnd + kDayMs);
    EXPECT_EQ(nextDay["unlock_quest_list"].find("id", 3)->operator[]("today_end_time"), dayEnd + kDayMs);
    EXPECT_TRUE(stateOf(anna())["beast_quests"].sameText(kept)) << stateOf(anna())["beast_quests"];
    // The claim of the new day is the day's own.
    EXPECT_FALSE(refused(ask("dbuqr", {{"id", 3}})));
    EXPECT_EQ(count(kSigil), before + 2);
    EXPECT_TRUE(refused(ask("dbuqr", {{"id", 3}})));
}

}  // namespace
}  // namespace test
