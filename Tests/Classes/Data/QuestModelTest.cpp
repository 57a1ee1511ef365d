/*
 * Checks how QuestDataManager turns server replies into quest lists, chapters, events, lord quests
 * and battle pass data. The tests mostly call its parsing methods directly and then read the
 * getters or public fields. Replies are often partial, and the rule differs by method: some clear
 * what a reply leaves out, others keep it. The manager is a shared instance, so within a test each
 * reply is applied on top of the state left by the one before, and the order of calls matters.
 */
#include "Classes/Constants/Time.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;

struct QuestModelTest : test::GameTest {
    // Reduces a list to its ids, so that one comparison checks both its content and its order.
    static std::vector<int32_t> idsOf(const QuestDataManager::QuestList& list) {
        std::vector<int32_t> ids;
        for (const auto& quest : list) ids.push_back(quest->getId());
        return ids;
    }

    QuestDataManager* quests = QuestDataManager::getInstance();
};

TEST_F(QuestModelTest, TheGeneralListsHoldEachQuestOnceInTheirOrder) {
    // Recommended orders: 101 has 101, 202 has 202; 999 has no row.
    quests->fromValueMap(json(R"({"recommend":[{"id":101,"p":1},{"id":101,"p":2}],
        "completed":[{"id":202},{"id":101},{"id":999}], "accepted":{"main":[{"id":101,"p":9}],"side":[{"id":301}]}})"));
    ASSERT_EQ(quests->getRecommendQuests().size(), 1u);
    // 101 was sent twice in the recommended list; it is kept once, with the later progress of 2.
    EXPECT_EQ(quests->getRecommendQuests()[0]->getCurrent(), 2);
    // Sorted by recommended order and not by arrival; 999, which has no row, comes first.
    EXPECT_EQ(idsOf(quests->getCompletedQuests()), (std::vector<int32_t>{999, 101, 202}));
    EXPECT_EQ(quests->getQuestData(101), quests->getRecommendQuests()[0]);
    EXPECT_EQ(quests->getQuestData(101)->getName(), "quest_name_1");

    // This reply replaces the general lists: 101 is gone, and "side" is emptied but keeps its key,
    // so at() still finds it.
    quests->fromValueMap(json(R"({"accepted":{"main":[{"id":102}]}})"));
    EXPECT_TRUE(quests->getAcceptedQuestMaps().at("side").empty());
    EXPECT_FALSE(quests->hasQuestData(101));
    // The recommended 102 is a separate object from the accepted one. getQuestData() goes on
    // answering with the accepted quest, whose progress is 0, while the recommended list shows 5.
    quests->addRecommendQuest(json(R"({"id":102,"p":5})"));
    EXPECT_EQ(quests->getQuestData(102)->getCurrent(), 0);
    EXPECT_EQ(quests->getRecommendQuests()[0]->getCurrent(), 5);

    // An entry without an id ends the reading of this list: 103 before it is kept, 104 after it is
    // not, and a fault is reported.
    quests->fromValueMap(json(R"({"recommend":[{"id":103},{"p":1},{"id":104}]})"));
    expectFault("addQuestDatas");
    EXPECT_THAT(idsOf(quests->getRecommendQuests()), ElementsAre(103));
}

