// The world map that all players share: a few kingdoms on the plane of all kingdoms, filled from a seed with resource
// fields, monsters, hoards and other lords' cities round a kingdom city and its wonders.
//
// world("map"): "seed", from which every tile that nobody has touched follows; "tiles", plane tile id to what lies
// there now, where it differs from the seed ({"type": 0} for nothing). A player's city is kept as {"type": 2,
// "occupied": uid} and described from the player. Tiles are sent as the map schema's items; a tile object here has
// the schema's field names.
// player["map_watch"]: the areas of the plane that the lord's game watches, [minX, minY, maxX, maxY] each.

#include "Sandbox/Features/World.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Classes/Data/World/map_data.pb.h"
#include "Classes/Data/World/march.pb.h"
#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/BattleServers.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/CustomHead.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Helps.h"
#include "Sandbox/Features/Kingdoms.h"
#include "Sandbox/Features/Lord.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Prison.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/Vip.h"
#include "Sandbox/Features/Wonders.h"

namespace sandbox::world {
namespace {

namespace pb = com::protobuf::vrk;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

constexpr int32_t kWidth = 512;
constexpr int32_t kHeight = 1024;
constexpr int32_t kCells = 99;
constexpr int32_t kCentreCell = 49;
constexpr int64_t kRowFactor = 100000;

/// The march factors of every kingdom: a tile takes k2 / (k1 * speed) seconds, k5 slows the war zone, k6 the rest;
/// no march goes farther than k3 * sqrt(k4).
constexpr double kSpeedFactor = 1;
constexpr double kDistanceFactor = 30;
constexpr double kWarZoneSlowdown = 2;
constexpr double kOutsideSlowdown = 1;
constexpr double kReachFactor = 40;
constexpr double kReachSquare = 400;

// --- The plane of kingdoms: kingdom 1 in the middle, the odd ids in rings round it.

struct Cell {
    int32_t row = 0;
    int32_t column = 0;
};

struct Layout {
    /// By kingdom, whose ids are kServerId and the odd numbers after it.
    std::vector<Cell> cells;
    /// By row * kCells + column; 0 where no kingdom lies.
    std::vector<int32_t> kingdoms = std::vector<int32_t>(size_t(kCells) * kCells);

    Layout() {
        Cell at{kCentreCell, kCentreCell};
        int32_t next = kServerId;
        auto place = [&](int32_t row, int32_t column) {
            if (row < 0 || row >= kCells || column < 0 || column >= kCells) return false;
            at = {row, column};
            cells.push_back(at);
            kingdoms[size_t(row) * kCells + column] = next;
            next += 2;
            return true;
        };
        place(at.row, at.column);
        for (int32_t side = 1;; side += 2) {
            for (int32_t step = 0; step < side; ++step)
                if (!place(at.row - 1, at.column)) return;
            for (int32_t step = 0; step < side; ++step)
                if (!place(at.row, at.column + 1)) return;
            for (int32_t step = 0; step <= side; ++step)
                if (!place(at.row + 1, at.column)) return;
            for (int32_t step = 0; step <= side; ++step)
                if (!place(at.row, at.column - 1)) return;
        }
    }

