// The world controller's actions, played by the real client against the real sandbox.

#include <algorithm>

#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Engine/Core/Clock.h"
#include "Sandbox/Server.h"
#include "Tests/Classes/Logic/World/TroopSelectors.h"
#include "Tests/Game/TestGame.h"
#include "Tests/Support/EngineTest.h"

namespace {

constexpr int32_t kMilitia = 200101;
/// The tile type of a field that holds food (600003).
constexpr int32_t kFoodField = 6;
constexpr int32_t kHome = 1;

GameUser& user() { return *GameUser::getInstance(); }
WorldDataManager& map() { return *WorldDataManager::getInstance(); }
WorldController& controller() { return *WorldController::getInstance(); }

// Positions carry the kingdom in z, next to the tile's x and y.
engine::Vec3 city() {
    const auto village = user().getVillage();
    return {static_cast<double>(village->getX()), static_cast<double>(village->getY()), static_cast<double>(kHome)};
}

// Searches growing squares around the city, up to 11 tiles away, so a closer field wins; within
// one square the lowest y, then the lowest x, comes first. Tiles without data are skipped, so the
// map around the city must be loaded before the call. Returns null when no free food field is
// found.
std::shared_ptr<TileData> nearestField() {
    const engine::Vec3 at = city();
    for (int32_t reach = 1; reach < 12; ++reach) {
        for (int32_t dy = -reach; dy <= reach; ++dy) {
            for (int32_t dx = -reach; dx <= reach; ++dx) {
                const auto tile = map().getTileData(engine::Vec3(at.x + dx, at.y + dy, kHome));
                if (tile && tile->getType() == kFoodField && tile->getOccupied().empty()) return tile;
            }
        }
    }
    return nullptr;
}

struct WorldControllerJourneyTest : test::EngineTest {
    test::TestGame game{true};

    // Names the commands sent from the given index on. Callers note the size of game.sent() before
    // acting; the result is empty if nothing was sent since.
    std::vector<std::string> commandsSince(size_t from) {
        std::vector<std::string> names;
        const auto& sent = game.sent();
        for (size_t at = from; at < sent.size(); ++at) names.push_back(sent[at].getCommand());
        return names;
    }
};

TEST_F(WorldControllerJourneyTest, AMarchOnItsWayHoldsTheCityAndComesHomeWhenCalled) {
    game.login();
    WorldManager::getInstance()->doGetMapData(city());
    game.settle();
    EXPECT_TRUE(controller().canMoveCity(false));
    // Despite its name this counts the marches that are busy: 0 here, 1 once the troops have left.
    EXPECT_EQ(controller().getAvailableMarchQueueCount(), 0);

    const auto field = nearestField();
    ASSERT_NE(field, nullptr);
    // Set before doMarch(), whose arguments here do not include the march type derived from the
    // tile.
    map().setOriginalTileType(MarchQueue::getMarchType(*field));
    const int32_t slot = WorldManager::getInstance()->doMarch(field, test::troopSelectors(kMilitia, 10), false, 0);
    // A slot of 0 means that no march started; any other value is the key for getMarchQueue()
    // below.
    ASSERT_NE(slot, 0);
    game.settle();
    const auto march = user().getMarchQueue(slot);
    ASSERT_NE(march, nullptr);
    EXPECT_TRUE(controller().isDepaturing(*march));
    EXPECT_TRUE(controller().canRecall(*march));
    EXPECT_FALSE(controller().canMoveCity(false));
    EXPECT_EQ(controller().getAvailableMarchQueueCount(), 1);
    EXPECT_FALSE(controller().hasReinforced(field->getVec3()));
    // Nothing to recall by position while the march is still on its way there.
    size_t before = game.sent().size();
    controller().troopGoHomeDirectly(field->getVec3());
    game.settle();
    EXPECT_THAT(commandsSince(before), testing::IsEmpty());

    // Once it gathers, the city may move again, and the march can be called home from its tile.
    for (int32_t minute = 0; minute < 600 && !user().getMarchQueue(slot)->isCollecting(); ++minute) {
        // One minute per turn, in milliseconds: first the clock moves, then the server acts on the
        // new time, then the client takes in the results. The limit of 600 turns keeps a march
        // that never gathers from looping for ever.
        engine::Clock::advance(60 * 1000);
        game.server().passTime();
        game.settle();
    }
    // The loop also ends when its turns run out, so the state has to be checked before going on.
    ASSERT_TRUE(user().getMarchQueue(slot)->isCollecting());
    EXPECT_TRUE(controller().canMoveCity(false));

    before = game.sent().size();
    controller().troopGoHomeDirectly(field->getVec3());
    game.settle();
    // Looks at the first command alone; others may follow the recall.
    EXPECT_EQ(commandsSince(before).front(), "rt");
    EXPECT_TRUE(controller().isReturning(*user().getMarchQueue(slot)));
    // The way home blocks the city just as the way out did, so gathering was the one phase of this
    // march that left it free.
    EXPECT_FALSE(controller().canMoveCity(false));
}

TEST_F(WorldControllerJourneyTest, AReconnectReloadsTheWorld) {
    game.login();
    // Getting the instance makes sure the controller exists to observe the notification.
    controller();
    // Taken after the login, so that commands sent by the login itself cannot satisfy the check.
    const size_t before = game.sent().size();
    notify("app_did_auto_retry");
    game.settle();
    const auto sent = commandsSince(before);
    // The order of the commands, and any others among them, do not matter.
    for (const char* command : {"gsl", "gbsl", "gki", "vrk"}) {
        EXPECT_NE(std::find(sent.begin(), sent.end(), command), sent.end()) << command;
    }
}

}  // namespace
