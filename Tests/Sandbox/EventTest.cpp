#include <algorithm>
#include <map>
#include <set>

#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Events.h"
#include "Tests/Sandbox/PlayerFixture.h"

namespace test {
namespace {

using namespace sandbox;

class EventTest : public PlayerFixture {
protected:
    Json festival(const Json& reply) {
        const Json* event = reply["event_info"].find("schedule_id", events::kFestival);
        return event ? *event : Json();
    }
    bool addScore(int64_t scheduleId, int64_t points) {
        return operate(anna, "give event points", {{"event", scheduleId}, {"points", points}})["added"].asBool();
    }
    static bool refused(const Json& reply) { return reply["response_status"].asInt(status::kOk) != status::kOk; }
};

TEST_F(EventTest, TheEventListHasARunningAndAComingEventInTheServersSecondsAndTheEndedOneOnlyInTheHistory) {
    const Json reply = anna.ask("gei", {{"event_id", 0}});
    const Json running = festival(reply);
    EXPECT_EQ(running["status"].asInt(), 3);
    EXPECT_LT(running["starttime"].asInt(), kStartMs / kSecondMs);
    EXPECT_GT(running["endtime"].asInt(), kStartMs / kSecondMs);
    EXPECT_EQ(running["camp_id"].asInt(), 0);
    // Each listed event opens from its row; the ended hunt is only among the past events.
    for (const Json& event : reply["event_info"]) {
        EXPECT_GT(event["endtime"].asInt(), kStartMs / kSecondMs) << event["name"].asString();
        EXPECT_NE(event["status"].asInt(), 4) << event["name"].asString();
    }
    EXPECT_EQ(reply["event_info"].find("name", "Monster Hunt"), nullptr);
    EXPECT_NE(anna.ask("geh")["list"].find("name", "Monster Hunt"), nullptr);
    ASSERT_EQ(reply["new_coming_event_info"].size(), 1u);
    EXPECT_GT(reply["new_coming_event_info"].at(0)["starttime"].asInt(), kStartMs / kSecondMs);
}

// The events run on the times of the world, across restarts: the coming one begins when it was due, and the running
// one ends when it was due, after which it is only in the history and scores no more.
TEST_F(EventTest, TheEventsKeepTheirTimesAcrossRestarts) {
    const Json first = anna.ask("gei", {{"event_id", 0}});
    const int64_t end = festival(first)["endtime"].asInt();
    const Json coming = first["new_coming_event_info"].at(0);

    advance(kDayMs + kHourMs);
    restart();
    Client& again = logIn("anna");
    const Json later = again.ask("gei", {{"event_id", 0}});
    EXPECT_EQ(festival(later)["endtime"].asInt(), end);
    EXPECT_EQ(later["new_coming_event_info"].size(), 0u);
    const Json* begun = later["event_info"].find("schedule_id", coming["schedule_id"]);
    ASSERT_NE(begun, nullptr);
    EXPECT_EQ((*begun)["status"].asInt(), 3);
    EXPECT_EQ((*begun)["starttime"].asInt(), coming["starttime"].asInt());

    advance(kDayMs);
    restart();
    Client& last = logIn("anna");
    EXPECT_TRUE(festival(last.ask("gei", {{"event_id", 0}})).isNull());
    EXPECT_FALSE(operate(last, "give event points", {{"event", events::kFestival}, {"points", 100}})["added"].asBool());
}

// An event that ends leaves for the history with its standings as they stood at its end, the player among them, and
// the rewards of its places; the latest first.
TEST_F(EventTest, AnEventThatEndsStandsInTheHistoryWithItsStandings) {
    ASSERT_TRUE(addScore(events::kFestival, 7000));
    const Json running = festival(anna.ask("gei", {{"event_id", 0}}));
    EXPECT_EQ(anna.ask("geh")["list"].find("id", events::kFestival), nullptr);

    advance(3 * kDayMs);
    const Json history = anna.ask("geh")["list"];
    const Json* past = history.find("id", events::kFestival);
    ASSERT_NE(past, nullptr) << history;
    for (size_t i = 1; i < history.size(); ++i)
        EXPECT_GE(history.at(i - 1)["endtime"].asInt(), history.at(i)["endtime"].asInt()) << history;
    EXPECT_EQ((*past)["name"], running["name"]);
    EXPECT_EQ((*past)["endtime"], running["endtime"]);
    EXPECT_EQ((*past)["rank_reward_solo"], running["rank_reward_solo"]);
    const Json* own = (*past)["user_rank_data"].find("name", anna.ask("gu")["nickname"]);
    ASSERT_NE(own, nullptr) << *past;
    EXPECT_EQ((*own)["score"], 7000);
    EXPECT_EQ((*own)["server_id"].asInt(), kServerId);
    const Json& rows = (*past)["user_rank_data"];
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows.at(i)["rank"].asInt(), static_cast<int64_t>(i) + 1);
}

// The history names each kingdom of its standings as its king has named it, the kingdoms' own standings too.
TEST_F(EventTest, TheHistoryNamesAKingdomAsItsKingRenamedIt) {
    operate(anna, "crown lord");
    ASSERT_TRUE(
        anna.ask("ssn", {{"server_id", kServerId}, {"server_name", "Avalon"}, {"check", false}})["flag"].asBool());
    const Json servers = anna.ask("gsl")["list"];
    const Json history = anna.ask("geh")["list"];
    const Json* hunt = history.find("name", "Monster Hunt");
    ASSERT_NE(hunt, nullptr);
    for (const char* standings : {"user_rank_data", "kingdom_rank_data"}) {
        SCOPED_TRACE(standings);
        const Json& rows = (*hunt)[standings];
        ASSERT_NE(rows.find("server_id", kServerId), nullptr) << rows;
        for (const Json& row : rows) {
            // Every kingdom is named as the server list names it: the player's as its king renamed it.
            const Json* listed = servers.find("id", row["server_id"]);
            ASSERT_NE(listed, nullptr) << row;
            EXPECT_EQ(row["server_name"], (*listed)["name"]) << row;
            if (row["server_id"].asInt() == kServerId) EXPECT_EQ(row["server_name"], "Avalon");
        }
    }
}

// A player who stays in the game sees the main menu's ticker change as an event starts and as one ends, each once.
TEST_F(EventTest, TheTickerIsSentAgainOnceAsAnEventStartsOrEnds) {
    // The main menu's other tips come in frames of the same name.
    const auto tickerFrames = [&] {
        std::vector<Json> frames;
        for (const Json& frame : anna.frames) {
            if (frame["cmd"].asString() == "pmui" && frame["params"]["tips"].has("event_info_array"))
                frames.push_back(frame);
        }
        return frames;
    };
    const auto tickers = [&] { return tickerFrames().size(); };
    const auto ticked = [&] {
        std::vector<int64_t> ids;
        const Json ticker = tickerFrames().back()["params"]["tips"]["event_info_array"];
        for (const Json& event : ticker) ids.push_back(event["schedule_id"].asInt());
        return ids;
    };
    const Json first = anna.ask("gei", {{"event_id", 0}});
    const int64_t start = first["new_coming_event_info"].at(0)["starttime"].asInt();
    const int64_t coming = first["new_coming_event_info"].at(0)["schedule_id"].asInt();
    const auto atLogin = tickers();
    EXPECT_GE(atLogin, 1u);
    EXPECT_THAT(ticked(), testing::Not(testing::Contains(coming)));

    advance((start - kStartMs / kSecondMs) * kSecondMs - kMinuteMs);
    EXPECT_EQ(tickers(), atLogin);
    advance(2 * kMinuteMs);
    EXPECT_EQ(tickers(), atLogin + 1);
    EXPECT_THAT(ticked(), testing::Contains(coming));
    advance(kMinuteMs);
    EXPECT_EQ(tickers(), atLogin + 1);

    // The festival's end takes it off the ticker.
    const int64_t end = festival(first)["endtime"].asInt();
    advance((end - engine::Clock::nowMs() / kSecondMs) * kSecondMs + kSecondMs);
    EXPECT_EQ(tickers(), atLogin + 2);
    EXPECT_THAT(ticked(), testing::Not(testing::Contains(int64_t(events::kFestival))));
}

// At login the game is sent the running events ahead of the ticker, which takes turns between them, each beside the
// event's own mark: two events of one mark would show two countdowns as if they were one.
TEST_F(EventTest, TheRunningEventsComeAheadOfTheTickerEachWithAMarkOfItsOwn) {
    size_t events = anna.frames.size();
    size_t ticker = anna.frames.size();
    for (size_t at = 0; at < anna.frames.size(); ++at) {
        const Json& frame = anna.frames[at];
        if (frame["cmd"].asString() == "pesrb" && events == anna.frames.size()) events = at;
        if (frame["cmd"].asString() == "pmui" && frame["params"]["tips"].has("event_info_array")) ticker = at;
    }
    ASSERT_LT(events, anna.frames.size());
    ASSERT_LT(ticker, anna.frames.size());
    EXPECT_LT(events, ticker);
    const Json& sent = anna.frames[events]["params"]["event_info"];
    EXPECT_FALSE(sent.has("list"));
    std::vector<std::string> marks;
    for (const Json& entry : anna.frames[ticker]["params"]["tips"]["event_info_array"]) {
        const Json* event = sent.find("schedule_id", entry["schedule_id"]);
        ASSERT_NE(event, nullptr) << entry;
        marks.push_back((*event)["icon_mini"].asString());
    }
    ASSERT_GE(marks.size(), 2u);
    std::ranges::sort(marks);
    EXPECT_EQ(std::ranges::adjacent_find(marks), marks.end());
    EXPECT_EQ(std::ranges::find(marks, "events_solo_icon"), marks.end());
}

TEST_F(EventTest, ATargetReachedGivesItsRewardOnce) {
    const int64_t wood = held(city::kWood);
    const int64_t food = held(city::kFood);
    EXPECT_TRUE(addScore(events::kFestival, 5500));
    EXPECT_EQ(held(city::kWood), wood + 5000);
    EXPECT_EQ(held(city::kFood), food + 10000);
    const Json pushed = anna.last("pesrb");
    ASSERT_EQ(pushed["list"].size(), 2u);
    EXPECT_EQ(pushed["list"].at(1)["achieve_stage"].asInt(), 1);
    EXPECT_EQ(pushed["list"].at(1)["schedule_id"].asInt(), events::kFestival);
    EXPECT_EQ(pushed["list"].at(1)["my_score"].asInt(), 5500);
    EXPECT_EQ(festival(pushed)["my_score"].asInt(), 5500);

    EXPECT_TRUE(addScore(events::kFestival, 100));
    EXPECT_EQ(held(city::kWood), wood + 5000);
    EXPECT_EQ(festival(anna.ask("gei", {{"event_id", 0}}))["my_score"].asInt(), 5600);
    // Only a running event counts.
    EXPECT_FALSE(addScore(99, 100));
    EXPECT_FALSE(addScore(12345, 100));
}

TEST_F(EventTest, TrainingTroopsScoresInTheFestivalAsTheyComeHomeButNotTrapsOrARefusal) {
    constexpr int32_t kStakes = 200501;
    const auto score = [&] { return festival(anna.ask("gei", {{"event_id", 0}}))["my_score"].asInt(); };
    const auto queueId = [&](const char* list) { return stateOf(anna)["queue"][list].at(0)["id"]; };
    const int64_t before = score();
    // The festival counts two points a troop trained.
    anna.ask("sti", {{"queueid", 0}, {"soldier_id", kMilitia}, {"soldier_nums", 10}});
    EXPECT_EQ(score(), before + 20);

    // A batch in the queue counts when it comes home, not when it is ordered.
    const Json id = queueId("training_queue");
    anna.ask("st", {{"queueid", id}, {"soldier_id", kMilitia}, {"soldier_nums", 5}});
    EXPECT_EQ(score(), before + 20);
    advance(kHourMs);
    EXPECT_EQ(score(), before + 30);

    // Traps are no troops, and what is refused trains nothing.
    anna.ask("tti", {{"queueid", 0}, {"trap_id", kStakes}, {"trap_nums", 5}});
    EXPECT_TRUE(refused(anna.ask("sti", {{"queueid", 0}, {"soldier_id", 999}, {"soldier_nums", 10}})));
    EXPECT_EQ(score(), before + 30);
}

TEST_F(EventTest, AWayOfManyActionsKeepsItsCountTowardsItsNextPoints) {
    // The festival gives five points for each thousand resources gathered; the way's "times" is the count towards them.
    constexpr int64_t kGatheringWay = 1;
    const auto festivalNow = [&] { return festival(anna.ask("gei", {{"event_id", 0}})); };
    const auto times = [&](const Json& event) {
        return event["scores"].find("type", kGatheringWay)->operator[]("times");
    };
    const int64_t before = festivalNow()["my_score"].asInt();
    const auto gather = [&](int64_t amount) {
        operate(anna, "count for events", {{"way", kGatheringWay}, {"amount", amount}});
    };
    gather(600);
    EXPECT_EQ(festivalNow()["my_score"].asInt(), before);
    EXPECT_EQ(times(festivalNow()).asInt(), 600);
    gather(2600);
    EXPECT_EQ(festivalNow()["my_score"].asInt(), before + 15);
    EXPECT_EQ(times(festivalNow()).asInt(), 200);
}

TEST_F(EventTest, WhatTheFestivalCountsReachesTheClientAsItIsCounted) {
    constexpr int64_t kGatheringWay = 1;
    const auto times = [&](const Json& event) {
        return event["scores"].find("type", kGatheringWay)->operator[]("times").asInt();
    };
    const Json before = festival(anna.ask("gei", {{"event_id", 0}}));
    const auto gather = [&](int64_t amount) {
        operate(anna, "count for events", {{"way", kGatheringWay}, {"amount", amount}});
    };
    // A count towards the next points, without any: the screen's "600 / 1000" comes with the events pushed.
    gather(600);
    ASSERT_FALSE(festival(anna.last("pesrb")).isNull());
    EXPECT_EQ(times(festival(anna.last("pesrb"))), times(before) + 600);
    // Points that reach no target: the new score is pushed all the same, without stages reached.
    gather(1000);
    const Json pushed = anna.last("pesrb");
    EXPECT_EQ(festival(pushed)["my_score"].asInt(), before["my_score"].asInt() + 5) << pushed;
    EXPECT_FALSE(pushed.has("list")) << pushed;
}

TEST_F(EventTest, APlayerJoinsAndLeavesACampOfTheEvent) {
    const Json joined = anna.ask("geca", {{"camp_id", 2}, {"event_id", 1}, {"event_schedule_id", events::kFestival}});
    EXPECT_EQ(joined["camp_id"].asInt(), 2);
    EXPECT_EQ(joined["single_event"]["camp_id"].asInt(), 2);
    EXPECT_EQ(festival(anna.ask("gei"))["camp_id"].asInt(), 2);

    // Leaving spends a Letter of Leave: without one the lord stays in his camp, and he goes to another camp only
    // by leaving his own, even while he holds the letter.
    constexpr int32_t kLetterOfLeave = 1000402;
    giveItems(anna, kLetterOfLeave, 1);
    const Json other = anna.ask("geca", {{"camp_id", 1}, {"event_id", 1}, {"event_schedule_id", events::kFestival}});
    EXPECT_EQ(other["response_c"].asInt(), 152003) << other;
    EXPECT_EQ(festival(anna.ask("gei"))["camp_id"].asInt(), 2);
    EXPECT_EQ(itemsOf(anna, kLetterOfLeave), 1);
    giveItems(anna, kLetterOfLeave, -1);
    const Json leave = {{"camp_id", 0}, {"event_id", 1}, {"event_schedule_id", events::kFestival}};
    EXPECT_TRUE(refused(anna.ask("geca", leave)));
    EXPECT_EQ(festival(anna.ask("gei"))["camp_id"].asInt(), 2);
    giveItems(anna, kLetterOfLeave, 1);
    const Json left = anna.ask("geca", leave);
    EXPECT_EQ(itemsOf(anna, kLetterOfLeave), 0);
    EXPECT_EQ(left["event_schedule_id"].asInt(), events::kFestival);
    EXPECT_FALSE(left.has("single_event"));
    EXPECT_EQ(festival(anna.ask("gei"))["camp_id"].asInt(), 0);

    EXPECT_TRUE(refused(anna.ask("geca", {{"camp_id", 9}, {"event_schedule_id", events::kFestival}})));
    EXPECT_TRUE(refused(anna.ask("geca", {{"camp_id", 1}, {"event_schedule_id", 555}})));
}

// Every copy of a camp's or a kingdom's event carries its best lords, as their pages list them, with the player's own
// score among them: the list, its pushes and the camp's reply.
// Each lord stands in one camp: the two boards share none, and the camps' points in the standings are their own.
TEST_F(EventTest, EachLordOfTheCampsStandsInOneOfThem) {
    constexpr int64_t kBanners = 104;
    ASSERT_FALSE(refused(anna.ask("geca", {{"camp_id", 2}, {"event_id", 5}, {"event_schedule_id", kBanners}})));
    const auto board = [&](int64_t camp) {
        return anna.ask("ggecr",
                        {{"camp_id", camp}, {"event_schedule_id", kBanners}, {"uid", ""}})["camp_member_score"];
    };
    const Json first = board(1);
    const Json second = board(2);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    for (const Json& row : first) EXPECT_EQ(second.find("uid", row["uid"]), nullptr) << row;
    EXPECT_NE(second.find("uid", anna.uid), nullptr);
    const auto total = [](const Json& rows) {
        int64_t sum = 0;
        for (const Json& row : rows) sum += row["score"].asInt();
        return sum;
    };
    const Json camps = anna.ask("gker", {{"schedule_id", kBanners}})["camp_rank_data"];
    ASSERT_EQ(camps.size(), 2u);
    ASSERT_NE(camps.find("camp_id", 1), nullptr);
    ASSERT_NE(camps.find("camp_id", 2), nullptr);
    EXPECT_EQ((*camps.find("camp_id", 1))["score"].asInt(), total(first));
    EXPECT_EQ((*camps.find("camp_id", 2))["score"].asInt(), total(second));
}

TEST_F(EventTest, ACampOrKingdomEventCarriesItsBestLordsWithThePlayersScore) {
    constexpr int64_t kBanners = 104;
    constexpr int64_t kClash = 102;
    const auto eventIn = [](const Json& reply, int64_t scheduleId) {
        const Json* event = reply["event_info"].find("schedule_id", scheduleId);
        return event ? *event : Json();
    };
    const auto own = [&](const Json& rows) {
        const Json* row = rows.find("nickname", anna.ask("gu")["nickname"]);
        return row ? (*row)["score"].asInt() : -1;
    };
    // In no camp yet, the lord has no camp whose lords to list.
    EXPECT_EQ(eventIn(anna.ask("gei"), kBanners)["camp_member_score"], Json::array());
    const Json joined = anna.ask("geca", {{"camp_id", 2}, {"event_id", 5}, {"event_schedule_id", kBanners}});
    const Json page = anna.ask("ggecr", {{"camp_id", 2}, {"event_schedule_id", kBanners}, {"uid", ""}});
    EXPECT_EQ(joined["single_event"]["camp_member_score"], page["camp_member_score"]);
    EXPECT_EQ(own(page["camp_member_score"]), 0);
    ASSERT_TRUE(addScore(kBanners, 75000));
    const Json pushed = eventIn(anna.last("pesrb"), kBanners)["camp_member_score"];
    EXPECT_EQ(own(pushed), 75000) << pushed;
    // Its places count from the best.
    EXPECT_EQ(pushed.at(0)["score"].asInt(), 88000);
    EXPECT_EQ(pushed.at(1)["score"].asInt(), 75000);
    for (size_t i = 0; i < pushed.size(); ++i) EXPECT_EQ(pushed.at(i)["index"].asInt(), static_cast<int64_t>(i));
    EXPECT_EQ(eventIn(anna.ask("gei"), kBanners)["camp_member_score"], pushed);

    // The kingdom's event, once it runs: the first of its lords as its pages list them, ten at most.
    EXPECT_TRUE(eventIn(anna.ask("gei"), kClash).isNull());
    advance(kDayMs + kHourMs);
    const Json clash = eventIn(anna.last("pesrb"), kClash);
    ASSERT_FALSE(clash.isNull());
    const Json lords = anna.ask("gkem", {{"schedule_id", kClash}, {"uid", ""}})["kingdom_member_score"];
    ASSERT_GT(lords.size(), 10u);
    ASSERT_EQ(clash["kingdom_member_score"].size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(clash["kingdom_member_score"].at(i), lords.at(i));
    ASSERT_TRUE(addScore(kClash, 300000));
    const Json risen = eventIn(anna.last("pesrb"), kClash)["kingdom_member_score"];
    EXPECT_EQ(risen.at(0)["score"].asInt(), 300000);
    EXPECT_EQ(own(risen), 300000);
    EXPECT_FALSE(clash["kingdoms_hot_percent"].empty());
    EXPECT_EQ(clash["kingdoms_hot_percent"].size(), clash["kingdoms_hot_reward"].size());
}

TEST_F(RivalAlliancesTest, ALordsOwnRowInHisCampNamesHisAllianceAndKingdom) {
    const Json camp = {{"camp_id", 1}, {"event_schedule_id", 104}};
    anna.ask("geca", camp.with({{"event_id", 5}}));
    const Json rows = anna.ask("ggecr", camp.with({{"uid", ""}}))["camp_member_score"];
    const Json* own = rows.find("uid", anna.uid);
    ASSERT_NE(own, nullptr) << rows;
    EXPECT_EQ((*own)["alliance_short_name"], "STK");
    EXPECT_EQ((*own)["server_id"], kServerId);
}

// The boards of an event list the lords who play it: an alliance's its members, under their names and ranks as they
// stand, with the alliance's points theirs; the kingdom's and a camp's each lord of the kingdom or camp who scored.
TEST_F(RivalAlliancesTest, AnEventsBoardsListTheLordsWhoPlayItUnderTheirNamesAsTheyStand) {
    constexpr int64_t kFestival = 101;
    constexpr int64_t kBanners = 104;
    const auto score = [&](Client& lord, int64_t scheduleId, int64_t points) {
        ASSERT_TRUE(operate(lord, "give event points", {{"event", scheduleId}, {"points", points}})["added"].asBool());
    };
    const auto festivalIn = [](const Json& reply) {
        const Json* event = reply["event_info"].find("schedule_id", kFestival);
        return event ? *event : Json();
    };
    const auto rowOf = [](const Json& rows, const char* key, const std::string& uid) {
        const Json* row = rows.find(key, uid);
        return row ? *row : Json();
    };
    // A developed city comes with the festival's first points.
    const int64_t before = festivalIn(anna.ask("gei", {{"event_id", 0}}))["my_score"].asInt();
    score(bert, kFestival, 5000);
    score(carl, kFestival, 300000);
    giveResource(bert, city::kDiamonds, 1000);
    ASSERT_EQ(bert.ask("mun", {{"nickname", "Bertram"}, {"use_item", false}})["nickname"], "Bertram");

    const std::string stoneKeep = anna.last("eca")["alliance_info"]["id"].asString();
    ASSERT_FALSE(stoneKeep.empty());
    const Json members = anna.ask("gaaed", {{"alliance_id", stoneKeep}, {"schedule_id", kFestival}});
    const Json rows = members["alliance_member_score"];
    ASSERT_EQ(rows.size(), 2u) << rows;
    EXPECT_EQ(rows.at(0)["id"], bert.uid);
    EXPECT_EQ(rows.at(0)["nickname"], "Bertram");
    EXPECT_EQ(rows.at(0)["score"].asInt(), before + 5000);
    EXPECT_EQ(rows.at(0)["alliance_id"], stoneKeep);
    EXPECT_EQ(rows.at(0)["world_server_id"].asInt(), kServerId);
    const Json ranks = anna.ask("gaml", {{"alliance_id", stoneKeep}})["alliance_member_list"];
    for (const Json& row : rows) {
        EXPECT_EQ(row["privilege"], rowOf(ranks, "id", row["id"].asString())["privilege"]) << row;
    }
    EXPECT_EQ(rowOf(rows, "id", anna.uid)["score"].asInt(), before);
    // The event itself carries the same board, and the alliance's points are its members'.
    const Json festival = festivalIn(anna.ask("gei", {{"event_id", 0}}));
    EXPECT_EQ(festival["alliance_member_score"], rows);
    EXPECT_EQ(festival["alliance_score"].asInt(), 2 * before + 5000);
    EXPECT_EQ(festivalIn(carl.ask("gei", {{"event_id", 0}}))["alliance_score"].asInt(), before + 300000);

    // The kingdom's lords who scored stand on its board, the renamed one under his new name, page by page.
    Json kingdom = Json::array();
    for (std::string cursor;;) {
        const Json page = anna.ask("gkem", {{"schedule_id", kFestival}, {"uid", cursor}});
        for (const Json& row : page["kingdom_member_score"]) kingdom.push(row);
        if (!page["kingdom_member_score_next"].asBool() || kingdom.empty()) break;
        cursor = kingdom.at(kingdom.size() - 1)["id"].asString();
    }
    EXPECT_EQ(rowOf(kingdom, "id", bert.uid)["nickname"], "Bertram") << kingdom;
    EXPECT_EQ(kingdom.at(0)["id"], carl.uid) << kingdom;
    EXPECT_EQ(kingdom.at(0)["score"].asInt(), before + 300000);

    // The event's standings rank them beside the lords and alliances of elsewhere, the alliance with its members'
    // points, each in his place.
    const Json standings = anna.ask("gker", {{"schedule_id", kFestival}});
    const Json* bertsPlace = standings["user_rank_data"].find("nickname", "Bertram");
    ASSERT_NE(bertsPlace, nullptr) << standings;
    EXPECT_EQ((*bertsPlace)["score"].asInt(), before + 5000);
    EXPECT_EQ((*bertsPlace)["alliance_shortname"], "STK");
    EXPECT_EQ((*bertsPlace)["server_id"].asInt(), kServerId);
    const Json* keep = standings["alliance_rank_data"].find("alliance_shortname", "STK");
    ASSERT_NE(keep, nullptr) << standings;
    EXPECT_EQ((*keep)["score"].asInt(), 2 * before + 5000);
    EXPECT_EQ((*keep)["alliance_name"], "Stone Keep");
    for (const char* list : {"user_rank_data", "alliance_rank_data"}) {
        const Json& rows = standings[list];
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows.at(i)["rank"].asInt(), static_cast<int64_t>(i) + 1) << list;
            if (i > 0) EXPECT_GE(rows.at(i - 1)["score"].asInt(), rows.at(i)["score"].asInt()) << list;
        }
    }
    // Each lord's copy of the event tells his own place in its standings.
    EXPECT_EQ(festivalIn(bert.ask("gei", {{"event_id", 0}}))["my_rank"].asInt(), (*bertsPlace)["rank"].asInt());
    const int64_t carlsPlace = festivalIn(carl.ask("gei", {{"event_id", 0}}))["my_rank"].asInt();
    EXPECT_GT(carlsPlace, 0);
    EXPECT_LT(carlsPlace, (*bertsPlace)["rank"].asInt());

