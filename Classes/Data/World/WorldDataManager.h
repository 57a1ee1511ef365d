#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Record.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/Singleton.h"

class BattleServerData;
class KingdomBattleInfoGroupData;
class KingdomBuffConfigData;
class KingdomBuffData;
class KingdomWarData;
class KingPowerConfigData;
class MarchQueue;
class SutiationRankData;
class TileData;
class WonderInfoData;
class WorldSearchInfo;
class WorldServerData;
namespace com::protobuf::vrk {
class MapData_MapDataItem;
}
/// MarchQueue::Type, which cannot be declared ahead under that name.
enum class MarchType : int32_t;
/// One record serves both rankings.
using WonderRankData = SutiationRankData;

/// Everything the client knows of the shared world map: tiles, the marches on it, bookmarks, kingdoms, servers,
/// wonders, rankings and the running world search. Reply handlers fill it; screens and the map view read it on the main
/// thread. Each table has a lock of its own, and no operation holds two.
class WorldDataManager : public engine::Singleton<WorldDataManager> {
public:
    WorldDataManager();
    ~WorldDataManager();
    using Tiles = std::unordered_map<int64_t, std::shared_ptr<TileData>>;
    using Bookmarks = std::unordered_map<int64_t, std::shared_ptr<TileMapBookmark>>;
    using WorldServers = std::unordered_map<int32_t, std::shared_ptr<WorldServerData>>;
    using BattleServers = std::unordered_map<int32_t, std::shared_ptr<BattleServerData>>;
    using KingdomWars = std::unordered_map<int32_t, std::shared_ptr<KingdomWarData>>;

    // The player's own kingdom, set by the king power reply.
    PROPERTY(std::string, KingdomName);
    PROPERTY(int64_t, KingdomNameTimestamp);
    PROPERTY(int32_t, KingdomScore);
    PROPERTY(int32_t, KingdomScoreMax);
    PROPERTY(int32_t, KingdomTax);
    PROPERTY(int32_t, KingdomTaxMax);
    PROPERTY(int64_t, KingdomTaxTimestamp);
    PROPERTY(int64_t, KingdomLetterTimestamp);
    PROPERTY(int32_t, KingdomScoreRatio);

    // Plain fields of the main thread, which the replies set and the screens read.
    int32_t myWonderRank = 0;
    int64_t wonderRankTime = 0;
    int32_t situationBattleTime = 0;
    int32_t situationCloseTimeTotal = 0;
    int32_t wonderButton = 0;
    int32_t battleServerMore = 0;
    int32_t battleServerHsId = 0;
    int32_t battleServerLevelShMax = 0;
    int32_t clickServerId = 0;
    int32_t battleServerStatus = 0;
    int64_t battleServerStartTime = 0;
    int64_t battleServerEndTime = 0;
    std::string battleServerName;
    int32_t battleListServerId = 0;
    /// The server whose map is shown.
    int32_t currentMapServerId = 0;
    /// Kingdom battle news has come, and its window is still to be shown.
    bool hasKingdomBattleEvent = false;
    /// The main menu's kingdom battle check has closed since the app last went to the background.
    bool kingdomBattleViewReady = false;
    /// A world search is under way.
    bool isSearching = false;

    void init() {}
    /// For a new login, a reconnect, and every return from the world map to the city. Tiles, marches, bookmarks,
    /// kingdom wars and the server list go; the rest stays until its next reply.
    void resetAllData();

    // The tile store

    /// Merges a map-data reply, in either form, and sweeps the tiles of the requested areas that it no longer lists.
    void addTileDatas(const ValueMap& reply);
    /// Null for a tile that is not stored or whose type is 0.
    std::shared_ptr<TileData> getTileData(int64_t tileId);
    std::shared_ptr<TileData> getTileData(engine::Vec3 tile);
    /// A copy of the stored tiles that have a type, to be walked without the lock.
    Tiles getTileDatas();
    /// The main tile of an object that covers several tiles, from the key that its cells share.
    std::shared_ptr<TileData> getParentTileData(const std::string& updateUid);
    /// Marks a tile as gone until the next reply for its area.
    void resetTileData(int64_t tileId);
    void resetTileData(engine::Vec3 tile);
    void removeTileData(int64_t tileId);
    void clearTilesData() {}
    void setOriginalTileData(std::shared_ptr<TileData> tile) { originalTileData_ = std::move(tile); }
    std::shared_ptr<TileData> getOriginalTileData() const { return originalTileData_; }
    void setOriginalTileType(MarchType type) { originalTileType_ = type; }
    MarchType getOriginalTileType() const { return originalTileType_; }

