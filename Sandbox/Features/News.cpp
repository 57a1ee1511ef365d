// The game's news: three entries that the configuration push carries ("proto_blog2"), each with its page, and the
// maintenance news of the loading screen, which "/blog.php" lists for the app's version and language. Their texts are
// the "news" of the server's page texts, in the player's language. The push carries the older form too ("proto_blog"):
// for each language of the server's pages, and for "default", the page of the news listed first, of the support desk
// and of the privacy policy.

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Classes/Config/blog.pb.h"
#include "Classes/Config/blog2.pb.h"
#include "Sandbox/Feature.h"
#include "Sandbox/Features/Documents.h"
#include "Sandbox/WebPages.h"

namespace sandbox {
namespace {

/// An entry of the news; its title, summary and page, in HTML, are the "news" of the server's page texts, by its id.
struct NewsEntry {
    int32_t id;
    const char* icon;
    /// The picture of its page, from the content server's pictures.
    const char* picture;
    int32_t order;
    /// How long before the kingdom's first day the entry was published.
    int64_t ageMs;
    /// Whether the game marks it as news until the player opens it (and the city's side button counts it): none is,
    /// so that a new lord's city shows no side button for the news.
    bool marked;
};

constexpr std::array kNews = {
    NewsEntry{1, "news_welcome", "player_1.png.png", 3, 20 * kDayMs, false},
    NewsEntry{2, "news_forge", "more_icon_800.png", 2, 2 * kDayMs, false},
    NewsEntry{3, "news_puzzles", "puzzle_pit.png", 1, kHourMs, false},
};
/// Every entry stays up this long after the kingdom's first day.
constexpr int64_t kNewsLifeMs = 365 * kDayMs;
constexpr char kNewsPath[] = "/news/";
constexpr char kMaintenanceBlogPath[] = "/blog.php";
/// The language of the blog link that the game falls back on.
constexpr char kDefaultLink[] = "default";

/// Its page opens in the language given, a plain code, else in the player's.
std::string newsUrl(Context& c, int32_t id, const std::string& language = {}) {
    const std::string address = c.url(kNewsPath + std::to_string(id));
    const bool plain = !language.empty() && std::ranges::all_of(language, [](unsigned char letter) {
        return std::isalnum(letter) || letter == '-' || letter == '_';
    });
    return plain ? address + "?lang=" + language : inPlayersLanguage(c, address);
}

/// The texts of an entry in the language asked for, else in the page's or the player's.
Json newsTexts(const Context& c, int32_t id, const std::string& language = {}) {
    return pageTexts(c, language)["news"][std::to_string(id)];
}

/// The news entries of the push, published before the kingdom's start and shown for a year after it.
void describeNews(Context& c, Json& reply) {
    const int64_t start = c.world("news")["start"].asInt(c.now);
    com::protobuf::config::Blog2ProtoConfigList list;
    for (const NewsEntry& entry : kNews) {
        const Json texts = newsTexts(c, entry.id);
        auto& row = *list.add_list();
        row.set_id(entry.id);
        row.set_name(texts["title"].asString());
        row.set_description(texts["text"].asString());
        row.set_icon(entry.icon);
        row.set_order(entry.order);
        row.set_language(pageLanguage(c));
        row.set_url(newsUrl(c, entry.id));
        row.set_release(start - entry.ageMs);
        row.set_release_end(start + kNewsLifeMs);
        row.set_new_message(entry.marked ? 1 : 0);
    }
    reply["proto_blog2"] = Json::bytes(list.SerializeAsString());
}

/// The blog links of the push, one a language: the entry that the news list shows first, by its order.
void describeBlogLinks(Context& c, Json& reply) {
    const int64_t start = c.world("news")["start"].asInt(c.now);
    const NewsEntry& front = *std::ranges::max_element(kNews, {}, &NewsEntry::order);
    const std::vector<std::string> languages = pageLanguages(c);
    // Under what each link is kept, and the language of its pages: the default one stands in for a language that the
    // pages lack, in the language that they fall back on.
    std::vector<std::pair<std::string, std::string>> kept{{kDefaultLink, languages.front()}};
    for (const std::string& language : languages) kept.emplace_back(language, language);
    com::protobuf::config::BlogProtoConfigList links;
    for (const auto& [key, language] : kept) {
        auto& link = *links.add_list();
        link.set_id(links.list_size());
        link.set_language(key);
        link.set_url(newsUrl(c, front.id, language));
        link.set_new_message(front.marked ? 1 : 0);
        link.set_release(start - front.ageMs);
        link.set_custom_url(supportDeskUrl(c, language));
        link.set_privacy_url(privacyPolicyUrl(c, language));
    }
    reply["proto_blog"] = Json::bytes(links.SerializeAsString());
}

Json newsPage(Context& c) {
    const int64_t id = std::atoll(c.params["path"].asString().c_str());
    for (const NewsEntry& entry : kNews) {
        if (entry.id != id) continue;
        const Json texts = newsTexts(c, entry.id);
        return webPage(texts["title"].asString(), entry.picture, texts["page"].asString());
    }
    const Json news = pageTexts(c)["news"];
    return webPage(news["missing_title"].asString(), "flag_12.png",
                   fmt::format("<p>{}</p>", news["missing"].asString()));
}

/// The maintenance news, which the loading screen fetches while the game server is closed; an app without its version
/// or language is given none.
Json maintenanceBlog(Context& c) {
    Json blog = Json::array();
    if (!c.params["v"].asString().empty() && !c.params["l"].asString().empty()) {
        for (const NewsEntry& entry : kNews) {
            const Json texts = newsTexts(c, entry.id, c.params["l"].asString());
            blog.push({{"id", entry.id},
                       {"name", texts["title"].asString()},
                       {"description", texts["text"].asString()},
                       {"icon", entry.icon},
                       {"order", entry.order},
                       {"language", pageLanguage(c, c.params["l"].asString())},
                       {"url", newsUrl(c, entry.id, c.params["l"].asString())},
                       {"new_message", 0}});
        }
    }
    return {{"blog", blog}};
}

const Registration kNewsFeature({
    .name = "news",
    .pages = {{kNewsPath, newsPage}, {kMaintenanceBlogPath, maintenanceBlog}},
    .onNewWorld = [](Context& c) { c.world("news")["start"] = c.now; },
    .onConfig =
        [](Context& c, Json& reply) {
            describeNews(c, reply);
            describeBlogLinks(c, reply);
        },
});

}  // namespace
}  // namespace sandbox