    const Cell* find(int32_t kingdom) const {
        const int32_t index = (kingdom - kServerId) / 2;
        if (kingdom < kServerId || (kingdom - kServerId) % 2 != 0 || index >= int32_t(cells.size())) return nullptr;
        return &cells[size_t(index)];
    }
};

const Layout& layout() {
    static const Layout kLayout;
    return kLayout;
}

struct Point {
    int64_t x = 0;
    int64_t y = 0;
};

Point planePoint(const Place& place) {
    const Cell* cell = layout().find(place.serverId);
    if (!cell) return {};
    return {place.x + int64_t{kWidth} * cell->column, place.y + int64_t{kHeight} * cell->row};
}

Place placeAt(int64_t x, int64_t y) {
    if (x < 0 || y < 0) return {};
    const int64_t column = x / kWidth;
    const int64_t row = y / kHeight;
    if (column >= kCells || row >= kCells) return {};
    const int32_t kingdom = layout().kingdoms[size_t(row * kCells + column)];
    if (kingdom == 0) return {};
    return {static_cast<int32_t>(x - column * kWidth), static_cast<int32_t>(y - row * kHeight), kingdom};
}

bool hasMap(int32_t serverId) { return std::ranges::find(kKingdoms, serverId) != std::end(kKingdoms); }

// --- What the seed puts on a tile.

uint64_t mix(uint64_t value) {
    value += 0x9e3779b97f4a7c15;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9;
    value = (value ^ (value >> 27)) * 0x94d049bb133111eb;
    return value ^ (value >> 31);
}

/// The resource fields by tile type: their row of the "tile" table, and how often they are drawn.
struct Field {
    TileType type;
    int32_t base;
    int32_t resource;
    int32_t weight;
};
constexpr Field kFields[] = {
    {kFood, 300100, city::kFood, 3}, {kWood, 300200, city::kWood, 3},   {kStone, 300300, city::kStone, 2},
    {kIron, 300400, city::kIron, 2}, {kSilver, 300500, city::kGold, 1}, {kGold, 300600, city::kDiamonds, 1},
};
constexpr int32_t kFieldLevels = 8;
/// What a field of level 1 holds, in units of the lightest resource.
constexpr int64_t kFieldLoad = 20000;

// Out of a thousand tiles, those that hold something.
constexpr uint64_t kFieldChance = 50;
constexpr uint64_t kMonsterChance = 70;
constexpr uint64_t kDrakeChance = 71;
constexpr uint64_t kBeastChance = 74;
constexpr uint64_t kHoardChance = 76;
constexpr uint64_t kCityChance = 80;
constexpr uint64_t kChances = 1000;

/// The newer monsters by kind (rows of "monster_des"), five levels each, the higher nearer the middle, among them a
/// rare drake that only a rally can fight, which the game rallies on only on a tile of the newer type; the older kind
/// (tile type 10) is a lone beast that the lord hunts alone.
constexpr int32_t kMonsterKinds = 5;
constexpr int32_t kLevelsPerKind = 5;
constexpr int32_t kBeastKind = 1;
constexpr int32_t kDrakeKind = 6;
constexpr int32_t kMonsterHealthPerPower = 10;
constexpr int32_t kCityLevels = 20;
constexpr int64_t kPowerPerCityLevel = 5000;
constexpr int32_t kHeads = 8;
const char* const kLordNames[] = {"Cyneric", "Dunstan", "Elfric", "Godwin", "Hereward", "Osric", "Sigeric", "Wulfhere"};
/// One city of other kingdoms in so many is under a peace shield.
constexpr uint64_t kShieldedOneIn = 3;
/// The scout effect of a price in gold, and that price for each level of the scouted city.
constexpr int32_t kScoutCostEffect = 2130;
constexpr int32_t kScoutGoldPerLevel = 200;
/// The lords of the players' own kingdom whom nobody plays.
constexpr int32_t kNeighbours = 4;

/// Levels rise towards the middle of a kingdom, from the lowest where the players' cities stand.
constexpr double kLowestFrom = 160;

int32_t levelFor(const Place& place, uint64_t roll, int32_t levels) {
    const double fromMiddle = std::hypot(place.x - kKingdomCityX, (place.y - kKingdomCityY) / 2.0);
    const int32_t base = 1 + static_cast<int32_t>(std::max(0.0, 1 - fromMiddle / kLowestFrom) * (levels - 1));
    return std::clamp<int32_t>(base + static_cast<int32_t>(roll % 3) - 1, 1, levels);
}

Json field(Context& c, const Field& kind, int32_t level) {
    const int64_t weight = std::max<int64_t>(c.table("resources_tier")[kind.resource]["load"].asInt(), 1);
    return {{"type", kind.type},
            {"level", level},
            {"resource_tile_id", kind.base + level},
            {"wild_rss_id", kind.resource},
            {"wild_value", kFieldLoad * level / weight}};
}

Json monster(Context& c, TileType type, int32_t kind, int32_t level) {
    const int64_t id = 400000 + kind * 100 + level;
    const Json& row = c.table("monster_des")[id];
    if (row.isNull()) return {};
    const int64_t health = row["power"].asInt() * kMonsterHealthPerPower;
    return {{"type", type},
            {"level", level},
            {"monster_id", id},
            {"health", health},
            {"health_max", health},
            {"energy", row["energy"]},
            {"monster_cfg", row.with({{"monster_desc", row["description"]}})}};
}

/// Where a kingdom's wonders stand, the kingdom city among them: the coordinates and size of each row, in the rows'
/// order, which every tile of a requested area looks through.
struct WonderSpots {
    struct Spot {
        int64_t x;
        int64_t y;
        int64_t size;
        const Json* row;
    };
    std::vector<Spot> spots;
};

WonderSpots findWonderSpots(const Table& rows) {
    WonderSpots found;
    for (const Json& row : rows) {
        const Json coordinate = row["coordinate"].split(';');
        found.spots.push_back({coordinate.at(0).asInt(), coordinate.at(1).asInt(), row["size"].asInt(), &row});
    }
    return found;
}

const std::vector<WonderSpots::Spot>& wonderSpots(Context& c) {
    return c.table("wonder_battle").derived(findWonderSpots).spots;
}

/// The wonders of a kingdom, the kingdom city among them, by their rows' coordinates.
Json wonderAt(Context& c, const std::vector<WonderSpots::Spot>& spots, const Place& place) {
    for (const WonderSpots::Spot& spot : spots) {
        if (spot.x != place.x || spot.y != place.y) continue;
        const Json& row = *spot.row;
        const bool capital = place.x == kKingdomCityX && place.y == kKingdomCityY;
        Json wonder = {{"type", capital ? kKingdomCity : kWonder}, {"level", row["level"]}, {"sopid", row["id"]}};
        // The wonders' own phases and holders; the kingdom city's holder and troops in its war.
        wonder.merge(capital ? kingdomcity::tileState(c, place.serverId) : wonders::tileState(c, place.serverId, row));
        return wonder;
    }
    return {};
}

bool nearWonder(const std::vector<WonderSpots::Spot>& spots, const Place& place) {
    return std::ranges::any_of(spots, [&](const WonderSpots::Spot& spot) {
        return std::abs(spot.x - place.x) <= spot.size && std::abs(spot.y - place.y) <= spot.size;
    });
}

/// What describing a tile reads of the world, looked up once for all the tiles of a request.
struct MapView {
    /// world("map").
    const Json& map;
    /// Its tiles that differ from the seed.
    const Json& tiles;
    const std::vector<WonderSpots::Spot>& spots;
};

MapView viewOf(Context& c) {
    const Json& map = std::as_const(c.world("map"));
    return {map, map["tiles"], wonderSpots(c)};
}

bool isWonderSpot(const MapView& view, const Place& place) {
    return std::ranges::any_of(view.spots, [&](const auto& spot) { return spot.x == place.x && spot.y == place.y; });
}

/// A hoard of the level, as the seed of the map leaves one.
Json hoard(int32_t level) {
    return {{"type", kTrophy},
            {"level", level},
            {"resource_tile_id", kHoardBase + level},
            {"wild_value", kFieldLoad * level / 2}};
}

/// What the seed of the map puts on the place.
Json seeded(Context& c, const MapView& view, const Place& place) {
    if (Json wonder = wonderAt(c, view.spots, place); !wonder.isNull()) return wonder;
    if (isInWarZone(place) || nearWonder(view.spots, place)) return {};
    const uint64_t seed = static_cast<uint64_t>(view.map["seed"].asInt());
    const uint64_t roll = mix(seed ^ mix(static_cast<uint64_t>(tileId(place))));
    const uint64_t chance = roll % kChances;
    const uint64_t more = roll / kChances;
    if (chance < kFieldChance) {
        int32_t pick = static_cast<int32_t>(more % 12);
        for (const Field& kind : kFields) {
            if ((pick -= kind.weight) < 0) return field(c, kind, levelFor(place, more / 12, kFieldLevels));
        }
    }
    if (chance < kMonsterChance) {
        // Any level up to the place's own, so that a lord who has slain none finds the weakest near his city.
        const int32_t highest = levelFor(place, more, kMonsterKinds * kLevelsPerKind);
        const int32_t level = 1 + static_cast<int32_t>(more / 3 % static_cast<uint64_t>(highest));
        return monster(c, kDragon, (level - 1) / kLevelsPerKind + 1, level);
    }
    if (chance < kDrakeChance) return monster(c, kDragon, kDrakeKind, levelFor(place, more, kLevelsPerKind));
    if (chance < kBeastChance) return monster(c, kMonster, kBeastKind, levelFor(place, more, kLevelsPerKind));
    if (chance < kHoardChance) {
        return hoard(levelFor(place, more, kFieldLevels));
    }
    // The players' own kingdom has only the cities of its players.
    if (chance < kCityChance && place.serverId != kServerId) {
        const int32_t level = static_cast<int32_t>(more % kCityLevels) + 1;
        return {{"type", kCity},
                {"level", level},
                {"occupied", fmt::format("lord{}", tileId(place))},
                {"occupied_name", kLordNames[more / kCityLevels % std::size(kLordNames)]},
                {"head", static_cast<int64_t>(more % kHeads) + 1},
                {"power", level * kPowerPerCityLevel},
                {"is_guard", more / kCityLevels / std::size(kLordNames) % kShieldedOneIn == 0 ? 1 : 0},
                {"original_world_server_id", place.serverId}};
    }
    return {};
}

// --- Tiles as they are now.

Json& changedTiles(Context& c) { return c.world("map")["tiles"]; }

/// A player's city or camp as the others see it: the lord, the lord's alliance, VIP and titles, and a city's level.
Json describeCity(Context& c, const Json& tile) {
    const std::string uid = tile["occupied"].asString();
    if (!c.hasPlayer(uid)) return tile;
    Context owner = c.as(uid);
    const Json& user = owner.player["user"];
    const std::string name = user["nickname"].asString();
    Json seen = tile.with({{"occupied_name", name.empty() ? "Lord " + uid : name},
                           {"head", owner.player["lord"]["head"].asInt(1)},
                           {"power", user["power"].asInt()},
                           {"original_world_server_id", owner.player["village"]["original_world_server_id"]}});
    if (tile["type"].asInt() == kCity) {
        const int32_t level = std::max(city::level(owner, 100000), 1);
        // Scouting a city costs gold by the city's level.
        seen.merge({{"level", level},
                    {"scout_effect_id", kScoutCostEffect},
                    {"scout_effect_value", level * kScoutGoldPerLevel}});
        // A city shows its shield on the map while its lord's magic shield lasts.
        if (effects::isShielded(owner)) seen["is_guard"] = 1;
    }
    seen.merge(alliance::ownerOnMap(owner));
    // The flag of his alliance, which the map's label shows by his city, and the kills that its window counts.
    if (const std::string id = alliance::allianceOf(owner); !id.empty()) {
        const Json banner = alliance::bannerOf(owner, id);
        seen.merge(
            {{"a_banner1", banner["banner1"]}, {"a_banner2", banner["banner2"]}, {"a_banner3", banner["banner3"]}});
    }
    seen["kills"] = ranks::deed(owner, "kills");
    const int64_t vipLevel = vip::activeLevel(owner);
    seen.merge({{"vip", vipLevel}, {"vip_status", vipLevel > 0 ? 1 : 0}});
    const Json& player = owner.player;
    if (const std::string head = custom_head::shown(player); !head.empty()) seen["custom_head"] = head;
    if (tile["type"].asInt() != kCity) return seen;
    // The marks that the map draws above his city, and not above a camp of his troops in the field: the heroes that
    // his prison holds, with the bounties that their lords offer for them, which the city's window shows too; the camps
    // that he keeps in the events; and his titles in the kingdoms' wars.
    int64_t bounty = 0;
    const Json& held = std::as_const(owner.player)["prison"]["captures"];
    for (const Json& capture : held) bounty += capture["bounty"].asInt();
    seen.merge({{"has_capture", !held.empty()}, {"bounty", bounty}});
    seen["user_camp_ids"] = lord::camps(owner);
    if (Json titles = world::kingdomTitles(c, uid); titles.size() > 0) seen["kingdom_titles"] = titles;
    return seen;
}

/// A field or hoard that a lord's march gathers on: its gatherer as the field's window names him, with his alliance,
/// his rank in it and his VIP, as he is now.
Json describeGatherer(Context& c, const Json& tile) {
    const std::string uid = tile["occupied"].asString();
    if (!c.hasPlayer(uid)) return tile;
    Context owner = c.as(uid);
    const int64_t vipLevel = vip::activeLevel(owner);
    return tile
        .with({{"occupied_name", marches::nameOf(owner)}, {"vip", vipLevel}, {"vip_status", vipLevel > 0 ? 1 : 0}})
        .merge(alliance::ownerOnMap(owner));
}

void setFields(Message& message, const Json& source);

void setField(Message& message, const FieldDescriptor* field, const Json& value) {
    const auto* reflection = message.GetReflection();
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            reflection->SetInt32(&message, field, static_cast<int32_t>(value.asInt()));
            break;
        case FieldDescriptor::CPPTYPE_INT64: reflection->SetInt64(&message, field, value.asInt()); break;
        case FieldDescriptor::CPPTYPE_DOUBLE: reflection->SetDouble(&message, field, value.asDouble()); break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            reflection->SetFloat(&message, field, static_cast<float>(value.asDouble()));
            break;
        case FieldDescriptor::CPPTYPE_BOOL: reflection->SetBool(&message, field, value.asBool()); break;
        // An object that the schema holds as text, as a march's attachment, goes as its JSON.
        case FieldDescriptor::CPPTYPE_STRING:
            reflection->SetString(&message, field, value.isObject() ? value.dump() : value.asString());
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE: setFields(*reflection->MutableMessage(&message, field), value); break;
        default: break;
    }
}

void addItem(Message& message, const FieldDescriptor* field, const Json& value) {
    const auto* reflection = message.GetReflection();
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            reflection->AddInt32(&message, field, static_cast<int32_t>(value.asInt()));
            break;
        case FieldDescriptor::CPPTYPE_INT64: reflection->AddInt64(&message, field, value.asInt()); break;
        case FieldDescriptor::CPPTYPE_MESSAGE: setFields(*reflection->AddMessage(&message, field), value); break;
        default: break;
    }
}

