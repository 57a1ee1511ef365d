/*
 * Checks the world map's rules: how kingdoms are laid out on one shared plane, how long marches
 * take and which points they pass, when the city may move and how foreign players are shown.
 * Kingdom-local positions hold x, y and the kingdom id; the cross-server controller turns them
 * into plane coordinates and back, and the march functions build on that. The fixture makes player
 * "9" at home in kingdom 1, and its helpers add configuration rows, marches and items to shared
 * singletons. A test therefore sets its data first and then asks the controller, sometimes adding
 * a second row to change the answer.
 */
#include <cmath>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/Mail/MailData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Tests/Game/GameTest.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int32_t kWorldHome = 1;
/// The kingdom in the cell right of kingdom 1's.
constexpr int32_t kEast = 7;

WorldController& world() { return *WorldController::getInstance(); }
WorldCrossServerController& plane() { return *WorldCrossServerController::getInstance(); }
GameUser& worldUser() { return *GameUser::getInstance(); }

struct WorldControllerTest : test::GameTest {
    WorldControllerTest() {
        // The rows for marches, items and the lord below carry the same id, which makes them the
        // player's own.
        worldUser().setId("9");
        worldUser().setWorldServerId(kWorldHome);
        worldUser().setOriginalWorldServerId(kWorldHome);
        // The controller loader makes it at start-up, so that its observers are there.
        WorldController::getInstance();
    }

    /// A battle-server row for the kingdom: war-zone radius and march-distance factors.
    static void kingdom(int32_t id, int32_t radius, ValueMap factors, int32_t isBattle = 0) {
        // Adding a row for an id that already has one replaces it; the march-time test relies on
        // this to change factors midway.
        BattleServerConfig::addBattleServerConfig(
            {{"id", id}, {"zone_r", radius}, {"march_distance", std::move(factors)}, {"is_battle", isBattle}});
    }

    // The end time is in milliseconds, on the same scale as server_timestamp(), and is set on the
    // stored record after the row was added.
    static void march(int32_t id, int32_t type, int32_t status, int64_t endTime) {
        worldUser().addMarchQueue({{"id", id}, {"uid", "9"}, {"march_type", type}, {"status", status}});
        worldUser().getMarchQueues().at(id)->setEndTime(endTime);
    }

    // The item id doubles as the record id, so adding the same item again changes its count
    // instead of making a second stack.
    static void item(int32_t itemId, int32_t count) {
        worldUser().addItem({{"id", itemId}, {"uid", "9"}, {"item_id", itemId}, {"item_nums", count}});
    }
};

