/*
 * Checks how TMXConfig finds the picture, name and type of a world tile. A kingdom's area grid
 * turns the coordinates into an area id, the area's file in the kingdom's map folder turns the
 * tile into an image id, and a table row for that id gives the rest. Files are made with the
 * game's own serializers inside a temporary folder, then written to where the reader looks.
 */
#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/World/TMXConfig.h"
#include "Classes/Config/World/TmxIds_generated.h"
#include "Engine/Core/Clock.h"
#include "Tests/Classes/Config/ConfigTest.h"

namespace {

struct Terrain : test::ConfigTest {
    static constexpr int32_t kOrdinary = 399;
    // Only odd kingdoms lie on the plane, so only they have tiles.
    static constexpr int32_t kBattle = 395;
    static constexpr int32_t kOther = 397;

    Terrain() {
        engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
        serializeTMXAreaIds({{kOrdinary, {{0, 1}, {26, 2}, {1, 21}}}, {kBattle, {{3, 1}}}, {kOther, {{0, 1}}}});
        // The serializer writes to the top of the folder, but the grid is read from config, hence
        // the copy.
        folder.write("config/tmx_area_ids_01.fbb", test::readFile(folder.path() / "tmx_area_ids_01.fbb"));
        tmx.addTMXConfig({{"key", 1}, {"icon", "plain"}}, false);
        tmx.addTMXConfig({{"key", 5}, {"icon", "lake"}, {"name", "Lake"}, {"type", "stop"}, {"replace", "r"}}, false);
        // With false a key that exists is not overwritten, so image 5 stays the lake. Battle maps
        // have a table of their own, where the same key is lava.
        tmx.addTMXConfig({{"key", 5}, {"icon", "ignored"}}, false);
        tmx.addBattleTMXConfig({{"key", 5}, {"icon", "lava"}}, false);
    }

    std::string areaFile(int32_t areaId, const TmxIdMap& tiles) {
        serializeTMXIds({{areaId, tiles}});
        return test::readFile(folder.path() / ("battlemap_tmx_ids_0" + std::to_string(areaId) + ".fbb"));
    }

    static void setMap(int32_t serverId, const std::string& map, int32_t isBattle = 0) {
        BattleServerConfig::addBattleServerConfig({{"id", serverId}, {"map", map}, {"is_battle", isBattle}});
    }

