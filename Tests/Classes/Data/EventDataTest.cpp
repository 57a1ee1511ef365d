// The event records, the event store and the leaderboard store.

#include "Classes/Config/World/SearchConfig.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/Rank/RankDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The singleton is looked up on each call, so no helper keeps a reference to a store between
// tests.
EventDataManager& events() { return *EventDataManager::getInstance(); }
RankDataManager& ranks() { return *RankDataManager::getInstance(); }

// Gathers the nicknames in row order, so a single ElementsAre checks both the content and the
// sort. The rows must be objects rather than pointers, as the name is read with a dot.
template <class Rows>
std::vector<std::string> nicknames(const Rows& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.getNickname());
    return names;
}

struct EventDataTest : test::GameTest {
    // Turns a JSON text whose root is an array into the vector that the stores' list methods take.
    static ValueVector list(const std::string& text) {
        return RapidJSONUtil::getValueFromJsonString(text).asValueVector();
    }
};

// One full reply fills the event, then a short one refills the same object. The second half
// therefore tells apart the fields that fall back when their key is missing and the lists that
// stay.
TEST_F(EventDataTest, AnEventReadsSecondsAsMillisecondsAndKeepsAbsentLists) {
    EventInfoData event;
    event.fromValueMap(json(R"({"schedule_id":7,"starttime":90,"endtime":100,"kingdoms":[12,40],"camp_id":2,
        "target_solo":[1000,5000000000],"reward_solo":[{"rss":{"600001":5}},3],
        "rank_reward_solo":[{"min":1,"max":3},{"min":4,"max":9,"reward_content":{"rss":{"600004":7}}}],
        "scores":[{"id":1,"point":5},"x"],
        "alliance_member_score":[{"nickname":"b","score":50},{"nickname":"a","score":80},{"nickname":"c","score":80}]})"));
    // The reply has no status, which reads as -1, and the countdown is then 0 although an end time
    // is set.
    EXPECT_EQ(event.getStatus(), -1);
    EXPECT_EQ(event.getCountdownTime(), 0);
    // The server sends seconds and the event holds milliseconds: 90 becomes 90000.
    EXPECT_EQ(event.getStartTime(), 90000);
    EXPECT_EQ(event.getEndTime(), 100000);
    // 5000000000 does not fit in 32 bits, so targets have to stay 64-bit on the whole way from the
    // JSON text.
    EXPECT_THAT(event.getTargetSolo(), ElementsAre(1000, 5000000000));
    // The bare 3 in "reward_solo" is not a reward object and is skipped, which leaves one of two
    // entries.
    ASSERT_EQ(event.getRewardContents().size(), 1u);
    EXPECT_EQ(event.getRewardContents()[0]->getResource().at(600001), 5);
    // The bracket from 1 to 3 has no "reward_content" and is dropped, so index 0 is the bracket
    // from 4 to 9.
    ASSERT_EQ(event.getRankRewardContents().size(), 1u);
    EXPECT_EQ(event.getRankRewardContents()[0]->min, 4);
    EXPECT_EQ(event.getRankRewardContents()[0]->max, 9);
    EXPECT_EQ(event.getRankRewardContents()[0]->rewardContent->getResource().at(600004), 7);
    ASSERT_EQ(event.getScoreDescs().size(), 1u);
    EXPECT_EQ(event.getScoreDescs()[0]->getPoint(), 5);
    // Highest score first: 80, 80, 50. The tie comes out as a, c, which is name order and also the
    // order sent, so this line does not tell those two rules apart.
    EXPECT_THAT(nicknames(event.allianceMemberScores), ElementsAre("a", "c", "b"));

    // Here "kingdoms", "starttime" and "reward_solo" are missing. The two lists keep their rows
    // while the start time drops to 0. A list that is present but empty, like the member scores,
    // does clear what was held.
    event.fromValueMap(json(R"({"schedule_id":7,"camp_id":3,"alliance_member_score":[]})"));
    EXPECT_THAT(event.getKingdoms(), ElementsAre(12, 40));
    EXPECT_EQ(event.getCampId(), 3);
    EXPECT_EQ(event.getStartTime(), 0);
    EXPECT_EQ(event.getRewardContents().size(), 1u);
    EXPECT_THAT(event.allianceMemberScores, IsEmpty());
}

