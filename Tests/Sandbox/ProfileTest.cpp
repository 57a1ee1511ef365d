#include "Sandbox/Game.h"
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

TEST_F(ProfileTest, TheSettingsAndGuideMarksComeBackWithTheNextJoin) {
    Client& anna = logIn("anna");
    // Before any setting, the switches as the game starts with them.
    EXPECT_EQ(anna.ask("reload")["user"]["game_switch"],
              (Json{{"block_word", 0}, {"create_alliance_gift", 0}, {"translate", Json::object()}}));

    anna.ask("setting", {{"push", Json::array({1, 0, 1})}});
    anna.ask("setting", {{"block_word", 1}});
    anna.ask("setting", {{"create_alliance_gift", 1}});
    // Each language's switch is sent alone, and the others stay as they were.
    anna.ask("setting", {{"translate", {{"de", 1}}}});
    anna.ask("setting", {{"translate", {{"fr", 0}}}});
    anna.ask("setting", {{"translate", {{"de", 0}}}});
    anna.ask("utgsu", {{"guide", 7}});

    restart();
    const Json joined = logIn("anna").ask("reload");
    EXPECT_EQ(joined["user"]["game_switch"], (Json{{"push", Json::array({1, 0, 1})},
                                                   {"block_word", 1},
                                                   {"create_alliance_gift", 1},
                                                   {"translate", {{"de", 0}, {"fr", 0}}}}));
    EXPECT_EQ(joined["trigger_guide_list"], Json::array({{{"guide", 7}, {"nums", 1}}}));
}

// Until he chooses, a device is told every language that the game offers, by the device's own: a new player's game
// starts in his device's language.
TEST_F(ProfileTest, TheStatusTellsADeviceTheLanguageOfItsPlayerOnceHeChoseOne) {
    const auto statusOf = [&](const std::string& device) {
        return game().servePage(sandbox::kStatusPath, {{"device", device}}).value_or(Json());
    };
    const Json offered{{"language", "en,en;de,de"}};
    EXPECT_EQ(statusOf("anna"), offered);
    Client& anna = logIn("anna");
    logIn("bert");
    EXPECT_EQ(statusOf("anna"), offered);

    EXPECT_EQ(anna.ask("setting", {{"language", "de"}})["language"], "de");
    EXPECT_EQ(statusOf("anna"), (Json{{"language", "de"}}));
    EXPECT_EQ(statusOf("bert"), offered);
    EXPECT_EQ(statusOf(""), offered);

    // A language that the game does not offer is refused and changes nothing.
    for (const Json& wrong : {Json("xx"), Json("../de"), Json(3)}) {
        EXPECT_EQ(anna.ask("setting", {{"language", wrong}})["response_status"], sandbox::status::kLogicError);
    }
    EXPECT_EQ(stateOf(anna)["settings"]["language"], "de");

    restart();
    EXPECT_EQ(statusOf("anna"), (Json{{"language", "de"}}));
}

}  // namespace