/// Fills a message from an object with its field names; maps come from objects, repeated fields from arrays. What
/// names no field is left out.
void setFields(Message& message, const Json& source) {
    const auto* descriptor = message.GetDescriptor();
    // By the object's members, which are a few, rather than by the message's fields, which are many.
    for (const auto& [name, value] : source.members()) {
        const FieldDescriptor* field = descriptor->FindFieldByName(name);
        if (!field) continue;
        if (field->is_map()) {
            for (const auto& [key, item] : value.members()) addItem(message, field, {{"key", key}, {"value", item}});
        } else if (field->is_repeated()) {
            for (const Json& item : value) addItem(message, field, item);
        } else {
            setField(message, field, value);
        }
    }
}

Json tileAt(Context& c, const MapView& view, const Place& place);

using Item = pb::MapData::MapDataItem;

/// The items of the tiles that nothing has touched, which hold neither a wonder nor a city, by plane tile id: they
/// follow from the map's seed and the tables alone, and the same areas of the map are asked for again and again.
struct UntouchedItems {
    std::string tablesVersion;
    int64_t seed = 0;
    /// Null for nothing.
    std::unordered_map<int64_t, std::unique_ptr<Item>> items;
};
constexpr size_t kMostUntouchedItems = 16384;

/// The item of a tile that nothing has touched, or null where nothing lies there; nothing for a city, which is
/// described from its lord.
std::optional<const Item*> untouchedItem(Context& c, const MapView& view, const Place& place) {
    thread_local UntouchedItems kept;
    const int64_t seed = view.map["seed"].asInt();
    if (kept.seed != seed || kept.tablesVersion != c.tablesVersion() || kept.items.size() >= kMostUntouchedItems) {
        kept = {c.tablesVersion(), seed, {}};
    }
    const int64_t id = tileId(place);
    if (const auto found = kept.items.find(id); found != kept.items.end()) return found->second.get();
    const Json tile = tileAt(c, view, place);
    const int64_t type = tile["type"].asInt();
    if (type == kCity || type == kCamp) return std::nullopt;
    std::unique_ptr<Item>& item = kept.items[id];
    if (!tile.isNull()) setFields(*(item = std::make_unique<Item>()), tile);
    return item.get();
}

