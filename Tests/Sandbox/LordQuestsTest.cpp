#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

/// The first quest of the board in this status.
Json questIn(const Json& group, int32_t status) {
    for (const Json& quest : group["user_lord_map_list"])
        if (quest["status"].asInt() == status) return quest;
    return Json();
}

TEST_F(SandboxTest, TheLordQuestBoardClaimsFinishedQuestsOnceAndRaisesTheLevelWhenItsCountIsMet) {
    Client& anna = logIn("anna");
    const Json group = anna.ask("guli");
    EXPECT_EQ(group["level"].asInt(), 1);
    EXPECT_EQ(group["level_max"].asInt(), 10);
    EXPECT_GT(group["refresh_time"].asInt(), 0);
    EXPECT_EQ(group["user_lord_map_list"].size(), 3u);
    const Json claimable = questIn(group, 1);
    const Json unfinished = questIn(group, 0);
    ASSERT_FALSE(claimable.isNull());
    ASSERT_FALSE(unfinished.isNull());

    // An unfinished quest has no reward yet; a claimable one has no target to go to.
    EXPECT_EQ(anna.ask("dlqr", {{"id", unfinished["id"]}})["response_status"], status::kLogicError);
    EXPECT_EQ(anna.ask("rmgt", {{"id", claimable["id"]}})["response_status"], status::kLogicError);
    EXPECT_EQ(anna.ask("rmgt", {{"id", unfinished["id"]}})["user_lord_map_list"].size(), 3u);
    EXPECT_EQ(anna.ask("dlqr", {{"id", 999999}})["response_status"], status::kLogicError);

    const Json claimed = anna.ask("dlqr", {{"id", claimable["id"]}});
    EXPECT_EQ(claimed["quest_upgrade"].asInt(), 1);
    EXPECT_EQ((*claimed["user_lord_map_list"].find("id", claimable["id"]))["status"].asInt(), 2);
    EXPECT_FALSE(anna.last("pil").isNull());
    // A second claim is refused and changes nothing.
    EXPECT_EQ(anna.ask("dlqr", {{"id", claimable["id"]}})["response_status"], status::kLogicError);
    EXPECT_EQ(anna.ask("guli")["quest_upgrade"].asInt(), 1);

    // The first level asks for five claimed rewards: one is not enough.
    EXPECT_EQ(anna.ask("luwcr")["response_status"], status::kLogicError);
    EXPECT_EQ(anna.ask("guli")["level"].asInt(), 1);
}

}  // namespace
}  // namespace test
