// The event and leaderboard requests and replies: offline, frame by frame, and the real client against the real
// sandbox.

#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/Rank/RankDataManager.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Event/EventManager.h"
#include "Classes/Logic/Rank/RankManager.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Events.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"

namespace {

using test::receive;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// These look the singletons up at the time of the call, so the lambdas in kEventRequests, which is
// built before main() runs, touch no manager until they are run.
EventManager& eventManager() { return *EventManager::getInstance(); }
RankManager& rankManager() { return *RankManager::getInstance(); }
EventDataManager& eventData() { return *EventDataManager::getInstance(); }
RankDataManager& rankData() { return *RankDataManager::getInstance(); }

/// The schedule ids of a map of events.
std::vector<int32_t> scheduleIds(const EventDataManager::EventsPtr& map) {
    // A null map gives an empty list, just as an empty map does, so a test that must tell them
    // apart has to check the pointer itself. The ids come in the map's own order.
    std::vector<int32_t> ids;
    if (map) {
        for (const auto& [id, event] : *map) ids.push_back(id);
    }
    return ids;
}

struct EventRequestTest : test::GameTest {};

TEST_F(EventRequestTest, EachRequestCarriesItsParameters) {
    // A row holds the call, the command it must send and the parameters. The tabs go out as
    // numbers, Player as 0 and Alliance as 1, and an empty uid is still sent under its key.
    const std::vector<test::SentCase> cases = {
        {[] { eventManager().doGetEventInfo(4); }, "gei", {{"event_id", 4}}},
        {[] { eventManager().doGetEventHistory(); }, "geh", {}},
        {[] { eventManager().doGetMemberScores("a7", 12); }, "gaaed", {{"alliance_id", "a7"}, {"schedule_id", 12}}},
        {[] { eventManager().doGetKingdomMemberScores("a7"); }, "gkead", {{"alliance_id", "a7"}}},
        {[] { eventManager().doGetKingdomEventRank(12); }, "gker", {{"schedule_id", 12}}},
        {[] { eventManager().doJoinCamp(2, 5, 12); },
         "geca",
         {{"camp_id", 2}, {"event_id", 5}, {"event_schedule_id", 12}}},
        {[] { eventManager().doGetEventCampMemberInfo(2, 12, "u9"); },
         "ggecr",
         {{"camp_id", 2}, {"event_schedule_id", 12}, {"uid", "u9"}}},
        {[] { eventManager().doGetKingdomMemberInfo(12, ""); }, "gkem", {{"schedule_id", 12}, {"uid", ""}}},
        {[] { rankManager().doGetFirstRankList(RankTab::Alliance); }, "gfrl", {{"tab", 1}}},
        {[] { rankManager().doGetRankList(RankTab::Player, 3); }, "grl", {{"tab", 0}, {"type", 3}}},
        {[] { rankManager().doGetYearRankList(RankTab::Player, 41); }, "garli", {{"tab", 0}, {"type", 41}}},
        {[] { rankManager().doGetYearFirstRankList(RankTab::Player); }, "gafrl", {{"tab", 0}}},
    };
    expectSent(cases);
}

struct EventReplyTest : test::GameTest {
    // Runs after the base fixture is set up and drops what that posted, so the first row is
    // compared with the posts of its own frame.
    EventReplyTest() { posted.take(); }
};

TEST_F(EventReplyTest, EachReplyPostsItsNotificationsOnlyWithItsMainKey) {
    struct Case {
        std::string command;
        std::string frame;
        std::vector<std::string> posts;
    };
    // The rows run in order against the same stored data, and the checks after the loop read the
    // sum of them. Moving, adding or removing a row can therefore change those checks even where
    // the row's own posts stay right.
    const Case cases[] = {
        {"egaaed", "{}", {}},
        {"egaaed",
         R"({"alliance_member_score":[{"id":"m1","score":3}]})",
         {"ui_get_alliance_activity_event_detail_ok"}},
        {"egeh", "{}", {}},
        {"egeh", R"({"list":[{"id":4,"endtime":9}]})", {"ui_get_event_history_ok"}},
        {"egei", R"({"event_info":[{"schedule_id":12,"camp_id":5},{"schedule_id":13}]})", {"ui_get_event_info_ok"}},
        {"egkead", "{}", {}},
        {"egkead", R"({"alliance_member_score":[{"id":"k1"}]})", {"ui_kingdom_event_alliance_detail_updated"}},
        {"pesrb", R"({"list":[{"achieve_stage":1}]})", {}},
        {"pesrb", R"({"event_info":[{"schedule_id":12,"camp_id":5},{"schedule_id":14}]})", {}},
        {"pesrb",
         R"({"event_info":[{"schedule_id":12,"camp_id":5},{"schedule_id":14}],"list":[{"achieve_stage":2}]})",
         {"ui_reach_event_stage_reward"}},
        {"pcrmpn", R"({"room_id":"r"})", {"ui_room_kick_notice", "ui_room_notice_event"}},
        {"egker", R"({"camp_rank_data":[{"rank":1,"camp_id":2}]})", {"ui_get_kingdom_event_rank_ok"}},
        {"egeca", R"({"camp_id":0})", {}},
        {"egeca", R"({"event_schedule_id":12,"camp_id":0})", {"ui_update_add_camp_ok"}},
        {"egeca", R"({"event_schedule_id":12,"camp_id":3})", {}},
        {"egeca", R"({"event_schedule_id":12,"camp_id":3,"single_event":{"camp_id":3}})", {}},
        {"egeca", R"({"event_schedule_id":14,"camp_id":-1})", {"ui_update_add_camp_ok"}},
        {"eggecr", "{}", {}},
        {"eggecr", R"({"camp_member_score":[{"uid":"c1"}],"camp_member_score_next":true})", {"ui_get_camp_member_ok"}},
        {"eggecr", R"({"camp_member_score":[{"uid":"c2"}]})", {"ui_get_camp_member_ok"}},
        {"egkem",
         R"({"kingdom_member_score":[{"id":"k9"}],"kingdom_member_score_next":true})",
         {"ui_get_kingdom_member_ok"}},
        {"pkbl",
         R"({"my_kingdom_battle_info":{"status":1},"kingdom_battle_list":[]})",
         {"ui_kingdom_battle_event_ing"}},
        {"egfrl", R"({"list":{"type":1}})", {}},
        {"egfrl", R"({"list":[{"type":1,"nickname":"Ann"}]})", {"ui_first_rank_list_updated"}},
        {"egrl", R"({"list":[]})", {}},
        {"egrl", R"({"type":3,"my_rank":4})", {"ui_rank_list_updated"}},
        {"egrl", R"({"type":3,"list":[],"my_rank":0})", {"ui_rank_list_updated"}},
        {"egafrl", R"({"list":[{"type":41}]})", {"ui_year_first_rank_list_updated"}},
        {"egarli",
         R"({"type":41,"list":[{"uid":"1"}],"my_rank":2,"next_rank_time":99})",
         {"ui_year_rank_list_updated"}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.command + " " + entry.frame);
        receive(entry.command, entry.frame);
        // Compares the names exactly and in order, and empties the recorder for the next row. An
        // empty list means that the frame must post nothing.
        EXPECT_EQ(posted.take(), entry.posts);
    }
    // The first event list brought 12 and 13. The later frame with 12 and 14 replaced it as a
    // whole, so 13 is gone.
    EXPECT_THAT(scheduleIds(eventData().getEventInfoDatas()), ElementsAre(12, 14));
    // Event 12 arrived with camp 5 and the reply with camp 0 cleared it. The two later replies
    // with camp 3 change nothing, as one has no single_event and the other has one without a
    // schedule id.
    EXPECT_EQ(eventData().getEventInfoData(12)->getCampId(), 0);
    // Stage 1 came in a list without event_info and posted nothing. Just stage 2 is left, from the
    // frame that had both keys.
    EXPECT_EQ(eventData().eventReachedDatas.size(), 1u);
    EXPECT_EQ(eventData().eventReachedDatas[0].getAchieveStage(), 2);
    // The reply held camp rows alone, so the kingdom ranks stay empty while the camp ranks get
    // their one row.
    EXPECT_THAT(eventData().kingdomRankDatas, IsEmpty());
    ASSERT_EQ(eventData().campRankDatas.size(), 1u);
    EXPECT_EQ(eventData().campRankDatas[0].getCampId(), 2);
    // Member pages add up: c1 came with the first reply and c2 with the second.
    EXPECT_EQ(eventData().getEventCampMemberScores().size(), 2u);
    // The second page has no camp_member_score_next, and a missing key leaves the flag as the
    // first page set it.
    EXPECT_TRUE(eventData().hasNextCampMembers);
    EXPECT_TRUE(eventData().hasNextKingdomMembers);
    // The page has a single row, which is also its last, so its id is the one remembered.
    EXPECT_EQ(eventData().getKingdomMemberLastone(), "k9");
    EXPECT_EQ(eventData().getEventHistoryData(4)->getEndTime(), 9);
    EXPECT_TRUE(WorldDataManager::getInstance()->hasKingdomBattleEvent);
    // The group exists although the battle list in the frame was empty.
    ASSERT_NE(WorldDataManager::getInstance()->getKingdomBattleInfoGroupData(), nullptr);
    // The frame whose list was an object was ignored; the one with an array stored Ann under her
    // type, 1.
    EXPECT_EQ(rankData().getFirstRankData(1)->getNickname(), "Ann");
    EXPECT_THAT(rankData().getRankDatas(3), IsEmpty());
    // The rank was 4 and then 0. A rank of 0 that is present in the reply is stored and not taken
    // for a missing value.
    EXPECT_EQ(rankData().getMyRank(3), 0);
    EXPECT_EQ(rankData().getYearRankDatas(41).size(), 1u);
    EXPECT_EQ(rankData().getMyYearNextRankTime(), 99);
}

TEST_F(EventReplyTest, JoiningACampRefreshesTheEventAndLeavingClearsIt) {
    receive("egei", R"({"event_info":[{"schedule_id":12,"name":"Clash","kingdoms":[1,2]}]})");
    // Keeps hold of the event object across the replies below, to see whether they change it in
    // place.
    const auto event = eventData().getEventInfoData(12);
    receive("egeca", R"({"event_schedule_id":12,"camp_id":3,"single_event":{"schedule_id":12,"camp_id":3}})");
    EXPECT_EQ(posted.paramsOf("ui_update_add_camp_ok"), Value(ValueMap{{"schedule_id", 12}, {"camp_id", 3}}));
    // The very same object is still stored after the refresh, so code that holds the pointer sees
    // the new camp without asking for the event again.
    EXPECT_EQ(eventData().getEventInfoData(12), event);
    EXPECT_EQ(event->getCampId(), 3);
    // single_event had no kingdoms, and the refresh left those from the first reply alone.
    EXPECT_THAT(event->getKingdoms(), ElementsAre(1, 2));
    receive("egeca", R"({"event_schedule_id":12})");
    // A reply without camp_id counts as camp 0, which means that the player is in none.
    EXPECT_EQ(event->getCampId(), 0);
    // The recorder was not emptied since the join, so paramsOf() gives the latest post of that
    // name: camp 3 before, camp 0 now.
    EXPECT_EQ(posted.paramsOf("ui_update_add_camp_ok"), Value(ValueMap{{"schedule_id", 12}, {"camp_id", 0}}));

    // Without any list the reply empties the events.
    receive("egei", "{}");
    // The reply leaves an empty map and not a null pointer; the check comes first because the next
    // line dereferences it.
    ASSERT_NE(eventData().getEventInfoDatas(), nullptr);
    EXPECT_THAT(*eventData().getEventInfoDatas(), IsEmpty());
    ASSERT_NE(eventData().getComingEventInfoDatas(), nullptr);
    EXPECT_THAT(posted.take(), Contains("ui_get_event_info_ok"));
}

// The requests, on the developed city.
int32_t festival() { return sandbox::events::kFestival; }

// EveryRequestTest runs these against the sandbox and, as no reply is named here, expects "e" and
// the command, such as "egei" for "gei", with status 200. The arguments must therefore be ones
// that the sandbox accepts.
const test::RequestCases kEventRequests({
    {"gei", [] { eventManager().doGetEventInfo(0); }},
    {"geh", [] { eventManager().doGetEventHistory(); }},
    {"gaaed", [] { eventManager().doGetMemberScores("", festival()); }},
    {"gkead", [] { eventManager().doGetKingdomMemberScores(""); }},
    {"gker", [] { eventManager().doGetKingdomEventRank(festival()); }},
    {"geca", [] { eventManager().doJoinCamp(1, 1, festival()); }},
    {"ggecr", [] { eventManager().doGetEventCampMemberInfo(1, festival(), ""); }},
    {"gkem", [] { eventManager().doGetKingdomMemberInfo(festival(), ""); }},
    {"gfrl", [] { rankManager().doGetFirstRankList(RankTab::Player); }},
    {"grl", [] { rankManager().doGetRankList(RankTab::Player, 1); }},
    {"garli", [] { rankManager().doGetYearRankList(RankTab::Alliance, 43); }},
    {"gafrl", [] { rankManager().doGetYearFirstRankList(RankTab::Player); }},
});

/// The events and leaderboards of a new player, through the client's requests.
struct EventJourneyTest : test::EngineTest {
    EventJourneyTest() {
        game.login();
        // Recording starts after the login, so the posts of the login itself are not among those
        // that a test takes.
        posted.start();
    }
    // Reads the amount held by the sandbox, not the client's copy. The callback fills a local
    // variable, so withPlayer() has to run it before it returns.
    int64_t serverAmount(int32_t resource) {
        int64_t amount = 0;
        game.server().withPlayer([&](sandbox::Context& c) { amount = sandbox::city::amount(c, resource); });
        return amount;
    }