    // A camp's board lists the lords who joined it, each under his alliance's tag; the camp's points are theirs.
    const Json camp = {{"camp_id", 1}, {"event_id", 5}, {"event_schedule_id", kBanners}};
    bert.ask("geca", camp);
    score(bert, kBanners, 4000);
    anna.ask("geca", camp);
    const Json campers = anna.ask("ggecr", {{"camp_id", 1}, {"event_schedule_id", kBanners}, {"uid", ""}});
    const Json bertsRow = rowOf(campers["camp_member_score"], "uid", bert.uid);
    EXPECT_EQ(bertsRow["nickname"], "Bertram") << campers;
    EXPECT_EQ(bertsRow["score"].asInt(), 4000);
    EXPECT_EQ(bertsRow["alliance_short_name"], "STK");
    const Json listed = anna.ask("gei", {{"event_id", 0}});
    const Json* banners = listed["event_info"].find("schedule_id", kBanners);
    ASSERT_NE(banners, nullptr);
    int64_t total = 0;
    for (const Json& row : campers["camp_member_score"]) total += row["score"].asInt();
    EXPECT_EQ((*banners)["camp_score"].asInt(), total);
}

// The alliance's points are its members': each stage of its targets that they reach gives every member its reward,
// once, and tells each who plays of it, in a push of its own that the pop-up of the alliance's stages reads. The
// allies hear of the alliance's new points too, and a rival alliance has nothing of it.
TEST_F(RivalAlliancesTest, AStageOfTheAllianceTargetsGivesEveryMemberItsRewardOnce) {
    const auto festivalIn = [](const Json& pushed) {
        const Json* event = pushed["event_info"].find("schedule_id", events::kFestival);
        return event ? *event : Json();
    };
    const auto score = [&](Client& lord, int64_t points) {
        ASSERT_TRUE(
            operate(lord, "give event points", {{"event", events::kFestival}, {"points", points}})["added"].asBool());
    };
    const Json festival = festivalIn(anna.ask("gei", {{"event_id", 0}}));
    const int64_t first = festival["target_alliance"].at(0).asInt();
    const int64_t second = festival["target_alliance"].at(1).asInt();
    const int64_t before = festival["alliance_score"].asInt();
    ASSERT_LT(before, first);
    ASSERT_EQ(festival["reward_alliance"].at(0)["rss"][std::to_string(city::kIron)].asInt(), 5000);
    const int64_t annasIron = resourceOf(anna, city::kIron);
    const int64_t bertsIron = resourceOf(bert, city::kIron);
    const int64_t carlsIron = resourceOf(carl, city::kIron);

    score(bert, first - before);
    EXPECT_EQ(resourceOf(anna, city::kIron), annasIron + 5000);
    EXPECT_EQ(resourceOf(bert, city::kIron), bertsIron + 5000);
    EXPECT_EQ(resourceOf(carl, city::kIron), carlsIron);
    for (Client* lord : {&anna, &bert}) {
        const Json pushed = lord->last("pesrb");
        ASSERT_EQ(pushed["list"].size(), 1u) << lord->uid << pushed["list"];
        EXPECT_EQ(pushed["list"].at(0)["show_type"].asInt(), 1);
        EXPECT_EQ(pushed["list"].at(0)["achieve_stage"].asInt(), 0);
        EXPECT_EQ(pushed["list"].at(0)["my_score"].asInt(), first);
        EXPECT_EQ(pushed["list"].at(0)["schedule_id"].asInt(), events::kFestival);
        EXPECT_EQ(festivalIn(pushed)["alliance_score"].asInt(), first);
    }

    // Points short of the next stage give nothing more, and the ally's screen counts them.
    score(bert, 1);
    EXPECT_EQ(resourceOf(anna, city::kIron), annasIron + 5000);
    EXPECT_EQ(resourceOf(bert, city::kIron), bertsIron + 5000);
    EXPECT_FALSE(anna.last("pesrb").has("list"));
    EXPECT_EQ(festivalIn(anna.last("pesrb"))["alliance_score"].asInt(), first + 1);

    const int64_t annasGold = resourceOf(anna, city::kGold);
    score(anna, second - first - 1);
    EXPECT_EQ(bert.last("pesrb")["list"].at(0)["achieve_stage"].asInt(), 1);
    EXPECT_EQ(resourceOf(anna, city::kGold) - annasGold,
              festival["reward_alliance"].at(1)["rss"][std::to_string(city::kGold)].asInt() +
                  festival["reward_solo"].at(2)["rss"][std::to_string(city::kGold)].asInt());
    EXPECT_EQ(resourceOf(anna, city::kIron), annasIron + 5000);
}

