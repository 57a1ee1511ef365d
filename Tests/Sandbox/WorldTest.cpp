#include <functional>
#include <optional>
#include <set>

#include "Classes/Data/World/map_data.pb.h"
#include "Classes/Data/World/march.pb.h"
#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Events.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Prison.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/PlayerFixture.h"

namespace test {
namespace {

using namespace sandbox;
namespace pb = com::protobuf::vrk;

/// Kingdom 1 lies in the middle of the plane of kingdoms.
constexpr int32_t kHospital = 100800;
constexpr int32_t kHomeColumn = 49;
constexpr int32_t kHomeRow = 49;
constexpr int32_t kBlockWidth = 8;
constexpr int32_t kBlockHeight = 20;
constexpr int32_t kOrdinarySlots = 3;

class WorldTest : public PlayerFixture {
protected:
    world::Place home() {
        const Json village = stateOf(anna)["village"];
        return {static_cast<int32_t>(village["x"].asInt()), static_cast<int32_t>(village["y"].asInt()), kServerId};
    }
    /// The nine blocks round a tile of kingdom 1, as the map view asks for them.
    static Json blocksAround(int32_t x, int32_t y) {
        const int32_t planeX = x + kHomeColumn * 512;
        const int32_t planeY = y + kHomeRow * 1024;
        Json areas = Json::array();
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                const int32_t minX = (planeX + dx * kBlockWidth) / kBlockWidth * kBlockWidth;
                const int32_t minY = (planeY + dy * kBlockHeight) / kBlockHeight * kBlockHeight;
                areas.push(Json::array({minX, minY, minX + kBlockWidth, minY + kBlockHeight}));
            }
        }
        return areas;
    }
    static pb::MapData tilesOf(const Json& reply) {
        pb::MapData data;
        EXPECT_TRUE(data.ParseFromString(reply["proto_map_data"].asBytes()));
        return data;
    }
    pb::MapData tilesAround(int32_t x, int32_t y) {
        return tilesOf(anna.ask("vrk", {{"cross_map_area", blocksAround(x, y)}, {"from_battle_ui", false}}));
    }
    /// The first empty tile on the diagonal south-east of a place, as the map's tile details show it.
    pb::MapData::MapDataItem emptyTileBeside(const world::Place& place) {
        pb::MapData::MapDataItem empty;
        empty.set_server_id(kServerId);
        for (int32_t step = 1; !empty.x(); ++step) {
            const Json there =
                anna.ask("gmtd", {{"x", place.x + step}, {"y", place.y + step}, {"server_id", kServerId}});
            if (!there["map_data"].empty()) continue;
            empty.set_x(place.x + step);
            empty.set_y(place.y + step);
        }
        return empty;
    }
    /// The city of another lord west of hers.
    std::optional<pb::MapData::MapDataItem> neighbourCity() {
        const world::Place city = home();
        std::optional<pb::MapData::MapDataItem> found;
        const pb::MapData near = tilesAround(city.x - 12, city.y);
        for (const auto& tile : near.map_data_list()) {
            if (tile.type() == world::kCity && tile.occupied() != anna.uid) found = tile;
        }
        return found;
    }
    /// A free tile of a type near the city, of the lowest level there.
    pb::MapData::MapDataItem nearest(int32_t type) {
        const world::Place city = home();
        std::optional<pb::MapData::MapDataItem> best;
        for (int32_t ring = 0; ring < 5 && !best; ++ring) {
            const pb::MapData tiles = tilesAround(city.x + ring * 3 * kBlockWidth, city.y + ring * kBlockHeight);
            for (const auto& tile : tiles.map_data_list()) {
                if (tile.type() != type || !tile.occupied().empty()) continue;
                if (!best || tile.level() < best->level()) best = tile;
            }
        }
        if (!best) ADD_FAILURE() << "no tile of type " << type;
        return best.value_or(pb::MapData::MapDataItem());
    }
    Json march(const Json& slot, int32_t type, const pb::MapData::MapDataItem& tile, const Json& troops,
               bool general = false) {
        return anna.ask("m", {{"queueid", slot},
                              {"march_type", type},
                              {"endX", tile.x()},
                              {"endY", tile.y()},
                              {"to_server", tile.server_id()},
                              {"general", general},
                              {"march_content", troops},
                              {"attack_monster_round", -1}});
    }
    /// The lord alone on so many attacks in a row on the monster.
    Json hunt(const pb::MapData::MapDataItem& monster, int64_t rounds) {
        return anna.ask("m", {{"queueid", slot(0)},
                              {"march_type", 60},
                              {"endX", monster.x()},
                              {"endY", monster.y()},
                              {"to_server", monster.server_id()},
                              {"general", true},
                              {"march_content", Json::object()},
                              {"attack_monster_round", rounds}});
    }
    Json slot(size_t index) { return stateOf(anna)["marches"]["slots"].at(index)["id"]; }
    int64_t troops() { return stateOf(anna)["army"]["troops"][kMilitia].asInt(); }
    /// Every troop at home, as a march's content.
    Json allTroops() { return stateOf(anna)["army"]["troops"]; }
    int64_t reports(int32_t folder) {
        return anna.ask("glbnt", {{"type", folder}, {"last_mail_id", 0}})["count"].asInt();
    }
    /// Lets time pass until the march is home again.
    void waitForHome(const Json& slotId) {
        for (int32_t hour = 0; hour < 48; ++hour) {
            advance(kHourMs);
            if (stateOf(anna)["marches"]["slots"].find("id", slotId)->operator[]("status").asInt() == 0) return;
        }
        ADD_FAILURE() << "the march never came home";
    }
    static bool refused(const Json& reply) { return reply["response_status"] == status::kLogicError; }
};

TEST_F(WorldTest, TheMapFollowsTheSeedAndArrivesAsTheSchemaSaysWithTheCityOnIt) {
    const world::Place city = home();
    const Json reply = anna.ask("vrk", {{"cross_map_area", blocksAround(city.x, city.y)}});
    EXPECT_EQ(reply["cross_map_area"].size(), 9u);
    const pb::MapData tiles = tilesOf(reply);
    ASSERT_GT(tiles.map_data_list_size(), 10);
    const std::set<int32_t> known{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16};
    // The client reads a field's resource from its type: a timber camp is a wood field, not an iron one.
    const std::map<int32_t, int32_t> resourceOfField{{4, 600001}, {5, 600002}, {6, 600003},
                                                     {7, 600004}, {8, 600005}, {9, 600000}};
    std::set<int32_t> fieldTypes;
    bool ownCity = false;
    for (const auto& tile : tiles.map_data_list()) {
        EXPECT_EQ((tile.x() + tile.y()) % 2, 0);
        EXPECT_TRUE(known.contains(tile.type())) << tile.type();
        if (const auto field = resourceOfField.find(tile.type()); field != resourceOfField.end()) {
            fieldTypes.insert(tile.type());
            EXPECT_EQ(tile.wild_rss_id(), field->second) << "a field of type " << tile.type();
        }
        EXPECT_EQ(tile.type() == 10 || tile.type() == 13, tile.has_monster_cfg());
        if (tile.has_monster_cfg()) EXPECT_EQ(tile.monster_cfg().id(), tile.monster_id());
        EXPECT_EQ(tile.cross_map_id(), int64_t{tile.y() + kHomeRow * 1024} * 100000 + tile.x() + kHomeColumn * 512);
        if (tile.x() == city.x && tile.y() == city.y) {
            ownCity = true;
            EXPECT_EQ(tile.type(), 2);
            EXPECT_EQ(tile.occupied(), anna.uid);
        }
    }
    EXPECT_TRUE(ownCity);
    EXPECT_GE(fieldTypes.size(), 3u);

    // The kingdom city and its wonders stand where the wonders' rows say.
    const pb::MapData middle = tilesAround(256, 512);
    const auto capital = std::ranges::find_if(middle.map_data_list(),
                                              [](const auto& tile) { return tile.x() == 256 && tile.y() == 512; });
    ASSERT_NE(capital, middle.map_data_list().end());
    EXPECT_EQ(capital->type(), 11);
    EXPECT_EQ(tilesAround(256, 412).map_data_list().size() > 0, true);

    // Another game on the same seed has the same map.
    const std::string first = reply["proto_map_data"].asBytes();
    options.stateFolder = folder.path() / "other";
    restart();
    Client& again = logIn("anna");
    EXPECT_EQ(again.ask("vrk", {{"cross_map_area", blocksAround(city.x, city.y)}})["proto_map_data"].asBytes(), first);
}

// The tiles that nothing has touched are described once for their seed: one that changes, or empties, shows so in the
// next answer for its area, and the next game on another seed has its own.
TEST_F(WorldTest, ATileThatChangesShowsSoInTheNextAnswerForItsArea) {
    const world::Place city = home();
    const auto find = [&](int32_t x, int32_t y) -> std::optional<pb::MapData::MapDataItem> {
        const pb::MapData tiles = tilesAround(city.x, city.y);
        for (const auto& tile : tiles.map_data_list()) {
            if (tile.x() == x && tile.y() == y) return tile;
        }
        return std::nullopt;
    };
    // A monster of the first level, which falls to the hunts round the city and leaves its trophy.
    std::optional<pb::MapData::MapDataItem> picked;
    const pb::MapData first = tilesAround(city.x, city.y);
    for (const auto& tile : first.map_data_list()) {
        if (tile.type() == world::kDragon && tile.level() == 1) picked = tile;
    }
    ASSERT_TRUE(picked);
    const world::Place place{picked->x(), picked->y(), kServerId};
    ASSERT_TRUE(find(place.x, place.y));
    EXPECT_EQ(find(place.x, place.y)->SerializeAsString(), picked->SerializeAsString());
    operate(anna, "monsters slain around city", {{"level", 1}});
    ASSERT_TRUE(find(place.x, place.y));
    EXPECT_EQ(find(place.x, place.y)->type(), world::kTrophy);

    // The city moves, with a teleport of the bag, to a tile that nothing stands on: the tile that it left empties.
    constexpr int32_t kTeleport = 1000011;
    int32_t step = 2;
    while (!anna.ask("gmtd", {{"x", city.x + step}, {"y", city.y}, {"server_id", kServerId}})["map_data"].empty())
        step += 2;
    buy(anna, kTeleport, 1);
    const Json moved = anna.ask("mm", {{"x", city.x + step},
                                       {"y", city.y},
                                       {"server_id", kServerId},
                                       {"itemid", kTeleport},
                                       {"purchase", false},
                                       {"item_key", 0}});
    ASSERT_FALSE(refused(moved)) << moved;
    EXPECT_FALSE(find(city.x, city.y));
    EXPECT_TRUE(find(city.x + step, city.y));

    // A game that starts later has another seed, and its own tiles.
    const std::string before = tilesAround(city.x + 40, city.y).SerializeAsString();
    options.stateFolder = folder.path() / "later";
    advance(kSecondMs);
    restart();
    Client& again = logIn("anna");
    const Json later =
        again.ask("vrk", {{"cross_map_area", blocksAround(city.x + 40, city.y)}, {"from_battle_ui", false}});
    EXPECT_NE(tilesOf(later).SerializeAsString(), before);
}

TEST_F(WorldTest, SomeLordsOfOtherKingdomsSitUnderAShieldAndTheWondersShowTheirPhases) {
    // Kingdom 3 lies a row above kingdom 1.
    int32_t shielded = 0;
    int32_t open = 0;
    for (int32_t ring = 0; ring < 6 && (shielded == 0 || open == 0); ++ring) {
        const pb::MapData tiles = tilesAround(140 + ring * 3 * kBlockWidth, 300 - 1024);
        for (const auto& tile : tiles.map_data_list()) {
            if (tile.type() == 2) ++(tile.is_guard() > 0 ? shielded : open);
        }
    }
    EXPECT_GT(shielded, 0);
    EXPECT_GT(open, 0);
    // And so does every other neighbour that the world starts with, west of the first player.
    const world::Place city = home();
    const pb::MapData neighbours = tilesAround(city.x - 12, city.y);
    EXPECT_TRUE(std::ranges::any_of(neighbours.map_data_list(),
                                    [](const auto& tile) { return tile.type() == 2 && tile.is_guard() > 0; }));

    const pb::MapData near = tilesAround(256, 412);
    const auto tower = std::ranges::find_if(near.map_data_list(), [](const auto& tile) { return tile.type() == 15; });
    ASSERT_NE(tower, near.map_data_list().end());
    // The tile shows the phase that the wonder list gives the tower.
    const Json wonders = anna.ask("gwl", {{"server_id", kServerId}})["wonders"];
    const Json* listed = wonders.find("id", tower->sopid());
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(tower->wonder_status(), (*listed)["status"].asInt());
    EXPECT_GT(tower->wonder_status_time(),
              anna.ask("gmtd", {{"x", 256}, {"y", 412}, {"server_id", kServerId}})["timestamp"].asInt());
}

