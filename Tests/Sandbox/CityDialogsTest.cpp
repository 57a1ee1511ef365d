#include "Sandbox/Features/City.h"
#include "Sandbox/Refusal.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace {

using sandbox::kMinuteMs;

constexpr int32_t kBullFodder = 1020806;
constexpr int32_t kStone = 600000;
constexpr int32_t kWood = 600001;

class CityDialogsTest : public test::SandboxTest {
protected:
    CityDialogsTest() { options.developedCities = true; }

    Client& anna() { return client ? *client : *(client = &logIn("anna")); }
    int64_t held(int32_t resource);
    int64_t heldItem(int32_t item) {
        const Json bag = anna().ask("gil");
        for (const Json& stack : bag["item_list"]) {
            if (stack["item_id"].asInt() == item) return stack["item_nums"].asInt();
        }
        return 0;
    }

    Client* client = nullptr;
};

int64_t CityDialogsTest::held(int32_t resource) {
    int64_t amount = 0;
    game().withPlayer(client->uid, [&](sandbox::Context& c) { amount = sandbox::city::amount(c, resource); });
    return amount;
}

class WildBullTest : public test::SandboxTest {};

// A new lord has tamed no bull: he is told of a wild one, whole, and cannot place it.
TEST_F(WildBullTest, ALordWithoutABullHearsOfAWildOne) {
    Client& anna = logIn("anna");
    EXPECT_EQ(anna.ask("goi")["user_ox"], (Json{{"status", 0},
                                                {"train_points", 0},
                                                {"train_countdown", 0},
                                                {"pro_resource", 0},
                                                {"pro_update_time", 0},
                                                {"pro_end_time", 0},
                                                {"pos", ""},
                                                {"guide", 0}}));
    EXPECT_EQ(anna.ask("sots", {{"type", 1}, {"pos", "1"}})["response_status"], sandbox::status::kLogicError);
}

TEST_F(CityDialogsTest, EachFodderTrainsTheBullOnceUntilItWorks) {
    EXPECT_EQ(anna().ask("goi")["user_ox"]["status"], 1);
    EXPECT_EQ(heldItem(kBullFodder), 2);
    const Json trained = anna().ask("ot", {{"train_type", 2}});
    EXPECT_EQ(trained["user_ox"]["train_points"], 1);
    EXPECT_EQ(heldItem(kBullFodder), 1);
    EXPECT_EQ(anna().ask("ot", {{"train_type", 2}})["user_ox"]["train_points"], 2);
    // No fodder is left: the third training is refused and changes nothing.
    EXPECT_EQ(anna().ask("ot", {{"train_type", 2}})["response_status"], sandbox::status::kLogicError);
    EXPECT_EQ(anna().ask("goi")["user_ox"]["train_points"], 2);
}

TEST_F(CityDialogsTest, TheFreeTrainingWaitsOutItsRestAndAWorkingBullIsPlacedAndSetToProduce) {
    const Json first = anna().ask("ot", {{"train_type", 0}});
    EXPECT_EQ(first["user_ox"]["train_points"], 1);
    EXPECT_EQ(heldItem(kBullFodder), 2);
    // The bull rests after each training; a free one is refused until the rest is over.
    EXPECT_EQ(anna().ask("ot", {{"train_type", 0}})["response_status"], sandbox::status::kLogicError);
    EXPECT_EQ(anna().ask("goi")["user_ox"]["train_points"], 1);
    // Only a working bull is set to produce.
    EXPECT_EQ(anna().ask("sopr", {{"pro_resource", kStone}})["response_status"], sandbox::status::kLogicError);
    advance(2 * kMinuteMs);
    EXPECT_EQ(anna().ask("ot", {{"train_type", 0}})["user_ox"]["train_points"], 2);
    advance(2 * kMinuteMs);
    EXPECT_EQ(anna().ask("ot", {{"train_type", 0}})["user_ox"]["status"], 2);

    EXPECT_EQ(anna().ask("sots", {{"type", 1}, {"pos", "1"}})["user_ox"]["pos"], "1");
    EXPECT_EQ(anna().ask("sots", {{"type", 2}, {"guide", 15}})["user_ox"]["guide"], 15);
    // It brings in one of the resources of its work, no other.
    EXPECT_EQ(anna().ask("sopr", {{"pro_resource", 500}})["response_status"], sandbox::status::kLogicError);
    EXPECT_EQ(anna().ask("sopr", {{"pro_resource", kStone}})["user_ox"]["pro_resource"], kStone);
    const Json bull = anna().ask("goi")["user_ox"];
    EXPECT_EQ(bull["pos"], "1");
    EXPECT_EQ(bull["guide"], 15);
    EXPECT_EQ(bull["pro_resource"], kStone);
}

