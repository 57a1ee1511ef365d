// Scouting, rallies, reinforcements and caravans: the real client's requests against the real sandbox.

#include <set>
#include <vector>

#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MarchReports.h"
#include "Classes/Data/Mail/ScoutReport.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Object.h"
#include "Engine/Widgets/Widget.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/World.h"
#include "Sandbox/Refusal.h"
#include "Sandbox/Server.h"
#include "Tests/Classes/Logic/World/TroopSelectors.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Support/EngineTest.h"

namespace {

using sandbox::Context;
using sandbox::Json;

constexpr int32_t kMarchesMilitia = 200101;
constexpr int32_t kMarchesHome = 1;
constexpr int32_t kRallyBanner = 1000060;
/// The seeded open alliance that the player joins, and another one.
constexpr char kAlliance[] = "1";
constexpr char kOtherAlliance[] = "2";
constexpr int32_t kShortestRally = 0;
/// The letter that tells an ally what a caravan brought.
constexpr int32_t kResourcesArrived = 38;

WorldManager& marchWorld() { return *WorldManager::getInstance(); }
WorldDataManager& worldMap() { return *WorldDataManager::getInstance(); }
AllianceManager& alliances() { return *AllianceManager::getInstance(); }
AllianceDataManager& marchAllianceStore() { return *AllianceDataManager::getInstance(); }
GameUser& marchUser() { return *GameUser::getInstance(); }

WorldManager::TroopWidgets marchTroops(int32_t count) { return test::troopSelectors(kMarchesMilitia, count); }

engine::Vec3 vec(const sandbox::world::Place& place) { return engine::Vec3(place.x, place.y, place.serverId); }

// --- The server's side.

/// The lord is in the alliance, having joined it as its join button does, unless he is in one already.
void enlist(sandbox::Server& server, const std::string& uid, const std::string& alliance) {
    bool inOne = false;
    server.withPlayer([&](Context& c) {
        Context lord = c.as(uid);
        inOne = !sandbox::alliance::allianceOf(lord).empty();
    });
    if (inOne) return;
    server.askAs(uid, "ja", {{"alliance_id", alliance}, {"from_invited_letter_id", 0}, {"invite_uid", ""}});
    // The player's game hears of its alliance, as the join's reply would tell it.
    server.withPlayer([&](Context& c) {
        if (c.uid == uid) sandbox::alliance::tell(c);
    });
}

/// Another member of the player's alliance, and a lord of none, in the player's kingdom.
std::string otherMember(Context& c) {
    for (const std::string& uid : sandbox::alliance::membersOf(c, sandbox::alliance::allianceOf(c))) {
        if (uid != c.uid) return uid;
    }
    return {};
}

/// A lord of no alliance but the one named; with `developed`, one who has a war hall to call rallies from.
std::string loneLord(Context& c, bool developed, const std::string& but = {}) {
    for (const std::string& uid : c.getPlayerIds()) {
        Context other = c.as(uid);
        if (uid != c.uid && uid != but && sandbox::alliance::allianceOf(other).empty() &&
            (!developed || sandbox::city::level(other, 101300) > 0))
            return uid;
    }
    return {};
}

sandbox::world::Place cityOf(Context& c, const std::string& uid) {
    Context other = c.as(uid);
    return sandbox::world::cityOf(other);
}

/// A player's first free slot.
Json idleSlot(Context& c, const std::string& uid) {
    Context other = c.as(uid);
    for (const Json& slot : sandbox::marches::slots(other)) {
        if (slot["status"].asInt() == 0) return slot["id"];
    }
    return {};
}

Json marchTo(const sandbox::world::Place& place, const Json& slot, int32_t type, const Json& extra) {
    return Json{{"queueid", slot},
                {"march_type", type},
                {"endX", place.x},
                {"endY", place.y},
                {"to_server", place.serverId},
                {"general", false},
                {"march_content", {{std::to_string(kMarchesMilitia), 10}}}}
        .with(extra);
}

/// Every march of the player is called back, as its recall button does, and the clock runs until all are home.
void bringHome(sandbox::Server& server) {
    const std::string player = test::playerOf(server);
    const auto busySlots = [&] {
        std::vector<Json> busy;
        server.withPlayer([&](Context& c) {
            for (const Json& march : sandbox::marches::slots(c)) {
                if (march["status"].asInt() == sandbox::marches::kBusy) busy.push_back(march);
            }
        });
        return busy;
    };
    for (const Json& march : busySlots()) {
        try {
            server.askAs(player, "rt", {{"queueid", march["id"]}});
        } catch (const sandbox::Refusal&) {
            // On its way home already, or waiting in a rally that goes on without it: time brings it home.
        }
    }
    for (int32_t minute = 0; minute < 24 * 60 && !busySlots().empty(); ++minute) {
        engine::Clock::advance(sandbox::kMinuteMs);
        server.passTime();
    }
}

// --- The client's side.

/// What the server did by `bringHome`, for a client that has not heard it yet.
void knowAllHome() {
    for (const auto& [id, march] : marchUser().getMarchQueues()) {
        marchUser().addMarchQueue({{"id", id},
                                   {"uid", march->getUID()},
                                   {"identity", static_cast<int32_t>(march->getIdentity())},
                                   {"status", 0},
                                   {"march_type", 0}});
    }
}

std::shared_ptr<AllianceWarData> warLedBy(bool me) {
    const auto wars = marchAllianceStore().getAllianceWarDatas();
    if (!wars) return nullptr;
    for (const auto& [id, war] : *wars) {
        if (war && war->isTeamRally() && war->isAttackLeader() == me) return war;
    }
    return nullptr;
}

std::shared_ptr<AllianceWarData> defence() {
    const auto wars = marchAllianceStore().getAllianceWarDatas();
    if (!wars) return nullptr;
    // The defence of the player's own alliance, whatever rallies it leads against others.
    for (const auto& [id, war] : *wars) {
        if (war && war->isTeamDefense() && war->getDefenderAllianceId() == marchAllianceStore().getMyAllianceId())
            return war;
    }
    return nullptr;
}

int32_t warId(const std::shared_ptr<AllianceWarData>& war) { return war ? war->getId() : 0; }

/// The places that the cases below use, found on the server.
struct Places {
    std::string rivalUid;
    /// The member whose rally the player joins.
    std::string rallyLeaderUid;
    sandbox::world::Place rival;
    sandbox::world::Place member;
    std::string memberUid;
};
Places& places() {
    static Places known;
    return known;
}

/// The rally that the other member called, whatever other rallies the alliance has.
std::shared_ptr<AllianceWarData> calledRally() {
    const auto wars = marchAllianceStore().getAllianceWarDatas();
    if (!wars) return nullptr;
    for (const auto& [id, war] : *wars) {
        if (war && war->isTeamRally() && war->getAttackerUserId() == places().rallyLeaderUid) return war;
    }
    return nullptr;
}

void arrangeAlliance(sandbox::Server& server) {
    enlist(server, test::playerOf(server), kAlliance);
    bringHome(server);
    server.withPlayer([](Context& c) {
        places().rivalUid = loneLord(c, false);
        places().rival = cityOf(c, places().rivalUid);
        places().memberUid = otherMember(c);
        places().member = cityOf(c, places().memberUid);
    });
}

/// A lord of no alliance joins `alliance` and calls a rally against the city at `target`.
void callsARally(sandbox::Server& server, const std::string& lord, const std::string& alliance,
                 const sandbox::world::Place& target) {
    enlist(server, lord, alliance);
    Json call;
    server.withPlayer([&](Context& c) { call = marchTo(target, idleSlot(c, lord), 16, {{"rally_time_index", 4}}); });
    server.askAs(lord, "m", call);
}

/// A lord joins the alliance and calls a rally against the lone lord's city.
void anotherCallsARally(sandbox::Server& server) {
    std::string alliance;
    server.withPlayer([&](Context& c) {
        places().rallyLeaderUid = loneLord(c, true, places().rivalUid);
        alliance = sandbox::alliance::allianceOf(c);
    });
    callsARally(server, places().rallyLeaderUid, alliance, places().rival);
}

/// A lord of another alliance calls a rally against the member's city.
void aRivalRalliesAgainstTheMember(sandbox::Server& server) {
    std::string rival;
    server.withPlayer([&](Context& c) { rival = loneLord(c, true, places().rivalUid); });
    callsARally(server, rival, kOtherAlliance, places().member);
}

void giveBanner(sandbox::Server& server) { test::giveItems(server, kRallyBanner, 1); }

std::shared_ptr<TileData> rivalTile() { return worldMap().getTileData(vec(places().rival)); }

// In this order: each leaves what the next needs. What the server pushes while a case is arranged reaches the client
// only after the case, so a war that a case needs is called while the one before it is arranged.
const test::RequestCases kAlliedMarchRequests({
    {"vrk", [] { marchWorld().doGetMapData(vec(places().rival)); }, arrangeAlliance},
    {"s", [] { BattleManager::getInstance()->doScout(TileData::generateId(vec(places().rival))); }},
    {"m",
     [] {
         knowAllHome();
         marchWorld().doTeamAttack(rivalTile(), kShortestRally, marchTroops(10), false);
     },
     [](sandbox::Server& server) {
         bringHome(server);
         giveBanner(server);
     }},
    // The leader, in his rally already, unlocks a slot for anyone.
    {"eatml", [] { alliances().doUnlockTeamAttack(warLedBy(true), kRallyBanner, 1, 0); }},
    {"atd", [] { alliances().doDismissAllianceTroops(warId(warLedBy(true))); }, anotherCallsARally},
    {"m",
     [] {
         knowAllHome();
         marchWorld().doJoinTeamAttack(calledRally(), marchTroops(10), false);
     },
     bringHome},
    {"atr", [] { alliances().doRecallAllianceTroops(warId(calledRally())); }},
    {"m",
     [] {
         knowAllHome();
         const auto at = places().member;
         marchWorld().doReinforce(places().memberUid, at.x, at.y, at.serverId, marchTroops(10), false);
     },
     [](sandbox::Server& server) {
         bringHome(server);
         aRivalRalliesAgainstTheMember(server);
     }},
    {"m",
     [] {
         knowAllHome();
         marchWorld().doReinforceTeamDefense(defence(), marchTroops(10), false);
     },
     bringHome},
    {"rh",
     [] {
         knowAllHome();
         alliances().doResourceHelp(vec(places().member), {{600003, 100}});
     },
     bringHome},
});

struct WorldMarchesJourneyTest : test::EngineTest {
    test::TestGame game{true};

