// The alliances' message boards: any player reads any alliance's board and writes on it, unless the alliance has
// blocked the writer's own alliance.
//
// world("alliance_boards"): by alliance id, {"comments": the messages in the order written, each {"id", "uid",
// "nickname", "head", "custom_head", "alliance_id", "short_name", "name", "banner1".."banner3", "content",
// "language", "translated_message", "createtime"}}. Reads the alliances' profiles (world("alliances")) for the board's
// alliance and the writer's, and changes nothing of them.

#include <algorithm>
#include <iterator>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"

namespace sandbox {
namespace {

constexpr int64_t kBoardPerPage = 20;
/// A message is at most this many bytes, as the client's box allows 150 characters of up to four bytes.
constexpr size_t kBoardMessageBytes = 600;

// Refusal codes
constexpr int32_t kBoardNoSuchAlliance = 120003;
constexpr int32_t kBoardEmptyMessage = 120020;
constexpr int32_t kBoardMessageTooLong = 120021;

const Json& boardAlliance(Context& c, const std::string& id) {
    const Json& alliance = c.world("alliances")[id];
    require(!id.empty() && alliance.has("id"), kBoardNoSuchAlliance);
    return alliance;
}

Json& boardComments(Context& c, const std::string& allianceId) {
    return c.world("alliance_boards")[allianceId]["comments"];
}

/// One page of the board, newest first.
Json boardPage(Context& c, const std::string& allianceId, int64_t page) {
    const Json all = boardComments(c, allianceId);
    const int64_t count = static_cast<int64_t>(all.size());
    Json list = Json::array();
    for (int64_t i = count - 1 - page * kBoardPerPage; i >= 0 && static_cast<int64_t>(list.size()) < kBoardPerPage; --i)
        list.push(all.at(static_cast<size_t>(i)));
    return {{"list", list},
            {"page", page},
            {"per_page_limit", kBoardPerPage},
            {"item_count", count},
            {"block_status", false}};
}

Json readBoard(Context& c) {
    const std::string id = c.params["alliance_id"].asString();
    boardAlliance(c, id);
    return boardPage(c, id, std::max<int64_t>(0, c.params["page"].asInt()));
}

/// Adds a message of the player to the board of the alliance.
void postOnBoard(Context& c, const std::string& id, const std::string& content, const std::string& language = "en",
                 const std::string& translation = "") {
    const Json& user = c.player["user"];
    Json comment{{"id", c.nextId("alliance_comment")},
                 {"uid", c.uid},
                 {"nickname", user["nickname"]},
                 {"head", user["head"].asInt()},
                 {"custom_head", c.player["custom_head"]["used"].asString()},
                 {"alliance_id", ""},
                 {"content", content},
                 {"language", language},
                 {"translated_message", translation},
                 {"createtime", c.nowSeconds()}};
    if (const std::string own = alliance::allianceOf(c); !own.empty()) {
        const Json& mine = c.world("alliances")[own];
        comment.merge({{"alliance_id", own},
                       {"short_name", mine["short_name"]},
                       {"name", mine["name"]},
                       {"banner1", mine["banner1"].asInt()},
                       {"banner2", mine["banner2"].asInt()},
                       {"banner3", mine["banner3"].asInt()}});
    }
    Json& comments = boardComments(c, id);
    if (!comments.isArray()) comments = Json::array();
    comments.push(comment);
}

Json writeOnBoard(Context& c) {
    const std::string id = c.params["alliance_id"].asString();
    boardAlliance(c, id);
    const std::string content = c.params["content"].asString();
    require(!content.empty(), kBoardEmptyMessage);
    require(content.size() <= kBoardMessageBytes, kBoardMessageTooLong);
    postOnBoard(c, id, content);
    return boardPage(c, id, 0);
}

/// The members of the alliances that the world starts with greet visitors on their boards.
void greetOnBoards(Context& c) {
    struct Greeting {
        const char* text;
        const char* language;
        const char* translation;
    };
    constexpr Greeting kGreetings[] = {{"Welcome to our board! Leave a word if you pass by.", "en", ""},
                                       {"Nous chassons ensemble chaque soir. Demandez à nous rejoindre.", "fr",
                                        "We hunt together every evening. Ask to join us."}};
    for (const std::string& id : c.world("alliances").keys()) {
        const std::vector<std::string> members = alliance::membersOf(c, id);
        for (size_t i = 0; i < members.size() && i < std::size(kGreetings); ++i) {
            Context member = c.as(members[i]);
            postOnBoard(member, id, kGreetings[i].text, kGreetings[i].language, kGreetings[i].translation);
        }
    }
}

const Registration kAllianceBoard({
    .name = "alliance_board",
    .commands = {{"gacl", readBoard}, {"wac", writeOnBoard}},
    .onNewWorld = greetOnBoards,
});

}  // namespace
}  // namespace sandbox
