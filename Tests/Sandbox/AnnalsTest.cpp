// The sandbox's annals: the kingdom's founding and every alliance founded since, newest first.

#include "Tests/Sandbox/SandboxTest.h"

namespace {

using test::SandboxTest;

// One player reads the list with "ga", founds an alliance with "ca" and reads it again, so the
// second reading is checked against the first.
struct AnnalsTest : SandboxTest {};

TEST_F(AnnalsTest, TheKingdomsFoundingComesLastAndEachNewAllianceIsRecordedFirst) {
    Client& anna = logIn("anna");
    const Json before = anna.ask("ga");
    // An empty list must stop the test here, since size() - 1 below would have no last entry to
    // name.
    ASSERT_GE(before["list"].size(), 1U);
    const Json& founding = before["list"].at(before["list"].size() - 1);
    EXPECT_EQ(founding["name"].asString(), "600440");
    EXPECT_EQ(founding["des_params"].at(0).asString(), "1");
    // The + 1 lets equal times pass: when the founding is the sole entry, it is compared with
    // itself.
    EXPECT_LT(founding["timestamp"].asInt(), before["list"].at(0)["timestamp"].asInt() + 1);

    anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}, {"language", "en"}});
    const Json after = anna.ask("ga");
    ASSERT_EQ(after["list"].size(), before["list"].size() + 1);
    const Json& newest = after["list"].at(0);
    EXPECT_EQ(newest["name"].asString(), "600442");
    EXPECT_EQ(newest["des_params"].at(1).asString(), "STK");
    EXPECT_EQ(newest["des_params"].at(2).asString(), "Stone Keep");
    // Entry 1 exists because the list held at least one entry before and has grown by one.
    EXPECT_GT(newest["id"].asInt(), after["list"].at(1)["id"].asInt());
}

}  // namespace
