// The alliance's requests: what each sends, and the real client against the real sandbox.

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceGuide.h"
#include "Classes/Data/Alliance/AllianceInventory.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/City.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"

namespace {

using sandbox::Context;

// Two shorthands for the singletons that these tests drive. The manager sends the requests, and
// the store holds what the client knows afterwards, so a test calls the one and then reads the
// other.
AllianceManager& manager() { return *AllianceManager::getInstance(); }
AllianceDataManager& allianceStore() { return *AllianceDataManager::getInstance(); }

// The sandbox's seeded alliances: two open, one that takes applications.
constexpr char kOpenAlliance[] = "1";
// The cases rely on this one taking applications: "aja" applies to it, "caja" withdraws that
// application, and its leader is the one who invites the player in invitedByTheClosedAlliance.
// With an open alliance, doApplyOrJoinAlliance would send "ja" instead.
constexpr char kClosedAlliance[] = "3";

// Tests on this fixture look at what the client put on the socket, so they check a request's name
// and parameters and not what comes of it.
struct AllianceRequestTest : test::GameTest {};

// Each case pairs a call with the request name and the exact parameters expected of it. The calls
// after the table must send nothing at all, and the last part repeats one request with a stored
// filter.
TEST_F(AllianceRequestTest, EachRequestCarriesOnlyItsParameters) {
    // The two records differ in is_open, which is what doApplyOrJoinAlliance decides by: 1 sends
    // "ja" with the invitation fields, 0 sends "aja" with the alliance's id alone.
    auto open = makeRecord<AllianceData>(json(R"({"id":"4","is_open":1})"));
    auto closed = makeRecord<AllianceData>(json(R"({"id":"5","is_open":0})"));
    GameUser::getInstance()->setId("1");
    // The resource help needs a march queue to send. This one belongs to user "1", the id set just
    // above, and its id 2 is the queueid that the first case expects.
    GameUser::getInstance()->addMarchQueue({{"id", 2}, {"uid", "1"}, {"identity", 1}, {"status", 0}});
    const std::vector<test::SentCase> cases = {
        {[] {
             // The fractions show that coordinates are cut and not rounded: 10.6 goes out as endX
             // 10, where rounding would give 11, and 20.2 as endY 20. The third component, 3, is
             // sent as to_server, and map_id is built from the cut pair. The resource id 600001
             // becomes a string key and its amount a double.
             manager().doResourceHelp(engine::Vec3(10.6F, 20.2F, 3), {{600001, 500}});
         },
         "rh",
         {{"queueid", 2},
          {"map_id", TileData::generateOldId(10, 20)},
          {"endX", 10},
          {"endY", 20},
          {"to_server", 3},
          {"rss", ValueMap{{"600001", 500.0}}}}},
        {[&] { manager().doApplyOrJoinAlliance(open); },
         "ja",
         {{"alliance_id", "4"}, {"from_invited_letter_id", 0}, {"invite_uid", ""}}},
        {[&] { manager().doApplyOrJoinAlliance(closed); }, "aja", {{"alliance_id", "5"}}},
        {[] { manager().doCreateAlliance("Keep", "KP", 1, 2, 3, "en"); },
         "ca",
         {{"alliance_name", "Keep"},
          {"alliance_shortname", "KP"},
          {"banner1", 1},
          {"banner2", 2},
          {"banner3", 3},
          {"language", "en"}}},
        {[] { manager().doCheckAllianceShortName("KP"); }, "casn", {{"alliance_short_name", "KP"}}},
        {[] { manager().doGetAllianceList("en", 2, ""); }, "gal", {{"lang", "en"}, {"page", 2}}},
        {[] { manager().doGetAllianceList("en", 2, "ir"); }, "gal", {{"lang", "en"}, {"page", 2}, {"keywords", "ir"}}},
        {[] { manager().doGetAllianceListForBlacklist("en", 0, ""); },
         "gal",
         {{"lang", "en"}, {"page", 0}, {"keywords", ""}, {"alliance_black_list_flag", true}}},
        // A player who never chose a filter asks for his own language and preference 0, as the screen shows them.
        {[] { manager().doGetRecommendAllianceListWithFilter(); },
         "gralbf",
         {{"filter", ValueMap{{"language", "en"}, {"order_param", 0}}}}},
        {[] { manager().doChangeIsOpen(true); }, "as", {{"is_open", 1}}},
        {[] { manager().doChangeNameOrShortName("", "KPR"); }, "as", {{"short_name", "KPR"}}},
        {[] { manager().doChangeNameOrShortName("Keep", "KPR"); }, "as", {{"name", "Keep"}, {"short_name", "KPR"}}},
        {[] { manager().doManageAllianceApplicant(3, false, 1); },
         "maa",
         {{"applicant_id", 3}, {"approve", false}, {"page", 1}}},
        {[] { manager().doPurchaseItem(5, 2, true); }, "puai", {{"item_id", 5}, {"item_nums", 2}, {"use", true}}},
        {[] { manager().doReportOtherAvatar("1", "2", "head.png"); },
         "rch",
         {{"target_uid", "2"}, {"target_custom_head", "head.png"}}},
        {[] { manager().doRevokeChatMessage(1, "r", "m"); },
         "rcm",
         {{"chat_channel", 1}, {"chat_room_id", "r"}, {"chat_message_id", "m"}}},
        {[] { manager().doSubscribeWarListUI(); }, "swlu", {{"type", 0}, {"alliance_id", ""}}},
        {[] { manager().doUnsubscrbeWarDetailUI(8); }, "swdu", {{"type", 1}, {"alliance_id", ""}, {"war_id", 8}}},
        {[] { manager().doGetAllianceWarList(0, 1); }, "gawl", {{"page", 0}, {"war_tag", 1}}},
        {[] { manager().doDismissAllianceTroops(8); }, "atd", {{"warid", 8}}},
    };
    expectSent(cases);

    // Calls with nothing to act on are dropped in the client: a null alliance, a rename in which
    // both names are empty, and an empty news announcement. A rename with one name given does go
    // out, carrying that name alone, as the "KPR" case shows.
    manager().doApplyOrJoinAlliance(nullptr);
    manager().doChangeNameOrShortName("", "");
    manager().doChangeNewsAnnouncement("");
    EXPECT_TRUE(socket->takeSent().empty());

    // The filter is stored after the table has run, because the "gralbf" case there expects the
    // defaults of a player without one. Here the preference 3 has to arrive as order_param 3 in
    // place of 0, while language 2 goes out as the code "en".
    auto filter = makeRecord<AllianceFilterData>(json(R"({"language":2,"preference":3})"));
    LocalDataManager::getInstance()->setAllianceFilterData(filter);
    manager().doGetRecommendAllianceListWithFilter();
    auto requests = socket->takeSent();
    // This asserts rather than expects, since the next line reads requests[0].
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].getParams(), (ValueMap{{"filter", ValueMap{{"language", "en"}, {"order_param", 3}}}}));
}