// The copies of the event that the other lords who play it keep follow a lord's points: his camp's board in a camp
// mate's, who is of another alliance.
TEST_F(RivalAlliancesTest, ALordsPointsReachTheEventAsTheOthersWhoPlayItKeepIt) {
    constexpr int64_t kBanners = 104;
    const Json camp = {{"camp_id", 1}, {"event_id", 5}, {"event_schedule_id", kBanners}};
    ASSERT_EQ(anna.ask("geca", camp)["camp_id"], 1);
    ASSERT_EQ(carl.ask("geca", camp)["camp_id"], 1);
    ASSERT_TRUE(operate(anna, "give event points", {{"event", kBanners}, {"points", 4000}})["added"].asBool());
    const Json pushed = carl.last("pesrb");
    const Json* banners = pushed["event_info"].find("schedule_id", kBanners);
    ASSERT_NE(banners, nullptr) << pushed;
    const Json* annasRow = (*banners)["camp_member_score"].find("uid", anna.uid);
    ASSERT_NE(annasRow, nullptr) << *banners;
    EXPECT_EQ((*annasRow)["score"].asInt(), 4000);
    const Json listed = anna.ask("gei", {{"event_id", 0}});
    const Json* annasBanners = listed["event_info"].find("schedule_id", kBanners);
    ASSERT_NE(annasBanners, nullptr);
    EXPECT_EQ((*banners)["camp_score"], (*annasBanners)["camp_score"]);
}