TEST_F(EventDataTest, TheCountdownAndTheKingdomTargetFollowTheServerClock) {
    // End times below are offsets from this moment, so the expected countdowns hold whatever
    // difference the user has to the server.
    const int64_t now = GameUser::getInstance()->getTimeDiff() + kStartMs;
    struct Case {
        int32_t status;
        int32_t crossTeleport;
        int64_t endOffsetMs;
        int32_t countdown;
        bool targetsKingdom40;
    };
    // Remaining milliseconds are cut towards zero: 1500 gives 1 and -1500 gives -1, not -2. Status
    // 4 gives 0 even with time left. Kingdom 40 is a target just in the first row, which has
    // status 3, cross teleport on and time remaining; each other row breaks at least one of these.
    const Case cases[] = {
        {3, 1, 1500, 1, true},  {3, 1, -1500, -1, false}, {4, 1, 1500, 0, false},
        {2, 1, 9000, 9, false}, {3, 0, 1500, 1, false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.status);
        EventInfoData event;
        event.fromValueMap({{"status", entry.status},
                            {"cross_teleport", entry.crossTeleport},
                            {"kingdoms", std::vector<int32_t>{12, 40}}});
        // Set after the fill, so the map, which carries no end time, cannot overwrite it. The
        // setter takes milliseconds.
        event.setEndTime(now + entry.endOffsetMs);
        EXPECT_EQ(event.getCountdownTime(), entry.countdown);
        EXPECT_EQ(event.isKillingEventTargetKingdom(40), entry.targetsKingdom40);
        // Kingdom 13 is not in the list of 12 and 40, so it is no target even in the row where 40
        // is one.
        EXPECT_FALSE(event.isKillingEventTargetKingdom(13));
    }
}

TEST_F(EventDataTest, AHistoryRecordKeepsTheServersTimesAndRows) {
    const auto record = makeRecord<EventHistoryData>(json(R"({"starttime":1600000,"name":"Hunt",
        "user_rank_data":[{"rank":1},"x"],"alliance_rank_reward":[{"min":1,"max":1,"reward_content":{}},{"min":2}]})"));
    EXPECT_EQ(record->getId(), 0);
    // Unlike an event, a history record does not multiply its times: 1600000 stays 1600000.
    EXPECT_EQ(record->getStartTime(), 1600000);
    ASSERT_EQ(record->getRankDatas().size(), 1u);
    EXPECT_EQ(try_get_int_value(record->getRankDatas()[0], "rank"), 1);
    // An empty "reward_content" is enough to keep a bracket; the second one has none and is
    // dropped.
    EXPECT_EQ(record->allianceRankRewards.size(), 1u);

    const auto camp = makeRecord<EventCampMemberScore>(json(R"({"uid":"u1","score":7})"));
    EXPECT_EQ(camp->getNickname(), "");
    EXPECT_EQ(camp->getServerId(), 0);
    EXPECT_EQ(camp->getIndex(), 0);
    // The key is "alliance_shortname". The spelling with one more underscore is not read and
    // leaves the name empty.
    EXPECT_EQ(makeRecord<UserRankData>(json(R"({"alliance_short_name":"X"})"))->getAllianceShortName(), "");
    const auto player =
        makeRecord<UserRankData>(json(R"({"rank":2,"score":9,"alliance_shortname":"X","nickname":"N"})"));
    EXPECT_EQ(player->getRank(), 2);
    EXPECT_EQ(player->getScore(), 9);
    EXPECT_EQ(player->getAllianceShortName(), "X");
}

TEST_F(EventDataTest, AnEventListInstallsANewMapAndStopsAtAnEventWithoutItsId) {
    // Until a first list of coming events arrives there is no map, and a lookup by id has to cope
    // with that.
    EXPECT_EQ(events().getComingEventInfoDatas(), nullptr);
    EXPECT_EQ(events().getComingEventInfoData(7), nullptr);
    events().addEventInfoDatas(list(R"([{"schedule_id":1,"name":"A"},{"schedule_id":2,"name":"B"}])"));
    // Held across the next list: it still has its two events afterwards, because a new list
    // installs a new map instead of emptying the old one.
    const auto before = events().getEventInfoDatas();
    // Reading stops at the entry without "schedule_id". Event 3 came before it and is stored,
    // event 4 comes after it and is not.
    events().addEventInfoDatas(list(R"([{"schedule_id":3,"name":"C"},{"name":"no id"},{"schedule_id":4}])"));
    expectFault("EventDataManager logic error");
    EXPECT_EQ(before->size(), 2u);
    EXPECT_EQ(events().getEventInfoData(1), nullptr);
    EXPECT_EQ(events().getEventInfoData(3)->getName(), "C");
    EXPECT_EQ(events().getEventInfoData(4), nullptr);

    // A search of an event's kind finds the event of its group, which no server key fills.
    EXPECT_EQ(makeRecord<SearchConfig>(json(R"({"type":2,"condition":"0"})"))->getActivityId(), 0);
    events().addEventInfoDatas(list(R"([{"schedule_id":3,"event_id":8,"name":"C"}])"));
    EXPECT_EQ(makeRecord<SearchConfig>(json(R"({"type":2,"condition":"0"})"))->getActivityId(), 8);
    // Condition "0" gave 0 while the stored event had no "event_id" and 8 once it had one.
    // Condition "4" finds no event and gives -1.
    EXPECT_EQ(makeRecord<SearchConfig>(json(R"({"type":2,"condition":"4"})"))->getActivityId(), -1);

    // A single event is refilled in place.
    const auto held = events().getEventInfoData(3);
    events().addEventInfoData(json(R"({"schedule_id":3,"camp_id":2})"));
    // The pointer is the same as before, so a holder of the record sees the new camp without
    // asking again.
    EXPECT_EQ(events().getEventInfoData(3), held);
    EXPECT_EQ(held->getCampId(), 2);
}