TEST_F(WorldTest, TheMapsOtherRequestsEchoWhatTheClientReadsBack) {
    const world::Place city = home();
    const int64_t id = int64_t{city.y + kHomeRow * 1024} * 100000 + city.x + kHomeColumn * 512;
    const Json points = anna.ask("nlbp", {{"cross_map_points", Json::array({id})}});
    EXPECT_EQ(points["cross_map_points"], Json::array({id}));
    EXPECT_EQ(tilesOf(points).map_data_list(0).occupied(), anna.uid);

    // An area holds its bounds: a rectangle of one point holds the city. One too large is cut down.
    const int64_t planeX = city.x + kHomeColumn * 512;
    const int64_t planeY = city.y + kHomeRow * 1024;
    const Json point =
        anna.ask("vrk", {{"cross_map_area", Json::array({Json::array({planeX, planeY, planeX, planeY})})}});
    ASSERT_EQ(tilesOf(point).map_data_list_size(), 1);
    EXPECT_EQ(tilesOf(point).map_data_list(0).occupied(), anna.uid);
    const Json all = anna.ask("vrk", {{"cross_map_area", Json::array({Json::array({0, 0, 50688, 101376})})}});
    EXPECT_LE(tilesOf(all).map_data_list_size(), 65 * 65);

    const Json one = anna.ask("gmtd", {{"x", city.x}, {"y", city.y}, {"server_id", kServerId}, {"client_type", 1}});
    EXPECT_EQ(one["x"], city.x);
    EXPECT_EQ(one["client_type"], 1);
    EXPECT_EQ(one["map_data"].at(0)["type"], 2);
    // The details hold every member of the map's schema, as the areas' bytes do, and the lord's hero.
    const Json details = one["map_data"].at(0);
    const auto* schema = pb::MapData::MapDataItem::descriptor();
    for (int index = 0; index < schema->field_count(); ++index) {
        const auto* field = schema->field(index);
        if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE || field->is_repeated())
            EXPECT_TRUE(details.has(field->name())) << field->name();
    }
    EXPECT_FALSE(details.has("monster_cfg"));
    EXPECT_EQ(details["hero_level"], stateOf(anna)["general"]["level"].asInt(1));
    EXPECT_EQ(details["hero_name"], stateOf(anna)["general"]["hero_name"]);
    EXPECT_EQ(details["isFirstRequest"], 1);

    // The configuration gives the client the march factors and the war zone that the marches here count with.
    const Json config = anna.last("pc");
    const Json* kingdom = config["server_config"].find("id", kServerId);
    ASSERT_NE(kingdom, nullptr);
    EXPECT_EQ((*kingdom)["zone_r"], world::kWarZoneRadius);
    EXPECT_GT((*kingdom)["march_distance"]["k2"].asDouble(), 0);

    anna.ask("gki", {{"server_id", kServerId}});
    EXPECT_EQ(anna.last("pkwi")["server_id"], kServerId);
    // The server list: the players' kingdom first, kings and an invader among the others, and the battle kingdom,
    // each with a row that places it on the plane.
    const Json servers = anna.ask("gsl")["list"];
    EXPECT_EQ(servers.at(0)["id"], kServerId);
    const Json* crowned = servers.find("id", 3);
    ASSERT_NE(crowned, nullptr);
    EXPECT_EQ((*crowned)["kingdom_alliance_shortname"], "OAK");
    EXPECT_EQ((*servers.find("id", 5))["kingdom_status"], 1);
    EXPECT_EQ((*servers.find("id", world::kBattleKingdom))["battle_server_status"], 2);
    for (const Json& server : servers) {
        const Json* row = config["server_config"].find("id", server["id"].asInt());
        ASSERT_NE(row, nullptr) << server["id"].asInt();
        EXPECT_EQ((*row)["position_y"], server["id"]);
        EXPECT_EQ((*row)["is_battle"], server["id"].asInt() == world::kBattleKingdom ? 1 : 0);
    }
    EXPECT_TRUE(anna.ask("gbsl", {{"click_server_id", 3}}).has("status"));
    EXPECT_EQ(anna.ask("gwl", {{"server_id", kServerId}})["wonders"].size(), 5u);

    // Only the king gives titles (as the kingdom's own test shows with a king).
    const Json title{{"server_id", kServerId}, {"target_uid", anna.uid}, {"kingdom_title", 2}};
    EXPECT_TRUE(refused(anna.ask("skt", title)));

    const Json bookmark{{"x", 100}, {"y", 200}, {"server_id", kServerId}, {"name", "Farms"}, {"type", 1}};
    anna.ask("aumf", {{"map_favorite", bookmark}, {"source", "add"}});
    EXPECT_EQ(anna.ask("gumf")["map_favorite"]["bookmarks"].at(0)["name"], "Farms");
    EXPECT_TRUE(anna.ask("rumf", {{"id", 0}})["flag"].asBool());
    EXPECT_TRUE(refused(anna.ask("aumf", {{"map_favorite", bookmark.with({{"x", 101}})}})));

    // Each kind of field that the search offers finds fields of its own resource, as their tiles show them.
    const std::pair<int32_t, int32_t> kFieldSearches[] = {
        {2, city::kFood}, {3, city::kWood}, {4, city::kStone}, {5, city::kIron}, {6, city::kGold}};
    for (const auto& [search, resource] : kFieldSearches) {
        const Json found = anna.ask(
            "mq",
            {{"x", city.x}, {"y", city.y}, {"server_id", kServerId}, {"id", search}, {"min_lv", 1}, {"max_lv", 8}});
        ASSERT_GT(found["map_search_list"].size(), 0u) << search;
        const Json first = found["map_search_list"].at(0);
        const Json tile = anna.ask("gmtd", {{"x", first["x"]}, {"y", first["y"]}, {"server_id", first["server_id"]}});
        ASSERT_EQ(tile["map_data"].size(), 1u) << search;
        EXPECT_EQ(tile["map_data"].at(0)["type"], first["type"]) << search;
        EXPECT_EQ(tile["map_data"].at(0)["wild_rss_id"], resource) << search << tile;
    }
    // A lord who has slain nothing may search for the weakest monsters only, and finds them round his city.
    const Json weakest = anna.ask(
        "mq", {{"x", city.x}, {"y", city.y}, {"server_id", kServerId}, {"id", 1}, {"min_lv", 1}, {"max_lv", 1}});
    ASSERT_GT(weakest["map_search_list"].size(), 0u) << weakest;
    // Its levels are those of the hunt alone: a monster that takes a rally is none of them.
    for (const Json& found : weakest["map_search_list"]) {
        EXPECT_EQ(found["type"], 13);
        const Json tile = anna.ask("gmtd", {{"x", found["x"]}, {"y", found["y"]}, {"server_id", found["server_id"]}});
        ASSERT_EQ(tile["map_data"].size(), 1u) << found;
        const Json& monster = tile["map_data"].at(0)["monster_cfg"];
        EXPECT_EQ(monster["level_monster"].asInt(), 1) << monster;
        EXPECT_EQ(monster["attack_type"].asInt(), 0) << monster["name"];
    }
}

// The king gives titles, and the kingdom names him: the crown goes to a developed city's lord.
TEST_F(SandboxTest, TheLordWhoIsCrownedGivesTitlesAndTheKingdomNamesHim) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const Json title{{"server_id", kServerId}, {"target_uid", anna.uid}, {"kingdom_title", 2}};
    EXPECT_EQ(bert.ask("skt", title)["response_status"], status::kLogicError);
    operate(bert, "crown lord");
    const Json titles = bert.ask("skt", title)["kingdom_title_list"];
    ASSERT_NE(titles.find("uid", anna.uid), nullptr);
    EXPECT_EQ((*titles.find("uid", anna.uid))["kingdom_title"], 2);
    // The king holds his own.
    ASSERT_NE(titles.find("uid", bert.uid), nullptr);
    EXPECT_EQ((*titles.find("uid", bert.uid))["kingdom_title"], 1);
    bert.ask("gki", {{"server_id", kServerId}});
    EXPECT_EQ(bert.last("pkwi")["kingdom_uid"], bert.uid);
}

TEST_F(WorldTest, TheKingdomInThePlanesFarCornerHasItsMapAndItsRow) {
    // The top-right corner of the plane: its last columns and first rows.
    const pb::MapData tiles =
        tilesOf(anna.ask("vrk", {{"cross_map_area", Json::array({Json::array({50624, 0, 50687, 63})})}}));
    ASSERT_GT(tiles.map_data_list_size(), 20);
    for (const auto& tile : tiles.map_data_list()) {
        EXPECT_EQ(tile.server_id(), world::kCornerKingdom);
        EXPECT_GE(tile.x(), 448);
        EXPECT_LT(tile.y(), 64);
    }
    EXPECT_NE(anna.last("pc")["server_config"].find("id", world::kCornerKingdom), nullptr);
}

TEST_F(WorldTest, AGatheringMarchComesHomeRicherAndFilesAReport) {
    const auto field = nearest(world::kFood);
    const int64_t food = held(city::kFood);
    const int64_t gathered = reports(7);
    const Json sent = march(slot(0), 3, field, {{std::to_string(kMilitia), 100}});
    ASSERT_FALSE(refused(sent)) << sent;
    EXPECT_EQ(sent["uid"], anna.uid);
    EXPECT_EQ(sent["status"], 1);
    EXPECT_GT(sent["endtime"].asInt(), sent["starttime"].asInt());
    EXPECT_EQ(troops(), 0);
    // The barracks are told that the troops are out, not at home.
    const auto militiaIn = [](const Json& barracks) { return *barracks["barracks"].find("soldier_id", kMilitia); };
    EXPECT_EQ(militiaIn(anna.last("egsi"))["soldier_nums"], 0);
    EXPECT_EQ(militiaIn(anna.last("egsi"))["military_nums"], 100);

    // The march shows on the map while it is out.
    const Json view = anna.ask("vrk", {{"cross_map_area", blocksAround(field.x(), field.y())}});
    com::protobuf::config::MarchProtoList shown;
    ASSERT_TRUE(shown.ParseFromString(view["proto_march_data"].asBytes()));
    ASSERT_EQ(shown.list_size(), 1);
    EXPECT_EQ(shown.list(0).id(), sent["id"].asInt());
    EXPECT_EQ(shown.list(0).uid(), anna.uid);
    EXPECT_EQ(shown.list(0).march_content().at(kMilitia), 100);
    EXPECT_EQ(shown.list(0).endtime(), sent["endtime"].asInt());

    waitForHome(sent["id"]);
    EXPECT_EQ(troops(), 100);
    EXPECT_EQ(militiaIn(anna.last("egsi"))["soldier_nums"], 100);
    EXPECT_EQ(militiaIn(anna.last("egsi"))["military_nums"], 0);
    EXPECT_GT(held(city::kFood), food);
    EXPECT_EQ(reports(7), gathered + 1);
    // Her top bar shows the load coming in.
    const Json brought = anna.last("pmt");
    EXPECT_EQ(brought["type"], 9);
    EXPECT_EQ(brought["params"]["symbol"], "+");
    EXPECT_GT(brought["params"]["rss"][std::to_string(city::kFood)].asInt(), 0);
    // The report names the field that was gathered on, for its card's place.
    const Json report = anna.last("pl")["letter_item"];
    EXPECT_EQ(report["subtype"], 4);
    EXPECT_EQ(report["x"], field.x());
    EXPECT_EQ(report["y"], field.y());
    const Json params = Json::parse(report["params"].asString()).value_or(Json());
    EXPECT_EQ(params["to_server"], kServerId);
    // Food, as the client numbers the resources.
    EXPECT_EQ(params["res_type"], 6);
    EXPECT_EQ(anna.ask("mc", {{"queueid", sent["id"]}})["status"], 0);
    EXPECT_EQ(anna.last("pmu")["status"], 0);
    EXPECT_EQ(anna.last("pemq")["queues"].at(0)["id"], sent["id"]);
}