// A camp's points are its lords': a stage of its targets that they reach gives each lord of the camp its reward,
// once, and tells each who plays of it in a push of its own; the stages that the data files' lords had reached alone
// were theirs, and the other camp has nothing of it.
TEST_F(RivalAlliancesTest, AStageOfTheCampTargetsGivesEachLordOfTheCampItsRewardOnce) {
    constexpr int64_t kBanners = 104;
    const auto join = [&](Client& lord, int64_t camp) {
        ASSERT_EQ(lord.ask("geca", {{"camp_id", camp}, {"event_id", 5}, {"event_schedule_id", kBanners}})["camp_id"],
                  camp);
    };
    const auto bannersIn = [](const Json& reply) {
        const Json* event = reply["event_info"].find("schedule_id", kBanners);
        return event ? *event : Json();
    };
    join(anna, 2);
    join(carl, 2);
    join(bert, 1);
    const Json banners = bannersIn(anna.ask("gei", {{"event_id", 0}}));
    const Json& targets = banners["target_camp"];
    const int64_t before = banners["camp_score"].asInt();
    // The data files' lords alone have passed the first target, and the second is still to reach.
    ASSERT_GE(before, targets.at(0).asInt());
    ASSERT_LT(before, targets.at(1).asInt());
    const std::string gold = std::to_string(city::kGold);
    const std::string wood = std::to_string(city::kWood);
    const int64_t reward = banners["reward_camp"].at(1)["rss"][gold].asInt();
    ASSERT_GT(reward, 0);
    const Json gold0 =
        Json::array({resourceOf(anna, city::kGold), resourceOf(bert, city::kGold), resourceOf(carl, city::kGold)});
    const int64_t annasWood = resourceOf(anna, city::kWood);

    ASSERT_TRUE(
        operate(anna, "give event points", {{"event", kBanners}, {"points", targets.at(1).asInt() - before}})["added"]
            .asBool());
    EXPECT_EQ(resourceOf(anna, city::kGold), gold0.at(0).asInt() + reward);
    EXPECT_EQ(resourceOf(carl, city::kGold), gold0.at(2).asInt() + reward);
    EXPECT_EQ(resourceOf(bert, city::kGold), gold0.at(1).asInt());
    EXPECT_EQ(resourceOf(anna, city::kWood), annasWood);
    for (Client* lord : {&anna, &carl}) {
        const Json list = lord->last("pesrb")["list"];
        ASSERT_EQ(list.size(), 1u) << lord->uid << list;
        EXPECT_EQ(list.at(0)["show_type"].asInt(), 3);
        EXPECT_EQ(list.at(0)["achieve_stage"].asInt(), 1);
        EXPECT_EQ(list.at(0)["my_score"].asInt(), targets.at(1).asInt());
    }
    EXPECT_FALSE(bert.last("pesrb").has("list"));

    ASSERT_TRUE(operate(anna, "give event points", {{"event", kBanners}, {"points", 1}})["added"].asBool());
    EXPECT_EQ(resourceOf(anna, city::kGold), gold0.at(0).asInt() + reward);
    EXPECT_EQ(resourceOf(carl, city::kGold), gold0.at(2).asInt() + reward);
}

