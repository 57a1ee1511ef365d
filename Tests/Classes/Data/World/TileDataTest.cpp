/*
 * Checks the geometry of the kingdoms and what a single map tile tells about itself. A kingdom's
 * number gives its cell in a grid, the cell shifts a tile onto one common plane, and tile ids are
 * packed from that plane's coordinates; the tests follow these steps in both directions. Places
 * that cannot exist must come out as empty values at each step. The later tests set a few fields
 * of a tile and read back its icon, name, remaining resource and title.
 */
#include <gmock/gmock.h>
#include <limits>

#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Tests/Game/GameTest.h"

namespace {

using Vec2 = engine::Vec2;
using Vec3 = engine::Vec3;

using TileDataTest = test::GameTest;

TEST_F(TileDataTest, KingdomsLieInRingsAroundTheFirst) {
    struct Case {
        int32_t kingdom;
        kingdom_map::Cell cell;
    };
    // Cells are {row, col}. Kingdom 1 is the centre, 3 to 17 are the eight cells around it, and 19
    // opens the next ring.
    for (const Case& entry : {Case{1, {49, 49}}, Case{3, {48, 49}}, Case{5, {48, 50}}, Case{7, {49, 50}},
                              Case{9, {50, 50}}, Case{11, {50, 49}}, Case{13, {50, 48}}, Case{15, {49, 48}},
                              Case{17, {48, 48}}, Case{19, {47, 48}}, Case{21, {47, 49}}}) {
        EXPECT_EQ(kingdom_map::cellOf(entry.kingdom), entry.cell) << entry.kingdom;
        EXPECT_EQ(kingdom_map::kingdomAt(entry.cell), entry.kingdom) << entry.kingdom;
    }
    // Just odd numbers are used, so 99 * 99 = 9801 kingdoms end at 2 * 9801 - 1 = 19601.
    EXPECT_TRUE(kingdom_map::cellOf(19601).has_value());
    EXPECT_FALSE(kingdom_map::cellOf(19603).has_value());
    EXPECT_FALSE(kingdom_map::cellOf(2).has_value());
    int32_t filled = 0;
    for (int32_t row = 0; row < kingdom_map::kCellsPerSide; ++row) {
        for (int32_t col = 0; col < kingdom_map::kCellsPerSide; ++col) filled += kingdom_map::kingdomAt({row, col}) > 0;
    }
    EXPECT_EQ(filled, 99 * 99);
}

TEST_F(TileDataTest, TilesAndPlanePointsConvertBothWays) {
    // Kingdom 1 lies in column 49 and row 49: x is 100 + 49 * 512 and y is 200 + 49 * 1024.
    // Kingdom 3 is one row lower in number, so its y is 1024 less.
    EXPECT_EQ(kingdom_map::planePoint(Vec3(100, 200, 1)), Vec2(25188, 50376));
    EXPECT_EQ(kingdom_map::planePoint(Vec3(100, 200, 3)), Vec2(25188, 49352));
    EXPECT_EQ(kingdom_map::planePoint(Vec3(100, 200, 2)), Vec2(0, 0));
    // The fraction within a tile survives the way back, and the kingdom is found from the point
    // alone.
    const Vec3 tile = kingdom_map::tileAt(Vec2(25188.5, 50376));
    EXPECT_FLOAT_EQ(tile.x, 100.5f);
    EXPECT_FLOAT_EQ(tile.y, 200);
    EXPECT_FLOAT_EQ(tile.z, 1);
    // An id is the plane's y times 100000 plus its x. The product here is above five billion, so
    // it has to be computed in 64 bits.
    EXPECT_EQ(TileData::generateId(Vec3(100, 200, 1)), (200 + 49 * 1024) * 100000LL + 100 + 49 * 512);
    EXPECT_EQ(TileData::generateId(Vec3(100, 200, 2)), 0);

    const int64_t id = TileData::generateIdByAllServerTile(Vec2(511, 1023));
    EXPECT_EQ(id, 1023 * 100000LL + 511);
    EXPECT_EQ(TileData::getAllServerTileById(id), Vec2(511, 1023));
    // The id holds no kingdom number of its own; the plane's coordinates are enough to recover the
    // kingdom and the tile within it.
    const int64_t cityId = TileData::generateId(Vec3(100, 200, 7));
    EXPECT_EQ(TileData::getXById(cityId), 100);
    EXPECT_EQ(TileData::getYById(cityId), 200);
    EXPECT_EQ(TileData::getServerIdById(cityId), 7);
    EXPECT_EQ(TileData::generateOldId(511, 1023), 511 + 1023 * 2000);

    EXPECT_TRUE(kingdom_map::isKnownTile(Vec3(511, 1023, 1)));
    EXPECT_FALSE(kingdom_map::isKnownTile(Vec3(3, 4, 1)));
    EXPECT_FALSE(kingdom_map::isKnownTile(Vec3(4, 4, 2)));
}

// A reply may name any place: one that no number or no int can hold is no tile, and lies in no kingdom of the plane.
TEST_F(TileDataTest, APlaceFarBeyondTheKingdomsIsNoTile) {
    // Above the largest 32-bit int, about 2.1e9. Converting such a float, a NaN or an infinity to
    // int is undefined in C++, so the range has to be checked before the conversion.
    const float huge = 3e9F;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinite = std::numeric_limits<float>::infinity();
    for (const Vec3 place : {Vec3(222, huge, 1), Vec3(-huge, 200, 1), Vec3(infinite, 200, 1), Vec3(100, nan, 1),
                             Vec3(-infinite, -infinite, 1)}) {
        EXPECT_FALSE(kingdom_map::isKnownTile(place)) << place.x << "," << place.y;
        // The two conversions are chained because the result of the first must itself be a point
        // that the second takes for no tile.
        EXPECT_EQ(kingdom_map::tileAt(kingdom_map::planePoint(place)), Vec3()) << place.x << "," << place.y;
        TileData::generateId(place);
    }
    for (const float kingdom : {huge, -huge, nan, infinite}) {
        EXPECT_FALSE(kingdom_map::isKnownTile(Vec3(100, 200, kingdom))) << kingdom;
        EXPECT_EQ(TileData::generateId(Vec3(100, 200, kingdom)), 0) << kingdom;
    }
    EXPECT_EQ(kingdom_map::tileAt(Vec2(huge, -huge)), Vec3());
    EXPECT_EQ(kingdom_map::tileAt(Vec2(nan, infinite)), Vec3());
}

TEST_F(TileDataTest, TheEdgesOfAKingdom) {
    // The limits are inclusive: 512 and 1024 pass, although the last column and row are 511 and
    // 1023.
    EXPECT_TRUE(TileData::TileDataXIsValid(512));
    EXPECT_TRUE(TileData::TileDataYIsValid(1024));
    EXPECT_FALSE(TileData::TileDataXIsValid(-1));
    EXPECT_FALSE(TileData::TileDataYIsValid(1025));
    EXPECT_TRUE(TileData::TileInBoundryLine(Vec3(0, 500, 1)));
    EXPECT_TRUE(TileData::TileInBoundryLine(Vec3(300, 1023, 1)));
    EXPECT_FALSE(TileData::TileInBoundryLine(Vec3(1, 1, 1)));
    GameUser::getInstance()->setWorldServerId(7);
    EXPECT_TRUE(TileData::TileInOtherServer(Vec3(1, 1, 9)));
    // The kingdom travels as a float; 7.5 still counts as kingdom 7.
    EXPECT_FALSE(TileData::TileInOtherServer(Vec3(1, 1, 7.5)));
}

TEST_F(TileDataTest, WhatATileShowsFollowsItsType) {
    TileData city;
    city.setType(TileData::kCity);
    // City icons exist for a limited range of levels: 0 is raised to 1 and 25 is lowered to 20.
    for (const auto& [level, icon] : {std::pair{0, "icon_worldmap_city1"}, std::pair{25, "icon_worldmap_city20"},
                                      std::pair{7, "icon_worldmap_city7"}}) {
        city.setLevel(level);
        EXPECT_EQ(city.getWindowIcon(), icon);
    }
    TileData tile;
    // The icon's number does not follow the type's: 8 shows res5 and 9 shows res4. A type without
    // an icon gives an empty name.
    for (const auto& [type, icon, name] :
         {std::tuple{3, "icon_worldmap_camp", "301200"}, std::tuple{8, "icon_worldmap_res5", "S105004"},
          std::tuple{9, "icon_worldmap_res4", "S105004"}, std::tuple{12, "", "S105004"}, std::tuple{13, "", "Unknown"},
          std::tuple{15, "", "Unknown"}}) {
        tile.setType(static_cast<TileData::Type>(type));
        EXPECT_EQ(tile.getWindowIcon(), icon) << type;
        EXPECT_EQ(tile.getTypeName(), name) << type;
        EXPECT_EQ(tile.getTileSize(), 1) << type;
    }
    tile.setType(TileData::kCamp);
    EXPECT_EQ(tile.getIconPath(), "map_encamp.png");
    tile.setType(TileData::kWonder);
    EXPECT_EQ(tile.getIconPath(), "map_resource_0000.png");
    tile.setType(static_cast<TileData::Type>(1001));
    EXPECT_TRUE(tile.isSubsidiary());
}

TEST_F(TileDataTest, WhatRemainsOfAResourceTile) {
    TileData tile;
    tile.setWildValue(5000);
    EXPECT_EQ(tile.getRemainValue(), 5000);
    tile.setOccupied("u");
    tile.setWildGatherSpeed(10);
    // More gathered than the tile held must give 0 and not -4000.
    tile.setWildGatherValue(9000);
    tile.setWildGatherStartTime(server_timestamp() - 1'000'000);
    EXPECT_EQ(tile.getRemainValue(), 0);
    tile.setWildGatherValue(1200.5);
    // 5000 - 1200.5 is 3799.5, which comes out as the whole number 3800.
    EXPECT_EQ(tile.getRemainValue(), 3800);
}

TEST_F(TileDataTest, ATitleIsLookedUpByItsKingdom) {
    TileData tile;
    tile.fromValueMap(json(R"({"kingdom_titles": [{"kingdom_title": 9, "world_server_id": 5},
        {"kingdom_title": 3, "world_server_id": 5}, {"kingdom_title": 1, "world_server_id": 8}]})"));
    // Kingdom 5 is listed twice and the later entry, 3, replaces the 9. A kingdom that is not
    // listed has title 0.
    EXPECT_EQ(tile.getKingdomTitle(5), 3);
    EXPECT_EQ(tile.getKingdomTitle(6), 0);
}

}  // namespace
