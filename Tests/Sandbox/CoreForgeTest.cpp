#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Sandbox/Features/City.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

/// A developed lord (level 24) and forge (level 15, so cores below quality 4) hold one of each core and two of each
/// piece.
constexpr int32_t kStarCore = 330001;
constexpr int32_t kBlazingCore = 330002;
constexpr int32_t kEmberShard = 340001;
constexpr int32_t kFrostShard = 340002;
constexpr int32_t kEmberHeart = 340101;

class CoreForgeTest : public SandboxTest {
protected:
    CoreForgeTest() { options.developedCities = true; }

    Client& anna() { return client ? *client : *(client = &logIn("anna")); }
    void act(const std::function<void(sandbox::Context&)>& work) { game().withPlayer(anna().uid, work); }
    Json forgeData() { return anna().ask("ob"); }
    int64_t queueId() { return forgeData()["equipment_forge_queue"]["id"].asInt(); }
    int64_t held(const char* kind, const char* idKey, const char* countKey, int32_t id) {
        const Json all = forgeData();
        const Json* stack = all[kind].find(idKey, id);
        return stack ? (*stack)[countKey].asInt() : 0;
    }
    int64_t pieces(int32_t id) { return held("piece", "piece_id", "piece_nums", id); }
    int64_t cores(int32_t id) { return held("core", "core_id", "core_nums", id); }
    Json forgeCore(const char* command, int32_t core, Json pieceIds) {
        return anna().ask(command, {{"queueid", queueId()}, {"core_id", core}, {"pieces", std::move(pieceIds)}});
    }

    Client* client = nullptr;
};

TEST_F(CoreForgeTest, AQueuedCoreForgeTakesItsCoreAndPiecesNamesItsPieceAndGivesThemBackOnCancel) {
    const Json started = forgeCore("ecf", kStarCore, Json::array({kEmberShard, kFrostShard}));
    ASSERT_EQ(started["response_status"].asInt(), 200) << started.dump();
    EXPECT_GT(started["equipment_key"].asInt(), 0);
    EXPECT_EQ(cores(kStarCore), 0);
    EXPECT_EQ(pieces(kEmberShard), 1);
    EXPECT_EQ(pieces(kFrostShard), 1);
    // The queue tells what the job is made of, as the core forge shows it.
    const Json materials = Json::parse(started["equipment_forge_queue"]["materials"].asString()).value_or(Json());
    EXPECT_EQ(materials["core_id"].asInt(), kStarCore);
    EXPECT_EQ(materials["pieces"], Json::array({kEmberShard, kFrostShard}));

    const Json cancelled = anna().ask("cef", {{"queueid", queueId()}});
    ASSERT_EQ(cancelled["response_status"].asInt(), 200) << cancelled.dump();
    // The reply itself carries the core and pieces given back.
    EXPECT_NE(cancelled["core"].find("core_id", kStarCore), nullptr);
    EXPECT_EQ(cores(kStarCore), 1);
    EXPECT_EQ(pieces(kEmberShard), 2);
}

// Each refusal names its case: the Blazing Star Core (quality 4, lord level 25) is first above the lord, and once he
// stands at 25 above what the forge at level 15 takes.
TEST_F(CoreForgeTest, WhatTheCoreForgeCannotTakeIsRefusedForItsCaseAndChangesNothing) {
    struct Case {
        const char* what;
        int32_t core;
        Json pieces;
        int64_t code;
    };
    const std::vector<Case> cases = {
        {"two pieces of one type", kStarCore, Json::array({kEmberShard, kEmberHeart}), 102014},
        {"a core without a piece", kStarCore, Json::array(), 102016},
        {"more pieces than the slots", kStarCore, Json::array({kEmberShard, kFrostShard, kEmberHeart, kFrostShard}),
         102013},
        {"a core above the lord's level", kBlazingCore, Json::array({kEmberShard}), 102005},
        {"a core finer than the forge takes", kBlazingCore, Json::array({kEmberShard}), 102015},
    };
    for (const Case& refused : cases) {
        if (refused.code == 102015) {
            operate(anna(), "give hero experience", {{"amount", 100000000}});
            ASSERT_GE(stateOf(anna())["general"]["level"].asInt(), 25);
        }
        const Json before = stateOf(anna());
        for (const char* command : {"ecf", "ecfi"}) {
            const Json reply = forgeCore(command, refused.core, refused.pieces);
            EXPECT_EQ(reply["response_status"].asInt(), status::kLogicError) << refused.what << " " << command;
            EXPECT_EQ(reply["response_c"].asInt(), refused.code) << refused.what << " " << command;
            const Json after = stateOf(anna());
            EXPECT_EQ(after["forge"], before["forge"]) << refused.what;
            EXPECT_EQ(after["queue"], before["queue"]) << refused.what;
        }
    }
}