// A lord's points go with him into the camp that he joins and out of the one that he leaves: the stage that they bring
// the camp to gives its lords their reward as he joins, and the camp's lords who play hear of its points as they
// stand, with the stage, as when he scores.
TEST_F(RivalAlliancesTest, ALordsPointsGoWithHimIntoTheCampThatHeJoinsAndOutOfTheOneThatHeLeaves) {
    constexpr int64_t kBanners = 104;
    constexpr int32_t kLetterOfLeave = 1000402;
    const auto geca = [&](Client& lord, int64_t camp) {
        return lord.ask("geca", {{"camp_id", camp}, {"event_id", 0}, {"event_schedule_id", kBanners}});
    };
    const auto bannersIn = [](const Json& reply) {
        const Json* event = reply["event_info"].find("schedule_id", kBanners);
        return event ? *event : Json();
    };
    ASSERT_EQ(geca(carl, 2)["camp_id"].asInt(), 2);
    const Json before = bannersIn(carl.ask("gei", {{"event_id", 0}}));
    const Json& targets = before["target_camp"];
    const int64_t camp = before["camp_score"].asInt();
    ASSERT_LT(camp, targets.at(1).asInt());
    // Anna earns, in no camp yet, what brings the camp to its second stage.
    ASSERT_TRUE(
        operate(anna, "give event points", {{"event", kBanners}, {"points", targets.at(1).asInt() - camp}})["added"]
            .asBool());
    const std::string gold = std::to_string(city::kGold);
    const int64_t reward = before["reward_camp"].at(1)["rss"][gold].asInt();
    ASSERT_GT(reward, 0);
    const int64_t annasGold = resourceOf(anna, city::kGold);
    const int64_t carlsGold = resourceOf(carl, city::kGold);

    const Json joined = geca(anna, 2);
    ASSERT_EQ(joined["camp_id"].asInt(), 2) << joined;
    EXPECT_EQ(joined["single_event"]["camp_score"].asInt(), targets.at(1).asInt());
    EXPECT_EQ(resourceOf(anna, city::kGold), annasGold + reward);
    EXPECT_EQ(resourceOf(carl, city::kGold), carlsGold + reward);
    for (Client* lord : {&anna, &carl}) {
        const Json pushed = lord->last("pesrb");
        ASSERT_EQ(pushed["list"].size(), 1u) << lord->uid << pushed;
        EXPECT_EQ(pushed["list"].at(0)["show_type"].asInt(), 3);
        EXPECT_EQ(pushed["list"].at(0)["achieve_stage"].asInt(), 1);
        EXPECT_EQ(bannersIn(pushed)["camp_score"].asInt(), targets.at(1).asInt()) << lord->uid;
    }
    const Json carls = bannersIn(carl.last("pesrb"));
    const Json* annasRow = carls["camp_member_score"].find("uid", anna.uid);
    ASSERT_NE(annasRow, nullptr);
    EXPECT_EQ((*annasRow)["score"].asInt(), targets.at(1).asInt() - camp);

    // She leaves: the camp's points are its own lords' again, and its stage stays given.
    giveItems(anna, kLetterOfLeave, 1);
    ASSERT_EQ(geca(anna, 0)["camp_id"].asInt(), 0);
    const Json pushed = carl.last("pesrb");
    EXPECT_FALSE(pushed.has("list")) << pushed;
    EXPECT_EQ(bannersIn(pushed)["camp_score"].asInt(), camp);
    EXPECT_EQ(bannersIn(pushed)["camp_member_score"].find("uid", anna.uid), nullptr);
    EXPECT_EQ(bannersIn(pushed), bannersIn(carl.ask("gei", {{"event_id", 0}})));
    ASSERT_EQ(geca(anna, 2)["camp_id"].asInt(), 2);
    EXPECT_EQ(resourceOf(carl, city::kGold), carlsGold + reward);
    EXPECT_FALSE(carl.last("pesrb").has("list"));
}

// So do they into the alliance that he joins and out of the one that he leaves: the stage that they bring it to gives
// its members their reward as he joins, once, and its members who play hear of its points as they stand.
TEST_F(RivalAlliancesTest, ALordsPointsGoWithHimIntoTheAllianceThatHeJoinsAndOutOfTheOneThatHeLeaves) {
    const auto festivalIn = [](const Json& reply) {
        const Json* event = reply["event_info"].find("schedule_id", events::kFestival);
        return event ? *event : Json();
    };
    const Json listed = carl.ask("gal", {{"lang", "en"}, {"page", 0}});
    const Json* redHand = listed["alliance_list"].find("short_name", "RDH");
    ASSERT_NE(redHand, nullptr) << listed;
    const Json join = {{"alliance_id", (*redHand)["id"]}, {"from_invited_letter_id", 0}, {"invite_uid", ""}};
    const Json before = festivalIn(carl.ask("gei", {{"event_id", 0}}));
    const int64_t target = before["target_alliance"].at(0).asInt();
    ASSERT_LT(before["alliance_score"].asInt(), target);
    const std::string iron = std::to_string(city::kIron);
    const int64_t reward = before["reward_alliance"].at(0)["rss"][iron].asInt();
    ASSERT_GT(reward, 0);
    // Bert leaves his alliance and earns, in none, what brings the Red Hand to its first stage.
    ASSERT_EQ(bert.ask("qa")["flag"], true);
    ASSERT_TRUE(operate(bert, "give event points",
                        {{"event", events::kFestival}, {"points", target - before["alliance_score"].asInt()}})["added"]
                    .asBool());
    const int64_t together =
        before["alliance_score"].asInt() + festivalIn(bert.ask("gei", {{"event_id", 0}}))["my_score"].asInt();
    ASSERT_GE(together, target);
    const int64_t carlsIron = resourceOf(carl, city::kIron);
    const int64_t bertsIron = resourceOf(bert, city::kIron);

    ASSERT_EQ(bert.ask("ja", join)["response_status"].asInt(200), 200);
    EXPECT_EQ(resourceOf(carl, city::kIron), carlsIron + reward);
    EXPECT_EQ(resourceOf(bert, city::kIron), bertsIron + reward);
    for (Client* lord : {&bert, &carl}) {
        const Json pushed = lord->last("pesrb");
        ASSERT_EQ(pushed["list"].size(), 1u) << lord->uid << pushed;
        EXPECT_TRUE(pushed["list"].at(0)["is_alliance"].asBool());
        EXPECT_EQ(pushed["list"].at(0)["achieve_stage"].asInt(), 0);
        EXPECT_EQ(festivalIn(pushed)["alliance_score"].asInt(), together) << lord->uid;
        EXPECT_NE(festivalIn(pushed)["alliance_member_score"].find("id", bert.uid), nullptr) << lord->uid;
    }

    // He leaves: the alliance's points are its own members' again, and its stage stays given.
    ASSERT_EQ(bert.ask("qa")["flag"], true);
    const Json carls = carl.last("pesrb");
    EXPECT_FALSE(carls.has("list")) << carls;
    EXPECT_EQ(festivalIn(carls)["alliance_score"].asInt(), before["alliance_score"].asInt());
    EXPECT_EQ(festivalIn(carls)["alliance_member_score"].find("id", bert.uid), nullptr);
    EXPECT_EQ(festivalIn(carls), festivalIn(carl.ask("gei", {{"event_id", 0}})));
    ASSERT_EQ(bert.ask("ja", join)["response_status"].asInt(200), 200);
    EXPECT_EQ(resourceOf(carl, city::kIron), carlsIron + reward);
    EXPECT_FALSE(carl.last("pesrb").has("list"));
}

// In the clash of the kingdoms a kingdom's points are its lords': its score, its standing and its stages follow what
// each of them earns, and each stage that they reach gives every lord of the kingdom who takes part its reward, once.
TEST_F(RivalAlliancesTest, AKingdomsPointsAreItsLordsAndItsStagesRewardThoseWhoTakePart) {
    constexpr int64_t kClash = 102;
    const std::string gold = std::to_string(city::kGold);
    const auto score = [&](Client& lord, int64_t points) {
        ASSERT_TRUE(operate(lord, "give event points", {{"event", kClash}, {"points", points}})["added"].asBool());
    };
    const auto clashIn = [](const Json& reply) {
        const Json* event = reply["event_info"].find("schedule_id", kClash);
        return event ? *event : Json();
    };
    const auto kingdomOf = [&](int64_t kingdom) {
        const Json standings = anna.ask("gker", {{"schedule_id", kClash}});
        const Json* row = standings["kingdom_rank_data"].find("server_id", kingdom);
        return row ? *row : Json();
    };
    advance(kDayMs + kHourMs);
    const Json clash = clashIn(anna.ask("gei", {{"event_id", 0}}));
    ASSERT_FALSE(clash.isNull());
    const int64_t before = clash["kingdoms_score"].asInt();
    const Json& targets = clash["target_kingdom"];
    ASSERT_GE(before, targets.at(0).asInt());
    ASSERT_LT(before, targets.at(1).asInt());
    EXPECT_EQ(kingdomOf(kServerId)["score"].asInt(), before);
    // The other kingdom that takes part, one of the world's.
    ASSERT_EQ(clash["kingdoms"].size(), 2u) << clash["kingdoms"];
    const int64_t other = clash["kingdoms"].at(0).asInt() == kServerId ? clash["kingdoms"].at(1).asInt()
                                                                       : clash["kingdoms"].at(0).asInt();
    const int64_t rival = kingdomOf(other)["score"].asInt();
    ASSERT_GT(rival, before);
    ASSERT_LT(rival, targets.at(1).asInt());
    EXPECT_EQ(kingdomOf(kServerId)["rank"].asInt(), 2);
    const int64_t reward = clash["reward_kingdom"].at(1)["rss"][gold].asInt();
    ASSERT_GT(reward, 0);

    // Bert takes part; Carl does not.
    score(bert, 1);
    EXPECT_EQ(clashIn(bert.last("pesrb"))["kingdoms_score"].asInt(), before + 1);
    const int64_t annas = resourceOf(anna, city::kGold);
    const int64_t berts = resourceOf(bert, city::kGold);
    const int64_t carls = resourceOf(carl, city::kGold);
    score(anna, targets.at(1).asInt() - before - 1);
    EXPECT_EQ(clashIn(anna.last("pesrb"))["kingdoms_score"].asInt(), targets.at(1).asInt());
    EXPECT_EQ(clashIn(anna.ask("gei", {{"event_id", 0}}))["kingdoms_score"].asInt(), targets.at(1).asInt());
    EXPECT_EQ(kingdomOf(kServerId)["score"].asInt(), targets.at(1).asInt());
    EXPECT_EQ(kingdomOf(kServerId)["rank"].asInt(), 1);
    EXPECT_EQ(kingdomOf(other)["rank"].asInt(), 2);
    EXPECT_EQ(resourceOf(anna, city::kGold), annas + reward);
    EXPECT_EQ(resourceOf(bert, city::kGold), berts + reward);
    EXPECT_EQ(resourceOf(carl, city::kGold), carls);
    for (Client* lord : {&anna, &bert}) {
        const Json list = lord->last("pesrb")["list"];
        ASSERT_EQ(list.size(), 1u) << lord->uid << list;
        EXPECT_EQ(list.at(0)["show_type"].asInt(), 2);
        EXPECT_EQ(list.at(0)["achieve_stage"].asInt(), 1);
        EXPECT_EQ(list.at(0)["schedule_id"].asInt(), kClash);
        EXPECT_EQ(list.at(0)["my_score"].asInt(), targets.at(1).asInt());
    }
    EXPECT_FALSE(carl.last("pesrb").has("list"));

    // A stage gives once.
    score(bert, 1);
    EXPECT_EQ(resourceOf(anna, city::kGold), annas + reward);
    EXPECT_EQ(resourceOf(bert, city::kGold), berts + reward);

    // Once the clash is over, the history ranks the kingdoms as they stood at its end.
    const Json standing = anna.ask("gker", {{"schedule_id", kClash}})["kingdom_rank_data"];
    advance(clash["endtime"].asInt() * kSecondMs - engine::Clock::nowMs() + kMinuteMs);
    const Json history = anna.ask("geh")["list"];
    const Json* past = history.find("id", kClash);
    ASSERT_NE(past, nullptr) << history;
    Json kingdoms = Json::array();
    for (const Json& row : (*past)["kingdom_rank_data"]) kingdoms.push(row.pick({"rank", "server_id", "score"}));
    EXPECT_EQ(kingdoms, standing) << *past;
    EXPECT_EQ(kingdoms.at(0)["server_id"].asInt(), kServerId);
    EXPECT_EQ((*past)["rank_reward_kingdom"], clash["rank_reward_kingdom"]);
}