// The players that the cases below make, by the ids that the server gave them.
std::string& otherPlayer() {
    // A function-local static, so the id outlives the case that set it. enlistAnother writes it,
    // and later cases read it to promote, kick, blacklist or report that lord and to hand him the
    // lead. Those cases therefore depend on their place in the table.
    static std::string uid;
    return uid;
}

// Written by anotherApplies for the "gaal" case and read by "maa", which approves that
// application. It stays 0 until then.
int32_t& applicationId() {
    static int32_t id = 0;
    return id;
}

/// The alliance of the player, and a lord whom nobody plays who is in none and is not `but`.
std::pair<std::string, std::string> allianceAndLoneLord(sandbox::Server& server, const std::string& but = {}) {
    // Both halves start empty. If no lord qualifies, the loop runs out and the second string stays
    // empty, which the callers do not test for.
    std::pair<std::string, std::string> found;
    const std::vector<std::string> lords = test::unplayedLords(server);
    server.withPlayer([&](Context& c) {
        found.first = sandbox::alliance::allianceOf(c);
        for (const std::string& uid : lords) {
            // allianceOf answers for the lord whose context it is given, so each candidate needs a
            // context of his own. Passing c would ask about the player again.
            Context lord = c.as(uid);
            // A lord is passed over if he is the excluded one or already has an alliance. The
            // exclusion matters after "akm": the kicked lord is without an alliance again and
            // would otherwise be a candidate.
            if (uid == but || !sandbox::alliance::allianceOf(lord).empty()) continue;
            found.second = uid;
            return;
        }
    });
    return found;
}

