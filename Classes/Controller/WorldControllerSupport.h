#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/Value.h"
#include "Engine/Animation/Actions.h"

class MainScene;

/// What the world controllers share: their alerts and confirmations, the main scene, and the kingdoms' rows.
namespace world_support {

inline int32_t floorInt(float value) { return static_cast<int32_t>(std::floor(value)); }

/// An alert with the given text key, the title "W10000" and one OK button.
void alert(const std::string& message);
/// The same, shown after the current step has returned.
void alertLater(const std::string& message);
/// A confirmation whose OK runs `ok` and whose cancel runs `cancel`, when given; the buttons "B100033" / "B100034".
void confirm(const std::string& title, const std::string& message, std::function<void()> ok,
             std::function<void()> cancel = {});
/// Runs `task` after the current step has returned, on the main thread.
void later(std::function<void()> task);
/// `task` wrapped in an action that, when it runs, hands it to the main thread's queue.
engine::CallAction* callLater(std::function<void()> task);

MainScene* mainScene();
/// The tile in the map's cache.
inline std::shared_ptr<TileData> cachedTile(int64_t tileId) {
    return WorldDataManager::getInstance()->getTileData(tileId);
}
inline std::shared_ptr<TileData> cachedTile(engine::Vec3 position) {
    return WorldDataManager::getInstance()->getTileData(position);
}

/// Whether the kingdom's battle-server row says it is a battle server, at `least` or more.
inline bool isBattleKingdom(int32_t kingdom, int32_t least = 1) {
    const auto row = BattleServerConfig::getBattleServerConfig(kingdom);
    return row && row->getIsBattle() >= least;
}
/// The kingdom's march-distance factors, empty without a row.
inline ValueMap marchDistanceOf(int32_t kingdom) {
    const auto row = BattleServerConfig::getBattleServerConfig(kingdom);
    return row ? row->getMarchDistance() : ValueMap{};
}

/// A data-configuration value by column index, or `otherwise` without the row.
double dataConfigValue(const std::string& row, int32_t column, double otherwise);
/// Whether some current event's group is the king event's ("k4" of "world_king2").
bool isKingEventRunning();
/// Whether some current event targets the kingdom with a killing event.
bool isKillingEventTarget(int32_t kingdom);
/// Whether some current event lists the kingdom among its kingdoms.
bool isEventKingdom(int32_t kingdom);

}  // namespace world_support

namespace world_support {

/// Offers to buy the item and then runs `buy(alliance)`: for gold when its gold price is set and the gold covers it,
/// else for alliance funds when its alliance price is set and the funds cover it. False when neither applies.
bool confirmPurchase(int32_t itemId, const std::function<void(bool alliance)>& buy);
/// Whether the player holds at least one of the item.
bool hasItem(int32_t itemId);

}  // namespace world_support

namespace world_support {

/// The targeted teleport items that may take the city to a tile of kingdom `target`, in the order they are offered.
/// The kingdom of origin starts as `origin` and is then that of a running cross-kingdom buff (12200, then 12201);
/// with `keepZeroOrigin` a buff's origin of 0 counts too. An origin of 0 at the end is the kingdom the city is in.
std::vector<int32_t> usableTeleportItems(int32_t target, int32_t origin, bool keepZeroOrigin);

}  // namespace world_support
