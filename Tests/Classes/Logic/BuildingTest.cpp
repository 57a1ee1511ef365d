/*
 * Feeds JSON replies to the client's managers and checks the records, commands, events and
 * refusals that come out. In the city tests join builds a small city, a manager call is refused or
 * sends a command, and receive plays the server's answer. Sent commands and posted events pile up
 * until they are taken, so each take marks where the next expectation starts.
 */
#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Data/Battle/MarchPresetDataManager.h"
#include "Classes/Data/Battle/MonsterDefenceDataManager.h"
#include "Classes/Data/Building/AuctionData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Building/CasinoData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Tests/Game/GameTest.h"

namespace {

using test::receive;
using testing::ElementsAre;

// Neither building that join places stands here; they hold positions 1 and 20.
constexpr int32_t kFreePlot = 21;

/// A headquarters, a barracks and one idle builder.
struct BuildingTest : test::GameTest {
    // All five resources get the same stock, so 0 makes an upgrade unaffordable and 1'000'000
    // takes cost out of the question. Queue 7 comes without a status or a building, which makes it
    // the idle builder.
    void join(int32_t stock) {
        receive("ejzh", fmt::format(R"({{"user":{{"id":"9","free_time":300}},"general":{{}},"village":{{}},
            "resource":[{{"rss_id":600000,"rss_value":{0}}},{{"rss_id":600001,"rss_value":{0}}},{{"rss_id":600002,"rss_value":{0}}},
                        {{"rss_id":600003,"rss_value":{0}}},{{"rss_id":600004,"rss_value":{0}}}],
            "buildings":[{{"id":1,"pos":1,"itemid":100000,"level":5}},{{"id":2,"pos":20,"itemid":100400,"level":1}}],
            "queue":{{"march_queue":[],"building_queue":[{{"id":7}}]}}}})",
                                    stock));
        // Drops the events of the login itself, so that the exact event lists below hold just what
        // a test caused.
        posted.take();
    }

    BuildingManager* manager = BuildingManager::getInstance();
    BuildingDataManager* city = BuildingDataManager::getInstance();
};

TEST_F(BuildingTest, WhatCannotSucceedIsRefusedAndNotSent) {
    join(0);
    manager->doUpgrade(2);
    EXPECT_EQ(takeRefusal(), "W100005");
    manager->doUpgradeImmediate(2);
    EXPECT_EQ(takeRefusal(), "W203005");
    // Position 1 is held by the headquarters.
    manager->doConstruct(1, BuildingType::kBarracks);
    EXPECT_EQ(takeRefusal(), "building status invalid");
    manager->doConstruct(-1, BuildingType::kBarracks);
    EXPECT_EQ(takeRefusal(), "building position invalid");
    // The plot is free here, so it is the limit on headquarters that refuses.
    manager->doConstruct(kFreePlot, BuildingType::kHeadquarters);
    EXPECT_EQ(takeRefusal(), "building reach max");
    // Queue 7 exists but works on nothing, so there is no job to finish for free.
    manager->doFree(7);
    EXPECT_EQ(takeRefusal(), "BuildingFreeValidator: building queue invalid");
    // An unknown building gives no refusal text; the event carries the id instead.
    manager->doRemove(99);
    EXPECT_EQ(takeRefusal(), "");
    EXPECT_EQ(posted.paramsOf("building_not_exists")["buildingId"].asInt(), 99);
}

TEST_F(BuildingTest, AnUpgradeTakesTheBuilderUntilItIsComplete) {
    join(1'000'000);
    EXPECT_TRUE(city->getBuilding(2)->canUpgrade());
    manager->doUpgrade(2);
    // The caller names just the building; the manager adds the idle builder's queue id itself.
    EXPECT_EQ(socket->takeSent().at(0).getParams(), (ValueMap{{"id", 2}, {"queueid", 7}}));
    receive("ebu", R"({"building":{"id":2,"status":2},"queue":{"id":7,"building_id":2,"status":1}})");
    EXPECT_THAT(posted.take(), ElementsAre("building_updated", "ui_building_queues_updated", "building_ui_upgrade_ok",
                                           "ui_info_event", "ui_sound_event"));

    // Stock is ample, but the one builder is at work on building 2.
    manager->doUpgrade(1);
    EXPECT_EQ(takeRefusal(), "building queue invalid");
    manager->doRemove(2);
    EXPECT_EQ(takeRefusal(), "W100001");

    manager->doComplete(7);
    EXPECT_THAT(takeCommands(), ElementsAre("bc"));
    // The queue turns idle as soon as the request goes out, before the reply arrives.
    EXPECT_TRUE(city->getBuildingQueue(7)->isIdle());
    receive("ebc", R"({"building":{"id":2,"itemid":100400,"level":2,"status":0},"queue":{"id":7,"status":0}})");
    EXPECT_EQ(city->getBuilding(2)->getLevel(), 2);
    // The trigger's id is built from the item id and the new level: 100400 and 2 give
    // first_build_100400_2.
    EXPECT_EQ(posted.paramsOf("ui_guide_trigger")["id"].asString(), "first_build_100400_2");
}