    TMXConfig tmx;
};

TEST_F(Terrain, EachKingdomIsPaintedFromItsOwnGridAndFolder) {
    setMap(kBattle, "war", 1);
    setMap(kOther, "snow");
    folder.write("maps/normal/tmx_ids_01.fbb", areaFile(1, {{128'128, 5}}));
    folder.write("maps/normal/tmx_ids_02.fbb", areaFile(2, {{126'127, 6}}));
    folder.write("maps/snow/tmx_ids_01.fbb", areaFile(1, {{128'128, 7}}));
    // The bytes say area 9 while the file is named 01. A battle map accepts that; an ordinary map
    // treats such a mismatch as a bad file, as the next test shows.
    folder.write("maps/war/tmx_ids_01.fbb", areaFile(9, {{144'044, 5}}));

    EXPECT_EQ(tmx.getTMXImage(kOrdinary, 0, 0), "lake.png");
    EXPECT_EQ(tmx.getTMXName(kOrdinary, 0, 0), "Lake");
    EXPECT_EQ(tmx.getTMXType(kOrdinary, 0, 0), "stop");
    EXPECT_EQ(tmx.getTMXReplace(kOrdinary, 0, 0), "r");
    EXPECT_EQ(tmx.getTMXImageId(kOrdinary, 511, 1023), 6);
    EXPECT_EQ(tmx.getTMXImageId(kOther, 0, 0), 7);
    EXPECT_EQ(tmx.getTMXImage(kBattle, 300, 200), "lava.png");

    // Tile (0, 0) has the key 128'128, so the first area is centred on the origin: x 128 already
    // falls in the next one and x -129 lies outside. Area 21 has no file, and image 1 stands in.
    EXPECT_EQ(tmx.getTMXImageId(kOrdinary, 128, 0), 1) << "area 21";
    EXPECT_EQ(tmx.getTMXAreaId(kOrdinary, -129, 0), 0);
    EXPECT_EQ(tmx.getTMXAreaId(400, 0, 0), 0);
    EXPECT_EQ(tmx.getTMXImageId(kOrdinary, INT32_MAX, INT32_MIN), 1);
    EXPECT_EQ(tmx.getTMXImage(kOrdinary, 511, 1023), "") << "no row for image 6";
    EXPECT_EQ(tmx.getTMXType(kOrdinary, 511, 1023), "space");
    EXPECT_EQ(tmx.getTMXIcon(kOrdinary, 511, 1023), "icon_world_space0");
    EXPECT_EQ(tmx.getTMXName(kOrdinary, 512, 0), "Unknown");
    EXPECT_EQ(tmx.getTMXImage(kOrdinary, 0, 1), "plain.png");
    EXPECT_EQ(TMXConfig().getTMXImage(kBattle, 300, 200), "map_plain_01.png");
}

TEST_F(Terrain, ABadFileCountsAsMissingAndIsTriedAgainLater) {
    const std::string good = areaFile(1, {{128'128, 5}});
    flatbuffers::FlatBufferBuilder builder;
    // Two keys against one value: the buffer is well formed, but its lists cannot be paired.
    const std::vector<int32_t> keys{128'128, 0};
    const std::vector<int32_t> values{5};
    builder.Finish(Game::CreateTMXIdsDirect(builder, 1, &keys, &values));
    const std::string unpaired(reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize());

    for (const std::string& bad :
         {std::string(), good.substr(0, good.size() - 6), unpaired, areaFile(2, {{128'128, 5}})}) {
        folder.write("maps/normal/tmx_ids_01.fbb", bad);
        // A failed read is remembered for a while. Without this step the old failure would be
        // answered and the new file never looked at.
        engine::Clock::advance(1000);
        EXPECT_EQ(tmx.getTMXImageId(kOrdinary, 0, 0), 1);
    }
    folder.write("maps/normal/tmx_ids_01.fbb", good);
    EXPECT_EQ(tmx.getTMXImageId(kOrdinary, 0, 0), 1) << "not read for every tile";
    engine::Clock::advance(1000);
    EXPECT_EQ(tmx.getTMXImageId(kOrdinary, 0, 0), 5);
}

TEST_F(Terrain, TheServerCannotNameAFolderOutsideTheMaps) {
    // Valid files lie exactly where ".." and "a/b" would lead, so image 1 proves that the name was
    // refused, not that the file was missing.
    folder.write("tmx_ids_01.fbb", areaFile(1, {{128'128, 5}}));
    folder.write("maps/a/b/tmx_ids_01.fbb", areaFile(1, {{128'128, 5}}));
    for (const char* map : {"..", "a/b"}) {
        setMap(kOther, map);
        EXPECT_EQ(tmx.getTMXImageId(kOther, 0, 0), 1) << map;
    }
}

TEST_F(Terrain, EditorDocumentsBecomeIds) {
    std::string data = "0";
    for (int index = 1; index <= 129; ++index) data += "," + std::to_string(index);
    folder.write("config/world_tile_03.json", R"({"layers":[{"data":[)" + data + "]}]}");
    folder.write("config/world_topology.json", R"({"5":[4,6]})");
    tmx.loadTMXIds(3);
    tmx.loadTMXAreaIds();
    // A row has 128 cells, spaced two apart, and the second row is shifted by one. Index 129 is
    // row 1, column 1: 2 * 1000 + 2 * 1 + 1 = 2003.
    for (const auto& [tile, index] : {std::pair{0, 0}, {2, 1}, {2001, 128}, {2003, 129}}) {
        EXPECT_EQ(tmx.getTMXIds().at(3).at(tile), index);
    }
    EXPECT_EQ(tmx.getTMXAreaId(5, 128, 0), 6);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "tmx_area_ids_99.fbb"));
}

}  // namespace
