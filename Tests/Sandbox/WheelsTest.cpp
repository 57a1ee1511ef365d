#include <set>
#include <vector>

#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int64_t kStartChips = 1000;
constexpr int32_t kNotEnoughChips = 137002;
constexpr int32_t kHighRollerLocked = 137003;
constexpr int32_t kWheelKey = 1020803;
constexpr int32_t kEveryRewardWon = 137004;
constexpr int32_t kNoSuchGiftCode = 138001;
constexpr int32_t kGiftCodeRedeemed = 138002;

class WheelsTest : public SandboxTest {
protected:
    Client& anna() {
        if (client == nullptr) client = &logIn("anna");
        return *client;
    }
    Json ask(const std::string& command, const Json& params = Json::object()) { return anna().ask(command, params); }
    Json spin(int64_t mode, int64_t rollTen = -1) { return ask("zr", {{"mode", mode}, {"roll_ten", rollTen}}); }
    int64_t chips() { return stateOf(anna())["wheel"]["chip"].asInt(); }
    int64_t held(int32_t item) {
        int64_t count = 0;
        game().withPlayer(anna().uid, [&](Context& c) { count = items::count(c, item); });
        return count;
    }
    /// Buys the wheel key and uses it at once, as the high-roller face's window does.
    void unlockHighRoller() {
        giveResource(anna(), city::kDiamonds, 10000);
        const Json used = ask("bi", {{"item_id", kWheelKey}, {"item_nums", 1}, {"use", true}});
        ASSERT_EQ(used["response_status"].asInt(status::kOk), status::kOk) << used;
    }
    static bool isRefused(const Json& reply, int64_t code) {
        return reply["response_status"] == status::kLogicError && reply["response_c"] == code;
    }

    Client* client = nullptr;
};

// A pack of wheel chips, bought and used as the wheel's purchase list does, gives the wheel its chips.
TEST_F(WheelsTest, APackOfWheelChipsGivesTheWheelItsChips) {
    constexpr int32_t kFivePack = 1040901;
    int64_t inPack = 0;
    game().withPlayer(anna().uid, [&](Context& c) { inPack = c.table("item")[kFivePack]["para2"].asInt(); });
    ASSERT_GT(inPack, 0);
    const int64_t before = chips();
    giveResource(anna(), city::kDiamonds, 10000);
    const Json used = ask("bi", {{"item_id", kFivePack}, {"item_nums", 2}, {"use", true}});
    ASSERT_EQ(used["response_status"].asInt(status::kOk), status::kOk) << used;
    EXPECT_EQ(chips(), before + 2 * inPack);
    EXPECT_EQ(anna().last("egzi")["chip"], before + 2 * inPack);
}

TEST_F(WheelsTest, ASpinIsFreeOnceADayThenCostsTheFacesChipsAndPaysTheDrawnSlot) {
    const Json wheel = anna().last("egzi");
    ASSERT_EQ(wheel["random_reward_contents"]["item_array"].size(), 16U);
    ASSERT_EQ(wheel["high_roller_reward_contents"]["item_array"].size(), 16U);
    EXPECT_EQ(wheel["free_times"], 1);
    EXPECT_EQ(wheel["chip"], kStartChips);

    const Json& slots = wheel["random_reward_contents"]["item_array"];
    std::vector<int64_t> before;
    for (const Json& each : slots.values()) before.push_back(held(static_cast<int32_t>(each["id"].asInt())));
    const Json free = spin(0);
    ASSERT_TRUE(free.has("select"));
    const size_t drawn = static_cast<size_t>(free["select"].asInt());
    ASSERT_LT(drawn, slots.size());
    const Json& slot = slots.at(drawn);
    EXPECT_EQ(free["item_id"], slot["id"]);
    EXPECT_EQ(free["item_nums"], slot["nums"]);
    EXPECT_EQ(held(static_cast<int32_t>(slot["id"].asInt())), before[drawn] + slot["nums"].asInt());
    EXPECT_EQ(free["zhuanpan_data"]["free_times"], 0);
    EXPECT_EQ(chips(), kStartChips);

    // Each mode pays in chips what its face costs: cost_a, cost_b, cost_c1, cost_c10; the high-roller face once its
    // key has unlocked it.
    unlockHighRoller();
    struct Case {
        int64_t mode;
        int64_t rollTen;
        const char* cost;
    };
    for (const Case& c : {Case{0, -1, "cost_a"}, Case{1, -1, "cost_b"}, Case{2, 0, "cost_c1"}}) {
        const int64_t before = chips();
        const Json reply = spin(c.mode, c.rollTen);
        ASSERT_TRUE(reply.has("select")) << c.cost;
        EXPECT_EQ(chips(), before - wheel[c.cost].asInt()) << c.cost;
        EXPECT_EQ(reply["zhuanpan_data"]["chip"], chips()) << c.cost;
    }

    // What the player cannot afford is refused, and costs nothing.
    const int64_t left = chips();
    ASSERT_LT(left, wheel["cost_c10"].asInt());
    EXPECT_TRUE(isRefused(spin(2, 1), kNotEnoughChips));
    EXPECT_EQ(chips(), left);
}

