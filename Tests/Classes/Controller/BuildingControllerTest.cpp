/*
 * Checks the building controller's rules against records fed to the data managers: locks, refusals
 * to deconstruct, busy builders, tip animations, material order and the commands sent to the
 * server. Each test first adds the buildings, queues or materials it needs, then calls the
 * controller and reads its answer, the alerts shown or the messages sent. Some alerts come only
 * after the current step, so those tests run a frame before reading them.
 */
#include "Classes/Controller/BuildingController.h"

#include <utility>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Tests/Classes/Controller/ControllerTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Jobs end this long after the clock's start, in ms, so that the HUD's queue panel does not complete them.
constexpr int64_t kRunning = 4'000'000'000'000;

// These are building types, the "itemid" of a record, and not the ids of single buildings in the
// city.
constexpr int32_t kStronghold = 100000;
constexpr int32_t kBeastiary = 103100;
constexpr int32_t kHospital = 100800;
constexpr int32_t kBarracks = 100400;
constexpr int32_t kGoldStore = 102900;
constexpr int32_t kGoldMine = 102600;

// Makes a server-style record. id names the one building in the city and type its kind, so two
// hospitals share a type but not an id.
ValueMap building(int32_t id, int32_t type, int32_t level, int32_t status = 0) {
    return {{"id", id}, {"itemid", type}, {"level", level}, {"status", status}};
}

class BuildingControllerTest : public test::ControllerTest {
protected:
    BuildingController* controller = BuildingController::getInstance();
};

TEST_F(BuildingControllerTest, ALockWaitsForTheRequiredBuildingAndItsLevel) {
    // Without a row a type is locked; a row without a requirement never is.
    EXPECT_TRUE(BuildingController::isBuidingLocked(999999));
    EXPECT_FALSE(BuildingController::isBuidingLocked(kStronghold));
    // The bestiary waits for the stronghold at level 7.
    EXPECT_TRUE(BuildingController::isBuidingLocked(kBeastiary));
    // Adding id 1 again below replaces this record. The city then has one stronghold whose level
    // rises from 6 to 7, which is just enough to open the lock.
    addBuildings({building(1, kStronghold, 6)});
    EXPECT_TRUE(BuildingController::isBuidingLocked(kBeastiary));
    addBuildings({building(1, kStronghold, 7)});
    EXPECT_FALSE(BuildingController::isBuidingLocked(kBeastiary));
    EXPECT_EQ(controller->getStrongholdLevel(), 7);
    // A building that the city does not have counts as level 0.
    EXPECT_EQ(controller->getWarehouseLevel(), 0);
}

TEST_F(BuildingControllerTest, TappingALockedBuildingNamesWhatItWaitsFor) {
    // The bestiary stands in the city but is still locked, since the stronghold is at 3 and 7 is
    // needed.
    addBuildings({building(1, kStronghold, 3), building(2, kBeastiary, 1), building(3, 103800, 1)});
    const std::string stronghold = tr(BuildingConfigManager::getInstance()->getBuildingDesc(kStronghold)->getName());

    EXPECT_FALSE(controller->checkBeforeOpenBuilding(BuildingDataManager::getInstance()->getBuilding(2)));
    // Taking the texts also clears them, so each check sees only the alerts raised since the last
    // one.
    EXPECT_THAT(takeShownTexts(), ElementsAre(tr("W1400001", stronghold, "7")));
    // A locked type without a message of its own still gets the alert, with no text.
    EXPECT_FALSE(controller->checkBeforeOpenBuilding(BuildingDataManager::getInstance()->getBuilding(3)));
    EXPECT_THAT(takeShownTexts(), ElementsAre(""));
    // No building is refused without an alert; the empty list two lines below confirms it.
    EXPECT_FALSE(controller->checkBeforeOpenBuilding(nullptr));
    EXPECT_TRUE(controller->checkBeforeOpenBuilding(BuildingDataManager::getInstance()->getBuilding(1)));
    EXPECT_THAT(shownTexts(), IsEmpty());

    // The gold mine and the casino by type, as the More screen opens them, say so when the city has none.
    controller->showBuildingLayer(kGoldMine);
    // Opening by type has to find a building of that type in the city. With none there, the player
    // gets a text in place of a window.
    EXPECT_THAT(takeShownTexts(), ElementsAre(tr("W20046")));
    controller->showBuildingLayer(BuildingType::kCasino);
    EXPECT_THAT(takeShownTexts(), ElementsAre(tr("no_casino_yet")));
}