/// Another lord, who joins the player's alliance, as its join button does.
void enlistAnother(sandbox::Server& server) {
    // otherPlayer() is read here, before it is overwritten below, so a second call picks someone
    // other than the lord enlisted last. The "agr" and "atl" cases use this to bring in a new ally
    // each time.
    const auto [alliance, lord] = allianceAndLoneLord(server, otherPlayer());
    server.askAs(lord, "ja", {{"alliance_id", alliance}, {"from_invited_letter_id", 0}, {"invite_uid", ""}});
    otherPlayer() = lord;
}

/// Another lord, who applies to the player's alliance.
void anotherApplies(sandbox::Server& server) {
    const auto [alliance, lord] = allianceAndLoneLord(server);
    server.askAs(lord, "aja", {{"alliance_id", alliance}});
    // The structured bindings are copied into captures of the same names, because before C++20 a
    // lambda could not capture them through a plain [&].
    server.withPlayer([&, alliance = alliance, lord = lord](Context& c) {
        for (const auto& [id, applicant] : c.world("alliances")[alliance]["applicants"].members()) {
            // An application has an id of its own, apart from the lord's uid, and "maa" needs that
            // id. The loop finds the entry by uid and keeps its id; without a match the earlier
            // value stays.
            if (applicant["uid"].asString() == lord) applicationId() = static_cast<int32_t>(applicant["id"].asInt());
        }
    });
}

/// A good that the alliance's officers stock and its members buy: a city buff.
constexpr int32_t kStockedGood = 1030100;

// Set by findUserBlacklistEntry right before "rablbu", which removes the entry by this id and not
// by the lord's uid.
int32_t& userBlacklistEntry() {
    static int32_t id = 0;
    return id;
}

/// The entry of the lord whom the alliance has blacklisted.
void findUserBlacklistEntry(Context& c) {
    // The list is kept per alliance, under the id of the player's own. Its first entry is taken,
    // so "aablbu" has to have added one before; with an empty list the size check yields 0 and
    // at(0) is not reached. Unlike the other preparations, this one needs just the player's
    // context and no server.
    const sandbox::Json& users = c.world("alliance_blacklists")[sandbox::alliance::allianceOf(c)]["users"];
    userBlacklistEntry() = users.size() > 0 ? static_cast<int32_t>(users.at(0)["id"].asInt()) : 0;
}

// Filled by setResearching and read again by "cah", which calls for help with the research in this
// queue.
int32_t& researchQueue() {
    static int32_t id = 0;
    return id;
}

/// A research that the player's first research queue runs, started as its button does, or cancelled again.
void setResearching(sandbox::Server& server, bool busy) {
    constexpr int32_t kResearched = 400100;
    // The id is read from the player's saved state on each call, whether starting or cancelling,
    // so neither branch depends on an earlier call having set it. The player must have at least
    // one research queue, as at(0) is taken unchecked.
    server.withPlayer([](Context& c) {
        researchQueue() = static_cast<int32_t>(c.player["queue"][sandbox::city::kResearchQueues].at(0)["id"].asInt());
    });
    if (busy) {
        // The resources come first, so that the research can be paid for when "r" asks to start
        // it.
        test::giveEveryResource(server, 1'000'000);
        server.askAs(test::playerOf(server), "r", {{"techid", kResearched}, {"queueid", researchQueue()}});
    } else {
        server.askAs(test::playerOf(server), "cr", {{"queueid", researchQueue()}});
    }
    // The game learns of its queues as of any change to them.
    sandbox::Json queues;
    // The requests above were made in the player's name through the server, not by the client, so
    // its own queues have to be brought up to date. The list is copied out of the player's state
    // once the change is made, then pushed whole under its key. Reading it before the request
    // would push the old state.
    server.withPlayer([&](Context& c) { queues = c.player["queue"][sandbox::city::kResearchQueues]; });
    server.push("pmui", {{"queue", {{sandbox::city::kResearchQueues, queues}}}});
}

