/*
 * Sends marches and the requests that complete, recall or describe them. The forms with troop
 * selectors differ in how they choose the march type and the target; each fills a MarchOrder and
 * hands it to sendMarch(), which finds a free slot, reads the troops and sends. Monster attacks
 * carry no chosen troops and go through sendMonsterAttack() instead, after their own slot checks.
 * Types are derived from the tile, the alliance war or the world store at the moment of the call,
 * so that state has to be current by then.
 */
#include <cmath>
#include <optional>

#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Alliance/TeamAttackValidators.h"
#include "Classes/Logic/RequestValidator.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Engine/Widgets/Widget.h"

/// Where a march goes and what it does there, before the troops and the slot are added.
struct WorldManager::MarchOrder {
    // The forms fill this struct by position, so the order of the fields matters: swapping the two
    // flags at the end would still compile and send the wrong values.
    MarchType type = MarchType::kNone;
    // The tile's x and y, with the server id as z.
    engine::Vec3 target;
    /// The form's own keys.
    ValueMap extra;
    bool general = false;
    // Only doJoinTeamAttack() turns this off; the other forms leave it out and take the default.
    bool sendsBeasts = true;
};

namespace {

/// No march slot is free.
constexpr char kNoIdleMarch[] = "W40005";

/// The kingdom city of every kingdom, where a rally against it meets.
constexpr int32_t kKingdomCityX = kingdom_map::kCityX;
constexpr int32_t kKingdomCityY = kingdom_map::kCityY;

// Only tells the player. The caller still has to stop, and those that give a queue id have to
// return 0 themselves.
void refuseNoIdleMarch() { notify(note::kUiErrorMessage, {{"icon", kTipIcon}, {"text", kNoIdleMarch}}); }

// Cuts toward zero, so 12.9 becomes 12.
int32_t toInt(float coordinate) { return static_cast<int32_t>(coordinate); }

/// The troops of the selectors that the player has, by soldier id as text; the first count of a soldier wins.
std::pair<ValueMap, int64_t> chosenTroops(const WorldManager::TroopWidgets& widgets) {
    ValueMap troops;
    int64_t total = 0;
    for (const engine::Widget* widget : widgets) {
        if (!widget) continue;
        // The tag is the soldier id. A selector for a soldier without barrack data is skipped, and
        // so is one whose text is "0", which keeps zero counts out of the march content.
        const auto stock = GameUser::getInstance()->getBarrackData(widget->getCustomTag());
        if (!stock || widget->getCustomText() == "0") continue;
        // The text is formatted for display with thousand separators, so a plain number parser
        // would not do.
        const int32_t count = fromThousandSeparatorString(widget->getCustomText());
        troops.try_emplace(num_to_int_string(stock->getSoldierId()), count);
        total = saturatingAdd(total, count);
    }
    return {std::move(troops), total};
}

/// What the war forms read of an alliance war.
struct WarTarget {
    int32_t id = 0;
    engine::Vec3 start;
    engine::Vec3 end;
    int32_t rallyType = 0;
    bool isTeamRally = false;
    bool isMonsterWar = false;
};

// The z of both points is the server id, so comparing two points also compares their kingdoms. The
// initializers have to follow the order in which WarTarget declares its fields.
WarTarget warTarget(const AllianceWarData& war) {
    return {.id = war.getId(),
            .start = engine::Vec3(war.getStartX(), war.getStartY(), war.getStartServerId()),
            .end = engine::Vec3(war.getEndX(), war.getEndY(), war.getEndServerId()),
            .rallyType = war.getRallyType(),
            .isTeamRally = war.isTeamRally(),
            .isMonsterWar = war.isMonster()};
}

/// The reinforcement of a wonder or a kingdom city that an alliance war at the point defends; none when no war does.
std::optional<MarchType> warReinforcementAt(const engine::Vec3& point) {
    const auto wars = AllianceDataManager::getInstance()->getAllianceWarDatas();
    if (!wars) return std::nullopt;
    for (const auto& [id, war] : *wars) {
        // The point has to match in x, y and server. A war at the point that defends something
        // else does not end the search; a later one may still be for a wonder or a kingdom city.
        if (!war || warTarget(*war).end != point) continue;
        if (war->getDefMapType() == TileData::kWonder) return MarchType::kHelpWonder;
        if (war->getDefMapType() == TileData::kKingdomCity) return MarchType::kHelpKingdomCity;
    }
    return std::nullopt;
}

bool isRallyTarget(const TileData& tile) {
    if (tile.isCity() || tile.isKingdomCity() || tile.getType() == TileData::kWonder) return true;
    // A monster qualifies only if its description is there and marks it as a team-attack monster;
    // without a description it cannot be rallied against.
    return tile.isMonster() && tile.getMonsterDesc() && tile.getMonsterDesc()->isTeamAttackMonster();
}

/// The monster or lord-quest target on a tile; null, and the map told, if it is no longer there.
std::shared_ptr<TileData> monsterAt(int64_t tileId) {
    // The same notice goes out for an unknown tile and for one that now holds something else, so
    // callers only have to return on null.
    auto tile = WorldDataManager::getInstance()->getTileData(tileId);
    if (tile && (tile->isMonster() || tile->isNewLordQuestType())) return tile;
    notify(note::kUiWorldMonsterNotExists);
    return nullptr;
}

/// Fight turns of a monster attack that goes on until one side falls.
constexpr int32_t kToTheEnd = -1;

// Sends an empty march_content and no beasts, since these attacks do not take the selectors of the
// march setup screen. The caller has already secured the slot that queueId names.
void sendMonsterAttack(const TileData& tile, int32_t queueId, MarchType type, bool general, int32_t turns) {
    sendRequest("m", {{"queueid", queueId},
                      {"march_type", type},
                      {"endX", tile.getX()},
                      {"endY", tile.getY()},
                      {"to_server", tile.getServerId()},
                      {"general", general},
                      {"march_content", ValueMap()},
                      {"attack_monster_round", turns}});
}

// Expects a tile that passed isRallyTarget(). The kingdom city and the wonder are tested first;
// what is left is a monster or, as the fallback, a player's city.
MarchType rallyType(const TileData& tile) {
    if (tile.isKingdomCity()) return MarchType::kKingdomRallyLeader;
    if (tile.getType() == TileData::kWonder) return MarchType::kWonderRallyLeader;
    return tile.isMonster() ? MarchType::kMonsterRallyLeader : MarchType::kRallyLeader;
}

}  // namespace