    void SetUp() override {
        game.login();
        alliances().doJoinAlliance(kAlliance, 0, "");
        game.settle();
        ASSERT_TRUE(marchAllianceStore().hasAlliance());
        game.server().withPlayer([&](Context& c) {
            rival = cityOf(c, loneLord(c, false));
            memberUid = otherMember(c);
            member = cityOf(c, memberUid);
        });
        ASSERT_FALSE(memberUid.empty());
    }

    engine::Vec3 home() {
        const auto village = marchUser().getVillage();
        return engine::Vec3(village->getX(), village->getY(), kMarchesHome);
    }
    void pass(int64_t milliseconds) {
        engine::Clock::advance(milliseconds);
        game.server().passTime();
        game.settle();
    }
    /// Lets the clock run, a minute a step, until the test holds.
    void passUntil(const std::function<bool()>& done, const std::string& what) {
        for (int32_t minute = 0; minute < 24 * 60 && !done(); ++minute) pass(sandbox::kMinuteMs);
        EXPECT_TRUE(done()) << what;
    }
    void comeHome(const std::shared_ptr<MarchQueue>& march) {
        passUntil([&] { return !march->isBusy(); }, "the march came home");
    }
    int64_t serverFood(const std::string& uid) {
        // His city's production comes in as he asks for his resources, so that a look finds it settled.
        game.server().askAs(uid, "syncr");
        int64_t amount = 0;
        game.server().withPlayer([&](Context& c) {
            Context owner = c.as(uid);
            amount = sandbox::city::amount(owner, sandbox::city::kFood);
        });
        return amount;
    }
    std::set<int32_t> battleReports() { return game.mailIds(MailType::kBattleReport); }
    /// The reports of help between allies, in the alliance's folder.
    std::set<int32_t> allianceReports() { return game.mailIds(MailType::kAlliance); }
    /// The new reports of a kind in a folder since `before`, read.
    std::vector<MailData::Ptr> newReports(const std::set<int32_t>& before, int32_t subtype,
                                          MailType folder = MailType::kBattleReport) {
        std::vector<int32_t> fresh;
        for (const int32_t id : game.mailIds(folder)) {
            if (!before.contains(id)) fresh.push_back(id);
        }
        MailManager::getInstance()->doReadMail(fresh);
        game.settle();
        std::vector<MailData::Ptr> found;
        for (const int32_t id : fresh) {
            const auto mail = MailDataManager::getInstance()->getMailData_(id);
            if (mail && mail->getSubType() == subtype) found.push_back(mail);
        }
        return found;
    }