// As an event ends, each of its places gives the reward that its page lists for it, once, with a letter that names the
// place: each lord his own place's, each member of an alliance its alliance's, each lord of a camp his camp's, and each
// lord of a kingdom who took part his kingdom's. A place beyond the rewarded ones has nothing.
TEST_F(RivalAlliancesTest, AnEventsPlacesHaveTheirRewardsAtItsEndOnceWithALetter) {
    constexpr int64_t kFestival = 101;
    constexpr int64_t kClash = 102;
    constexpr int64_t kBanners = 104;
    const std::string gold = std::to_string(city::kGold);
    const auto score = [&](Client& lord, int64_t scheduleId, int64_t points) {
        ASSERT_TRUE(operate(lord, "give event points", {{"event", scheduleId}, {"points", points}})["added"].asBool());
    };
    const auto eventOf = [](Client& lord, int64_t scheduleId) {
        const Json listed = lord.ask("gei", {{"event_id", 0}});
        const Json* event = listed["event_info"].find("schedule_id", scheduleId);
        return event ? *event : Json();
    };
    // The letters of places' rewards that have come to the lord's mail since the events began, newest first, as
    // {"subtype", "rank", "gold", "kind"}: the kind of standing that a report names.
    int64_t lastBefore = 0;
    const auto placeLetters = [&](Client& lord) {
        Json letters = Json::array();
        const Json folder = lord.ask("glbnt", {{"type", 4}, {"last_mail_id", 0}});
        for (const Json& mail : folder["list"]) {
            const int64_t subtype = mail["subtype"].asInt();
            if (mail["id"].asInt() <= lastBefore || (subtype != 20 && subtype != 22 && subtype != 49)) continue;
            const Json params = Json::parse(mail["params"].asString()).value_or(Json());
            letters.push({{"subtype", subtype},
                          {"rank", params["rank"]},
                          {"gold", params["reward_content"]["rss"][gold]},
                          {"kind", params["event_type"].asInt()}});
        }
        return letters;
    };
    const auto placeOf = [](const Json& standings, const char* list, const char* key, const Json& name) {
        const Json* row = standings[list].find(key, name);
        return row ? (*row)["rank"].asInt() : 0;
    };

    for (Client* lord : {&anna, &bert, &carl}) {
        const Json folder = lord->ask("glbnt", {{"type", 4}, {"last_mail_id", 0}});
        for (const Json& mail : folder["list"]) lastBefore = std::max(lastBefore, mail["id"].asInt());
    }
    score(carl, kFestival, 300000);
    score(bert, kFestival, 215000);
    // Anna joins the camp of the banners that stands first, Carl the other.
    const int64_t firstCamp = anna.ask("gker", {{"schedule_id", kBanners}})["camp_rank_data"].at(0)["camp_id"].asInt();
    const Json banners = {{"event_id", 5}, {"event_schedule_id", kBanners}};
    ASSERT_EQ(anna.ask("geca", banners.with({{"camp_id", firstCamp}}))["camp_id"], firstCamp);
    ASSERT_EQ(carl.ask("geca", banners.with({{"camp_id", 3 - firstCamp}}))["camp_id"], 3 - firstCamp);
    // The places as the event's ranking shows them, and their rewards as its page lists them.
    const Json festival = eventOf(anna, kFestival);
    const Json standings = anna.ask("gker", {{"schedule_id", kFestival}});
    ASSERT_EQ(placeOf(standings, "user_rank_data", "nickname", carl.ask("gu")["nickname"]), 1) << standings;
    ASSERT_EQ(placeOf(standings, "user_rank_data", "nickname", bert.ask("gu")["nickname"]), 2) << standings;
    const int64_t annasPlace = placeOf(standings, "user_rank_data", "nickname", anna.ask("gu")["nickname"]);
    ASSERT_GT(annasPlace, 3) << standings;
    ASSERT_LE(annasPlace, 10) << standings;
    ASSERT_EQ(placeOf(standings, "alliance_rank_data", "alliance_shortname", "RDH"), 2) << standings;
    ASSERT_EQ(placeOf(standings, "alliance_rank_data", "alliance_shortname", "STK"), 3) << standings;
    const Json& solo = festival["rank_reward_solo"];
    ASSERT_EQ(solo.at(0)["max"].asInt(), 1);
    ASSERT_EQ(solo.at(1)["max"].asInt(), 10);
    ASSERT_EQ(festival["rank_reward_alliance"].at(0)["max"].asInt(), 3);
    const int64_t first = solo.at(0)["reward_content"]["rss"][gold].asInt();
    const int64_t tenth = solo.at(1)["reward_content"]["rss"][gold].asInt();
    const int64_t thirdAlliance = festival["rank_reward_alliance"].at(0)["reward_content"]["rss"][gold].asInt();
    std::map<Client*, int64_t> before;
    for (Client* lord : {&anna, &bert, &carl}) {
        before[lord] = resourceOf(*lord, city::kGold);
        ASSERT_TRUE(placeLetters(*lord).empty()) << lord->uid;
    }

    // The festival ends.
    advance(festival["endtime"].asInt() * kSecondMs - engine::Clock::nowMs() + kMinuteMs);
    ASSERT_TRUE(eventOf(anna, kFestival).isNull());
    EXPECT_EQ(resourceOf(carl, city::kGold) - before[&carl], first + thirdAlliance);
    EXPECT_EQ(resourceOf(bert, city::kGold) - before[&bert], tenth + thirdAlliance);
    EXPECT_EQ(resourceOf(anna, city::kGold) - before[&anna], tenth + thirdAlliance);
    EXPECT_EQ(placeLetters(carl), Json::array({Json{{"subtype", 22}, {"rank", 2}, {"gold", thirdAlliance}, {"kind", 0}},
                                               Json{{"subtype", 20}, {"rank", 1}, {"gold", first}, {"kind", 0}}}));
    EXPECT_EQ(placeLetters(bert), Json::array({Json{{"subtype", 22}, {"rank", 3}, {"gold", thirdAlliance}, {"kind", 0}},
                                               Json{{"subtype", 20}, {"rank", 2}, {"gold", tenth}, {"kind", 0}}}));
    EXPECT_EQ(placeLetters(anna),
              Json::array({Json{{"subtype", 22}, {"rank", 3}, {"gold", thirdAlliance}, {"kind", 0}},
                           Json{{"subtype", 20}, {"rank", annasPlace}, {"gold", tenth}, {"kind", 0}}}));

    // The clash between the kingdoms runs now: a lord who takes part has his kingdom's place at its end.
    score(anna, kClash, 500);
    const Json clash = eventOf(anna, kClash);
    const int64_t kingdomsPlace =
        placeOf(anna.ask("gker", {{"schedule_id", kClash}}), "kingdom_rank_data", "server_id", kServerId);
    const Json kingdomsReward = clash["rank_reward_kingdom"].at(1);
    ASSERT_LE(kingdomsReward["min"].asInt(), kingdomsPlace);
    ASSERT_GE(kingdomsReward["max"].asInt(), kingdomsPlace);
    // The camp that stands first at the banners' end has the camp's reward, the other camp nothing.
    ASSERT_EQ(placeOf(anna.ask("gker", {{"schedule_id", kBanners}}), "camp_rank_data", "camp_id", firstCamp), 1);
    const Json campsBands = eventOf(anna, kBanners)["rank_reward_camp"];
    ASSERT_EQ(campsBands.at(0)["max"].asInt(), 1);
    const int64_t campsReward = campsBands.at(0)["reward_content"]["rss"][gold].asInt();
    for (Client* lord : {&anna, &bert, &carl}) before[lord] = resourceOf(*lord, city::kGold);

    advance(clash["endtime"].asInt() * kSecondMs - engine::Clock::nowMs() + kMinuteMs);
    ASSERT_TRUE(eventOf(anna, kClash).isNull());
    EXPECT_EQ(resourceOf(anna, city::kGold) - before[&anna],
              campsReward + kingdomsReward["reward_content"]["rss"][gold].asInt());
    EXPECT_EQ(resourceOf(carl, city::kGold), before[&carl]);
    EXPECT_EQ(resourceOf(bert, city::kGold), before[&bert]);
    const Json annas = placeLetters(anna);
    ASSERT_EQ(annas.size(), 4u) << annas;
    EXPECT_EQ(annas.at(0), (Json{{"subtype", 49},
                                 {"rank", kingdomsPlace},
                                 {"gold", kingdomsReward["reward_content"]["rss"][gold]},
                                 {"kind", 4}}));
    EXPECT_EQ(annas.at(1), (Json{{"subtype", 49}, {"rank", 1}, {"gold", campsReward}, {"kind", 3}}));
    EXPECT_EQ(placeLetters(carl).size(), 2u);
    // Each place gives once: the festival's letters are still one of each.
    EXPECT_EQ(placeLetters(bert).size(), 2u);
}

