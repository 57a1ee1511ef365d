#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kForgeHeadquarters = 100000;
constexpr int32_t kMarchSize = 2040;
constexpr int32_t kGrandMuster = 700051;
constexpr int32_t kMusterEffect = 2041;
constexpr int32_t kForgingSpeed = 2050;
/// Takes two steel and one leather, and 500 gold; worn in position 5.
constexpr int32_t kForgedSword = 320001;
constexpr int32_t kWhiteSteel = 300020;
constexpr int32_t kGreenSteel = 300021;
constexpr int32_t kWhiteLeather = 300010;
constexpr int32_t kRuby = 310020;
/// A gem of the fourth socket.
constexpr int32_t kSapphire = 310050;
constexpr int32_t kBlueSteel = 300022;

/// A faster forge by the percent that a test asks for, which leaves its times between whole seconds.
effects::Amounts forgeHaste(Context& c) {
    const double percent = c.player["forge_haste"].asDouble();
    return percent != 0 ? effects::Amounts{{kForgingSpeed, percent}} : effects::Amounts{};
}
Json forgeHasteRead(Context& c) { return std::as_const(c.player)["forge_haste"]; }
const effects::SourceRegistration kForgeHaste("skill", forgeHaste, forgeHasteRead);
const Registration kForgeHasteFeature({.name = "forge haste", .operations = {{"hurry the forge", [](Context& c) {
                                                                                  c.player["forge_haste"] =
                                                                                      c.params["percent"];
                                                                              }}}});

/// The formula effects at the percents that a test asks for: of the formulas' duration and of their cost.
constexpr int32_t kFormulaDuration = 2053;
constexpr int32_t kFormulaCost = 2054;
effects::Amounts formulaCharms(Context& c) {
    effects::Amounts amounts;
    for (const auto& [effect, key] : {std::pair{kFormulaDuration, "duration"}, std::pair{kFormulaCost, "cost"}}) {
        if (const double percent = c.player["formula_charms"][key].asDouble(); percent != 0) amounts[effect] = percent;
    }
    return amounts;
}
Json formulaCharmsRead(Context& c) { return std::as_const(c.player)["formula_charms"]; }
const effects::SourceRegistration kFormulaCharms("skill", formulaCharms, formulaCharmsRead);
const Registration kFormulaCharmsFeature({.name = "formula charms",
                                          .operations = {{"charm the formulas",
                                                          [](Context& c) { c.player["formula_charms"] = c.params; }}}});

/// The total of one effect in an "egel" reply or the join, or null.
Json effectOf(const Json& totals, int32_t effectId) {
    const Json* found = totals["effect"].find("effect_id", effectId);
    return found ? *found : Json();
}

class EffectsTest : public SandboxTest {
protected:
    Client& anna() { return client ? *client : *(client = &logIn("anna")); }
    void act(const std::function<void(Context&)>& work) { game().withPlayer(anna().uid, work); }
    /// Forges a sword at once of two steel and a leather of the colour, whose quality it is, and the hero wears it;
    /// its record id.
    Json forgeAndWearSword(Client& lord, int32_t color = 0) {
        for (const auto& [material, count] : {std::pair{kWhiteSteel + color, 2}, std::pair{kWhiteLeather + color, 1}})
            EXPECT_TRUE(operate(lord, "give to forge", {{"id", material}, {"count", count}})["given"].asBool());
        giveResource(lord, city::kGold, 1000);
        giveResource(lord, city::kDiamonds, 1000);
        const Json forge = lord.ask("ob");
        const auto stackOf = [&](int32_t material) {
            return std::to_string(forge["material"].find("material_id", material)->operator[]("id").asInt());
        };
        const Json made =
            lord.ask("efi", {{"queueid", forge["equipment_forge_queue"]["id"]},
                             {"equipment_id", kForgedSword},
                             {"materials", {{stackOf(kWhiteSteel + color), 2}, {stackOf(kWhiteLeather + color), 1}}}});
        EXPECT_EQ(made["response_status"].asInt(status::kOk), status::kOk) << made;
        const Json worn = lord.ask("ep", {{"position", 5}, {"equipment_id", made["equipment_key"]}});
        EXPECT_EQ(worn["response_status"].asInt(status::kOk), status::kOk) << worn;
        return made["equipment_key"];
    }

    Client* client = nullptr;
};

TEST_F(EffectsTest, TheJoinCarriesTheTotalsOfTheFinishedBuildingsAndAFinishedLevelIsPushed) {
    const Json join = anna().last("ejzh");
    const Json marchSize = effectOf(join, kMarchSize);
    EXPECT_EQ(marchSize["effect_value"], 500);
    EXPECT_EQ(marchSize["detail_value_building"], 500);
    EXPECT_EQ(marchSize["uid"], anna().uid);
    EXPECT_TRUE(join["buff"].isArray());

    raiseBuilding(anna(), kForgeHeadquarters, 2);
    advance(kSecondMs);
    EXPECT_EQ(effectOf(anna().last("egel"), kMarchSize)["effect_value"], 1000);
    EXPECT_EQ(effectOf(anna().ask("gel"), kMarchSize)["effect_value"], 1000);
}

/// The first row of a table with something in the column, as its id.
Json firstWith(Context& c, const std::string& table, const std::string& column) {
    for (const Json& row : c.table(table)) {
        if (!row[column].asString().empty()) return row["id"];
    }
    return {};
}