TEST_F(QuestModelTest, ATimedQuestRunsInMillisecondsAndKeepsItsFirstRewards) {
    // Quest times are sent in seconds, so the server's milliseconds are divided here; the model
    // multiplies them back.
    const int64_t now = server_timestamp() / 1000;
    quests->addDailyQuests(ValueVector{
        ValueMap{
            {"id", 1},
            {"starttime", now - 30},
            {"endtime", now + 30},
            {"reward", R"({"a":1})"},
            {"boost_map",
             ValueMap{{"starttime", 0}, {"endtime", 0}, {"content", ValueVector{ValueMap{{"t", 1}, {"s", 6000}}}}}}},
        ValueMap{
            {"id", 1},
            {"starttime", now - 30},
            {"endtime", now + 30},
            {"reward", R"({"a":2,"b":3})"},
            {"boost_map",
             ValueMap{{"starttime", 0}, {"endtime", 0}, {"content", ValueVector{ValueMap{{"t", 1}, {"s", 6000}}}}}}},
        ValueMap{{"id", 2}, {"starttime", 2}, {"endtime", 2}},
        ValueMap{{"uid", "no id"}},
    });
    const auto quest = quests->getDailyQuest(1);
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->getOriginalTotalTime(), 60'000);
    // 30 s elapsed plus a 6 s boost out of 60 s gives 60 percent. The boost is sent twice with the
    // same quest but counts once.
    EXPECT_FLOAT_EQ(quest->getCompletePercent(), 60.0F);
    // Rewards of a repeated quest are merged: "a" keeps its first value, 1, and only the new key
    // "b" is added.
    EXPECT_EQ(try_get_int_value(quest->getReward(), "a"), 1);
    EXPECT_EQ(try_get_int_value(quest->getReward(), "b"), 3);
    EXPECT_EQ(quests->getDailyQuest(2)->getStartTime(), 2000);
    // Start and end are equal here, so there is no span to divide by and the progress is 0.
    EXPECT_EQ(quests->getDailyQuest(2)->getCompletePercent(), 0.0F);
    EXPECT_EQ(quests->getDailyQuests().size(), 2u);

    // "daily" holds an object instead of a list, which leaves the two stored quests alone; the VIP
    // list and the refresh time beside it are still read.
    quests->addTimedQuests(json(R"({"vip":[{"id":7}],"daily":{"id":3},"daily_quest_refresh":99})"));
    EXPECT_EQ(quests->getDailyQuests().size(), 2u);
    EXPECT_TRUE(quests->getVIPQuest(7));
    EXPECT_EQ(quests->getRefreshTime(), 99);
    // The value 3 matches no list of its own: the VIP list itself is returned, and a fault is
    // reported.
    EXPECT_EQ(&quests->getQuestsOfType(static_cast<QuestDataManager::Mission>(3)), &quests->getVIPQuests());
    expectFault("getQuestsOfType");
}

TEST_F(QuestModelTest, ChaptersEventsAndBeastQuestsAnswerFromTheirLowestIds) {
    quests->parseChapterQuestData(json(R"({"chapter_complete_nums":3,"chapter_reward":{"rss":{"600001":5}},
        "chapter_quests":[{"id":7,"grade":2,"quest_id":70},{"id":3,"grade":1,"quest_id":30,"status":1},{"id":9,"grade":3},4]})"));
    // The current chapter comes from the lowest id, 3, although 7 was sent first. The plain 4 in
    // the list is skipped.
    EXPECT_EQ(quests->getCurrentChapterQuestGrade(), 1);
    EXPECT_EQ(quests->getCurrentChapterQuestId(), 30);
    EXPECT_TRUE(quests->isChapterComplete());
    EXPECT_EQ(quests->getUnCollectRewardNum(), 1);
    // A quest is found only when its grade matches as well: 70 belongs to grade 2.
    EXPECT_FALSE(quests->getChapterQuestDataByQuestId(70, 1));
    EXPECT_TRUE(quests->getChapterQuestDataByQuestId(70, 2));
    // An empty list means that no chapter is left, which is not the same as the current chapter
    // being complete.
    quests->parseChapterQuestData(json(R"({"chapter_quests":[]})"));
    EXPECT_TRUE(quests->isAllChapterComplete());
    EXPECT_FALSE(quests->isChapterComplete());

    quests->addCityMiniEventDatas(json(R"({"list":[{"event_id":1},{"event_id":2}]})"));
    // A known event_id is updated in place, while the unknown 5 below is appended. A reply without
    // a list then keeps the three.
    quests->updateCityMiniEventData(json(R"({"city_mini_event":{"event_id":1,"event_status":2}})"));
    quests->updateCityMiniEventData(json(R"({"city_mini_event":{"event_id":5}})"));
    quests->addCityMiniEventDatas(json("{}"));
    ASSERT_EQ(quests->cityMiniEventDatas.size(), 3u);
    EXPECT_EQ(quests->cityMiniEventDatas[0]->getEventStatus(), 2);
    EXPECT_EQ(quests->cityMiniEventDatas[2]->getEventId(), 5);

    quests->parseBeastUnlockQuestData(
        json(R"({"unlock_quest_list":[{"id":9,"quest_id":1,"status":2},{"id":4,"quest_id":1}]})"));
    // Without an unlock_quest_list the stored quests stay and only the end time changes. Of the
    // two entries for quest 1, the one with the lower id, 4, answers.
    quests->parseBeastUnlockQuestData(json(R"({"today_end_time":50})"));
    EXPECT_EQ(quests->getBeastUnlockQuestDataByTaskId(1)->getId(), 4);
    EXPECT_EQ(quests->getBeastFinishCollectRewardNum(), 1);
    EXPECT_EQ(quests->beastUnlockTodayEndTime, 50);
}