TEST_F(BuildingControllerTest, DeconstructionIsRefusedAfterTheCurrentStep) {
    // Two of each kind, so that a refusal cannot come from the building being the last of its
    // kind.
    addBuildings({building(1, kHospital, 1), building(2, kHospital, 1), building(3, kBarracks, 1),
                  building(4, kBarracks, 1), building(5, kStronghold, 10)});
    // Five wounded out of room for 100 are what blocks the hospital.
    GameUser::getInstance()->addHospitalData({{"store_max", 100}, {"content", ValueMap{{"1001", 5}}}});
    // The queue of the barracks' line, as its troops name it.
    ArmDesc::table().load();
    ValueVector troops;
    int32_t line = 0;
    for (const auto& [id, troop] : ArmDesc::table().all()) {
        troops.push_back(id);
        // Keeps the queue of the first barracks troop found. The loop goes on because it also
        // gathers every troop id for the release list.
        if (troop->getLocation() == kBarracks && line == 0) line = troop->getTrainQueue();
    }
    ReleasedIds::set(Released::ArmDesc, troops);
    // The end time lies far ahead, so the training is still running when the checks are made.
    GameUser::getInstance()->addTrainingQueue({{"train_queue", line},
                                               {"id", 1},
                                               {"uid", "q1"},
                                               {"status", 1},
                                               {"process", 0},
                                               {"soldier_id", 1001},
                                               {"soldier_nums", 5},
                                               {"starttime", 1},
                                               {"endtime", kRunning + 2}});

    // Two hospitals, but wounded in them: refused, and the alert comes once the step has returned.
    EXPECT_FALSE(controller->checkIfCanDestoryBuilding(1));
    EXPECT_THAT(shownTexts(), IsEmpty());
    // The refusal was returned at once, but its alert appears only with the next frame.
    frames(1);
    EXPECT_THAT(takeShownTexts(), ElementsAre(tr("W20030")));
    // The second of two barracks may go while troops train.
    EXPECT_TRUE(controller->checkIfCanDestoryBuilding(3));
    // A building that does not exist is a failed check, and then allowed.
    EXPECT_TRUE(controller->checkIfCanDestoryBuilding(77));
    expectFault("checkIfCanDestoryBuilding");
    frames(1);
    EXPECT_THAT(shownTexts(), IsEmpty());
    EXPECT_EQ(BuildingController::busyQueuesCount(1), 0);
    // Shows that the training was seen, so the barracks was allowed in spite of a busy queue and
    // not for want of one.
    EXPECT_EQ(BuildingController::busyQueuesCount(3), 1);
}

TEST_F(BuildingControllerTest, WithEveryBuilderBusyTheOfferNamesTheOneThatFinishesFirst) {
    // The stronghold's job ends at +900 and the barracks' at +500. The barracks is listed second,
    // so naming it proves that the end time decides and not the order.
    addBuildings({building(1, kStronghold, 5, Building::kUpgrading), building(2, kBarracks, 2, Building::kUpgrading)});
    BuildingDataManager::getInstance()->addBuildingQueues(
        {ValueMap{
             {"id", 1}, {"status", 1}, {"type", 0}, {"building_id", 1}, {"starttime", 1}, {"endtime", kRunning + 900}},
         ValueMap{{"id", 2},
                  {"status", 1},
                  {"type", 0},
                  {"building_id", 2},
                  {"starttime", 1},
                  {"endtime", kRunning + 500}}});
    // Were a builder idle, there would be no offer and the rest would test nothing.
    ASSERT_FALSE(BuildingDataManager::getInstance()->hasIdleBuildingQueue());

    EXPECT_FALSE(controller->checkIfCanUseBuildingQueue());
    frames(1);
    const std::string barracks = tr(BuildingConfigManager::getInstance()->getBuildingDesc(kBarracks)->getName());
    EXPECT_THAT(shownTexts(), ElementsAre(tr("A1400101", barracks)));
    // The queue is found through its building_id: building 2 leads to queue 2. An empty building
    // pointer leads to no queue.
    EXPECT_EQ(BuildingController::getBuildingQueue(BuildingDataManager::getInstance()->getBuilding(2))->getId(), 2);
    EXPECT_EQ(BuildingController::getBuildingQueue(std::shared_ptr<Building>()), nullptr);
}

