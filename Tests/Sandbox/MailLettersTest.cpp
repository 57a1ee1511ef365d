/*
 * Checks how the game answers letters sent to lords whom nobody plays, and how a letter's silver
 * is collected. The tests act as a logged-in client: ask sends a request and gives its reply,
 * while last gives the latest push of a kind, which is where an answer shows up. One fixture logs
 * in two new lords, the other a lord whose city is already developed. Names and silver are read
 * from the game's own state through withPlayer.
 */
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/MailLetters.h"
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
    // One of the lords of the world whom nobody plays.
    std::string neighbour;
    std::string name;
    game().withPlayer(anna.uid, [&](Context& c) {
        for (const std::string& uid : c.getPlayerIds()) {
            // Skips anna herself and whoever is played; the first lord left is taken. If none is
            // left, name stays empty and the assertion after the lookup ends the test.
            if (uid == c.uid || letters::isPlayed(c, uid)) continue;
            neighbour = uid;
            name = c.as(uid).player["user"]["nickname"].asString();
            return;
        }
    });
    ASSERT_FALSE(name.empty());
    anna.ask("wl", {{"target_nickname", name}, {"topic", "Iron"}, {"message", "Trade?"}});
    const Json answer = anna.last("pl")["letter_item"];
    EXPECT_EQ(answer["owner"], neighbour);
    EXPECT_EQ(answer["topic"], "Re: Iron");
    // The answer has an id of its own, while its reply_id points to another letter, so it joins a
    // thread instead of starting one.
    EXPECT_NE(answer["reply_id"], answer["id"]);

    rename(bert, "Bertram");
    anna.ask("wl", {{"target_nickname", "Bertram"}, {"topic", "Hi"}, {"message", "?"}});
    // Anna's latest push is still the neighbour's answer, so writing to a played lord brought her
    // no new one.
    EXPECT_EQ(anna.last("pl")["letter_item"]["owner"], neighbour);
    EXPECT_EQ(bert.last("pl")["letter_item"]["owner"], anna.uid);
}

TEST_F(MailLettersTest, ALetterOfTheGameIsAnsweredByItsSender) {
    const Json inbox = anna.ask("glbnt", {{"type", 1}, {"last_mail_id", 0}})["list"];
    const Json* welcome = inbox.find("topic", "Welcome to the realm");
    ASSERT_NE(welcome, nullptr);
    // No lord's uid stands behind this letter, so the answer below can be matched to its sender
    // only by ownername.
    ASSERT_TRUE((*welcome)["owner"].asString().empty());
    const Json sent = anna.ask("lre", {{"topic", "Re: Welcome to the realm"},
                                       {"message", "Thank you."},
                                       {"reply_id", 0},
                                       {"original_mail_id", (*welcome)["id"]}});
    EXPECT_EQ(sent["response_status"], status::kOk);
    // His own letter and the answer reach his game together, in the order they were written.
    const Json letters = anna.last("pll")["letter_item_list"];
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters.at(0)["message"], "Thank you.");
    EXPECT_EQ(letters.at(0)["viewed"], 1);
    const Json answer = letters.at(1);
    EXPECT_EQ(answer["ownername"], (*welcome)["ownername"]);
    EXPECT_EQ(answer["topic"], "Re: Welcome to the realm");
    // The request sent reply_id 0, so the thread was found through original_mail_id.
    EXPECT_EQ(answer["reply_id"], (*welcome)["id"]);
    const Json thread = anna.ask("glg", {{"type", 1}, {"reply_id", (*welcome)["id"]}, {"last_mail_id", 0}})["list"];
    EXPECT_NE(thread.find("message", "Thank you."), nullptr);
}

class MailLettersDevelopedTest : public SandboxTest {
protected:
    // Members are initialised in the order they are declared, so this must stay above anna: the
    // option has to be set before she logs in.
    bool developed = options.developedCities = true;
    Client& anna = logIn("anna");

    int64_t silver() {
        int64_t amount = 0;
        game().withPlayer(anna.uid, [&](Context& c) { amount = city::amount(c, city::kGold); });
        return amount;
    }
};

TEST_F(MailLettersDevelopedTest, TheKingdomsTaxNoticeCarriesSilverThatIsCollectedOnce) {
    Json notice;
    const Json folder = anna.ask("glbnt", {{"type", 4}, {"last_mail_id", 0}});
    for (const Json& mail : folder["list"]) {
        // The attachment arrives as a string, and one that carries nothing reads "{}". If several
        // notices match, the last is kept.
        if (mail["subtype"] == 27 && mail["attachment"].asString() != "{}") notice = mail;
    }
    ASSERT_FALSE(notice.isNull());
    const Json attachment = Json::parse(notice["attachment"].asString()).value_or(Json());
    EXPECT_EQ(attachment["rss"][std::to_string(city::kGold)], 3000);
    const int64_t before = silver();
    anna.ask("lgar", {{"letter_id", notice["id"]}});
    EXPECT_EQ(silver(), before + 3000);
    // A second claim of the same letter must leave the balance at before + 3000, not before +
    // 6000.
    anna.ask("lgar", {{"letter_id", notice["id"]}});
    EXPECT_EQ(silver(), before + 3000);
}

TEST_F(MailLettersDevelopedTest, TheAllianceLettersAnswerIsSignedInTheAlliancesNameAsTheLetterIs) {
    const Json folder = anna.ask("glbnt", {{"type", 3}, {"last_mail_id", 0}})["list"];
    const Json* letter = folder.find("topic", "Rally at dawn");
    ASSERT_NE(letter, nullptr);
    // Makes sure the letter bears an alliance's tag, so that the field comparison at the end does
    // not pass on two empty tags.
    ASSERT_EQ((*letter)["owner_a_shortname"], "IRW");
    anna.ask("lre", {{"topic", "Re: Rally at dawn"},
                     {"message", "We will be there."},
                     {"reply_id", 0},
                     {"original_mail_id", (*letter)["id"]},
                     {"params", {{"favorite", Json::array()}}}});
    const Json thread =
        anna.ask("glg", {{"type", 3}, {"reply_id", (*letter)["id"]}, {"last_mail_id", 0}})["history_list"];
    const Json* answer = nullptr;
    for (const Json& mail : thread) {
        // Leaving out the letter itself and anna's own reply leaves the game's answer. The pointer
        // refers into thread, which must outlive it.
        if (mail["id"] != (*letter)["id"] && mail["owner"] != anna.uid) answer = &mail;
    }
    ASSERT_NE(answer, nullptr) << thread;
    EXPECT_EQ((*answer)["topic"], "Re: Rally at dawn");
    EXPECT_EQ((*answer)["ownername"], (*letter)["ownername"]);
    for (const char* field : {"owner_aid", "owner_a_name", "owner_a_shortname"})
        EXPECT_EQ((*answer)[field], (*letter)[field]) << field;
}

}  // namespace
}  // namespace test
