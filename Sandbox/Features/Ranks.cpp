// The leaderboards, read-only from Sandbox/Data/rank.json: the rows of each board by rank type ("rank_lists" and
// "year_rank_lists") and the holders of first place ("gfrl", "gafrl"). A request names the tab of the board, which
// the "leaderboard_des" table must agree with.

#include "Sandbox/Feature.h"

namespace sandbox {
namespace {

constexpr int32_t kNoSuchBoard = 151001;

bool isYearly(const Json& board) { return board["year"].asInt() > 0; }

/// The board of the request's type, refused unless it is of the request's tab and kind.
const Json& requireBoard(Context& c, bool yearly) {
    const Json& board = c.table("leaderboard_des").find({{"type", c.params["type"].asString()}});
    require(!board.isNull() && board["tab"].asInt() == c.params["tab"].asInt() && isYearly(board) == yearly,
            kNoSuchBoard);
    return board;
}

Json rows(Context& c, bool yearly) {
    requireBoard(c, yearly);
    const Json lists = c.canned(yearly ? "year_rank_lists" : "rank_lists");
    const Json& list = lists[c.params["type"]];
    Json reply{{"type", c.params["type"].asInt()},
               {"list", list.has("list") ? list["list"] : Json::array()},
               {"my_rank", list["my_rank"].asInt()}};
    if (yearly) reply["next_rank_time"] = list["next_rank_time"].asInt();
    return reply;
}

/// The first places of the request's tab.
Json firstPlaces(Context& c, bool yearly) {
    const Json canned = c.canned(yearly ? "gafrl" : "gfrl");
    Json list = Json::array();
    for (const Json& first : canned["list"]) {
        const Json& board = c.table("leaderboard_des").find({{"type", first["type"].asString()}});
        if (!board.isNull() && board["tab"].asInt() == c.params["tab"].asInt()) list.push(first);
    }
    return {{"list", list}};
}

const Registration kRanks({
    .name = "ranks",
    .commands =
        {
            {"grl", [](Context& c) { return rows(c, false); }},
            {"garli", [](Context& c) { return rows(c, true); }},
            {"gfrl", [](Context& c) { return firstPlaces(c, false); }},
            {"gafrl", [](Context& c) { return firstPlaces(c, true); }},
        },
});

}  // namespace
}  // namespace sandbox
