// The players' map bookmarks. player["bookmarks"]: by tile id, the bookmark as the client sent it. How many a player
// may keep is player["user"]["favorite_max"], which Map Cases raise up to the limit of the data configuration.

#include "Sandbox/Features/Bookmarks.h"

#include <algorithm>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/World.h"
#include "Sandbox/Text.h"

namespace sandbox {
namespace {

constexpr int32_t kBookmarksFull = 140104;
constexpr int32_t kBadBookmarkName = 140107;
/// What the bookmark's box lets a player type.
constexpr size_t kLongestBookmarkName = 40;
/// The data configuration's row and column of the most bookmarks that anybody may keep.
constexpr const char* kLimitRow = "max_num_5";
constexpr const char* kLimitColumn = "k4";

Json& bookmarks(Context& c) { return c.player["bookmarks"]; }

Json describeBookmarks(Context& c) {
    return {{"flag", true}, {"map_favorite", {{"bookmarks", bookmarks(c).values()}}}};
}

Json keepBookmark(Context& c) {
    const Json& bookmark = c.params["map_favorite"];
    const world::Place place{static_cast<int32_t>(bookmark["x"].asInt()), static_cast<int32_t>(bookmark["y"].asInt()),
                             static_cast<int32_t>(bookmark["server_id"].asInt())};
    require(world::exists(place), kGeneralError);
    require(bookmark["name"].isNull() || isTyped(bookmark["name"], kLongestBookmarkName, Typed::kName),
            kBadBookmarkName);
    const int64_t id = world::tileId(place);
    require(
        bookmarks(c).has(id) || static_cast<int64_t>(bookmarks(c).size()) < c.player["user"]["favorite_max"].asInt(),
        kBookmarksFull);
    bookmarks(c)[id] = bookmark.pick({"id", "type", "server_id", "x", "y", "name", "tileType", "tileHead", "createdAt"})
                           .with({{"id", id}});
    return describeBookmarks(c);
}

Json removeBookmark(Context& c) {
    bookmarks(c).erase(c.params["id"]);
    return describeBookmarks(c);
}

const Registration kBookmarks({
    .name = "bookmarks",
    .commands =
        {
            {"gumf", describeBookmarks},
            {"aumf", keepBookmark},
            {"uumf", keepBookmark},
            {"rumf", removeBookmark},
        },
});

}  // namespace

void bookmarks::makeRoom(Context& c, const Json& mapCase, int64_t cases) {
    Json& allowance = c.player["user"]["favorite_max"];
    const int64_t limit = c.table("data_config")[kLimitRow][kLimitColumn].asInt();
    require(allowance.asInt() < limit, kBookmarksFull);
    allowance = std::min(allowance.asInt() + mapCase["para2"].asInt() * cases, limit);
    c.push("pfmu", {{"favorite_max", allowance}});
}

}  // namespace sandbox
