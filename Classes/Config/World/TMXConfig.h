#pragma once

#include <map>
#include <string>
#include <utility>

#include "Classes/Config/World/TmxFiles.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Record.h"

/// A kind of ground.
class TileProperty {
    RECORD(TileProperty);
    /// The image id that it describes.
    FIELD(int32_t, Key, "key");
    FIELD(std::string, Name, "name");
    /// "stop" is forbidden ground, and "neutral" the war zone.
    FIELD(std::string, Type, "type");
    FIELD(std::string, Replace, "replace");
    FIELD(std::string, Icon, "icon");
};

/// The ground of the world map: a kingdom is a grid of cells, each painted by an area, which gives every tile an image
/// id. Get it from ConfigManager at each use. Lookups read files as they need them, and are for the main thread.
class TMXConfig {
public:
    void loadTMXConfig() { loadTMXProperties(); }
    void loadTMXProperties();
    void addTMXConfig(const ValueMap& row, bool replace) { addProperty(tmxProperties_, row, replace); }
    void addBattleTMXConfig(const ValueMap& row, bool replace) { addProperty(battleTmxProperties_, row, replace); }

    /// 0 if there is none.
    int32_t getTMXAreaId(int32_t serverId, int32_t x, int32_t y);
    /// 1 if there is none.
    int32_t getTMXImageId(int32_t serverId, int32_t x, int32_t y);
    std::string getTMXImage(int32_t serverId, int32_t x, int32_t y);
    /// getTMXImage() and getTMXImageId() of the tile, from one lookup of its id.
    std::pair<std::string, int32_t> getTMXImageAndId(int32_t serverId, int32_t x, int32_t y);
    std::string getTMXName(int32_t serverId, int32_t x, int32_t y);
    std::string getTMXType(int32_t serverId, int32_t x, int32_t y);
    std::string getTMXReplace(int32_t serverId, int32_t x, int32_t y);
    std::string getTMXIcon(int32_t serverId, int32_t x, int32_t y);

    // For making the files from a map editor's documents: load these, then serialise what the getters give.
    void loadTMXAreaIds();
    void loadTMXIds(int32_t areaId) { loadAreaDocument("world_tile", areaId); }
    void loadBattleMapTMXIds(int32_t areaId) { loadAreaDocument("battle_tile", areaId); }
    const TmxIdMaps& getTMXAreaIds() const { return tmxAreaIds_; }
    const TmxIdMaps& getTMXIds() { return tmxIds_[kNormalMap]; }

private:
    using Properties = std::map<int32_t, TileProperty>;
    static constexpr const char* kNormalMap = "normal";

    void addProperty(Properties& properties, const ValueMap& row, bool replace);
    bool loadProperties(Properties& properties, const char* tableName);
    const TileProperty* findProperty(int32_t serverId, int32_t x, int32_t y);
    const TmxIdMap* findCells(int32_t serverId);
    const TmxIdMap* findTiles(const std::string& folder, int32_t areaId, bool isBattle);
    bool isTimeToRead(const std::string& path);
    void loadAreaDocument(const char* prefix, int32_t areaId);

    Guard guard_{"TMXConfig"};
    Properties tmxProperties_;
    Properties battleTmxProperties_;
    TmxIdMaps tmxAreaIds_;
    /// By the map's folder.
    std::map<std::string, TmxIdMaps> tmxIds_;
    std::map<std::string, int64_t> readTimes_;
};