TEST_F(WorldControllerTest, KingdomsLieOnOnePlaneInASpiralOfOddIds) {
    // A kingdom covers 512 by 1024 tiles and kingdom 1 sits at column 49, row 49: x = 49 * 512 +
    // 100 = 25188 and y = 49 * 1024 + 200 = 50376. Kingdom 3 is one row up, so its y is 1024 less.
    // Kingdom 2 has no cell and gives the zero point.
    EXPECT_EQ(plane().getAllServerTile({100, 200, 1}), Vec2(25188, 50376));
    EXPECT_EQ(plane().getAllServerTile({100, 200, 3}), Vec2(25188, 49352));
    EXPECT_EQ(plane().getAllServerTile({100, 200, 2}), Vec2(0, 0));
    // The way back keeps the fraction of a tile, which positions between tiles need.
    EXPECT_EQ(plane().getTile({25188.5F, 50376}), Vec3(100.5, 200, 1));
    // The id is plane y * 100000 + plane x, here 5037625188. That no longer fits 32 bits, hence
    // the 64-bit arithmetic from the first factor on.
    EXPECT_EQ(TileData::generateId({100, 200, 1}), int64_t{200 + 49 * 1024} * 100000 + (100 + 49 * 512));

    // From the centre the ids go one row up, then clockwise: 3 to 17 fill the ring around kingdom
    // 1, and 19 starts the next ring.
    const struct {
        int32_t kingdom, row, col;
    } cells[] = {{1, 49, 49},  {3, 48, 49},  {5, 48, 50},  {7, 49, 50},  {9, 50, 50}, {11, 50, 49},
                 {13, 50, 48}, {15, 49, 48}, {17, 48, 48}, {19, 47, 48}, {21, 47, 49}};
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.kingdom);
        const auto info = plane().getServerColRow(cell.kingdom);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->row, cell.row);
        EXPECT_EQ(info->col, cell.col);
        // A round trip through the plane must end in the same kingdom, so the table of cells and
        // its inverse have to agree.
        EXPECT_EQ(plane().getTile(plane().getAllServerTile({10, 20, cell.kingdom * 1.0})).z, cell.kingdom);
    }
    EXPECT_FALSE(plane().getServerColRow(4));
    // The spiral fills 99 * 99 = 9801 cells with odd ids, so the last one is 2 * 9800 + 1 = 19601.
    EXPECT_TRUE(plane().getServerColRow(19601));
    EXPECT_FALSE(plane().getServerColRow(19603));
    // The index is row * 100 + column, and the result holds the row first: 4950 gives 49 and 50.
    EXPECT_EQ(WorldCrossServerController::getInfoRowAndCol(4950), Vec2(49, 50));

    // A cell given beyond the spiral: a new kingdom takes it; one that has a cell keeps it, and the new cell knows it
    // too; a cell of the spiral keeps its kingdom.
    plane().initCrossServerViewInfo(4, 99, 0);
    plane().initCrossServerViewInfo(3, 99, 1);
    plane().initCrossServerViewInfo(6, 48, 49);
    const auto given = plane().getServerColRow(4);
    ASSERT_TRUE(given);
    EXPECT_EQ(Vec2(given->row, given->col), Vec2(99, 0));
    // Column 0 and row 99 put the tile at x = 0 * 512 + 10 and y = 99 * 1024 + 20.
    EXPECT_EQ(plane().getTile({10, 99 * 1024 + 20}), Vec3(10, 20, 4));
    EXPECT_EQ(plane().getServerColRow(3)->row, 48);
    // The x of 522 lies in column 1, the extra cell given to kingdom 3 above.
    EXPECT_EQ(plane().getTile({512 + 10, 99 * 1024 + 20}).z, 3);
    EXPECT_FALSE(plane().getServerColRow(6));
    EXPECT_EQ(plane().getTile(plane().getAllServerTile({10, 20, 3})).z, 3);

    // The sum 3 + 4 is odd, while the other three pairs have even sums. Those are decided by the
    // range, where x ends at 511 and y at 1023, and by the kingdom: 2 has no cell.
    EXPECT_FALSE(plane().isTileValid({3, 4, 1}));
    EXPECT_TRUE(plane().isTileValid({511, 1023, 1}));
    EXPECT_FALSE(plane().isTileValid({512, 0, 1}));
    EXPECT_FALSE(plane().isTileValid({10, 20, 2}));
}

TEST_F(WorldControllerTest, KingdomRulesFollowTheOpenedKingdomsAndTheOwnKingdom) {
    // Kingdom 3 is known but closed; kingdom 5 is opened.
    WorldDataManager::getInstance()->addWorldServerData(
        {{"list",
          ValueVector{ValueMap{{"id", 3}, {"activate_status", 0}}, ValueMap{{"id", 5}, {"activate_status", 1}}}}});
    // The own kingdom counts as opened although the list does not name it.
    EXPECT_TRUE(plane().isServerOpened(kWorldHome));
    EXPECT_FALSE(plane().isServerOpened(3));
    EXPECT_TRUE(plane().isServerClosed(3));
    EXPECT_TRUE(plane().isServerOpened(5));
    // Kingdom 9 is not in the list at all, which differs from kingdom 3: that one is known but
    // closed.
    EXPECT_FALSE(plane().hasServer(9));
    EXPECT_TRUE(plane().shouldHideWarZoneArea(3, 128, 448));
    EXPECT_FALSE(plane().shouldHideWarZoneArea(3, 384, 500));
    EXPECT_FALSE(plane().shouldHideWarZoneArea(kWorldHome, 200, 500));
    EXPECT_TRUE(plane().canAttack(Vec3(10, 10, kWorldHome)));
    // Being opened is not enough: kingdom 5 is foreign, so neither an attack nor a reinforcement
    // may go there.
    EXPECT_FALSE(plane().canAttack(Vec3(10, 10, 5)));
    // This check takes a tile id instead of a position, so the kingdom has to be worked out from
    // the plane coordinates inside the id.
    EXPECT_FALSE(plane().canReinforce(TileData::generateId({10, 10, 5})));
    // An empty tile of a closed kingdom offers no move; on a battle map every kingdom counts as opened.
    EXPECT_FALSE(plane().canShowEmptyWindow({10, 10, 3}));
    kingdom(kWorldHome, 0, {}, 1);
    // The row marks kingdom 1 as a battle kingdom, and this makes it the current map. Kingdom 3 is
    // still closed in the list, yet both answers below turn to true.
    WorldDataManager::getInstance()->currentMapServerId = kWorldHome;
    EXPECT_TRUE(plane().isServerOpened(3));
    EXPECT_TRUE(plane().canShowEmptyWindow({10, 10, 3}));
}