// The server gives the message its id, so sayHello stores it here for "rcm" to name when it
// revokes the message.
std::string& chatMessage() {
    static std::string id;
    return id;
}

/// The player says something in the world channel, which the next case takes back.
void sayHello(sandbox::Server& server) {
    // The answer to "scm" lists the message just said, and the id is taken from its first element.
    // Channel 0 is the same that "rcm" passes, with an empty room id.
    const sandbox::Json said =
        server.askAs(test::playerOf(server), "scm", {{"chat_channel", 0}, {"chat_message", "Hello"}});
    chatMessage() = said["chat_list"].at(0)["id"].asString();
}

// Looks in the client's own store, which is keyed by alliance id, and returns the id of the
// application, which is what "caja" sends. The application must have reached the store through an
// earlier case; otherwise the result is 0.
int32_t myApplicationTo(const std::string& allianceId) {
    const auto found = allianceStore().getMyApplicants().find(allianceId);
    return found == allianceStore().getMyApplicants().end() ? 0 : found->second.getId();
}

// Kept in 64 bits as the server's JSON gives it, and narrowed to 32 where "dai" passes it to the
// manager.
int64_t& invitationId() {
    static int64_t id = 0;
    return id;
}

/// The player invites a lord without an alliance, whose invitation the next case withdraws.
void inviteALord(sandbox::Server& server) {
    // The lord enlisted before is excluded by name, besides being passed over as long as he is in
    // an alliance.
    const std::string lord = allianceAndLoneLord(server, otherPlayer()).second;
    const std::string player = test::playerOf(server);
    server.askAs(player, "iam", {{"target_uid", lord}});
    // The id is not taken from the answer to "iam". The list of invitations is asked for
    // afterwards, and the first row of its page 0 supplies it.
    const sandbox::Json invited = server.askAs(player, "gail", {{"page", 0}});
    invitationId() = invited["list"].at(0)["id"].asInt();
}

// The letter's id, not the alliance's: "rai" sends both, the alliance as a constant and the letter
// from here.
int64_t& refusedLetter() {
    static int64_t id = 0;
    return id;
}

/// The closed alliance's leader invites the player, whose letter the next case refuses.
void invitedByTheClosedAlliance(sandbox::Server& server) {
    std::string leader;
    // The leader is looked up in the server's world, so the invitation comes from whoever leads
    // the seeded alliance and no uid is fixed in the test.
    server.withPlayer([&](Context& c) { leader = c.world("alliances")[kClosedAlliance]["leader"].asString(); });
    const std::string player = test::playerOf(server);
    server.askAs(leader, "iam", {{"target_uid", player}});
    // The player's own list of invitations gives the letter_id, again from the first row. This
    // runs early in the table, while the player has not joined an alliance yet.
    refusedLetter() = server.askAs(player, "galbbi", {{"page", 0}})["list"].at(0)["letter_id"].asInt();
}

// Reads the first guide of page 0 in the client's store, so "gagl" must have fetched that page
// before "mag" uses the id. An empty page gives 0 instead of reading past its end.
int32_t firstGuide() {
    const auto& page = allianceStore().getAllianceGuidePageData()->getPage(0);
    return page.empty() ? 0 : page[0]->getId();
}