// Gives 0 in two cases: without a free slot the player is told, without troops it stays silent.
// The slot comes first, so the selectors are not read when nothing could march anyway.
int32_t WorldManager::sendMarch(MarchOrder order, const TroopWidgets& troops) {
    const auto queue = GameUser::getInstance()->getIdleMarchQueue();
    if (!queue) {
        refuseNoIdleMarch();
        return 0;
    }
    auto [content, total] = chosenTroops(troops);
    // The total serves only as this test for an empty march; the request carries the counts by
    // soldier.
    if (total < 1) return 0;
    ValueMap params = std::move(order.extra);
    params.insert({{"queueid", queue->getId()},
                   {"march_type", order.type},
                   {"endX", toInt(order.target.x)},
                   {"endY", toInt(order.target.y)},
                   {"to_server", toInt(order.target.z)},
                   {"general", order.general},
                   {"march_content", std::move(content)}});
    // With no beasts chosen the key is left out altogether. The list is copied and not cleared, so
    // it also goes with the next march unless the setup screen changes it.
    if (order.sendsBeasts && !marchBeasts.empty()) params["beast"] = marchBeasts;
    send("m", std::move(params));
    // Says that the request was sent with this slot, not that the server accepted it.
    return queue->getId();
}

int32_t WorldManager::doMarch(const std::shared_ptr<TileData>& tile, const TroopWidgets& troops, bool general,
                              int32_t rssId) {
    if (!tile) return 0;
    // The march type comes from the world store and not from the tile passed in, so the store's
    // original tile type has to belong to this target when the call is made.
    MarchOrder order{WorldDataManager::getInstance()->getOriginalTileType(), tile->getVec3(), {}, general};
    // An id of 0 or below means none, and the key is then absent from the request.
    if (rssId > 0) order.extra["rss_id"] = rssId;
    return sendMarch(std::move(order), troops);
}