TEST_F(WorldControllerTest, MarchTimesSlowDownInsideTheWarZoneCircle) {
    constexpr float kSpeed = 1;
    // No factors: every march takes no time.
    kingdom(kWorldHome, 20, {});
    // The row exists but its factors are empty; the result is 0 and not a plain distance.
    EXPECT_EQ(world().getMarchTimeWithWarZone({200, 512, kWorldHome}, {300, 512, kWorldHome}, kSpeed, 0), 0);

    kingdom(kWorldHome, 20, {{"k1", 1}, {"k2", 1}, {"k5", 2}, {"k6", 1}});
    // Both ends inside the circle: the whole march at the war-zone pace.
    EXPECT_NEAR(world().getMarchTimeWithWarZone({250, 500, kWorldHome}, {262, 524, kWorldHome}, kSpeed, 0),
                2 * std::hypot(12.0, 24.0), 1e-3);
    // Across the circle: 36 tiles outside, 40 inside at half speed, 24 outside.
    EXPECT_NEAR(world().getMarchTimeWithWarZone({200, 512, kWorldHome}, {300, 512, kWorldHome}, kSpeed, 0),
                36 + 80 + 24, 1e-3);
    EXPECT_TRUE(world().isInWarZone(Vec3(200, 512, kWorldHome), Vec3(300, 512, kWorldHome)));
    // Straight up through the circle, both ends outside: not split.
    EXPECT_NEAR(world().getMarchTimeWithWarZone({256, 400, kWorldHome}, {256, 600, kWorldHome}, kSpeed, 0), 200, 1e-3);
    EXPECT_FALSE(world().isInWarZone(Vec3(100, 100, kWorldHome), Vec3(120, 140, kWorldHome)));
    // A bonus of 100 % halves the time.
    EXPECT_NEAR(world().getMarchTimeWithWarZone({100, 100, kWorldHome}, {100, 160, kWorldHome}, kSpeed, 100), 30, 1e-3);

    // k5 of 1 or less switches the slow-down off; k6 still divides the speed.
    kingdom(kWorldHome, 20, {{"k1", 1}, {"k2", 1}, {"k5", 1}, {"k6", 2}});
    // The path still crosses the circle, but the 100 tiles are all marched at 1 / k6 = half speed,
    // which makes 200.
    EXPECT_NEAR(world().getMarchTimeWithWarZone({200, 512, kWorldHome}, {300, 512, kWorldHome}, kSpeed, 0), 200, 1e-3);
}

TEST_F(WorldControllerTest, MissingSpeedFactorsDivideByNothing) {
    // k1 and k6 are divisors: a row without them must not give an endless march.
    kingdom(kWorldHome, 20, {{"k2", 1}});
    // The march is 60 tiles long at speed 1, so a time of 60 shows that the missing divisors act
    // as 1.
    const double time = world().getMarchTimeWithWarZone({100, 100, kWorldHome}, {100, 160, kWorldHome}, 1, 0);
    EXPECT_TRUE(std::isfinite(time));
    EXPECT_NEAR(time, 60, 1e-3);
    // Nor does a zero speed.
    EXPECT_EQ(world().getMarchTimeWithWarZone({100, 100, kWorldHome}, {100, 160, kWorldHome}, 0, 0), 0);
}