    sandbox::world::Place rival;
    sandbox::world::Place member;
    std::string memberUid;
};

TEST_F(WorldMarchesJourneyTest, ScoutsSeeAnotherLordsCityAndReport) {
    marchWorld().doGetMapData(vec(rival));
    game.settle();
    const auto tile = worldMap().getTileData(vec(rival));
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->isCity());
    const std::set<int32_t> before = battleReports();

    BattleManager::getInstance()->doScout(TileData::generateId(vec(rival)));
    game.settle();
    std::shared_ptr<MarchQueue> march;
    for (const auto& [id, queue] : marchUser().getMarchQueues()) {
        if (queue->isScouting()) march = queue;
    }
    ASSERT_NE(march, nullptr);
    EXPECT_TRUE(march->getMarchContent().empty());
    comeHome(march);

    const auto reports = newReports(before, MailSubType::kScout);
    ASSERT_EQ(reports.size(), 1u);
    const auto report = ScoutReport::newInstance(reports[0]);
    EXPECT_EQ(report->getTargetNickname(), tile->getOccupiedName());
    EXPECT_EQ(report->getTileType(), TileData::kCity);
    EXPECT_FALSE(report->getTroop().empty());
    EXPECT_FALSE(report->getBuildings().empty());
    EXPECT_FALSE(report->getLordInfo().name.empty());
    EXPECT_GT(report->getResource().resources.at(600003), 0);
}

