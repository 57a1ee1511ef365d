// The world manager's map areas, its map requests and the handlers that feed the world store.

#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Engine/Core/Clock.h"
#include "Tests/Classes/Data/World/MarchBytes.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;

// Follows map areas from the moment a view asks for them until the server's answer lands in the
// world store. Areas are snapped to blocks, queued in the manager and sent together by asyncSend,
// while tile requests and subscriptions leave at once. Replies are then injected with
// test::receive, and the tests check the stored tiles and marches along with the posted events.
// The manager, the world store and the user are shared singletons, so the order of calls within a
// test matters. The player's world server is 1.
struct WorldManagerTest : test::GameTest {
    WorldManagerTest() { GameUser::getInstance()->setWorldServerId(1); }

    /// The one request sent since the last look.
    ValueMap sent(const std::string& command) {
        // Empties the record, so a test can follow this with a check that nothing more was sent.
        const auto requests = socket->takeSent();
        EXPECT_EQ(requests.size(), 1U);
        // EXPECT_EQ does not stop the test, so an empty list must return here before requests[0]
        // is read.
        if (requests.empty()) return {};
        EXPECT_EQ(requests[0].getCommand(), command);
        EXPECT_FALSE(requests[0].getAsync());
        return requests[0].getParams();
    }

    static std::string text(const Value& value) { return RapidJSONUtil::getJsonString(value); }

    WorldManager* manager = WorldManager::getInstance();
};

TEST_F(WorldManagerTest, EveryWorldReplyAndPushHasItsHandler) {
    const auto handled = ExtensionHandler::getInstance()->getCommands();
    for (const char* command : {"enl",   "enlbp", "em",    "emc",  "pbi",  "ert",   "emm",    "evrk", "esma", "egwl",
                                "egwrl", "egumf", "esumf", "pmc",  "pmu",  "pba",   "pkwi",   "eskt", "eukt", "egsl",
                                "egbsl", "pbsf",  "aumf",  "rumf", "uumf", "egbsr", "pmmq",   "pemq", "egmq", "egmtd",
                                "egmdl", "egkm",  "esmav", "eokb", "ekbl", "emq",   "eomaasc"})
        EXPECT_TRUE(std::ranges::find(handled, command) != handled.end()) << command;
    // The reply name egki is deliberately checked to be absent from the handlers.
    EXPECT_TRUE(std::ranges::find(handled, "egki") == handled.end());
}

// Blocks are 8 tiles wide and 20 high. The point (5, 37) lies in columns 0 to 8 and rows 20 to 40,
// so its area becomes [0, 20, 8, 40].
TEST_F(WorldManagerTest, AnAreaIsTheWholeBlockThatHoldsItsCornerCutToThePlane) {
    struct Case {
        std::array<int32_t, 4> given, block;
    };
    // The second case starts below zero and lands in the first block. The third lies past the far
    // corner and shrinks to the single point (50688, 101376). In the last, the lower corner moves
    // from (17, 45) down to (16, 40), while 40 and 100 already lie on block borders and stay.
    const Case cases[] = {
        {{5, 37, 5, 37}, {0, 20, 8, 40}},
        {{-3, -7, -3, -7}, {0, 0, 8, 20}},
        {{50690, 101380, 50690, 101380}, {50688, 101376, 50688, 101376}},
        {{17, 45, 40, 100}, {16, 40, 40, 100}},
    };
    for (const Case& entry : cases) {
        const MapArea area(entry.given[0], entry.given[1], entry.given[2], entry.given[3]);
        EXPECT_EQ((std::array{area.minX, area.minY, area.maxX, area.maxY}), entry.block) << entry.given[0];
        // A fresh area counts as not yet sent.
        EXPECT_FALSE(area.requested);
    }
}