TEST_F(WorldControllerTest, AMarchPastTheCircleHasFourPointsInTheOrderOfTravel) {
    kingdom(kWorldHome, 20, {{"k1", 1}, {"k2", 1}});
    // The same line is marched both ways, because the two crossing points must be ordered by
    // distance from the start and not by x.
    for (const bool eastwards : {true, false}) {
        SCOPED_TRACE(eastwards);
        const Vec3 west(200, 512, kWorldHome);
        const Vec3 east(300, 512, kWorldHome);
        const MarchPath path =
            eastwards ? world().getMarchPointsWithWarZone(west, east) : world().getMarchPointsWithWarZone(east, west);
        // Stops here on any other size, since the loop below indexes four points.
        ASSERT_EQ(path.size(), 4U);
        const float base = 49 * 512;
        const std::vector<float> xs =
            eastwards ? std::vector<float>{200, 236, 276, 300} : std::vector<float>{300, 276, 236, 200};
        for (size_t at = 0; at < 4; ++at) {
            // Points are in plane coordinates, so kingdom 1's column offset of 25088 is added. A
            // float of that size has steps of about 0.002, which the tolerance allows for.
            EXPECT_NEAR(path[at].position.x, base + xs[at], 1e-2);
            // The flag is set on the two points where the path enters and leaves the circle, 236
            // and 276, and not on the ends of the march.
            EXPECT_EQ(path[at].inWarZone, at == 1 || at == 2);
        }
    }
    // A march that misses the circle stays a straight line of two points.
    EXPECT_EQ(world().getMarchPointsWithWarZone({100, 100, kWorldHome}, {150, 100, kWorldHome}).size(), 2U);
}

TEST_F(WorldControllerTest, AMarchIntoTheNextKingdomLeavesAtItsEdgeAndEntersTwoTilesOut) {
    // Unlike the calls for the war zone, this one takes plane coordinates; each leg of the result
    // then belongs to one kingdom.
    const auto legs = world().getMarchPointsWithDifferentServer(plane().getAllServerTile({400, 512, kWorldHome}),
                                                                plane().getAllServerTile({100, 512, kEast}));
    ASSERT_EQ(legs.size(), 2U);
    ASSERT_EQ(legs[0].size(), 2U);
    // Kingdom 1 ends at plane x 25599 and kingdom 7 starts at 25600. The first leg stops at local
    // x 510, plane 25598, and the second begins two tiles further on.
    EXPECT_EQ(plane().getTile(legs[0][1].position), Vec3(510, 512, kWorldHome));
    ASSERT_GE(legs[1].size(), 2U);
    EXPECT_EQ(plane().getTile(legs[1].front().position), Vec3(0, 512, kEast));
    EXPECT_EQ(plane().getTile(legs[1].back().position), Vec3(100, 512, kEast));
}

TEST_F(WorldControllerTest, TheMarchRangeIsTheKingdomsLimit) {
    worldUser().getVillage()->setX(100);
    worldUser().getVillage()->setY(100);
    // No row for the kingdom: no limit.
    EXPECT_TRUE(world().checkMarchDistance({500, 900, kWorldHome}));
    // k3 * sqrt(k4) = 50: a distance of exactly 50 passes, more is refused.
    kingdom(kWorldHome, 0, {{"k3", 25}, {"k4", 4}});
    // From (100, 100) the offsets 30 and 40 give exactly 50; one more tile in y gives about 50.8.
    EXPECT_TRUE(world().checkMarchDistance({130, 140, kWorldHome}));
    EXPECT_FALSE(world().checkMarchDistance({130, 141, kWorldHome}));
    // Another kingdom is refused before any row is read.
    EXPECT_FALSE(world().checkMarchDistance({100, 100, 3}));
}