// The level badge asks every building whether it could go up each time the city draws it: a no is not logged, while
// a refused request still is.
TEST_F(BuildingTest, TheBadgesUpgradeCheckFailsWithoutALogLine) {
    join(1'000'000);
    manager->doUpgrade(2);
    receive("ebu", R"({"building":{"id":2,"status":2},"queue":{"id":7,"building_id":2,"status":1}})");
    EXPECT_THAT(takeCommands(), ElementsAre("bu"));
    posted.take();
    for (int round = 0; round < 20; ++round) {
        // Building 1 fails for want of a builder, building 2 because it is being upgraded.
        EXPECT_FALSE(city->getBuilding(1)->canUpgrade());
        EXPECT_FALSE(city->getBuilding(2)->canUpgrade());
    }
    EXPECT_FALSE(log.contains("error: icon"));
    // The same refusal through a request does reach the log, which shows that the check above
    // could have caught a line.
    manager->doUpgrade(1);
    EXPECT_EQ(takeRefusal(), "building queue invalid");
    EXPECT_TRUE(log.contains("error: icon  text building queue invalid"));
}

TEST_F(BuildingTest, ARefusedCompletionLeavesTheBuilderBusy) {
    join(1'000'000);
    // The reply alone puts the builder to work; no request has to precede it.
    receive("ebu", R"({"building":{"id":2,"status":2},"queue":{"id":7,"building_id":2,"status":1}})");
    manager->doComplete(7);
    EXPECT_TRUE(city->getBuildingQueue(7)->isIdle());
    receive("ebc", R"({"response_status":400,"response_c":100009})");
    // The early idle state is taken back: the queue returns to status 1, so the job can be
    // completed again below.
    EXPECT_EQ(city->getBuildingQueue(7)->getStatus(), 1);
    EXPECT_THAT(posted.take(), testing::Contains("ui_building_queues_updated"));

    manager->doComplete(7);
    receive("ebc", R"({"building":{"id":2,"level":2,"status":0},"queue":{"id":7,"status":0}})");
    // An answer that nothing awaits any more changes nothing.
    receive("ebc", R"({"response_status":500})");
    EXPECT_TRUE(city->getBuildingQueue(7)->isIdle());
    EXPECT_EQ(city->getBuilding(2)->getLevel(), 2);
}

TEST_F(BuildingTest, ARemovedBuildingFreesItsPlotAndAnUnknownOneMeansAReload) {
    join(1'000'000);
    // Status -1 deletes the building. That plot 20 is free again shows in the construction below,
    // which is sent and not refused.
    receive("ebf", R"({"building":{"id":2,"status":-1},"queue":{"id":7,"status":0}})");
    EXPECT_EQ(posted.paramsOf("ui_info_event")["name"].asString(), "building_ui_remove_complete_ok");
    manager->doConstruct(20, BuildingType::kBarracks);
    // The city has no building 99, so the client asks for a full reload instead of patching its
    // records.
    receive("ebbu", R"({"id":99})");
    EXPECT_THAT(takeCommands(), ElementsAre("bnc", "reload"));
}

TEST_F(BuildingTest, APresetIsChangedOnceAShareIsLoweredToNothing) {
    receive(
        "egpmd",
        R"({"presets_march_data_list":[{},{"presets_id":1,"monster":"4|5","troops":[{"solder_id":8,"precent":60}]}]})");
    // The first list entry is empty and has no presets_id. Its fault is expected, and preset 1 is
    // loaded all the same.
    expectFault("addPreSetData");
    auto* presets = MarchPresetDataManager::getInstance();
    // The reply's "4|5" and {5, 4} count as equal: the order of monsters is no change.
    presets->getFakeData(1)->setMonster({5, 4});
    EXPECT_FALSE(presets->isFakeDataChange());
    presets->getFakeData(1)->setTroops({{8, 0}});
    EXPECT_TRUE(presets->isFakeDataChange());
    // Edits stay in the fake data; the preset itself keeps its 60.
    EXPECT_EQ(presets->getPreSetData(1)->getTroops().at(8), 60);
}

TEST_F(BuildingTest, TheSpecialBuildingsRepliesFillTheirRecords) {
    receive("egcin", R"({"user_casino":{"free_times":2}})");
    // An empty reply must not wipe the free times already stored.
    receive("eccc", "{}");
    EXPECT_EQ(CasinoData::getCasinoData()->getFreeTimes(), 2);
    receive("emdfa", R"({"field_id":1,"monster_id":5})");
    EXPECT_EQ(MonsterDefenceDataManager::getInstance()->getMonsterDefenceData(1)->getMonsterId(), 5);
    receive("efsb", R"({"beast_id":5,"free_num":3})");
    EXPECT_TRUE(city->getBeastiaryData(5));
    EXPECT_EQ(city->getFreeTimes(), 3);
    receive("eop", R"({"hospital":{"store_max":50,"content":{}}})");
    expectFault("onSuccess");
    EXPECT_THAT(posted.take(), testing::Contains("ui_hospital_data_updated"));

    GameUser* user = GameUser::getInstance();
    // An end_time of exactly kStartMs still counts as open.
    user->addAuctionData({{"list", ValueVector{ValueMap{{"auction_id", 3}, {"end_time", kStartMs}}}}});
    EXPECT_TRUE(user->getAuctionData()->getListData(3)->isOpen());
}

}  // namespace