TEST_F(QuestModelTest, TheLordsQuestsTellWhichFlagTheCityShows) {
    struct Case {
        std::vector<int32_t> statuses;
        bool unfinished;
        bool allDone;
        bool claimable;
    };
    // isHaveUnFinishTask() holds here only where no status differs from 0, so {0, 2} gives false.
    // With no quests, both it and isFinishAllTask() hold.
    for (const Case& entry :
         {Case{{0, 0, 0}, true, false, false}, Case{{0, 2}, false, false, false}, Case{{2, 2}, false, true, false},
          Case{{}, true, true, false}, Case{{1, 0}, false, false, true}}) {
        ValueVector list;
        // The entries share id 1 but are counted separately; merging {0, 2} into one would change
        // the answer.
        for (int32_t status : entry.statuses) list.push_back(ValueMap{{"id", 1}, {"status", status}});
        quests->parseLordQuestData({{"res_upgrade", R"({"3":500})"}, {"user_lord_map_list", list}});
        EXPECT_EQ(quests->isHaveUnFinishTask(), entry.unfinished);
        EXPECT_EQ(quests->isFinishAllTask(), entry.allDone);
        EXPECT_EQ(quests->isHaveCanReceived(), entry.claimable);
    }
    EXPECT_EQ(quests->lordQuestInfoGroupData->getResourceUpgradeObj(), std::pair(3, 500));
    const auto group = quests->lordQuestInfoGroupData;
    // A reply without res_upgrade is ignored, so the same group object stays in place.
    quests->parseLordQuestData({{"user_lord_map_list", ValueVector{}}});
    EXPECT_EQ(quests->lordQuestInfoGroupData, group);
    // Upgrading the lord with resources answers with the quests again.
    test::receive("eluwcr", R"({"res_upgrade":"{\"4\":20}","user_lord_map_list":[]})");
    EXPECT_EQ(quests->lordQuestInfoGroupData->getResourceUpgradeObj(), std::pair(4, 20));
}