TEST_F(WorldControllerTest, OnlyBusyMarchesThatHaveNotEndedCount) {
    const int64_t now = server_timestamp();
    // The first march is busy and ends in a minute. The second is busy but ended a minute ago, the
    // third has status 0; each fails one of the two conditions.
    march(1, 3, 1, now + 60000);
    march(2, 3, 1, now - 60000);
    march(3, 3, 0, now + 60000);
    EXPECT_EQ(world().getAvailableMarchQueueCount(), 1);
}

TEST_F(WorldControllerTest, TheCityMovesOnlyWhileTheLordIsNotAwayAndNoMarchIsOnItsWay) {
    // Lord statuses: 0 in town, 1 outside, 2 captured, 3 and 4 dead, 5 marching.
    const struct {
        int32_t status;
        bool movable;
    } lords[] = {{1, false}, {5, false}, {2, true}, {3, true}, {4, true}, {0, true}};
    for (const auto& lord : lords) {
        // Each row replaces the lord's previous status. The table ends with 0, in town, so that
        // the march added afterwards is the one thing that can hold the city.
        worldUser().addGeneral({{"target_id", "9"}, {"status", lord.status}});
        EXPECT_EQ(world().canMoveCity(false), lord.movable) << lord.status;
    }
    // A gathering march (type 3) is departing until it arrives.
    march(1, 3, 1, server_timestamp() + 60000);
    EXPECT_TRUE(world().isDepaturing(*worldUser().getMarchQueues().at(1)));
    EXPECT_FALSE(world().canMoveCity(false));
}

TEST_F(WorldControllerTest, TeleportItemsServeTheirKindsOfMove) {
    // Holding one of each keeps a missing item from being the reason for a refusal in the table,
    // except for 1000009, which is left out.
    for (const int32_t id : {1000010, 1000011, 1000012, 1000013, 1000014, 1000015, 1000016}) item(id, 1);
    // World is the kingdom the city stands in and target the one it moves to; origin matters for
    // the way back. Example: with origin 3, world 1 and target 3, item 1000011 is valid under a
    // crossing buff, although it refuses the move from 1 to 3 for a player of origin 1.
    const struct {
        int32_t item, origin, world, target;
        bool crossBuff, killing, ticket;
        bool valid;
    } cases[] = {
        {1000010, 1, 1, 1, false, false, false, true},  {1000010, 1, 1, 3, false, false, false, false},
        {1000011, 1, 1, 1, false, false, false, true},  {1000011, 1, 1, 3, false, false, false, false},
        {1000011, 3, 1, 3, true, false, false, true},  // back to the kingdom of origin
        {1000011, 1, 1, 1, false, false, true, true},   {1000012, 1, 1, 3, false, false, false, true},
        {1000012, 1, 3, 1, false, false, false, false},  // never into kingdom 1
        {1000012, 1, 1, 3, true, false, false, false},  {1000016, 1, 1, 3, false, false, true, false},
        {1000013, 1, 1, 3, false, true, false, true},  // a killing event's target
        {1000013, 1, 1, 3, false, false, false, false}, {1000013, 1, 1, 3, true, true, false, false},
        {1000014, 1, 1, 1, false, false, false, false}, {1000009, 1, 1, 1, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " to " << c.target);
        EXPECT_EQ(world().validateTeleportItem(c.item, {.origin = c.origin,
                                                        .world = c.world,
                                                        .target = c.target,
                                                        .hasCrossBuff = c.crossBuff,
                                                        .killingTarget = c.killing,
                                                        .ticket = c.ticket}),
                  c.valid);
    }
    // An item that is neither held nor on sale is never valid.
    worldUser().addItem({{"id", 1000012}, {"uid", "9"}, {"item_id", 1000012}, {"item_nums", 0}});
    EXPECT_FALSE(world().validateTeleportItem(1000012, {.origin = 1, .world = 1, .target = 3}));
}