// The totals are worked out again only when what they read has changed: each kind of it shows in the very next answer,
// and so does the moment at which a time that they compare with passes.
TEST_F(EffectsTest, EachStateThatTheTotalsReadShowsInTheNextAnswer) {
    constexpr int32_t kAcademy = 100100;
    constexpr int32_t kFarm = 102000;
    constexpr int32_t kTemple = 103300;
    constexpr int32_t kTempleSeal = 1000425;
    constexpr int32_t kOffering = 1080101;
    constexpr int32_t kVipPoints = 1040702;  // a thousand
    constexpr int32_t kVipDay = 1041400;
    constexpr int32_t kGiftSeal = 1020800;
    constexpr int32_t kSilverTicket = 1020801;
    constexpr int32_t kDust = 1120001;
    constexpr int32_t kThread = 1120002;
    const auto ok = [](const Json& reply) {
        EXPECT_EQ(reply["response_status"].asInt(status::kOk), status::kOk) << reply;
    };
    const auto use = [&](Client& lord, int32_t item, const Json& params = Json::object()) {
        giveItems(lord, item, 1);
        ok(lord.ask("ui", {{"item_id", item}, {"item_nums", 1}, {"bag_flag", true}, {"item_params", params}}));
    };
    int64_t formulaSeconds = 0;
    Json formula;
    Json science;
    act([&](Context& c) {
        formula = firstWith(c, "magic_formula", "effect");
        formulaSeconds = c.table("magic_formula")[formula]["time"].asInt();
        science = firstWith(c, "science", "effects");
    });
    Json sword;

    struct Case {
        const char* what;
        std::function<void(Client&)> change;
        /// What stands before the change, on a new lord's city; nothing more if empty.
        std::function<void(Client&)> ready = nullptr;
        /// How long after the change it stops counting by itself; 0 if it counts until undone.
        int64_t lasts = 0;
    };
    const std::vector<Case> cases = {
        {"a building's level", [&](Client& lord) { raiseBuilding(lord, kForgeHeadquarters, 2); }},
        // A building counts once it is first built: a new farm, finished for free.
        {"a building that is finished",
         [&](Client& lord) {
             ok(lord.ask("bf", {{"queueid", stateOf(lord)["queue"]["building_queue"].at(0)["id"]}}));
         },
         [&](Client& lord) {
             const Json queue = stateOf(lord)["queue"]["building_queue"].at(0);
             ok(lord.ask("bnc", {{"pos", 53}, {"itemid", kFarm}, {"queueid", queue["id"]}}));
         }},
        {"a science learned",
         [&](Client& lord) {
             ok(lord.ask("ri", {{"techid", science}}));
         },
         [&](Client& lord) {
             giveResource(lord, city::kDiamonds, 10'000);
             ok(lord.ask("bnci", {{"pos", 4}, {"itemid", kAcademy}}));
         }},
        {"a temple",
         [&](Client& lord) {
             ok(lord.ask("tc", {{"temple_id", 1}}));
         },
         [&](Client& lord) {
             buy(lord, kTempleSeal, 5);
             ok(lord.ask("ub", {{"type", 1}, {"building_id", kTemple}}));
             giveItems(lord, kOffering, 2);
         }},
        {"a buff",
         [&](Client& lord) {
             operate(lord, "start buff", {{"buff", kGrandMuster}});
         }},
        {"a buff that ends",
         [&](Client& lord) {
             operate(lord, "start buff", {{"buff", kGrandMuster}});
         },
         nullptr, 24 * kHourMs},
        {"VIP time", [&](Client& lord) { use(lord, kVipDay); }, [&](Client& lord) { use(lord, kVipPoints); },
         kDayMs + kMinuteMs},
        {"a piece worn", [&](Client& lord) { forgeAndWearSword(lord); }},
        {"a worn piece's formula",
         [&](Client& lord) {
             ok(lord.ask("emf", {{"magic_formula_id", formula}, {"equipment_id", sword}}));
         },
         [&](Client& lord) {
             sword = forgeAndWearSword(lord);
             giveItems(lord, kDust, 5);
             giveItems(lord, kThread, 1);
             ok(lord.ask("umf", {{"magic_formula_id", formula}}));
         },
         formulaSeconds * kSecondMs + kMinuteMs},
        {"the gifts sealed", [&](Client& lord) { use(lord, kGiftSeal); }},
        {"a hall of the casino",
         [&](Client& lord) {
             use(lord, kSilverTicket, {{"casino_id", 1}});
         }},
    };
    // Each on a lord of his own, who has seen his totals before.
    int32_t lords = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Client& lord = logIn("lord" + std::to_string(++lords));
        lord.ask("gel");
        if (each.ready) each.ready(lord);
        const Json ready = lord.ask("gel")["effect"];
        each.change(lord);
        EXPECT_NE(lord.ask("gel")["effect"], ready);
        if (each.lasts > 0) {
            advance(each.lasts);
            EXPECT_EQ(lord.ask("gel")["effect"], ready);
        }
    }
}

TEST_F(EffectsTest, ABuffCountsWhileItRunsAndCanBeEndedEarly) {
    operate(anna(), "start buff", {{"buff", kGrandMuster}, {"item", 1030501}});
    const Json buffs = anna().last("pbl")["buff"];
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs.at(0)["buff_type"], kGrandMuster);
    EXPECT_EQ(buffs.at(0)["data"]["item_id"], 1030501);
    EXPECT_EQ(effectOf(anna().last("egel"), kMusterEffect)["detail_percent_item"], 25);

    EXPECT_EQ(anna().ask("ffb", {{"buff_type", kGrandMuster}})["flag"], true);
    EXPECT_TRUE(anna().last("pbl")["buff"].empty());
    EXPECT_TRUE(effectOf(anna().last("egel"), kMusterEffect).isNull());
    EXPECT_EQ(anna().ask("ffb", {{"buff_type", kGrandMuster}})["flag"], false);

    // One of the same type replaces the buff; its end drops it by itself.
    operate(anna(), "start buff", {{"buff", kGrandMuster + 1}});
    operate(anna(), "start buff", {{"buff", kGrandMuster}});
    EXPECT_EQ(anna().last("pbl")["buff"].size(), 1u);
    advance(24 * kHourMs);
    EXPECT_TRUE(anna().last("pbl")["buff"].empty());
}

class ForgeTest : public EffectsTest {
protected:
    ForgeTest() { options.developedCities = true; }

