// The alliances' message boards: any player reads any alliance's board and writes on it, unless the alliance has
// barred the writer or the writer's own alliance.
//
// world("alliance_boards"): by alliance id, {"comments": the messages in the order written, each {"id", "uid",
// "nickname", "head", "custom_head", "alliance_id", "short_name", "name", "banner1".."banner3", "content",
// "language", "translated_message" (in English, for a message in another language), "createtime"}}.
// player["alliance_board_seen"]: the id of the newest message on his own alliance's board that the lord has read. Reads
// the alliances' profiles (world("alliances")) for the board's alliance and the writer's, and changes nothing of them.

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/AllianceBlacklists.h"
#include "Sandbox/Features/CustomHead.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Tips.h"
#include "Sandbox/Text.h"

namespace sandbox {
namespace {

constexpr int64_t kBoardPerPage = 20;
/// What the board's box takes.
constexpr size_t kLongestBoardMessage = 150;
/// A board keeps its latest messages.
constexpr size_t kKeptBoardMessages = 100;

// Refusal codes
constexpr int32_t kBoardNoSuchAlliance = 120003;
constexpr int32_t kBoardEmptyMessage = 120020;
constexpr int32_t kBoardMessageTooLong = 120021;
constexpr int32_t kBoardClosedToWriter = 120032;

const Json& boardAlliance(Context& c, const std::string& id) {
    const Json& alliance = c.world("alliances")[id];
    require(!id.empty() && alliance.has("id"), kBoardNoSuchAlliance);
    return alliance;
}

Json& boardComments(Context& c, const std::string& allianceId) {
    return c.world("alliance_boards")[allianceId]["comments"];
}

/// Whether the board's alliance has barred the player, or his own alliance, on its blacklists, and so takes no message
/// of his.
bool isClosedTo(Context& c, const std::string& boardId) {
    const std::string own = alliance::allianceOf(c);
    if (own == boardId) return false;
    return blacklists::entryOfUser(c, boardId, c.uid) > 0 ||
           (!own.empty() && blacklists::entryOfAlliance(c, boardId, own) > 0);
}

/// A message as the reader's game shows it: translated into the language that it plays in, where the message is in
/// another and the server's words have it in that one, and with its writer's name and face, the tag, name and banner
/// of the alliance that he wrote for, and the buffs that run in his city, as they stand now. The stored translation is
/// the English one, or none for a message in English.
Json asRead(Context& c, const Json& comment) {
    const std::string language = c.language().empty() ? "en" : c.language();
    const std::string english = comment["language"].asString() == "en" ? comment["content"].asString()
                                                                       : comment["translated_message"].asString();
    const std::string translated = c.words(english);
    const bool shown =
        comment["language"].asString() != language && !english.empty() && (language == "en" || translated != english);
    const std::string writer = comment["uid"].asString();
    const bool known = !writer.empty() && c.hasPlayer(writer);
    Json read = comment.with({{"translated_message", shown ? translated : ""},
                              {"translated_language", shown ? language : ""},
                              {"buff", known ? effects::runningBuffs(c.as(writer)) : Json::array()}});
    if (known) {
        const Context lord = c.as(writer);
        const Json& user = std::as_const(lord.player)["user"];
        read.merge({{"nickname", alliance::lordName(c, writer, comment["nickname"])},
                    {"head", user["head"].asInt()},
                    {"custom_head", custom_head::shown(std::as_const(lord.player))}});
    }
    const std::string allianceId = comment["alliance_id"].asString();
    if (const std::string tag = alliance::shortNameOf(c, allianceId); !tag.empty()) {
        read.merge({{"short_name", tag}, {"name", alliance::nameOf(c, allianceId)}});
        read.merge(alliance::bannerOf(c, allianceId));
    }
    return read;
}

/// One page of the board, newest first.
Json boardPage(Context& c, const std::string& allianceId, int64_t page) {
    const Json all = boardComments(c, allianceId);
    const int64_t count = static_cast<int64_t>(all.size());
    Json list = Json::array();
    for (int64_t i = count - 1 - page * kBoardPerPage; i >= 0 && static_cast<int64_t>(list.size()) < kBoardPerPage; --i)
        list.push(asRead(c, all.at(static_cast<size_t>(i))));
    return {{"list", list},
            {"page", page},
            {"per_page_limit", kBoardPerPage},
            {"item_count", count},
            {"block_status", isClosedTo(c, allianceId)}};
}

Json readBoard(Context& c) {
    const std::string id = c.params["alliance_id"].asString();
    boardAlliance(c, id);
    // A member who reads his own alliance's board has seen what is on it.
    const Json& comments = std::as_const(c.world("alliance_boards"))[id]["comments"];
    if (id == alliance::allianceOf(c) && !comments.empty() &&
        std::as_const(c.player)["alliance_board_seen"] != comments.at(comments.size() - 1)["id"]) {
        c.player["alliance_board_seen"] = comments.at(comments.size() - 1)["id"];
        tips::recount(c);
    }
    return boardPage(c, id, std::max<int64_t>(0, c.params["page"].asInt()));
}

/// The messages that others have left on the lord's own alliance's board since he last read it: the alliance badge
/// counts them.
Json unreadCount(Context& c) {
    const std::string id = alliance::allianceOf(c);
    if (id.empty()) return 0;
    const Json& comments = std::as_const(c.world("alliance_boards"))[id]["comments"];
    const int64_t seen = std::as_const(c.player)["alliance_board_seen"].asInt();
    int64_t count = 0;
    for (size_t i = comments.size(); i > 0 && comments.at(i - 1)["id"].asInt() > seen; --i)
        count += comments.at(i - 1)["uid"] != c.uid ? 1 : 0;
    return count;
}

/// Adds a message of the player to the board of the alliance.
void postOnBoard(Context& c, const std::string& id, const std::string& content, const std::string& language = "en",
                 const std::string& translation = "") {
    const Json& user = c.player["user"];
    Json comment{{"id", c.nextId("alliance_comment")},
                 {"uid", c.uid},
                 {"nickname", user["nickname"]},
                 {"head", user["head"].asInt()},
                 {"custom_head", custom_head::shown(c.player)},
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
    if (comments.size() <= kKeptBoardMessages) return;
    const size_t dropped = comments.size() - kKeptBoardMessages;
    size_t index = 0;
    comments.eraseIf([&](const Json&) { return index++ < dropped; });
}

Json writeOnBoard(Context& c) {
    const std::string id = c.params["alliance_id"].asString();
    boardAlliance(c, id);
    require(!isClosedTo(c, id), kBoardClosedToWriter);
    const std::string content = c.params["content"].asString();
    require(!content.empty(), kBoardEmptyMessage);
    require(isTyped(c.params["content"], kLongestBoardMessage, Typed::kLines), kBoardMessageTooLong);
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

const tips::Counters kBoardCounters({{"alliance_comment_nums", unreadCount}});

const Registration kAllianceBoard({
    .name = "alliance_board",
    .commands = {{"gacl", readBoard}, {"wac", writeOnBoard}},
    .onNewWorld = greetOnBoards,
});

}  // namespace
}  // namespace sandbox