TEST_F(WorldTest, AGatheringReportNamesTheHeroWhoLedTheMarchAndNoneWhenNoHeroWent) {
    const Json hero = stateOf(anna)["general"];
    for (const bool general : {true, false}) {
        SCOPED_TRACE(general);
        const Json sent = march(slot(0), 3, nearest(world::kFood), {{std::to_string(kMilitia), 100}}, general);
        ASSERT_FALSE(refused(sent)) << sent;
        waitForHome(sent["id"]);
        const Json report = anna.last("pl")["letter_item"];
        ASSERT_EQ(report["subtype"], 4) << report;
        const Json params = Json::parse(report["params"].asString()).value_or(Json());
        EXPECT_EQ(params["general"], general) << params;
        // The hero's face and name, not the lord's.
        EXPECT_EQ(params["head"], general ? hero["hero_head"].asInt(1) : -1) << params;
        EXPECT_EQ(params["nickname"], general ? hero["hero_name"].asString() : "") << params;
        if (general) EXPECT_NE(params["nickname"], stateOf(anna)["lord"]["nickname"]) << params;
    }
}

TEST_F(WorldTest, TheKingsHarvestMakesTheKingdomsGatherersWorkFaster) {
    const auto field = nearest(world::kFood);
    // How long a hundred militia gather on the field, as the march that reaches it says, and the bonus and the speed
    // that its report names: those with which it gathered, whatever began once it gathered.
    Json bonus;
    double speed = 0;
    const auto gathering = [&](const std::function<void()>& whileGathering) {
        const Json sent = march(slot(0), 3, field, {{std::to_string(kMilitia), 100}});
        EXPECT_FALSE(refused(sent)) << sent;
        advance(sent["endtime"].asInt() - sent["starttime"].asInt());
        const Json arrived = anna.last("pmu");
        whileGathering();
        waitForHome(sent["id"]);
        const Json params = Json::parse(anna.last("pl")["letter_item"]["params"].asString()).value_or(Json());
        bonus = params["gather_buf"];
        speed = params["gather_speed"].asDouble();
        return arrived["endtime"].asInt() - arrived["starttime"].asInt();
    };
    // The king's harvest begins while the first march gathers: it gathered without it.
    const int64_t before = gathering([&] {
        operate(anna, "crown lord");
        ASSERT_FALSE(refused(anna.ask("akb", {{"server_id", kServerId}, {"kingdom_buff_id", 202}})));
    });
    EXPECT_EQ(bonus.asDouble(), 0) << bonus;
    const double plainSpeed = speed;
    EXPECT_GT(plainSpeed, 0);
    // Thirty percent faster, to the second.
    EXPECT_NEAR(static_cast<double>(gathering([] {})), static_cast<double>(before) / 1.3, 1000);
    EXPECT_EQ(bonus.asDouble(), 30) << bonus;
    EXPECT_NEAR(speed, plainSpeed * 1.3, 0.02);
}

TEST_F(WorldTest, AFieldNamesItsGathererWithHisAllianceRankAndVipAsHeIsNow) {
    Client& bob = logIn("bob");
    const auto field = nearest(world::kFood);
    const Json made =
        anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}, {"language", "en"}});
    ASSERT_FALSE(refused(made)) << made;
    ASSERT_FALSE(refused(bob.ask("ja", {{"alliance_id", made["alliance_info"]["id"]}})));
    const Json sent = march(slot(0), 3, field, {{std::to_string(kMilitia), 100}});
    ASSERT_FALSE(refused(sent)) << sent;
    advance(sent["endtime"].asInt() - sent["starttime"].asInt() + kSecondMs);
    rename(anna, "Annabel");
    const Json reply = bob.ask("gmtd", {{"x", field.x()}, {"y", field.y()}, {"server_id", field.server_id()}});
    ASSERT_EQ(reply["map_data"].size(), 1u) << reply;
    const Json tile = reply["map_data"].at(0);
    ASSERT_EQ(tile["occupied"], anna.uid) << tile;
    EXPECT_EQ(tile["occupied_name"], "Annabel") << tile;
    // His ally's field is a friend's, as the window tells it by the alliance.
    EXPECT_EQ(tile["occupied_alliance"], made["alliance_info"]["id"]) << tile;
    EXPECT_EQ(tile["alliance_short_name"], "STK") << tile;
    EXPECT_EQ(tile["privilege"], 5) << tile;
    EXPECT_EQ(tile["vip_status"].asInt(), tile["vip"].asInt() > 0 ? 1 : 0) << tile;
    // The map's bytes carry the same.
    const pb::MapData near = tilesOf(
        bob.ask("nlbp", {{"cross_map_points", Json::array({world::tileId({field.x(), field.y(), kServerId})})}}));
    ASSERT_EQ(near.map_data_list_size(), 1);
    EXPECT_EQ(near.map_data_list(0).occupied_name(), "Annabel");
    EXPECT_EQ(near.map_data_list(0).occupied_alliance(), made["alliance_info"]["id"].asString());
}

TEST_F(WorldTest, TheGatherersHomecomingIsToldAsTheyComeHomeAndNotAsTheyReachTheField) {
    // The pop-up that a march's update names by "complete_marchtype" says "Your gatherers are home." for 3.
    const auto field = nearest(world::kFood);
    const Json sent = anna.ask("m", {{"queueid", slot(0)},
                                     {"march_type", 3},
                                     {"endX", field.x()},
                                     {"endY", field.y()},
                                     {"to_server", field.server_id()},
                                     {"general", false},
                                     {"march_content", {{std::to_string(kMilitia), 100}}}});
    ASSERT_FALSE(refused(sent)) << sent;
    const size_t before = anna.frames.size();
    waitForHome(sent["id"]);
    std::vector<Json> told;
    for (size_t index = before; index < anna.frames.size(); ++index) {
        const Json& frame = anna.frames[index];
        if (frame["cmd"] == "pmu" && frame["params"]["id"] == sent["id"] && frame["params"].has("complete_marchtype"))
            told.push_back(frame["params"]);
    }
    ASSERT_EQ(told.size(), 1u) << "only the homecoming names a march that is done";
    EXPECT_EQ(told[0]["complete_marchtype"], 3);
    EXPECT_EQ(told[0]["status"], 0);
}

TEST_F(WorldTest, AMarchOutShowsItsLordByTheNameThatHeTakesMeanwhile) {
    const auto field = nearest(world::kFood);
    const Json sent = march(slot(0), 3, field, {{std::to_string(kMilitia), 100}});
    ASSERT_FALSE(refused(sent)) << sent;
    rename(anna, "Annabel");
    const Json view = anna.ask("vrk", {{"cross_map_area", blocksAround(field.x(), field.y())}});
    com::protobuf::config::MarchProtoList shown;
    ASSERT_TRUE(shown.ParseFromString(view["proto_march_data"].asBytes()));
    ASSERT_EQ(shown.list_size(), 1);
    EXPECT_EQ(shown.list(0).nickname(), "Annabel");
    // So does her own march list.
    const Json listed = anna.ask("gmq")["march_queue"];
    ASSERT_NE(listed.find("id", sent["id"]), nullptr) << listed;
    EXPECT_EQ(listed.find("id", sent["id"])->operator[]("nickname"), "Annabel");
    // And so does the next word of it, as the march reaches the field, and its recall.
    advance(sent["endtime"].asInt() - sent["starttime"].asInt());
    EXPECT_EQ(anna.last("pmu")["nickname"], "Annabel");
    EXPECT_EQ(anna.ask("rt", {{"queueid", sent["id"]}})["nickname"], "Annabel");
}

TEST_F(WorldTest, AMonsterHuntFilesAReport) {
    const auto beast = nearest(world::kDragon);
    const int64_t battles = reports(2);
    const Json sent = march(slot(0), 60, beast, Json::object(), true);
    ASSERT_FALSE(refused(sent)) << sent;
    waitForHome(sent["id"]);
    EXPECT_EQ(reports(2), battles + 1);
    // The map shows the hero's attack while the march waits to turn home.
    const Json battle = anna.last("pba");
    EXPECT_EQ(battle["queue_id"], sent["id"]);
    EXPECT_EQ(battle["march_type"], 60);
    EXPECT_EQ(battle["x"], beast.x());
    EXPECT_GT(battle["damage_percent"].asDouble(), 0);
    // The monster's side counts its pack: what the hunt took of its health fell, the rest stands.
    Json params;
    const Json state = stateOf(anna);
    for (const auto& [id, letter] : state["mail"]["letters"].members()) {
        if (letter["subtype"].asInt() == 24) params = letter["params"];
    }
    const Json& pack = params["contents"]["def"];
    ASSERT_EQ(pack["soldiers"].size(), 1u) << params;
    const Json listed = pack["soldiers"].values();
    const Json& troops = listed.at(0);
    const int64_t fallen = troops["losses"].asInt() + troops["wounded"].asInt();
    const int64_t whole = fallen + troops["survive"].asInt();
    EXPECT_GT(fallen, 0) << pack;
    EXPECT_EQ(troops["survive"].asInt() == 0, params["health"].asInt() == 0) << params;
    // The beast fell: the report's title is that of an attack won.
    EXPECT_EQ(params["title_flag"], 0) << params;
    EXPECT_NEAR(static_cast<double>(fallen) / whole,
                params["health_reduce"].asDouble() / (params["health_reduce"].asDouble() + params["health"].asDouble()),
                0.05)
        << params;
    EXPECT_GT(pack["reduce_power"].asInt(), 0) << pack;
    const Json after = anna.ask("gmtd", {{"x", beast.x()}, {"y", beast.y()}, {"server_id", beast.server_id()}});
    const Json& tile = after["map_data"].at(0);
    EXPECT_TRUE(tile["type"] == world::kTrophy || tile["health"].asInt() < beast.health()) << after;
}

TEST_F(WorldTest, AHuntTakesTheMonstersEnergyForEachAttackAndIsRefusedWithoutIt) {
    const auto beast = nearest(world::kDragon);
    const Json details = anna.ask("gmtd", {{"x", beast.x()}, {"y", beast.y()}, {"server_id", beast.server_id()}});
    const int64_t cost = details["map_data"].at(0)["energy"].asInt();
    ASSERT_GT(cost, 0) << details;
    const auto energy = [&] { return stateOf(anna)["general"]["physical"].asInt(); };
    const int64_t before = energy();
    // More attacks in a row than the energy pays for: refused, and nothing is taken.
    const Json tooMany = hunt(beast, before / cost + 1);
    EXPECT_TRUE(refused(tooMany)) << tooMany;
    EXPECT_EQ(tooMany["response_c"], heroes::kNotEnoughEnergy) << tooMany;
    EXPECT_EQ(energy(), before);
    const Json sent = hunt(beast, 2);
    ASSERT_FALSE(refused(sent)) << sent;
    EXPECT_EQ(energy(), before - 2 * cost);
    // The client hears the lord's record with the energy that is left.
    EXPECT_EQ(anna.last("eghi")["physical"].asInt(), before - 2 * cost);
    // That record tells as well that the lord is out with the march.
    EXPECT_EQ(anna.last("eghi")["status"].asInt(), 1);
    // Two attacks leave the beast standing: the report's title is that of an attack lost.
    waitForHome(sent["id"]);
    Json params;
    const Json state = stateOf(anna);
    for (const auto& [id, letter] : state["mail"]["letters"].members()) {
        if (letter["subtype"].asInt() == 24) params = letter["params"];
    }
    EXPECT_GT(params["health"].asInt(), 0) << params;
    EXPECT_EQ(params["title_flag"], 1) << params;
}