    /// The record id of the stack of a material.
    int64_t stackOf(int32_t materialId) { return recordOf("material", "material_id", materialId); }
    /// The record id of a held stack, by which the client names it.
    int64_t recordOf(const char* list, const char* idKey, int32_t id) {
        const Json all = anna().ask("ob");
        const Json* stack = all[list].find(idKey, id);
        return stack ? (*stack)["id"].asInt() : 0;
    }
    int64_t heldOf(const char* list, const char* idKey, int32_t id) {
        const Json all = anna().ask("ob");
        const Json* stack = all[list].find(idKey, id);
        return stack ? (*stack)[std::string(list) + "_nums"].asInt() : 0;
    }
    int64_t queueId() { return anna().ask("ob")["equipment_forge_queue"]["id"].asInt(); }
    /// More of a material or gem, as a hunt or a chest gives it ("give to forge").
    void giveToForge(int32_t id, int64_t count) {
        ASSERT_GE(count, 0) << id;
        ASSERT_TRUE(operate(anna(), "give to forge", {{"id", id}, {"count", count}})["given"].asBool()) << id;
    }
    Json swordMaterials() {
        return {{std::to_string(stackOf(kWhiteSteel)), 2}, {std::to_string(stackOf(kWhiteLeather)), 1}};
    }
    int64_t gold() {
        int64_t amount = 0;
        act([&](Context& c) { amount = city::amount(c, city::kGold); });
        return amount;
    }
};

TEST_F(ForgeTest, AForgeTakesItsMaterialsAndGoldAndIsCollectedWhenItsTimeIsUp) {
    const int64_t goldBefore = gold();
    const Json started =
        anna().ask("ef", {{"queueid", queueId()}, {"equipment_id", kForgedSword}, {"materials", swordMaterials()}});
    const Json& queue = started["equipment_forge_queue"];
    EXPECT_EQ(queue["status"], 1);
    EXPECT_EQ(queue["equipment_id"], kForgedSword);
    ASSERT_TRUE(queue["starttime"].isString());
    const int64_t seconds = queue["endtime"].asInt() - queue["starttime"].asInt();
    EXPECT_GT(seconds, 0);
    EXPECT_TRUE(Json::parse(queue["materials"].asString())->isObject());
    EXPECT_EQ(heldOf("material", "material_id", kWhiteSteel), 4);
    EXPECT_EQ(gold(), goldBefore - 500);

    // One job at a time, and nothing to collect before its end.
    EXPECT_EQ(anna().ask("ef", {{"queueid", queueId()},
                                {"equipment_id", kForgedSword},
                                {"materials", swordMaterials()}})["response_status"],
              status::kLogicError);
    EXPECT_EQ(anna().ask("efc", {{"queueid", queueId()}})["response_status"], status::kLogicError);
    advance(seconds * kSecondMs);
    const Json collected = anna().ask("efc", {{"queueid", queueId()}});
    EXPECT_EQ(collected["equipment_forge_queue"]["status"], 0);
    EXPECT_EQ(collected["equipment"].size(), 2u);
    const Json* made = collected["equipment"].find("new_flag", 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ((*made)["equipment_id"], kForgedSword);
}

TEST_F(ForgeTest, EachPieceOfMaterialButOneOfTheFinestLengthensTheForgeAsTheWindowCountsIt) {
    const auto forgeSeconds = [&](const Json& materials) {
        const Json started =
            anna().ask("ef", {{"queueid", queueId()}, {"equipment_id", kForgedSword}, {"materials", materials}});
        const Json& queue = started["equipment_forge_queue"];
        const int64_t seconds = queue["endtime"].asInt() - queue["starttime"].asInt();
        EXPECT_EQ(anna().ask("cef", {{"queueid", queueId()}})["response_status"].asInt(status::kOk), status::kOk);
        return seconds;
    };
    // Of white materials only, each piece's colour (0) leaves the time as it is.
    const int64_t white = forgeSeconds(swordMaterials());
    ASSERT_GT(white, 0);
    // Two pieces of green steel (colour 1): one is the finest and counts for nothing, the other doubles the time.
    giveToForge(kGreenSteel, 2);
    const Json green = {{std::to_string(stackOf(kGreenSteel)), 2}, {std::to_string(stackOf(kWhiteLeather)), 1}};
    EXPECT_NEAR(forgeSeconds(green), 2 * white, 1);
}

TEST_F(ForgeTest, WhatBreaksARuleIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        std::string command;
        Json params;
    };
    const Json materials = swordMaterials();
    const std::vector<Case> cases = {
        {"no such recipe", "ef", {{"queueid", queueId()}, {"equipment_id", 1}, {"materials", materials}}},
        {"another queue",
         "ef",
         {{"queueid", queueId() + 99}, {"equipment_id", kForgedSword}, {"materials", materials}}},
        {"too few",
         "ef",
         {{"queueid", queueId()},
          {"equipment_id", kForgedSword},
          {"materials", {{std::to_string(stackOf(kWhiteSteel)), 1}, {std::to_string(stackOf(kWhiteLeather)), 1}}}}},
        {"a stack of someone else",
         "efi",
         {{"queueid", queueId()}, {"equipment_id", kForgedSword}, {"materials", {{"999999", 3}}}}},
        {"more than held",
         "efi",
         {{"queueid", queueId()},
          {"equipment_id", kForgedSword},
          {"materials", {{std::to_string(stackOf(kWhiteSteel)), 60}}}}},
        {"nothing to cancel", "cef", {{"queueid", queueId()}}},
        {"a stack that is not held", "eqmc", {{"id", 999999}, {"compose_max", false}, {"compose_level", 0}}},
        {"a material named by its kind, not its stack",
         "eqmc",
         {{"id", kWhiteSteel}, {"compose_max", false}, {"compose_level", 0}}},
        {"too few to compose",
         "egc",
         {{"id", recordOf("gem", "gem_id", kRuby)}, {"compose_max", false}, {"compose_level", 0}}},
        {"the wrong position", "ep", {{"position", 1}, {"equipment_id", 1}}},
        {"a socket out of range",
         "eig",
         {{"equipment_id", 1}, {"gem_position", 5}, {"gem_id", recordOf("gem", "gem_id", kRuby)}}},
        {"an unknown formula", "umf", {{"magic_formula_id", 999}}},
    };
    const Json before = stateOf(anna());
    for (const Case& refused : cases) {
        EXPECT_EQ(anna().ask(refused.command, refused.params)["response_status"], status::kLogicError) << refused.what;
        EXPECT_EQ(stateOf(anna())["forge"], before["forge"]) << refused.what;
        EXPECT_EQ(stateOf(anna())["queue"], before["queue"]) << refused.what;
    }
}

