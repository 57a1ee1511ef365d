/*
 * Starts, joins, reinforces and recalls the player's marches. Most entry points follow one path:
 * look up the target in cached data, refuse with an alert or silently, check the march distance,
 * then pass an action to the shield check that fills the battle layer and shows it. Scouting and
 * monster attacks send their request without that screen, and recalls go to WorldManager, with or
 * without a confirmation. Because the actions can run well after the checks, they hold ids or
 * copied values and test the main scene again. The battle layer has to receive its target before
 * it is shown.
 */
#include <typeinfo>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldControllerSupport.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Alliance/TeamAttackValidators.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Battle/BattleValidators.h"
#include "Classes/Logic/RequestValidator.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/World/Battle/WorldBattleLayer.h"

using namespace world_support;

namespace {

// The item that showTroopFallback asks for before it recalls a march.
constexpr int32_t kRecallItem = 1000000;

// A null idle queue means that all march slots are taken.
bool hasIdleMarch() { return GameUser::getInstance()->getIdleMarchQueue() != nullptr; }

bool hasAlliance() { return AllianceDataManager::getInstance()->hasAlliance(); }

/// Tells the player why a validator refused.
void showRefusal(const RequestValidator& validator) {
    // The refusal goes out as a notification carrying the validator's own text, so the validator
    // has to have run before this is called.
    notify(note::kUiErrorMessage, ValueMap{{"icon", kTipIcon}, {"text", validator.getText()}});
}

/// Brings up the march setup screen, once it has been given its target.
void showBattleLayer() {
    if (MainScene* scene = mainScene()) scene->showBattleLayer();
}

/// The checks before occupying or attacking a tile: a free march slot, an unguarded tile, and the march range.
bool mayOccupy(engine::Vec3 position) {
    // The checks stop at the first failure, so the player gets one message at a time. The slot
    // comes first because without a free march the tile does not matter.
    if (!hasIdleMarch()) {
        alert("W40005");
        return false;
    }
    // A tile that is not in the cache passes the guard test; only a cached tile marked as guarded
    // is refused.
    const auto tile = cachedTile(position);
    if (tile && tile->getIsGuard()) {
        alert("W40006");
        return false;
    }
    return WorldController::getInstance()->checkMarchDistance(position);
}

/// Remembers the tile and opens the march setup screen on it.
void openOccupySetup(engine::Vec3 position, MarchType type) {
    // This runs from a queued task, so the scene may have gone since the checks passed.
    if (!mainScene()) return;
    // The tile is stored before the layer is updated and shown, so that the stored tile and the
    // layer's target belong to the same position.
    WorldDataManager::getInstance()->setOriginalTileData(cachedTile(position));
    // A resource chosen in the tile's window, or a march kind; -1 or 0 for none.
    if (auto* battleLayer = mainScene()->getBattleLayer())
        battleLayer->lazyUpdateTileData(cachedTile(position), position, code(type));
    showBattleLayer();
}

void logClick(const char* name) {
    // The controller's class name is sent beside the button name, which tells its clicks apart
    // from those of other classes using the same event.
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", runtimeTypeName(typeid(WorldController))}, {"2", name}});
}

}  // namespace

void WorldController::showOccupy(int64_t tileId, MarchType type) { showOccupy(TileData::getTileById(tileId), type); }

void WorldController::showOccupyAndCheckShield(int64_t tileId, MarchType type) {
    showOccupyAndCheckShield(TileData::getTileById(tileId), type);
}

// The checks run at once and only the opening is deferred, so a refusal is reported within the
// caller's step. This variant leaves out the shield check.
void WorldController::showOccupy(engine::Vec3 position, MarchType type) {
    if (!mayOccupy(position)) return;
    later([position, type] { openOccupySetup(position, type); });
}

void WorldController::showOccupyAndCheckShield(engine::Vec3 position, MarchType type) {
    if (!mayOccupy(position)) return;
    if (const auto tile = cachedTile(position)) {
        // The march type this tile would lead to is recorded before the shield check starts. It is
        // left unchanged when the tile is not cached.
        WorldDataManager::getInstance()->setOriginalTileType(MarchQueue::getMarchType(*tile));
    }
    // callLater puts the opening on the main thread's queue even when the shield check runs its
    // action directly, so the setup screen does not open inside that check.
    checkSelfMagicShield(callLater([position, type] { openOccupySetup(position, type); }), false);
}

