#include <set>

#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/LordQuests.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

/// The first quest of the board in this status.
Json questIn(const Json& group, int32_t status) {
    for (const Json& quest : group["user_lord_map_list"])
        if (quest["status"].asInt() == status) return quest;
    return Json();
}

TEST_F(SandboxTest, TheLordQuestBoardClaimsFinishedQuestsOnceAndRaisesTheLevelWhenItsCountIsMet) {
    Client& anna = logIn("anna");
    const Json group = anna.ask("guli");
    EXPECT_EQ(group["level"].asInt(), 1);
    EXPECT_EQ(group["level_max"].asInt(), 10);
    EXPECT_GT(group["refresh_time"].asInt(), 0);
    EXPECT_EQ(group["user_lord_map_list"].size(), 3u);
    const Json claimable = questIn(group, 1);
    const Json unfinished = questIn(group, 0);
    ASSERT_FALSE(claimable.isNull());
    ASSERT_FALSE(unfinished.isNull());
    // The caravan already home brought food, as a march brings it; no march has reached the other's target yet.
    EXPECT_GT(claimable["march_reward_content"]["rss"]["600003"].asInt(), 0) << claimable;
    EXPECT_TRUE(unfinished["march_reward_content"].isObject() && unfinished["march_reward_content"].empty());

    // An unfinished quest has no reward yet; a claimable one has no target to go to.
    EXPECT_EQ(anna.ask("dlqr", {{"id", unfinished["id"]}})["response_status"], status::kLogicError);
    EXPECT_EQ(anna.ask("rmgt", {{"id", claimable["id"]}})["response_status"], status::kLogicError);
    EXPECT_EQ(anna.ask("rmgt", {{"id", unfinished["id"]}})["user_lord_map_list"].size(), 3u);
    EXPECT_EQ(anna.ask("dlqr", {{"id", 999999}})["response_status"], status::kLogicError);

    const Json claimed = anna.ask("dlqr", {{"id", claimable["id"]}});
    EXPECT_EQ(claimed["quest_upgrade"].asInt(), 1);
    EXPECT_EQ((*claimed["user_lord_map_list"].find("id", claimable["id"]))["status"].asInt(), 2);
    EXPECT_FALSE(anna.last("pil").isNull());
    // A second claim is refused and changes nothing.
    EXPECT_EQ(anna.ask("dlqr", {{"id", claimable["id"]}})["response_status"], status::kLogicError);
    EXPECT_EQ(anna.ask("guli")["quest_upgrade"].asInt(), 1);

    // The first level asks for five claimed rewards: one is not enough.
    EXPECT_EQ(anna.ask("luwcr")["response_status"], status::kLogicError);
    EXPECT_EQ(anna.ask("guli")["level"].asInt(), 1);
}

TEST_F(SandboxTest, TheRenewalItemDrawsNewQuestsToDoAndKeepsARewardThatWaits) {
    Client& anna = logIn("anna");
    const Json before = anna.ask("guli");
    const Json claimable = questIn(before, 1);
    const Json unfinished = questIn(before, 0);
    ASSERT_FALSE(claimable.isNull());
    ASSERT_FALSE(unfinished.isNull());
    const auto tileAt = [&](const Json& quest) {
        return anna.ask("gmtd", {{"x", quest["x"]}, {"y", quest["y"]}, {"server_id", kServerId}})["map_data"];
    };
    ASSERT_EQ(tileAt(unfinished).size(), 1u);
    buy(anna, lordquests::kRenewalItem, 1);
    const Json used =
        anna.ask("ui", {{"item_id", lordquests::kRenewalItem}, {"item_nums", 1}, {"item_params", Json::object()}});
    ASSERT_EQ(used["response_status"], status::kOk) << used.dump();

    // The open board hears the new one.
    const Json heard = anna.last("eguli");
    EXPECT_EQ(heard["user_lord_map_list"].size(), 3u);
    EXPECT_EQ(heard["user_lord_map_list"].find("id", unfinished["id"]), nullptr);
    const Json after = anna.ask("guli");
    // The first level holds three quests: the waiting reward and two new ones to do, whose targets stand on the map.
    ASSERT_EQ(after["user_lord_map_list"].size(), 3u);
    EXPECT_NE(after["user_lord_map_list"].find("id", claimable["id"]), nullptr);
    EXPECT_EQ(after["user_lord_map_list"].find("id", unfinished["id"]), nullptr);
    EXPECT_TRUE(tileAt(unfinished).empty());
    int32_t drawn = 0;
    for (const Json& quest : after["user_lord_map_list"]) {
        if (quest["id"] == claimable["id"]) continue;
        ++drawn;
        EXPECT_EQ(quest["status"].asInt(), 0);
        EXPECT_EQ(tileAt(quest).size(), 1u) << quest.dump();
    }
    EXPECT_EQ(drawn, 2);
    EXPECT_GE(after["refresh_time"].asInt(), before["refresh_time"].asInt());
    // The item is spent: a second renewal without one is refused.
    EXPECT_EQ(anna.ask("ui", {{"item_id", lordquests::kRenewalItem}, {"item_nums", 1}})["response_status"],
              status::kLogicError);
}