TEST_F(WorldTest, TheFestivalCountsWhatIsGatheredAndSlainAndLeadsToAMonsterToSlay) {
    const auto festival = [&] {
        const Json events = anna.ask("gei", {{"event_id", 0}});
        return *events["event_info"].find("schedule_id", events::kFestival);
    };
    const auto way = [](const Json& event, int64_t type) { return *event["scores"].find("type", type); };
    const Json before = festival();

    // Its way to slay monsters leads to a monster near the city that a lord who has slain none may attack.
    const Json place = way(before, events::kSlayingWay)["view_type_pos"];
    const Json shown = anna.ask("gmtd", {{"x", place["x"]}, {"y", place["y"]}, {"server_id", place["k"]}});
    ASSERT_EQ(shown["map_data"].size(), 1u) << place;
    EXPECT_EQ(shown["map_data"].at(0)["type"], world::kDragon);
    EXPECT_EQ(shown["map_data"].at(0)["level"], 1);
    const world::Place city = home();
    EXPECT_LT(std::abs(place["x"].asInt() - city.x) + std::abs(place["y"].asInt() - city.y), 40) << place;

    // What a march gathers counts towards the next thousand, five points for each.
    const Json sent = march(slot(0), 3, nearest(world::kFood), {{std::to_string(kMilitia), 100}});
    ASSERT_FALSE(refused(sent)) << sent;
    waitForHome(sent["id"]);
    const Json report = anna.last("pl")["letter_item"];
    const int64_t gathered = Json::parse(report["params"].asString()).value_or(Json())["res_value"].asInt();
    ASSERT_GT(gathered, 0) << report;
    const Json gatheredOnce = festival();
    EXPECT_EQ(way(gatheredOnce, events::kGatheringWay)["times"].asInt(),
              (way(before, events::kGatheringWay)["times"].asInt() + gathered) % 1000);
    EXPECT_EQ(
        gatheredOnce["my_score"].asInt(),
        before["my_score"].asInt() + 5 * ((way(before, events::kGatheringWay)["times"].asInt() + gathered) / 1000));

    // A monster slain scores its points.
    const Json hunt = march(slot(0), 60, nearest(world::kDragon), {{std::to_string(kMilitia), 100}}, true);
    ASSERT_FALSE(refused(hunt)) << hunt;
    waitForHome(hunt["id"]);
    EXPECT_EQ(festival()["my_score"].asInt(), gatheredOnce["my_score"].asInt() + 150);
}

TEST_F(WorldTest, ASlainBeastDropsOneOfTheItemsThatItsWindowShowsAndNothingElseAndItsReportListsThemAsTheHuntersShare) {
    const auto beast = nearest(world::kDragon);
    const Json drops =
        anna.ask("gmtd", {{"x", beast.x()}, {"y", beast.y()}, {"server_id", beast.server_id()}})["map_data"]
            .at(0)["monster_cfg"]["icon_reward"]
            .split(';');
    ASSERT_FALSE(drops.empty());
    const auto held = [&] {
        int64_t count = 0;
        game().withPlayer(anna.uid, [&](Context& c) {
            for (const Json& drop : drops) count += items::count(c, static_cast<int32_t>(drop.asInt()));
        });
        return count;
    };
    const int64_t before = held();
    const Json hunt = march(slot(0), 60, beast, {{std::to_string(kMilitia), 100}}, true);
    ASSERT_FALSE(refused(hunt)) << hunt;
    waitForHome(hunt["id"]);
    EXPECT_EQ(held(), before + 1);
    Json params;
    const Json state = stateOf(anna);
    for (const auto& [id, letter] : state["mail"]["letters"].members()) {
        if (letter["subtype"].asInt() == 24) params = letter["params"];
    }
    ASSERT_EQ(params["battle_flag"], 1) << params;
    // Her troops slew the pack that fell: its dead and its wounded.
    int64_t slew = 0;
    int64_t fell = 0;
    for (const auto& [id, soldier] : params["contents"]["att"]["soldiers"].members()) slew += soldier["kills"].asInt();
    for (const auto& [id, soldier] : params["contents"]["def"]["soldiers"].members())
        fell += soldier["losses"].asInt() + soldier["wounded"].asInt();
    EXPECT_GT(fell, 0) << params;
    EXPECT_EQ(slew, fell) << params;
    const Json dropped = params["reward"]["item"];
    ASSERT_EQ(dropped.size(), 1u) << params["reward"];
    EXPECT_TRUE(drops.contains(Json(dropped.keys().at(0)))) << dropped;
    // The report of a beast names the hunter's share, beside his name, as the client finds his own.
    ASSERT_EQ(params["rally_reward"].size(), 1u) << params;
    const Json share = params["rally_reward"].at(0);
    EXPECT_EQ(share["uid"], anna.uid);
    EXPECT_FALSE(share["nickname"].asString().empty()) << share;
    EXPECT_EQ(share["item"], dropped);
    // What the window does not show, the hunt does not give.
    EXPECT_TRUE(share["rss"].empty()) << share;
    EXPECT_TRUE(params["reward"]["rss"].empty()) << params["reward"];
}

TEST_F(WorldTest, TheFestivalsWayToSlayMonstersHasNoPlaceWithoutAMonsterInReach) {
    // Every monster within the search's reach of the city is gone from the map.
    operate(anna, "monsters slain around city", {{"level", 1}});
    const Json events = anna.ask("gei", {{"event_id", 0}});
    const Json* festival = events["event_info"].find("schedule_id", events::kFestival);
    ASSERT_NE(festival, nullptr) << events;
    const Json* way = (*festival)["scores"].find("type", events::kSlayingWay);
    ASSERT_NE(way, nullptr) << *festival;
    // The screen tells the lord that there is no place to go rather than lead him to land without a monster.
    EXPECT_FALSE(way->has("view_type_pos")) << *way;
}

TEST_F(WorldTest, AHuntsFigureOnTheMapIsTheShareOfFullHealthThatItsReportCounts) {
    const auto beast = nearest(world::kDragon);
    // The second hunt meets a wounded beast, whose health before the fight is no longer its full health; one attack
    // at a time leaves it alive.
    for (int round = 0; round < 2; ++round) {
        const Json sent = hunt(beast, 1);
        ASSERT_FALSE(refused(sent)) << sent;
        waitForHome(sent["id"]);
        Json params;
        int64_t newest = 0;
        const Json state = stateOf(anna);
        for (const auto& [id, letter] : state["mail"]["letters"].members()) {
            if (letter["subtype"].asInt() == 24 && letter["id"].asInt() > newest) {
                newest = letter["id"].asInt();
                params = letter["params"];
            }
        }
        ASSERT_GT(params["health_max"].asInt(), 0) << params;
        const double counted = params["health_reduce"].asDouble() / params["health_max"].asDouble();
        EXPECT_NEAR(anna.last("pba")["damage_percent"].asDouble(), counted, 1e-9) << "hunt " << round;
        // The lord attacked, whether or not the beast fell.
        EXPECT_EQ(params["battle_flag"], 1) << "hunt " << round;
        if (params["health"].asInt() == 0) break;
        // The map was told the health that the report leaves the monster, for its window to show.
        const pb::MapData told = tilesOf(anna.last("enlbp"));
        ASSERT_EQ(told.map_data_list_size(), 1) << "hunt " << round;
        EXPECT_EQ(told.map_data_list(0).x(), beast.x());
        EXPECT_EQ(told.map_data_list(0).health(), params["health"].asInt()) << "hunt " << round;
    }
}

TEST_F(WorldTest, AMarchThatFindsItsTileTakenFilesTheReportOfAFailedMarch) {
    const world::Place city = home();
    const pb::MapData::MapDataItem empty = emptyTileBeside(city);
    // A camp and a gathering, each of whose tiles an earlier march of hers takes first.
    struct Case {
        const char* what;
        int32_t type;
        pb::MapData::MapDataItem tile;
    };
    int64_t seen = 0;
    for (const Case& played : {Case{"camp", 1, empty}, Case{"gathering", 3, nearest(world::kFood)}}) {
        SCOPED_TRACE(played.what);
        const Json first = march(slot(0), played.type, played.tile, {{std::to_string(kMilitia), 20}});
        ASSERT_FALSE(refused(first)) << first;
        advance(kMinuteMs);
        const Json second = march(slot(1), played.type, played.tile, {{std::to_string(kMilitia), 20}});
        ASSERT_FALSE(refused(second)) << second;
        advance(second["endtime"].asInt() - second["starttime"].asInt());
        const Json letters = anna.ask("glbnt", {{"type", 2}, {"last_mail_id", 0}})["list"];
        const Json* report = nullptr;
        for (const Json& letter : letters) {
            if (letter["subtype"].asInt() == 11 && letter["id"].asInt() > seen) report = &letter;
        }
        ASSERT_NE(report, nullptr) << letters;
        seen = (*report)["id"].asInt();
        const Json params = Json::parse((*report)["params"].asString()).value_or(Json());
        // No message of its own: the cause names it, "The tile was taken before your march arrived."
        EXPECT_EQ(params["error_cause"], 4) << params;
        EXPECT_LT(params["error_message"].asInt(-1), 1) << params;
        EXPECT_EQ(letters.find("subtype", 52), nullptr) << letters;
        EXPECT_EQ(marchOf(anna, second["id"])["march_type"], played.type == 1 ? 8 : 10);
        anna.ask("rt", {{"queueid", first["id"]}});
        waitForHome(first["id"]);
        waitForHome(second["id"]);
    }
}