int32_t WorldManager::doMarch(int32_t x, int32_t y, int32_t serverId, const TroopWidgets& troops, bool general) {
    return sendMarch(
        {WorldDataManager::getInstance()->getOriginalTileType(), engine::Vec3(x, y, serverId), {}, general}, troops);
}

int32_t WorldManager::doMarch(engine::Vec3 tile, const TroopWidgets& troops, bool general) {
    return doMarch(toInt(tile.x), toInt(tile.y), toInt(tile.z), troops, general);
}

int32_t WorldManager::doTeamAttack(const std::shared_ptr<TileData>& tile, int32_t rallyTimeIndex,
                                   const TroopWidgets& troops, bool general) {
    // A tile that cannot be rallied against gives 0 without a notice.
    if (!tile || !isRallyTarget(*tile)) return 0;
    return sendMarch({rallyType(*tile), tile->getVec3(), {{"rally_time_index", rallyTimeIndex}}, general}, troops);
}

int32_t WorldManager::doJoinTeamAttack(const std::shared_ptr<AllianceWarData>& war, const TroopWidgets& troops,
                                       bool general) {
    if (!war) return 0;
    if (!allPass(JoinTeamAttackValidator(war))) return 0;
    const WarTarget target = warTarget(*war);
    MarchType type = MarchType::kRallyMember;
    // The order decides the type: a war whose rally type equals the code of kRallyMember counts as
    // a wonder rally, even if it would also pass one of the later tests.
    if (target.rallyType == code(MarchType::kRallyMember)) {
        type = MarchType::kWonderRallyMember;
    } else if (target.isMonsterWar) {
        // The monster test precedes the city test, which looks at x and y only, because the city
        // stands on the same tile in every kingdom.
        type = MarchType::kMonsterRallyMember;
    } else if (toInt(target.end.x) == kKingdomCityX && toInt(target.end.y) == kKingdomCityY) {
        type = MarchType::kKingdomRallyMember;
    }
    // For a team rally the troops go to the war's start point, otherwise to its end point. The
    // last flag keeps the chosen beasts at home.
    return sendMarch({type, target.isTeamRally ? target.start : target.end, {{"warid", target.id}}, general, false},
                     troops);
}

int32_t WorldManager::doReinforceTeamDefense(const std::shared_ptr<AllianceWarData>& war, const TroopWidgets& troops,
                                             bool general) {
    if (!war) return 0;
    if (!allPass(ReinforceTeamDefenseValidator(war))) return 0;
    const WarTarget target = warTarget(*war);
    // Tests a zone around the city, where doJoinTeamAttack() compares the exact tile. A wonder war
    // still wins over it below.
    const bool inKingdomCity = WorldController::getInstance()->isInKingdomCitySpriteZone(target.end);
    MarchType type = MarchType::kHelp;
    if (target.rallyType == code(MarchType::kRallyMember)) {
        type = MarchType::kHelpWonder;
    } else if (inKingdomCity) {
        type = MarchType::kHelpKingdomCity;
    }
    // Reinforcements go to the war's end point, and the chosen beasts go along.
    return sendMarch({type, target.end, {{"warid", target.id}}, general}, troops);
}