TEST_F(QuestModelTest, ThePassListsEveryLevelOfARowWithinBoundsAndFindsTheNextReward) {
    const auto pass = [](const std::string& text) {
        return makeRecord<BPRewardData>(RapidJSONUtil::getValueFromJsonString(text).asValueMap());
    };
    const auto spread = pass(R"({"bp_level_config":[{"level":[3,5],"reward":{"rss":{"600001":1}}},
        {"level":[6,2147483647]}]})");
    const auto& configs = spread->getBpRewardConfigs();
    // The row [3,5] gives three configs, for levels 3, 4 and 5. The second row would ask for more
    // than two billion, so it is cut at kMaxLevelsPerRow.
    ASSERT_EQ(configs.size(), 3u + BPRewardData::kMaxLevelsPerRow);
    EXPECT_EQ(configs[2]->level, 5);
    EXPECT_EQ(configs[0]->reward, configs[2]->reward);

    const std::string levels = R"("bp_level_config":[{"level":[1,6]}])";
    // Mark n of reward_flag belongs to level n. With no reward_times left, the level marked 1 is
    // passed over and level 3, the first marked 0, is next.
    EXPECT_THAT(pass(R"({"level":4,"reward_flag":"1200","reward_times":0,)" + levels + "}")->getRewardLevels(),
                ElementsAre(3));
    // With reward_times above 0, a level marked 1 can be collected again, so level 1 comes before
    // level 3.
    EXPECT_THAT(pass(R"({"level":4,"reward_flag":"1200","reward_times":5,)" + levels + "}")->getRewardLevels(),
                ElementsAre(1));
    EXPECT_TRUE(pass(R"({"level":0,"reward_flag":"",)" + levels + "}")->getRewardLevels().empty());
    // A mark that is no digit reads as 0: that level's reward is still to be collected.
    EXPECT_THAT(pass(R"({"level":4,"reward_flag":"2x00","reward_times":0,)" + levels + "}")->getRewardLevels(),
                ElementsAre(2));

    quests->addBPDatas(json(R"({"battle_pass_quest":[{"hard":2,"id":10},{"hard":1,"id":30},{"hard":1,"id":20}],
        "battle_pass_shop":[{"shop_id":1,"nums":2}]})"));
    std::vector<int32_t> order;
    for (const auto& task : quests->bpTaskDatas) order.push_back(task->getId());
    // Tasks are sorted by "hard" first and by id within it, so 10 comes last despite having the
    // lowest id.
    EXPECT_EQ(order, (std::vector<int32_t>{20, 30, 10}));
    // A reply with only the pass itself leaves the shop from the previous reply in place.
    quests->addBPDatas(json(R"({"battle_pass":{"level":2}})"));
    EXPECT_EQ(quests->bpShopDatas.size(), 1u);
}

TEST_F(QuestModelTest, ANewLoginStartsWithoutThePreviousPlayersQuestsAndKeepsTheBattlePass) {
    quests->addDailyQuests(ValueVector{ValueMap{{"id", 1}}});
    quests->parseChapterQuestData(json(R"({"chapter_quests":[{"id":1}],"chapter_complete_nums":1})"));
    quests->parseLordQuestData(json(R"({"res_upgrade":"{}","user_lord_map_list":[]})"));
    quests->parseBeastUnlockQuestData(json(R"({"unlock_quest_list":[{"id":1}]})"));
    quests->addBPDatas(json(R"({"battle_pass":{"level":2},"battle_pass_quest":[{"id":1}]})"));
    quests->readBpStatus(json(R"({"battle_pass_status":{"status":3}})"));
    quests->addCityMiniEventDatas(json(R"({"list":[{"event_id":1}]})"));

    // The reset is called on the user, yet it must reach the quest manager too, which outlives the
    // login.
    GameUser::getInstance()->resetAllData();
    EXPECT_TRUE(quests->getDailyQuests().empty());
    EXPECT_TRUE(quests->getChapterQuestData().empty());
    EXPECT_EQ(quests->getChapterCompleteNums(), 0);
    // The lord's group is dropped altogether and not just emptied, so code reading it after a
    // reset must expect null.
    EXPECT_FALSE(quests->lordQuestInfoGroupData);
    EXPECT_TRUE(quests->getBeastUnlockQuestDataMap().empty());
    EXPECT_TRUE(quests->cityMiniEventDatas.empty());
    // The battle pass stays until its own replies replace it.
    ASSERT_TRUE(quests->bpRewardData);
    EXPECT_EQ(quests->bpRewardData->getLevel(), 2);
    EXPECT_EQ(quests->bpTaskDatas.size(), 1u);
    EXPECT_EQ(quests->getBpStatus(), 3);
}

}  // namespace