TEST_F(WorldTest, AnAttackOnALordsCityFilesABattleReportAndACampHoldsItsTile) {
    const world::Place city = home();
    const std::optional<pb::MapData::MapDataItem> neighbour = neighbourCity();
    ASSERT_TRUE(neighbour.has_value());
    const int64_t battles = reports(2);
    // A prison of anna's, built at once, takes the lord of a city that falls to her.
    raiseBuilding(anna, prison::kPrison, 1);
    // A hospital of hers takes in the wounded of her march.
    raiseBuilding(anna, kHospital, 1);
    // With the tutorial's militia, her troops but those of the camp below and her hero outweigh the neighbour's new
    // city, whose troops count in its power too.
    anna.ask("tas");
    const auto statistics = [&](const std::string& uid) { return anna.ask("gu", {{"target_id", uid}})["statistics"]; };
    const Json defenderBefore = statistics(neighbour->occupied());
    const Json attack =
        march(slot(0), 4, *neighbour, {{std::to_string(kMilitia), 110}, {std::to_string(kSlingers), 100}}, true);
    ASSERT_FALSE(refused(attack)) << attack;
    EXPECT_EQ(attack["target_uid"], neighbour->occupied());

    // A camp on an empty tile next to the city.
    const pb::MapData::MapDataItem empty = emptyTileBeside(city);
    const Json camp = march(slot(1), 1, empty, {{std::to_string(kMilitia), 40}});
    ASSERT_FALSE(refused(camp)) << camp;
    advance(camp["endtime"].asInt() - camp["starttime"].asInt());
    const Json held = anna.ask("gmtd", {{"x", empty.x()}, {"y", empty.y()}, {"server_id", kServerId}});
    EXPECT_EQ(held["map_data"].at(0)["type"], world::kCamp);
    EXPECT_EQ(held["map_data"].at(0)["occupied"], anna.uid);
    // Her report of the camp tells whence her troops came, where they hold it, and how many, led by no hero.
    const Json campLetters = anna.ask("glbnt", {{"type", 2}, {"last_mail_id", 0}})["list"];
    const Json* occupied = campLetters.find("subtype", 10);
    ASSERT_NE(occupied, nullptr) << campLetters;
    const Json campParams = Json::parse((*occupied)["params"].asString()).value_or(Json());
    EXPECT_EQ(campParams["def_troops"], Json({{std::to_string(kMilitia), 40}})) << campParams;
    EXPECT_EQ(campParams["general"], false) << campParams;
    EXPECT_EQ(Json::array({campParams["from_x"], campParams["from_y"], campParams["to_x"], campParams["to_y"],
                           campParams["to_server"]}),
              Json::array({city.x, city.y, empty.x(), empty.y(), kServerId}))
        << campParams;
    anna.ask("rt", {{"queueid", camp["id"]}});

    const int64_t killsBefore = stateOf(anna)["deeds"]["kills"].asInt();
    waitForHome(attack["id"]);
    waitForHome(camp["id"]);
    // The battle's report, the camp's, and that of the troops that she lost.
    EXPECT_EQ(reports(2), battles + 3);
    // The report counts the neighbour's troops that fell among what her soldiers slew, as her deeds do.
    const Json letters = anna.ask("glbnt", {{"type", 2}, {"last_mail_id", 0}})["list"];
    const Json* report = letters.find("subtype", 12);
    ASSERT_NE(report, nullptr) << letters;
    const Json params = Json::parse((*report)["params"].asString()).value_or(Json());
    int64_t slain = 0;
    for (const auto& [id, soldier] : params["contents"]["att"]["soldiers"].members()) slain += soldier["kills"].asInt();
    EXPECT_GT(slain, 0);
    // Its title is that of an attack won, and its list names it an attack's report.
    EXPECT_EQ(params["title_flag"], 0) << params;
    EXPECT_EQ(params["battle_status"], 1) << params;
    // The neighbour has his own report of the same fight, as the defender whose defence broke: his soldiers' losses,
    // and hers among what they slew.
    Json defended;
    game().withPlayer(neighbour->occupied(), [&](Context& c) {
        for (const auto& [id, letter] : std::as_const(c.player)["mail"]["letters"].members()) {
            if (letter["subtype"].asInt() == 12) defended = letter["params"];
        }
    });
    ASSERT_FALSE(defended.isNull());
    EXPECT_EQ(defended["battle_flag"], 0) << defended;
    EXPECT_EQ(defended["title_flag"], 3) << defended;
    EXPECT_EQ(defended["battle_status"], 2) << defended;
    int64_t fell = 0;
    int64_t slew = 0;
    for (const auto& [id, soldier] : defended["contents"]["def"]["soldiers"].members()) {
        // The fallen are the dead (its losses) and the wounded.
        fell += soldier["losses"].asInt() + soldier["wounded"].asInt();
        slew += soldier["kills"].asInt();
    }
    EXPECT_EQ(fell, slain) << defended;
    int64_t herLosses = 0;
    for (const auto& [id, soldier] : params["contents"]["att"]["soldiers"].members())
        herLosses += soldier["losses"].asInt() + soldier["wounded"].asInt();
    EXPECT_GT(slew, 0);
    EXPECT_EQ(slew, herLosses) << defended;
    // Each troop type that she sent is her dead, her wounded and her survivors, once each; her side lost the power
    // of those who fell, as the defender's did, and each side is named by its lord's tag.
    const Json& hers = params["contents"]["att"];
    int64_t fallenPower = 0;
    const Json marched{{std::to_string(kMilitia), 110}, {std::to_string(kSlingers), 100}};
    for (const auto& [id, sent] : marched.members()) {
        const Json& soldier = hers["soldiers"][id];
        EXPECT_EQ(soldier["losses"].asInt() + soldier["wounded"].asInt() + soldier["survive"].asInt(), sent.asInt())
            << hers;
        const std::string troop = id;
        game().withPlayer(anna.uid, [&](Context& c) {
            fallenPower +=
                c.table("arms_des")[troop]["power"].asInt() * (soldier["losses"].asInt() + soldier["wounded"].asInt());
        });
    }
    EXPECT_GT(fallenPower, 0);
    EXPECT_EQ(hers["reduce_power"].asInt(), fallenPower) << hers;
    EXPECT_GT(defended["contents"]["def"]["reduce_power"].asInt(), 0) << defended;
    std::string neighbourName;
    game().withPlayer(neighbour->occupied(), [&](Context& c) { neighbourName = marches::nameOf(c); });
    EXPECT_EQ(params["contents"]["def"]["name"], neighbourName) << params;
    // The report of her troops lost names her dead and those in her hospital, by type, as the battle's report does.
    const Json* fellLetter = letters.find("subtype", 16);
    ASSERT_NE(fellLetter, nullptr) << letters;
    const Json lossReport = Json::parse((*fellLetter)["params"].asString()).value_or(Json());
    Json dead = Json::object();
    Json inHospital = Json::object();
    for (const auto& [id, soldier] : hers["soldiers"].members()) {
        if (soldier["losses"].asInt() > 0) dead[id] = soldier["losses"];
        if (soldier["wounded"].asInt() > 0) inHospital[id] = soldier["wounded"];
    }
    EXPECT_EQ(lossReport["dead_troops"], dead) << lossReport;
    EXPECT_EQ(lossReport["hospital_troop"], inHospital) << lossReport;
    EXPECT_FALSE(inHospital.empty());
    EXPECT_EQ(defended["contents"]["att"]["soldiers"], params["contents"]["att"]["soldiers"]);
    EXPECT_EQ(slain, stateOf(anna)["deeds"]["kills"].asInt() - killsBefore);
    EXPECT_EQ(anna.last("pba")["march_type"], 4);
    EXPECT_EQ(anna.last("pba")["uid"], anna.uid);
    EXPECT_EQ(anna.last("pba")["y"], neighbour->y());
    EXPECT_TRUE(anna.ask("gmtd", {{"x", empty.x()}, {"y", empty.y()}, {"server_id", kServerId}})["map_data"].empty());
    // The winner loses a few troops, the loser many more; the hospital takes in those that it has beds for.
    EXPECT_GE(troops(), 150 - 110 * 3 / 10);
    EXPECT_LT(troops(), 150);
    const Json hospital = anna.ask("op")["hospital"];
    int64_t wounded = 0;
    for (const auto& [id, count] : hospital["content"].members()) wounded += count.asInt();
    EXPECT_EQ(hospital["content"][std::to_string(kMilitia)].asInt(),
              std::min<int64_t>(150 - troops(), hospital["store_max"].asInt()))
        << hospital;
    // Each side's profile counts the enemies whom it sent to hospital: those whom the other's hospital took in.
    EXPECT_GT(wounded, 0);
    const Json defenderAfter = statistics(neighbour->occupied());
    EXPECT_EQ(
        defenderAfter["enter_enemy_hospital_troop"].asInt() - defenderBefore["enter_enemy_hospital_troop"].asInt(),
        wounded);
    const int64_t defenderWounded =
        defenderAfter["enter_hospital_troop"].asInt() - defenderBefore["enter_hospital_troop"].asInt();
    EXPECT_EQ(statistics(anna.uid)["enter_enemy_hospital_troop"].asInt(), defenderWounded);
    const Json captives = anna.ask("gcal", {{"target_uid", ""}})["capture_list"];
    ASSERT_EQ(captives.size(), 1u);
    EXPECT_EQ(captives.at(0)["capture_uid"], neighbour->occupied());
    EXPECT_EQ(captives.at(0)["status"], 0);
}

TEST_F(WorldTest, AMarchWearsTheLordsLookAndAvatarAndMarksTheCityThatItStrikesAndDefeats) {
    const world::Place city = home();
    const std::optional<pb::MapData::MapDataItem> neighbour = neighbourCity();
    ASSERT_TRUE(neighbour.has_value());
    // The items of the skins 2002, 3001, 8001, 8002 and 12001, bought and used.
    for (int32_t item : {1088102, 1088201, 1088301, 1088302, 1088401}) {
        buy(anna, item, 1);
        ASSERT_FALSE(refused(anna.ask("ui", {{"item_id", item}, {"item_nums", 1}}))) << item;
    }
    // The look is put on, changed, and taken off by its id made negative; the skins of attacks and defeats too.
    const auto statusOf = [&](int64_t id) {
        const Json list = anna.last("egir")["image_resources_list"];
        const Json* found = list.find("id", id);
        return found ? (*found)["status"].asInt() : -1;
    };
    anna.ask("sir", {{"type", 8}, {"march_image", 8001}});
    anna.ask("sir", {{"type", 8}, {"march_image", 8002}});
    EXPECT_EQ(statusOf(8001), 0);
    EXPECT_EQ(statusOf(8002), 1);
    anna.ask("sir", {{"type", 8}, {"march_image", -8002}});
    EXPECT_EQ(statusOf(8002), 0);
    EXPECT_TRUE(refused(anna.ask("sir", {{"type", 8}, {"march_image", 2002}})));
    anna.ask("sir", {{"type", 8}, {"march_image", 8001}});
    anna.ask("sir", {{"type", 2}, {"attack_ani", 2002}});
    anna.ask("sir", {{"type", 3}, {"attack_win_ani", 3001}});

    // All her troops and her hero outweigh the neighbour's new city, whose troops count in its power too.
    const Json attack = march(slot(0), 4, *neighbour, allTroops(), true);
    ASSERT_FALSE(refused(attack)) << attack;
    EXPECT_EQ(attack["march_image"], 8001);
    EXPECT_EQ(attack["avatar"], 0);
    // A march avatar that she holds floats over the march, and the map hears it before the reply; one that she lacks,
    // or a march that is not out, is refused.
    EXPECT_TRUE(refused(anna.ask("smav", {{"march_queue_id", attack["id"]}, {"avatar", 12002}})));
    EXPECT_TRUE(refused(anna.ask("smav", {{"march_queue_id", slot(1)}, {"avatar", 12001}})));
    const Json set = anna.ask("smav", {{"march_queue_id", attack["id"]}, {"avatar", 12001}});
    EXPECT_EQ(set["avatar"], 12001);
    EXPECT_EQ(anna.last("pmu")["avatar"], 12001);
    com::protobuf::config::MarchProtoList shown;
    const Json view = anna.ask("vrk", {{"cross_map_area", blocksAround(city.x, city.y)}, {"from_battle_ui", false}});
    ASSERT_TRUE(shown.ParseFromString(view["proto_march_data"].asBytes()));
    bool seen = false;
    for (const auto& item : shown.list()) {
        if (item.id() != attack["id"].asInt()) continue;
        seen = true;
        EXPECT_EQ(item.march_image(), 8001);
        EXPECT_EQ(item.avatar(), 12001);
    }
    EXPECT_TRUE(seen);

    // The battle shows her look; the city that falls shows the clash and burns in her skins, and the map is told.
    advance(attack["endtime"].asInt() - attack["starttime"].asInt());
    EXPECT_EQ(anna.last("pba")["march_image"], 8001);
    const pb::MapData told = tilesOf(anna.last("enlbp"));
    ASSERT_EQ(told.map_data_list_size(), 1);
    const auto& struck = told.map_data_list(0);
    EXPECT_EQ(struck.y(), neighbour->y());
    EXPECT_EQ(struck.attack_ani(), 2002);
    EXPECT_EQ(struck.be_attack_ani(), 3001);
    EXPECT_EQ(struck.be_attack_status(), 2);
    EXPECT_EQ(struck.occupied(), neighbour->occupied());
    EXPECT_GT(struck.attack_time(), 0);
    // Its lord and his city are as they were.
    const Json again = anna.ask("gmtd", {{"x", neighbour->x()}, {"y", neighbour->y()}, {"server_id", kServerId}});
    EXPECT_EQ(again["map_data"].at(0)["be_attack_ani"], 3001);
    EXPECT_EQ(again["map_data"].at(0)["level"].asInt(), neighbour->level());
}

/// A lord whose city anna may attack, and the attack that she loses against him, led by her hero.
class LostBattleTest : public WorldTest {
protected:
    /// The city of the nearest developed lord whom nobody plays, far too strong for her, with a prison, and under no
    /// shield, as the game attacks only such a city.
    pb::MapData::MapDataItem strongNeighbour() {
        std::string nearest;
        world::Place place;
        game().withPlayer(anna.uid, [&](Context& c) {
            double shortest = 0;
            for (const std::string& uid : c.getPlayerIds()) {
                Context lord = c.as(uid);
                if (uid == c.uid || !lord.player["kingdom"]["developed"].asBool()) continue;
                if (world::tileAt(c, world::cityOf(lord))["is_guard"].asInt() > 0) continue;
                const double way = world::distance(world::cityOf(lord), world::cityOf(c));
                if (!nearest.empty() && way >= shortest) continue;
                nearest = uid;
                shortest = way;
                place = world::cityOf(lord);
            }
        });
        if (nearest.empty()) ADD_FAILURE() << "no developed neighbour";
        EXPECT_GE(playerState(nearest)["user"]["power"].asInt(), 100 * 60) << "not too strong for her";
        pb::MapData::MapDataItem city;
        city.set_x(place.x);
        city.set_y(place.y);
        city.set_server_id(kServerId);
        city.set_occupied(nearest);
        return city;
    }
    /// A lord of a new city raises his headquarters until his power is more than her attack of 60 militia and her hero.
    void makeStrong(Client& lord) {
        const int64_t attack = 60 * 2 + 200 * playerState(anna.uid)["general"]["level"].asInt();
        for (int64_t level = 2; level <= 10 && playerState(lord.uid)["user"]["power"].asInt() <= attack; ++level)
            raiseBuilding(lord, 100000, level);
        EXPECT_GT(playerState(lord.uid)["user"]["power"].asInt(), attack);
    }
    void buildPrison(Client& lord) { raiseBuilding(lord, prison::kPrison, 1); }
    /// The hero is taken into the prison of a lord, as when his city wins against a march that the hero leads.
    void taken(const Client& keeper) {
        EXPECT_TRUE(game().operate(anna.uid, "hero taken", {{"by", keeper.uid}})["taken"].asBool());
    }
    /// She attacks with 60 militia and her hero, and loses; the survivors come home.
    void loseAttack(const pb::MapData::MapDataItem& city) {
        const Json attack = march(slot(0), 4, city, {{std::to_string(kMilitia), 60}}, true);
        ASSERT_FALSE(refused(attack)) << attack;
        waitForHome(attack["id"]);
    }
    Json hero() { return anna.ask("ghi", {{"target_id", anna.uid}}); }
    Json deeds(const std::string& uid) { return playerState(uid)["deeds"]; }
    Json captivesOf(const std::string& uid) { return playerState(uid)["prison"]["captures"]; }
    Json playerState(const std::string& uid) {
        Json state;
        game().withPlayer(uid, [&](Context& c) { state = c.player; });
        return state;
    }
};

