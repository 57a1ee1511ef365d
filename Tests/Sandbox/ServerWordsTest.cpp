#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

class ServerWordsTest : public SandboxTest {};

// What the server writes itself, an event's name and its ways, a gift code's words, a kingdom without a name, comes in
// the language that the lord's game plays in, and again in English once it plays in English.
TEST_F(ServerWordsTest, TheServersOwnTextsComeInTheLanguageOfTheGame) {
    const auto festival = [](Client& lord) {
        const Json events = lord.ask("gei")["event_info"];
        for (const Json& event : events) {
            if (event["schedule_id"].asInt() == 101) return event;
        }
        return Json();
    };
    Client& german = logIn("german", {{"language", "de"}});
    const Json event = festival(german);
    EXPECT_EQ(event["name"].asString(), "Sammelfest");
    EXPECT_EQ(event["group_name"].asString(), "Ereignisse des Reiches");
    EXPECT_EQ(event["scores"][0]["name"].asString(), "Rohstoffe sammeln");
    EXPECT_EQ(event["scores"][0]["tips"].asString(), "Je 1,000 gesammelte Rohstoffe");
    const Json gift = german.ask("gecr", {{"exchange_code", "WELCOME2026"}});
    EXPECT_EQ(gift["title"].asString(), "Ein Geschenk für neue Herren");
    EXPECT_EQ(german.ask("gsl")["list"][0]["name"].asString(), "Königreich #1");

    Client& english = logIn("german", {{"language", "en"}});
    EXPECT_EQ(festival(english)["name"].asString(), "Gathering Festival");
    EXPECT_EQ(english.ask("gsl")["list"][0]["name"].asString(), "Kingdom #1");
}

// The steward answers a reply to his welcome in the reader's language, under the topic that the reader saw.
TEST_F(ServerWordsTest, TheStewardAnswersInTheLanguageOfTheGame) {
    Client& german = logIn("german", {{"language", "de"}});
    const auto inbox = [&] { return german.ask("glbnt", {{"type", 1}, {"last_mail_id", 0}})["list"]; };
    Json welcome;
    const Json first = inbox();
    for (const Json& letter : first) {
        if (letter["subtype"].asInt() == 1) welcome = letter;
    }
    ASSERT_FALSE(welcome.isNull());
    const int64_t unread = german.ask("glo")["inbox"].asInt();
    german.ask("lre",
               {{"original_mail_id", welcome["id"]}, {"topic", "Aw: Willkommen im Reich"}, {"message", "Danke"}});
    const auto answerIn = [&](const Json& list, const std::string& steward) {
        for (const Json& letter : list) {
            if (letter["ownername"].asString() == steward && letter["id"] != welcome["id"]) return letter;
        }
        return Json();
    };
    const Json after = inbox();
    const Json answer = answerIn(after, "Euer Verwalter");
    ASSERT_FALSE(answer.isNull());
    EXPECT_EQ(answer["topic"].asString(), "Aw: Willkommen im Reich");
    EXPECT_NE(answer["message"].asString().find("Habt Dank"), std::string::npos) << answer.dump();
    // The lord's own reply is filed as read: only the answer counts on the badge.
    const Json thread = german.ask("glg", {{"type", 1}, {"reply_id", welcome["id"]}, {"last_mail_id", 0}})["list"];
    const Json* own = thread.find("message", "Danke");
    ASSERT_NE(own, nullptr) << thread;
    EXPECT_EQ((*own)["viewed"], 1);
    EXPECT_EQ(german.ask("glo")["inbox"].asInt(), unread + 1);

    // Read in a game that plays in English, the answer and the topic that it quotes are in English.
    Client& english = logIn("german", {{"language", "en"}});
    const Json inEnglish = english.ask("glbnt", {{"type", 1}, {"last_mail_id", 0}})["list"];
    const Json again = answerIn(inEnglish, "Your Steward");
    ASSERT_FALSE(again.isNull()) << inEnglish;
    EXPECT_EQ(again["topic"].asString(), "Re: Welcome to the realm");
    EXPECT_NE(again["message"].asString().find("Thank you"), std::string::npos) << again.dump();
}

}  // namespace
}  // namespace test
