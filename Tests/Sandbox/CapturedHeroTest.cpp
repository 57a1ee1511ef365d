#include "Sandbox/Features/City.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int64_t kMinimumBounty = 1000;

/// A player whose hero another lord holds, with some gold.
class CapturedHeroTest : public SandboxTest {
protected:
    Client& owner() {
        if (client == nullptr) {
            client = &logIn("anna");
            withOwner([](Context& c) {
                c.player["general"]["status"] = 2;
                city::give(c, city::kGold, 50'000 - city::amount(c, city::kGold));
            });
        }
        return *client;
    }
    void withOwner(const std::function<void(Context&)>& work) { game().withPlayer(owner().uid, work); }
    Json offer(int64_t amount) { return owner().ask("bfc", {{"add_bounty", amount}}); }
    int64_t gold() {
        int64_t amount = 0;
        withOwner([&](Context& c) { amount = city::amount(c, city::kGold); });
        return amount;
    }
    Json heroInfo() { return owner().ask("ghi", {{"target_id", owner().uid}}); }

    Client* client = nullptr;
};

TEST_F(CapturedHeroTest, ABountyTakesTheGoldAndAddsToWhatTheHeroInfoShows) {
    EXPECT_EQ(offer(12'345)["bounty"], 12'345);
    EXPECT_EQ(gold(), 50'000 - 12'345);
    EXPECT_EQ(offer(kMinimumBounty)["bounty"], 12'345 + kMinimumBounty);
    EXPECT_EQ(heroInfo()["bounty"], 12'345 + kMinimumBounty);
}

TEST_F(CapturedHeroTest, ABountyThatCannotBeOfferedIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        int64_t amount;
        int32_t code;
    };
    for (const Case& refused : {Case{"below the minimum", kMinimumBounty - 1, 121021}, Case{"nothing", 0, 121021},
                                Case{"more than the gold", 50'001, city::kNotEnoughResources}}) {
        SCOPED_TRACE(refused.what);
        const Json reply = offer(refused.amount);
        EXPECT_EQ(reply["response_status"], status::kLogicError);
        EXPECT_EQ(reply["response_c"], refused.code);
        EXPECT_EQ(gold(), 50'000);
        EXPECT_EQ(heroInfo()["bounty"].asInt(), 0);
    }
}

TEST_F(CapturedHeroTest, NoBountyIsOfferedForAHeroAtHome) {
    withOwner([](Context& c) { c.player["general"]["status"] = 0; });
    const Json reply = offer(5'000);
    EXPECT_EQ(reply["response_c"], 121020);
    EXPECT_EQ(gold(), 50'000);
}

}  // namespace
}  // namespace test
