#include <gmock/gmock.h>

#include <climits>

#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WonderData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Tests/Game/GameTest.h"

namespace {

// Kingdom 1 lies in the middle of the plane.
constexpr int32_t kLeft = 49 * 512;
constexpr int32_t kBottom = 49 * 1024;

Value tile(int32_t x, int32_t y, int32_t level = 1) {
    return ValueMap{{"x", x}, {"y", y}, {"server_id", 1}, {"type", 2}, {"level", level}};
}

/// An area of kingdom 1 in plane coordinates, from its own.
Value area(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
    return ValueVector{kLeft + minX, kBottom + minY, kLeft + maxX, kBottom + maxY};
}

/// Nine areas, as a reply echoes them: these, and others far away.
ValueVector nineAreas(ValueVector areas) {
    while (areas.size() < 9) areas.push_back(ValueVector{0, 0, 0, 0});
    return areas;
}

class WorldDataManagerTest : public test::GameTest {
protected:
    WorldDataManagerTest() { GameUser::getInstance()->setWorldServerId(1); }

    void store(const ValueVector& tiles) { world->addTileDatas({{"map_data", tiles}}); }
    bool has(int32_t x, int32_t y) { return world->getTileData(engine::Vec3(x, y, 1)) != nullptr; }

    WorldDataManager* world = WorldDataManager::getInstance();
};

TEST_F(WorldDataManagerTest, AReplySweepsTheTilesOfItsAreasThatItNoLongerLists) {
    store({tile(0, 0), tile(8, 20), tile(10, 20), tile(4, 4), tile(9, 21), tile(3, 4)});
    world->addTileDatas({{"map_data", ValueVector{tile(4, 4)}}, {"cross_map_area", nineAreas({area(0, 0, 8, 20)})}});
    // The bounds belong to the area.
    EXPECT_FALSE(has(0, 0));
    EXPECT_FALSE(has(8, 20));
    EXPECT_TRUE(has(4, 4));
    EXPECT_TRUE(has(10, 20));
    EXPECT_TRUE(has(9, 21));
    // Only the points whose coordinates are both even or both odd belong to an area, however few tiles are stored.
    EXPECT_TRUE(has(3, 4));
}

TEST_F(WorldDataManagerTest, OnlyTheWholeGridOfAreasSweeps) {
    struct Case {
        const char* what;
        ValueVector areas;
        bool sweptFirst, sweptSecond;
    };
    const Value first = area(0, 0, 8, 20);
    const Value second = area(100, 100, 108, 120);
    const Case cases[] = {
        {"nine", nineAreas({first, second}), true, true},
        {"eight", ValueVector(8, first), false, false},
        {"ten", ValueVector(10, first), false, false},
        {"one of three numbers", nineAreas({first, ValueVector{kLeft + 100, kBottom + 100, kLeft + 108}}), true, false},
        {"one that is no list", nineAreas({first, 5}), true, false},
        {"one reaching past the plane", nineAreas({Value(ValueVector{INT_MIN, INT_MIN, INT_MAX, INT_MAX})}), true,
         true},
    };
    for (const Case& entry : cases) {
        world->resetAllData();
        store({tile(2, 2), tile(102, 102), tile(3, 3)});
        world->addTileDatas({{"map_data", ValueVector{tile(3, 3)}}, {"cross_map_area", entry.areas}});
        EXPECT_EQ(!has(2, 2), entry.sweptFirst) << entry.what;
        EXPECT_EQ(!has(102, 102), entry.sweptSecond) << entry.what;
        EXPECT_TRUE(has(3, 3)) << entry.what;
    }
}

TEST_F(WorldDataManagerTest, StoredTilesAreUpdatedInPlace) {
    store({tile(2, 2, 1)});
    const auto held = world->getTileData(engine::Vec3(2, 2, 1));
    ASSERT_NE(held, nullptr);
    // A new tile listed twice keeps its first record; a stored one is read twice, in order.
    store({tile(2, 2, 5), tile(2, 2, 6), tile(4, 4, 7), tile(4, 4, 8)});
    EXPECT_EQ(held->getLevel(), 6);
    EXPECT_EQ(world->getTileData(engine::Vec3(2, 2, 1)), held);
    EXPECT_EQ(world->getTileData(engine::Vec3(4, 4, 1))->getLevel(), 7);

    // A tile marked as gone is not found, but the next reply reaches the same record.
    world->resetTileData(engine::Vec3(2, 2, 1));
    EXPECT_EQ(world->getTileData(engine::Vec3(2, 2, 1)), nullptr);
    store({tile(2, 2, 9)});
    EXPECT_EQ(world->getTileData(engine::Vec3(2, 2, 1)), held);

    world->removeTileData(held->getId());
    EXPECT_FALSE(has(2, 2));
}

TEST_F(WorldDataManagerTest, WhereTheTilesOfAReplyComeFrom) {
    // A message that is no byte array hides the JSON tiles.
    world->addTileDatas({{"proto_map_data", "text"}, {"map_data", ValueVector{tile(2, 2)}}});
    EXPECT_FALSE(has(2, 2));
    // A tile without its kingdom lies in the player's.
    world->addTileDatas({{"map_data", ValueVector{ValueMap{{"x", 6}, {"y", 6}, {"type", 3}}}}});
    EXPECT_EQ(world->getTileData(engine::Vec3(6, 6, 1))->getType(), TileData::kCamp);
    // Stale points go before the new tiles come.
    store({tile(8, 8)});
    world->addTileDatas({{"map_data", ValueVector{tile(10, 10)}},
                         {"cross_map_points", ValueVector{TileData::generateId(engine::Vec3(8, 8, 1))}}});
    EXPECT_FALSE(has(8, 8));
    EXPECT_TRUE(has(10, 10));
    world->addTileDatas({{"battle_server_id", 901}});
    EXPECT_EQ(world->currentMapServerId, 901);
}

TEST_F(WorldDataManagerTest, TheMainTileOfALargeObjectIsFoundFromAnyOfItsCells) {
    ValueMap main = tile(2, 2).asValueMap();
    main["updateuid"] = "w1";
    ValueMap cell = tile(4, 4).asValueMap();
    cell["updateuid"] = "w1";
    cell["type"] = 1015;
    store({cell, main});
    ASSERT_NE(world->getParentTileData("w1"), nullptr);
    EXPECT_EQ(world->getParentTileData("w1")->getX(), 2);
    EXPECT_EQ(world->getParentTileData(""), nullptr);
}

TEST_F(WorldDataManagerTest, AResetForgetsTheMapButNotTheWonders) {
    store({tile(2, 2)});
    world->currentMapServerId = 3;
    world->battleServerName = "Arena";
    world->addWonderInfoDatas({ValueMap{{"id", 4}}});
    world->resetAllData();
    EXPECT_FALSE(has(2, 2));
    EXPECT_EQ(world->currentMapServerId, 0);
    EXPECT_EQ(world->battleServerName, "");
    EXPECT_EQ(world->getWonderInfoDatas().size(), 1u);
}

TEST_F(WorldDataManagerTest, ASearchWithoutACityEndsAtOnce) {
    GameUser::getInstance()->destroyData();
    world->onSearchStart(1, 5, 13);
    EXPECT_FALSE(world->isSearching);
    world->isSearching = true;
    world->onSearchBack(json(R"({"map_search_list": [{"x": 8, "y": 4, "server_id": 1, "type": 13}]})"));
    EXPECT_FALSE(world->isSearching);
    EXPECT_THAT(takeCommands(), testing::IsEmpty());
}

TEST_F(WorldDataManagerTest, TheLoginPutsTheMapInThePlayersKingdom) {
    test::receive("ejzh", R"({"status":0,"general":{},"queue":{"march_queue":[]},"village":{"x":3,"y":4},"resource":[],
        "user":{"id":"a","sid":7}})");
    EXPECT_EQ(world->currentMapServerId, 7);
}

}  // namespace
