// A second account on the same device sees nothing of the first.

#include <set>

#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Support/EngineTest.h"

namespace {

struct SecondAccountTest : test::EngineTest {
    test::TestGame game{true};
};

std::set<int32_t> buildingIds() {
    std::set<int32_t> ids;
    for (const auto& [id, building] : BuildingDataManager::getInstance()->getBuildings()) ids.insert(id);
    return ids;
}

TEST_F(SecondAccountTest, ShowsNothingOfTheFirst) {
    game.login();
    const std::string first = LocalDataManager::getInstance()->getUserId();
    const auto firstBuildings = buildingIds();
    ASSERT_FALSE(firstBuildings.empty());

    // Leaving the device's account makes the next device login a new player's.
    AccountManager::getInstance()->doLogout();
    game.settle();
    game.login();
    EXPECT_NE(LocalDataManager::getInstance()->getUserId(), first);
    for (int32_t id : buildingIds()) EXPECT_FALSE(firstBuildings.contains(id)) << "building " << id;
}

}  // namespace
