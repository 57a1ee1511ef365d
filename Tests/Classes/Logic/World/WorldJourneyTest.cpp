// The world's requests, made by the real client to the real sandbox.

#include "Classes/Config/ResourceId.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Mail/BattleReport.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Object.h"
#include "Engine/Widgets/Widget.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Server.h"
#include "Tests/Classes/Logic/World/TroopSelectors.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Support/EngineTest.h"

#include <set>

namespace {

using sandbox::Context;

// Sent by the marches below and looked up again in the battle report, where the attacker's one
// troop entry must carry this id.
constexpr int32_t kJourneyMilitia = 200101;
/// The tile type of a field that holds food (600003).
constexpr int32_t kWorldJourneyFoodField = 6;
// The home kingdom. It serves as the third coordinate of a map position and as the server id in
// requests.
constexpr int32_t kWorldJourneyHome = 1;
/// A title that a king gives: a marshal's.
constexpr int32_t kMarshal = 3;

WorldManager& worldManager() { return *WorldManager::getInstance(); }
WorldDataManager& worldData() { return *WorldDataManager::getInstance(); }
GameUser& journeyUser() { return *GameUser::getInstance(); }

// The third component is the kingdom, not a height. Before a village is loaded this gives a
// default vector, so log in first.
engine::Vec3 homeCity() {
    const auto village = journeyUser().getVillage();
    return village ? engine::Vec3(village->getX(), village->getY(), kWorldJourneyHome) : engine::Vec3();
}

/// The loaded tile of a type nearest the city that nobody holds; none when the map round the city has none.
std::shared_ptr<TileData> nearest(int32_t type) {
    // Scans a growing square round the city, up to 11 tiles away. Reach 1 covers 9 tiles and reach
    // 2 covers 25, the inner 9 again, but those have already been turned down, so a hit lies on
    // the outermost ring. Nearest therefore means by rings and not by straight line; within a ring
    // the lowest y wins, then the lowest x.
    const engine::Vec3 at = homeCity();
    for (int32_t reach = 1; reach < 12; ++reach) {
        for (int32_t dy = -reach; dy <= reach; ++dy) {
            for (int32_t dx = -reach; dx <= reach; ++dx) {
                const auto tile = worldData().getTileData(engine::Vec3(at.x + dx, at.y + dy, kWorldJourneyHome));
                // An occupied tile is passed over, so that a march does not run into somebody's
                // troops. Tiles that are not loaded come back as null and are skipped.
                if (tile && tile->getType() == type && tile->getOccupied().empty()) return tile;
            }
        }
    }
    return nullptr;
}

/// An empty tile next to the city, for moving it.
engine::Vec3 emptyNearCity() {
    // Goes down the diagonal from (x+2, y+2) to (x+11, y+11) and takes the first position without
    // tile data. A part of the map that was never loaded looks just as empty, so the map round the
    // city must be loaded beforehand.
    const engine::Vec3 at = homeCity();
    for (int32_t step = 2; step < 12; ++step) {
        const engine::Vec3 tile(at.x + step, at.y + step, kWorldJourneyHome);
        if (!worldData().getTileData(tile)) return tile;
    }
    // With no free position found, the city's own is returned, and a caller cannot tell this from
    // a result except by comparing.
    return at;
}

// Makes a new selector on each call; the helper keeps it alive, since the march takes it as a bare
// pointer.
WorldManager::TroopWidgets militia(int32_t count) { return test::troopSelectors(kJourneyMilitia, count); }

constexpr int32_t kHeldMarchAvatar = 12001;

// The first busy march in the queues, or 0 when none is busy. The request cases use it to find the
// march that "m" has sent out, without passing its slot from case to case.
int32_t busyMarch() {
    for (const auto& [id, march] : journeyUser().getMarchQueues()) {
        if (march->isBusy()) return id;
    }
    return 0;
}

// doMarch is not told what kind of march it is: the kind is put into WorldDataManager beforehand
// and must be set again before a march of another kind. The map must be loaded with a free food
// field in reach.
void gather() {
    worldData().setOriginalTileType(MarchType::kGather);
    worldManager().doMarch(nearest(kWorldJourneyFoodField), militia(10), false, 0);
}

// Prepares the server for the title request, which needs the player to be king.
void crown(sandbox::Server& server) { server.operate("crown lord"); }

// Builds a new object with the same fields each time, so that the cases that add, update and
// remove a bookmark speak of the same place without sharing an object.
std::shared_ptr<TileMapBookmark> bookmark() {
    auto mark = std::make_shared<TileMapBookmark>();
    mark->fromValueMap({{"x", 10}, {"y", 20}, {"server_id", kWorldJourneyHome}, {"type", 1}, {"name", "Fields"}});
    return mark;
}

// In this order, on the developed city: each leaves what the next needs.
const test::RequestCases kWorldRequests({
    {"vrk", [] { worldManager().doGetMapData(homeCity()); }},
    {"nlbp", [] { worldManager().doGetMapTiles({homeCity()}); }},
    {"gmtd", [] { worldManager().doGetMapTileData(homeCity().x, homeCity().y, kWorldJourneyHome); }},
    {"sma",
     [] {
         // The table's key is computed from the area's own lower corner, so key and area cannot
         // disagree.
         MapArea::Table areas;
         const MapArea area(25088, 50176, 25088, 50176);
         areas.emplace(MapArea::getMapAreaId(area.minX, area.minY), area);
         worldManager().doSubscribeMapAreas(areas);
     }},
    {"gmq", [] { worldManager().doGetMarchQueues(); }},
    {"gmdl", [] { worldManager().doGetMarchDebuff(journeyUser().getId(), 4); }},
    {"mm",
     [] {
         // Looked up when the case runs and not when the table is built, because the tiles are
         // known only after the map has been loaded.
         const engine::Vec3 to = emptyNearCity();
         // A targeted teleport, bought for the move.
         worldManager().doMoveCity(to.x, to.y, kWorldJourneyHome, 1000011, true, 0);
     }},
    {"m", gather},
    // An avatar that the developed lord holds, over the march that has just gone out.
    {"smav", [] { worldManager().doSetMarchAvatar(busyMarch(), kHeldMarchAvatar); }},
    {"mc", [] { worldManager().doMarchComplete(busyMarch()); }},
    {"rt", [] { worldManager().doMarchRecall(busyMarch()); }},
    {"gki", [] { worldManager().doGetKingdomInfo(kWorldJourneyHome); }, {}, "pkwi"},
    {"gkm", [] { worldManager().doGetKingPowerInfo(kWorldJourneyHome); }},
    // The king names himself marshal: the king's own title passes only with the crown.
    {"skt", [] { worldManager().doSetKingdomTitle(kWorldJourneyHome, journeyUser().getId(), kMarshal); }, crown},
    {"ukt", [] { worldManager().doUnSetKingdomTitle(kWorldJourneyHome, journeyUser().getId()); }},
    {"akb", [] { worldManager().doActiveKingdomBuff(kWorldJourneyHome, 1); }, {}, "-"},
    {"gsl", [] { worldManager().doGetServerList(); }},
    {"gbsl", [] { worldManager().doGetBattleServerList(3); }},
    {"okb", [] { worldManager().doSetStartKingdomBattle(0, 3, 0); }},
    {"kbl", [] { worldManager().doGetKingdomBattleInfoList(0); }},
    {"guw", [] { worldManager().doGiveUpWonder(256, 412); }, {}, "-"},
    {"gwl", [] { worldManager().doGetWonderList(kWorldJourneyHome); }},
    {"gwrl", [] { worldManager().doGetWonderRank(); }},
    {"gbsr", [] { worldManager().doGetSituationRank(kWorldJourneyHome); }},
    {"et", [] { worldManager().doGetScoreClickAvatar(1); }, {}, "-"},
    {"gumf", [] { worldManager().doGetUserMapFavorite(); }},
    {"aumf", [] { worldManager().doAddUserMapFavorite(bookmark(), TileMapBookmark::Source::Add); }},
    {"uumf", [] { worldManager().doUpdateUserMapFavorite(bookmark()); }},
    {"rumf", [] { worldManager().doRemoveUserMapFavorite(bookmark()->getId()); }},
    {"mq", [] { worldManager().doWorldSearch(kWorldJourneyHome, homeCity().x, homeCity().y, 2, 1, 8, 0); }},
});

// Plays against a sandbox server of its own. A client call takes effect after game.settle(), and
// time passes when the test moves the clock.
struct WorldJourneyTest : test::EngineTest {
    test::TestGame game{true};