// The window prices a forge at once in diamonds for the gold that the city lacks and for the time; the gold held is
// taken with them.
TEST_F(ForgeTest, AForgeAtOnceTakesTheGoldHeldAndDiamondsForTheGoldLackingAndForItsTime) {
    const Json started =
        anna().ask("ef", {{"queueid", queueId()}, {"equipment_id", kForgedSword}, {"materials", swordMaterials()}});
    const int64_t seconds =
        started["equipment_forge_queue"]["endtime"].asInt() - started["equipment_forge_queue"]["starttime"].asInt();
    ASSERT_EQ(anna().ask("cef", {{"queueid", queueId()}})["response_status"].asInt(status::kOk), status::kOk);
    giveResource(anna(), city::kGold, 200 - gold());
    giveResource(anna(), city::kDiamonds, 5000);
    int64_t price = 0;
    act([&](Context& c) { price = city::priceOfResource(c, city::kGold, 300) + city::diamondsForTime(c, seconds); });
    const int64_t diamonds = resourceOf(anna(), city::kDiamonds);
    const Json made =
        anna().ask("efi", {{"queueid", queueId()}, {"equipment_id", kForgedSword}, {"materials", swordMaterials()}});
    ASSERT_EQ(made["response_status"].asInt(status::kOk), status::kOk) << made;
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(resourceOf(anna(), city::kDiamonds), diamonds - price);
}

// Two green steels and a leather take 120 seconds, which a forge 101 % faster makes 59.7: the queue takes them rounded,
// and done at once they are priced as the window prices them, cut to 59, a minute's speed-up rather than five minutes'.
TEST_F(ForgeTest, AForgeAtOnceIsPricedForItsTimeCutToWholeSeconds) {
    double speed = 0;
    int64_t minute = 0;
    act([&](Context& c) {
        speed = effects::total(c, kForgingSpeed);
        minute = city::diamondsForTime(c, 59);
        ASSERT_LT(minute, city::diamondsForTime(c, 60));
    });
    operate(anna(), "hurry the forge", {{"percent", 101 - speed}});
    giveToForge(kGreenSteel, 4);
    giveResource(anna(), city::kGold, 1000);
    giveResource(anna(), city::kDiamonds, 5000);
    const auto materials = [&] {
        return Json{{std::to_string(stackOf(kGreenSteel)), 2}, {std::to_string(stackOf(kWhiteLeather)), 1}};
    };
    const Json started =
        anna().ask("ef", {{"queueid", queueId()}, {"equipment_id", kForgedSword}, {"materials", materials()}});
    const Json& queue = started["equipment_forge_queue"];
    EXPECT_EQ(queue["endtime"].asInt() - queue["starttime"].asInt(), 60) << started;
    ASSERT_EQ(anna().ask("cef", {{"queueid", queueId()}})["response_status"].asInt(status::kOk), status::kOk);

    const int64_t diamonds = resourceOf(anna(), city::kDiamonds);
    const Json made =
        anna().ask("efi", {{"queueid", queueId()}, {"equipment_id", kForgedSword}, {"materials", materials()}});
    ASSERT_EQ(made["response_status"].asInt(status::kOk), status::kOk) << made;
    EXPECT_EQ(resourceOf(anna(), city::kDiamonds), diamonds - minute);
}

TEST_F(ForgeTest, ACancelledJobGivesItsMaterialsBack) {
    anna().ask("ef", {{"queueid", queueId()}, {"equipment_id", kForgedSword}, {"materials", swordMaterials()}});
    const Json cancelled = anna().ask("cef", {{"queueid", queueId()}});
    EXPECT_EQ(cancelled["equipment_forge_queue"]["status"], 0);
    EXPECT_EQ((*cancelled["material"].find("material_id", kWhiteSteel))["material_nums"], 6);
}

TEST_F(ForgeTest, ComposingMakesOneOfTheNextColourFromFour) {
    const Json composed =
        anna().ask("eqmc", {{"id", stackOf(kWhiteSteel)}, {"compose_max", true}, {"compose_level", 0}});
    EXPECT_EQ(composed["compose_material"], kGreenSteel);
    EXPECT_EQ(composed["compose_nums"], 1);
    EXPECT_EQ(heldOf("material", "material_id", kWhiteSteel), 2);
    EXPECT_EQ(heldOf("material", "material_id", kGreenSteel), 7);
}

TEST_F(ForgeTest, AComposeUpToALevelGoesOnWithWhatTheLevelBelowMade) {
    // Six white make one green; the seven green make one blue.
    const Json composed =
        anna().ask("eqmc", {{"id", stackOf(kWhiteSteel)}, {"compose_max", false}, {"compose_level", 2}});
    EXPECT_EQ(composed["compose_material"], kBlueSteel);
    EXPECT_EQ(composed["compose_nums"], 1);
    EXPECT_EQ(heldOf("material", "material_id", kWhiteSteel), 2);
    EXPECT_EQ(heldOf("material", "material_id", kGreenSteel), 3);
    EXPECT_EQ(heldOf("material", "material_id", kBlueSteel), 1);
}

TEST_F(ForgeTest, AComposeUpToTheNextLevelMakesAsManyAsTheStackGives) {
    // The choice of levels offers two green for nine white, and the tap on it makes two.
    giveToForge(kWhiteSteel, 9 - heldOf("material", "material_id", kWhiteSteel));
    const int64_t greenBefore = heldOf("material", "material_id", kGreenSteel);
    const Json composed =
        anna().ask("eqmc", {{"id", stackOf(kWhiteSteel)}, {"compose_max", false}, {"compose_level", 1}});
    EXPECT_EQ(composed["compose_material"], kGreenSteel);
    EXPECT_EQ(composed["compose_nums"], 2);
    EXPECT_EQ(heldOf("material", "material_id", kWhiteSteel), 1);
    EXPECT_EQ(heldOf("material", "material_id", kGreenSteel), greenBefore + 2);
}

