/*
 * Starts marches for a test by the same controller calls that the game's windows use. A word such
 * as "monster" or "wood" becomes a condition on tiles, the nearest tile that meets it is looked up
 * from the player's city, and its id goes to the world controller. A rally needs a rival's city
 * and a reinforcement a fellow member, so these two skip marchOn and call the controller directly.
 * The functions that can fail to find a target return the reason as text, and empty text means
 * that the request was made.
 */
#include "Tests/Runner/MarchJourneys.h"

#include <map>
#include <optional>

#include "Classes/Config/ResourceId.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Tests/Runner/WorldView.h"

namespace test {
namespace {

// The city's x and y, with the world server's id as the third coordinate. Without a village it is
// a default point, and the search then starts from there.
engine::Vec3 marchStart() {
    const auto village = GameUser::getInstance()->getVillage();
    return village ? engine::Vec3(static_cast<float>(village->getX()), static_cast<float>(village->getY()),
                                  static_cast<float>(GameUser::getInstance()->getWorldServerId()))
                   : engine::Vec3();
}

/// The city of a lord outside the alliance, under no shield.
bool isRivalCity(const TileData& tile) {
    // A city without a recorded occupant is left out too, as there is no lord to march against.
    return tile.isCity() && !tile.isSelf() && !tile.isFriend() && !tile.getOccupied().empty() && !tile.getIsGuard();
}

// Empty text tells that the march was asked for, not that its setup opened, since marchOn reports
// nothing back.
std::string marchOnTile(const std::optional<engine::Vec3>& tile, bool checkShield) {
    if (!tile) return "the world model holds no such tile";
    marchOn(*tile, checkShield);
    return {};
}

}  // namespace

void marchOn(engine::Vec3 tile, bool checkShield) {
    const int64_t id = TileData::generateId(tile);
    // The march type is stored before the controller is called, because both calls below pass -1
    // in its place. For a tile that the model does not hold, the type stored earlier stays.
    if (const auto data = WorldDataManager::getInstance()->getTileData(id)) {
        WorldDataManager::getInstance()->setOriginalTileType(MarchQueue::getMarchType(*data));
    }
    if (checkShield) {
        WorldController::getInstance()->showOccupyAndCheckShield(id, MarchType{-1});
    } else {
        WorldController::getInstance()->showOccupy(id, MarchType{-1});
    }
}

std::optional<engine::Vec3> nearestTarget(const std::string& what) {
    const engine::Vec3 home = marchStart();
    if (what == "monster") {
        return nearestTile(home, [](const TileData& tile) {
            // The description is checked before it is used, so a monster without one is passed
            // over.
            return tile.getType() == TileData::kMonster && tile.getMonsterDesc() &&
                   !tile.getMonsterDesc()->isTeamAttackMonster();
        });
    }
    if (what == "field") {
        return nearestTile(home, [](const TileData& tile) {
            // Diamond fields are left out, so "field" finds an ordinary one.
            return tile.isResource() && tile.getOccupied().empty() && tile.getType() != TileData::kDiamond;
        });
    }
    if (what == "city") return nearestTile(home, isRivalCity);
    // A field of one resource, by what the server says that it holds.
    static const std::map<std::string, int32_t> kFieldsByResource{{"food", ResourceId::kFood},
                                                                  {"wood", ResourceId::kWood},
                                                                  {"stone", ResourceId::kStone},
                                                                  {"iron", ResourceId::kIron}};
    // A word that is not in the table, such as "gold", falls through and gives no target.
    if (const auto field = kFieldsByResource.find(what); field != kFieldsByResource.end()) {
        return nearestTile(home, [resource = field->second](const TileData& tile) {
            return tile.isResource() && tile.getOccupied().empty() && tile.getWildRSSID() == resource;
        });
    }
    return std::nullopt;
}

std::string marchOnNearest(const std::string& what) {
    const engine::Vec3 home = marchStart();
    if (what != "rally" && what != "ally") {
        const std::optional<engine::Vec3> target = nearestTarget(what);
        // "monster" and "field" are known words, so when none is found they go on to marchOnTile,
        // which says that no such tile is held. Other words stop here, whether unknown or just
        // without a match.
        if (!target && what != "monster" && what != "field") return "no such target near the city: " + what;
        // Attacking a monster skips the check of the player's shield; a city or a field goes
        // through it.
        return marchOnTile(target, what != "monster");
    }
    if (what == "rally") {
        const auto city = nearestTile(home, isRivalCity);
        if (!city) return "the world model holds no unshielded city of a lord outside the alliance";
        WorldController::getInstance()->startTeamRally(TileData::generateId(*city));
        return {};
    }
    if (what == "ally") {
        const auto mine = AllianceDataManager::getInstance()->getMemberInfo();
        // Without a member record of the player's own, members is null as well, so the check below
        // covers both and `mine` can be used after it.
        const auto members = mine ? AllianceDataManager::getInstance()->getMembers(mine->getAllianceId()) : nullptr;
        if (!members) return "the player has no alliance members";
        for (const auto& [uid, member] : *members) {
            // Takes the first member in the map's order who is not the player, wherever that
            // member's city lies.
            if (!member || uid == GameUser::getInstance()->getId()) continue;
            WorldController::getInstance()->reinforce(mine->getAllianceId(), uid);
            return {};
        }
        return "the player's alliance has no other member";
    }
    return "no such target: " + what;
}

void foundAlliance() {
    // Makes a repeated call harmless: a player who already has an alliance founds no second one.
    if (AllianceDataManager::getInstance()->hasAlliance()) return;
    AllianceManager::getInstance()->doCreateAlliance("Marchers of the Vale", "MRV", 1, 1, 1, "en");
}

void joinAlliance(const std::string& allianceId) {
    // A player in an alliance stays in it, even if the id given is another one's.
    if (AllianceDataManager::getInstance()->hasAlliance()) return;
    AllianceManager::getInstance()->doJoinAlliance(allianceId, 0, "");
}

}  // namespace test
