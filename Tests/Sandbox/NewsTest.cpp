// The sandbox's news: the entries that the configuration push carries, their pages, and the maintenance news.

#include <map>
#include <optional>
#include <string>

#include "Classes/Config/blog.pb.h"
#include "Classes/Config/blog2.pb.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

struct NewsTest : SandboxTest {};

TEST_F(NewsTest, ThePushCarriesEntriesPublishedBeforeNowWithTheirPages) {
    Client& anna = logIn("anna");
    com::protobuf::config::Blog2ProtoConfigList news;
    ASSERT_TRUE(news.ParseFromString(anna.last("pc")["proto_blog2"].asBytes()));
    ASSERT_EQ(news.list_size(), 3);
    int marked = 0;
    for (const auto& entry : news.list()) {
        EXPECT_LT(entry.release(), entry.release_end());
        marked += entry.new_message();
        const std::string path = entry.url().substr(entry.url().find("/news/"));
        const std::optional<Json> page = game().servePage(path, Json::object());
        ASSERT_TRUE(page);
        EXPECT_NE(page->asString().find(entry.name()), std::string::npos);
    }
    EXPECT_EQ(marked, 0);
}

/// The page that an address of the sandbox serves, by its path and its query's language.
std::string pageAt(Game& game, const std::string& address) {
    const size_t path = address.find('/', address.find("//") + 2);
    const size_t query = address.find("?lang=");
    const std::optional<Json> page =
        game.servePage(address.substr(path, query - path), Json{{"lang", address.substr(query + 6)}});
    return page ? page->asString() : "";
}

// The older blog links: one for each language of the server's pages and a default one in English, each leading to
// the news listed first, the support desk's questions and the privacy policy in its language.
TEST_F(NewsTest, TheBlogLinksLeadToThePagesInTheirLanguage) {
    Client& anna = logIn("anna");
    com::protobuf::config::BlogProtoConfigList links;
    ASSERT_TRUE(links.ParseFromString(anna.last("pc")["proto_blog"].asBytes()));
    std::map<std::string, const com::protobuf::config::BlogProtoConfig*> byLanguage;
    for (const auto& link : links.list()) byLanguage[link.language()] = &link;
    ASSERT_THAT(byLanguage, testing::ElementsAre(testing::Key("de"), testing::Key("default"), testing::Key("en")));
    struct Case {
        const char* language;
        const char* news;
        const char* privacy;
    };
    for (const Case& each : {Case{"default", "Welcome to the Kingdom", "Privacy policy"},
                             Case{"en", "Welcome to the Kingdom", "Privacy policy"},
                             Case{"de", "Willkommen im Königreich", "Datenschutzerklärung"}}) {
        SCOPED_TRACE(each.language);
        const auto& link = *byLanguage.at(each.language);
        EXPECT_THAT(pageAt(game(), link.url()), testing::HasSubstr(each.news));
        EXPECT_THAT(pageAt(game(), link.privacy_url()), testing::HasSubstr(each.privacy));
        EXPECT_THAT(link.custom_url(), testing::HasSubstr("/support/faqs?lang="));
        EXPECT_FALSE(pageAt(game(), link.custom_url()).empty());
        EXPECT_EQ(link.new_message(), 0);
    }
}

TEST_F(NewsTest, TheMaintenanceNewsAreListedForAnAppThatNamesItsVersionAndLanguage) {
    const std::optional<Json> listed = game().servePage("/blog.php", Json{{"v", "1.0.5"}, {"l", "en"}, {"uuid", "d1"}});
    ASSERT_TRUE(listed);
    EXPECT_EQ((*listed)["blog"].size(), 3U);
    EXPECT_FALSE((*listed)["blog"].at(0)["url"].asString().empty());
    EXPECT_TRUE(game().servePage("/blog.php", Json::object())->operator[]("blog").empty());
}

// A game that plays in German is given the news in German, each with the address of its German page; the maintenance
// news come in the app's language.
TEST_F(NewsTest, TheNewsComeInTheLanguageOfTheGame) {
    Client& german = logIn("german", {{"language", "de"}});
    com::protobuf::config::Blog2ProtoConfigList news;
    ASSERT_TRUE(news.ParseFromString(german.last("pc")["proto_blog2"].asBytes()));
    ASSERT_EQ(news.list_size(), 3);
    EXPECT_EQ(news.list(0).name(), "Willkommen im Königreich");
    EXPECT_THAT(news.list(0).url(), testing::EndsWith("/news/1?lang=de"));
    // Each entry names the language of its texts.
    for (const auto& entry : news.list()) EXPECT_EQ(entry.language(), "de");
    const std::optional<Json> page = game().servePage("/news/2", Json{{"lang", "de"}});
    ASSERT_TRUE(page);
    EXPECT_NE(page->asString().find("Die Schmiede öffnet"), std::string::npos);
    EXPECT_EQ(page->asString().find("The Forge Opens"), std::string::npos);

    const std::optional<Json> listed = game().servePage("/blog.php", Json{{"v", "1.0.5"}, {"l", "de"}});
    ASSERT_TRUE(listed);
    EXPECT_EQ((*listed)["blog"].at(1)["name"].asString(), "Die Schmiede öffnet");
    EXPECT_EQ((*listed)["blog"].at(1)["language"], "de");
    // An app in a language that the news are not written in reads them in English, and is told so.
    EXPECT_EQ(game().servePage("/blog.php", Json{{"v", "1.0.5"}, {"l", "fr"}})->operator[]("blog").at(0)["language"],
              "en");
    // The loading screen's news opens its page in the language that it was asked in, before any player is known.
    EXPECT_THAT((*listed)["blog"].at(1)["url"].asString(), testing::EndsWith("/news/2?lang=de"));
    const std::optional<Json> odd = game().servePage("/blog.php", Json{{"v", "1.0.5"}, {"l", "de&x=1"}});
    EXPECT_EQ((*odd)["blog"].at(1)["url"].asString().find('&'), std::string::npos);
}

}  // namespace
}  // namespace test