int32_t WorldManager::doReinforce(const std::string& /*targetUid*/, int32_t x, int32_t y, int32_t serverId,
                                  const TroopWidgets& troops, bool general) {
    const engine::Vec3 target(x, y, serverId);
    MarchType type = MarchType::kHelp;
    // What the tile itself shows comes first. If it is not loaded, or is neither a wonder nor a
    // kingdom city, the alliance wars at the point are asked, and plain kHelp remains if they know
    // nothing.
    const auto tile = WorldDataManager::getInstance()->getTileData(target);
    if (tile && tile->getType() == TileData::kWonder) {
        type = MarchType::kHelpWonder;
    } else if (tile && tile->isKingdomCity()) {
        type = MarchType::kHelpKingdomCity;
    } else if (const auto defended = warReinforcementAt(target)) {
        type = *defended;
    }
    return sendMarch({type, target, {}, general}, troops);
}

void WorldManager::doAttackMonster(int64_t tileId, int32_t turns) {
    const auto tile = monsterAt(tileId);
    if (!tile) return;
    GameUser* user = GameUser::getInstance();
    auto queue = user->getIdleMarchQueue();
    // This check holds for lord-quest targets too: they need an ordinary idle slot here before the
    // quest slot is looked up and takes its place.
    if (!queue) return refuseNoIdleMarch();
    const MarchType type = MarchQueue::getMarchType(*tile);
    const bool lordQuestTile = tile->isNewLordQuestType();
    // The march type can call for the quest slot even when the tile is no quest tile. Such a march
    // still takes the general and leaves the marching flag alone, since both depend on the tile.
    if (lordQuestTile || type == MarchType::kAttackLordQuestTile || type == MarchType::kAttackLordQuestBoss) {
        queue = user->getIdleMarchQueueByMarchIdentityForLordQuest(MarchQueue::Identity::kLordQuest);
        if (!queue) return refuseNoIdleMarch();
    }
    // Only once the march goes out: a refusal leaves no lord-quest march to wait for.
    if (lordQuestTile) UserDataManager::getInstance()->lordQuestMonsterMarching = true;
    sendMonsterAttack(*tile, queue->getId(), type, !lordQuestTile, turns);
}

void WorldManager::doFullAttackMonster(int64_t tileId) {
    const auto tile = monsterAt(tileId);
    if (!tile) return;
    const auto queue = GameUser::getInstance()->getIdleMarchQueue();
    if (!queue) return refuseNoIdleMarch();
    // Takes the ordinary slot whatever the target is, and the general always goes along.
    sendMonsterAttack(*tile, queue->getId(), MarchQueue::getMarchType(*tile), true, kToTheEnd);
}

void WorldManager::doMarchComplete(int32_t queueId) { send("mc", {{"queueid", queueId}}); }

void WorldManager::doMarchRecall(int32_t queueId) { send("rt", {{"queueid", queueId}}); }

void WorldManager::doMarchRecall(const std::shared_ptr<MarchQueue>& march) {
    // The null check also serves the overload below, whose search by end point may find no march;
    // nothing is sent then.
    if (march) doMarchRecall(march->getId());
}

void WorldManager::doMarchRecall(engine::Vec3 tile) {
    doMarchRecall(GameUser::getInstance()->getMarchQueueByEndpoint(tile.x, tile.y, tile.z));
}

void WorldManager::doGetMarchDebuff(const std::string& targetUid, int32_t marchType) {
    send("gmdl", {{"march_type", marchType}, {"target_uid", targetUid}});
}

void WorldManager::doMoveCity(int32_t x, int32_t y, int32_t serverId, int32_t itemId, bool purchase, int32_t itemKey) {
    send("mm", {{"x", x},
                {"y", y},
                {"server_id", serverId},
                {"itemid", itemId},
                {"purchase", purchase},
                {"item_key", itemKey}});
}

void WorldManager::doGetMarchQueues() { send(cmd::kGetMarchQueues); }

void WorldManager::doSetMarchAvatar(int32_t queueId, int32_t avatar) {
    // The slot goes under "march_queue_id" here, not under "queueid" as in the march, completion
    // and recall requests.
    send(cmd::kSetMarchAvatar, {{"march_queue_id", queueId}, {"avatar", avatar}});
}