TEST_F(WorldManagerTest, TheViewsBlocksLeaveInOneBatchAndOnlyOnce) {
    const MapViewBounds block{800, 2000, 808, 2020};
    manager->addMapAreaRequest(block);
    // Adding a waiting block again changes nothing; the batch below holds it once.
    manager->addMapAreaRequest(block);
    manager->addMapAreaRequest({808, 2000, 816, 2020});
    manager->addMapAreaRequest({-8, 0, 0, 20});  // off the plane
    // Starts at x 50696, past the plane's last column 50688, so it is not queued.
    manager->addMapAreaRequest({50696, 0, 50704, 20});
    // This block has not gone out yet, so removing it takes it out of the batch.
    manager->removeMapAreaRequest({808, 2000, 816, 2020});
    EXPECT_TRUE(manager->hasMapArea(block));
    // Queued and requested are separate states: a block is held from its addition but counts as
    // requested only after asyncSend.
    EXPECT_FALSE(manager->isMapAreaRequested(block));

    // The flag is set on the manager beforehand and travels with the batch as from_battle_ui.
    manager->fromBattleUI = true;
    manager->asyncSend();
    const ValueMap batch = sent("vrk");
    EXPECT_EQ(text(batch.at("cross_map_area")), "[[800,2000,808,2020]]");
    EXPECT_TRUE(batch.at("from_battle_ui").asBool());
    EXPECT_TRUE(manager->isMapAreaRequested(block));
    // The block is already marked as requested, so there is nothing left to send and no empty
    // request goes out.
    manager->asyncSend();
    EXPECT_TRUE(socket->takeSent().empty());

    // A block that went out stays; once 100 ms have passed, the next addition purges it and asks again.
    manager->removeMapAreaRequest(block);
    EXPECT_TRUE(manager->hasMapArea(block));
    // Moves the clock by 150 ms, past the 100 ms limit, without any real waiting.
    engine::Clock::advance(150);
    manager->addMapAreaRequest(block);
    EXPECT_FALSE(manager->isMapAreaRequested(block));
    manager->asyncSend();
    EXPECT_EQ(sent("vrk")["cross_map_area"].asValueVector().size(), 1U);

    // A login forgets the held blocks, so the view can ask for them afresh.
    manager->onUserLogin();
    EXPECT_FALSE(manager->hasMapArea(block));
}

TEST_F(WorldManagerTest, BlocksWhereNoKingdomLiesKeepKeysOfTheirOwn) {
    // The far edge of the plane lies in no kingdom's cell.
    manager->addMapAreaRequest({50688, 0, 50688, 20});
    // Both blocks lie on the plane's last column and differ only in their rows. If they shared a
    // key, the second would be taken for a duplicate and the batch would hold one area.
    manager->addMapAreaRequest({50688, 20, 50688, 40});
    EXPECT_TRUE(manager->hasMapArea({50688, 20, 50688, 40}));
    manager->asyncSend();
    EXPECT_EQ(sent("vrk")["cross_map_area"].asValueVector().size(), 2U);
}

TEST_F(WorldManagerTest, MapDataAroundATileTakesThePlaceOfTheQueuedBlocks) {
    manager->addMapAreaRequest({800, 2000, 808, 2020});
    // Asks for the 3 by 3 blocks around the tile at once and discards the block queued before it.
    manager->doGetMapData(kingdom_map::tileAt({0, 0}));
    const ValueVector areas = sent("vrk")["cross_map_area"].asValueVector();
    ASSERT_EQ(areas.size(), 9U);
    // The tile's own block is the middle entry, index 4. The neighbour up and to the left would
    // lie off the plane and is cut to the same block, so the request does hold repeats. The last
    // entry is one block further in both directions.
    EXPECT_EQ(text(areas[0]), "[0,0,8,20]");
    EXPECT_EQ(text(areas[4]), "[0,0,8,20]");
    EXPECT_EQ(text(areas[8]), "[8,20,16,40]");
    // Sends nothing, which shows that the earlier block is gone and not merely delayed.
    manager->asyncSend();
    EXPECT_TRUE(socket->takeSent().empty());
}

TEST_F(WorldManagerTest, TilesAndSubscriptionsSendWhatTheyAreGiven) {
    // Empty input sends no request at all.
    manager->doGetMapTiles({});
    manager->doSubscribeMapAreas({});
    EXPECT_TRUE(socket->takeSent().empty());

    const engine::Vec3 tile(10, 20, 1);
    manager->doGetMapTiles({tile});
    // A point travels as the single number that TileData::generateId makes from x, y and server.
    EXPECT_EQ(sent("nlbp")["cross_map_points"].asValueVector().at(0).asLongLong(), TileData::generateId(tile));

    // One block under two keys goes once.
    manager->doSubscribeMapAreas({{1, MapArea(8, 20, 16, 40)}, {2, MapArea(9, 21, 9, 21)}, {3, MapArea(0, 0, 8, 20)}});
    EXPECT_EQ(sent("sma")["cross_map_area"].asValueVector().size(), 2U);

    manager->doGetMapTileData(3, 5, 1);
    const ValueMap tileData = sent("gmtd");
    EXPECT_EQ(text(ValueVector{tileData.at("x"), tileData.at("y"), tileData.at("server_id")}), "[3,5,1]");
}