// The Starforged Blade of a Star Core (quality 3) lasts four days from when it is first put on, and gives what its
// core and shards rolled, each effect summed, while it lasts; the row's own values are not a core piece's.
TEST_F(CoreForgeTest, ACorePieceGivesWhatItRolledAsTheGameReadsItUntilItWearsOutFromItsFirstWearing) {
    constexpr int32_t kBuilding = 2000;
    constexpr int32_t kForging = 2050;
    constexpr int64_t kFourDays = 345600;
    giveResource(anna(), city::kDiamonds, 100000);
    const Json made = forgeCore("ecfi", kStarCore, Json::array({kEmberShard, kFrostShard}));
    ASSERT_EQ(made["response_status"].asInt(), 200) << made;
    const Json* piece = made["equipment"].find("id", made["equipment_key"].asInt());
    ASSERT_NE(piece, nullptr) << made;
    const Json rolled = Json::parse((*piece)["effect"].asString()).value_or(Json());
    ASSERT_TRUE(rolled.isObject()) << (*piece)["effect"];
    EXPECT_EQ(rolled.size(), 2u) << rolled;
    // The core's 10..25 and one shard's 2..6 of each.
    for (const int32_t effect : {kBuilding, kForging}) {
        EXPECT_GE(rolled[std::to_string(effect)].asInt(), 12) << rolled;
        EXPECT_LE(rolled[std::to_string(effect)].asInt(), 31) << rolled;
    }
    EXPECT_EQ((*piece)["duration"].asInt(), kFourDays);
    EXPECT_EQ((*piece)["timestamp"].asInt(), 0);
    // A formula, whose time would take the place of the piece's own, does not go on it.
    constexpr int32_t kKeenEdge = 1;
    giveItems(anna(), 1120001, 5);
    giveItems(anna(), 1120002, 1);
    ASSERT_EQ(anna().ask("umf", {{"magic_formula_id", kKeenEdge}})["response_status"].asInt(), 200);
    const Json before = stateOf(anna());
    const Json formula = anna().ask("emf", {{"magic_formula_id", kKeenEdge}, {"equipment_id", made["equipment_key"]}});
    EXPECT_EQ(formula["response_c"].asInt(), 102010) << formula;
    EXPECT_EQ(stateOf(anna())["forge"], before["forge"]);
    EXPECT_EQ(stateOf(anna())["bag"], before["bag"]);

    const auto worn = [&](int32_t effect) {
        const Json totals = anna().ask("gel");
        const Json* total = totals["effect"].find("effect_id", effect);
        return total ? (*total)["detail_percent_equipment"].asDouble() : 0.0;
    };
    const double building = worn(kBuilding);
    // In the sword's place, which gives the only forging of the worn equipment.
    anna().frames.clear();
    const Json on = anna().ask("ep", {{"position", 5}, {"equipment_id", made["equipment_key"]}});
    ASSERT_EQ(on["response_status"].asInt(), 200) << on;
    EXPECT_GT(on["general_equipment"]["pos5"]["timestamp"].asInt(), 0);
    act([&](Context& c) { EXPECT_EQ(on["general_equipment"]["pos5"]["timestamp"].asInt(), c.now + kFourDays * 1000); });
    // The answer's places are not the pieces that the game keeps: it hears of the timer with the forge's data, ahead
    // of the answer, so that the hero's place counts down from its first wearing and asks no confirmation again.
    const std::vector<std::string> told = anna().names();
    EXPECT_LT(std::ranges::find(told, "eob"), std::ranges::find(told, "eep"));
    const Json data = anna().last("eob");
    const Json* kept = data["equipment"].find("id", made["equipment_key"].asInt());
    ASSERT_NE(kept, nullptr) << data;
    EXPECT_EQ((*kept)["timestamp"], on["general_equipment"]["pos5"]["timestamp"]);
    EXPECT_DOUBLE_EQ(worn(kBuilding), building + rolled[std::to_string(kBuilding)].asDouble());
    EXPECT_DOUBLE_EQ(worn(kForging), rolled[std::to_string(kForging)].asDouble());

    advance(kFourDays * 1000 - 60'000);
    EXPECT_DOUBLE_EQ(worn(kForging), rolled[std::to_string(kForging)].asDouble());
    advance(120'000);
    EXPECT_DOUBLE_EQ(worn(kBuilding), building);
    EXPECT_DOUBLE_EQ(worn(kForging), 0);
}

TEST_F(CoreForgeTest, TheForgeTakesAFinerCoreEveryFourLevels) {
    anna();
    // The client is told of the effect that limits the cores' quality, at the forge's own value (level 15).
    const Json join = anna().last("ejzh");
    const Json* limit = join["effect"].find("effect_id", 18);
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ((*limit)["effect_value"].asInt(), 15 / 4 + 1);
}

}  // namespace
}  // namespace test