/// The tiles of a list of places, once each, as the map schema's bytes; `detail` adds what a tile asked for alone
/// shows.
Json describeAsProto(Context& c, const std::vector<Place>& places,
                     void (*detail)(Context&, const Place&, Json&) = nullptr) {
    pb::MapData data;
    std::set<int64_t> sent;
    const MapView view = viewOf(c);
    for (const Place& place : places) {
        if (!sent.insert(tileId(place)).second) continue;
        const bool untouched = exists(place) && view.tiles[tileId(place)].isNull() && !isWonderSpot(view, place);
        if (const auto item = untouched && !detail ? untouchedItem(c, view, place) : std::nullopt) {
            if (*item) *data.add_map_data_list() = **item;
            continue;
        }
        Json tile = tileAt(c, view, place);
        if (!tile.isNull() && detail) detail(c, place, tile);
        if (!tile.isNull()) setFields(*data.add_map_data_list(), tile);
    }
    return Json::bytes(data.SerializeAsString());
}

/// Marches as the march schema's bytes.
Json describeMarchesAsProto(const Json& marches) {
    com::protobuf::config::MarchProtoList list;
    for (const Json& march : marches) setFields(*list.add_list(), march);
    return Json::bytes(list.SerializeAsString());
}

// --- Requests.

/// The most tiles that one side of a requested area spans.
constexpr int64_t kLargestArea = 64;
constexpr size_t kMostPoints = 400;
constexpr size_t kMostAreas = 16;

