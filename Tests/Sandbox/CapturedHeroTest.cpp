/*
 * Puts one lord's hero into another lord's prison and checks what the owner is told and what
 * bounty he may offer. The capture comes from the operator's command "hero taken", so no march has
 * to be fought. The first fixture looks from the owner's side and sets its players up on first
 * use; the second logs both lords in before each test and compares the owner's view with the
 * prison record in the keeper's state.
 */
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Prison.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

// The least amount accepted in one offer: 1000 passes, 999 is refused.
constexpr int64_t kMinimumBounty = 1000;

/// A player whose hero another lord holds, with some gold: the keeper's prison took him, as when the keeper's march
/// won against the player's city.
class CapturedHeroTest : public SandboxTest {
protected:
    // Sets everything up on the first call and returns the same client afterwards. The other
    // helpers all go through here, so a test has to change captured before it uses any of them; a
    // later change has no effect.
    Client& owner() {
        if (client == nullptr) {
            options.developedCities = true;
            // The pointer is kept across the keeper's login, so it relies on logIn returning a
            // reference that later logins leave valid.
            client = &logIn("anna");
            Client& keeper = logIn("bruno");
            if (captured) {
                EXPECT_TRUE(operate(*client, "hero taken", {{"by", keeper.uid}})["taken"].asBool());
            }
            // Set last, so that each test starts from exactly 50,000 whatever the city held
            // before.
            setResource(*client, city::kGold, 50'000);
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
    /// Whether the hero is taken, or stays at home.
    bool captured = true;
};

TEST_F(CapturedHeroTest, ABountyTakesTheGoldAndAddsToWhatTheHeroInfoShows) {
    EXPECT_EQ(offer(12'345)["bounty"], 12'345);
    // 37,655 is left; the second offer then raises the bounty to 13,345 instead of replacing it.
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
    // The last case is one gold more than the owner has. The cases share one player, which works
    // because each refusal leaves gold and bounty untouched.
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
    // Has to come before offer(), whose first call logs the players in.
    captured = false;
    const Json reply = offer(5'000);
    // 5,000 is above the minimum and within the gold, so only the hero being at home can refuse
    // it, with a code of its own.
    EXPECT_EQ(reply["response_c"], 121020);
    EXPECT_EQ(gold(), 50'000);
}

/// Two developed lords: the keeper's prison takes the owner's hero, as when his march wins against the owner's city.
class TakenHeroTest : public SandboxTest {
protected:
    void SetUp() override {
        // Set before the logins so that both cities are made developed.
        options.developedCities = true;
        owner = &logIn("anna");
        keeper = &logIn("bruno");
    }
    // Tells whether the hero was really taken; false means that nothing was captured.
    bool take() {
        bool taken = false;
        taken = operate(*owner, "hero taken", {{"by", keeper->uid}})["taken"].asBool();
        return taken;
    }
    // Returns null if the keeper has no record of the owner. The result points into kept, which
    // each call overwrites, so a pointer from an earlier call must not be used after a new one.
    const Json* recordOfOwner() {
        kept = stateOf(*keeper)["prison"]["captures"];
        return kept.find("capture_uid", owner->uid);
    }

    Client* owner = nullptr;
    Client* keeper = nullptr;
    Json kept;
};

TEST_F(TakenHeroTest, TheOwnerLearnsWhoHoldsHisHeroUntilWhenAndHisBountyReachesThePrison) {
    ASSERT_TRUE(take());
    const Json keeperState = stateOf(*keeper);
    const Json* record = recordOfOwner();
    ASSERT_NE(record, nullptr);

    // What the owner is told at once is what his hero's information says later.
    const Json told = owner->last("eghi");
    const Json hero = owner->ask("ghi", {{"target_id", owner->uid}});
    for (const Json& shown : {told, hero}) {
        EXPECT_EQ(shown["target_id"], owner->uid);
        EXPECT_EQ(shown["status"], 2);
        EXPECT_EQ(shown["arrester_uid"], keeper->uid);
        const std::string nickname = keeperState["user"]["nickname"].asString();
        // A keeper who has not chosen a name is shown as "Lord " followed by his uid.
        EXPECT_EQ(shown["arrester_nickname"], nickname.empty() ? "Lord " + keeper->uid : nickname);
        EXPECT_EQ(shown["arrester_x"], keeperState["village"]["x"]);
        EXPECT_EQ(shown["arrester_y"], keeperState["village"]["y"]);
        EXPECT_EQ(shown["release_time"], (*record)["release_time"]);
        EXPECT_EQ(shown["execute_time"], (*record)["execute_time"]);
        // The owner is shown the capture time in seconds, while the record and the release time
        // are in milliseconds. The equality also requires the recorded time to fall on a whole
        // second.
        EXPECT_EQ(shown["capture_time"].asInt() * 1000, (*record)["capture_time"].asInt());
        EXPECT_GT(shown["release_time"].asInt(), shown["capture_time"].asInt() * 1000);
        EXPECT_EQ(shown["bounty"], 0);
    }

    giveResource(*owner, city::kGold, 50'000);
    EXPECT_EQ(owner->ask("bfc", {{"add_bounty", 20'000}})["bounty"], 20'000);
    // The record is read anew, since the bounty was added after the first reading.
    EXPECT_EQ((*recordOfOwner())["bounty"], 20'000);
    EXPECT_EQ(owner->ask("ghi", {{"target_id", owner->uid}})["bounty"], 20'000);
}

TEST_F(TakenHeroTest, TheOwnerSeesHisHerosKeeperAsTheKeeperIsNow) {
    ASSERT_TRUE(take());
    // After the capture the keeper takes another name, founds an alliance and moves his city.
    rename(*keeper, "Bertram");
    const Json made = keeper->ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    ASSERT_EQ(made["response_status"].asInt(200), 200) << made;
    operate(*keeper, "random teleport");
    // Read after the teleport, so the coordinates compared below are those of the new place.
    const Json village = stateOf(*keeper)["village"];

    const Json hero = owner->ask("ghi", {{"target_id", owner->uid}});
    // The owner's game logs in again, as after a restart of the game.
    const Json joined = logIn("anna").last("ejzh")["general"];
    for (const Json& shown : {hero, joined}) {
        EXPECT_EQ(shown["arrester_uid"], keeper->uid);
        EXPECT_EQ(shown["arrester_nickname"], "Bertram");
        EXPECT_EQ(shown["arrester_alliance_shortname"], "STK");
        EXPECT_EQ(shown["arrester_x"], village["x"]);
        EXPECT_EQ(shown["arrester_y"], village["y"]);
    }
}

TEST_F(TakenHeroTest, AHeroIsTakenOnceAndNotByHisOwnLord) {
    ASSERT_TRUE(take());
    const size_t held = stateOf(*keeper)["prison"]["captures"].size();
    // The hero is already held, so the second attempt fails and must not add another record.
    EXPECT_FALSE(take());
    EXPECT_EQ(stateOf(*keeper)["prison"]["captures"].size(), held);
    EXPECT_FALSE(operate(*owner, "hero taken", {{"by", owner->uid}})["taken"].asBool());
}
}  // namespace
}  // namespace test
