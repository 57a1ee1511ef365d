#include <functional>

#include "Sandbox/Features/Army.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Quests.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/PlayerFixture.h"

namespace test {
namespace {

using namespace sandbox;

// The starting city has a farm at level 1, which finishes the first quest of the farm's chain and of the first
// chapter; the headquarters at level 1 does not finish the first of its chain, which asks for level 2.
constexpr int32_t kFarmQuest = 101;
constexpr int32_t kHeadquartersQuest = 401;
constexpr int32_t kInfantry = 200101;
constexpr int32_t kQuestsHeadquarters = 100000;
constexpr int32_t kQuestsFarm = 101800;

class QuestsTest : public PlayerFixture {
protected:
    /// The lord whom the helpers play: anna, unless a test chooses another.
    Client& lord() { return chosen == nullptr ? anna : *chosen; }
    Client* chosen = nullptr;

    void reachChapter(int64_t chapter) { operate(lord(), "reach chapter", {{"chapter", chapter}}); }
    int64_t levelOf(int32_t type) { return buildingLevel(lord(), type); }
    void raise(int32_t type, int64_t to) { raiseBuilding(lord(), type, to); }
    /// Trains troops in her first training queue and lets them finish.
    void train(int64_t count) {
        const Json queue = stateOf(lord())["queue"]["training_queue"].at(0)["id"];
        const Json started = lord().ask("st", {{"queueid", queue}, {"soldier_id", kInfantry}, {"soldier_nums", count}});
        ASSERT_EQ(started["response_status"].asInt(status::kOk), status::kOk) << started;
        advance(count * 6 * kSecondMs);
    }
    /// The lord alone hunts the first-level beast beside the city, and slays it.
    void slayBeastBeside() {
        constexpr int32_t kHuntMonster = 60;
        const Json village = stateOf(lord())["village"];
        Json beast;
        for (int64_t dx = -6; dx <= 6 && beast.isNull(); ++dx) {
            for (int64_t dy = -6; dy <= 6 && beast.isNull(); ++dy) {
                if ((dx + dy) % 2 != 0) continue;
                const Json reply = lord().ask(
                    "gmtd",
                    {{"x", village["x"].asInt() + dx}, {"y", village["y"].asInt() + dy}, {"server_id", kServerId}});
                const Json tile = reply["map_data"].at(0);
                if (tile["type"].asInt() == world::kMonster)
                    beast = tile.with({{"x", village["x"].asInt() + dx}, {"y", village["y"].asInt() + dy}});
            }
        }
        ASSERT_FALSE(beast.isNull());
        const Json slot = stateOf(lord())["marches"]["slots"].at(0)["id"];
        const Json sent = lord().ask("m", {{"queueid", slot},
                                           {"march_type", kHuntMonster},
                                           {"endX", beast["x"]},
                                           {"endY", beast["y"]},
                                           {"to_server", kServerId},
                                           {"general", true},
                                           {"march_content", Json::object()},
                                           {"attack_monster_round", -1}});
        ASSERT_NE(sent["response_status"], status::kLogicError) << sent;
    }
    /// A quest under way in the list, in the section of its kind.
    static const Json* accepted(const Json& list, int32_t id) {
        for (const auto& [kind, quests] : list["accepted"].members()) {
            const Json* quest = quests.find("id", id);
            if (quest != nullptr) return quest;
        }
        return nullptr;
    }
};

TEST_F(QuestsTest, AFinishedQuestPaysOnceAndItsChainMovesOn) {
    const Json list = anna.ask("gql");
    EXPECT_NE(list["completed"].find("id", kFarmQuest), nullptr);
    EXPECT_NE(accepted(list, kHeadquartersQuest), nullptr);
    // The quests recommended are those still to be done, not those that wait for their claim.
    const Json& recommended = list["recommend"];
    ASSERT_GT(recommended.size(), 0u);
    EXPECT_NE(recommended.find("id", kHeadquartersQuest), nullptr);
    for (const Json& quest : recommended) EXPECT_EQ(quest["st"], 0) << quest;

    // The reward names its resources, as the claim's toast reads them, and pays them.
    const int64_t food = held(city::kFood);
    const int64_t wood = held(city::kWood);
    const Json claimed = anna.ask("gcr", {{"quest_detail_id", kFarmQuest}});
    EXPECT_EQ(held(city::kFood), food + 500);
    EXPECT_EQ(held(city::kWood), wood + 500);
    EXPECT_EQ(claimed["reward_content"]["food"], 500);
    EXPECT_EQ(claimed["reward_content"]["wood"], 500);
    EXPECT_EQ(accepted(claimed, kFarmQuest + 1)->operator[]("p_max"), 2);
    EXPECT_EQ(anna.ask("gcr", {{"quest_detail_id", kFarmQuest}})["response_status"], status::kLogicError);
    EXPECT_EQ(anna.ask("gcr", {{"quest_detail_id", kHeadquartersQuest}})["response_status"], status::kLogicError);
}

TEST_F(QuestsTest, AQuestFinishedInPlayIsToldOnceWithTheQuestToDoNext) {
    constexpr int32_t kQuestFinishedPush = 7;
    Json pushed;
    const auto finishedPushes = [&] {
        int count = 0;
        for (const Json& frame : anna.frames) {
            if (frame["cmd"] != "pmui" || !frame["params"].has("type")) continue;
            ++count;
            pushed = frame["params"];
        }
        return count;
    };
    // The login tells nothing: the list that the game asks for says what waits.
    advance(kSecondMs);
    EXPECT_EQ(finishedPushes(), 0);
    const auto waiting = static_cast<int64_t>(anna.ask("gql")["completed"].size());
    EXPECT_EQ(anna.last("pmui")["tips"]["daily_quest"]["cq_complete_nums"], waiting);

    raise(kQuestsHeadquarters, 2);
    advance(kSecondMs);
    ASSERT_EQ(finishedPushes(), 1);
    EXPECT_EQ(pushed["type"], kQuestFinishedPush);
    EXPECT_EQ(pushed["tips"]["quest_completed"], waiting + 1);
    // The quest to do next is the one that a fresh list names first.
    const Json list = anna.ask("gql");
    EXPECT_EQ(pushed["tips"]["quest_recommend"], list["recommend"].at(0));
    EXPECT_NE(list["completed"].find("id", kHeadquartersQuest), nullptr);
    advance(kSecondMs);
    EXPECT_EQ(anna.last("pmui")["tips"]["daily_quest"]["cq_complete_nums"], waiting + 1);

    // A claim leaves fewer waiting, which is no news; time passing tells nothing more.
    anna.ask("gcr", {{"quest_detail_id", kHeadquartersQuest}});
    advance(kSecondMs);
    EXPECT_EQ(finishedPushes(), 1);
    EXPECT_EQ(anna.last("pmui")["tips"]["daily_quest"]["cq_complete_nums"], waiting);
}

TEST_F(QuestsTest, AChapterEndsWithItsOwnRewardAndNoQuestsAreLeftAtTheEnd) {
    const Json chapter = anna.ask("gcql");
    ASSERT_EQ(chapter["chapter_quests"].size(), 4u);
    EXPECT_EQ(chapter["chapter_quests"].find("id", 101)->operator[]("status"), 1);
    // The headquarters quest counts the level that the city has reached.
    const Json* headquarters = chapter["chapter_quests"].find("id", 103);
    ASSERT_NE(headquarters, nullptr);
    EXPECT_EQ((*headquarters)["status"], 0);
    EXPECT_EQ((*headquarters)["param"], 1);
    EXPECT_EQ(anna.ask("cqdr", {{"id", -1}})["response_status"], status::kLogicError);
    const Json claimed = anna.ask("cqdr", {{"id", 101}});
    EXPECT_EQ(claimed["chapter_complete_nums"], 1);
    EXPECT_EQ(claimed["id"], 101);
    EXPECT_TRUE(claimed["reward"].isObject());
    // A second claim is refused as one that came already, not as an unfinished quest's.
    const Json again = anna.ask("cqdr", {{"id", 101}});
    EXPECT_EQ(again["response_status"], status::kLogicError);
    EXPECT_EQ(again["response_c"], 700005);

    // Every quest claimed: -1 collects the chapter's own reward once, and the next chapter begins.
    // The sawmill that the city starts with; the headquarters and a farm raised to the second level.
    EXPECT_EQ(anna.ask("cqdr", {{"id", 102}})["response_status"], status::kOk);
    raise(kQuestsHeadquarters, 2);
    EXPECT_EQ(anna.ask("cqdr", {{"id", 103}})["response_status"], status::kOk);
    raise(kQuestsFarm, 2);
    EXPECT_EQ(anna.ask("cqdr", {{"id", 104}})["response_status"], status::kOk);
    const int64_t food = held(city::kFood);
    const Json finished = anna.ask("cqdr", {{"id", -1}});
    EXPECT_EQ(finished["id"], -1);
    EXPECT_EQ(held(city::kFood), food + finished["reward"]["rss"][std::to_string(city::kFood)].asInt());
    EXPECT_EQ(finished["chapter_quests"].at(0)["grade"], 2);
    EXPECT_EQ(finished["chapter_complete_nums"], 0);

    // Past the fourth and last chapter, as the journeys' `reach chapter` has it.
    reachChapter(5);
    EXPECT_TRUE(anna.ask("gcql")["chapter_quests"].empty());
}

TEST_F(QuestsTest, AChapterQuestCountsTroopsTrainedAndOpensOnceTheQuestBeforeItIsClaimed) {
    // The second chapter's troop quest waits for the barracks quest before it.
    constexpr int32_t kBarracksQuest = 201;
    constexpr int32_t kTroopsQuest = 202;
    reachChapter(2);
    // The troops that a new city starts with were never trained.
    const Json before = anna.ask("gcql");
    const Json* none = before["chapter_quests"].find("id", kTroopsQuest);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ((*none)["status"], 0);
    EXPECT_EQ((*none)["param"], 0);

    // A level-1 barracks trains 20 at a time, 6 seconds each.
    const Json queue = stateOf(anna)["queue"]["training_queue"].at(0)["id"];
    anna.ask("st", {{"queueid", queue}, {"soldier_id", kInfantry}, {"soldier_nums", 20}});
    EXPECT_EQ(anna.ask("gcql")["chapter_quests"].find("id", kTroopsQuest)->operator[]("param"), 0);
    advance(20 * 6 * kSecondMs);
    const Json trained = anna.ask("gcql");
    const Json* troops = trained["chapter_quests"].find("id", kTroopsQuest);
    ASSERT_NE(troops, nullptr);
    EXPECT_EQ((*troops)["status"], 1);
    EXPECT_EQ((*troops)["param"], 20);
    EXPECT_EQ(anna.ask("cqdr", {{"id", kTroopsQuest}})["response_status"], status::kLogicError);

    // The barracks that the city starts with finishes the quest before it, which the lord claims.
    EXPECT_EQ(anna.ask("cqdr", {{"id", kBarracksQuest}})["chapter_complete_nums"], 1);
    EXPECT_EQ(anna.ask("cqdr", {{"id", kTroopsQuest}})["chapter_complete_nums"], 2);
}

TEST_F(QuestsTest, EveryKindOfTheQuestListCountsWhatThePlayerHasDone) {
    // The first quest of each chain of a kind, what it takes, and how the player gets there.
    struct Case {
        int32_t quest;
        const char* kind;
        int64_t total;
        std::function<void()> play;
    };
    const Case cases[] = {
        // A research of the academy, done.
        {2101, "2", 1,
         [&] {
             giveResource(lord(), city::kDiamonds, 1'000'000);
             // The academy on its plot first, at once.
             const Json built = lord().ask("bnci", {{"pos", 4}, {"itemid", 100100}});
             ASSERT_EQ(built["response_status"].asInt(status::kOk), status::kOk) << built;
             const Json researched = lord().ask("ri", {{"techid", 400100}, {"queueid", 0}});
             ASSERT_EQ(researched["node"]["400100"], 1) << researched;
         }},
        // Power of 2,500: the headquarters raised, level by level, until the lord has it.
        {5101, "6", 2500,
         [&] {
             for (int64_t level = levelOf(kQuestsHeadquarters) + 1; level <= 25; ++level) {
                 if (lord().ask("gql")["completed"].find("id", 5101) != nullptr) return;
                 raise(kQuestsHeadquarters, level);
             }
         }},
        // 400 food an hour: the farm raised until it makes it.
        {3101, "4", 400, [&] { raise(kQuestsFarm, 10); }},
        // 30 troops trained; those at home do not count.
        {5201, "7", 30,
         [&] {
             train(20);
             train(10);
         }},
        // A monster of the first level slain.
        {5301, "8", 1,
         [&] {
             slayBeastBeside();
             for (int32_t hour = 0; hour < 48 && accepted(lord().ask("gql"), 5301) != nullptr; ++hour) advance(kHourMs);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.quest);
        // Each on a new lord, whom what the others did has not moved on.
        chosen = &logIn("lord " + std::to_string(test.quest));
        const Json before = lord().ask("gql");
        // Under way, in the section of its kind.
        const Json* open = before["accepted"][test.kind].find("id", test.quest);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ((*open)["st"], 0);
        EXPECT_EQ((*open)["p_max"], test.total);
        test.play();
        const Json after = lord().ask("gql");
        const Json* done = after["completed"].find("id", test.quest);
        ASSERT_NE(done, nullptr);
        EXPECT_EQ((*done)["p"], test.total);
        EXPECT_EQ(lord().ask("gcr", {{"quest_detail_id", test.quest}})["response_status"], status::kOk);
    }
}

TEST_F(QuestsTest, AMonsterSlainByAMarchFinishesTheChaptersHunt) {
    // The fourth chapter opens with "Kill a monster".
    constexpr int32_t kHuntQuest = 401;
    reachChapter(4);
    const auto hunt = [&] {
        const Json list = anna.ask("gcql");
        const Json* quest = list["chapter_quests"].find("id", kHuntQuest);
        return quest ? *quest : Json();
    };
    EXPECT_EQ(hunt()["status"], 0);
    EXPECT_EQ(hunt()["param"], 0);
    EXPECT_EQ(anna.ask("cqdr", {{"id", kHuntQuest}})["response_status"], status::kLogicError);

    slayBeastBeside();
    for (int32_t hour = 0; hour < 48 && hunt()["status"] == 0; ++hour) advance(kHourMs);
    EXPECT_EQ(hunt()["status"], 1);
    EXPECT_EQ(hunt()["param"], 1);
    EXPECT_EQ(anna.ask("cqdr", {{"id", kHuntQuest}})["response_status"], status::kOk);
    // The list's hunting quest asks for a monster of the first level, and the search may now look a level higher.
    EXPECT_NE(anna.ask("gql")["completed"].find("id", 5301), nullptr);
    EXPECT_EQ(stateOf(anna)["village"]["kill_monster_level"], 1);
    // The game hears of it at once, as its search's levels follow it.
    EXPECT_EQ(anna.last("ppower")["kill_monster_level"], 1);
    EXPECT_EQ(hunt()["status"], 2);
}

TEST_F(QuestsTest, ADailyQuestRunsForItsTimeBeforeItPays) {
    const Json block = anna.ask("gdql");
    ASSERT_EQ(block["daily"].size(), 4u);
    EXPECT_TRUE(block["alliance"].empty());
    const Json quest = block["daily"].at(0);
    EXPECT_TRUE(quest["reward"].isString());
    EXPECT_GT(block["daily_quest_refresh"].asInt(), 0);

    const Json started = anna.ask("sdq", {{"id", quest["id"]}});
    const Json* running = started["daily"].find("id", quest["id"]);
    EXPECT_EQ((*running)["endtime"].asInt() - (*running)["starttime"].asInt(), quest["total_time"].asInt());
    EXPECT_EQ(anna.ask("sdq", {{"id", block["daily"].at(1)["id"]}})["response_status"], status::kLogicError);
    EXPECT_EQ(anna.ask("dqc", {{"id", quest["id"]}})["response_status"], status::kLogicError);

    advance(quest["total_time"].asInt() * kSecondMs);
    EXPECT_EQ(anna.ask("dqc", {{"id", quest["id"]}})["type"], 0);
    const int64_t food = held(city::kFood);
    const Json paid = anna.ask("dqr", {{"id", quest["id"]}});
    EXPECT_EQ(held(city::kFood), food + paid["reward"]["rss"][std::to_string(city::kFood)].asInt());
    EXPECT_EQ(anna.ask("dqr", {{"id", quest["id"]}})["response_status"], status::kLogicError);

    const Json vip = anna.ask("gdql")["vip"].at(0);
    anna.ask("sdq", {{"id", vip["id"]}});
    EXPECT_EQ(anna.ask("dqr", {{"id", vip["id"]}})["response_status"], status::kLogicError);
    // A new player's VIP does not bring the VIP box: its points count for nothing.
    const Json early = anna.ask("dqrbvf", {{"id", vip["id"]}});
    EXPECT_GT(early["reward"]["vipchest_point"].asInt(), 0);
    EXPECT_FALSE(early["reward"].has("vip_box"));
    EXPECT_EQ(early["daily_quest_list"]["daily_quest_vip_box_points"], 0);
}

TEST_F(QuestsTest, ATimedQuestIsSpedUpFromItsScreenAndTheListTellsItsNewEnd) {
    constexpr int32_t kAnyMinute = 1010101;
    constexpr int32_t kConstructionMinute = 1010301;
    constexpr int32_t kQuestQueue = 7;
    giveItems(anna, kConstructionMinute, 1);
    const int64_t constructionSpeedUps = items(kConstructionMinute);
    const Json quest = anna.ask("gdql")["daily"].at(0);
    const Json started = anna.ask("sdq", {{"id", quest["id"]}});
    const int64_t end = (*started["daily"].find("id", quest["id"]))["endtime"].asInt();
    // What the speed-up screen sends for the quest's queue, as its own queue record names it.
    const auto speedUp = [&](int32_t item) {
        return anna.ask(
            "ui",
            {{"item_id", item},
             {"item_nums", 1},
             {"bag_flag", false},
             {"item_params", {{"target_uid", quest["uid"]}, {"queue_id", quest["id"]}, {"queue_type", kQuestQueue}}}});
    };

    const int64_t speedUps = items(kAnyMinute);
    const Json used = speedUp(kAnyMinute);
    ASSERT_EQ(used["response_status"].asInt(200), 200) << used;
    EXPECT_EQ(items(kAnyMinute), speedUps - 1);
    const Json list = anna.last("egdql");
    const Json* told = list["daily"].find("id", quest["id"]);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ((*told)["endtime"].asInt(), end - 60);
    EXPECT_EQ((*told)["boost_map"]["content"].at(0)["s"], kMinuteMs);
    EXPECT_EQ((*anna.ask("gdql")["daily"].find("id", quest["id"]))["endtime"].asInt(), end - 60);

    // A construction's speed-up is none for a quest: refused, and kept.
    const Json wrong = speedUp(kConstructionMinute);
    EXPECT_EQ(wrong["response_status"], status::kLogicError);
    EXPECT_EQ(wrong["response_c"], 8);
    EXPECT_EQ(items(kConstructionMinute), constructionSpeedUps);

    // The quest is done a minute early.
    advance((end - 60) * kSecondMs - engine::Clock::nowMs());
    EXPECT_EQ(anna.ask("dqc", {{"id", quest["id"]}})["type"], 0);
}

// The developed city's VIP brings the VIP box, and its two done VIP quests give the points that open it.
class VipBoxTest : public SandboxTest {
protected:
    int64_t boxes() {
        int64_t held = 0;
        game().withPlayer(vera.uid, [&](Context& c) { held = items::count(c, kRoyalCoffer); });
        return held;
    }

    Client& logInDeveloped(const std::string& deviceId) {
        options.developedCities = true;
        return logIn(deviceId);
    }

    static constexpr int32_t kRoyalCoffer = 1060005;
    Client& vera = logInDeveloped("vera");
};

TEST_F(VipBoxTest, VipQuestsFillTheBoxWhichOpensOnceAtItsNeedAndStartsAgain) {
    const Json block = vera.ask("gdql");
    EXPECT_EQ(block["daily_quest_vip_box_points"], 0);
    std::vector<Json> done;
    for (const Json& quest : block["vip"]) {
        EXPECT_EQ(Json::parse(quest["reward"].asString())->operator[]("vipchest_point"),
                  10 * quest["quest_quality_id"].asInt());
        if (quest["status"].asInt() == 2) done.push_back(quest["id"]);
    }
    ASSERT_EQ(done.size(), 2u);
    const int64_t before = boxes();

    // Half the need: the points rise, the box stays shut.
    const Json first = vera.ask("dqr", {{"id", done[0]}});
    EXPECT_EQ(first["reward"]["vipchest_point"], 50);
    EXPECT_FALSE(first["reward"].has("vip_box"));
    EXPECT_EQ(first["daily_quest_list"]["daily_quest_vip_box_points"], 50);
    EXPECT_EQ(boxes(), before);

    // The need of the quest_daily row (100) reached: the box gives its coffer once, and the points start again.
    const Json second = vera.ask("dqr", {{"id", done[1]}});
    EXPECT_EQ(second["reward"]["vip_box"], Json({{"item", {{std::to_string(kRoyalCoffer), 1}}}}));
    EXPECT_EQ(second["daily_quest_list"]["daily_quest_vip_box_points"], 0);
    EXPECT_EQ(boxes(), before + 1);
    EXPECT_EQ(vera.ask("dqr", {{"id", done[1]}})["response_status"], status::kLogicError);
    EXPECT_EQ(boxes(), before + 1);

    // A claim below the need opens nothing; the day's refresh starts the points again.
    const Json* offered = second["daily_quest_list"]["vip"].find("status", 0);
    ASSERT_NE(offered, nullptr);
    vera.ask("sdq", {{"id", (*offered)["id"]}});
    const Json third = vera.ask("dqrbvf", {{"id", (*offered)["id"]}});
    EXPECT_FALSE(third["reward"].has("vip_box"));
    EXPECT_EQ(third["daily_quest_list"]["daily_quest_vip_box_points"], 10 * (*offered)["quest_quality_id"].asInt());
    EXPECT_EQ(boxes(), before + 1);
    advance(kDayMs);
    EXPECT_EQ(vera.ask("gdql")["daily_quest_vip_box_points"], 0);
}

// The first quest of the infantry chain asks for 30 soldiers of its kind in the city.
constexpr int32_t kInfantryQuest = 4101;

TEST_F(QuestsTest, TrainedTroopsFinishTheirQuestAndTheTimedListTellsItsRefreshInMilliseconds) {
    int64_t now = 0;
    // The infantry of a new city march out, and 30 come back from training.
    int64_t home = 0;
    game().withPlayer(anna.uid, [&](Context& c) {
        now = c.now;
        home = army::troops(c, kInfantry);
    });
    operate(anna, "give troops", {{"troop", kInfantry}, {"count", -home}});
    EXPECT_NE(accepted(anna.ask("gql"), kInfantryQuest), nullptr);
    operate(anna, "give troops", {{"troop", kInfantry}, {"count", 30}});
    EXPECT_NE(anna.ask("gql")["completed"].find("id", kInfantryQuest), nullptr);

    const Json block = anna.ask("gdql");
    EXPECT_GT(block["daily_quest_refresh"].asInt(), now);
    EXPECT_LE(block["daily_quest_refresh"].asInt(), now + kDayMs);
    EXPECT_EQ(block["daily_quest_vip_box_refresh"], block["daily_quest_refresh"]);
}

// A new list before its time costs the kind's refresh item, or its price in diamonds when the bag has none.
TEST_F(QuestsTest, ATimedListRefreshedEarlySpendsItsItemOrItsPrice) {
    constexpr int32_t kDailyRefresh = 1000070;
    constexpr int32_t kAllianceRefresh = 1000071;
    int64_t price = 0;
    game().withPlayer(anna.uid, [&](Context& c) { price = c.table("item")[kAllianceRefresh]["price"].asInt(); });
    buy(anna, kDailyRefresh, 2);
    ASSERT_GT(price, 0);
    const Json used = anna.ask("rdq", {{"type", 0}});
    EXPECT_EQ(items(kDailyRefresh), 1);
    EXPECT_EQ(used["item_id"], kDailyRefresh);

    // The alliance's list is a member's: an outsider pays nothing for it.
    setDiamonds(price);
    EXPECT_EQ(anna.ask("rdq", {{"type", 1}})["response_status"], status::kLogicError);
    EXPECT_EQ(held(city::kDiamonds), price);
    const Json alliances = anna.ask("gal", {{"page", 0}, {"keywords", "Iron Wardens"}})["alliance_list"];
    ASSERT_FALSE(alliances.empty());
    anna.ask("ja", {{"alliance_id", alliances.at(0)["id"]}});
    const Json offered = anna.ask("gdql")["alliance"];
    ASSERT_EQ(offered.size(), 4u);

    // The first join brought diamonds.
    setDiamonds(price);
    const Json bought = anna.ask("rdq", {{"type", 1}});
    EXPECT_EQ(held(city::kDiamonds), 0);
    EXPECT_FALSE(bought.has("item_id"));
    // What was paid for is a new list.
    ASSERT_EQ(bought["alliance"].size(), 4u);
    EXPECT_EQ(bought["alliance"].find("id", offered.at(0)["id"]), nullptr);
    EXPECT_EQ(anna.ask("rdq", {{"type", 1}})["response_status"], status::kLogicError);
    EXPECT_EQ(items(kDailyRefresh), 1);
}

TEST_F(QuestsTest, AnErrandCostsItsPriceAndIsDoneInItsTime) {
    const Json events = anna.ask("gcmei")["list"];
    ASSERT_FALSE(events.empty());
    const Json id = events.at(0)["event_id"];
    // Its character comes and asks, which costs nothing; then the player pays and it runs.
    const int64_t wood = held(city::kWood);
    EXPECT_EQ(anna.ask("scmes", {{"event_id", id}, {"event_status", 1}})["city_mini_event"]["event_status"], 1);
    EXPECT_EQ(held(city::kWood), wood);
    const Json doing = anna.ask("scmes", {{"event_id", id}, {"event_status", 2}})["city_mini_event"];
    EXPECT_LT(held(city::kWood), wood);
    EXPECT_EQ(anna.ask("scmes", {{"event_id", id}, {"event_status", 2}})["response_status"], status::kLogicError);
    // Its times are server milliseconds, as the client's clock: it started now and lasts its row's seconds.
    int64_t now = 0;
    int64_t seconds = 0;
    game().withPlayer(anna.uid, [&](Context& c) {
        now = c.now;
        seconds = c.table("city_mini_event")[id.asInt()]["time_quest"].asInt();
    });
    ASSERT_GT(seconds, 0);
    EXPECT_EQ(doing["start_time"].asInt(), now);
    EXPECT_EQ(doing["end_time"].asInt(), now + seconds * kSecondMs);
    EXPECT_EQ(doing["update_time"].asInt(), now);
    advance(seconds * kSecondMs - 1);
    EXPECT_EQ(anna.ask("scmes", {{"event_id", id}, {"event_status", 3}})["response_status"], status::kLogicError);
    advance(1);
    const int64_t food = held(city::kFood);
    const Json done = anna.ask("scmes", {{"event_id", id}, {"event_status", 3}})["city_mini_event"];
    EXPECT_EQ(done["event_status"], 3);
    const int64_t reward = done["reward_content"]["rss"][std::to_string(city::kFood)].asInt();
    EXPECT_GT(reward, 0);
    EXPECT_EQ(held(city::kFood), food + reward);
    EXPECT_EQ(anna.ask("scmes", {{"event_id", id}, {"event_status", 3}})["response_status"], status::kLogicError);
}

}  // namespace
}  // namespace test
