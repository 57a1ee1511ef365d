#include <fmt/format.h>

#include "Sandbox/Digest.h"
#include "Secrets.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace {

struct ProfileTest : test::SandboxTest {};

TEST_F(ProfileTest, SettingsAndTutorialStepsAreKept) {
    Client& anna = logIn("anna");
    EXPECT_EQ(anna.ask("setting", {{"language", "de"}})["language"], "de");
    anna.ask("setting", {{"block_word", 1}});
    EXPECT_EQ(stateOf(anna)["settings"], (Json{{"language", "de"}, {"block_word", 1}}));

    EXPECT_EQ(anna.ask("ugsu", {{"guide", 4}})["guide"], 4);
    EXPECT_EQ(stateOf(anna)["user"]["guide"], 4);
    anna.ask("utgsu", {{"guide", 7}});
    EXPECT_EQ(anna.ask("utgsu", {{"guide", 7}})["trigger_guide_list"], Json::array({{{"guide", 7}, {"nums", 2}}}));
}

TEST_F(ProfileTest, APuzzleResultCountsOnlyWithTheGamesSignature) {
    Client& anna = logIn("anna");
    const std::string signature = sandbox::md5Hex(fmt::format("k={}&ps=12&pt=95&t=1700", secrets::kPuzzleSecret));
    Json result{{"puzzle_select_id", 12}, {"pass_time", 95}, {"timestamp", 1700}, {"s", signature}, {"map_id", 3}};
    EXPECT_EQ(anna.ask("pgr", result)["response_status"], 200);
    result["pass_time"] = 90;
    EXPECT_EQ(anna.ask("pgr", result)["response_status"], 400);
}

}  // namespace