// The data files' standings name alliances of elsewhere and one of the kingdom's own: that one's points are its
// members', as its page shows them, so it stands only once a lord of it takes part, and then once, with their points.
TEST_F(EventTest, AnAllianceOfTheKingdomStandsOnceInTheStandingsWithItsMembersPoints) {
    const Json listed = anna.ask("gal", {{"lang", "en"}, {"page", 0}});
    const Json* wardens = listed["alliance_list"].find("short_name", "IRW");
    ASSERT_NE(wardens, nullptr) << listed;
    const auto wardensRows = [&] {
        const Json rows = anna.ask("gker", {{"schedule_id", events::kFestival}})["alliance_rank_data"];
        Json named = Json::array();
        for (const Json& row : rows) {
            if (row["alliance_shortname"] == "IRW") named.push(row);
        }
        return named;
    };
    ASSERT_FALSE(refused(
        anna.ask("ja", {{"alliance_id", (*wardens)["id"]}, {"from_invited_letter_id", 0}, {"invite_uid", ""}})));
    // No member of it has earned yet.
    EXPECT_EQ(festival(anna.ask("gei", {{"event_id", 0}}))["alliance_score"].asInt(), 0);
    EXPECT_EQ(wardensRows(), Json::array());
    ASSERT_TRUE(addScore(events::kFestival, 7000));
    const int64_t points = festival(anna.ask("gei", {{"event_id", 0}}))["alliance_score"].asInt();
    const Json named = wardensRows();
    ASSERT_EQ(named.size(), 1u) << named;
    EXPECT_EQ(named.at(0)["score"].asInt(), points);
    EXPECT_EQ(named.at(0)["alliance_name"], "Iron Wardens");
    // She leaves, and her points go with her.
    ASSERT_EQ(anna.ask("qa")["flag"], true);
    EXPECT_EQ(wardensRows(), Json::array());
}

// Each event that rewards places opens its ranking page, and the page stands what the event ranks and nothing else:
// the alliances, the camps and the kingdoms where they earn in it; the festival's camps earn nothing there.
TEST_F(EventTest, AnEventThatRewardsPlacesShowsTheStandingsOfWhatItRanks) {
    constexpr int64_t kMuster = 103;
    constexpr int64_t kBanners = 104;
    constexpr int64_t kClash = 102;
    struct Ranks {
        int64_t scheduleId;
        bool alliances, camps, kingdoms;
    };
    const auto expectRanks = [&](const Ranks& event) {
        SCOPED_TRACE(event.scheduleId);
        const Json listed = anna.ask("gei", {{"event_id", 0}});
        const Json* shown = listed["event_info"].find("schedule_id", event.scheduleId);
        ASSERT_NE(shown, nullptr) << listed;
        EXPECT_EQ((*shown)["current_ranking"].asInt(), 1);
        const Json standings = anna.ask("gker", {{"schedule_id", event.scheduleId}});
        EXPECT_FALSE(standings["user_rank_data"].empty());
        EXPECT_EQ(standings["alliance_rank_data"].empty(), !event.alliances) << standings["alliance_rank_data"];
        EXPECT_EQ(standings["camp_rank_data"].empty(), !event.camps) << standings["camp_rank_data"];
        EXPECT_EQ(standings["kingdom_rank_data"].empty(), !event.kingdoms) << standings["kingdom_rank_data"];
    };
    for (const Ranks& event : {Ranks{events::kFestival, true, false, false}, Ranks{kMuster, true, false, false},
                               Ranks{kBanners, false, true, false}})
        expectRanks(event);
    // The clash, once it runs.
    advance(kDayMs + kHourMs);
    expectRanks({kClash, false, false, true});
}

// The lords of a war of camps stand in its ranking with the points that its camps' boards give them, and the lords of
// the kingdom in the clash with those of the kingdom's board: one lord, one score, on every page of the event.
TEST_F(EventTest, AnEventsLordsStandInItsRankingAsItsBoardsListThem) {
    constexpr int64_t kBanners = 104;
    constexpr int64_t kClash = 102;
    using Standing = std::pair<std::string, int64_t>;
    const auto standingsOf = [](const Json& rows) {
        std::vector<Standing> list;
        for (const Json& row : rows) list.emplace_back(row["nickname"].asString(), row["score"].asInt());
        std::ranges::sort(list);
        return list;
    };
    const auto ranked = [&](int64_t scheduleId, int64_t kingdom) {
        Json rows = Json::array();
        const Json standings = anna.ask("gker", {{"schedule_id", scheduleId}});
        for (const Json& row : standings["user_rank_data"]) {
            if (kingdom == 0 || row["server_id"].asInt() == kingdom) rows.push(row);
        }
        return standingsOf(rows);
    };
    ASSERT_FALSE(refused(anna.ask("geca", {{"camp_id", 2}, {"event_id", 5}, {"event_schedule_id", kBanners}})));
    ASSERT_TRUE(addScore(kBanners, 75000));
    Json camps = Json::array();
    for (const int64_t camp : {1, 2}) {
        const Json page = anna.ask("ggecr", {{"camp_id", camp}, {"event_schedule_id", kBanners}, {"uid", ""}});
        for (const Json& row : page["camp_member_score"]) camps.push(row);
    }
    EXPECT_EQ(ranked(kBanners, 0), standingsOf(camps));

    advance(kDayMs + kHourMs);
    ASSERT_TRUE(addScore(kClash, 300000));
    Json board = Json::array();
    std::string cursor;
    for (bool more = true; more;) {
        const Json page = anna.ask("gkem", {{"schedule_id", kClash}, {"uid", cursor}});
        for (const Json& row : page["kingdom_member_score"]) board.push(row);
        more = page["kingdom_member_score_next"].asBool() && !page["kingdom_member_score"].empty();
        if (more) cursor = page["kingdom_member_score"].at(page["kingdom_member_score"].size() - 1)["id"].asString();
    }
    EXPECT_EQ(ranked(kClash, kServerId), standingsOf(board));
}

// Each event ranks the lords, alliances and camps of the kingdoms that take part in it, and only those; an event of
// kingdoms ranks each of them, and its page lists them.
TEST_F(EventTest, AnEventRanksOnlyWhatTheKingdomsThatTakePartInItHold) {
    constexpr int64_t kMuster = 103;
    constexpr int64_t kBanners = 104;
    constexpr int64_t kClash = 102;
    const auto expectKingdoms = [&](int64_t scheduleId) {
        SCOPED_TRACE(scheduleId);
        const Json listed = anna.ask("gei", {{"event_id", 0}});
        const Json* event = listed["event_info"].find("schedule_id", scheduleId);
        ASSERT_NE(event, nullptr) << listed;
        const Json& kingdoms = (*event)["kingdoms"];
        ASSERT_FALSE(kingdoms.empty());
        EXPECT_GE((*event)["type_vs"].asInt(), 1) << "the page lists the kingdoms that take part";
        const Json standings = anna.ask("gker", {{"schedule_id", scheduleId}});
        for (const char* list : {"user_rank_data", "alliance_rank_data", "kingdom_rank_data"}) {
            for (const Json& row : standings[list]) EXPECT_TRUE(kingdoms.contains(row["server_id"].asInt())) << row;
        }
        if (!standings["kingdom_rank_data"].empty())
            EXPECT_EQ(standings["kingdom_rank_data"].size(), kingdoms.size()) << standings["kingdom_rank_data"];
        for (const Json& camp : (*event)["group_vs"]) {
            if (!(*event).has("target_camp")) break;
            const Json page = anna.ask("ggecr", {{"camp_id", camp}, {"event_schedule_id", scheduleId}, {"uid", ""}});
            for (const Json& row : page["camp_member_score"])
                EXPECT_TRUE(kingdoms.contains(row["server_id"].asInt())) << row;
        }
    };
    for (const int64_t scheduleId : {int64_t{events::kFestival}, kMuster, kBanners}) expectKingdoms(scheduleId);
    advance(kDayMs + kHourMs);
    expectKingdoms(kClash);
}