// An uncached tile is ignored without a message. The cost serves only the validator; the request
// itself carries just the tile id.
void WorldController::scout(int64_t tileId, int32_t cost) {
    const auto tile = cachedTile(tileId);
    if (!tile) return;
    if (tile->getIsGuard()) {
        alert("W40006");
        return;
    }
    ScoutValidator validator(tileId, cost);
    if (!validator.validate()) {
        showRefusal(validator);
        return;
    }
    // Only the id is captured, so the action does not keep the tile alive while the shield check
    // is pending.
    checkSelfMagicShield(engine::call([tileId] { BattleManager::getInstance()->doScout(tileId); }), false);
}

// Cities, kingdom cities, wonders and monsters meant for team attacks can be rallied against;
// other tiles are ignored without a message. The player's own requirements are tested before the
// target's, and the distance last.
void WorldController::startTeamRally(int64_t tileId) {
    const auto tile = cachedTile(tileId);
    if (!tile) return;
    // The description is tested for null before it is asked about team attacks, so a monster tile
    // without one counts as an ordinary monster.
    const bool monster = tile->getType() == TileData::kMonster && tile->getMonsterDesc() &&
                         tile->getMonsterDesc()->isTeamAttackMonster();
    const bool city = tile->getType() == TileData::kCity;
    if (!city && !monster && tile->getType() != TileData::kKingdomCity && tile->getType() != TileData::kWonder) return;
    if (!hasAlliance()) return alert("W20023");
    if (!Building::hasBuilding(BuildingType::kWarHall)) return alert("W20024");
    if (!hasIdleMarch()) return alert("W40005");
    if (tile->getIsGuard()) return alert("W40006");
    // A player can lead one rally at a time: a busy march that the player leads blocks a new one,
    // while marches in which the player only takes part do not.
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) {
        if (march && march->isBusy() && march->isLeader()) return alert("W40007");
    }
    if (city) {
        const auto shield = ConfigManager::getInstance()->getDataConfig("shield_new");
        // Low-level cities outside an alliance are protected. If column 2 holds 5, a city of level
        // 5 without an alliance is refused, while one of level 6, or one of level 5 inside an
        // alliance, can be attacked. Without the row nothing is refused here.
        if (shield && tile->getOccupiedAlliance().empty() && shield->getValue(2) >= tile->getLevel()) {
            return alert("W40008");
        }
    }
    const engine::Vec3 position = tile->getVec3();
    if (!checkMarchDistance(position)) return;
    // The tile is fetched again by id when the action runs, so the layer gets the cache's state at
    // that moment and not the one the checks saw.
    const auto open = [tileId, position] {
        if (!mainScene()) return;
        WorldDataManager::getInstance()->setOriginalTileData(cachedTile(tileId));
        if (auto* battleLayer = mainScene()->getBattleLayer())
            battleLayer->lazyUpdateTileData(cachedTile(tileId), 1, position);
        showBattleLayer();
    };
    // A rally against a monster opens its screen at once; only the other targets go through the
    // shield check.
    if (monster) {
        open();
    } else {
        checkSelfMagicShield(engine::call(open), false);
    }
}

// The march goes to where the troops gather: the start point for a rally, the end point for a
// defense. That point is what the distance is measured to.
void WorldController::joinTeamRally(int32_t warId) {
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(warId);
    if (!war) return;
    engine::Vec3 target;
    if (war->isTeamRally()) {
        // One march per rally: a queue already tied to this war id means the player has joined.
        if (GameUser::getInstance()->getMarchQueueByWarId(warId)) return alert("W40009");
        JoinTeamAttackValidator validator(war);
        if (!validator.validate()) return showRefusal(validator);
        target = {static_cast<double>(war->getStartX()), static_cast<double>(war->getStartY()),
                  static_cast<double>(war->getStartServerId())};
    } else if (war->isTeamDefense()) {
        target = {static_cast<double>(war->getEndX()), static_cast<double>(war->getEndY()),
                  static_cast<double>(war->getEndServerId())};
    }
    if (!checkMarchDistance(target)) return;
    // Only the war id is captured. The war may have ended before the action runs, and then the
    // second lookup returns null and nothing opens.
    checkSelfMagicShield(engine::call([warId] {
                             const auto again = AllianceDataManager::getInstance()->getAllianceWarData(warId);
                             if (!again || !mainScene()) return;
                             if (auto* battleLayer = mainScene()->getBattleLayer())
                                 battleLayer->lazyUpdateAllianceWarData(again);
                             showBattleLayer();
                         }),
                         false);
}

