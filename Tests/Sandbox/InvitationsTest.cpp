/*
 * Plays invitation and recall codes through the lords' own requests: one lord asks for his code,
 * others enter it, and the tests read back scores, friend lists, refusals and the items paid. A
 * refusal is compared by its code through refusalOf, while held looks into the stored player, so
 * that what a message shows can be checked against what the lord really has. The recall tests lean
 * on the order of logins, restarts and clock moves: a lord has to be gone for days between two
 * logins before he counts as returning.
 */
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Ranks.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

// These arrive in response_c, beside a status that is a logic error.
constexpr int32_t kUnknownCode = 161001;
constexpr int32_t kOwnCode = 161002;
constexpr int32_t kCodeEntered = 161003;
constexpr int32_t kNotReturning = 161005;
constexpr int32_t kGiftClaimed = 161006;
/// The invitation's first goal pays this equipment.
constexpr int32_t kFirstInviteReward = 1070101;

class InvitationsTest : public SandboxTest {
protected:
    // Gives 0 for a reply that is not a logic error, so one comparison with a code proves both
    // that the request was refused and why; a granted request can never equal one of the codes
    // above.
    static int64_t refusalOf(const Json& reply) {
        return reply["response_status"].asInt() == status::kLogicError ? reply["response_c"].asInt() : 0;
    }
    // Counts in the stored player, not in a message sent to the client, which lets a test compare
    // the two.
    int64_t held(const Client& client, int32_t item) {
        int64_t count = 0;
        game().withPlayer(client.uid, [&](Context& c) { count = items::count(c, item); });
        return count;
    }
};

TEST_F(InvitationsTest, ACodeCountsOnceForItsOwnerAndPaysTheGoalsReached) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const Json own = anna.ask("gid");
    const std::string code = own["self_invite_code"].asString();
    EXPECT_FALSE(code.empty());
    EXPECT_EQ(own["score"], 0);
    EXPECT_LT(own["start_time"].asInt(), own["end_time"].asInt());
    EXPECT_LT(own["end_time"].asInt(), own["close_time"].asInt());
    EXPECT_EQ(own["invite_limit_score"].size(), own["invite_limit_reward"].size());

    struct Case {
        const char* code;
        int64_t refusal;
    };
    // Bert tries these before the right code, so his success further down also shows that a
    // refused code does not use up the one entry that he has.
    const Case wrong[] = {{"nonsense", kUnknownCode}, {"INV999", kUnknownCode}, {"", kUnknownCode}};
    for (const Case& c : wrong) EXPECT_EQ(refusalOf(bert.ask("sic", {{"invite_code", c.code}})), c.refusal) << c.code;
    EXPECT_EQ(refusalOf(anna.ask("sic", {{"invite_code", code}})), kOwnCode);

    const Json used = bert.ask("sic", {{"invite_code", code}});
    EXPECT_EQ(used["nickname"], stateOf(anna)["user"]["nickname"]);
    EXPECT_TRUE(used.has("alliance_shortname") || used["alliance_shortname"].asString().empty());
    // The code is still a good one; it is bert who has entered his already.
    EXPECT_EQ(refusalOf(bert.ask("sic", {{"invite_code", code}})), kCodeEntered);

    const Json after = anna.ask("gid");
    EXPECT_EQ(after["score"], 1);
    ASSERT_EQ(after["user_invite"].size(), 1U);
    EXPECT_EQ(after["user_invite"].at(0)["uid"], bert.uid);
    // The bond is kept on both sides: anna's list names bert as invited, and bert's names anna as
    // the one he answered.
    EXPECT_EQ(bert.ask("gid")["user_response_invite"].at(0)["uid"], anna.uid);
    // The first goal is two lords: its reward is paid once it is reached, and once only.
    EXPECT_EQ(held(anna, kFirstInviteReward), 0);
    // With bert's entry the score goes 1, 2, 3. It reaches the goal of two with cara and passes it
    // with dave, and the reward must still be held once.
    for (const char* device : {"cara", "dave"}) logIn(device).ask("sic", {{"invite_code", code}});
    EXPECT_EQ(anna.ask("gid")["score"], 3);
    EXPECT_EQ(held(anna, kFirstInviteReward), 1);
    // Anna, who plays meanwhile, sees the reward in her bag.
    const Json bag = anna.last("pil")["item_list"];
    const Json* reward = bag.find("item_id", kFirstInviteReward);
    ASSERT_NE(reward, nullptr) << "the bag does not show the invitation's reward";
    EXPECT_EQ((*reward)["item_nums"], 1);
}