// The server may echo areas of any bounds: those beyond the plane, even at the ends of an int, hold no tile.
TEST_F(WorldManagerTest, AnAreaBeyondThePlaneSweepsNothing) {
    // In both areas a minimum exceeds its maximum, and the bounds reach the limits of a 32-bit
    // integer, where adding a block's width would overflow.
    std::string areas = "[2147483647,50440,25320,50460],[25304,-2147483648,-2147483648,2147483647]";
    // Seven more areas bring the reply to nine, the number that a request around a tile sends.
    // None of them covers the tile (4, 6), which therefore has to stay in the store.
    for (int i = 0; i < 7; ++i) areas += ",[25304,50440,25312,50460]";
    test::receive("evrk", R"({"map_data":[{"x":4,"y":6,"server_id":1,"type":2}],"cross_map_area":[)" + areas + "]}");
    EXPECT_TRUE(WorldDataManager::getInstance()->getTileData(engine::Vec3(4, 6, 1)));
}

TEST_F(WorldManagerTest, MapRepliesFillTheStoreAndTellTheMap) {
    // The player is 9 and the march belongs to 40, so it is stored as somebody else's march.
    GameUser::getInstance()->setId("9");
    const std::string marches = R"("march_data":[{"id":2,"uid":"40","march_type":4,"status":1,"endtime":)" +
                                std::to_string(server_timestamp() + 60'000) + "}]";
    test::receive("evrk", R"({"map_data":[{"x":4,"y":6,"server_id":1,"type":2}],)" + marches + "}");
    EXPECT_THAT(posted.take(), ElementsAre("world_map_data_update"));
    EXPECT_TRUE(WorldDataManager::getInstance()->getTileData(engine::Vec3(4, 6, 1)));
    // Marches on the map are keyed by owner and id, so id 2 of user 40 is "40_2".
    EXPECT_TRUE(WorldDataManager::getInstance()->getMapMarchData("40_2"));

    // Five replies post three events between them, so not each reply tells the map.
    test::receive("enlbp", R"({"map_data":[]})");
    test::receive("enl", R"({"map_data":[]})");
    test::receive("egmtd", R"({"x":4,"y":6,"client_type":1,"map_data":[]})");
    test::receive("egmtd", R"({"x":4,"y":6,"map_data":[]})");
    test::receive("esma", "{}");
    EXPECT_THAT(posted.take(),
                ElementsAre("world_map_tiles_update", "world_map_data_update", "world_map_one_tile_data"));

    // A push without queues is ignored. The next one names march 2 of user 40 and removes it from
    // the map, so the two pushes post one event.
    test::receive("pemq", R"({"other":1})");
    test::receive("pemq", R"({"queues":[{"id":2,"uid":"40"}]})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_world_map_march_queue_updated"));
    EXPECT_FALSE(WorldDataManager::getInstance()->getMapMarchData("40_2"));
}

TEST_F(WorldManagerTest, MarchPushesInProtobufReachTheMap) {
    // Together with the clock's present reading this difference makes 1,000,000. The pushed end
    // time of 1,200,000 therefore lies 200 seconds ahead.
    GameUser::getInstance()->setTimeDiff(1'000'000 - engine::Clock::nowMs());
    // Marches in protobuf form enter the store first; the push that follows uses JSON, and its
    // march 3 of user 9 has to be found with the pushed end time.
    WorldDataManager::getInstance()->addMarchQueues({{"proto_march_data", test::marchBytes()}});
    test::receive("pmmq", R"({"march_data":[{"id":3,"uid":"9","march_type":4,"status":1,"endtime":1200000}]})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_world_map_march_queue_updated"));
    EXPECT_EQ(WorldDataManager::getInstance()->getMapMarchData("9_3")->getEndTime(), 1'200'000);
}

}  // namespace