TEST_F(EventDataTest, HistoryAndMemberPagesKeepTheirOrder) {
    // The rows end at 5, 9 and 7, and the latest end comes first: 2, 3, 1. The second row with id
    // 1 is ignored; had its end of 8 been taken, the order would be 2, 1, 3. The row without an id
    // is dropped despite its end of 99.
    events().addEventHistoryDatas(list(R"([{"id":1,"endtime":5,"name":"first"},{"id":2,"endtime":9},
        {"id":3,"endtime":7},{"id":1,"endtime":8,"name":"second"},{"endtime":99}])"));
    std::vector<int32_t> order;
    for (const auto& record : events().getEventHistoryDatas()) order.push_back(record->getId());
    EXPECT_THAT(order, ElementsAre(2, 3, 1));
    EXPECT_EQ(events().getEventHistoryData(1)->getName(), "first");

    EXPECT_EQ(events().getKingdomMemberLastone(), "");
    events().addKingdomEventMemberScores(list(R"([{"id":"k1","nickname":"Bob","score":4},
        {"id":"k2","nickname":"alice","score":4},{"id":"k3","nickname":"Zed","score":9}])"));
    // k3 was last in the reply but is first after sorting, so this marker follows the order sent.
    EXPECT_EQ(events().getKingdomMemberLastone(), "k3");
    // Score decides first, then the name without regard to case: by plain byte order "Bob" would
    // come before "alice".
    EXPECT_THAT(nicknames(events().getKingdomEventMemberScores()), ElementsAre("Zed", "alice", "Bob"));

    ValueVector page;
    for (int32_t i = 0; i < 20; ++i) page.push_back(ValueMap{{"uid", "u" + std::to_string(i)}, {"index", i}});
    events().addEventCampMemberScores(page);
    // The indexes of this page start again at 0 and arrive unsorted. Its rows are ordered among
    // themselves and placed behind the 20 already held, so v2 moves from index 2 to 22.
    events().addEventCampMemberScores(
        list(R"([{"uid":"v2","index":2},{"uid":"v0","index":0},{"uid":"v1","index":1}])"));
    const auto& camp = events().getEventCampMemberScores();
    ASSERT_EQ(camp.size(), 23u);
    EXPECT_EQ(camp[20].getUid(), "v0");
    EXPECT_EQ(camp[22].getIndex(), 22);
    // v1 was sent last, yet the marker is v2: for camp pages it follows the sorted order, unlike
    // the kingdom members above.
    EXPECT_EQ(events().getEventCampMemberLastone(), "v2");
}

TEST_F(EventDataTest, ANewLoginClearsWhatWasThePlayersButNotTheKingdomsRankLists) {
    events().addEventInfoDatas(list(R"([{"schedule_id":1}])"));
    events().addEventReachedDatas(list(R"([{"my_score":1500,"achieve_stage":1}])"));
    events().addComingEventInfoDatas(list(R"([{"schedule_id":2}])"));
    events().addEventHistoryDatas(list(R"([{"id":1}])"));
    events().addEventMemberScores(list(R"([{"id":"m"}])"));
    events().kingdomRankDatas.emplace_back();
    ranks().addRankData(1, json(R"({"list":[{"uid":"1"}],"my_rank":3})"));
    ranks().addYearRankData(41, json(R"({"list":[],"next_rank_time":77})"));
    // Taken before the reset on purpose: the reference has to stay valid, so the reset must empty
    // this list in place.
    const auto& shown = ranks().getRankDatas(1);

    GameUser::getInstance()->resetAllData();
    // After a reset the event map is empty but present, while the map of coming events is null
    // again.
    ASSERT_NE(events().getEventInfoDatas(), nullptr);
    EXPECT_THAT(*events().getEventInfoDatas(), IsEmpty());
    EXPECT_THAT(events().getEventHistoryDatas(), IsEmpty());
    EXPECT_THAT(events().getEventMemberScores(), IsEmpty());
    // The announced events and the stages reached carry the last player's scores and camps.
    EXPECT_EQ(events().getComingEventInfoDatas(), nullptr);
    EXPECT_THAT(events().eventReachedDatas, IsEmpty());
    EXPECT_EQ(events().kingdomRankDatas.size(), 1u);
    EXPECT_THAT(ranks().getRankDatas(1), IsEmpty());
    // A screen that still shows the list reads it emptied.
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_EQ(ranks().getMyRank(1), 0);
    // The yearly time and the kingdom rank rows above outlive the login.
    EXPECT_EQ(ranks().getMyYearNextRankTime(), 77);
}

