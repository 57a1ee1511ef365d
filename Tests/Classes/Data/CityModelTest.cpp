/*
 * Checks the figures of a player's city, army, prison and troop upkeep as they follow from server
 * replies and config rows. CityModelTest starts from one join reply that fills BuildingDataManager
 * and GameUser together, and its tests then query, update or reset these two. The CityRowsTest
 * cases put their own rows into config tables instead, add troops or effects, and compare the
 * sums. For the arms and effect tables the rows must be set before the load call, which reads
 * them.
 */
#include "Classes/Config/Beast/SuperBeastLevelConfig.h"
#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Building/PrisonData.h"
#include "Classes/Data/Building/WareHouseData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Engine/Core/Clock.h"
#include "Tests/Classes/Config/ConfigTest.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

/// A small city, which has come with the join reply.
struct CityModelTest : test::GameTest {
    CityModelTest() {
        // Buildings 2 to 4 are all barracks: 2 is ordinary, 3 is being worked on by queue 2, and 4
        // counts as absent through its status -1. The building job's end is sent in milliseconds,
        // while the research and training times are sent in seconds.
        test::receive("ejzh", R"({"user":{"id":"9","free_time":300},"general":{},"village":{},"resource":[],
            "buildings":[{"id":1,"pos":1,"itemid":100000,"level":3},{"id":2,"itemid":100400,"level":2},
                         {"id":3,"itemid":100400,"level":2,"status":2},{"id":4,"itemid":100400,"level":9,"status":-1}],
            "queue":{"march_queue":[],
                "building_queue":[{"id":1,"type":1},{"id":2,"building_id":3,"status":1,"endtime":1736942701000},{"id":3}],
                "research_queue":[{"id":1,"techid":400100,"status":1,"starttime":"25"}],
                "training_queue":[{"id":1,"uid":"9","soldier_id":200101,"soldier_nums":5,"process":0,"status":1,"train_queue":1,"endtime":"60"}]},
            "barracks":[{"soldier_id":200101,"soldier_nums":10,"military_nums":4},{"soldier_id":1,"soldier_nums":99}],
            "research":{"tree":{"400100":3}}})");
    }

    BuildingDataManager* city = BuildingDataManager::getInstance();
    GameUser* user = GameUser::getInstance();
};

TEST_F(CityModelTest, QueriesPassOverAbsentBuildingsAndUpdatesShowInPlace) {
    EXPECT_EQ(Building::getStrongholdLevel(), 3);
    // Building 4 has level 9 but is absent, so it is passed over. Buildings 2 and 3 tie at level
    // 2, and 2 is the one returned.
    EXPECT_EQ(Building::getHighestLevelBuilding(BuildingType::kBarracks)->getId(), 2);
    // The plain count includes building 3 with its status 2; the count of normal buildings leaves
    // it out.
    EXPECT_EQ(city->getBuildingCountByType(BuildingType::kBarracks), 2);
    EXPECT_EQ(Building::getNormalBuildingCount(BuildingType::kBarracks), 1);
    EXPECT_FALSE(Building::hasBuilding(BuildingType::kBarracks, 9));
    EXPECT_TRUE(BuildingConfigManager::getInstance()->getBuildingPosition(1)->hasBuilding());

    const auto headquarters = city->getBuilding(1);
    const BuildingConfig::PreBuilding levelFour{BuildingType::kHeadquarters, 4};
    EXPECT_FALSE(levelFour.isMet());
    // Only the level is sent, and it is merged into the stored building. The pointer taken before
    // therefore shows level 4, and the position stays 1.
    city->addBuilding(json(R"({"id":1,"level":4})"));
    EXPECT_TRUE(levelFour.isMet());
    EXPECT_EQ(headquarters->getPos(), 1);
    // Rows are numbered base + level - 1, so at level 4 the row for level 5 is base + 4.
    EXPECT_EQ(headquarters->getNextConfig()->getId(), BuildingType::kHeadquarters + 4);

    // The city is emptied along with the user, without a call to its own manager.
    user->resetAllData();
    EXPECT_TRUE(city->getBuildings().empty());
}