// The kingdoms that an event names, and those of every row of its standings and of the history, are kingdoms of the
// world: the server list holds each of them, so the event's page lists every kingdom that takes part.
TEST_F(EventTest, EveryKingdomThatTheEventsNameIsOneThatTheServerListHolds) {
    std::set<int64_t> world;
    const Json servers = anna.ask("gsl");
    for (const Json& kingdom : servers["list"]) world.insert(kingdom["id"].asInt());
    ASSERT_GT(world.size(), 1u);
    const auto expectInTheWorld = [&](const Json& rows, const char* key, const std::string& where) {
        for (const Json& row : rows) EXPECT_TRUE(world.contains(row[key].asInt())) << where << ": " << row;
    };
    const Json listed = anna.ask("gei", {{"event_id", 0}});
    for (const char* list : {"event_info", "new_coming_event_info"}) {
        for (const Json& event : listed[list]) {
            const std::string name = event["name"].asString();
            for (const Json& kingdom : event["kingdoms"])
                EXPECT_TRUE(world.contains(kingdom.asInt())) << name << " names kingdom " << kingdom;
            const Json standings = anna.ask("gker", {{"schedule_id", event["schedule_id"]}});
            for (const char* board : {"user_rank_data", "alliance_rank_data", "kingdom_rank_data"})
                expectInTheWorld(standings[board], "server_id", name + " " + board);
        }
    }
    const Json history = anna.ask("geh");
    for (const Json& past : history["list"]) {
        for (const char* board : {"user_rank_data", "alliance_rank_data", "kingdom_rank_data"})
            expectInTheWorld(past[board], "server_id", past["name"].asString() + " " + board);
    }
}

// The lords of a kingdom that nobody plays stand on its event boards as the world knows them: its king, under the name
// and alliance that the server list gives him, and each lord under one alliance tag on every board of the events.
TEST_F(EventTest, AKingdomsKingAndLordsStandOnItsBoardsAsTheWorldNamesThem) {
    constexpr int64_t kClash = 102;
    constexpr int64_t kBanners = 104;
    std::map<int64_t, std::pair<std::string, std::string>> kings;
    const Json servers = anna.ask("gsl");
    for (const Json& kingdom : servers["list"]) {
        if (kingdom["id"].asInt() != kServerId && !kingdom["kingdom_nickname"].asString().empty()) {
            kings[kingdom["id"].asInt()] = {kingdom["kingdom_nickname"].asString(),
                                            kingdom["kingdom_alliance_shortname"].asString()};
        }
    }
    const Json clash = anna.ask("gker", {{"schedule_id", kClash}})["user_rank_data"];
    const Json coming = anna.ask("gei", {{"event_id", 0}})["new_coming_event_info"];
    const Json* event = coming.find("schedule_id", kClash);
    ASSERT_NE(event, nullptr) << coming;
    size_t kingdomsWithAKing = 0;
    for (const Json& kingdom : (*event)["kingdoms"]) {
        const auto king = kings.find(kingdom.asInt());
        if (king == kings.end()) continue;
        ++kingdomsWithAKing;
        const auto standsThere = [&](const Json& row) {
            return row["server_id"] == kingdom && row["nickname"] == king->second.first &&
                   row["alliance_shortname"] == king->second.second;
        };
        EXPECT_TRUE(std::ranges::any_of(clash, standsThere))
            << "kingdom " << kingdom << "'s king " << king->second.first << " is not on its board: " << clash;
    }
    EXPECT_GT(kingdomsWithAKing, 0u);

    // One tag for each lord, on the clash's board, the banners' standings and both of the banners' camps.
    std::map<std::pair<int64_t, std::string>, std::set<std::string>> tags;
    const auto tagEach = [&](const Json& rows, const char* tag) {
        for (const Json& row : rows)
            tags[{row["server_id"].asInt(), row["nickname"].asString()}].insert(row[tag].asString());
    };
    tagEach(clash, "alliance_shortname");
    tagEach(anna.ask("gker", {{"schedule_id", kBanners}})["user_rank_data"], "alliance_shortname");
    for (int64_t camp : {1, 2}) {
        tagEach(
            anna.ask("ggecr", {{"camp_id", camp}, {"event_schedule_id", kBanners}, {"uid", ""}})["camp_member_score"],
            "alliance_short_name");
    }
    for (const auto& [lord, seen] : tags)
        EXPECT_EQ(seen.size(), 1u) << lord.second << " of kingdom " << lord.first << " stands under " << seen.size()
                                   << " tags";
}

// A kingdom's points in the clash are those of its lords that the event ranks, the same wherever the event shows them:
// the kingdoms' standings, the event's row before it begins and while it runs, the kingdom's board and the history.
TEST_F(EventTest, AKingdomsPointsAreThoseOfItsLordsWhereverTheEventShowsThem) {
    constexpr int64_t kClash = 102;
    const auto clashIn = [](const Json& events) {
        const Json* event = events.find("schedule_id", kClash);
        return event ? *event : Json();
    };
    // Each kingdom's standing against the lords of it that the standings list; the player's kingdom's points.
    const auto standingOfTheKingdom = [&]() {
        const Json standings = anna.ask("gker", {{"schedule_id", kClash}});
        std::map<int64_t, int64_t> lords;
        for (const Json& row : standings["user_rank_data"]) lords[row["server_id"].asInt()] += row["score"].asInt();
        EXPECT_EQ(standings["kingdom_rank_data"].size(), 2u) << standings;
        for (const Json& row : standings["kingdom_rank_data"])
            EXPECT_EQ(row["score"].asInt(), lords[row["server_id"].asInt()]) << row;
        const Json* own = standings["kingdom_rank_data"].find("server_id", kServerId);
        return own ? (*own)["score"].asInt() : int64_t{-1};
    };
    const Json coming = clashIn(anna.ask("gei", {{"event_id", 0}})["new_coming_event_info"]);
    ASSERT_FALSE(coming.isNull());
    EXPECT_EQ(coming["kingdoms_score"].asInt(), standingOfTheKingdom());

    advance(kDayMs + kHourMs);
    ASSERT_TRUE(addScore(kClash, 300000));
    const int64_t points = standingOfTheKingdom();
    EXPECT_EQ(clashIn(anna.last("pesrb")["event_info"])["kingdoms_score"].asInt(), points);
    EXPECT_EQ(clashIn(anna.ask("gei", {{"event_id", 0}})["event_info"])["kingdoms_score"].asInt(), points);
    int64_t board = 0;
    std::string cursor;
    for (bool more = true; more;) {
        const Json page = anna.ask("gkem", {{"schedule_id", kClash}, {"uid", cursor}});
        for (const Json& row : page["kingdom_member_score"]) board += row["score"].asInt();
        more = page["kingdom_member_score_next"].asBool() && !page["kingdom_member_score"].empty();
        if (more) cursor = page["kingdom_member_score"].at(page["kingdom_member_score"].size() - 1)["id"].asString();
    }
    EXPECT_EQ(board, points);

    advance(coming["endtime"].asInt() * kSecondMs - engine::Clock::nowMs() + kMinuteMs);
    const Json history = anna.ask("geh")["list"];
    const Json* past = history.find("id", kClash);
    ASSERT_NE(past, nullptr) << history;
    std::map<int64_t, int64_t> lords;
    for (const Json& row : (*past)["user_rank_data"]) lords[row["server_id"].asInt()] += row["score"].asInt();
    ASSERT_EQ((*past)["kingdom_rank_data"].size(), 2u) << *past;
    for (const Json& row : (*past)["kingdom_rank_data"])
        EXPECT_EQ(row["score"].asInt(), lords[row["server_id"].asInt()]) << row;
    EXPECT_EQ((*(*past)["kingdom_rank_data"].find("server_id", kServerId))["score"].asInt(), points);
}

TEST_F(EventTest, ALeaderboardAnswersForItsTabAndKind) {
    const Json power = anna.ask("grl", {{"tab", 0}, {"type", 1}});
    EXPECT_EQ(power["type"].asInt(), 1);
    EXPECT_GT(power["list"].size(), 3u);
    EXPECT_TRUE(power["list"].at(0).has("int_value"));
    EXPECT_TRUE(anna.ask("grl", {{"tab", 0}, {"type", 7}})["list"].at(0).has("float_value"));

    const Json yearly = anna.ask("garli", {{"tab", 0}, {"type", 41}});
    EXPECT_GT(yearly["next_rank_time"].asInt(), kStartMs / kSecondMs);
    EXPECT_TRUE(refused(anna.ask("grl", {{"tab", 1}, {"type", 1}})));
    EXPECT_TRUE(refused(anna.ask("grl", {{"tab", 0}, {"type", 41}})));
    EXPECT_TRUE(refused(anna.ask("garli", {{"tab", 0}, {"type", 1}})));

    const Json alliances = anna.ask("gfrl", {{"tab", 1}});
    ASSERT_FALSE(alliances["list"].empty());
    for (const Json& first : alliances["list"]) EXPECT_GE(first["type"].asInt(), 21);
    EXPECT_EQ(anna.ask("gafrl", {{"tab", 1}})["list"].size(), 1u);
}

}  // namespace
}  // namespace test