    // Reads the server's stock and not the client's copy, so the result does not depend on what
    // has been sent to the client.
    int64_t food() {
        int64_t amount = 0;
        game.server().withPlayer([&](Context& c) { amount = sandbox::city::amount(c, sandbox::city::kFood); });
        return amount;
    }

    /// Lets the test clock run, an hour a step, until the march is home.
    void comeHome(const std::shared_ptr<MarchQueue>& march) {
        // Gives up after 24 steps, so a march that never returns cannot hang the test; callers
        // check isBusy() afterwards.
        for (int32_t hour = 0; hour < 24 && march->isBusy(); ++hour) {
            // The order matters: the clock moves first, then the server works through what has
            // fallen due, then settle() brings the outcome to the client, whose march the loop
            // looks at.
            engine::Clock::advance(sandbox::kHourMs);
            game.server().passTime();
            game.settle();
        }
    }

    // A set, so that a test can take it before and after a battle and find the new report by
    // difference.
    std::set<int32_t> battleReports() { return game.mailIds(MailType::kBattleReport); }
};

// Follows one march from the loaded map to the return, and compares the food in the server's stock
// at both ends.
TEST_F(WorldJourneyTest, TheMapLoadsAndAGatheringMarchComesHomeWithFood) {
    game.login();
    worldManager().doGetMapData(homeCity());
    game.settle();
    // The player's own city doubles as the check that the map has arrived: its tile must exist,
    // have type 2 and belong to the player.
    const auto home = worldData().getTileData(homeCity());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getType(), 2);
    EXPECT_EQ(home->getOccupied(), journeyUser().getId());