TEST_F(WorldControllerTest, AMoveReplyMovesTheCityAcrossKingdoms) {
    // Drops what was posted earlier, so that the list taken below starts with this reply.
    posted.take();
    notify("world_move_city_ok", ValueMap{{"x", 40}, {"y", 60}, {"server_id", 3}, {"original_world_server_id", 1}});
    EXPECT_EQ(worldUser().getVillage()->getX(), 40);
    EXPECT_EQ(worldUser().getVillage()->getY(), 60);
    EXPECT_EQ(worldUser().getWorldServerId(), 3);
    const auto names = posted.take();
    // Leaves the first name out and compares the rest exactly: the notice before the move must
    // precede the one after it, with nothing else posted.
    EXPECT_THAT(std::vector<std::string>(names.begin() + 1, names.end()),
                ElementsAre("ui_world_before_cross_server_move_city", "ui_world_after_cross_server_move_city"));
    // A reply without coordinates changes nothing on the city.
    notify("world_move_city_ok", ValueMap{{"be_teleport", 0}});
    // The 40 comes from the first reply; a missing x must not be read as 0.
    EXPECT_EQ(worldUser().getVillage()->getX(), 40);
}

TEST_F(WorldControllerTest, SmallHelpersOfTheMap) {
    // Old ids pack a tile as x + y * 2000, so x is the remainder and y the quotient: 2044510 gives
    // 510 and 1022.
    EXPECT_EQ(world().getOldTileId(510, 1022), 510 + 1022 * 2000);
    EXPECT_EQ(world().getOldXById(510 + 1022 * 2000), 510);
    EXPECT_EQ(world().getOldYById(510 + 1022 * 2000), 1022);
    EXPECT_EQ(world().getWorldRssId(9, 0), 600000);
    EXPECT_EQ(world().getWorldRssId(8, 0), 600005);
    // Type 3 has no resource of its own, so the second argument decides: 0 gives -1, and another
    // value is returned unchanged.
    EXPECT_EQ(world().getWorldRssId(3, 0), -1);
    EXPECT_EQ(world().getWorldRssId(3, 42), 42);
    const struct {
        const char* text;
        Vec3 position;
    } coordinates[] = {
        {"K:12 X:100 Y:200", {100, 200, 12}},
        {"S:3X:10Y:20", {10, 20, 3}},
        {"X:10 Y:20", {0, 0, 0}},
        {"see K : 5 X: 7 Y :9 now", {7, 9, 5}},
    };
    // K and S both introduce the kingdom, spaces around letters and colons are optional, and text
    // around the coordinates is ignored. Without a kingdom the whole result is zero, even though x
    // and y are readable.
    for (const auto& c : coordinates) EXPECT_EQ(world().getCoordinate(c.text), c.position) << c.text;
    EXPECT_EQ(world().dealBattleTypeByType(10), 1);
    EXPECT_EQ(world().dealBattleTypeByType(7), 0);
    EXPECT_EQ(world().dealBattleTypeByType(60), 3);
    EXPECT_EQ(world().dealBattleTypeByType(1), 5);
    // A null march is accepted and gets the attack icon, but an empty description.
    EXPECT_EQ(world().getMarchTypeIcon(nullptr), "wt_attack_icon");
    EXPECT_EQ(world().getMarchTypeDesc(nullptr), "");
    world().setTileAnimationStatus(77, 2);
    EXPECT_EQ(world().getTileAnimationStatus(77), 2);
    // A tile whose status was never set reads as 0.
    EXPECT_EQ(world().getTileAnimationStatus(78), 0);
    EXPECT_EQ(world().isInKingdomBossZone({1, 1, kWorldHome}), -1);
}

TEST_F(WorldControllerTest, ResourceKindsAndWeightsUseTheirOwnColumns) {
    TileData diamond;
    diamond.setType(TileData::kDiamond);
    // Neither a resource nor a monster resource: kind 1, no small icon.
    EXPECT_EQ(world().getResourceType(diamond), 1);
    EXPECT_EQ(world().getSmallIcon(diamond), "");
    MarchQueue gathering;
    gathering.fromValueMap({{"id", 1}, {"uid", "9"}, {"march_type", 3}, {"target_map_type", 8}});
    // The same march is asked three times with another target map type, so the kind follows the
    // target: 8 gives 6, 9 gives 5, and 12 falls back to 1.
    EXPECT_EQ(world().getResourceType(gathering), 6);
    gathering.setTargetMapType(9);
    EXPECT_EQ(world().getResourceType(gathering), 5);
    gathering.setTargetMapType(12);
    EXPECT_EQ(world().getResourceType(gathering), 1);
    EXPECT_EQ(world().getResourceHelpMaxResouceNum(), 5);
}