TEST_F(LostBattleTest, TheHerosOwnNameAndFaceGoWithHisMarchHisHuntsReportAndIntoHisCaptorsPrison) {
    setResource(anna, city::kDiamonds, 100000);
    ASSERT_EQ(anna.ask("mhn", {{"hero_name", "Brannoc"}, {"use_item", false}})["hero_name"], "Brannoc");
    ASSERT_EQ(anna.ask("mhh", {{"hero_head", 4}, {"use_item", false}})["hero_head"], 4);
    const Json sent = hunt(nearest(world::kDragon), 1);
    ASSERT_FALSE(refused(sent)) << sent;
    EXPECT_EQ(sent["hero_name"], "Brannoc") << "the march names the hero who leads it";
    waitForHome(sent["id"]);
    // The map's fight shows her hero, a woman, and the report names and shows him.
    EXPECT_EQ(anna.last("pba")["hero_head"], 4);
    Json params;
    const Json state = stateOf(anna);
    for (const auto& [id, letter] : state["mail"]["letters"].members()) {
        if (letter["subtype"].asInt() == 24) params = letter["params"];
    }
    EXPECT_EQ(params["hero_name"], "Brannoc") << params;
    EXPECT_EQ(params["hero_head"], 4) << params;
    EXPECT_EQ(params["contents"]["att"]["hero_name"], "Brannoc") << params["contents"]["att"];
    // Her city's details name her hero.
    const Json details = anna.ask("gmtd", {{"x", home().x}, {"y", home().y}, {"server_id", kServerId}});
    EXPECT_EQ(details["map_data"].at(0)["hero_name"], "Brannoc");

    const std::string keeper = strongNeighbour().occupied();
    ASSERT_TRUE(game().operate(anna.uid, "hero taken", {{"by", keeper}})["taken"].asBool());
    const Json captives = captivesOf(keeper);
    const Json* held = captives.find("capture_uid", anna.uid);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ((*held)["hero_name"], "Brannoc");
    // Renamed while he is held, she is named so in her captor's prison.
    rename(anna, "Annabel");
    const Json listed = anna.ask("gcal", {{"target_server_id", kServerId}, {"target_uid", keeper}})["capture_list"];
    const Json* shown = listed.find("capture_uid", anna.uid);
    ASSERT_NE(shown, nullptr) << listed;
    EXPECT_EQ((*shown)["nickname"], "Annabel");
    EXPECT_EQ((*shown)["hero_name"], "Brannoc");
}

constexpr int32_t kHemlock = 1031100;
constexpr int32_t kPhoenixFeather = 1000120;

TEST_F(LostBattleTest, AHeroWhoLeadsALostAttackIsTakenAndHisHemlockKillsHimForHisRevival) {
    const pb::MapData::MapDataItem city = strongNeighbour();
    const std::string keeper = city.occupied();
    ASSERT_EQ(captivesOf(keeper).find("capture_uid", anna.uid), nullptr);
    const Json before = deeds(anna.uid);
    const int64_t keeperKills = deeds(keeper)["kills"].asInt();
    const int64_t keeperTroops = playerState(keeper)["army"]["troops"][kMilitia].asInt();
    const auto statistics = [&](const std::string& uid) { return anna.ask("gu", {{"target_id", uid}})["statistics"]; };
    const Json herBefore = statistics(anna.uid);
    const Json hisBefore = statistics(keeper);
    loseAttack(city);

    // The loser loses 30% of the march, and the hero stays in the winner's prison.
    EXPECT_EQ(troops(), 100 - 18);
    const Json held = hero();
    EXPECT_EQ(held["status"], 2);
    EXPECT_EQ(held["arrester_uid"], keeper);
    EXPECT_GT(held["release_time"].asInt(), held["capture_time"].asInt() * kSecondMs);
    EXPECT_NE(captivesOf(keeper).find("capture_uid", anna.uid), nullptr);
    // Her report of the lost attack puts her on the attacking side, as its left column shows her.
    Json report;
    const Json mail = playerState(anna.uid)["mail"]["letters"];
    for (const auto& [id, letter] : mail.members()) {
        if (letter["subtype"].asInt() == 12) report = letter["params"];
    }
    EXPECT_EQ(report["battle_status"], 1) << report;
    EXPECT_EQ(report["battle_flag"], 1) << report;
    // Its title is that of an attack lost.
    EXPECT_EQ(report["title_flag"], 1) << report;
    // The boards count the battle on both sides: her losses are his kills, and his own losses at home hers.
    EXPECT_EQ(deeds(anna.uid)["losses"].asInt(), before["losses"].asInt() + 18);
    EXPECT_EQ(deeds(keeper)["kills"].asInt(), keeperKills + 18);
    const int64_t keeperLost = keeperTroops - playerState(keeper)["army"]["troops"][kMilitia].asInt();
    EXPECT_EQ(keeperLost, keeperTroops * 5 / 100);
    EXPECT_GE(deeds(anna.uid)["kills"].asInt(), before["kills"].asInt() + keeperLost);
    // The board of kills ranks what was counted.
    const Json board = anna.ask("grl", {{"tab", 0}, {"type", 2}})["list"];
    const Json* ranked = board.find("uid", keeper);
    ASSERT_NE(ranked, nullptr);
    EXPECT_EQ((*ranked)["int_value"], deeds(keeper)["kills"]);
    // And so do both profiles: her attack lost, his defence won, the troops slain and lost on either side.
    const Json her = statistics(anna.uid);
    const Json his = statistics(keeper);
    EXPECT_EQ(her["attack_fail"].asInt(), herBefore["attack_fail"].asInt() + 1);
    EXPECT_EQ(her["battle_fail"].asInt(), herBefore["battle_fail"].asInt() + 1);
    EXPECT_EQ(her["lose_troop"].asInt(), herBefore["lose_troop"].asInt() + 18);
    EXPECT_EQ(his["defense_win"].asInt(), hisBefore["defense_win"].asInt() + 1);
    EXPECT_EQ(her["capture_self_hero"].asInt(), herBefore["capture_self_hero"].asInt() + 1);
    EXPECT_EQ(his["capture_hero"].asInt(), hisBefore["capture_hero"].asInt() + 1);
    EXPECT_EQ(his["kills"].asInt(), keeperKills + 18);
    EXPECT_GT(his["battle_rate"].asDouble(), 0);
    // The lost hero is not sent back into the city when the survivors arrive, and leads no march while held.
    EXPECT_NE(anna.last("eghi")["status"], 0);
    EXPECT_EQ(march(slot(1), 4, city, {{std::to_string(kMilitia), 10}}, true)["response_c"], marches::kLordAway);

    // The hemlock runs for eight hours; then the hero is dead, may be revived for a day, and the graves remember him.
    buy(anna, kHemlock, 1);
    ASSERT_FALSE(refused(anna.ask("ui", {{"item_id", kHemlock}, {"item_nums", 1}})));
    advance(7 * kHourMs);
    EXPECT_EQ(hero()["status"], 2);
    advance(2 * kHourMs);
    const Json dead = hero();
    EXPECT_EQ(dead["status"], 3);
    EXPECT_EQ(dead["revive_endtime"].asInt() - dead["revive_starttime"].asInt(), kDayMs);
    EXPECT_EQ(captivesOf(keeper).find("capture_uid", anna.uid), nullptr);
    EXPECT_EQ(anna.ask("gci", {{"target_uid", anna.uid}})["bekill_list"].size(),
              playerState(anna.uid)["graves"]["bekill_list"].size());
    EXPECT_FALSE(playerState(anna.uid)["graves"]["bekill_list"].empty());

    buy(anna, kPhoenixFeather, 1);
    EXPECT_EQ(anna.ask("rhe")["status"], 0);
    EXPECT_EQ(hero()["status"], 0);
}

TEST_F(LostBattleTest, ACaptiveGoesHomeAtHisReleaseTimeWhenLetGoOrWhenHisKeepersCityFalls) {
    loseAttack(strongNeighbour());
    ASSERT_EQ(hero()["status"], 2);
    const int64_t release = hero()["release_time"].asInt();
    advance(release - playerState(anna.uid)["general"]["capture_time"].asInt() * kSecondMs);
    EXPECT_EQ(hero()["status"], 0);
    EXPECT_EQ(anna.last("eghi")["status"], 0);

    // Bob's prison holds her hero; she offers a bounty, which he has when he lets the hero go.
    Client& bob = logIn("bob");
    buildPrison(bob);
    const auto take = [&] { taken(bob); };
    const auto gold = [&](const std::string& uid) {
        int64_t amount = 0;
        game().withPlayer(uid, [&](Context& c) { amount = city::amount(c, city::kGold); });
        return amount;
    };
    take();
    EXPECT_EQ(hero()["status"], 2);
    giveResource(anna, city::kGold, 5000);
    ASSERT_EQ(anna.ask("bfc", {{"add_bounty", 1000}})["bounty"], 1000);
    const int64_t keepers = gold(bob.uid);
    const Json captive = bob.ask("gcal", {{"target_uid", ""}})["capture_list"].at(0);
    EXPECT_EQ(bob.ask("rca", {{"capture_id", captive["id"]}})["capture_id"], captive["id"]);
    EXPECT_EQ(hero()["status"], 0);
    EXPECT_EQ(gold(bob.uid), keepers + 1000);
    EXPECT_TRUE(bob.ask("gcal", {{"target_uid", ""}})["capture_list"].empty());

    // Taken again, with a bounty: her troops win against his city and bring the hero home, and the bounty is hers.
    take();
    ASSERT_EQ(anna.ask("bfc", {{"add_bounty", 1000}})["bounty"], 1000);
    const int64_t owners = gold(anna.uid);
    const Json village = playerState(bob.uid)["village"];
    pb::MapData::MapDataItem target;
    target.set_x(static_cast<int32_t>(village["x"].asInt()));
    target.set_y(static_cast<int32_t>(village["y"].asInt()));
    target.set_server_id(kServerId);
    // Militia of two power each, more than the power of his new city.
    const int64_t militia = playerState(bob.uid)["user"]["power"].asInt() / 2 + 10;
    operate(anna, "give troops", {{"troop", kMilitia}, {"count", militia - troops()}});
    const Json attack = march(slot(0), 4, target, {{std::to_string(kMilitia), militia}});
    ASSERT_FALSE(refused(attack)) << attack;
    waitForHome(attack["id"]);
    EXPECT_EQ(hero()["status"], 0);
    EXPECT_GE(gold(anna.uid), owners + 1000);
    EXPECT_TRUE(bob.ask("gcal", {{"target_uid", ""}})["capture_list"].empty());
}

