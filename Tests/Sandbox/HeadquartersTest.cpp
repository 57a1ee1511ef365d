#include "Sandbox/Features/City.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kHqCropRotation = 400200;
constexpr int32_t kHqConstruction = 400100;
/// What Crop Rotation raises: the production of food.
constexpr int32_t kFoodProduction = 1013;

/// A developed city, with the means for any research.
class HeadquartersSandboxTest : public SandboxTest {
protected:
    HeadquartersSandboxTest() { options.developedCities = true; }

    Client& anna() {
        if (client == nullptr) {
            client = &logIn("anna");
            for (int32_t resource = city::kStone; resource <= city::kDiamonds; ++resource)
                giveResource(*client, resource, 10'000'000);
        }
        return *client;
    }

    static Json effectOf(const Json& totals, int32_t effectId) {
        const Json* found = totals["effect"].find("effect_id", effectId);
        return found ? *found : Json();
    }

    Client* client = nullptr;
};

TEST_F(HeadquartersSandboxTest, AResearchedLevelCountsAsTheResearchPartOfItsEffect) {
    // Nothing of it comes from research yet (the lord's VIP level raises it in a part of its own).
    EXPECT_EQ(effectOf(anna().ask("gel"), kFoodProduction)["detail_percent_tech"].asDouble(), 0);
    anna().ask("ri", {{"techid", kHqConstruction}, {"queueid", 0}});
    anna().ask("ri", {{"techid", kHqCropRotation}, {"queueid", 0}});
    // The level's effect comes with the reply that raised it, and stays.
    EXPECT_EQ(effectOf(anna().last("egel"), kFoodProduction)["detail_percent_tech"], 5);
    const Json food = effectOf(anna().ask("gel"), kFoodProduction);
    EXPECT_EQ(food["detail_percent_tech"], 5);
    EXPECT_GE(food["effect_percent"].asDouble(), 5);
}

TEST_F(HeadquartersSandboxTest, TheStrongholdInformationHasTheTroopsTrapsWoundedAndReinforcements) {
    const Json reply = anna().ask("gshi");
    EXPECT_EQ(reply["response_status"], 200);
    EXPECT_TRUE(reply["barracks"].isArray());
    EXPECT_TRUE(reply["traps"].isArray());
    EXPECT_TRUE(reply["hospital"].has("store_max"));
    EXPECT_EQ(reply["embassy"]["reinforcement"], 0);
    EXPECT_TRUE(reply["embassy"]["soldiers"].isObject());
    EXPECT_GE(reply["embassy"]["reinforcement_max"].asInt(), 0);
}

}  // namespace
}  // namespace test