std::vector<Place> placesIn(const Json& areas) {
    std::vector<Place> places;
    for (size_t index = 0; index < std::min(areas.size(), kMostAreas); ++index) {
        const Json& area = areas.at(index);
        const int64_t minX = std::max<int64_t>(area.at(0).asInt(), 0);
        const int64_t minY = std::max<int64_t>(area.at(1).asInt(), 0);
        const int64_t maxX = std::min(area.at(2).asInt(), minX + kLargestArea);
        const int64_t maxY = std::min(area.at(3).asInt(), minY + kLargestArea);
        for (int64_t y = minY; y <= maxY; ++y) {
            for (int64_t x = minX + (minX + y) % 2; x <= maxX; x += 2) {
                const Place place = placeAt(x, y);
                if (hasMap(place.serverId)) places.push_back(place);
            }
        }
    }
    return places;
}

/// The battle server in the middle of the areas that the battle-server gate asks for; 0 for none.
int32_t battleServerIn(const Json& areas) {
    if (areas.size() == 0) return 0;
    const Json& middle = areas.at(areas.size() / 2);
    const Place place =
        placeAt((middle.at(0).asInt() + middle.at(2).asInt()) / 2, (middle.at(1).asInt() + middle.at(3).asInt()) / 2);
    return battle::isBattleServer(place.serverId) ? place.serverId : 0;
}

Json viewAreas(Context& c) {
    const std::vector<Place> places = placesIn(c.params["cross_map_area"]);
    auto shown = [&](const Place& place) { return std::ranges::find(places, place) != places.end(); };
    const bool fromGate = c.params["from_battle_ui"].asBool();
    Json reply{{"cross_map_area", c.params["cross_map_area"]},
               {"from_battle_ui", fromGate},
               {"proto_map_data", describeAsProto(c, places)},
               {"proto_march_data", describeMarchesAsProto(marches::describeShown(c, shown))}};
    // The gate enters a battle server by asking for its map.
    if (const int32_t server = fromGate ? battleServerIn(c.params["cross_map_area"]) : 0) {
        reply["battle_server_id"] = server;
        battle::enter(c, server);
    }
    return reply;
}

/// "sma": the areas of the map ({"minX", "minY", "maxX", "maxY"} of the plane) whose marches the lord's game is to hear
/// of from now on, in place of those before.
void watchAreas(Context& c) {
    const Json& asked = c.params["cross_map_area"];
    Json areas = Json::array();
    for (size_t index = 0; index < std::min(asked.size(), kMostAreas); ++index) {
        const Json& area = asked.at(index);
        areas.push(
            Json::array({area["minX"].asInt(), area["minY"].asInt(), area["maxX"].asInt(), area["maxY"].asInt()}));
    }
    c.player["map_watch"] = std::move(areas);
}