// Only the leader's busy march can dissolve the rally. The request names the war and not the
// march, since it concerns the whole rally.
void WorldController::cancelTeamRally(const std::shared_ptr<MarchQueue>& march) {
    if (march && march->isBusy() && march->isLeader()) {
        AllianceManager::getInstance()->doDismissAllianceTroops(march->getWarId());
    }
}

// Problems the player should hear about, a repeat or a target without any capacity, raise an
// alert. A refusal by canReinforce and a full target end here without one.
void WorldController::reinforce(int64_t tileId) {
    const auto tile = cachedTile(tileId);
    if (!tile || !WorldCrossServerController::getInstance()->canReinforce(tile->getVec3())) return;
    if (hasReinforced(tileId)) return alertLater("W40012");
    if (tile->getReinforceMax() < 1) return alertLater("W20025");
    const engine::Vec3 position = tile->getVec3();
    // Capacity is reached at equality: with a maximum of 5, a count of 4 continues and 5 stops.
    if (tile->getReinforceCount() >= tile->getReinforceMax() || !checkMarchDistance(position)) return;
    // Alliance and user are copied out of the tile now, so the screen opens for the occupier who
    // was checked even if the cached tile changes in between.
    checkSelfMagicShield(engine::call([position, alliance = tile->getOccupiedAlliance(), user = tile->getOccupied()] {
                             if (!mainScene()) return;
                             if (auto* battleLayer = mainScene()->getBattleLayer())
                                 battleLayer->lazyUpdateAllianceMember(position, alliance, user);
                             showBattleLayer();
                         }),
                         false);
}

// Finds the target through the alliance member's record instead of the map's cache, so the
// position comes from the member's own coordinates and kingdom.
void WorldController::reinforce(const std::string& allianceId, const std::string& userId) {
    const auto member = AllianceDataManager::getInstance()->getMember(allianceId, userId);
    if (!member) return;
    const engine::Vec3 position(member->getX(), member->getY(), member->getWorldServerId());
    if (hasReinforced(position)) return alertLater("W40012");
    if (member->getReinforceMax() < 1) return alertLater("W20025");
    if (member->getReinforce() >= member->getReinforceMax() || !checkMarchDistance(position)) return;
    checkSelfMagicShield(engine::call([allianceId, userId] {
                             // The member may have moved or left while the shield check was
                             // pending. The record is read again and the distance checked for the
                             // new position, which then also goes to the layer.
                             const auto again = AllianceDataManager::getInstance()->getMember(allianceId, userId);
                             if (!again) return;
                             const engine::Vec3 at(again->getX(), again->getY(), again->getWorldServerId());
                             if (!WorldController::getInstance()->checkMarchDistance(at) || !mainScene()) return;
                             if (auto* battleLayer = mainScene()->getBattleLayer())
                                 battleLayer->lazyUpdateAllianceMember(*again);
                             showBattleLayer();
                         }),
                         false);
}

// Sends help to the war's defender at its end point. Unlike the two reinforce methods, this one
// does not look for an earlier reinforcement by the player.
void WorldController::defendAllianceWar(int32_t warId) {
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(warId);
    if (!war) return;
    if (war->getDefenderTroopsMax() < 1) return alertLater("W20025");
    const engine::Vec3 end(war->getEndX(), war->getEndY(), war->getEndServerId());
    if (war->getDefenderTroopsTotal() >= war->getDefenderTroopsMax() || !checkMarchDistance(end)) return;
    // The defender's ids and position are copied, so the action works without the war record and
    // does not look it up again.
    checkSelfMagicShield(engine::call([end, alliance = war->getDefenderAllianceId(), user = war->getDefenderUserId()] {
                             if (!mainScene()) return;
                             if (auto* battleLayer = mainScene()->getBattleLayer())
                                 battleLayer->lazyUpdateAllianceMember(end, alliance, user);
                             showBattleLayer();
                         }),
                         false);
}

bool WorldController::hasReinforced(int64_t tileId) {
    const auto tile = cachedTile(tileId);
    if (!tile) return false;
    // In a kingdom city the player's troops may be listed on the tile itself, so that list is
    // asked first. The march queues are searched when it has no match.
    if (tile->getType() == TileData::kKingdomCity && hasTroopInKingdomCity(tile->getVec3())) return true;
    return hasReinforced(tile->getVec3());
}