TEST_F(ForgeTest, AComposeUpToALevelPassesOverALevelThatMakesNothingAsTheWindowCountsIt) {
    // Four white silk make one green, which makes nothing more; the four blue held make one purple. The choice of
    // levels offers one green and one purple, and the tap on the purple row makes it.
    constexpr int32_t kWhiteSilk = 300050;
    giveToForge(kWhiteSilk, 4);
    giveToForge(kWhiteSilk + 2, 4);
    const Json composed =
        anna().ask("eqmc", {{"id", stackOf(kWhiteSilk)}, {"compose_max", false}, {"compose_level", 3}});
    EXPECT_EQ(composed["compose_material"], kWhiteSilk + 3);
    EXPECT_EQ(composed["compose_nums"], 1);
    for (const auto& [color, count] :
         {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 0}, std::pair{3, 1}, std::pair{4, 0}})
        EXPECT_EQ(heldOf("material", "material_id", kWhiteSilk + color), count) << "colour " << color;
}

TEST_F(ForgeTest, ADecomposedPieceNamesTheMaterialsThatItGave) {
    const Json made =
        anna().ask("efi", {{"queueid", queueId()}, {"equipment_id", kForgedSword}, {"materials", swordMaterials()}});
    const int64_t steelBefore =
        heldOf("material", "material_id", kWhiteSteel) + heldOf("material", "material_id", kGreenSteel);
    const Json decomposed = anna().ask("ed", {{"equipment_id", made["equipment_key"]}});
    const Json& given = decomposed["decompose_reward"]["item_array"];
    ASSERT_FALSE(given.empty());
    int64_t steelGiven = 0;
    for (const Json& item : given) {
        if (item["id"].asInt() == kWhiteSteel || item["id"].asInt() == kGreenSteel) steelGiven += item["nums"].asInt();
    }
    EXPECT_EQ(heldOf("material", "material_id", kWhiteSteel) + heldOf("material", "material_id", kGreenSteel),
              steelBefore + steelGiven);
    EXPECT_GT(steelGiven, 0);
}

TEST_F(ForgeTest, APieceBrokenUpGivesBackTheGemsOfItsSocketsAsItsWindowSays) {
    const Json made =
        anna().ask("efi", {{"queueid", queueId()}, {"equipment_id", kForgedSword}, {"materials", swordMaterials()}});
    const int64_t rubies = heldOf("gem", "gem_id", kRuby);
    ASSERT_EQ(anna().ask("eig", {{"equipment_id", made["equipment_key"]},
                                 {"gem_position", 1},
                                 {"gem_id", recordOf("gem", "gem_id", kRuby)}})["response_status"],
              status::kOk);
    anna().frames.clear();
    const Json decomposed = anna().ask("ed", {{"equipment_id", made["equipment_key"]}});
    ASSERT_EQ(decomposed["response_status"], status::kOk) << decomposed;
    // The reply's lists are the equipment's and the materials'; the game hears of the gem with the forge's data after
    // it.
    const std::vector<std::string> told = anna().names();
    const Json data = anna().last("eob");
    const auto pushed = std::ranges::find(told, "eob");
    EXPECT_NE(pushed, told.end());
    EXPECT_GT(pushed, std::ranges::find(told, "eed"));
    const Json* stack = data["gem"].find("gem_id", kRuby);
    EXPECT_EQ(stack ? (*stack)["gem_nums"].asInt() : 0, rubies) << data;
    EXPECT_EQ(heldOf("gem", "gem_id", kRuby), rubies);
    // The materials come first, as the window shows the first of what came back; the gem follows.
    const Json& given = decomposed["decompose_reward"]["item_array"];
    ASSERT_GE(given.size(), 2u) << given;
    EXPECT_NE(given.at(0)["id"], kRuby);
    EXPECT_EQ(given.at(given.size() - 1), Json({{"id", kRuby}, {"nums", 1}}));
}

TEST_F(ForgeTest, AGemGoesOnlyIntoASocketThatIsOpenAndEmpty) {
    const Json worn = anna().last("ejzh")["general"]["equipment"]["pos5"];
    ASSERT_TRUE(worn.isObject());
    giveToForge(kSapphire, std::max<int64_t>(1 - heldOf("gem", "gem_id", kSapphire), 0));
    const auto inlay = [&](int32_t socket, int32_t gem) {
        return anna().ask(
            "eig",
            {{"equipment_id", worn["id"]}, {"gem_position", socket}, {"gem_id", recordOf("gem", "gem_id", gem)}});
    };
    EXPECT_EQ(inlay(1, kRuby)["response_status"], status::kOk);
    const Json before = anna().ask("ob");
    for (const auto& [what, socket, gem] : {std::tuple{"a full socket", 1, kRuby},
                                            {"the fourth socket before its research", 4, kSapphire},
                                            {"a fourth-socket gem in another socket", 2, kSapphire},
                                            {"a plain gem in the fourth socket", 4, kRuby}}) {
        EXPECT_EQ(inlay(socket, gem)["response_status"], status::kLogicError) << what;
    }
    // The game names the stack's record; a gem's own id names no stack.
    EXPECT_EQ(
        anna().ask("eig", {{"equipment_id", worn["id"]}, {"gem_position", 2}, {"gem_id", kRuby}})["response_status"],
        status::kLogicError);
    EXPECT_EQ(anna().ask("ob")["equipment"], before["equipment"]);
    EXPECT_EQ(anna().ask("ob")["gem"], before["gem"]);
}

TEST_F(ForgeTest, WhatTheLordWearsAndItsGemsCountInTheTotals) {
    const Json worn = anna().last("ejzh")["general"]["equipment"]["pos5"];
    ASSERT_TRUE(worn.isObject());
    const Json totals = anna().ask("gel");
    const double before = effectOf(totals, kForgingSpeed)["detail_percent_equipment"].asDouble();
    EXPECT_GT(before, 0);

    anna().ask("eig",
               {{"equipment_id", worn["id"]}, {"gem_position", 1}, {"gem_id", recordOf("gem", "gem_id", kRuby)}});
    EXPECT_DOUBLE_EQ(effectOf(anna().last("egel"), kForgingSpeed)["detail_percent_equipment"].asDouble(), before + 1);
    anna().ask("erg", {{"equipment_id", worn["id"]}, {"gem_position", 1}, {"pay_item", 0}, {"purchase", false}});
    EXPECT_EQ(heldOf("gem", "gem_id", kRuby), 2);
    // A removal with a tool spends it, or buys it when asked to; one that the player neither holds nor buys is refused.
    anna().ask("eig",
               {{"equipment_id", worn["id"]}, {"gem_position", 1}, {"gem_id", recordOf("gem", "gem_id", kRuby)}});
    const Json unheld = anna().ask(
        "erg", {{"equipment_id", worn["id"]}, {"gem_position", 1}, {"pay_item", 1050000}, {"purchase", false}});
    EXPECT_EQ(unheld["response_status"], status::kLogicError);
    const Json bought = anna().ask(
        "erg", {{"equipment_id", worn["id"]}, {"gem_position", 1}, {"pay_item", 1050000}, {"purchase", true}});
    EXPECT_EQ(bought["item_id"], 1050000);
    EXPECT_EQ(heldOf("gem", "gem_id", kRuby), 2);

    const Json off = anna().ask("eu", {{"position", 5}});
    EXPECT_EQ(off["general_equipment"]["pos5"]["id"], 0);
    EXPECT_EQ(effectOf(anna().last("egel"), kForgingSpeed)["detail_percent_equipment"].asDouble(), 0);
}