Json viewPoints(Context& c) {
    std::vector<Place> places;
    const Json& points = c.params["cross_map_points"];
    for (size_t index = 0; index < std::min(points.size(), kMostPoints); ++index) {
        places.push_back(placeOf(points.at(index).asInt()));
    }
    auto shown = [&](const Place& place) { return std::ranges::find(places, place) != places.end(); };
    return {{"cross_map_points", points},
            {"proto_map_data", describeAsProto(c, places, helps::addReinforcementOf)},
            {"proto_march_data", describeMarchesAsProto(marches::describeShown(c, shown))}};
}

/// A tile as the answer for its details gives it: every member of the map's schema, where the tile holds none at the
/// schema's default, as the areas' bytes leave it, but for a part that only some tiles have (a monster's); and what
/// the schema lacks: the hero of the city's lord and his title in the kingdom, and that these are the details.
Json detailsOf(Context& c, Json tile) {
    const auto* descriptor = Item::descriptor();
    for (int index = 0; index < descriptor->field_count(); ++index) {
        const FieldDescriptor* field = descriptor->field(index);
        if (tile.has(field->name())) continue;
        if (field->is_map()) {
            tile[field->name()] = Json::object();
        } else if (field->is_repeated()) {
            tile[field->name()] = Json::array();
        } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
            tile[field->name()] = "";
        } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_BOOL) {
            tile[field->name()] = false;
        } else if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
            tile[field->name()] = 0;
        }
    }
    const std::string uid = tile["occupied"].asString();
    const bool city = tile["type"].asInt() == kCity && c.hasPlayer(uid);
    // The hero of the city's lord.
    std::string heroName;
    int64_t heroLevel = 0;
    if (city) {
        Context owner = c.as(uid);
        heroName = prison::heroName(owner);
        heroLevel = std::as_const(owner.player)["general"]["level"].asInt(1);
    }
    tile.merge(
        {{"hero_name", heroName},
         {"hero_level", heroLevel},
         {"kingdom_title", tile["kingdom_titles"].size() > 0 ? tile["kingdom_titles"].at(0)["kingdom_title"] : 0},
         {"isFirstRequest", 1}});
    return tile;
}

Json viewTile(Context& c) {
    const Place place{static_cast<int32_t>(c.params["x"].asInt()), static_cast<int32_t>(c.params["y"].asInt()),
                      static_cast<int32_t>(c.params["server_id"].asInt(kServerId))};
    Json reply{{"x", place.x}, {"y", place.y}, {"server_id", place.serverId}, {"map_data", Json::array()}};
    if (c.params.has("client_type")) reply["client_type"] = c.params["client_type"];
    if (Json tile = tileAt(c, place); !tile.isNull()) {
        // An ally's city tells how many troops reinforce it, as it does when asked for alone.
        helps::addReinforcementOf(c, place, tile);
        reply["map_data"].push(detailsOf(c, std::move(tile)));
    }
    return reply;
}

/// How far round a point the world search and the nearest monster are looked for.
constexpr int32_t kSearchRadius = 40;

/// Each tile of the map within the search's reach of `centre`, with what stands on it.
template <class Visit>
void forEachTileAround(Context& c, const Place& centre, Visit visit) {
    for (int32_t y = centre.y - kSearchRadius; y <= centre.y + kSearchRadius; ++y) {
        for (int32_t x = centre.x - kSearchRadius + (centre.x + y + kSearchRadius) % 2; x <= centre.x + kSearchRadius;
             x += 2) {
            const Place place{x, y, centre.serverId};
            if (exists(place)) visit(place, tileAt(c, place));
        }
    }
}

/// The world search: the nearest free tiles of the searched kind and levels round a point.
constexpr size_t kMostCandidates = 10;

Json search(Context& c) {
    const Json& row = c.table("search").require(c.params["id"]);
    const int64_t type = row["object_type"].asInt();
    const int64_t lowest = c.params["min_lv"].asInt();
    const int64_t highest = c.params["max_lv"].asInt();
    const Place centre{static_cast<int32_t>(c.params["x"].asInt()), static_cast<int32_t>(c.params["y"].asInt()),
                       static_cast<int32_t>(c.params["server_id"].asInt(kServerId))};
    std::vector<std::pair<double, Json>> found;
    forEachTileAround(c, centre, [&](const Place& place, const Json& tile) {
        if (tile["type"].asInt() != type || !tile["occupied"].asString().empty()) return;
        if (tile["level"].asInt() < lowest || tile["level"].asInt() > highest) return;
        // The monsters' levels are those of the hunt alone, which a kill opens the next of: one that takes a rally
        // is none of them.
        if (tile["monster_cfg"]["attack_type"].asInt() != 0) return;
        found.emplace_back(distance(centre, place), Json{{"x", place.x},
                                                         {"y", place.y},
                                                         {"mapid", place.x + place.y * 2000},
                                                         {"resource_tile_id", tile["resource_tile_id"]},
                                                         {"type", type},
                                                         {"server_id", centre.serverId}});
    });
    std::ranges::sort(found, [](const auto& a, const auto& b) { return a.first < b.first; });
    Json list = Json::array();
    for (size_t index = 0; index < std::min(found.size(), kMostCandidates); ++index) list.push(found[index].second);
    return {{"map_search_list", list}};
}