    // The march store: WorldDataManager_Marches.cpp

    /// By global id.
    using Marches = std::unordered_map<std::string, std::shared_ptr<MarchQueue>>;

    /// Merges the marches of a map reply or a march push: "proto_march_data", or else "march_data". Stored marches
    /// are updated in place; a kingdom's centre holds at most so many foreign marches.
    void addMarchQueues(const ValueMap& params);
    /// Drops the marches of "queues".
    void removeMarchData(const ValueMap& params);
    /// Drops the marches that end within the next five seconds.
    void clearExpiredMarchQueues();
    /// Rebuilds the sprite indexes; the first march of a sprite id wins.
    void resetMarchQueueIds();
    /// Keeps only the player's marches and those aimed at the player.
    void clearPmmqMarchQueues();
    std::shared_ptr<MarchQueue> getMapMarchData(const std::string& globalId);
    /// Also for a beast's sprite, "beast_<n>_" followed by the march's sprite id.
    std::shared_ptr<MarchQueue> getMapMarchDataBySpriteId(const std::string& spriteId);
    std::shared_ptr<MarchQueue> getMapMarchDataByFootprintId(const std::string& footprintId);
    /// A copy, to be walked without the lock.
    Marches getMapMarchDatas();

    // Bookmarks: WorldDataManager_Bookmarks.cpp

    /// Adds and updates from "map_favorite"'s "bookmarks"; removes nothing.
    void addTileMapBookmarks(const ValueMap& reply);
    const Bookmarks& getTileMapBookmarks() const { return tileMapBookmarks_; }
    std::shared_ptr<TileMapBookmark> getTileMapBookmark(int64_t tileId);
    /// Stores the bookmark at once and sends it. A type of 0 or a tile that does not exist does nothing.
    void addTileMapBookmark(TileMapBookmark::Type type, const std::string& name, int32_t serverId, int32_t x, int32_t y,
                            int32_t tileType, int32_t tileHead, TileMapBookmark::Source source);
    void addTileMapBookmark(const std::shared_ptr<TileMapBookmark>& bookmark, TileMapBookmark::Source source);
    void updateTileMapBookmark(const std::shared_ptr<TileMapBookmark>& bookmark);
    void removeTileMapBookmark(int64_t tileId);

    // Kingdoms and servers: WorldDataManager_Kingdoms.cpp

    void addKingdomWarData(const ValueMap& kingdom);
    std::shared_ptr<KingdomWarData> getKingdomWarData(int32_t serverId);
    /// Of the first kingdom held.
    std::unordered_map<int32_t, int32_t> getTitleAssignList();
    /// Replaces the server list with "list".
    void addWorldServerData(const ValueMap& reply);
    std::shared_ptr<WorldServerData> getWorldServerData(int32_t serverId);
    const WorldServers& getWorldServerDatas() const { return worldServerDatas_; }
    /// Replaces the battle servers and their phase, if the reply has "status".
    void addBattleServerData(const ValueMap& reply);
    /// By the list's "id".
    std::shared_ptr<BattleServerData> getBattleServerData(int32_t id);
    std::shared_ptr<BattleServerData> getBattleServerDataByServerId(int32_t battleServerId);
    const BattleServers& getBattleServerDatas() const { return battleServerDatas_; }
    void setBattleServerStatus(int32_t status) { battleServerStatus = status; }
    void addKingPowerConfig(const ValueMap& reply);
    void addKingdomBuffConfig(const ValueMap& reply);
    /// Sorted by order.
    const std::vector<std::shared_ptr<KingPowerConfigData>>& getKingPowerConfigs() const { return kingPowerConfigs_; }
    const std::vector<std::shared_ptr<KingdomBuffConfigData>>& getKingdomBuffConfigs() const {
        return kingdomBuffConfigs_;
    }
    /// Stops at the first buff without an id.
    void addKingPowerBuffDatas(const ValueVector& buffs);
    void clearKingPowerBuffDatas();
    const std::vector<std::shared_ptr<KingdomBuffData>>& getKingPowerBuffDatas() const { return kingPowerBuffDatas_; }
    void addKingdomBattleInfoGroupData(const ValueMap& reply);
    std::shared_ptr<KingdomBattleInfoGroupData> getKingdomBattleInfoGroupData() const {
        return kingdomBattleInfoGroupData_;
    }

    // Wonders and rankings: WorldDataManager_Wonders.cpp