TEST_F(ForgeTest, APieceGoesOnAndOffTheHerosAndAPresetsPlacesAndAPresetsChangeSpendsItsItem) {
    const Json worn = anna().last("ejzh")["general"]["equipment"]["pos5"];
    ASSERT_TRUE(worn.isObject());
    const Json off = anna().ask("eu", {{"position", 5}});
    EXPECT_EQ(off["general_equipment"]["pos5"]["id"], 0);
    const Json on = anna().ask("ep", {{"position", 5}, {"equipment_id", worn["id"]}});
    EXPECT_EQ(on["general_equipment"]["pos5"]["id"], worn["id"]);
    EXPECT_GT(effectOf(anna().last("egel"), kForgingSpeed)["detail_percent_equipment"].asDouble(), 0);

    // A piece the lord does not hold, or a place of another kind, is refused and changes nothing.
    const Json before = stateOf(anna());
    for (const Json& refused :
         {Json{{"position", 5}, {"equipment_id", 999999}}, Json{{"position", 1}, {"equipment_id", worn["id"]}}}) {
        EXPECT_EQ(anna().ask("ep", refused)["response_status"], status::kLogicError);
        Json preset = refused;
        preset["presets_id"] = 1;
        EXPECT_EQ(anna().ask("pep", preset)["response_status"], status::kLogicError);
    }
    EXPECT_EQ(stateOf(anna())["forge"], before["forge"]);

    // An empty place of a preset is filled for nothing; changing or emptying it takes a preset change, or its price
    // where the lord holds none, as the client buys it on the spot.
    const auto diamonds = [&] {
        int64_t amount = 0;
        act([&](Context& c) { amount = city::amount(c, city::kDiamonds); });
        return amount;
    };
    const Json place{{"presets_id", 1}, {"position", 5}, {"equipment_id", worn["id"]}};
    const Json filled = anna().ask("pep", place);
    EXPECT_EQ(filled["hero_equipment"]["pos5"]["id"], worn["id"]);
    buy(anna(), 1000211, 1);
    const int64_t gems = diamonds();
    // The piece that the place holds, put there again, changes nothing and takes nothing.
    EXPECT_EQ(anna().ask("pep", place)["hero_equipment"]["pos5"]["id"], worn["id"]);
    act([](Context& c) { EXPECT_EQ(items::count(c, 1000211), 1); });
    EXPECT_EQ(diamonds(), gems);
    const Json emptied = anna().ask("peu", {{"presets_id", 1}, {"position", 5}});
    EXPECT_EQ(emptied["hero_equipment"]["pos5"]["id"], 0);
    act([](Context& c) { EXPECT_EQ(items::count(c, 1000211), 0); });
    EXPECT_EQ(diamonds(), gems);
    EXPECT_EQ(anna().ask("peu", {{"presets_id", 1}, {"position", 5}})["response_status"], status::kLogicError);
    anna().ask("pep", place);
    const Json bought = anna().ask("peu", {{"presets_id", 1}, {"position", 5}});
    EXPECT_EQ(bought["hero_equipment"]["pos5"]["id"], 0);
    EXPECT_LT(diamonds(), gems);
    // Without the gems for it, the change is refused.
    anna().ask("pep", place);
    setResource(anna(), city::kDiamonds, 0);
    EXPECT_EQ(anna().ask("peu", {{"presets_id", 1}, {"position", 5}})["response_status"], status::kLogicError);
}

TEST_F(ForgeTest, APieceBrokenUpLeavesThePresetPlacesThatHeldItEmptyAsTheirScreensAreTold) {
    const Json worn = anna().ask("ob")["general_equipment"]["pos5"]["id"];
    const Json made =
        anna().ask("efi", {{"queueid", queueId()}, {"equipment_id", kForgedSword}, {"materials", swordMaterials()}});
    const Json sword = made["equipment_key"];
    const Json filled = anna().ask("pep", {{"presets_id", 1}, {"position", 5}, {"equipment_id", sword}});
    ASSERT_EQ(filled["hero_equipment"]["pos5"]["id"], sword) << filled;
    anna().frames.clear();
    ASSERT_EQ(anna().ask("ed", {{"equipment_id", sword}})["response_status"], status::kOk);
    const Json presets = anna().last("egpd");
    const Json* told = presets["hero_presets"].find("id", 1);
    EXPECT_NE(told, nullptr) << "the presets are not told";
    if (told) EXPECT_EQ((*told)["hero_equipment"]["pos5"]["id"], 0);

    // So the game fills the place as an empty one, which takes nothing.
    const auto holdings = [&] {
        std::pair<int64_t, int64_t> held;
        act([&](Context& c) { held = {items::count(c, 1000211), city::amount(c, city::kDiamonds)}; });
        return held;
    };
    const auto before = holdings();
    const Json refilled = anna().ask("pep", {{"presets_id", 1}, {"position", 5}, {"equipment_id", worn}});
    EXPECT_EQ(refilled["hero_equipment"]["pos5"]["id"], worn) << refilled;
    EXPECT_EQ(holdings(), before);
}