TEST_F(WorldMarchesJourneyTest, ARallyWithASecondMemberMarchesStrikesAndReports) {
    marchWorld().doGetMapData(vec(rival));
    game.settle();
    const std::set<int32_t> before = battleReports();
    const int32_t slot =
        marchWorld().doTeamAttack(worldMap().getTileData(vec(rival)), kShortestRally, marchTroops(40), false);
    ASSERT_NE(slot, 0);
    game.settle();
    const auto leading = marchUser().getMarchQueue(slot);
    ASSERT_TRUE(leading->isLeader());
    const auto war = warLedBy(true);
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(war->getMemberCount(), 0);

    // The second member answers the call from his own city.
    Json call;
    game.server().withPlayer([&](Context& c) {
        call = marchTo(cityOf(c, c.uid), idleSlot(c, memberUid), 15, {{"warid", war->getId()}});
    });
    const Json joined = game.server().askAs(memberUid, "m", call);
    EXPECT_EQ(joined["march_type"], 15) << joined;
    game.settle();
    EXPECT_EQ(war->getMemberCount(), 1);
    ASSERT_EQ(war->getAttackerAllianceMembers().size(), 2u);

    passUntil([&] { return leading->isTeamAttack(); }, "the rally left");
    EXPECT_EQ(leading->getEndVec3(), vec(rival));
    passUntil([&] { return leading->isTeamAttackReturning(); }, "the rally struck");
    EXPECT_EQ(marchAllianceStore().getAllianceWarData(war->getId()), nullptr);
    comeHome(leading);

    const auto reports = newReports(before, MailSubType::kBattle);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(try_get_int_value(reports[0]->getParam(), "battle_type"), 2);
}

TEST_F(WorldMarchesJourneyTest, TroopsAndACaravanReachAnAlly) {
    const int32_t slot =
        marchWorld().doReinforce(memberUid, member.x, member.y, member.serverId, marchTroops(20), false);
    ASSERT_NE(slot, 0);
    game.settle();
    const auto reinforcing = marchUser().getMarchQueue(slot);
    ASSERT_TRUE(reinforcing->isHelping());
    passUntil([&] { return reinforcing->isHelped(); }, "the troops arrived");
    const Json embassy = game.server().askAs(memberUid, "oe");
    EXPECT_EQ(embassy["soldiers"][kMarchesMilitia], 20);

    const std::set<int32_t> before = allianceReports();
    const int64_t food = serverFood(memberUid);
    const int32_t caravan = alliances().doResourceHelp(vec(member), {{600003, 500}});
    ASSERT_NE(caravan, 0);
    game.settle();
    const auto carrying = marchUser().getMarchQueue(caravan);
    ASSERT_TRUE(carrying->isResourceHelping());
    comeHome(carrying);

    const auto receipts = newReports(before, MailSubType::kResourceHelp, MailType::kAlliance);
    ASSERT_EQ(receipts.size(), 1u);
    const ResourceInfo tax = ResourceHelpReport::newInstance(receipts[0])->getTaxResource();
    EXPECT_GT(tax.food, 0);
    // The ally's city grows food of its own meanwhile; the letter that came with the caravan says what it brought.
    EXPECT_GE(serverFood(memberUid), food + 500 - tax.food);
    game.server().withPlayer([&](Context& c) {
        Context ally = c.as(memberUid);
        const Json* newest = nullptr;
        for (const auto& [id, mail] : ally.player["mail"]["letters"].members()) {
            if (mail["subtype"].asInt() == kResourcesArrived &&
                (!newest || mail["id"].asInt() > (*newest)["id"].asInt()))
                newest = &mail;
        }
        ASSERT_NE(newest, nullptr);
        EXPECT_EQ((*newest)["params"]["rss"]["600003"].asInt(), 500 - tax.food);
    });

    marchWorld().doMarchRecall(reinforcing);
    game.settle();
    EXPECT_TRUE(reinforcing->isHelpReturning());
    comeHome(reinforcing);
}

}  // namespace