// A fallen city's lord is taken only when his hero is in it: a hero out with a march is not there to be taken, and
// stays with his troops.
TEST_F(LostBattleTest, AFallenCitysHeroIsNotTakenWhileHeIsOutWithAMarch) {
    const world::Place city = home();
    const pb::MapData::MapDataItem empty = emptyTileBeside(city);
    const Json camp = march(slot(0), 1, empty, {{std::to_string(kMilitia), 40}}, true);
    ASSERT_FALSE(refused(camp)) << camp;
    ASSERT_EQ(hero()["status"], 1);

    // Bob, with a prison, wins against her city while her hero camps.
    Client& bob = logIn("bob");
    buildPrison(bob);
    const int64_t militia = playerState(anna.uid)["user"]["power"].asInt() / 2 + 10;
    operate(bob, "give troops", {{"troop", kMilitia}, {"count", militia}});
    const Json attack = bob.ask("m", {{"queueid", playerState(bob.uid)["marches"]["slots"].at(0)["id"]},
                                      {"march_type", 4},
                                      {"endX", city.x},
                                      {"endY", city.y},
                                      {"to_server", kServerId},
                                      {"general", false},
                                      {"march_content", {{std::to_string(kMilitia), militia}}},
                                      {"attack_monster_round", -1}});
    ASSERT_FALSE(refused(attack)) << attack;
    const int64_t won = playerState(bob.uid)["deeds"]["attack_win"].asInt();
    advance(attack["endtime"].asInt() - attack["starttime"].asInt() + kSecondMs);
    ASSERT_EQ(playerState(bob.uid)["deeds"]["attack_win"].asInt(), won + 1) << "his attack was won";
    EXPECT_EQ(hero()["status"], 1) << "her hero is still out with his march";
    EXPECT_TRUE(captivesOf(bob.uid).empty());
    EXPECT_TRUE(bob.ask("gcal", {{"target_server_id", kServerId}, {"target_uid", bob.uid}})["capture_list"].empty());
    // He comes home with his march, free.
    waitForHome(camp["id"]);
    EXPECT_EQ(hero()["status"], 0);
}

// The heroes that a lord has taken stay counted once they have left his prison, let go or executed.
TEST_F(LostBattleTest, TheHeroesThatALordTookStayCountedAfterHeLetsThemGoOrExecutesThem) {
    Client& bob = logIn("bob");
    makeStrong(bob);
    buildPrison(bob);
    const Json village = playerState(bob.uid)["village"];
    pb::MapData::MapDataItem city;
    city.set_x(static_cast<int32_t>(village["x"].asInt()));
    city.set_y(static_cast<int32_t>(village["y"].asInt()));
    city.set_server_id(kServerId);
    const auto statistics = [&] { return anna.ask("gu", {{"target_id", bob.uid}})["statistics"]; };
    const auto captive = [&] { return bob.ask("gcal", {{"target_server_id", kServerId}, {"target_uid", bob.uid}}); };

    loseAttack(city);
    ASSERT_EQ(hero()["status"], 2);
    EXPECT_EQ(statistics()["capture_hero"], 1);
    ASSERT_FALSE(refused(bob.ask("rca", {{"capture_id", captive()["capture_list"].at(0)["id"]}})));
    ASSERT_EQ(hero()["status"], 0);
    EXPECT_EQ(statistics()["capture_hero"], 1) << "let go, he was taken all the same";

    operate(anna, "give troops", {{"troop", kMilitia}, {"count", 100 - troops()}});
    loseAttack(city);
    ASSERT_EQ(hero()["status"], 2);
    advance(2 * kHourMs);
    ASSERT_FALSE(refused(bob.ask("ec", {{"capture_id", captive()["capture_list"].at(0)["id"]}})));
    const Json counted = statistics();
    EXPECT_EQ(counted["capture_hero"], 2) << counted;
    EXPECT_EQ(counted["execute_hero"], 1) << counted;

    // A developed lord took the two whom his prison holds and the one whom he executed.
    const std::string developed = strongNeighbour().occupied();
    const Json veteran = anna.ask("gu", {{"target_id", developed}})["statistics"];
    EXPECT_EQ(veteran["capture_hero"].asInt(), captivesOf(developed).size() + veteran["execute_hero"].asInt())
        << veteran;
}

TEST_F(LostBattleTest, TheGravesNameTheOtherLordOfEachHerosFateAsHeIsNow) {
    Client& bob = logIn("bob");
    buildPrison(bob);
    taken(bob);
    advance(2 * kHourMs);
    const Json captive = bob.ask("gcal", {{"target_uid", ""}})["capture_list"].at(0);
    ASSERT_EQ(bob.ask("ec", {{"capture_id", captive["id"]}})["capture_id"], captive["id"]);
    // Each renames himself and founds an alliance afterwards: the graves name them as they are called now.
    rename(anna, "Annabel");
    rename(bob, "Robert");
    ASSERT_FALSE(
        refused(anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}, {"language", "en"}})));
    ASSERT_FALSE(
        refused(bob.ask("ca", {{"alliance_name", "Red Hall"}, {"alliance_shortname", "RDH"}, {"language", "en"}})));
    const Json executed = bob.ask("gci", {{"target_uid", bob.uid}})["execute_list"];
    ASSERT_EQ(executed.size(), 1u) << executed;
    EXPECT_EQ(executed.at(0)["nickname"], "Annabel") << executed;
    EXPECT_EQ(executed.at(0)["alliance_short_name"], "STK") << executed;
    EXPECT_EQ(executed.at(0)["alliance_privilege"], 5) << executed;
    const Json fallen = anna.ask("gci", {{"target_uid", anna.uid}})["bekill_list"];
    ASSERT_EQ(fallen.size(), 1u) << fallen;
    EXPECT_EQ(fallen.at(0)["nickname"], "Robert") << fallen;
    EXPECT_EQ(fallen.at(0)["alliance_short_name"], "RDH") << fallen;
    EXPECT_EQ(fallen.at(0)["alliance_privilege"], 5) << fallen;
    // Another lord looking at her graves sees the same.
    EXPECT_EQ(bob.ask("gci", {{"target_uid", anna.uid}})["bekill_list"], fallen);
}

TEST_F(LostBattleTest, TheCaptiveAndHisGravesShowTheHerosOwnFace) {
    // Her hero wears a portrait of his own, her lord another.
    constexpr int64_t kHerosFace = 7;
    buy(anna, 1000041, 1);
    ASSERT_EQ(anna.ask("mhh", {{"hero_head", kHerosFace}, {"use_item", true}})["hero_head"], kHerosFace);
    ASSERT_NE(playerState(anna.uid)["lord"]["head"].asInt(), kHerosFace);
    Client& bob = logIn("bob");
    buildPrison(bob);
    taken(bob);
    const Json captive = bob.ask("gcal", {{"target_server_id", kServerId}, {"target_uid", bob.uid}})["capture_list"];
    ASSERT_EQ(captive.size(), 1u) << captive;
    EXPECT_EQ(captive.at(0)["head"], kHerosFace) << captive;
    advance(2 * kHourMs);
    ASSERT_EQ(bob.ask("ec", {{"capture_id", captive.at(0)["id"]}})["capture_id"], captive.at(0)["id"]);
    const Json executed = bob.ask("gci", {{"target_uid", bob.uid}})["execute_list"];
    const Json fallen = anna.ask("gci", {{"target_uid", anna.uid}})["bekill_list"];
    ASSERT_EQ(executed.size(), 1u) << executed;
    ASSERT_EQ(fallen.size(), 1u) << fallen;
    EXPECT_EQ(executed.at(0)["hero_head"], kHerosFace) << executed;
    EXPECT_EQ(fallen.at(0)["hero_head"], kHerosFace) << fallen;
}

TEST_F(LostBattleTest, AnExecutionOrALostBattleWithoutAPrisonKillsTheHeroWhoseRevivalEndsAfterADay) {
    // Bob takes her hero and executes him once his time has come.
    Client& bob = logIn("bob");
    buildPrison(bob);
    taken(bob);
    const Json captive = bob.ask("gcal", {{"target_uid", ""}})["capture_list"].at(0);
    EXPECT_TRUE(refused(bob.ask("ec", {{"capture_id", captive["id"]}})));
    advance(2 * kHourMs);
    EXPECT_EQ(bob.ask("ec", {{"capture_id", captive["id"]}})["capture_id"], captive["id"]);
    EXPECT_EQ(hero()["status"], 3);
    EXPECT_FALSE(bob.ask("gci", {{"target_uid", bob.uid}})["execute_list"].empty());
    buy(anna, kPhoenixFeather, 1);
    EXPECT_EQ(anna.ask("rhe")["status"], 0);

    // Against a city without a prison, Carl's, the hero who leads a lost attack falls in the battle.
    Client& carl = logIn("carl");
    makeStrong(carl);
    const Json village = playerState(carl.uid)["village"];
    pb::MapData::MapDataItem target;
    target.set_x(static_cast<int32_t>(village["x"].asInt()));
    target.set_y(static_cast<int32_t>(village["y"].asInt()));
    target.set_server_id(kServerId);
    loseAttack(target);
    EXPECT_EQ(hero()["status"], 3);
    EXPECT_TRUE(playerState(carl.uid)["prison"]["captures"].empty());
    // His revival lasts a day; then only a new hero takes his place.
    advance(kDayMs);
    EXPECT_EQ(hero()["status"], 4);
    buy(anna, kPhoenixFeather, 1);
    EXPECT_TRUE(refused(anna.ask("rhe")));
    EXPECT_EQ(anna.ask("rher", {{"head", 2}})["status"], 0);
}

TEST_F(WorldTest, AMovedCityIsShownToTheOthersOnTheMap) {
    Client& bob = logIn("bob");
    const world::Place from = home();
    int32_t step = 2;
    while (!anna.ask("gmtd", {{"x", from.x + step}, {"y", from.y}, {"server_id", kServerId}})["map_data"].empty())
        step += 2;
    // A targeted teleport moves it.
    buy(anna, 1000011, 1);
    const Json moved =
        anna.ask("mm", {{"x", from.x + step}, {"y", from.y}, {"server_id", kServerId}, {"itemid", 1000011}});
    ASSERT_FALSE(refused(moved)) << moved;
    const Json seen = bob.last("pmc");
    EXPECT_EQ(seen["fromX"], from.x);
    EXPECT_EQ(seen["fromY"], from.y);
    EXPECT_EQ(seen["toX"], from.x + step);
    EXPECT_EQ(seen["toServer"], kServerId);
    EXPECT_TRUE(anna.last("pmc").isNull());
}

TEST_F(WorldTest, ACityShowsItsShieldOnTheMapWhileItsLordsMagicShieldLasts) {
    constexpr int32_t kMagicShield = 1031000;
    Client& bob = logIn("bob");
    const world::Place city = home();
    auto guard = [&] {
        const Json reply = bob.ask("gmtd", {{"x", city.x}, {"y", city.y}, {"server_id", kServerId}});
        const Json areas =
            bob.ask("vrk", {{"cross_map_area", blocksAround(city.x, city.y)}, {"from_battle_ui", false}});
        int64_t inArea = -1;
        const pb::MapData data = tilesOf(areas);
        for (const auto& tile : data.map_data_list()) {
            if (tile.x() == city.x && tile.y() == city.y) inArea = tile.is_guard();
        }
        EXPECT_EQ(inArea, reply["map_data"].at(0)["is_guard"].asInt()) << reply;
        return inArea;
    };
    // What a lord who has the city in view is told of its tile as the shield rises and falls, without asking again.
    auto told = [&] {
        const Json pushed = bob.last("enlbp");
        if (pushed.isNull()) return int64_t{-1};
        const pb::MapData data = tilesOf(pushed);
        for (const auto& tile : data.map_data_list()) {
            if (tile.x() == city.x && tile.y() == city.y) return int64_t{tile.is_guard()};
        }
        return int64_t{-1};
    };
    EXPECT_EQ(guard(), 0);
    buy(anna, kMagicShield, 1);
    const Json used = anna.ask("ui", {{"item_id", kMagicShield}, {"item_nums", 1}, {"bag_flag", false}});
    ASSERT_FALSE(refused(used)) << used;
    EXPECT_EQ(told(), 1);
    EXPECT_EQ(guard(), 1);
    // It lasts its eight hours, and the city is open again.
    advance(8 * kHourMs + kMinuteMs);
    EXPECT_EQ(told(), 0);
    EXPECT_EQ(guard(), 0);
}