TEST_F(ForgeTest, AnArmouryChestMakesRoomInTheBagForTwentyPiecesMoreAndTellsTheGame) {
    constexpr int32_t kArmouryChest = 1000100;
    const int64_t limit = anna().ask("ob")["equipment_bag_limit"].asInt();
    EXPECT_EQ(limit, 200);
    // The bag's locked rows offer a chest, which their purchase window buys and uses at once.
    const Json bought = anna().ask("bi", {{"item_id", kArmouryChest}, {"item_nums", 1}, {"use", true}});
    ASSERT_EQ(bought["response_status"], status::kOk) << bought;
    EXPECT_EQ(anna().last("eob")["equipment_bag_limit"], limit + 20);
    anna().ask("bi", {{"item_id", kArmouryChest}, {"item_nums", 1}, {"use", false}});
    EXPECT_EQ(anna().ask("ui", {{"item_id", kArmouryChest}, {"item_nums", 1}})["response_status"], status::kOk);
    EXPECT_EQ(anna().ask("ob")["equipment_bag_limit"], limit + 40);
}

/// The forge of a new lord, whose headquarters stand at level 1 and whose hero wears nothing.
class NewLordForgeTest : public ForgeTest {
protected:
    NewLordForgeTest() { options.developedCities = false; }
};

TEST_F(NewLordForgeTest, AFormulaIsLearnedForWhatItAsksAndPutOnAPieceForItsCost) {
    constexpr int32_t kKeenEdge = 1;    // learned for three dust
    constexpr int32_t kHaleRanks = 5;   // learned at headquarters level 10
    constexpr int32_t kStoneSkin = 2;   // learned at headquarters level 1
    constexpr int32_t kClearMind = 4;   // learned once Construction stands at level 1
    constexpr int32_t kDust = 1120001;  // putting a formula on costs two dust and a thread
    constexpr int32_t kThread = 1120002;
    const Json worn = forgeAndWearSword(anna());
    giveItems(anna(), kDust, 5);
    giveItems(anna(), kThread, 1);
    const int64_t dust = itemsOf(anna(), kDust);

    EXPECT_EQ(anna().ask("umf", {{"magic_formula_id", kKeenEdge}})["user_magic_formula"], Json::array({kKeenEdge}));
    EXPECT_EQ(itemsOf(anna(), kDust), dust - 3);
    EXPECT_EQ(anna().ask("umf", {{"magic_formula_id", kStoneSkin}})["user_magic_formula"].size(), 2u);
    EXPECT_EQ(anna().ask("egfi")["user_magic_formula"].size(), 2u);

    const Json used = anna().ask("emf", {{"magic_formula_id", kKeenEdge}, {"equipment_id", worn}});
    const Json* piece = used["equipment"].find("id", worn.asInt());
    ASSERT_NE(piece, nullptr) << used;
    EXPECT_EQ((*piece)["magic_formula_id"], kKeenEdge);
    EXPECT_GT((*piece)["timestamp"].asInt(), 0);
    EXPECT_EQ(itemsOf(anna(), kDust), dust - 5);

    // Short of a building level, of a research, of a thread, or learning twice: refused for its case, and neither the
    // bag nor the forge changes.
    setItems(anna(), kThread, 0);
    const Json before = stateOf(anna());
    struct Refused {
        const char* command;
        Json params;
        int64_t code;
    };
    const std::vector<Refused> refused = {
        {"umf", {{"magic_formula_id", kHaleRanks}}, 100006},
        {"umf", {{"magic_formula_id", kClearMind}}, 122003},
        {"umf", {{"magic_formula_id", kKeenEdge}}, 102010},
        {"emf", {{"magic_formula_id", kStoneSkin}, {"equipment_id", worn}}, 102008},
    };
    for (const auto& [command, params, code] : refused) {
        const Json reply = anna().ask(command, params);
        EXPECT_EQ(reply["response_status"], status::kLogicError) << command << params;
        EXPECT_EQ(reply["response_c"], code) << command << params;
        EXPECT_EQ(stateOf(anna())["forge"], before["forge"]) << command;
        EXPECT_EQ(stateOf(anna())["bag"], before["bag"]) << command;
    }
}

TEST_F(NewLordForgeTest, AFormulaLastsAndCostsWhatItsWindowShowsUnderTheFormulaEffects) {
    constexpr int32_t kKeenEdge = 1;    // lasts a day; costs two dust and a thread
    constexpr int32_t kDust = 1120001;  // both named by the cost effect's resources
    constexpr int32_t kThread = 1120002;
    const Json worn = forgeAndWearSword(anna());
    giveItems(anna(), kDust, 3);
    ASSERT_EQ(anna().ask("umf", {{"magic_formula_id", kKeenEdge}})["user_magic_formula"], Json::array({kKeenEdge}));
    setItems(anna(), kDust, 2);
    setItems(anna(), kThread, 1);

    // Half as long again; a cost raised by half asks three dust and two threads, which the bag lacks: nothing taken.
    operate(anna(), "charm the formulas", {{"duration", 50}, {"cost", 50}});
    const Json refused = anna().ask("emf", {{"magic_formula_id", kKeenEdge}, {"equipment_id", worn}});
    EXPECT_EQ(refused["response_c"], 102008) << refused;
    EXPECT_EQ(itemsOf(anna(), kDust), 2);
    EXPECT_EQ(itemsOf(anna(), kThread), 1);

    // A cost lowered by 60 percent takes one dust (1.2 up) and one thread (0.4 up).
    operate(anna(), "charm the formulas", {{"duration", 50}, {"cost", -60}});
    const Json used = anna().ask("emf", {{"magic_formula_id", kKeenEdge}, {"equipment_id", worn}});
    const Json* piece = used["equipment"].find("id", worn.asInt());
    ASSERT_NE(piece, nullptr) << used;
    EXPECT_EQ((*piece)["duration"], 129600);
    act([&](Context& c) { EXPECT_EQ((*piece)["timestamp"].asInt() - c.now, 129600 * kSecondMs); });
    EXPECT_EQ(itemsOf(anna(), kDust), 1);
    EXPECT_EQ(itemsOf(anna(), kThread), 0);
}