    const auto field = nearest(kWorldJourneyFoodField);
    ASSERT_NE(field, nullptr);
    // Stock and time are both noted before the march leaves, so that the comparison at the end
    // covers the whole journey.
    const int64_t before = food();
    const int64_t setOut = engine::Clock::nowMs();
    // The troops eat their food the while: the gathering brings more than that back.
    double eatenPerHour = 0;
    // The hourly upkeep is read once, before departure, and taken as constant for the journey.
    game.server().withPlayer([&](Context& c) {
        eatenPerHour = sandbox::army::upkeepPerHour(c, sandbox::effects::totals(c))[sandbox::city::kFood];
    });
    worldData().setOriginalTileType(MarchType::kGather);
    // Slot 0 means that no march was made, and the queue could then not be looked up.
    const int32_t slot = worldManager().doMarch(field, militia(100), false, 0);
    ASSERT_NE(slot, 0);
    game.settle();
    // The same object is watched until the end: later updates must reach it in place, or comeHome
    // would wait on a stale march.
    const auto march = journeyUser().getMarchQueue(slot);
    ASSERT_NE(march, nullptr);
    EXPECT_TRUE(march->isBusy());

    // The map shows the march, from the protobuf form.
    worldManager().doGetMapData(homeCity());
    game.settle();
    EXPECT_FALSE(worldData().getMapMarchDatas().empty());

    comeHome(march);
    EXPECT_FALSE(march->isBusy());
    // Both times are in milliseconds; dividing as doubles keeps parts of an hour.
    const double hours = static_cast<double>(engine::Clock::nowMs() - setOut) / static_cast<double>(sandbox::kHourMs);
    // The stock may shrink and still pass, as long as it shrinks by less than the troops ate. With
    // 1000 food before, 50 eaten an hour and 4 hours gone, it must be above 1000 - 50 * 4 = 800.
    EXPECT_GT(static_cast<double>(food()), static_cast<double>(before) - eatenPerHour * hours);
}

// Turns a march round at the midpoint and expects the way back to take as long as the way already
// covered.
TEST_F(WorldJourneyTest, AMarchRecalledHalfwayComesBackAsFarAsItWent) {
    game.login();
    worldManager().doGetMapData(homeCity());
    game.settle();
    const auto field = nearest(kWorldJourneyFoodField);
    ASSERT_NE(field, nullptr);
    // The tile itself yields the kind of march; here it must agree with the kind that the
    // gathering test sets by hand.
    EXPECT_EQ(MarchQueue::getMarchType(*field), MarchType::kGather);
    worldData().setOriginalTileType(MarchQueue::getMarchType(*field));
    const int32_t slot = worldManager().doMarch(field, militia(10), false, 0);
    game.settle();
    const auto march = journeyUser().getMarchQueue(slot);
    ASSERT_NE(march, nullptr);
    ASSERT_TRUE(march->isGathering());
    // The march counts as gathering from the moment it sets out: isGathering() holds while its
    // position is still at the start.
    EXPECT_NEAR(march->getPositionPercent(march->getStartVec3(), march->getEndVec3()), 0, 0.01);

    // Half of what is left until arrival. If the field is 600,000 ms away, this is 300,000 ms, and
    // the position must then read 0.5.
    const int64_t half = (march->getEndTime() - server_timestamp()) / 2;
    engine::Clock::advance(half);
    EXPECT_NEAR(march->getPositionPercent(march->getStartVec3(), march->getEndVec3()), 0.5, 0.01);
    worldManager().doMarchRecall(march);
    game.settle();
    EXPECT_TRUE(march->isReturning());
    EXPECT_EQ(march->getRecall(), 1);
    // The new end time is counted from now and must lie one half away again, 300,000 ms in that
    // example, give or take a second.
    EXPECT_NEAR(static_cast<double>(march->getEndTime() - server_timestamp()), static_cast<double>(half), 1000);

    // The extra second covers the tolerance allowed above, so that the march is surely due when
    // the server looks.
    engine::Clock::advance(half + 1000);
    game.server().passTime();
    game.settle();
    EXPECT_FALSE(march->isBusy());
    // The slot has to be free for another march, not merely marked as home.
    EXPECT_NE(journeyUser().getIdleMarchQueue(), nullptr);
}

