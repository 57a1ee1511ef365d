// A second account on the same device sees nothing of the first.

#include <set>

#include "Classes/Data/Battle/MarchPresetDataManager.h"
#include "Classes/Data/Battle/MonsterDefenceDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/CasinoData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Support/EngineTest.h"

namespace {

/// An id that no sandbox hands out, for the records that the first player is given by hand.
constexpr int32_t kMarked = 987654;

struct SecondAccountTest : test::EngineTest {
    test::TestGame game{true};
};

/// The bag is kept by item kind; a stack's own id tells whose it is.
std::set<int64_t> stackIds() {
    std::set<int64_t> ids;
    for (const auto& entry : GameUser::getInstance()->getItems()) ids.insert(entry.second->getId());
    return ids;
}

template <class Map>
std::set<int64_t> idsOf(const Map& records) {
    std::set<int64_t> ids;
    for (const auto& entry : records) ids.insert(entry.first);
    return ids;
}

/// The first player's state of the stores that a re-login keeps for their next replies to refill.
void giveKeptState() {
    MarchPresetDataManager::getInstance()->addPreSetData({{"presets_id", kMarked}, {"name", "Edric's raiders"}}, false);
    MonsterDefenceDataManager::getInstance()->addMonsterDefenceData({{"field_id", kMarked}, {"monster_id", 1}});
    BuildingDataManager::getInstance()->addBeastiaryDatas(
        {{"beast_add", ValueVector{ValueMap{{"beast_id", kMarked}}}}});
    CasinoData::setCasinoData({{"user_casino", ValueMap{{"free_times", kMarked}}}});
    RechargeDataManager::getInstance()->addGiftBagData({{"id", kMarked}});
    UserDataManager::getInstance()->addDepositData({{"id", "edric-1"}});
}

TEST_F(SecondAccountTest, ShowsNothingOfTheFirst) {
    game.login();
    const std::string first = LocalDataManager::getInstance()->getUserId();
    const auto buildings = idsOf(BuildingDataManager::getInstance()->getBuildings());
    const auto queues = idsOf(BuildingDataManager::getInstance()->getBuildingQueues());
    const auto items = stackIds();
    ASSERT_FALSE(buildings.empty());
    ASSERT_FALSE(items.empty());
    giveKeptState();

    // Leaving the device's account makes the next device login a new player's. Before a login the game drops the last
    // player's data, as its controller does when it restarts the game.
    AccountManager::getInstance()->doLogout();
    game.settle();
    GameUser::getInstance()->resetAllData();
    game.login();
    EXPECT_NE(LocalDataManager::getInstance()->getUserId(), first);
    for (int64_t id : idsOf(BuildingDataManager::getInstance()->getBuildings())) EXPECT_FALSE(buildings.contains(id));
    for (int64_t id : idsOf(BuildingDataManager::getInstance()->getBuildingQueues())) EXPECT_FALSE(queues.contains(id));
    for (int64_t id : stackIds()) EXPECT_FALSE(items.contains(id));

    EXPECT_FALSE(idsOf(MarchPresetDataManager::getInstance()->getPreSetDatas()).contains(kMarked));
    EXPECT_FALSE(idsOf(MonsterDefenceDataManager::getInstance()->getMonsterDefenceDatas()).contains(kMarked));
    EXPECT_FALSE(idsOf(BuildingDataManager::getInstance()->getBeastiaryDatas()).contains(kMarked));
    EXPECT_FALSE(idsOf(RechargeDataManager::getInstance()->getGiftBagDatas()).contains(kMarked));
    const auto casino = CasinoData::getCasinoData();
    EXPECT_TRUE(!casino || casino->getFreeTimes() != kMarked);
    const auto deposit = UserDataManager::getInstance()->getDepositData();
    EXPECT_TRUE(!deposit || deposit->getId() != "edric-1");
}

}  // namespace