    test::TestGame game;
    test::PostRecorder posted;
};

TEST_F(EventJourneyTest, TheEventsAndALeaderboardArriveAndATargetReachedGivesItsReward) {
    eventManager().doGetEventInfo(0);
    game.settle();
    // This pointer is used again after the camp is joined, without a new lookup, so the reply has
    // to update the stored event in place.
    const auto running = eventData().getEventInfoData(festival());
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getName(), "Gathering Festival");
    EXPECT_GT(running->getCountdownTime(), 0);
    // Targets and rewards belong together by position, so the two lists must be equally long.
    EXPECT_EQ(running->getTargetSolo().size(), running->getRewardContents().size());
    EXPECT_FALSE(running->getScoreDescs().empty());
    EXPECT_EQ(running->getMyScore(), 0);
    EXPECT_EQ(eventData().getComingEventInfoDatas()->size(), 1u);
    // Only events that have not ended are listed; the ended one is among the past events below.
    for (const auto& [id, event] : *eventData().getEventInfoDatas()) EXPECT_GT(event->getCountdownTime(), 0) << id;

    eventManager().doGetEventHistory();
    game.settle();
    const auto history = eventData().getEventHistoryDatas();
    // The exact count includes the ended event that the running list leaves out; the checks here
    // and below also guard the indexing that follows.
    ASSERT_EQ(history.size(), 4u);
    ASSERT_FALSE(history[0]->getRankDatas().empty());
    // The standings speak the keys of the history's rows.
    const ValueMap& first = history[0]->getRankDatas().front();
    EXPECT_EQ(try_get_string_value(first, "a_shortname"), "IRW");
    EXPECT_EQ(try_get_string_value(first, "name"), "Edric");