TEST_F(InvitationsTest, OnlyALordBackFromAWeekAwayTakesAndClaimsTheRecall) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const std::string code = anna.ask("gbin")["back_limit"]["self_back_code"].asString();
    EXPECT_FALSE(bert.ask("gbin").has("back_reward"));
    EXPECT_EQ(refusalOf(bert.ask("sbc", {{"back_code", code}})), kNotReturning);
    EXPECT_EQ(refusalOf(bert.ask("gbr")), kNotReturning);

    // Bert stays away for eight days.
    restart();
    // The gap lies between bert's two logins, and its length comes back below as leave_days 8.
    advance(8 * kDayMs);
    Client& back = logIn("bert");
    const Json gift = back.ask("gbin")["back_reward"];
    EXPECT_EQ(gift["leave_days"], 8);
    EXPECT_FALSE(gift["reward"].isNull());
    // His own recall code is refused first, and that leaves his entry free for anna's code on the
    // next line.
    EXPECT_EQ(refusalOf(back.ask("sbc", {{"back_code", back.ask("gbin")["back_limit"]["self_back_code"]}})), kOwnCode);
    EXPECT_EQ(back.ask("sbc", {{"back_code", code}})["nickname"], stateOf(anna)["user"]["nickname"]);
    EXPECT_EQ(refusalOf(back.ask("sbc", {{"back_code", code}})), kCodeEntered);

    Client& annaAgain = logIn("anna");
    EXPECT_EQ(annaAgain.ask("gbpl")["user_back"].at(0)["uid"], back.uid);
    // Read after bert entered the code but before he claims his gift, so the rise checked at the
    // end comes from the claim alone.
    const int64_t scoreBefore = annaAgain.ask("gbin")["back_limit"]["score"].asInt();
    EXPECT_GT(scoreBefore, 0);

    // Taken from the reply that was read before the claim, because back_reward is gone once the
    // gift is claimed.
    const Json rewardItems = gift["reward"]["item_array"];
    ASSERT_FALSE(rewardItems.empty());
    // The fallback lets a reply without a response_status count as granted.
    EXPECT_EQ(back.ask("gbr")["response_status"].asInt(status::kOk), status::kOk);
    // The claim's reply tells nothing of the gift: the bag that follows it shows its items.
    const Json bag = back.last("pil")["item_list"];
    for (const Json& item : rewardItems) {
        const Json* stack = bag.find("item_id", item["id"]);
        ASSERT_NE(stack, nullptr) << "the bag does not show the gift's item " << item["id"].asInt();
        // Compared with the stored count and not with the gift's own number, since bert may have
        // held some of the item before.
        EXPECT_EQ((*stack)["item_nums"], held(back, static_cast<int32_t>(item["id"].asInt())));
    }
    EXPECT_EQ(refusalOf(back.ask("gbr")), kGiftClaimed);
    EXPECT_FALSE(back.ask("gbin").has("back_reward"));
    EXPECT_GT(annaAgain.ask("gbin")["back_limit"]["score"].asInt(), scoreBefore);
}

TEST_F(InvitationsTest, TheRecallCodesBoxTellsWhenTheLordCameBack) {
    Client& anna = logIn("anna");
    const int64_t annaLoggedIn = anna.ask("gbin")["back_limit"]["login_time"].asInt();
    EXPECT_GT(annaLoggedIn, 0);
    // A lord who was never away came in at his latest login, however long he has played since.
    advance(kDayMs / 2);
    EXPECT_EQ(anna.ask("gbin")["back_limit"]["login_time"].asInt(), annaLoggedIn);

    logIn("bert");
    restart();
    advance(8 * kDayMs);
    Client& back = logIn("bert");
    const int64_t returned = back.ask("gbin")["back_reward"]["login_time"].asInt();
    // A returning lord came back on his return, on every day of his gift's week and after a later login.
    for (const int64_t later : {int64_t{0}, 2 * kDayMs}) {
        // The first round looks on the day of the return itself, the second two days later.
        advance(later);
        EXPECT_EQ(back.ask("gbin")["back_limit"]["login_time"].asInt(), returned) << later;
    }
    restart();
    advance(kDayMs);
    // Three days after the return by now, and through a new login, which must not replace the time
    // of the return.
    EXPECT_EQ(logIn("bert").ask("gbin")["back_limit"]["login_time"].asInt(), returned);
}

TEST_F(InvitationsTest, ADevelopedLordCameBackAndHasAFriendForEachCode) {
    // Set before the first login, so that anna's city is made under it.
    options.developedCities = true;
    Client& anna = logIn("anna");
    const Json invited = anna.ask("gid")["user_invite"];
    ASSERT_EQ(invited.size(), 1U);
    EXPECT_EQ(anna.ask("gbpl")["user_back"].size(), 1U);
    EXPECT_EQ(anna.ask("gbin")["back_reward"]["leave_days"], 30);
    // The friend's row counts the troops that he has slain, as his profile does.
    int64_t kills = 0;
    game().withPlayer(invited.at(0)["uid"].asString(), [&](Context& c) { kills = ranks::deed(c, "kills"); });
    // Without this, the comparison below would also pass with nothing counted on either side.
    EXPECT_GT(kills, 0);
    EXPECT_EQ(invited.at(0)["kills"].asInt(), kills);
}

}  // namespace
}  // namespace test
