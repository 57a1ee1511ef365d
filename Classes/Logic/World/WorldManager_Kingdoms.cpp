/*
 * Sends the requests about kingdoms, wonders, rankings, bookmarks and the world search, each as a
 * short command with its parameters. The methods return nothing and keep no state of their own.
 * The helpers at the top build the payloads that several methods share, for score clicks and
 * bookmark changes.
 */
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"

namespace {

/// What a score click reports that the player tapped.
enum class ScoreClick : int32_t { kServerMapServer = 51, kVillageBuilding = 52, kAvatar = 54 };

/// The texts that tell the server where a bookmark change comes from.
constexpr const char* kBookmarkSources[] = {"none", "mail", "edit", "add", "remove"};

// The enum's value is the index, so the table has to keep the order of TileMapBookmark::Source. A
// negative value becomes huge in the cast, so whatever lies outside the five texts gives "none".
std::string sourceText(TileMapBookmark::Source source) {
    const auto index = static_cast<size_t>(source);
    return index < std::size(kBookmarkSources) ? kBookmarkSources[index] : kBookmarkSources[0];
}

// The type travels as a number but the id as text: a tap on avatar 7 gives score_type 54 and
// score_param "7".
ValueMap scoreClick(ScoreClick type, int32_t id) {
    return {{"score_type", static_cast<int32_t>(type)}, {"score_param", std::to_string(id)}};
}

ValueMap bookmarkChange(const TileMapBookmark& bookmark, TileMapBookmark::Source source) {
    return {{"map_favorite", bookmark.toValueMap()}, {"source", sourceText(source)}};
}

}  // namespace

void WorldManager::doGetKingdomInfo(int32_t serverId) { send("gki", {{"server_id", serverId}}); }

void WorldManager::doGetKingPowerInfo(int32_t serverId) { send("gkm", {{"server_id", serverId}}); }

void WorldManager::doActiveKingdomBuff(int32_t serverId, int32_t buffId) {
    send("akb", {{"server_id", serverId}, {"kingdom_buff_id", buffId}});
}

void WorldManager::doSetKingdomTitle(int32_t serverId, const std::string& targetUid, int32_t title) {
    send("skt", {{"server_id", serverId}, {"target_uid", targetUid}, {"kingdom_title", title}});
}

void WorldManager::doUnSetKingdomTitle(int32_t serverId, const std::string& targetUid) {
    send("ukt", {{"server_id", serverId}, {"target_uid", targetUid}});
}

void WorldManager::doGetServerList() { send("gsl"); }

void WorldManager::doGetBattleServerList(int32_t clickServerId) { send("gbsl", {{"click_server_id", clickServerId}}); }

void WorldManager::doSetStartKingdomBattle(int32_t, int32_t targetServerId, int32_t) {
    send("okb", {{"target_server_id", targetServerId}});
}

void WorldManager::doGetKingdomBattleInfoList(int32_t) { send("kbl"); }

void WorldManager::doGiveUpWonder(int32_t x, int32_t y) {
    // The coordinates name no kingdom, so the map shown at the moment of the call decides which
    // wonder is meant.
    send("guw", {{"server_id", WorldDataManager::getInstance()->currentMapServerId}, {"x", x}, {"y", y}});
}

void WorldManager::doGetWonderList(int32_t serverId) {
    send("gwl", {{"server_id", serverId >= 1 ? serverId : GameUser::getInstance()->getWorldServerId()}});
}

void WorldManager::doGetWonderRank() { send("gwrl"); }

// Unlike doGetWonderList(), this passes an id below 1 on as it is.
void WorldManager::doGetSituationRank(int32_t serverId) { send("gbsr", {{"server_id", serverId}}); }

void WorldManager::doGetScoreClickServerMapServer(int32_t id) {
    send("et", scoreClick(ScoreClick::kServerMapServer, id));
}

void WorldManager::doGetScoreClickVillageBuilding(int32_t id) {
    send("et", scoreClick(ScoreClick::kVillageBuilding, id));
}

void WorldManager::doGetScoreClickAvatar(int32_t id) { send("et", scoreClick(ScoreClick::kAvatar, id)); }

void WorldManager::doGetUserMapFavorite() { send("gumf"); }

void WorldManager::doAddUserMapFavorite(const std::shared_ptr<TileMapBookmark>& bookmark,
                                        TileMapBookmark::Source source) {
    if (bookmark) send("aumf", bookmarkChange(*bookmark, source));
}

void WorldManager::doUpdateUserMapFavorite(const std::shared_ptr<TileMapBookmark>& bookmark) {
    // The source is fixed here, while an add passes on the one its caller gives. For both, a null
    // bookmark sends nothing.
    if (bookmark) send("uumf", bookmarkChange(*bookmark, TileMapBookmark::Source::Edit));
}

void WorldManager::doRemoveUserMapFavorite(int64_t tileId) {
    // The tile id alone names the bookmark, so the caller needs no bookmark object to remove one.
    send("rumf", {{"id", tileId}, {"source", sourceText(TileMapBookmark::Source::Remove)}});
}

void WorldManager::doWorldSearch(int32_t serverId, int32_t x, int32_t y, int32_t searchId, int32_t minLevel,
                                 int32_t maxLevel, int32_t) {
    // The level range goes out as given; nothing here puts minLevel and maxLevel in order.
    send("mq",
         {{"x", x}, {"y", y}, {"server_id", serverId}, {"id", searchId}, {"min_lv", minLevel}, {"max_lv", maxLevel}});
}
