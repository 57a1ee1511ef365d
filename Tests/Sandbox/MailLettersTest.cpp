#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

class MailLettersTest : public SandboxTest {
protected:
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
};

TEST_F(MailLettersTest, ALordWhomNobodyPlaysAnswersInTheLettersThreadAndAPlayerDoesNot) {
    std::string neighbour;
    game().withPlayer(anna.uid, [&](Context& c) {
        Context made = c.createPlayer();
        made.player["user"]["nickname"] = "Osric";
        neighbour = made.uid;
    });
    anna.ask("wl", {{"target_nickname", "Osric"}, {"topic", "Iron"}, {"message", "Trade?"}});
    const Json answer = anna.last("pl")["letter_item"];
    EXPECT_EQ(answer["owner"], neighbour);
    EXPECT_EQ(answer["topic"], "Re: Iron");
    EXPECT_NE(answer["reply_id"], answer["id"]);

    game().withPlayer(bert.uid, [](Context& c) { c.player["user"]["nickname"] = "Bertram"; });
    anna.ask("wl", {{"target_nickname", "Bertram"}, {"topic", "Hi"}, {"message", "?"}});
    EXPECT_EQ(anna.last("pl")["letter_item"]["owner"], neighbour);
    EXPECT_EQ(bert.last("pl")["letter_item"]["owner"], anna.uid);
}

}  // namespace
}  // namespace test