// In this order: the player looks, applies, joins, leaves, founds an alliance and runs it.
const test::RequestCases kAllianceRequests({
    {"can", [] { manager().doCheckAllianceName("Stone Keep"); }},
    {"casn", [] { manager().doCheckAllianceShortName("STK"); }},
    {"gal", [] { manager().doGetAllianceList("en", 0, "Iron"); }},
    {"gai", [] { manager().doGetAllianceInfo(kOpenAlliance); }},
    {"gra", [] { manager().doGetRecommendAlliance(); }},
    {"gral", [] { manager().doGetRecommendAllianceList(); }},
    {"gralbf", [] { manager().doGetRecommendAllianceListWithFilter(); }},
    {"galbbi", [] { manager().doGetAllianceMyInvitation(0); }},
    {"rai", [] { manager().doRefuseAllianceInvite(kClosedAlliance, static_cast<int32_t>(refusedLetter())); },
     invitedByTheClosedAlliance},
    {"gacl", [] { manager().doGetAllianceCommentList(kOpenAlliance, 0); }},
    {"wac", [] { manager().doWriteAllianceComment(kOpenAlliance, "Hello"); }},
    {"gas", [] { manager().doGetAllianceStatistics(kOpenAlliance); }},
    {"gaml", [] { manager().doGetAllianceMemberList(kOpenAlliance); }},
    {"aja", [] { manager().doApplyJoinAlliance(kClosedAlliance); }},
    {"gaabs", [] { manager().doGetAllianceMyApplication(0); }},
    {"caja", [] { manager().doCancelApplyJoinAlliance(myApplicationTo(kClosedAlliance)); }},
    {"ja", [] { manager().doJoinAlliance(kOpenAlliance, 0, ""); }},
    {"saos", [] { manager().doSetAllianceOnlineStatus(1); }},
    {"gan", [] { manager().doGetAllianceNews(0); }},
    {"wal", [] { manager().doWriteAllianceLetter("Hi", "All of you"); }},
    {"qa", [] { manager().doQuitAlliance(); }},
    {"ca", [] { manager().doCreateAlliance("Stone Keep", "STK", 1, 2, 3, "en"); }},
    {"as", [] { manager().doChangeAnnouncement("Welcome"); }},
    {"gaal", [] { manager().doGetAllianceApplicantList(allianceStore().getMyAllianceId(), 0); }, anotherApplies},
    {"maa", [] { manager().doManageAllianceApplicant(applicationId(), true, 0); }},
    {"iam", [] { manager().doInviteAllianceMember(otherPlayer()); }, enlistAnother},
    {"gail", [] { manager().doGetAllianceInvitedList(allianceStore().getMyAllianceId(), 0); }},
    {"dai", [] { manager().doDelAllianceInvited(static_cast<int32_t>(invitationId())); }, inviteALord},
    {"gpipl", [] { manager().doGetPossibleInvitePlayersList(0); }},
    {"mamp", [] { manager().doModifyMemberPrivilege(otherPlayer(), 2); }},
    {"akm", [] { manager().doKickMember(otherPlayer()); }},
    {"gablba", [] { manager().doGetAllianceBlackList(0); }},
    {"gablbu", [] { manager().doGetUserBlackList(0); }},
    {"aablba", [] { manager().doAddAllianceBlackList(kClosedAlliance); }},
    {"aablbu", [] { manager().doAddUserBlackList(otherPlayer()); }},
    {"rablba", [] { manager().doRemoveAllianceBlackList(1, 0); }},
    {"rablbu", [] { manager().doRemoveUserBlackList(userBlacklistEntry(), 0); }, findUserBlacklistEntry},
    {"subn", [] { manager().doSearchUserForBlacklist("a"); }},
    {"gasi", [] { manager().doGetShopInventory(); }},
    {"alsi", [] { manager().doAddShopInventory(kStockedGood, 1); }},
    {"puai", [] { manager().doPurchaseItem(kStockedGood, 1, false); }},
    {"gasph", [] { manager().doGetShopPurchaseHistory(); }},
    {"gamps", [] { manager().doGetMemberPoints(); }},
    {"gfail", [] { manager().doGetFavoriteItemList(); }},
    {"sfai", [] { manager().doSubscribeFavoriteItem(kStockedGood); }},
    {"ufai", [] { manager().doUnsubscribeFavoriteItem(kStockedGood); }},
    {"rcm", [] { manager().doRevokeChatMessage(0, "", chatMessage()); }, sayHello},
    {"rch", [] { manager().doReportOtherAvatar(GameUser::getInstance()->getId(), otherPlayer(), "x.png"); }},
    {"gawl", [] { manager().doGetAllianceWarList(0, 0); }},
    {"gawd", [] { manager().doGetAllianceWarDetail(1, 0); }},
    {"swlu", [] { manager().doSubscribeWarListUI(); }},
    {"swdu", [] { manager().doSubscribeWarDetailUI(1); }},
    {"oe", [] { manager().doGetAllianceReinforceList(); }},
    {"rtbe", [] { manager().doRepatriateAllReinforceTroops(); }},
    {"gahl", [] { manager().doGetAllianceHelpList(0); }},
    {"cah", [] { manager().doCallAllianceHelp(2, researchQueue()); },
     [](sandbox::Server& server) { setResearching(server, true); }},
    {"dah", [] { manager().doAllianceHelp(0, 1); }, [](sandbox::Server& server) { setResearching(server, false); }},
    {"gagiftl", [] { manager().doGetGiftList(0); }},
    {"cag", [] { manager().doCleanUpGift(1, 0); }},
    {"agr", [] { manager().doGetGiftReward(0, 1); },
     // The gifts that the player had yet to open stayed with the alliance that he left: a new ally's purchase brings
     // one to open.
     [](sandbox::Server& server) {
         // Enlisting comes first because it changes otherPlayer(): the purchase on the next line
         // must be made by the new ally, not by the lord whom "akm" kicked.
         enlistAnother(server);
         server.operateAs(otherPlayer(), "buy for the alliance");
     }},
    {"wag", [] { manager().doWriteAllianceGuide("Rules", "Help each other"); }},
    {"gagl", [] { manager().doGetAllianceGuideList(allianceStore().getMyAllianceId(), 0); }},
    {"mag", [] { manager().doManageAllianceGuide(firstGuide(), 0, true); }},
    {"gamel", [] { manager().doGetAllianceMessageList(allianceStore().getMyAllianceId(), 0); }},
    {"gami", [] { manager().doGetAllianceMonsterInfo(); }},
    {"sam", [] { manager().doSummonAllianceMonster(1); }, {}, "-"},
    {"gamsl", [] { manager().doGetAllianceMonsterSoulLog(); }},
    {"gammh", [] { manager().doGetAllianceMonsterHistory(0); }},
    {"atl", [] { manager().doTransferLeadership(otherPlayer()); }, enlistAnother},
    {"ad", [] { manager().doDismissAlliance(); },
     // The lord to whom the player handed the lead hands it back.
     [](sandbox::Server& server) {
         // The sender is the lord whom the preparation of "atl" enlisted and to whom that case
         // gave the lead. Nothing may change otherPlayer() between the two cases, or the request
         // would come from someone who does not lead.
         server.askAs(otherPlayer(), "atl", {{"target_id", test::playerOf(server)}});
     }},
});

