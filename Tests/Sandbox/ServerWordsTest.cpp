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
    german.ask("lre",
               {{"original_mail_id", welcome["id"]}, {"topic", "Aw: Willkommen im Reich"}, {"message", "Danke"}});
    Json answer;
    const Json after = inbox();
    for (const Json& letter : after) {
        if (letter["ownername"].asString() == "Euer Verwalter" && letter["id"] != welcome["id"]) answer = letter;
    }
    ASSERT_FALSE(answer.isNull());
    EXPECT_EQ(answer["topic"].asString(), "Aw: Willkommen im Reich");
    EXPECT_NE(answer["message"].asString().find("Habt Dank"), std::string::npos) << answer.dump();
}

}  // namespace
}  // namespace test