    // A camp joined comes back with the event.
    eventManager().doJoinCamp(2, running->getEventId(), festival());
    game.settle();
    EXPECT_EQ(running->getCampId(), 2);
    EXPECT_THAT(posted.take(), Contains("ui_update_add_camp_ok"));

    rankManager().doGetRankList(RankTab::Player, 1);
    rankManager().doGetFirstRankList(RankTab::Player);
    // One settle() serves both requests sent above.
    game.settle();
    const auto& power = rankData().getRankDatas(1);
    ASSERT_GT(power.size(), 3u);
    EXPECT_EQ(power[0]->getRank(), 1);
    // The list is sorted from the highest score down; equal scores are allowed.
    EXPECT_GE(power[0]->getPoint().asLongLong(), power[1]->getPoint().asLongLong());
    // A rank above 0 means that the new player has a place of its own on the board.
    EXPECT_GT(rankData().getMyRank(1), 0);
    // The overview of first places and the full list of the same type must name the same player at
    // the top.
    EXPECT_EQ(rankData().getFirstRankData(1)->getUID(), power[0]->getUID());

    // The player's score passes the first target, and its wood reaches the city.
    const int64_t wood = serverAmount(sandbox::city::kWood);
    // Raises the score on the sandbox's side. The client asks for nothing, so the reward notice
    // and the new score reach it as a push.
    game.server().operate("give event points", {{"event", festival()}, {"points", 1500}});
    game.settle();
    EXPECT_THAT(posted.take(), Contains("ui_reach_event_stage_reward"));
    // 1500 points pass one target and not the second, so a single stage is reported.
    ASSERT_EQ(eventData().eventReachedDatas.size(), 1u);
    // The stages count from 0.
    EXPECT_EQ(eventData().eventReachedDatas[0].getAchieveStage(), 0);
    EXPECT_EQ(eventData().getEventInfoData(festival())->getMyScore(), 1500);
    // The amount was read just before the points were given, so the difference of 5000 wood is the
    // reward, paid once.
    EXPECT_EQ(serverAmount(sandbox::city::kWood), wood + 5000);
}

}  // namespace