// Whole journeys of a logged-in client against the sandbox server. The pattern is to call the
// manager, let the game settle, and compare the client's store, the posts to the interface and,
// where it matters, the server's own state.
struct AllianceJourneyTest : test::EngineTest {
    /// The listed alliance of that name, or null.
    static std::shared_ptr<AllianceData> listed(const std::string& name) {
        // Searches the first page of the plain list, which doGetAllianceList fills when no keyword
        // is given. Results of a keyword search are read through getSearchPageData instead, as the
        // test of the closed alliance does.
        for (const auto& alliance : allianceStore().getPageData()->getPage(0)) {
            if (alliance->getName() == name) return alliance;
        }
        return nullptr;
    }

    // Reads the server's state directly, so that a client that merely believes it has joined or
    // left is caught. The string is empty when the player is in no alliance.
    std::string serverAlliance() {
        std::string id;
        game.server().withPlayer([&](Context& c) { id = sandbox::alliance::allianceOf(c); });
        return id;
    }

    // The amount as the server holds it, independent of what the client displays.
    int64_t serverAmount(int32_t resource) {
        int64_t amount = 0;
        game.server().withPlayer([&](Context& c) { amount = sandbox::city::amount(c, resource); });
        return amount;
    }

    test::TestGame game{true};
    // Started just before the calls under test, so that the posts of the login and the listing are
    // not among those examined.
    test::PostRecorder posted;
};