TEST_F(WheelsTest, TheWheelsCityButtonNamesAnAnimationOfItsOwn) {
    // A button that names no animation plays the casino sheet's own armature, the treasure hunt's map: the wheel's
    // must name another, or the city shows two buttons that look alike.
    const std::string wheel = anna().last("egzi")["json"].asString();
    EXPECT_FALSE(wheel.empty());
    EXPECT_NE(wheel, "limit_casino_json_1");
    EXPECT_NE(wheel, ask("gti")["json"].asString());
}

TEST_F(WheelsTest, TenSpinsPayTenRewardsAtOnce) {
    // Ten spins cost 900 chips.
    operate(anna(), "give wheel chips", {{"amount", 900 - chips()}});
    const Json ten = spin(2, 1);
    ASSERT_TRUE(ten.has("item_id"));
    EXPECT_EQ(ten["roll_ten"], 1);
    EXPECT_EQ(ten["reward_content"]["item_array"].size(), 10U);
    EXPECT_EQ(chips(), 0);
}

// A new lord finds the great wheel locked: its face refuses a spin until the wheel key, bought and used as the face's
// window does, unlocks it, and the wheel's record tells the game so.
TEST_F(WheelsTest, TheWheelKeyUnlocksTheHighRollerFace) {
    EXPECT_EQ(anna().last("egzi")["high_roller_mode"], false);
    const int64_t before = chips();
    EXPECT_TRUE(isRefused(spin(1), kHighRollerLocked));
    EXPECT_EQ(chips(), before);
    unlockHighRoller();
    EXPECT_EQ(anna().last("egzi")["high_roller_mode"], true);
    EXPECT_EQ(held(kWheelKey), 0);
    EXPECT_TRUE(spin(1).has("select"));

    // A developed city's lord has unlocked it long ago.
    options.developedCities = true;
    restart();
    EXPECT_EQ(logIn("bert").last("egzi")["high_roller_mode"], true);
}

TEST_F(WheelsTest, TheHighRollerFacePaysEachRewardOnceUntilItIsReset) {
    unlockHighRoller();
    operate(anna(), "give wheel chips", {{"amount", 100000 - chips()}});
    std::set<int64_t> won;
    for (int spins = 0; spins < 16; ++spins) {
        const Json reply = spin(1);
        ASSERT_TRUE(reply.has("select"));
        EXPECT_TRUE(won.insert(reply["select"].asInt()).second) << "slot " << reply["select"].asInt() << " twice";
        EXPECT_EQ(reply["zhuanpan_data"]["high_roller_reward_flag"].at(static_cast<size_t>(reply["select"].asInt())),
                  1);
    }
    const int64_t left = chips();
    EXPECT_TRUE(isRefused(spin(1), kEveryRewardWon));
    EXPECT_EQ(chips(), left);

    const Json reset = ask("rzhrm");
    for (const Json& flag : reset["zhuanpan_data"]["high_roller_reward_flag"].values()) EXPECT_EQ(flag, 0);
    EXPECT_TRUE(spin(1).has("select"));
}

TEST_F(WheelsTest, AGiftCodeIsRedeemedOnceByEachPlayerAsItWasTyped) {
    // The first item of the code's rewards is one that no other reward of it repeats.
    const int32_t firstItem = 1010105;
    const int64_t before = held(firstItem);
    const Json gift = ask("gecr", {{"exchange_code", "WELCOME2026"}});
    ASSERT_TRUE(gift.has("reward_content"));
    EXPECT_FALSE(gift["title"].asString().empty());
    EXPECT_FALSE(gift["tips"].asString().empty());
    const Json& first = gift["reward_content"]["item_array"].at(0);
    ASSERT_EQ(first["id"], firstItem);
    EXPECT_EQ(held(firstItem), before + first["nums"].asInt());

    EXPECT_TRUE(isRefused(ask("gecr", {{"exchange_code", "WELCOME2026"}}), kGiftCodeRedeemed));
    for (const char* wrong : {"", "welcome2026", "NOPE"})
        EXPECT_TRUE(isRefused(ask("gecr", {{"exchange_code", wrong}}), kNoSuchGiftCode)) << wrong;

    // Another player redeems the same code.
    EXPECT_TRUE(logIn("bert").ask("gecr", {{"exchange_code", "WELCOME2026"}}).has("reward_content"));
}

}  // namespace
}  // namespace test