TEST_F(BuildingControllerTest, TheGoldStoreAnimatesOnlyWhileUnlocked) {
    // The deposit record has to be there from the start, so that the lock is the only thing that
    // changes between the two Zzz checks.
    UserDataManager::getInstance()->addDepositData({{"status", 0}});
    ASSERT_TRUE(UserDataManager::getInstance()->getDepositData());
    // Locked (the stronghold is below 5): no animation, but the name of one is still given.
    EXPECT_FALSE(BuildingController::canShowBuildingTopZzzArmature(kGoldStore));
    // The name does not depend on the lock, so callers must ask canShowBuildingTopZzzArmature()
    // before they play it.
    EXPECT_EQ(BuildingController::getBuildingTipAnimation(kGoldStore), "coffers1");
    addBuildings({building(1, kStronghold, 5)});
    EXPECT_TRUE(BuildingController::canShowBuildingTopZzzArmature(kGoldStore));
    EXPECT_FALSE(BuildingController::canShowBuildingTopProgressArmature(kGoldStore));
    EXPECT_FALSE(BuildingController::canShowBuildingTopZzzArmature(kHospital));
    EXPECT_EQ(BuildingController::getBuildingTipAnimation(kHospital), "");
    EXPECT_EQ(BuildingController::getBuildingTipArmature(kGoldStore), "coffers_animation");
    EXPECT_EQ(BuildingController::getBuildingTipImage(kHospital), "sign_injured");
    EXPECT_EQ(BuildingController::getBuildingTipImage(kStronghold), "");
    EXPECT_EQ(BuildingController::getBuildingItemId(3), 101800);
    // A number without a building gives 0, not a fault.
    EXPECT_EQ(BuildingController::getBuildingItemId(6), 0);
}

TEST_F(BuildingControllerTest, MaterialsSortByTypeThenColourAndUnknownOnesGoLast) {
    // The ids come from the loaded table, so the test does not depend on particular materials,
    // only on there being three.
    std::vector<int32_t> known;
    for (const auto& [id, desc] : MaterialDesc::getMaterialDescs()) known.push_back(id);
    ASSERT_GE(known.size(), 3U);
    ValueVector materials;
    int32_t record = 1;
    // Unknown kinds among known ones: with them treated as equal to everything the order was not strict.
    for (const int32_t id : {known[0], 999001, known[1], 999002, known[2]}) {
        // The record ids count up so that all five materials stay separate entries.
        materials.push_back(ValueMap{{"id", record++}, {"material_id", id}, {"material_nums", 1}});
    }
    EquipmentDataManager::getInstance()->addMaterialDatas(materials);

    const auto sorted = BuildingController::getSortedMaterialData();
    ASSERT_EQ(sorted.size(), 5U);
    // Compares the pairs (0, 1) and (1, 2), the three known materials. Types rise, and within one
    // type the higher colour comes first.
    for (size_t i = 0; i + 1 < 3; ++i) {
        const auto a = MaterialDesc::getMaterialDesc(sorted[i]->getMaterialId());
        const auto b = MaterialDesc::getMaterialDesc(sorted[i + 1]->getMaterialId());
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(a->getType() < b->getType() || (a->getType() == b->getType() && a->getColor() >= b->getColor()));
    }
    // The unknown ones are kept at the end and not dropped, so code that walks the sorted list
    // must expect materials without a description.
    EXPECT_FALSE(MaterialDesc::getMaterialDesc(sorted[3]->getMaterialId()));
    EXPECT_FALSE(MaterialDesc::getMaterialDesc(sorted[4]->getMaterialId()));
}

TEST_F(BuildingControllerTest, TheBullsWorkButtonsSetItToBringInStoneOrWood) {
    for (const auto& [button, resource] : {std::pair{2003, 600000}, std::pair{2004, 600001}}) {
        // Clears what the previous button sent, so that exactly one message per click can be
        // required.
        socket->takeSent();
        controller->doWhenClick(button, BuildingType::kTameBull, 0, BuildingType::kTameBull);
        const auto sent = socket->takeSent();
        ASSERT_EQ(sent.size(), 1u) << button;
        // Each button maps to one resource in the same command: 2003 sends 600000 and 2004 sends
        // 600001.
        EXPECT_EQ(sent[0].getCommand(), "sopr");
        EXPECT_EQ(try_get_int_value(sent[0].getParams(), "pro_resource"), resource) << button;
    }
}

TEST_F(BuildingControllerTest, ALevelUpThatOpensNoWindowMarksNothingPending) {
    EXPECT_EQ(controller->getMainMenuTopHeight(), 108);
    // The starting state; without it the check at the end could not show that the messages left
    // the flag alone.
    EXPECT_FALSE(controller->isStrongholdLevelupPending());
    // No stronghold, and a level without a window.
    test::receive("psl", R"({"level": 5})");
    // The first message found no stronghold in the city. Now there is one, so the second gets
    // further and is stopped only by level 2 having no window.
    addBuildings({building(1, kStronghold, 2)});
    test::receive("psl", R"({"level": 2})");
    EXPECT_FALSE(controller->isStrongholdLevelupPending());
}

}  // namespace