TEST_F(AllianceJourneyTest, FindAnAllianceJoinItAndQuitIt) {
    game.login();
    EXPECT_FALSE(allianceStore().hasAlliance());
    manager().doGetAllianceList("en", 0);
    // The answer is handled while the game settles. Reading the store before this would still show
    // the state from before the request.
    game.settle();
    // The test holds its own shared pointer, so the id and name stay readable after the restart
    // below, whatever becomes of the list.
    const auto amber = listed("Amber Coast");
    ASSERT_NE(amber, nullptr);
    EXPECT_EQ(amber->getIsOpen(), 1);

    posted.start();
    manager().doApplyOrJoinAlliance(amber);
    game.settle();
    EXPECT_THAT(posted.take(), testing::Contains("ui_join_alliance_ok"));
    ASSERT_TRUE(allianceStore().hasAlliance());
    EXPECT_EQ(allianceStore().getMyAllianceId(), amber->getId());
    EXPECT_EQ(allianceStore().getAllianceData()->getName(), "Amber Coast");
    // The member count in the alliance's record and the length of the member list fetched below
    // must agree: both are 3 after the player has joined.
    EXPECT_EQ(allianceStore().getAllianceData()->getMember(), 3);
    EXPECT_EQ(serverAlliance(), amber->getId());

    manager().doGetAllianceMemberList(amber->getId());
    game.settle();
    EXPECT_EQ(allianceStore().getMembers(amber->getId())->size(), 3u);

    // The next login finds the player in the alliance.
    game.restart();
    game.login();
    posted.start();
    // No alliance request has been sent since the restart, so the id can come from nothing but the
    // login itself.
    EXPECT_EQ(allianceStore().getMyAllianceId(), amber->getId());

    manager().doQuitAlliance();
    game.settle();
    EXPECT_THAT(posted.take(), testing::Contains("ui_quit_alliance_ok"));
    EXPECT_FALSE(allianceStore().hasAlliance());
    // The client's store was checked above; this checks that the server has let the player go too.
    EXPECT_EQ(serverAlliance(), "");
}

TEST_F(AllianceJourneyTest, ACallForHelpMarksTheJobAsHelped) {
    game.login();
    manager().doGetAllianceList("en", 0);
    game.settle();
    ASSERT_NE(listed("Amber Coast"), nullptr);
    manager().doApplyOrJoinAlliance(listed("Amber Coast"));
    game.settle();
    ASSERT_TRUE(allianceStore().hasAlliance());

    const auto headquarters = Building::getBuildings(BuildingType::kHeadquarters);
    ASSERT_FALSE(headquarters.empty());
    // The upgrade exists to produce a running job, since a call for help needs a busy queue to
    // refer to.
    BuildingManager::getInstance()->doUpgrade(headquarters.front()->getId());
    game.settle();
    const auto& queues = BuildingDataManager::getInstance()->getBuildingQueues();
    ASSERT_FALSE(queues.empty());
    // The test takes the first queue and asserts that it is busy, which confirms that the upgrade
    // landed in it. Its helped value starts at 0, so the later match with the request's id cannot
    // be left over.
    const std::shared_ptr<BuildingQueue> queue = queues.begin()->second;
    ASSERT_TRUE(queue->isBusy());
    EXPECT_EQ(queue->getHelped(), 0);

    posted.start();
    // The first argument goes with the kind of queue: 1 here for a building queue, 2 in the "cah"
    // case for a research queue.
    manager().doCallAllianceHelp(1, queue->getId());
    game.settle();
    // The post carries the id of the new request. Comparing the queue with this id, and not just
    // with zero, ties the mark on the job to this very call.
    const int32_t helpId = posted.paramsOf("ui_call_alliance_help_ok")["help_id"].asInt();
    EXPECT_GT(helpId, 0);
    // The server's push of the job carries its request.
    EXPECT_EQ(BuildingDataManager::getInstance()->getBuildingQueue(queue->getId())->getHelped(), helpId);
}