bool WorldController::hasReinforced(engine::Vec3 position) {
    // Rounding down gives whole tile coordinates to compare with the march's integers. Unlike a
    // cast it also goes down for negatives: -0.5 becomes -1, not 0.
    const int32_t x = floorInt(position.x);
    const int32_t y = floorInt(position.y);
    const int32_t kingdom = floorInt(position.z);
    const auto tile = cachedTile(position);
    // Without a cached tile the occupier is empty, so only marches with an empty target user can
    // match.
    const std::string occupier = tile ? tile->getOccupied() : "";
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) {
        if (!march || !march->isBusy()) continue;
        if (march->getEndX() != x || march->getEndY() != y || march->getEndServerId() != kingdom) continue;
        // Position alone is not enough: the march must be a helping one and aimed at the present
        // occupier. One sent to an earlier occupier of the same tile does not count.
        if (march->getTargetUserId() == occupier && (march->isHelping() || march->isHelped())) return true;
    }
    return false;
}

bool WorldController::hasTroopInKingdomCity(engine::Vec3 position) {
    const auto tile = cachedTile(position);
    if (!tile || (tile->getType() != TileData::kKingdomCity && tile->getType() != TileData::kWonder)) return false;
    const std::string self = GameUser::getInstance()->getId();
    // The troop list holds loosely typed values, so entries that are not maps are skipped. One
    // entry with the player's id is enough.
    for (const auto& entry : tile->getKingdomTroops()) {
        if (entry.isMap() && try_get_string_value(entry.asValueMap(), "uid") == self) return true;
    }
    return false;
}

// Sends the attack straight to WorldManager, without the setup screen or a shield check. A player
// without an alliance gets the popup on joining one instead of a plain alert.
void WorldController::attackMonster(int64_t tileId, int32_t rounds) {
    if (!hasIdleMarch()) return alertLater("W40005");
    if (!hasAlliance()) return later([] { CommonPopupLayer::showJoinAllianceBenefit(); });
    if (checkMarchDistance(TileData::getTileById(tileId))) WorldManager::getInstance()->doAttackMonster(tileId, rounds);
}

// Applies the same checks in the same order as attackMonster, but its request takes no number of
// rounds.
void WorldController::fullAttackMonster(int64_t tileId) {
    if (!hasIdleMarch()) return alertLater("W40005");
    if (!hasAlliance()) return later([] { CommonPopupLayer::showJoinAllianceBenefit(); });
    if (checkMarchDistance(TileData::getTileById(tileId))) WorldManager::getInstance()->doFullAttackMonster(tileId);
}

void WorldController::troopGoHome(engine::Vec3 position) {
    confirm("A200110", "A200111", [position] { WorldManager::getInstance()->doMarchRecall(position); });
}

void WorldController::troopGoHome(const std::shared_ptr<MarchQueue>& march) {
    if (!march) return;
    logClick("goHomeBtn_click");
    // The id is copied so that the open dialog does not keep the march object. If the player
    // cancels, no request is sent.
    confirm("A200110", "A200111", [id = march->getId()] { WorldManager::getInstance()->doMarchRecall(id); });
}

// Skips the confirmation, so it suits callers that have already settled the question with the
// player.
void WorldController::troopGoHomeDirectly(engine::Vec3 position) {
    WorldManager::getInstance()->doMarchRecall(position);
}

void WorldController::showTroopFallback(const std::shared_ptr<MarchQueue>& march) {
    if (!march) return;
    logClick("recallBtn_click");
    // This runs from the item window, so it tests the item again at that time. A held item leads
    // straight to the recall; otherwise the recall waits for the purchase question. If neither
    // gold nor alliance funds apply, confirmPurchase returns false and the march stays out.
    const auto recall = [id = march->getId()] {
        if (!ItemConfig::getItemConfig(kRecallItem)) return;
        if (hasItem(kRecallItem)) {
            WorldManager::getInstance()->doMarchRecall(id);
            return;
        }
        confirmPurchase(kRecallItem, [id](bool /*alliance*/) { WorldManager::getInstance()->doMarchRecall(id); });
    };
    ItemController::getInstance()->showBuyItemConfigWnd(kRecallItem, recall, 1, "");
}