TEST_F(EventDataTest, RankRowsReadTheirPointAndListsAreReplacedPerType) {
    const auto row = makeRecord<RankData>(json(R"({"uid":"9","int_value":1200,"nickname":"Ann"})"));
    EXPECT_EQ(row->getPoint(), Value(int64_t{1200}));
    // With both values in a row the float wins over the integer. A row with neither, as in the
    // next step, leaves the earlier point standing.
    row->fromValueMap(json(R"({"int_value":1200,"float_value":12.5})"));
    EXPECT_EQ(row->getPoint(), Value(12.5));
    row->fromValueMap(json(R"({"uid":"9"})"));
    EXPECT_EQ(row->getPoint(), Value(12.5));

    // A type that was never filled reads as an empty list and rank 0.
    EXPECT_THAT(ranks().getRankDatas(9), IsEmpty());
    EXPECT_EQ(ranks().getMyRank(9), 0);
    ranks().addRankData(3, json(R"({"list":[{"uid":"1"},{"uid":"2"}],"my_rank":5})"));
    const auto& held = ranks().getRankDatas(3);
    ranks().addRankData(3, json(R"({"list":[],"my_rank":0})"));
    EXPECT_THAT(held, IsEmpty());
    // Without "list" the whole reply is ignored, its rank too: 17 is not taken and 0 stays.
    ranks().addRankData(3, json(R"({"my_rank":17})"));
    EXPECT_EQ(ranks().getMyRank(3), 0);
    ranks().addRankData(3, json(R"({"list":[{"uid":"3"}],"my_rank":17})"));
    // The reference from before two replacements shows the new row, as the list of a type is
    // refilled in place.
    EXPECT_EQ(held.size(), 1u);
    EXPECT_EQ(ranks().getMyRank(3), 17);

    ranks().addYearRankData(1, json(R"({"list":[],"my_rank":4})"));
    ranks().addYearRankData(2, json(R"({"list":[],"my_rank":6,"next_rank_time":88})"));
    // Once the reply for type 2 is in, type 1 reads as rank 0.
    EXPECT_EQ(ranks().getMyYearRank(1), 0);
    EXPECT_EQ(ranks().getMyYearRank(2), 6);
    EXPECT_EQ(ranks().getMyYearNextRankTime(), 88);
}

TEST_F(EventDataTest, FirstPlacesAccumulateWhileYearlyOnesAreReplaced) {
    ranks().addFirstRankDatas(list(R"([{"type":1,"nickname":"Ann"},{"type":2,"nickname":"Bo"},{"nickname":"none"}])"));
    const auto first = ranks().getFirstRankData(1);
    // This list names type 1 alone: its record is refilled in place and type 2 keeps Bo.
    ranks().addFirstRankDatas(list(R"([{"type":1,"nickname":"Cy","int_value":3}])"));
    EXPECT_EQ(ranks().getFirstRankData(1), first);
    EXPECT_EQ(first->getNickname(), "Cy");
    EXPECT_EQ(ranks().getFirstRankData(2)->getNickname(), "Bo");

    ranks().addYearFirstRankDatas(list(R"([{"type":41,"nickname":"Ann"},{"type":41,"nickname":"Bo"}])"));
    ranks().addYearFirstRankDatas(list(R"([{"type":42,"nickname":"Cy"},{"type":42,"nickname":"Di"}])"));
    // A yearly list replaces the previous one as a whole, so type 41 is gone.
    EXPECT_EQ(ranks().getYearFirstRankData(41), nullptr);
    // Two rows share type 42 and the first one counts.
    EXPECT_EQ(ranks().getYearFirstRankData(42)->getNickname(), "Cy");
    EXPECT_EQ(ranks().getYearFirstRankData(42)->getType(), 42);
}

}  // namespace
