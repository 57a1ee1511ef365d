// The support desk's pages: the articles and the section that name the documents a player consents to.

#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

class SupportTest : public SandboxTest {
protected:
    std::string page(const std::string& path, const Json& params) {
        const std::optional<Json> served = game().servePage(path, params);
        return served ? served->asString() : std::string("<none>");
    }
};

TEST_F(SupportTest, TheLinksToTheTermsAndThePrivacyPolicyOpenThemAndTheHelpOpensItsQuestions) {
    struct Case {
        const char* path;
        const char* id;
        const char* shows;
        const char* lacks;
    } cases[] = {
        // The account's form: the section on the terms and the privacy policy holds both.
        {"/support/section", "41", "Fair play", "How do I make my city grow?"},
        {"/support/section", "41", "What is kept", "How do I make my city grow?"},
        // The consent's two articles, as the data setting names them.
        {"/support/faq", "1", "Fair play", "What is kept"},
        {"/support/faq", "2", "What is kept", "Fair play"},
        // Any other article or section of the help is its questions.
        {"/support/section", "74", "How do I make my city grow?", "Fair play"},
        {"/support/faqs", "", "How do I make my city grow?", "Fair play"},
    };
    for (const Case& c : cases) {
        const std::string served = page(c.path, {{"id", c.id}});
        EXPECT_NE(served.find(c.shows), std::string::npos) << c.path << " " << c.id;
        EXPECT_EQ(served.find(c.lacks), std::string::npos) << c.path << " " << c.id;
    }
}

// The desk's pages and the documents come in the language that their address asks for, else in English; a document's
// link to the other keeps its language, and the documents' addresses that the game is given carry the language of its
// login.
TEST_F(SupportTest, PagesComeInTheLanguageThatTheyAreAskedInAndTheDocumentsInTheLanguageOfTheLogin) {
    struct Case {
        const char* path;
        Json params;
        const char* shows;
        const char* lacks;
    } cases[] = {
        {"/support/faqs", {{"lang", "de"}}, "Wie lasse ich meine Stadt wachsen?", "How do I make my city grow?"},
        {"/support/faqs", {{"lang", "de"}}, "in der Schmiede", "at the Forge"},
        {"/support/faqs", {{"lang", "xx"}}, "How do I make my city grow?", "Wie lasse"},
        {"/support/faqs", Json::object(), "Questions and answers", "Fragen und Antworten"},
        {"/support/conversation",
         {{"lang", "de"}, {"tags", "vip,purchase"}},
         "Ihr wollt uns wegen eines Kaufs schreiben.",
         "a purchase"},
        {"/support/conversation", {{"tags", "purchase"}}, "You wish to write to us about a purchase.", "Kaufs"},
        {"/support/conversation", {{"lang", "de"}}, "Ihr wollt uns schreiben.", "wegen"},
        {"/support/section", {{"lang", "de"}, {"id", "41"}}, "Faires Spiel", "Fair play"},
        {"/support/nothing", {{"lang", "de"}}, "Diese Seite des Supports gibt es nicht.", "no such page"},
        {"/terms_of_use", {{"lang", "de"}}, R"(href="/privacy_policy?lang=de")", "Fair play"},
        {"/privacy_policy", {{"lang", "de"}}, "Datenschutzerklärung", "What is kept"},
        {"/privacy_policy", Json::object(), R"(href="/terms_of_use")", "?lang"},
    };
    for (const Case& c : cases) {
        const std::string served = page(c.path, c.params);
        EXPECT_NE(served.find(c.shows), std::string::npos) << c.path << " " << c.params.dump();
        EXPECT_EQ(served.find(c.lacks), std::string::npos) << c.path << " " << c.params.dump();
    }

    const Json ids = Json::array({"terms_of_use", "privacy_policy"});
    Client& german = logIn("german", {{"language", "de"}});
    EXPECT_THAT(german.ask("gcdn", {{"ids", ids}})["data"]["terms_of_use"].asString(),
                testing::EndsWith("/terms_of_use?lang=de"));
    Client& english = logIn("english", {{"language", "en"}});
    EXPECT_THAT(english.ask("gcdn", {{"ids", ids}})["data"]["privacy_policy"].asString(),
                testing::EndsWith("/privacy_policy?lang=en"));
}

}  // namespace
}  // namespace test