// A renewal draws each quest's quality by the level's weights, and then one of the quests of that quality by theirs,
// of either kind: lost travellers and stranded caravans alike, each with its row's id on its target.
TEST_F(SandboxTest, RenewalsDrawQuestsOfEveryKindInTheQualitiesOfTheLevel) {
    Client& anna = logIn("anna");
    std::set<int64_t> kinds;
    constexpr int kRenewals = 8;
    buy(anna, lordquests::kRenewalItem, kRenewals);
    for (int round = 0; round < kRenewals; ++round) {
        ASSERT_EQ(anna.ask("ui", {{"item_id", lordquests::kRenewalItem}, {"item_nums", 1}})["response_status"],
                  status::kOk);
        const Json board = anna.ask("guli");
        for (const Json& quest : board["user_lord_map_list"]) {
            if (quest["status"].asInt() != 0) continue;
            const int64_t lordId = quest["lord_id"].asInt();
            game().withPlayer(anna.uid, [&](Context& c) {
                const Json& row = c.table("lord_quest")[lordId];
                ASSERT_FALSE(row.isNull()) << lordId;
                // The first level draws qualities 0 and 1.
                EXPECT_LE(row["quality"].asInt(), 1) << lordId;
                kinds.insert(row["type"].asInt());
            });
            const Json tile =
                anna.ask("gmtd", {{"x", quest["x"]}, {"y", quest["y"]}, {"server_id", kServerId}})["map_data"];
            ASSERT_EQ(tile.size(), 1u) << quest;
            EXPECT_EQ(tile.at(0)["lord_quest_id"].asInt(), lordId) << tile;
        }
    }
    EXPECT_EQ(kinds, (std::set<int64_t>{1, 2}));
}

TEST_F(SandboxTest, TheBoardRenewsItselfWhenItsCountdownRunsOut) {
    Client& anna = logIn("anna");
    const Json before = anna.ask("guli");
    const Json unfinished = questIn(before, 0);
    ASSERT_FALSE(unfinished.isNull());
    const int64_t renewal = before["refresh_time"].asInt();
    ASSERT_GT(renewal, engine::Clock::nowMs());
    advance(renewal - engine::Clock::nowMs() + kSecondMs);
    // The open board hears the new quests, and the next renewal's time.
    const Json heard = anna.last("eguli");
    EXPECT_GT(heard["refresh_time"].asInt(), engine::Clock::nowMs());
    EXPECT_EQ(heard["user_lord_map_list"].find("id", unfinished["id"]), nullptr);
    const Json after = anna.ask("guli");
    EXPECT_EQ(after["refresh_time"], heard["refresh_time"]);
    EXPECT_EQ(after["user_lord_map_list"].size(), before["user_lord_map_list"].size());
}