TEST_F(WorldTest, ACityShowsTheCampsThatItsLordKeepsInTheEvents) {
    Client& bob = logIn("bob");
    const world::Place city = home();
    auto camps = [&] {
        const Json reply = bob.ask("gmtd", {{"x", city.x}, {"y", city.y}, {"server_id", kServerId}});
        const Json areas =
            bob.ask("vrk", {{"cross_map_area", blocksAround(city.x, city.y)}, {"from_battle_ui", false}});
        const pb::MapData data = tilesOf(areas);
        Json inArea = Json::array();
        for (const auto& tile : data.map_data_list()) {
            if (tile.x() != city.x || tile.y() != city.y) continue;
            for (const int32_t camp : tile.user_camp_ids()) inArea.push(camp);
        }
        EXPECT_EQ(inArea, reply["map_data"].at(0)["user_camp_ids"]) << reply;
        return inArea;
    };
    EXPECT_EQ(camps(), Json::array());
    const Json joined = anna.ask("geca", {{"camp_id", 2}, {"event_id", 1}, {"event_schedule_id", events::kFestival}});
    ASSERT_EQ(joined["camp_id"].asInt(), 2) << joined;
    EXPECT_EQ(camps(), Json::array({2}));
    // She leaves it with a Letter of Leave, and her city shows no camp.
    constexpr int32_t kLetterOfLeave = 1000402;
    giveItems(anna, kLetterOfLeave, 1);
    ASSERT_FALSE(
        refused(anna.ask("geca", {{"camp_id", 0}, {"event_id", 1}, {"event_schedule_id", events::kFestival}})));
    EXPECT_EQ(camps(), Json::array());
}

// The marks of a lord's city, his event camps among them, stand above his city and not above a camp of his troops in
// the field, whose tile names him as its own.
TEST_F(WorldTest, ACampOfALordsTroopsCarriesNoneOfTheMarksOfHisCity) {
    const world::Place city = home();
    const Json joined = anna.ask("geca", {{"camp_id", 2}, {"event_id", 1}, {"event_schedule_id", events::kFestival}});
    ASSERT_EQ(joined["camp_id"].asInt(), 2) << joined;
    const pb::MapData::MapDataItem empty = emptyTileBeside(city);
    const Json camp = march(slot(0), 1, empty, {{std::to_string(kMilitia), 40}});
    ASSERT_FALSE(refused(camp)) << camp;
    advance(camp["endtime"].asInt() - camp["starttime"].asInt());

    Client& bob = logIn("bob");
    const auto seen = [&](int32_t x, int32_t y) {
        const Json reply = bob.ask("gmtd", {{"x", x}, {"y", y}, {"server_id", kServerId}});
        const pb::MapData data =
            tilesOf(bob.ask("vrk", {{"cross_map_area", blocksAround(x, y)}, {"from_battle_ui", false}}));
        for (const auto& tile : data.map_data_list()) {
            if (tile.x() == x && tile.y() == y) return std::pair(reply["map_data"].at(0), tile);
        }
        ADD_FAILURE() << "no tile at " << x << "," << y;
        return std::pair(reply["map_data"].at(0), pb::MapData::MapDataItem());
    };
    const auto [campTile, campItem] = seen(empty.x(), empty.y());
    ASSERT_EQ(campTile["type"], world::kCamp) << campTile;
    EXPECT_EQ(campTile["occupied"], anna.uid);
    EXPECT_EQ(campTile["user_camp_ids"].size(), 0u) << campTile;
    EXPECT_EQ(campItem.user_camp_ids_size(), 0);
    const auto [cityTile, cityItem] = seen(city.x, city.y);
    EXPECT_EQ(cityTile["user_camp_ids"], Json::array({2})) << cityTile;
    EXPECT_EQ(cityItem.user_camp_ids_size(), 1);
}

TEST_F(WorldTest, ARecalledMarchTurnsBackFromWhereItIsAndBringsItsTroopsHome) {
    const auto field = nearest(world::kWood);
    const Json sent = march(slot(0), 3, field, {{std::to_string(kMilitia), 50}});
    // What the march shows of itself: the resource that it goes for, the lord's sciences, a watchtower's misjudgement.
    EXPECT_EQ(sent["attachment"]["rss_id"], field.wild_rss_id());
    EXPECT_TRUE(sent["attack_science"].isObject());
    EXPECT_GE(sent["approximate_seed"].asDouble(), 0.8);
    EXPECT_LE(sent["approximate_seed"].asDouble(), 1.2);
    EXPECT_EQ(sent["beast"], "");
    EXPECT_EQ(sent["warid"], 0);
    EXPECT_EQ(sent["position_param"].asDouble(), 0);
    const int64_t length = sent["endtime"].asInt() - sent["starttime"].asInt();
    advance(length / 4);
    // Called home from its way, it takes the recall item, which she buys at its price.
    const int64_t diamonds = held(city::kDiamonds);
    const Json back = anna.ask("rt", {{"queueid", sent["id"]}});
    EXPECT_EQ(back["march_type"], 10);
    EXPECT_EQ(back["recall"], 1);
    EXPECT_EQ(held(city::kDiamonds), diamonds - 40);
    // A quarter of the way out, it walks home from three quarters of the line from the field, as long as it went.
    EXPECT_EQ(back["startX"], field.x());
    EXPECT_EQ(back["startY"], field.y());
    EXPECT_EQ(back["endX"], home().x);
    EXPECT_NEAR(back["position_param"].asDouble(), 0.75, 0.01);
    EXPECT_EQ(back["endtime"].asInt() - back["starttime"].asInt(), length / 4);
    EXPECT_TRUE(refused(anna.ask("rt", {{"queueid", sent["id"]}})));
    waitForHome(sent["id"]);
    EXPECT_EQ(troops(), 100);
    // Asked to complete, the slot names the march that is done by the type that it went out as: gatherers.
    EXPECT_EQ(anna.ask("mc", {{"queueid", sent["id"]}})["complete_marchtype"], 3);

    // Troops that gather where they went come home for nothing.
    const Json gathering = march(slot(0), 3, field, {{std::to_string(kMilitia), 50}});
    advance(gathering["endtime"].asInt() - gathering["starttime"].asInt());
    ASSERT_EQ(marchOf(anna, gathering["id"])["march_type"], 5);
    EXPECT_EQ(anna.ask("rt", {{"queueid", gathering["id"]}})["march_type"], 10);
    EXPECT_EQ(held(city::kDiamonds), diamonds - 40);
}

TEST_F(WorldTest, RefusedMarchesChangeNothing) {
    const auto field = nearest(world::kFood);
    const Json before = stateOf(anna);
    const Json militia{{std::to_string(kMilitia), 10}};
    const struct {
        const char* what;
        Json slot;
        int32_t type;
        Json troops;
    } cases[] = {
        {"more troops than the city has", slot(0), 3, {{std::to_string(kMilitia), 101}}},
        {"no troops", slot(0), 3, Json::object()},
        {"no such slot", 999999, 3, militia},
        {"a kind of march that is not sent", slot(0), 5, militia},
    };
    for (const auto& item : cases) {
        EXPECT_TRUE(refused(march(item.slot, item.type, field, item.troops))) << item.what;
        EXPECT_EQ(stateOf(anna)["army"], before["army"]) << item.what;
        EXPECT_EQ(stateOf(anna)["marches"], before["marches"]) << item.what;
    }

    // Every slot busy: the next march finds none free, and keeps its troops.
    for (int32_t index = 0; index <= kOrdinarySlots; ++index) {
        ASSERT_FALSE(refused(march(slot(index), 3, field, militia)));
    }
    const int64_t left = troops();
    EXPECT_TRUE(refused(march(slot(0), 3, field, militia)));
    EXPECT_EQ(troops(), left);
}

TEST_F(WorldTest, AMarchTakesNoMoreThanTheMarchSize) {
    const auto field = nearest(world::kFood);
    int64_t size = 0;
    game().withPlayer(anna.uid, [&](Context& c) { size = marches::marchSize(c); });
    operate(anna, "give troops", {{"troop", kMilitia}, {"count", size + 10}});
    ASSERT_GT(size, 0);
    const int64_t before = troops();
    const Json tooMany = march(slot(0), 3, field, {{std::to_string(kMilitia), size + 1}});
    EXPECT_TRUE(refused(tooMany));
    EXPECT_EQ(tooMany["response_c"].asInt(), marches::kTooManyTroops);
    EXPECT_EQ(troops(), before);
    EXPECT_FALSE(refused(march(slot(0), 3, field, {{std::to_string(kMilitia), size}})));
    EXPECT_EQ(troops(), before - size);
}

TEST_F(WorldTest, TheLordIsAwayWhileHisMarchIsOut) {
    const auto field = nearest(world::kFood);
    const Json sent = march(slot(0), 3, field, {{std::to_string(kMilitia), 10}}, true);
    ASSERT_FALSE(refused(sent));
    EXPECT_EQ(stateOf(anna)["general"]["status"].asInt(), 1);
    EXPECT_EQ(anna.last("eghi")["status"].asInt(), 1);
    waitForHome(sent["id"]);
    EXPECT_EQ(stateOf(anna)["general"]["status"].asInt(), 0);
    EXPECT_EQ(anna.last("eghi")["status"].asInt(), 0);
}

TEST_F(WorldTest, TheLordsPowerFollowsHisTroopsTrainedLostInABattleAndDismissed) {
    const auto profile = [&](const std::string& uid) { return anna.ask("gu", {{"target_id", uid}}); };
    const auto power = [&](const std::string& uid) { return profile(uid)["power"].asInt(); };
    const auto unitPower = [&](int32_t soldierId) {
        int64_t unit = 0;
        game().withPlayer(anna.uid, [&](Context& c) { unit = c.table("arms_des")[soldierId]["power"].asInt(); });
        return unit;
    };
    const int64_t militia = unitPower(kMilitia);
    const int64_t slingers = unitPower(kSlingers);
    ASSERT_GT(militia, 0);
    // A new lord's hundred militia and hundred slingers count in his power, beside his buildings; he has no traps.
    const Json counted = profile(anna.uid)["statistics"];
    EXPECT_EQ(counted["troop_power"].asInt(), 100 * militia + 100 * slingers);
    EXPECT_EQ(counted["trap_power"].asInt(), 0);
    EXPECT_EQ(counted["power_total"].asInt(), counted["building_power"].asInt() + counted["troop_power"].asInt());
    int64_t expected = power(anna.uid);

    // Troops in training add nothing until they are done; then their power is added, and the game is told.
    const Json queueId = stateOf(anna)["queue"]["training_queue"].at(0)["id"];
    const Json trained = anna.ask("st", {{"queueid", queueId}, {"soldier_id", kMilitia}, {"soldier_nums", 20}});
    ASSERT_FALSE(refused(trained)) << trained;
    EXPECT_EQ(power(anna.uid), expected);
    advance(trained["queue"]["endtime"].asInt() * kSecondMs - trained["queue"]["starttime"].asInt() * kSecondMs);
    expected += 20 * militia;
    EXPECT_EQ(anna.last("ppower")["power"].asInt(), expected);
    EXPECT_EQ(power(anna.uid), expected);

    // Troops out on a march are still the lord's. Sixty militia lose against the neighbour's city: with no beds for
    // them the fallen are dead, and so are those that the defence lost.
    const std::optional<pb::MapData::MapDataItem> neighbour = neighbourCity();
    ASSERT_TRUE(neighbour.has_value());
    const int64_t defence = power(neighbour->occupied());
    const Json attack = march(slot(0), 4, *neighbour, {{std::to_string(kMilitia), 60}});
    ASSERT_FALSE(refused(attack)) << attack;
    EXPECT_EQ(power(anna.uid), expected);
    advance(attack["endtime"].asInt() - attack["starttime"].asInt());
    EXPECT_EQ(anna.last("pba")["uid"], anna.uid);
    expected -= 60 * 3 / 10 * militia;
    EXPECT_EQ(anna.last("ppower")["power"].asInt(), expected);
    EXPECT_EQ(power(neighbour->occupied()), defence - 100 / 20 * militia - 100 / 20 * slingers);
    waitForHome(attack["id"]);
    EXPECT_EQ(power(anna.uid), expected);

    // Dismissed troops take their power with them.
    const Json dismissed = anna.ask("sd", {{"soldier_id", kMilitia}, {"soldier_nums", 10}});
    ASSERT_FALSE(refused(dismissed)) << dismissed;
    expected -= 10 * militia;
    EXPECT_EQ(anna.last("ppower")["power"].asInt(), expected);
    const Json after = profile(anna.uid)["statistics"];
    EXPECT_EQ(after["power_total"].asInt(), expected);
    EXPECT_EQ(after["troop_power"].asInt(), (100 + 20 - 18 - 10) * militia + 100 * slingers);
    EXPECT_EQ(after["general_power"].asInt(), 0);
}

}  // namespace
}  // namespace test