void makeWorld(Context& c) {
    c.world("map")["seed"] = c.random(1, INT32_MAX);
    // Neighbours whom nobody plays, each with a developed city.
    for (int32_t index = 0; index < kNeighbours; ++index) {
        Context neighbour = c.createPlayer(true);
        // Every other one still has the peace shield of a new lord.
        if (index % 2 == 1) {
            putTile(neighbour, cityOf(neighbour), {{"type", kCity}, {"occupied", neighbour.uid}, {"is_guard", 1}});
        }
    }
}

void placeCity(Context& c) { putTile(c, cityOf(c), {{"type", kCity}, {"occupied", c.uid}}); }

/// A field or hoard ("type", "level") on the first free place beside the player's city, as the map's seed puts them,
/// where none of its type lies there yet: {"placed"} is false where none was put.
Json placeBesideCity(Context& c) {
    constexpr std::pair<int32_t, int32_t> kBeside[] = {{5, 5}, {-5, 5}, {5, -5}, {-5, -5}, {8, 0}, {0, 8}};
    const auto type = static_cast<TileType>(c.params["type"].asInt());
    const auto level = static_cast<int32_t>(c.params["level"].asInt(1));
    const Json wanted = type == kTrophy ? hoard(level) : fieldTile(c, type, level);
    require(!wanted.isNull(), kGeneralError);
    const Place city = cityOf(c);
    for (const auto& [dx, dy] : kBeside) {
        const Place place{city.x + dx, city.y + dy, city.serverId};
        if (!exists(place) || isInWarZone(place)) continue;
        const Json tile = tileAt(c, place);
        if (tile["type"].asInt() == type) return {{"placed", false}};
        if (!tile.isNull()) continue;
        putTile(c, place, wanted);
        return {{"placed", true}};
    }
    return {{"placed", false}};
}

const Registration kWorld({
    .name = "world",
    .commands =
        {
            {"vrk", viewAreas},
            {"nlbp", viewPoints},
            {"gmtd", viewTile},
            {"sma", watchAreas},
            {"mq", search},
        },
    .operations = {{"tile beside city", placeBesideCity}},
    .onNewWorld = makeWorld,
    .onNewPlayer = placeCity,
    .onConfig =
        [](Context&, Json& reply) {
            // Each kingdom's march factors and war zone, as the marches here count them.
            Json rows = Json::array();
            for (int32_t kingdom : kKingdoms) {
                rows.push({{"id", kingdom},
                           {"show_server_id", kingdom},
                           {"is_battle", 0},
                           {"zone_r", kWarZoneRadius},
                           {"map", "normal"},
                           {"icon", "server_kingdom"},
                           {"icon_invasion", "server_kingdom_invasion"},
                           {"position_y", kingdom},
                           {"march_distance",
                            {{"k1", kSpeedFactor},
                             {"k2", kDistanceFactor},
                             {"k3", kReachFactor},
                             {"k4", kReachSquare},
                             {"k5", kWarZoneSlowdown},
                             {"k6", kOutsideSlowdown}}}});
            }
            // The battle kingdom, which has no map of its own.
            rows.push({{"id", kBattleKingdom},
                       {"show_server_id", kBattleKingdom},
                       {"is_battle", 1},
                       {"zone_r", kWarZoneRadius},
                       {"map", "battle"},
                       {"icon", "server_battle"},
                       {"icon_invasion", "server_battle"},
                       {"position_y", kBattleKingdom}});
            for (const Json& row : reply["server_config"]) {
                if (!hasMap(static_cast<int32_t>(row["id"].asInt()))) rows.push(row);
            }
            reply["server_config"] = rows;
        },
});

}  // namespace

std::optional<Place> nearestMonster(Context& c, const Place& from, int64_t highestLevel) {
    std::optional<Place> nearest;
    forEachTileAround(c, from, [&](const Place& place, const Json& tile) {
        if (tile["type"].asInt() != kDragon || tile["level"].asInt() > highestLevel) return;
        // A drake, which takes a rally, is no lone lord's prey.
        if (tile["monster_cfg"]["attack_type"].asInt() != 0) return;
        if (!nearest || distance(from, place) < distance(from, *nearest)) nearest = place;
    });
    return nearest;
}

bool watches(Context& viewer, const Place& place) {
    if (!exists(place)) return false;
    const Point point = planePoint(place);
    for (const Json& area : std::as_const(viewer.player)["map_watch"]) {
        if (area.size() < 4) continue;
        if (point.x >= area.at(0).asInt() && point.y >= area.at(1).asInt() && point.x <= area.at(2).asInt() &&
            point.y <= area.at(3).asInt())
            return true;
    }
    return false;
}