TEST_F(SandboxTest, TheLordsMarchToAQuestsTargetFinishesItThereAndComesHomeWithItsReward) {
    Client& anna = logIn("anna");
    const Json quest = questIn(anna.ask("guli"), 0);
    ASSERT_FALSE(quest.isNull());
    const Json slots = anna.ask("gmq")["march_queue"];
    const Json* slot = slots.find("identity", 4);
    ASSERT_NE(slot, nullptr);
    const auto send = [&](const Json& x, const Json& y) {
        return anna.ask("m", {{"queueid", (*slot)["id"]},
                              {"march_type", 80},
                              {"endX", x},
                              {"endY", y},
                              {"to_server", kServerId},
                              {"general", false},
                              {"march_content", Json::object()},
                              {"attack_monster_round", -1}});
    };
    // Only a quest's own target: not the tile beside it.
    EXPECT_EQ(send(quest["x"].asInt() + 1, quest["y"].asInt() + 1)["response_status"], status::kLogicError);
    const Json tile = anna.ask("gmtd", {{"x", quest["x"]}, {"y", quest["y"]}, {"server_id", kServerId}})["map_data"];
    ASSERT_EQ(tile.size(), 1u);
    EXPECT_EQ(tile.at(0)["type"], 16);

    // The hit takes the quest's energy, and is refused while the lord has less.
    const auto energy = [&] { return stateOf(anna)["general"]["physical"].asInt(); };
    int64_t need = 0;
    game().withPlayer(anna.uid, [&](Context& c) { need = c.table("lord_quest")[quest["lord_id"]]["energy"].asInt(); });
    setEnergy(anna, 1);
    ASSERT_GT(need, 1);
    EXPECT_EQ(send(quest["x"], quest["y"])["response_c"], heroes::kNotEnoughEnergy);
    setEnergy(anna, 50);
    // The game's table of lord-quest marches follows the slot in the march list that the main screen's push brings
    // whole as the slot goes out, arrives and comes home.
    const auto toldStatus = [&] {
        for (auto frame = anna.frames.rbegin(); frame != anna.frames.rend(); ++frame) {
            const Json& marches = (*frame)["params"]["queue"]["march_queue"];
            if ((*frame)["cmd"] == "pmui" && marches.isArray()) {
                EXPECT_EQ(marches.size(), slots.size());
                return (*marches.find("id", (*slot)["id"]))["status"].asInt();
            }
        }
        return int64_t{-1};
    };
    EXPECT_EQ(toldStatus(), -1);
    const Json sent = send(quest["x"], quest["y"]);
    ASSERT_NE(sent["response_status"], status::kLogicError) << sent;
    EXPECT_EQ(toldStatus(), 1);
    EXPECT_EQ(energy(), 50 - need);
    advance(sent["endtime"].asInt() - sent["starttime"].asInt());
    const Json done = anna.last("prmct");
    EXPECT_EQ(done["lord_quest_id"], quest["lord_id"]);
    EXPECT_FALSE(done["march_reward_content"]["rss"].empty());
    EXPECT_EQ((*anna.ask("guli")["user_lord_map_list"].find("id", quest["id"]))["status"], 1);
    EXPECT_TRUE(anna.ask("gmtd", {{"x", quest["x"]}, {"y", quest["y"]}, {"server_id", kServerId}})["map_data"].empty());

    // Home again, the march's food is in the city, and the quest's own reward is claimed on the board.
    advance(sent["endtime"].asInt() - sent["starttime"].asInt());
    EXPECT_EQ((*anna.ask("gmq")["march_queue"].find("id", (*slot)["id"]))["status"], 0);
    EXPECT_EQ(toldStatus(), 0);
    EXPECT_EQ(anna.ask("dlqr", {{"id", quest["id"]}})["quest_upgrade"], 1);
}

// A renewal while the lord's march is on its way to a quest's target keeps that quest, whose energy the march has
// taken: the march finishes it there.
TEST_F(SandboxTest, ARenewalKeepsTheQuestThatTheLordsMarchIsOnItsWayTo) {
    Client& anna = logIn("anna");
    const Json quest = questIn(anna.ask("guli"), 0);
    ASSERT_FALSE(quest.isNull());
    const Json slots = anna.ask("gmq")["march_queue"];
    const Json* slot = slots.find("identity", 4);
    ASSERT_NE(slot, nullptr);
    const Json sent = anna.ask("m", {{"queueid", (*slot)["id"]},
                                     {"march_type", 80},
                                     {"endX", quest["x"]},
                                     {"endY", quest["y"]},
                                     {"to_server", kServerId},
                                     {"general", false},
                                     {"march_content", Json::object()},
                                     {"attack_monster_round", -1}});
    ASSERT_NE(sent["response_status"], status::kLogicError) << sent;
    buy(anna, lordquests::kRenewalItem, 1);
    ASSERT_EQ(anna.ask("ui", {{"item_id", lordquests::kRenewalItem},
                              {"item_nums", 1},
                              {"item_params", Json::object()}})["response_status"],
              status::kOk);
    const Json renewed = anna.ask("guli");
    const Json* kept = renewed["user_lord_map_list"].find("id", quest["id"]);
    ASSERT_NE(kept, nullptr) << renewed;
    EXPECT_EQ((*kept)["status"], 0);
    // The board holds as many quests as before: the kept one counts among them.
    EXPECT_EQ(renewed["user_lord_map_list"].size(), 3u);
    EXPECT_EQ(anna.ask("gmtd", {{"x", quest["x"]}, {"y", quest["y"]}, {"server_id", kServerId}})["map_data"].size(),
              1u);

    advance(sent["endtime"].asInt() - sent["starttime"].asInt());
    EXPECT_EQ(anna.last("prmct")["lord_quest_id"], quest["lord_id"]);
    EXPECT_EQ((*anna.ask("guli")["user_lord_map_list"].find("id", quest["id"]))["status"], 1);
}