TEST_F(CityDialogsTest, AHarvestGivesWhatTheWorkingBullBroughtInSinceTheLastOne) {
    for (int i = 0; i < 2; ++i) anna().ask("ot", {{"train_type", 2}});
    advance(2 * kMinuteMs);
    ASSERT_EQ(anna().ask("ot", {{"train_type", 0}})["user_ox"]["status"], 2);
    // Nothing to harvest before it is set to bring anything in.
    EXPECT_EQ(anna().ask("or")["response_status"], sandbox::status::kLogicError);
    ASSERT_EQ(anna().ask("sopr", {{"pro_resource", kWood}})["user_ox"]["pro_resource"], kWood);

    advance(20 * kMinuteMs);
    const int64_t before = held(kWood);
    const Json harvest = anna().ask("or");
    EXPECT_EQ(harvest["resource_value"], 1000);
    EXPECT_EQ(harvest["user_ox"]["pro_resource"], kWood);
    EXPECT_EQ(held(kWood), before + 1000);
    // What was harvested is not harvested again; its work over, it brings in nothing more.
    EXPECT_EQ(anna().ask("or")["resource_value"], 0);
    advance(9 * 60 * kMinuteMs);
    EXPECT_EQ(anna().ask("or")["resource_value"], 3000 * 8 - 1000);
    advance(60 * kMinuteMs);
    EXPECT_EQ(anna().ask("or")["resource_value"], 0);
}

TEST_F(CityDialogsTest, ASwitchOfTheBullsWorkLosesNothingOfWhatItBroughtIn) {
    for (int i = 0; i < 2; ++i) anna().ask("ot", {{"train_type", 2}});
    advance(2 * kMinuteMs);
    ASSERT_EQ(anna().ask("ot", {{"train_type", 0}})["user_ox"]["status"], 2);
    ASSERT_EQ(anna().ask("sopr", {{"pro_resource", kWood}})["user_ox"]["pro_resource"], kWood);
    advance(10 * kMinuteMs);
    // Set to stone halfway, the bull brings in for the whole time, as the resource that it is set to.
    const int64_t stone = held(kStone);
    const int64_t wood = held(kWood);
    ASSERT_EQ(anna().ask("sopr", {{"pro_resource", kStone}})["user_ox"]["pro_resource"], kStone);
    advance(10 * kMinuteMs);
    EXPECT_EQ(anna().ask("or")["resource_value"], 1000);
    EXPECT_EQ(held(kStone), stone + 1000);
    EXPECT_EQ(held(kWood), wood);
    // A unit begun is harvested with the next one, not lost: a unit is 1.2 seconds of work.
    advance(1800);
    EXPECT_EQ(anna().ask("or")["resource_value"], 1);
    advance(600);
    EXPECT_EQ(anna().ask("or")["resource_value"], 1);
    EXPECT_EQ(anna().ask("or")["resource_value"], 0);
}

TEST_F(CityDialogsTest, TheTreesGiftsAreClaimedOnceAfterItsSeason) {
    EXPECT_EQ(anna().ask("gcti")["reward_flag"], 0);
    EXPECT_EQ(anna().ask("ctr")["response_status"], sandbox::status::kLogicError);
    advance(2 * kMinuteMs);
    const int64_t fodder = heldItem(kBullFodder);
    const Json claimed = anna().ask("ctr");
    EXPECT_EQ(claimed["reward_flag"], 1);
    EXPECT_EQ(claimed["reward_content"]["item_array"].size(), 1u);
    // The gifts may be claimed for a week after the season.
    EXPECT_EQ(claimed["christmas_timestamp"].asInt() - anna().ask("gcti")["christmas_timestamp"].asInt(), 0);
    EXPECT_EQ(heldItem(kBullFodder), fodder + 1);
    EXPECT_EQ(anna().ask("ctr")["response_status"], sandbox::status::kLogicError);
    EXPECT_EQ(anna().ask("gcti")["reward_flag"], 1);
}

TEST_F(CityDialogsTest, ASharedPostGivesOneOfItsRewardsOnce) {
    const Json offer = anna().ask("fbs", {{"share_id", 0}});
    EXPECT_EQ(offer["type"], 0);
    const int64_t id = offer["share_id"].asInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(anna().ask("fbs", {{"share_id", id + 1}})["response_status"], sandbox::status::kLogicError);
    const Json shared = anna().ask("fbs", {{"share_id", id}});
    EXPECT_EQ(shared["type"], 1);
    EXPECT_GE(shared["reward_item_index"].asInt(), 0);
    EXPECT_LT(shared["reward_item_index"].asInt(), 4);
    EXPECT_EQ(anna().ask("fbs", {{"share_id", id}})["response_status"], sandbox::status::kLogicError);
}

}  // namespace