TEST_F(AllianceJourneyTest, AClosedAllianceTakesAnApplication) {
    game.login();
    manager().doGetAllianceList("en", 0, "Silent");
    game.settle();
    // Exactly one hit is required before the first element is read.
    ASSERT_EQ(allianceStore().getSearchPageData()->getPage(0).size(), 1u);
    const auto pines = allianceStore().getSearchPageData()->getPage(0)[0];
    manager().doApplyOrJoinAlliance(pines);
    game.settle();
    // The same call that joins an open alliance leaves the player without one here. What remains
    // is an application, which the store files under the alliance's id.
    EXPECT_FALSE(allianceStore().hasAlliance());
    EXPECT_TRUE(allianceStore().getMyApplicants().contains(pines->getId()));
}

TEST_F(AllianceJourneyTest, CreateAnAlliance) {
    game.login();
    // The founding's price in gold, the coin that its form shows, and the gold of a lord's first alliance.
    int64_t price = 0;
    int64_t firstGift = 0;
    // The price and the gift are read from the server's tables before the founding, so the test
    // holds whatever the configuration says. The flag must be read now as well, since it tells
    // whether this will be the player's first alliance.
    game.server().withPlayer([&](Context& c) {
        price = c.table("data_config")["max_num_8"]["k9"].asInt();
        // The const view makes this a plain read through the const subscript of the player's
        // state.
        if (std::as_const(c.player)["alliance_joined"].asInt() == 0)
            firstGift = c.table("data_config")["max_num_5"]["k5"].asInt();
    });
    ASSERT_GT(price, 0);
    // The names cross over here: the coin called gold in this test is kDiamonds, and the one
    // called silver is kGold.
    const int64_t gold = serverAmount(sandbox::city::kDiamonds);
    const int64_t silver = serverAmount(sandbox::city::kGold);
    posted.start();
    manager().doCheckAllianceName("Stone Keep");
    game.settle();
    EXPECT_TRUE(posted.paramsOf("ui_check_alliance_name_ok")["legal"].asBool());

    manager().doCreateAlliance("Stone Keep", "STK", 1, 2, 3, "en");
    game.settle();
    EXPECT_THAT(posted.take(), testing::Contains("ui_alliance_create_succeeded"));
    ASSERT_TRUE(allianceStore().hasAlliance());
    EXPECT_EQ(allianceStore().getAllianceData()->getName(), "Stone Keep");
    // The founder holds privilege 5 in his own alliance.
    EXPECT_EQ(allianceStore().getMemberInfo()->getAlliancePrivilege(), 5);
    // The price and the gift are settled together. With 1000 gold, a price of 200 and a gift of
    // 50, the lord would end at 850; if he had been in an alliance before, the gift is 0 and he
    // would end at 800.
    EXPECT_EQ(serverAmount(sandbox::city::kDiamonds), gold - price + firstGift);
    // The other coin must stay untouched, which shows that the price was taken from the right one.
    EXPECT_EQ(serverAmount(sandbox::city::kGold), silver);

    // The name is taken now.
    manager().doCheckAllianceName("Stone Keep");
    game.settle();
    EXPECT_FALSE(posted.paramsOf("ui_check_alliance_name_ok")["legal"].asBool());
}

}  // namespace
