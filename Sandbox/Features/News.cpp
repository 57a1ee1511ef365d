// The game's news: three entries that the configuration push carries ("proto_blog2"), each with its page, and the
// maintenance news of the loading screen, which "/blog.php" lists for the app's version and language.

#include <array>

#include <fmt/format.h>

#include "Classes/Config/blog2.pb.h"
#include "Sandbox/Feature.h"
#include "Sandbox/WebPages.h"

namespace sandbox {
namespace {

struct NewsEntry {
    int32_t id;
    const char* title;
    const char* text;
    const char* icon;
    /// The picture of its page, from the content server's pictures.
    const char* picture;
    /// What its page tells, in HTML.
    const char* page;
    int32_t order;
    /// How long before the kingdom's first day the entry was published.
    int64_t ageMs;
    /// Whether the game marks it as news until the player opens it (and the city's side button counts it): none is,
    /// so that a new lord's city shows no side button for the news.
    bool marked;
};

constexpr std::array kNews = {
    NewsEntry{1, "Welcome to the Kingdom", "How to grow your city in its first week.", "news_welcome",
              "player_1.png.png",
              R"(<p>How to grow your city in its first week.</p>
<h2>The first days</h2>
<ul><li>Raise your farms and sawmills before your walls.</li><li>Train troops as soon as the barracks stand.</li>
<li>Join an alliance: its members help you build faster.</li></ul>
<p class="note">Your quests show the way: each one finished pays in resources.</p>)",
              3, 20 * kDayMs, false},
    NewsEntry{2, "The Forge Opens", "Heroes can now forge their own gear.", "news_forge", "more_icon_800.png",
              R"(<p>Heroes can now forge their own gear.</p>
<h2>What it takes</h2>
<table><tr><th>Gear</th><th>Materials</th></tr><tr><td>Common</td><td>Iron and wood</td></tr>
<tr><td>Rare</td><td>Iron, gems and a recipe</td></tr></table>
<p>The forge stands in your city once your castle reaches its level.</p>)",
              2, 2 * kDayMs, false},
    NewsEntry{3, "Puzzles of the Old Keep", "A new mini-game waits in the settings.", "news_puzzles", "puzzle_pit.png",
              R"(<p>A new mini-game waits in the settings.</p>
<h2>How to play</h2>
<p>Cut the ropes so that the treasure falls into the pit. Every level solved opens the next.</p>
<p class="note">The puzzles cost nothing and give small rewards.</p>)",
              1, kHourMs, false},
};
/// Every entry stays up this long after the kingdom's first day.
constexpr int64_t kNewsLifeMs = 365 * kDayMs;
constexpr char kNewsPath[] = "/news/";
constexpr char kMaintenanceBlogPath[] = "/blog.php";

std::string newsUrl(Context& c, int32_t id) { return c.url(kNewsPath + std::to_string(id)); }

/// The news entries of the push, published before the kingdom's start and shown for a year after it.
void describeNews(Context& c, Json& reply) {
    const int64_t start = c.world("news")["start"].asInt(c.now);
    com::protobuf::config::Blog2ProtoConfigList list;
    for (const NewsEntry& entry : kNews) {
        auto& row = *list.add_list();
        row.set_id(entry.id);
        row.set_name(entry.title);
        row.set_description(entry.text);
        row.set_icon(entry.icon);
        row.set_order(entry.order);
        row.set_language("en");
        row.set_url(newsUrl(c, entry.id));
        row.set_release(start - entry.ageMs);
        row.set_release_end(start + kNewsLifeMs);
        row.set_new_message(entry.marked ? 1 : 0);
    }
    reply["proto_blog2"] = Json::bytes(list.SerializeAsString());
}

Json newsPage(Context& c) {
    const int64_t id = std::atoll(c.params["path"].asString().c_str());
    for (const NewsEntry& entry : kNews) {
        if (entry.id == id) return webPage(entry.title, entry.picture, entry.page);
    }
    return webPage("Not found", "flag_12.png", "<p>There is no such news.</p>");
}

/// The maintenance news, which the loading screen fetches while the game server is closed; an app without its version
/// or language is given none.
Json maintenanceBlog(Context& c) {
    Json blog = Json::array();
    if (!c.params["v"].asString().empty() && !c.params["l"].asString().empty()) {
        for (const NewsEntry& entry : kNews) {
            blog.push({{"id", entry.id},
                       {"name", entry.title},
                       {"description", entry.text},
                       {"icon", entry.icon},
                       {"order", entry.order},
                       {"language", c.params["l"]},
                       {"url", newsUrl(c, entry.id)},
                       {"new_message", 0}});
        }
    }
    return {{"blog", blog}};
}

const Registration kNewsFeature({
    .name = "news",
    .pages = {{kNewsPath, newsPage}, {kMaintenanceBlogPath, maintenanceBlog}},
    .onNewWorld = [](Context& c) { c.world("news")["start"] = c.now; },
    .onConfig = describeNews,
});

}  // namespace
}  // namespace sandbox
