#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Logic/FeatureManager.h"
#include "Engine/Core/Geometry.h"

class AllianceWarData;
class MarchQueue;
class TileData;
namespace engine {
class Widget;
}

/// The bounds of one block of the map view, in tiles of the plane of all kingdoms, as MapViewArea has them.
struct MapViewBounds {
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
};

/// A block of the plane of all kingdoms that was asked for lately: 8 x 20 tiles, or more, cut to the plane.
struct MapArea {
    static constexpr int32_t kBlockWidth = 8;
    static constexpr int32_t kBlockHeight = 20;
    /// Of the plane; the block at its far corner is empty.
    static constexpr int32_t kPlaneMaxX = 50688;
    static constexpr int32_t kPlaneMaxY = 101376;

    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
    /// Client milliseconds: when it was made, or last asked for.
    int64_t requestTime = 0;
    bool requested = false;

    MapArea() = default;
    /// At least the whole block that holds the lower-left corner.
    MapArea(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);

    using Table = std::unordered_map<int64_t, MapArea>;

    /// The key of the block whose lower-left corner is (x, y): its position on the plane, so that blocks where no
    /// kingdom lies have keys of their own.
    static int64_t getMapAreaId(int32_t x, int32_t y);
    /// Adds the area unless its block is there already, after dropping the entries older than 100 ms.
    static void addMapArea(Table& table, const MapArea& area);

    int64_t getId() const { return getMapAreaId(minX, minY); }
    ValueVector toBounds() const { return {minX, minY, maxX, maxY}; }
};

/// Sends every request about the shared world map: map data and the blocks in view, marches, kingdoms, wonders,
/// rankings, bookmarks and the world search. Its handlers feed the world store.
class WorldManager : public FeatureManager<WorldManager> {
public:
    /// The march setup screen's troop selectors: each has the soldier id as its tag and the count as its text.
    using TroopWidgets = std::vector<engine::Widget*>;

    /// The beasts chosen for the next march; the march setup screen sets them.
    std::vector<int32_t> marchBeasts;
    /// The world map was opened from the battle-server screens; those screens set and clear it.
    bool fromBattleUI = false;

    void init();
    /// From here on, every login forgets the areas asked for.
    void start();
    void onUserLogin();

    // Map areas and map data

    void addMapAreaRequest(const MapViewBounds& viewArea);
    /// Leaves a block that has gone out already.
    void removeMapAreaRequest(const MapViewBounds& viewArea);
    bool hasMapArea(const MapViewBounds& viewArea) const;
    /// The view gives such a block its "requesting" look.
    bool isMapAreaRequested(const MapViewBounds& viewArea) const;
    /// Sends every queued block in one request.
    void asyncSend();
    /// The 3 x 3 blocks around a tile, at once; the queued blocks are dropped.
    void doGetMapData(engine::Vec3 tile);
    void doGetMapTiles(const std::vector<engine::Vec3>& tiles);
    void doGetMapTileData(int32_t x, int32_t y, int32_t serverId);
    void doSubscribeMapAreas(const MapArea::Table& areas);

    // Marches. Each form that sends troops gives the queue id that it used, or 0 if it sent nothing.

    int32_t doMarch(const std::shared_ptr<TileData>& tile, const TroopWidgets& troops, bool general, int32_t rssId);
    int32_t doMarch(int32_t x, int32_t y, int32_t serverId, const TroopWidgets& troops, bool general);
    int32_t doMarch(engine::Vec3 tile, const TroopWidgets& troops, bool general);
    int32_t doTeamAttack(const std::shared_ptr<TileData>& tile, int32_t rallyTimeIndex, const TroopWidgets& troops,
                         bool general);
    int32_t doJoinTeamAttack(const std::shared_ptr<AllianceWarData>& war, const TroopWidgets& troops, bool general);
    int32_t doReinforceTeamDefense(const std::shared_ptr<AllianceWarData>& war, const TroopWidgets& troops,
                                   bool general);
    int32_t doReinforce(const std::string& targetUid, int32_t x, int32_t y, int32_t serverId,
                        const TroopWidgets& troops, bool general);
    void doAttackMonster(int64_t tileId, int32_t turns);
    void doFullAttackMonster(int64_t tileId);
    void doMarchComplete(int32_t queueId);
    void doMarchRecall(int32_t queueId);
    void doMarchRecall(const std::shared_ptr<MarchQueue>& march);
    /// The player's march that ends at the tile, if there is one.
    void doMarchRecall(engine::Vec3 tile);
    void doGetMarchDebuff(const std::string& targetUid, int32_t marchType);
    void doMoveCity(int32_t x, int32_t y, int32_t serverId, int32_t itemId, bool purchase, int32_t itemKey);
    void doGetMarchQueues();
    void doSetMarchAvatar(int32_t queueId, int32_t avatar);

    // Kingdoms, wonders, rankings and servers

    void doGetKingdomInfo(int32_t serverId);
    void doGetKingPowerInfo(int32_t serverId);
    void doActiveKingdomBuff(int32_t serverId, int32_t buffId);
    void doSetKingdomTitle(int32_t serverId, const std::string& targetUid, int32_t title);
    void doUnSetKingdomTitle(int32_t serverId, const std::string& targetUid);
    void doGetServerList();
    void doGetBattleServerList(int32_t clickServerId);
    /// Sends only the target.
    void doSetStartKingdomBattle(int32_t first, int32_t targetServerId, int32_t third);
    void doGetKingdomBattleInfoList(int32_t ignored);
    /// Of the map on display.
    void doGiveUpWonder(int32_t x, int32_t y);
    /// Of the player's own kingdom for a server id below 1.
    void doGetWonderList(int32_t serverId);
    void doGetWonderRank();
    void doGetSituationRank(int32_t serverId);
    // The player tapped a server of the server map, a building of the city, or an avatar.
    void doGetScoreClickServerMapServer(int32_t id);
    void doGetScoreClickVillageBuilding(int32_t id);
    void doGetScoreClickAvatar(int32_t id);

    // Bookmarks and the world search

    void doGetUserMapFavorite();
    void doAddUserMapFavorite(const std::shared_ptr<TileMapBookmark>& bookmark, TileMapBookmark::Source source);
    void doUpdateUserMapFavorite(const std::shared_ptr<TileMapBookmark>& bookmark);
    void doRemoveUserMapFavorite(int64_t tileId);
    void doWorldSearch(int32_t serverId, int32_t x, int32_t y, int32_t searchId, int32_t minLevel, int32_t maxLevel,
                       int32_t ignored);

private:
    struct MarchOrder;

    /// Sends a march to a target with troops from the widgets; 0 if it sends nothing.
    int32_t sendMarch(MarchOrder order, const TroopWidgets& troops);

    Guard areaMutex_{"WorldManager"};
    MapArea::Table mapAreas_;
};