TEST_F(WorldControllerTest, PlayersFromAKingdomThatAnEventTargetsAreShownAsInvaders) {
    EventDataManager::getInstance()->addEventInfoData({{"schedule_id", 1}, {"kingdoms", ValueVector{3}}});
    // The two callbacks return plain words instead of image names, so the result tells which of
    // them was chosen. Owner, buffs and kingdom are what the checks vary.
    const auto picture = [](const std::string& owner, const WorldController::CityBuffs& buffs, int32_t kingdom) {
        return world().doGetInvaderImage(
            owner, buffs, kingdom, "", 1, 0, [](int32_t, int32_t) { return std::string("own"); },
            [](int32_t, int32_t) { return std::string("invader"); });
    };
    EXPECT_EQ(picture("40", {}, 3), "invader");
    EXPECT_EQ(picture("40", {}, 5), "own");
    // The player is never an invader, whatever the kingdom.
    EXPECT_EQ(picture("9", {}, 3), "own");
    // A running cross-kingdom buff names the home kingdom that counts.
    auto buff = makeRecord<CityBuffData>(ValueMap{{"id", 1},
                                                  {"buff_type", 12200},
                                                  {"endtime", server_timestamp() / 1000 + 3600},
                                                  {"data", ValueMap{{"original_world_server_id", 3}}}});
    // Kingdom 5 alone gave "own" above; the buff's home, kingdom 3, is the event's target and
    // takes its place.
    EXPECT_EQ(picture("40", {{12200, buff}}, 5), "invader");
    // On a battle map nobody is.
    kingdom(kWorldHome, 0, {}, 1);
    WorldDataManager::getInstance()->currentMapServerId = kWorldHome;
    // Same arguments as the first check, which gave "invader"; the battle map alone changes the
    // answer.
    EXPECT_EQ(picture("40", {}, 3), "own");
    // A missing record shows the first head.
    EXPECT_EQ(world().getPlayerIcon(std::shared_ptr<MailData>()), LordInfo::getLordIcon(1));
    EXPECT_EQ(world().getPlayerBorder(std::shared_ptr<MailData>()), LordInfo::getLordBorder(1000));
}

TEST_F(WorldControllerTest, AnInvadersNumberIsThatOfTheHomeItsCrossingBuffNamesBeforeItsReturnBuff) {
    EventDataManager::getInstance()->addEventInfoData({{"schedule_id", 1}, {"kingdoms", ValueVector{3}}});
    BattleServerConfig::addBattleServerConfig({{"id", 5}, {"show_server_id", 50}});
    BattleServerConfig::addBattleServerConfig({{"id", 7}, {"show_server_id", 70}});
    // The end time is in seconds, so the millisecond clock is divided by 1000; an hour ahead keeps
    // the buff running during the test.
    const auto buff = [](int32_t type, int32_t home) {
        return ValueMap{{"id", type},
                        {"buff_type", type},
                        {"endtime", server_timestamp() / 1000 + 3600},
                        {"data", ValueMap{{"original_world_server_id", home}}}};
    };
    TileData tile;
    // Three homes compete: 5 from buff 12200, 7 from buff 12201 and 3 from the tile itself. Each
    // would give another number, so the label shows which one won.
    tile.fromValueMap({{"buff", ValueVector{buff(12200, 5), buff(12201, 7)}}});
    tile.setType(TileData::kCity);
    tile.setOccupied("40");
    tile.setOccupiedName("Edric");
    tile.setOriginalWorldServerId(3);
    tile.setServerId(kWorldHome);
    // The number is the kingdom's show_server_id, 50, and not its id, 5.
    EXPECT_EQ(world().getNickname(tile), "#50 Edric");
}

}  // namespace
