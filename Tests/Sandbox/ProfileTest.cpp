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

}  // namespace