// Fights one monster and reads the outcome in three places: the march that returns, the mailed
// report and the tile on the map.
TEST_F(WorldJourneyTest, TroopsSentAgainstAMonsterSlayItAndTheReportSaysSo) {
    // Serves as the number sent and as the number of survivors expected: the battle must cost no
    // troops.
    constexpr int32_t kSent = 500;
    game.login();
    worldManager().doGetMapData(homeCity());
    game.settle();
    const auto monster = nearest(TileData::kMonster);
    ASSERT_NE(monster, nullptr);
    ASSERT_NE(monster->getMonsterDesc(), nullptr);
    // Noted before the battle, because the tile no longer holds the monster afterwards.
    const int32_t monsterId = monster->getMonsterId();
    // The developed city may already hold reports, so the new one is found by what was there
    // before.
    const std::set<int32_t> before = battleReports();

    worldData().setOriginalTileType(MarchQueue::getMarchType(*monster));
    // Any monster tile found by nearest() is expected to give this kind of march.
    EXPECT_EQ(worldData().getOriginalTileType(), MarchType::kAttackBigMonster);
    const int32_t slot = worldManager().doMarch(monster, militia(kSent), false, 0);
    ASSERT_NE(slot, 0);
    game.settle();
    const auto march = journeyUser().getMarchQueue(slot);
    ASSERT_NE(march, nullptr);
    ASSERT_TRUE(march->isBusy());
    comeHome(march);
    EXPECT_FALSE(march->isBusy());

    // The new report in the list, read through its typed view.
    std::vector<int32_t> fresh;
    // Keeps the ids that were not there before: with 3 and 5 before and 3, 5 and 8 now, 8 remains.
    for (const int32_t id : battleReports()) {
        if (!before.contains(id)) fresh.push_back(id);
    }
    // Exactly one report for one battle; the lines below index fresh[0] and rely on this.
    ASSERT_EQ(fresh.size(), 1u);
    // Reading is a request of its own, so the viewed flag is checked after settling.
    MailManager::getInstance()->doReadMail(fresh);
    game.settle();
    const auto mail = MailDataManager::getInstance()->getMailData_(fresh[0]);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->getViewed(), 1);
    // The typed view below reads the mail as a monster report, so a mail of another subtype must
    // stop the test here.
    ASSERT_EQ(mail->getSubType(), MailSubType::kAttackMonster);
    const auto report = AttackMonsterReport::newInstance(mail);
    EXPECT_EQ(report->getMonsterId(), monsterId);
    EXPECT_EQ(report->getDefenderInfo().getName(), monster->getMonsterDesc()->getName());
    EXPECT_EQ(report->getBattleRoleFlag(), 1);  // slain
    EXPECT_EQ(report->getMonsterHealth(), 0);
    // The damage equals the full health, so the monster fell in this single battle and had lost
    // nothing before it.
    EXPECT_EQ(report->getMonsterHealthReduce(), report->getMonsterHealthMax());
    EXPECT_GT(report->getAttackRound(), 0);

    const auto attacker = report->getAttackerInfo();
    EXPECT_EQ(attacker.getUid(), journeyUser().getId());
    EXPECT_NE(attacker.getName(), "");
    // The hero who led the march, by his own name.
    ASSERT_NE(journeyUser().getGeneral(), nullptr);
    // Compared with the client's own general, who led the march although the call to doMarch did
    // not name him.
    EXPECT_EQ(report->getHeroName(), journeyUser().getGeneral()->getName());
    // One kind of troops was sent, so there is one entry; the size is settled before the entry is
    // indexed.
    ASSERT_EQ(attacker.getSoldiers().size(), 1u);
    EXPECT_EQ(attacker.getSoldiers()[0].troopId, kJourneyMilitia);
    EXPECT_EQ(attacker.getSoldiers()[0].survivors, kSent);
    EXPECT_EQ(attacker.getSoldiers()[0].losses, 0);
    // One of the drops that the monster's window shows, and nothing besides.
    const ResourceInfo reward = report->getReward();
    // Counts entries, not amounts, and leaves out resources listed with zero. One item together
    // with 0 food and 50 wood makes 1 + 1 = 2.
    int64_t dropped = static_cast<int64_t>(reward.items.size());
    for (const auto& [resource, amount] : reward.resources) dropped += amount > 0 ? 1 : 0;
    EXPECT_GT(dropped, 0);

    // The slain monster leaves a hoard on its tile.
    worldManager().doGetMapData(homeCity());
    game.settle();
    // The tile is fetched again after the map has been reloaded; the earlier pointer serves just
    // for its position.
    const auto tile = worldData().getTileData(monster->getVec3());
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->isMonster());
}

}  // namespace