TEST_F(NewLordForgeTest, TheShowroomRaisesAPieceForItsLevelAndItsMaterialsAndRefusesWithoutThemChangingNothing) {
    constexpr int32_t kShowroom = 103200;
    constexpr int32_t kShowroomTokens = 1000424;
    constexpr int32_t kFineLeather = 300011;
    constexpr int32_t kFineSteel = 300021;
    // A sword of fine materials is of quality 1; the showroom opens for its tokens, at level 1.
    const Json sword = forgeAndWearSword(anna(), 1);
    const auto upgrade = [&] { return anna().ask("eup", {{"equipment_key", sword}}); };
    const auto quality = [&] {
        return anna().ask("ob")["equipment"].find("id", sword)->operator[]("equipment_quality");
    };
    ASSERT_EQ(quality(), 1);
    const auto refused = [](const Json& reply) { return reply["response_status"].asInt() != status::kOk; };
    raiseBuilding(anna(), kForgeHeadquarters, 3);
    buy(anna(), kShowroomTokens, 5);
    const Json opened = anna().ask("ub", {{"type", 1}, {"building_id", kShowroom}});
    ASSERT_EQ(opened["building"]["itemid"], kShowroom) << opened;

    // The step from quality 1 asks for the showroom at 3 and two fine leathers and steels.
    const auto held = [&](int32_t material) { return heldOf("material", "material_id", material); };
    giveToForge(kFineLeather, std::max<int64_t>(0, 2 - held(kFineLeather)));
    operate(anna(), "give to forge", {{"id", kFineSteel}, {"count", 1 - held(kFineSteel)}});
    const int64_t leather = held(kFineLeather);
    raiseBuilding(anna(), kShowroom, 2);
    giveToForge(kFineSteel, 1);
    const Json lowShowroom = upgrade();
    EXPECT_TRUE(refused(lowShowroom));
    EXPECT_EQ(lowShowroom["response_c"], 100006) << "the showroom below the step's level";
    raiseBuilding(anna(), kShowroom, 3);
    operate(anna(), "give to forge", {{"id", kFineSteel}, {"count", -1}});
    const Json fewMaterials = upgrade();
    EXPECT_TRUE(refused(fewMaterials));
    EXPECT_EQ(fewMaterials["response_c"], 102008) << "a material short";
    EXPECT_EQ(quality(), 1);
    EXPECT_EQ(held(kFineLeather), leather);

    giveToForge(kFineSteel, 1);
    EXPECT_EQ(upgrade()["equipment"].find("id", sword)->operator[]("equipment_quality"), 2);
    EXPECT_EQ(held(kFineLeather), leather - 2);
    EXPECT_EQ(held(kFineSteel), 0);
}

TEST_F(NewLordForgeTest, ASetOfTheShowroomThatSevenOwnedPiecesFillGrantsTheEffectsOfTheLevelThatItReaches) {
    constexpr int32_t kShowroom = 103200;
    constexpr int32_t kShowroomTokens = 1000424;
    /// What the Militia Set grants at its first display level: 1 % more load.
    constexpr int32_t kTroopLoad = 3030;
    /// A piece of the set and the types of its two materials, two of the first and one of the second.
    struct Piece {
        int32_t equipment;
        int32_t first;
        int32_t second;
    };
    // A sword, a cap, armour, boots and three of one accessory, in the places of the set.
    const std::vector<Piece> militiaSet = {{320001, 2, 1}, {320101, 2, 3}, {320201, 1, 3}, {320301, 1, 2},
                                           {320401, 4, 2}, {320401, 4, 2}, {320401, 4, 2}};
    const auto plain = [](int32_t type) { return 300000 + type * 10; };
    const auto forgePiece = [&](const Piece& piece) {
        giveToForge(plain(piece.first), 2);
        giveToForge(plain(piece.second), 1);
        giveResource(anna(), city::kGold, 1000);
        giveResource(anna(), city::kDiamonds, 1000);
        const Json made = anna().ask(
            "efi",
            {{"queueid", queueId()},
             {"equipment_id", piece.equipment},
             {"materials",
              {{std::to_string(stackOf(plain(piece.first))), 2}, {std::to_string(stackOf(plain(piece.second))), 1}}}});
        EXPECT_EQ(made["response_status"].asInt(status::kOk), status::kOk) << made;
        return made["equipment_key"];
    };
    const auto load = [&](const Json& totals) {
        return effectOf(totals, kTroopLoad)["detail_percent_equipment"].asDouble();
    };

    // Every place filled, but the showroom that opens the first level not yet built: nothing.
    std::vector<Json> pieces;
    for (const Piece& piece : militiaSet) pieces.push_back(forgePiece(piece));
    EXPECT_EQ(load(anna().ask("gel")), 0) << "no display level is open";
    raiseBuilding(anna(), kForgeHeadquarters, 3);
    buy(anna(), kShowroomTokens, 5);
    ASSERT_EQ(anna().ask("ub", {{"type", 1}, {"building_id", kShowroom}})["building"]["itemid"], kShowroom);
    EXPECT_EQ(load(anna().ask("gel")), 1);

    // A place left empty breaks the set; the piece forged for it again fills it, and the totals come with the forge.
    anna().ask("ed", {{"equipment_id", pieces.back()}});
    EXPECT_EQ(load(anna().last("egel")), 0) << "six places filled";
    EXPECT_EQ(load(anna().ask("gel")), 0);
    pieces.back() = forgePiece(militiaSet.back());
    EXPECT_EQ(load(anna().last("egel")), 1);
    EXPECT_EQ(effectOf(anna().ask("gel"), kTroopLoad)["effect_percent"].asDouble(), 1);

    // The showroom that opens the second level: the plainest pieces still reach only the first. Every piece raised to
    // the next quality, the set reaches the second, whose effects count in place of the first's.
    raiseBuilding(anna(), kShowroom, 3);
    EXPECT_EQ(load(anna().ask("gel")), 1) << "the pieces are of the plainest quality";
    giveToForge(kWhiteLeather, 2 * pieces.size());
    giveToForge(kWhiteSteel, 2 * pieces.size());
    for (const Json& piece : pieces) {
        const Json raised = anna().ask("eup", {{"equipment_key", piece}});
        ASSERT_EQ(raised["response_status"].asInt(status::kOk), status::kOk) << raised;
    }
    EXPECT_EQ(load(anna().last("egel")), 2);
}

}  // namespace
}  // namespace test
