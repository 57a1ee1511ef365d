/*
 * Finds the ground of a tile in steps: the server and tile give a cell, the cell an area id, the
 * area and the tile's place in it an image id, and the image id a TileProperty with name, type and
 * icon. Cells and areas are read from files at the first lookup and then kept in memory, with
 * failed reads spaced out by readTimes_. Battle servers differ in grid, in property table and in
 * how a read area is keyed. The document loaders at the end fill the same maps from JSON instead.
 */
#include "Classes/Config/World/TMXConfig.h"

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/ConfigController.h"
#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/Plugin/ZEMFileUtil.h"

namespace {

constexpr int32_t kAreaWidth = 256;
constexpr int32_t kAreaHeight = 128;
constexpr int32_t kNoArea = 0;
constexpr int32_t kLastArea = 20;
constexpr int32_t kPlainImage = 1;
constexpr int64_t kRereadAfterMs = 1000;

/// How the areas lie on a kingdom.
struct Grid {
    // The shift is added to a tile's coordinates before they are divided into areas, so half an
    // area of shift puts tile (0, 0) in the middle of cell 0.
    int64_t shiftX = 0;
    int64_t shiftY = 0;
    int32_t columns = 0;

    // Cells are numbered row by row. On the ordinary grid tile (200, 70) is shifted to (328, 134),
    // which is column 1 of row 1, so cell 1 + 1 * 3 = 4. On the battle grid the same tile is in
    // cell 0. Rounding down keeps a negative sum out of column or row 0.
    int32_t cellOf(int32_t x, int32_t y) const {
        const double column = std::floor(static_cast<double>(x + shiftX) / kAreaWidth);
        const double row = std::floor(static_cast<double>(y + shiftY) / kAreaHeight);
        return static_cast<int32_t>(column + row * columns);
    }
    // Must use the same shift as cellOf(), or the tile would be looked up in the wrong place of
    // its area. Tile (200, 70) of the ordinary grid becomes (72, 6).
    int32_t tileInArea(int32_t x, int32_t y) const {
        return kingdom_map::tileNumber(static_cast<int32_t>((x + shiftX) % kAreaWidth),
                                       static_cast<int32_t>((y + shiftY) % kAreaHeight));
    }
};

constexpr Grid kOrdinaryGrid{.shiftX = kAreaWidth / 2, .shiftY = kAreaHeight / 2, .columns = 3};
constexpr Grid kBattleGrid{.columns = 2};

// A server without a row in BattleServerConfig counts as ordinary.
bool isBattleServer(int32_t serverId) {
    const auto server = BattleServerConfig::getBattleServerConfig(serverId);
    return server && server->getIsBattle() >= 1;
}

const Grid& gridOf(int32_t serverId) { return isBattleServer(serverId) ? kBattleGrid : kOrdinaryGrid; }

bool isTileValid(int32_t serverId, int32_t x, int32_t y) {
    return WorldCrossServerController::getInstance()->isTileValid(engine::Vec3(x, y, serverId));
}

/// The server names the folder, so it must not lead anywhere else.
bool isPlainFolderName(const std::string& name) {
    return name.find("..") == std::string::npos && name.find('/') == std::string::npos;
}

// The pointer leads into the map itself. Both std::map and std::unordered_map keep it valid when
// other entries are added, but not when this entry is erased.
template <class Map>
const typename Map::mapped_type* findIn(const Map& map, int32_t key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// A missing map and a missing key give the same fallback, so callers can pass on a failed file
// lookup unchecked.
int32_t idOr(const TmxIdMap* ids, int32_t key, int32_t fallback) {
    const int32_t* id = ids ? findIn(*ids, key) : nullptr;
    return id ? *id : fallback;
}

}  // namespace

// The battle table is tried only if the ordinary one was found.
void TMXConfig::loadTMXProperties() {
    if (loadProperties(tmxProperties_, "world_tile_properties"))
        loadProperties(battleTmxProperties_, "world_tile_battle");
}

bool TMXConfig::loadProperties(Properties& properties, const char* tableName) {
    const auto source = ConfigController::getInstance()->getConfigDataMap(tableName);
    if (!source) return false;
    // Without replacement, a row that was added before the load keeps its values.
    for (size_t index = 0; index < source->size(); ++index) addProperty(properties, source->rowAt(index), false);
    return true;
}

void TMXConfig::addProperty(Properties& properties, const ValueMap& row, bool replace) {
    if (!containsKey(row, "key")) return;
    guard_([&] {
        // try_emplace() makes an empty entry for a new key, which is then filled; an entry that
        // exists is refilled only on request.
        const auto [entry, isNew] = properties.try_emplace(try_get_int_value(row, "key"));
        if (isNew || replace) entry->second.fromValueMap(row);
    });
}

// A file that did not give what was wanted may yet be downloaded, but is not worth reading for every tile of a frame.
bool TMXConfig::isTimeToRead(const std::string& path) {
    const int64_t now = client_timestamp();
    const auto [last, isFirst] = readTimes_.try_emplace(path, now);
    // The first request for a path must pass by isFirst, as its time has just been set to now.
    // After a read at 5000, a request at 5400 is refused and one at 6000 passes. The absolute
    // value lets reading go on after the clock has been set back by a second or more. A refusal
    // leaves the stored time alone, so frequent requests can't postpone the next read.
    if (!isFirst && std::abs(now - last->second) < kRereadAfterMs) return false;
    last->second = now;
    return true;
}

const TmxIdMap* TMXConfig::findCells(int32_t serverId) {
    if (const TmxIdMap* cells = findIn(tmxAreaIds_, serverId)) return cells;
    const std::string path = fmt::format("config/tmx_area_ids_{:02}.fbb", tmxAreaFileNumber(serverId));
    if (!isTimeToRead(path)) return nullptr;
    // One file brings many kingdoms at once. merge() leaves those already present as they are, so
    // pointers handed out earlier stay valid. Damaged bytes parse to no kingdoms, and the lookup
    // below then gives null.
    tmxAreaIds_.merge(parseTMXAreaIds(ThreadSafeFileUtils::getInstance()->getDataFromFile(path)));
    return findIn(tmxAreaIds_, serverId);
}

const TmxIdMap* TMXConfig::findTiles(const std::string& folder, int32_t areaId, bool isBattle) {
    TmxIdMaps& areas = tmxIds_[folder];
    if (const TmxIdMap* tiles = findIn(areas, areaId)) return tiles;
    const std::string name = fmt::format("maps/{}/tmx_ids_{:02}.fbb", folder, areaId);
    // The name is checked first, so a refused folder neither reaches the file system nor leaves an
    // entry in readTimes_.
    if (!isPlainFolderName(folder) || !isTimeToRead(name)) return nullptr;
    const std::string bytes =
        ThreadSafeFileUtils::getInstance()->getDataFromFile(ZEMFileUtil::fullPathForFilename(name));
    // A battle area is stored under the id that was asked for, whatever id its file carries; an
    // ordinary one is stored under the id in the file. If that differs from areaId, the lookup
    // below finds nothing.
    if (auto area = parseTMXIds(bytes)) areas.emplace(isBattle ? areaId : area->first, std::move(area->second));
    return findIn(areas, areaId);
}

int32_t TMXConfig::getTMXAreaId(int32_t serverId, int32_t x, int32_t y) {
    // A hidden war zone looks just like a cell without an area, so its tiles get the plain image.
    if (WorldCrossServerController::getInstance()->shouldHideWarZoneArea(serverId, x, y)) return kNoArea;
    return idOr(findCells(serverId), gridOf(serverId).cellOf(x, y), kNoArea);
}

int32_t TMXConfig::getTMXImageId(int32_t serverId, int32_t x, int32_t y) {
    const int32_t areaId = getTMXAreaId(serverId, x, y);
    // Only areas 1 to 20 have tiles to look up; others get the plain image without a file being
    // touched. A file not yet there, or a tile that it lacks, ends in the same image through
    // idOr().
    if (areaId <= kNoArea || areaId > kLastArea) return kPlainImage;
    const auto server = BattleServerConfig::getBattleServerConfig(serverId);
    const TmxIdMap* tiles = findTiles(server ? server->getMap() : kNormalMap, areaId, isBattleServer(serverId));
    return idOr(tiles, gridOf(serverId).tileInArea(x, y), kPlainImage);
}

// Null means that the table has no row for the image id. The plain image is looked up like any
// other.
const TileProperty* TMXConfig::findProperty(int32_t serverId, int32_t x, int32_t y) {
    return findIn(isBattleServer(serverId) ? battleTmxProperties_ : tmxProperties_, getTMXImageId(serverId, x, y));
}

std::string TMXConfig::getTMXImage(int32_t serverId, int32_t x, int32_t y) {
    if (tmxProperties_.empty()) return "map_plain_01.png";
    // An invalid tile borrows the property with the lowest key, as std::map is ordered. A valid
    // tile without a property gives an empty name.
    const auto* ground = isTileValid(serverId, x, y) ? findProperty(serverId, x, y) : &tmxProperties_.begin()->second;
    return ground ? ground->getIcon() + ".png" : "";
}

std::pair<std::string, int32_t> TMXConfig::getTMXImageAndId(int32_t serverId, int32_t x, int32_t y) {
    if (tmxProperties_.empty()) return {"map_plain_01.png", getTMXImageId(serverId, x, y)};
    const bool valid = isTileValid(serverId, x, y);
    // The id is looked up for invalid tiles too, although their image comes from the lowest key.
    // Keeping it here spares a second walk through areas and files.
    const int32_t id = getTMXImageId(serverId, x, y);
    const auto* ground = valid ? findIn(isBattleServer(serverId) ? battleTmxProperties_ : tmxProperties_, id)
                               : &tmxProperties_.begin()->second;
    return {ground ? ground->getIcon() + ".png" : "", id};
}

std::string TMXConfig::getTMXName(int32_t serverId, int32_t x, int32_t y) {
    const auto* ground = isTileValid(serverId, x, y) ? findProperty(serverId, x, y) : nullptr;
    return ground ? ground->getName() : "Unknown";
}

// Unlike the name and the image, the type is looked up without asking whether the tile is valid.
std::string TMXConfig::getTMXType(int32_t serverId, int32_t x, int32_t y) {
    const auto* ground = findProperty(serverId, x, y);
    return ground ? ground->getType() : "space";
}

std::string TMXConfig::getTMXReplace(int32_t serverId, int32_t x, int32_t y) {
    const auto* ground = findProperty(serverId, x, y);
    return ground ? ground->getReplace() : "";
}

// The bare icon name, without the ".png" that getTMXImage() adds.
std::string TMXConfig::getTMXIcon(int32_t serverId, int32_t x, int32_t y) {
    const auto* ground = findProperty(serverId, x, y);
    return ground ? ground->getIcon() : "icon_world_space0";
}

void TMXConfig::loadTMXAreaIds() {
    // Does nothing once any kingdom is known, even one read from a file by findCells().
    if (!tmxAreaIds_.empty()) return;
    const Value topology = getConfigValueFromJsonFile("world_topology");
    for (const auto& [serverId, areaIds] : topology.asValueMap()) {
        TmxIdMap cells;
        int32_t cell = 0;
        // The position in the list is the cell number, so the list must run row by row as cellOf()
        // counts: on a grid of three columns, position 4 is column 1 of row 1.
        for (const Value& areaId : areaIds.asValueVector()) cells.emplace(cell++, areaId.asInt());
        tmxAreaIds_.emplace(string_to_long(serverId), std::move(cells));
    }
}

void TMXConfig::loadAreaDocument(const char* prefix, int32_t areaId) {
    // World and battle documents share the normal folder, so the first one loaded under an area id
    // stays. The entry is made before the document is read, and remains empty if there are no
    // layers.
    const auto [area, isNew] = tmxIds_[kNormalMap].try_emplace(areaId);
    if (!isNew) return;
    const Value document = getConfigValueFromJsonFile(fmt::format("{}_{:02}", prefix, areaId));
    const ValueVector& layers = document["layers"].asValueVector();
    if (layers.empty()) return;
    // A row of the document holds only the tiles that exist: every second one.
    constexpr int32_t kTilesPerRow = kAreaWidth / 2;
    int32_t index = 0;
    for (const Value& imageId : layers.front()["data"].asValueVector()) {
        const int32_t y = index / kTilesPerRow;
        // Even rows hold the even columns and odd rows the odd ones. Index 130 is in row 130 / 128
        // = 1, at x = 2 * 2 + 1 = 5; index 2 is tile (4, 0).
        area->second.emplace(kingdom_map::tileNumber(index % kTilesPerRow * 2 + y % 2, y), imageId.asInt());
        ++index;
    }
}