TEST_F(CityModelTest, AJobGoesToTheFirstAvailableQueueAndEndsFreeInItsLastMinutes) {
    // Queue 1 is of type 1, which is not available without its effect, and queue 2 is busy, so the
    // job goes to queue 3.
    EXPECT_EQ(city->getIdleUpgradeQueue(1)->getId(), 3);
    EXPECT_FALSE(city->getIdleConstructionQueue(1));
    EXPECT_EQ(city->getBuilding(3)->getQueueId(), 2);

    const auto job = city->getBuildingQueue(2);
    EXPECT_TRUE(job->canSpeedup());
    // The job ends 301 seconds after the start and the player's free_time is 300. One second later
    // exactly 300 remain, which already counts as free, and a job that can be finished free is no
    // longer offered a speed-up.
    engine::Clock::advance(1000);
    city->addBuildingQueue(json(R"({"id":2,"process":1})"));
    // The update named no end time, so the one from the join still holds.
    EXPECT_EQ(job->getEndTime(), kStartMs + 301'000);
    EXPECT_TRUE(job->canFree());
    EXPECT_FALSE(job->canSpeedup());

    EXPECT_FALSE(city->hasIdleResearchQueue());
    // Sent as the string "25" in seconds, kept in milliseconds.
    EXPECT_EQ(city->getResearchQueueByTechId(400100)->getStartTime(), 25'000);
    // Technology rows follow the same numbering: level 3 is 400100 + 2, and the next level is
    // 400103.
    EXPECT_EQ(user->getTechData(400100)->getConfig()->getId(), 400102);
    EXPECT_EQ(user->getTechData(400100)->getNextConfig()->getId(), 400103);
}

TEST_F(CityModelTest, TheArmyIsCountedTrainedAndHealed) {
    // Adds soldier_nums 10 and military_nums 4; the available count below takes only the 10. The
    // 99 of soldier 1 are in neither figure.
    EXPECT_EQ(BarrackData::getAllCount(0), 14);
    EXPECT_EQ(BarrackData::getAvailableCount(BuildingType::kBarracks), 10);
    EXPECT_EQ(BarrackData::getAllCount(BuildingType::kSecondBarracks), 0);
    EXPECT_EQ(user->getBarrackData(200101)->getUnlock(), 1);
    // The one training queue has a job, so it is not idle, yet the default lookup still returns
    // it.
    EXPECT_FALSE(user->getIdleTrainingQueue(1));
    EXPECT_EQ(user->getDefaultTrainingQueue(1)->getEndTime(), 60'000);

    // An entry with a count of 0 is not kept, so only 102 with its 5 injured remains.
    user->addHospitalData(json(R"({"store_max":50,"content":{"101":0,"102":5}})"));
    EXPECT_EQ(user->getHospitalData()->getInjuredSoldiers().size(), 1u);
    user->addHospitalData(json(R"({"store_max":70})"));
    // A hospital map without "content" is reported as a fault, and the 5 injured from before are
    // kept.
    expectFault("fromValueMap");
    EXPECT_EQ(user->getHospitalData()->getInjuredCount(), 5);

    user->addHospitalQueue(json(R"({"queue_id":1,"uid":"9","process":0,"status":1,"content":{"101":0,"102":5}})"));
    // This map has no "process", unlike the one before it. The queue keeps the job it had: it
    // stays busy with 5 to heal.
    user->addHospitalQueue(json(R"({"queue_id":1,"uid":"9","status":0,"content":{}})"));
    EXPECT_TRUE(user->getHospitalQueue()->isBusy());
    EXPECT_EQ(user->getHospitalQueue()->getHealingTotal(), 5);
}

TEST_F(CityModelTest, APrisonerCountsDownToTheExecutionAndThenToTheRelease) {
    test::receive("pc", R"({"function":[{"id":"auto_release","open":1}]})");
    city->addPrisonDatas({{"capture_list", ValueVector{ValueMap{{"id", 7},
                                                                {"capture_uid", "8"},
                                                                {"execute", true},
                                                                {"capture_time", kStartMs},
                                                                {"execute_time", kStartMs + 10'000},
                                                                {"release_time", kStartMs + 60'000}}}}});
    const auto prisoner = city->getPrisonData(7);
    EXPECT_FALSE(prisoner->canExecute());
    EXPECT_EQ(prisoner->getDiffTime(PrisonStatus::Held), 10);
    engine::Clock::advance(10'000);
    EXPECT_TRUE(prisoner->canExecute());
    // Once the execution time is reached the countdown turns to the release: 60 seconds from
    // capture less the 10 passed leaves 50. The total spans capture to release and so stays at 60.
    EXPECT_EQ(prisoner->getDiffTime(PrisonStatus::Held), 50);
    EXPECT_EQ(prisoner->getTotalTime(PrisonStatus::Held), 60);
    city->executePrisoner(7);
    // The prisoner can be looked up by record id or by captured uid; after the execution the
    // lookup by uid finds nothing either.
    EXPECT_FALSE(city->getPrisonData("8"));

    city->addKillingHeroes("9", {ValueMap{{"id", 1}}, ValueMap{{"id", 2}}});
    const auto graves = city->getKillingHeroList("9");
    // A second list for the same player replaces the first instead of adding to it, and it does so
    // in the list `graves` already points to.
    city->addKillingHeroes("9", {ValueMap{{"id", 7}}});
    EXPECT_EQ(graves->size(), 1u);
}

using CityRowsTest = test::ConfigTest;

TEST_F(CityRowsTest, ABeastsBonusesAreSummedAndItsLastLevelSpansNothing) {
    setTable("smonster_level", {"id='1' type='5' level='1' exp='100'", "id='2' type='5' level='2' exp='250'",
                                "id='3' type='5' level='3' exp='900'"});
    // Releases rows 1 and 2 only, so level 2 is the last one although the table has a row for
    // level 3.
    ReleasedIds::set(Released::SuperBeastLv, ValueVector{1, 2});
    // A row's exp is the total at which its level starts. With 130 at level 1 the progress is 130
    // - 100 = 30, out of a span of 250 - 100 = 150.
    EXPECT_EQ(BeastiaryData::getLevelExp(1, 130, 5), 30);
    EXPECT_EQ(BeastiaryData::getLevelMaxExp(1, 5), 150);
    EXPECT_EQ(BeastiaryData::getLevelMaxExp(2, 5), 0);

    auto* city = BuildingDataManager::getInstance();
    // The empty map and the bare 3 are skipped, and the two entries for property 1 add up to 1.5 +
    // 2 = 3.5.
    city->addBeastiaryDatas(
        json(R"({"beast_add":[{},{"beast_id":5,"evolve_property":[{"id":1,"value":1.5},3,{"id":1,"value":2}]}]})"));
    EXPECT_EQ(city->getBeastiaryData(5)->getEvolveProperty().at(1).getValue(), 3.5);
    EXPECT_EQ(WareHouseData().getResourceName(), "");
}

TEST_F(CityRowsTest, UpkeepDropsItsFractionsStockByStock) {
    setTable("arms_des", {"id='1' upkeep='0.6' type_upkeep='7'", "id='2' upkeep='0.6' type_upkeep='7'"});
    ArmDesc::table().load();
    GameUser::getInstance()->addBarrackDatas({json(R"({"soldier_id":1,"soldier_nums":1})"),
                                              json(R"({"soldier_id":2,"soldier_nums":1,"military_nums":10})")});
    // Troop 1 costs 0.6 and troop 2 costs 11 * 0.6 = 6.6. Dropping the fractions before adding
    // gives 0 + 6 = 6, where cutting the total of 7.2 would give 7. The other sum keeps its
    // fractions.
    EXPECT_THAT(BarrackData::getAllUpkeep_New(), ElementsAre(Pair(7, 6)));
    EXPECT_DOUBLE_EQ(BarrackData::getAllUpkeep(), 7.2);
}

TEST_F(CityRowsTest, UpkeepEffectsCountForTheTroopsTheyCover) {
    setTable("arms_des", {"id='1' upkeep='10' type_upkeep='7'", "id='2' upkeep='10' type_upkeep='8'"});
    ArmDesc::table().load();
    // 3201 covers troop 1 alone; 3202 would cover both, but the player has none of it.
    setTable("effect", {"effect='3201' param2='1'", "effect='3202' param2='1,2'"});
    EffectDesc::table().load();
    EffectDataManager::getInstance()->addEffectDatas(
        {ValueMap{{"id", 1}, {"uid", "a"}, {"effect_id", 3201}, {"effect_percent", 50}}});
    GameUser::getInstance()->addBarrackDatas(
        {json(R"({"soldier_id":1,"soldier_nums":4})"), json(R"({"soldier_id":2,"soldier_nums":4})")});
    // Both troops cost 4 * 10 = 40 before effects. The 50 percent of effect 3201 halves the cost
    // of troop 1 to 20 and leaves troop 2 at 40.
    EXPECT_THAT(BarrackData::getAllUpkeep_New(), ElementsAre(Pair(7, 20), Pair(8, 40)));
    EXPECT_EQ(BarrackData::calculateUpkeepPercent(1), 50);
    EXPECT_EQ(BarrackData::calculateUpkeepPercent(2), 0);
}

TEST_F(CityRowsTest, UpkeepFollowsTheTroopsTheEffectsAndTheRowsFromOneSumToTheNext) {
    setTable("arms_des", {"id='1' upkeep='10' type_upkeep='7'"});
    ArmDesc::table().load();
    setTable("effect", {"effect='3201' param2='1'"});
    EffectDesc::table().load();
    // Sends the same record id each time, so a call changes the one effect instead of adding a
    // second.
    const auto effect = [](double percent) {
        EffectDataManager::getInstance()->addEffectDatas(
            {ValueMap{{"id", 1}, {"uid", "a"}, {"effect_id", 3201}, {"effect_percent", percent}}});
    };
    effect(50);
    GameUser::getInstance()->addBarrackDatas({json(R"({"soldier_id":1,"soldier_nums":4})")});
    EXPECT_THAT(BarrackData::getAllUpkeep_New(), ElementsAre(Pair(7, 20)));
    // Asked again with nothing changed, the sum must not pile up on the earlier result.
    EXPECT_THAT(BarrackData::getAllUpkeep_New(), ElementsAre(Pair(7, 20)));
    effect(25);
    // From here on one input changes before each sum, so a result kept too long would show. Now it
    // is 40 less 25 percent.
    EXPECT_THAT(BarrackData::getAllUpkeep_New(), ElementsAre(Pair(7, 30)));
    GameUser::getInstance()->addBarrackData(json(R"({"soldier_id":1,"soldier_nums":4,"military_nums":4})"));
    // Soldiers under military_nums cost upkeep too: 8 * 10 = 80, less 25 percent.
    EXPECT_THAT(BarrackData::getAllUpkeep_New(), ElementsAre(Pair(7, 60)));
    ConfigManager::getInstance()->addArmDesc({{"id", 1}, {"upkeep", 20}, {"type_upkeep", 8}}, true);
    // The new row doubles the cost and moves it to type 8: 8 * 20 = 160, less 25 percent. Nothing
    // may remain under type 7.
    EXPECT_THAT(BarrackData::getAllUpkeep_New(), ElementsAre(Pair(8, 120)));
    setTable("effect", {"effect='3201' param2='2'"});
    // The table is already loaded, so it is reset before the second load. The effect then covers
    // troop 2 only, and troop 1 pays the full 160.
    EffectDesc::table().reset();
    EffectDesc::table().load();
    EXPECT_THAT(BarrackData::getAllUpkeep_New(), ElementsAre(Pair(8, 160)));
}

}  // namespace