// The board is raised by its count of claimed rewards as the claim that meets it is answered: the game offers an
// upgrade only for a level paid with resources. Each quest lasts until the board is next renewed.
TEST_F(SandboxTest, TheClaimThatMeetsTheLevelsCountRaisesTheBoardAndEveryQuestLastsUntilItsRenewal) {
    Client& anna = logIn("anna");
    const Json slots = anna.ask("gmq")["march_queue"];
    const Json* slot = slots.find("identity", 4);
    ASSERT_NE(slot, nullptr);
    const Json slotId = (*slot)["id"];
    int64_t needed = 0;
    int64_t questTime = 0;
    game().withPlayer(anna.uid, [&](Context& c) {
        const Json& row = c.table("lord_level").find({{"level", 1}});
        needed = row["require_content"].asInt();
        questTime = row["quest_time"].asInt() * kSecondMs;
    });
    ASSERT_EQ(needed, 5);
    const Json first = anna.ask("guli");
    EXPECT_EQ(first["refresh_time"].asInt(), engine::Clock::nowMs() + questTime);
    for (const Json& quest : first["user_lord_map_list"]) EXPECT_EQ(quest["end_time"], first["refresh_time"]) << quest;

    Json last;
    for (int64_t claims = 0; claims < needed;) {
        const Json board = anna.ask("guli");
        if (const Json claimable = questIn(board, 1); !claimable.isNull()) {
            last = anna.ask("dlqr", {{"id", claimable["id"]}});
            ASSERT_EQ(last["response_status"], status::kOk) << last;
            ++claims;
            if (claims < needed) EXPECT_EQ(last["level"], 1) << claims;
            continue;
        }
        const Json unfinished = questIn(board, 0);
        if (unfinished.isNull()) {
            buy(anna, lordquests::kRenewalItem, 1);
            ASSERT_EQ(anna.ask("ui", {{"item_id", lordquests::kRenewalItem}, {"item_nums", 1}})["response_status"],
                      status::kOk);
            continue;
        }
        setEnergy(anna, 100);
        const Json sent = anna.ask("m", {{"queueid", slotId},
                                         {"march_type", 80},
                                         {"endX", unfinished["x"]},
                                         {"endY", unfinished["y"]},
                                         {"to_server", kServerId},
                                         {"general", false},
                                         {"march_content", Json::object()},
                                         {"attack_monster_round", -1}});
        ASSERT_NE(sent["response_status"], status::kLogicError) << sent;
        // There, and home again.
        advance(sent["endtime"].asInt() - sent["starttime"].asInt());
        advance(sent["endtime"].asInt() - sent["starttime"].asInt());
    }
    // The fifth claim's answer is the board of the next level, whose count starts again; the board says so after.
    EXPECT_EQ(last["level"], 2) << last;
    EXPECT_EQ(last["quest_upgrade"], 0);
    EXPECT_EQ(anna.ask("guli")["level"], 2);
    // A renewal sets every quest's end, the ones kept among them, to the next.
    buy(anna, lordquests::kRenewalItem, 1);
    ASSERT_EQ(anna.ask("ui", {{"item_id", lordquests::kRenewalItem}, {"item_nums", 1}})["response_status"],
              status::kOk);
    const Json renewed = anna.ask("guli");
    EXPECT_EQ(renewed["refresh_time"].asInt(), engine::Clock::nowMs() + questTime);
    for (const Json& quest : renewed["user_lord_map_list"]) EXPECT_EQ(quest["end_time"], renewed["refresh_time"]);
}

}  // namespace
}  // namespace test