    /// Stops at the first wonder without an id.
    void addWonderInfoDatas(const ValueVector& wonders);
    void clearWonderInfoDatas();
    /// Sorted by their configuration's order; wonders without one come last.
    const std::vector<std::shared_ptr<WonderInfoData>>& getWonderInfoDatas();
    std::shared_ptr<WonderInfoData> getWonderInfoDataById(int32_t id) const;
    /// Stops at the first row without an id.
    void addWonderRankDatas(const ValueVector& rows);
    void clearWonderRankDatas();
    const std::vector<std::shared_ptr<WonderRankData>>& getWonderRankDatas() const { return wonderRankDatas_; }
    void addSutiationRankDatas(const ValueVector& rows);
    const std::vector<std::shared_ptr<SutiationRankData>>& getSutiationRankDatas() const { return sutiationRankDatas_; }

    // The world search: WorldDataManager_Search.cpp

    void initSearchInfo();
    /// Never null.
    std::shared_ptr<WorldSearchInfo> getSearchResult();
    void onSearchStart(int32_t min, int32_t max, int32_t id);
    void onSearchBack(const ValueMap& reply);
    /// The search reply was refused.
    void onSearchError();
    /// Forgets a candidate whose target has died.
    void resetSearch(int32_t x, int32_t y, int32_t serverId);
    /// The search window's timer: the candidates expire when the countdown runs out.
    void searchInfoTimer(float elapsed);
    const std::vector<std::shared_ptr<WorldSearchInfo>>& getSearchCandidates() const { return searchCandidates_; }

private:
    /// The ids of every tile in the areas that the reply echoes: those that it does not list are swept.
    void collectSweptTiles(const ValueMap& reply, std::map<int64_t, int32_t>& areaTiles);
    /// Drops the tiles of "cross_map_points".
    void dropStalePoints(const ValueMap& reply);
    /// Updates the stored tiles in place and adds the others, first record of an id kept.
    template <class Items, class IdOf>
    void mergeTiles(const Items& items, IdOf idOf, std::map<int64_t, int32_t>& areaTiles);
    static void read(TileData& tile, const com::protobuf::vrk::MapData_MapDataItem& item);
    static void read(TileData& tile, const Value& item);
    /// After a merge: confirms the current candidate, or drops it and tries the next.
    void continueSearch();
    /// Points at the current candidate, or the next, if its tile is known to hold the target; else asks for the tile.
    void showCandidate(bool advance);
    bool isConfirmed(const WorldSearchInfo& candidate);
    void confirmSearch();

    /// Updates a stored march from one entry of a reply; false if it is not stored.
    template <class Entry>
    bool updateMapMarch(const std::string& key, const Entry& entry);
    /// Adds the merged marches, and drops the first foreign ones at a kingdom's centre beyond the cap.
    void storeMapMarches(const Marches& newMarches);

    Marches mapMarches_;
    std::unordered_map<std::string, std::string> marchIdsBySpriteId_;
    std::unordered_map<std::string, std::string> marchIdsByFootprintId_;
    std::shared_ptr<WorldSearchInfo> currentSearchInfo_;
    std::vector<std::shared_ptr<WorldSearchInfo>> searchCandidates_;
    int32_t searchCountdown_ = 0;
    uint32_t searchCandidateIndex_ = 0;
    Tiles tiles_;
    Bookmarks tileMapBookmarks_;
    KingdomWars kingdomWarDatas_;
    WorldServers worldServerDatas_;
    BattleServers battleServerDatas_;
    MarchType originalTileType_{};
    std::shared_ptr<TileData> originalTileData_;
    std::vector<std::shared_ptr<KingPowerConfigData>> kingPowerConfigs_;
    std::vector<std::shared_ptr<KingdomBuffConfigData>> kingdomBuffConfigs_;
    std::vector<std::shared_ptr<KingdomBuffData>> kingPowerBuffDatas_;
    std::vector<std::shared_ptr<WonderInfoData>> wonderInfoDatas_;
    std::vector<std::shared_ptr<WonderRankData>> wonderRankDatas_;
    std::vector<std::shared_ptr<SutiationRankData>> sutiationRankDatas_;
    std::shared_ptr<KingdomBattleInfoGroupData> kingdomBattleInfoGroupData_;

    Guard listMutex_{"WorldDataManager"};
    Guard tileMutex_{"WorldDataManager"};
    Guard marchMutex_{"WorldDataManager"};
    Guard bookmarkMutex_{"WorldDataManager"};
    Guard kingdomWarMutex_{"WorldDataManager"};
    Guard serverMutex_{"WorldDataManager"};
};
