/*
 * Plays server replies into the quest data and checks which notifications they post and which
 * values they leave, then claims one finished quest in a running test game and checks the player's
 * stock. The reply test works on shared managers, so its replies build on one another, and it
 * empties the record of posts between steps so that each comparison sees just its own. The claim
 * test sends its requests through the managers and lets the game settle after each before it reads
 * the data.
 */
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/TestGame.h"

namespace {

using test::receive;
using testing::ElementsAre;
using testing::IsEmpty;

struct QuestTest : test::GameTest {
    // Called for its effect alone: the manager exists before a test receives its first reply.
    QuestTest() { UserManager::getInstance(); }

    QuestDataManager* quests = QuestDataManager::getInstance();
};

TEST_F(QuestTest, TheQuestListAndTheTimedPoolsAnnounceWhatTheirRepliesHold) {
    receive("egql", R"({"recommend":[{"id":101}]})");
    // A quest list without battle_pass_status leaves the status at -1, not 0.
    EXPECT_EQ(quests->getBpStatus(), -1);
    receive("egql", R"({"battle_pass_status":{"status":1,"banner":"b"}})");
    EXPECT_EQ(quests->getBpStatus(), 1);
    EXPECT_EQ(quests->getBpBanner(), "b");
    receive("egcr", R"({"completed":[{"id":101,"st":1}]})");
    // Taken once after three replies, so the four names cover them all, in the order posted.
    EXPECT_THAT(posted.take(), ElementsAre("ui_quest_list_updated", "ui_quest_list_updated", "ui_quest_info_updated",
                                           "ui_info_event"));

    struct Case {
        const char* command;
        const char* reply;
        std::vector<std::string> posts;
    };
    // The edqc rows mark the edges: a daily_quest_list that is missing or an array posts nothing,
    // while an object posts the update and the completion, and type 1 adds ui_info_event where
    // type 5 does not.
    const Case cases[] = {
        {"egdql", R"({"vip":[{"id":1}]})", {"ui_tick_task_list_updated"}},
        {"esdq", "{}", {"ui_tick_task_list_updated", "ui_tick_task_started"}},
        {"erdq",
         R"({"item_id":5})",
         {"ui_tick_task_list_updated", "ui_tick_task_refreshed", "ui_info_event", "ui_sound_event", "ui_info_event",
          "ui_sound_event"}},
        {"edqc", R"({"type":1})", {}},
        {"edqc", R"({"daily_quest_list":[],"type":1})", {}},
        {"edqc", R"({"daily_quest_list":{},"type":5})", {"ui_tick_task_list_updated", "ui_tick_task_completed"}},
        {"edqc",
         R"({"daily_quest_list":{},"type":1})",
         {"ui_tick_task_list_updated", "ui_tick_task_completed", "ui_info_event"}},
        {"edqr",
         R"({"daily_quest_list":{},"reward":{"vip_box":{"points":3}}})",
         {"ui_tick_task_vip_box_reward", "ui_tick_task_list_updated", "ui_tick_task_list_reward_claimed",
          "ui_info_event", "ui_sound_event"}},
        {"edqrbvf",
         R"({"daily_quest_list":{},"reward":{"vip_box":{}}})",
         {"ui_tick_task_list_updated", "ui_tick_task_list_reward_claimed", "ui_info_event", "ui_sound_event"}},
        {"ecqdr", R"({"reward":{}})", {"ui_chapter_reward_get_refresh_btn"}},
        {"escmes", "{}", {"city_mini_event_status_updated"}},
        {"ebpqr", "{}", {"ui_battle_pass_task_updated", "ui_quest_list_updated"}},
        {"ermgt", R"({"response_status":400,"response_c":1})", {"ui_goto_lord_quest_refresh_info_error"}},
        {"edbuqr",
         R"({"reward_object":{}})",
         {"ui_push_item_list", "ui_beast_common_fresh_topflag", "ui_beast_click_getreward_status_updated",
          "building_updated", "ui_sound_event"}},
        {"egopr", R"({"prize":{"id":1}})", {}},
        {"eopc", "{}", {}},
        {"egspi", "{}", {"ui_online_prize_completed"}},
        {"esots", "{}", {"ui_push_item_list", "ui_get_tame_bullox_data_ok"}},
    };
    for (const Case& entry : cases) {
        receive(entry.command, entry.reply);
        auto names = posted.take();
        // A refusal may post more than its row names, so its first name need only be among them;
        // at(0) needs such a row to name one.
        if (std::string(entry.reply).find("response_status") != std::string::npos) {
            EXPECT_THAT(names, testing::Contains(entry.posts.at(0))) << entry.command;
        } else {
            // Order and count must match exactly, so an empty list proves that the reply posted
            // nothing.
            EXPECT_EQ(names, entry.posts) << entry.command << " " << entry.reply;
        }
    }
    // The 1 checked earlier did not outlast the replies since.
    EXPECT_EQ(quests->getBpStatus(), -1);
    EXPECT_TRUE(quests->getVIPQuest(1));
    // The parameters of a post can still be read after take() has removed its name.
    EXPECT_EQ(posted.paramsOf("ui_info_event")["name"].asString(), "ui_tick_task_list_reward_claimed");

    receive("eor", R"({"resource_value":0,"user_ox":{"status":2}})");
    EXPECT_EQ(UserDataManager::getInstance()->harvestResourceValue, 0);
    EXPECT_TRUE(UserDataManager::getInstance()->isBullOXShowProducting() ||
                UserDataManager::getInstance()->isBullOXOverDisappear());
}

struct QuestGameTest : test::EngineTest {
    test::TestGame game;
};

TEST_F(QuestGameTest, ClaimingAFinishedQuestAddsItsRewardToTheResources) {
    game.login();
    UserManager* manager = UserManager::getInstance();
    QuestDataManager* quests = QuestDataManager::getInstance();
    manager->doGetQuestList();
    game.settle();
    const auto& completed = quests->getCompletedQuests();
    ASSERT_THAT(completed, testing::Not(IsEmpty()));
    // Copied out of the list, because the claim takes the quest off it and the id is needed
    // afterwards.
    const auto quest = completed.front();
    ASSERT_TRUE(quest->getRewardContent());
    const int32_t resource = quest->getRewardContent()->getResource().begin()->first;
    const int64_t amount = quest->getRewardContent()->getResource().begin()->second;

    // Looks the player up afresh at each call, so the second reading does not rest on an object
    // held since before the reload.
    const auto stock = [&] { return GameUser::getInstance()->getResource()->getUserResource(resource); };
    const double before = stock();
    manager->doQuestClaimReward(quest->getId());
    game.settle();
    AccountManager::getInstance()->doReload();
    game.settle();
    // With 1000 before and a reward of 500 this must read 1500, so nothing else may change this
    // resource meanwhile.
    EXPECT_DOUBLE_EQ(stock(), before + static_cast<double>(amount));
    EXPECT_FALSE(QuestDataManager::getQuestData(quests->getCompletedQuests(), quest->getId()));
}

}  // namespace