Json kingdomTitles(Context& c, const std::string& uid) {
    const Json& kingdoms = c.world("kingdoms");
    Json titles = Json::array();
    for (const int32_t kingdom : kKingdoms) {
        const auto hold = [&](int64_t title) {
            titles.push({{"kingdom_title", title}, {"world_server_id", kingdom}, {"title_type", 0}});
        };
        // The king holds the king's own title, and a lord the title that a king gave him, not one of the battle
        // pass's boards.
        if (!uid.empty() && kingdoms[kingdom]["king"].asString() == uid) hold(kingdoms::kKingsTitle);
        if (const Json& title = kingdoms[kingdom]["titles"][uid]; !title.isNull()) hold(title.asInt());
    }
    return titles;
}

int64_t tileId(const Place& place) {
    const Point point = planePoint(place);
    return point.y * kRowFactor + point.x;
}

Place placeOf(int64_t id) { return id < 0 ? Place{} : placeAt(id % kRowFactor, id / kRowFactor); }

bool exists(const Place& place) {
    return hasMap(place.serverId) && place.x >= 0 && place.x < kWidth && place.y >= 0 && place.y < kHeight &&
           (place.x + place.y) % 2 == 0;
}

double distance(const Place& from, const Place& to) {
    const Point a = planePoint(from);
    const Point b = planePoint(to);
    return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

bool isInWarZone(const Place& place) {
    const int64_t dx = place.x - kKingdomCityX;
    const int64_t dy = place.y - kKingdomCityY;
    return dx * dx + dy * dy <= int64_t{kWarZoneRadius} * kWarZoneRadius;
}

Place cityOf(Context& c) {
    const Json& village = c.player["village"];
    return {static_cast<int32_t>(village["x"].asInt()), static_cast<int32_t>(village["y"].asInt()), kServerId};
}

Json tileAt(Context& c, const Place& place) { return tileAt(c, viewOf(c), place); }

namespace {

Json tileAt(Context& c, const MapView& view, const Place& place) {
    if (!exists(place)) return {};
    const int64_t id = tileId(place);
    const Json& changed = view.tiles[id];
    Json tile = changed.isNull() ? seeded(c, view, place) : changed;
    if (tile["type"].asInt() == kNothing) return {};
    if (tile["type"].asInt() == kCity || tile["type"].asInt() == kCamp) {
        tile = describeCity(c, tile);
    } else if (tile.has("wild_value") && !tile["occupied"].asString().empty()) {
        tile = describeGatherer(c, tile);
    }
    return tile.with({{"x", place.x},
                      {"y", place.y},
                      {"server_id", place.serverId},
                      {"user_server_id", place.serverId},
                      {"cross_map_id", id}});
}

}  // namespace

void putTile(Context& c, const Place& place, Json tile) {
    if (tile.isNull()) tile = {{"type", kNothing}};
    for (const char* key : {"x", "y", "server_id", "user_server_id", "cross_map_id"}) tile.erase(key);
    changedTiles(c)[tileId(place)] = tile;
}

void markTile(Context& c, const Place& place, const Json& fields) {
    const MapView view = viewOf(c);
    const Json& changed = view.tiles[tileId(place)];
    Json tile = changed.isNull() ? seeded(c, view, place) : changed;
    if (tile["type"].asInt() == kNothing) return;
    tile.merge(fields);
    putTile(c, place, tile);
    c.pushToEveryone(
        "enlbp", {{"cross_map_points", Json::array({tileId(place)})}, {"proto_map_data", describeAsProto(c, {place})}});
}

void tellWatchers(Context& c, const Place& place) {
    if (!exists(place)) return;
    const Json told{{"cross_map_points", Json::array({tileId(place)})},
                    {"proto_map_data", describeAsProto(c, {place})}};
    for (const std::string& uid : c.getPlayerIds()) {
        Context viewer = c.as(uid);
        if (viewer.isOnline() && watches(viewer, place)) viewer.push("enlbp", told);
    }
}

int64_t marchTime(const Place& from, const Place& to, double speed) {
    if (speed <= 0) return 0;
    const bool inside = from.serverId == to.serverId && isInWarZone(from) && isInWarZone(to);
    const double slowdown = inside && kWarZoneSlowdown > 1 ? kWarZoneSlowdown : kOutsideSlowdown;
    const double seconds = kDistanceFactor * distance(from, to) / (kSpeedFactor * speed / slowdown);
    return static_cast<int64_t>(std::ceil(seconds)) * kSecondMs;
}

Json monsterTile(Context& c, TileType type, int32_t kind, int32_t level) { return monster(c, type, kind, level); }

Json fieldTile(Context& c, TileType type, int32_t level) {
    const auto kind = std::ranges::find(kFields, type, &Field::type);
    return kind == std::end(kFields) ? Json() : field(c, *kind, level);
}

}  // namespace sandbox::world
