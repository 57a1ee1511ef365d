// The city's requests, made by the real client to the real sandbox.

#include <utility>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/BuildingUpdateWindow.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Engine/Core/Clock.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Refusal.h"
#include "Sandbox/Server.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"

namespace {

using sandbox::Context;
using testing::Contains;
using testing::Not;

constexpr int32_t kBuildingFood = 600003;
constexpr int32_t kBuildingRequestsWood = 600001;
constexpr int32_t kBuildingDiamonds = 600005;
constexpr int32_t kDragon = 810100;
constexpr int32_t kMagicHouse = 103800;
constexpr int32_t kDragonEffect = 3200;

BuildingManager& buildingManager() { return *BuildingManager::getInstance(); }
BuildingDataManager& cityData() { return *BuildingDataManager::getInstance(); }

/// The standing buildings of a type, by id.
std::vector<Building::Ptr> all(int32_t type) { return Building::getBuildings(type); }
int32_t firstOf(int32_t type) { return all(type).empty() ? 0 : all(type).front()->getId(); }
int32_t lastOf(int32_t type) { return all(type).empty() ? 0 : all(type).back()->getId(); }

/// A usable plot meant for the type, on which nothing stands.
int32_t freePlot(int32_t type) {
    for (const auto& [plotId, plot] : BuildingConfigManager::getInstance()->getBuildingPositions()) {
        const int32_t id = plotId;
        const auto meantFor = string_split(plot->getBuilding(), "|");
        if (plot->getLock() == 0 || !vector_contains(meantFor, std::to_string(type))) continue;
        const bool taken = std::ranges::any_of(cityData().getBuildings(), [&](const auto& entry) {
            return entry.second->getPos() == id && entry.second->getStatus() != Building::kAbsent;
        });
        if (!taken) return id;
    }
    return 0;
}

int32_t busyQueue() {
    for (const auto& [id, queue] : cityData().getBuildingQueues()) {
        if (queue->isBusy()) return id;
    }
    return 0;
}

/// Lets every running job of the building queues be due, as waiting for them does.
void makeJobsDue(sandbox::Server& server) { test::waitForJobs(server, sandbox::city::kBuildingQueues); }

/// What a request spends from the bag: the Surveyor's Plan, the Change of Trade, ducats.
template <int32_t kItem, int64_t kCount = 1>
void giveItem(sandbox::Server& server) {
    test::giveItems(server, kItem, kCount);
}

/// The captives that the cases below release, execute and rename, as the arrangement found them.
struct Captives {
    int32_t released = 0;
    int32_t executed = 0;
    int32_t renamed = 0;
};
Captives& captives() {
    static Captives found;
    return found;
}

/// A third captive beside the developed city's two, one of which has waited long enough to be executed: the hero of a
/// lord whom nobody plays, taken as when the player's march wins against his city.
void addCaptives(sandbox::Server& server) {
    const std::string player = test::playerOf(server);
    for (const std::string& lord : test::unplayedLords(server)) {
        if (server.operateAs(lord, "hero taken", {{"by", player}})["taken"].asBool()) break;
    }
    server.withPlayer([](Context& c) {
        captives() = {};
        for (const sandbox::Json& capture : std::as_const(c.player)["prison"]["captures"]) {
            const auto id = static_cast<int32_t>(capture["id"].asInt());
            if (capture["execute"].asBool() && capture["execute_time"].asInt() <= c.now && !captives().executed)
                captives().executed = id;
            else if (!captives().released)
                captives().released = id;
            else
                captives().renamed = id;
        }
    });
}

constexpr int32_t kChipsItem = 1040800;
constexpr int32_t kIntermediateTicket = 1020801;

/// The player uses an item of the bag, as its use button does, after it is given.
void useItem(sandbox::Server& server, int32_t item) {
    test::giveItems(server, item, 1);
    server.askAs(test::playerOf(server), "ui", {{"item_id", item}, {"item_nums", 1}});
}

/// The dragon fed with beast food from the bag, as the bag's use button feeds him, until he reaches the level that
/// his quality's rise asks for.
void feedTheDragon(sandbox::Server& server) {
    constexpr int32_t kBeastFood = 1041102;
    constexpr int64_t kLevel = 6;
    const auto level = [&] {
        int64_t reached = 0;
        server.withPlayer(
            [&](Context& c) { reached = std::as_const(c.player)["beasts"][std::to_string(kDragon)]["level"].asInt(); });
        return reached;
    };
    for (int32_t meal = 0; meal < 20 && level() < kLevel; ++meal) {
        test::giveItems(server, kBeastFood, 1);
        server.askAs(test::playerOf(server), "ui",
                     {{"item_id", kBeastFood}, {"item_nums", 1}, {"item_params", {{"beast_id", kDragon}}}});
    }
}

/// The state of the first casino event's chest: absent (-1), its boxes being chosen (0) or claimable (1).
int64_t chestStatus(sandbox::Server& server) {
    int64_t status = -1;
    server.withPlayer(
        [&](Context& c) { status = std::as_const(c.player)["casino"]["events"]["1"]["chest"]["status"].asInt(-1); });
    return status;
}

/// The first casino event's monster beaten with chips, as its attack button does until its chest shows.
void beatCasinoMonster(sandbox::Server& server) {
    for (int32_t attack = 0; attack < 100 && chestStatus(server) < 0; ++attack) {
        useItem(server, kChipsItem);
        server.askAs(test::playerOf(server), "cre", {{"casino_id", 1}, {"is_free", false}});
    }
}

/// The chest's boxes chosen, one after another, until it can be claimed.
void openCasinoChest(sandbox::Server& server) {
    for (int32_t box = 0; box < 10 && chestStatus(server) == 0; ++box) {
        try {
            server.askAs(test::playerOf(server), "ccc", {{"casino_id", 1}, {"casino_chest_index", box}});
        } catch (const sandbox::Refusal&) {
            // A box chosen before.
        }
    }
}

// In this order, on the developed city: each leaves what the next needs.
const test::RequestCases kBuildingRequests({
    {"bnc", [] { buildingManager().doConstruct(freePlot(BuildingType::kFarm), BuildingType::kFarm); }},
    {"bf", [] { buildingManager().doFree(busyQueue()); }},
    {"bu", [] { buildingManager().doUpgrade(firstOf(BuildingType::kHeadquarters)); }},
    {"cbu", [] { buildingManager().doCancelUpgrade(busyQueue()); }},
    {"br", [] { buildingManager().doRemove(lastOf(BuildingType::kFarm)); }},
    {"bc", [] { buildingManager().doComplete(busyQueue()); }, makeJobsDue},
    {"bnci",
     [] { buildingManager().doConstructImmediate(freePlot(BuildingType::kIronMine), BuildingType::kIronMine); }},
    {"bui", [] { buildingManager().doUpgradeImmediate(firstOf(BuildingType::kGoldMine)); }},
    {"bbu", [] { buildingManager().doBurnUp(lastOf(BuildingType::kIronMine)); }},
    {"bep", [] { buildingManager().doExchangePosition(firstOf(BuildingType::kFarm), freePlot(BuildingType::kFarm)); },
     giveItem<1000090>},
    {"srpr", [] { buildingManager().doSetResourceProduction(kBuildingFood, firstOf(BuildingType::kFarm)); },
     giveItem<1000401>},
    {"op", [] { buildingManager().doGetHospitalData(); }},
    {"ost", [] { buildingManager().doGetTowerData(); }},
    {"gshi", [] { buildingManager().doGetStrongholdInfo(); }},
    {"gcal", [] { buildingManager().doGetPrisonData(1, ""); }, addCaptives},
    {"rca", [] { buildingManager().releaseCapture(captives().released); }},
    {"ec", [] { buildingManager().executeCapture(captives().executed); }},
    {"mchn", [] { buildingManager().modifyCaptureHeroName(captives().renamed, "Ser Bold", false); }},
    {"gci", [] { buildingManager().doGetGraveData(""); }},
    {"gtl", [] { buildingManager().doGetTempleInfo(); }},
    {"tc", [] { buildingManager().doTempleCompose(1); }, giveItem<1080001, 100>},
    // A portrait that the hall sells, for ten of the same items.
    {"cir", [] { buildingManager().doAvatarCompose(5); }, giveItem<1080001, 10>},
    {"gcin", [] { buildingManager().doGetCasinoInfo(); }},
    {"cre", [] { buildingManager().doGetCasinoReward(1, true); }},
    // A beaten monster's chest, still closed and then opened; the second hall, which a ticket opened.
    {"ccc", [] { buildingManager().doChooseCasinoChest(1, 0); }, beatCasinoMonster},
    {"ccr", [] { buildingManager().doClaimCasinoChestReward(1); }, openCasinoChest},
    {"ccm", [] { buildingManager().doChangeCasinoMode(1, 1); },
     [](sandbox::Server& server) { useItem(server, kIntermediateTicket); }},
    {"gbl", [] { buildingManager().doGetBeastiaryInfo(); }},
    // The magic house, locked again, opened for its unlock item, as its plot asks.
    {"ub", [] { buildingManager().doUnlockBeastiary(1, kMagicHouse); },
     [](sandbox::Server& server) {
         server.operate("free special plots", {{"type", kMagicHouse}});
         giveItem<1000423, 5>(server);
     }},
    {"usb", [] { buildingManager().doUnlockSuperBeast(kDragon); }},
    // Fed while his quality is the one that his level asks for, before it is raised and lowered again.
    {"gsbff", [] { buildingManager().doGetFreeFeedFood(); }},
    {"fsb", [] { buildingManager().doFreeFeedSuperBeast(kDragon); }},
    {"usbq", [] { buildingManager().doUpgradeSuperBeastQuality(kDragon); }, feedTheDragon},
    // Lowering the quality spends a Rune of Return, changing a property a Rune of Change.
    {"rsbq", [] { buildingManager().doDegenerationSuperBeast(kDragon); }, giveItem<1000404, 1>},
    {"rsbtep", [] { buildingManager().doResetSuperBeastTmpEvolveProp(kDragon, 1); }},
    {"lsbtep", [] { buildingManager().doLockSuperBeastTmpEvolveProp(kDragon, {kDragonEffect}, 1); }},
    {"ssbtep", [] { buildingManager().doSaveSuperBeastTmpEvolveProp(kDragon, 1); }},
    {"abepm", [] { buildingManager().doActiveEvolvePropModify(kDragon, 1); }, giveItem<1000406, 1>},
    {"gpmd", [] { buildingManager().doPresetGetAllInfo(); }},
    {"pmu",
     [] {
         buildingManager().doPresetUpdate(1, "Vanguard", 2, 0, {{200101, 100}}, {kDragon});
     }},
    {"pmr", [] { buildingManager().doPresetReset(1); }},
    {"gmdi", [] { buildingManager().doGetAllMonsterDefenceInfo(); }},
    {"mdfa", [] { buildingManager().doAllocateMonsterDefence(1, kDragon); }},
    {"mdfca", [] { buildingManager().doCancelMonsterDefence(1); }},
});

/// The journey of a new city, through the client's requests.
struct CityJourneyTest : test::EngineTest {
    explicit CityJourneyTest(bool developedCity = false) : game(developedCity) {
        game.login();
        posted.start();
    }

    int64_t serverAmount(int32_t resource) {
        int64_t amount = 0;
        game.server().withPlayer([&](Context& c) { amount = sandbox::city::amount(c, resource); });
        return amount;
    }
    double clientAmount(int32_t resource) { return GameUser::getInstance()->getResource()->getUserResource(resource); }
    std::shared_ptr<BuildingQueue> builder() { return cityData().getBuildingQueues().begin()->second; }
    Building::Ptr building(int32_t id) { return cityData().getBuilding(id); }
    /// Every command that reached the server since the last look.
    std::vector<std::string> received() {
        std::vector<std::string> commands;
        for (const auto& request : game.server().getRequests()) commands.push_back(request.command);
        game.server().clearRequests();
        return commands;
    }

    test::TestGame game;
    test::PostRecorder posted;
};

TEST_F(CityJourneyTest, BuildUpgradeSpeedUpFinishAndFindItAgain) {
    const int32_t headquarters = firstOf(BuildingType::kHeadquarters);
    const int32_t sawmill = firstOf(BuildingType::kSawmill);
    ASSERT_NE(headquarters, 0);
    EXPECT_EQ(building(headquarters)->getLevel(), 1);
    EXPECT_EQ(clientAmount(kBuildingRequestsWood), 3000);

    // Build a farm, and finish it for free: it takes less than the free time.
    const int32_t plot = freePlot(BuildingType::kFarm);
    buildingManager().doConstruct(plot, BuildingType::kFarm);
    game.settle();
    const int32_t farm = lastOf(BuildingType::kFarm);
    EXPECT_EQ(building(farm)->getStatus(), Building::kConstructing);
    EXPECT_EQ(building(farm)->getPos(), plot);
    EXPECT_TRUE(builder()->canFree());
    buildingManager().doFree(builder()->getId());
    game.settle();
    EXPECT_EQ(building(farm)->getStatus(), Building::kIdle);
    EXPECT_TRUE(builder()->isIdle());

    // Upgrade the headquarters: its cost is paid. (The client hears of it by the push "pr".)
    const int64_t wood = serverAmount(kBuildingRequestsWood);
    buildingManager().doUpgrade(headquarters);
    game.settle();
    EXPECT_EQ(building(headquarters)->getStatus(), Building::kUpgrading);
    EXPECT_EQ(serverAmount(kBuildingRequestsWood), wood - 360);
    const int64_t end = builder()->getEndTime();

    // An item's ten seconds, as the items' feature spends them: the client learns the new end.
    EXPECT_TRUE(
        game.server().operate("speed up", {{"queue", builder()->getId()}, {"seconds", 10}})["sped_up"].asBool());
    game.settle();
    EXPECT_EQ(builder()->getEndTime(), end - 10'000);
    EXPECT_EQ(builder()->getReducedTime(), 10'000);

    // Completion when the countdown ends.
    engine::Clock::advance(end - 10'000 - engine::Clock::nowMs());
    buildingManager().doComplete(builder()->getId());
    game.settle();
    EXPECT_EQ(building(headquarters)->getLevel(), 2);
    EXPECT_EQ(building(headquarters)->getStatus(), Building::kIdle);
    EXPECT_TRUE(builder()->isIdle());
    EXPECT_EQ(posted.paramsOf("ui_info_event")["name"].asString(), "building_ui_complete_ok");

    // Diamonds: the sawmill goes up a level at once.
    const int64_t diamonds = serverAmount(kBuildingDiamonds);
    buildingManager().doUpgradeImmediate(sawmill);
    game.settle();
    EXPECT_EQ(building(sawmill)->getLevel(), 2);
    EXPECT_LT(serverAmount(kBuildingDiamonds), diamonds);

    // Both sides restart, and the same city is there.
    const auto levels = [] {
        std::map<int32_t, std::pair<int32_t, int32_t>> found;
        for (const auto& [id, record] : cityData().getBuildings())
            found[id] = {record->getItemId(), record->getLevel()};
        return found;
    };
    const auto before = levels();
    game.restart();
    game.login();
    EXPECT_EQ(levels(), before);
    EXPECT_EQ(building(farm)->getPos(), plot);
    EXPECT_EQ(clientAmount(kBuildingRequestsWood), serverAmount(kBuildingRequestsWood));
    EXPECT_EQ(clientAmount(kBuildingDiamonds), serverAmount(kBuildingDiamonds));
}

/// A lord past the new player's tutorial, whose window the tutorial does not hold back.
struct DevelopedCityJourneyTest : CityJourneyTest {
    DevelopedCityJourneyTest() : CityJourneyTest(true) {}
};

TEST_F(DevelopedCityJourneyTest, TheHeadquartersNewLevelOpensItsWindowWithItsReward) {
    game.server().operate("give resource", {{"resource", kBuildingDiamonds}, {"amount", 100'000}});
    game.restart();
    game.login();
    posted.start();
    BuildingController* controller = BuildingController::getInstance();
    engine::Ref<PopupLayer> popups(PopupLayer::create());
    WindowController::getInstance()->setPopupLayer(popups.get());
    const int32_t headquarters = firstOf(BuildingType::kHeadquarters);
    const int32_t level = building(headquarters)->getLevel() + 1;
    // The window comes from the third level on.
    ASSERT_GT(level, 2);

    buildingManager().doUpgradeImmediate(headquarters);
    game.settle();
    EXPECT_EQ(building(headquarters)->getLevel(), level);
    EXPECT_TRUE(controller->isStrongholdLevelupPending());
    const Value levelUp = posted.paramsOf("building_ui_stronghold_levelup");
    EXPECT_EQ(levelUp["level"].asInt(), level);
    EXPECT_EQ(levelUp["reward_content"]["rss"][std::to_string(kBuildingFood)].asInt(), 1000 * level);
    ASSERT_FALSE(popups->getWindows().empty());
    const auto* window = dynamic_cast<BuildingUpdateWindow*>(popups->getWindows().back());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getNewLevel(), level);
    WindowController::getInstance()->setPopupLayer(nullptr);
}

TEST_F(CityJourneyTest, WhatIsRefusedLosesNothing) {
    const int32_t headquarters = firstOf(BuildingType::kHeadquarters);
    received();

    // A validator's refusal is shown, and nothing is sent.
    buildingManager().doConstruct(1, BuildingType::kFarm);
    game.settle();
    EXPECT_THAT(posted.take(), Contains("ui_error_message"));
    EXPECT_THAT(received(), Not(Contains("bnc")));

    // The server's refusal leaves both sides as they were.
    game.server().failNext("bu", 400, 1);
    buildingManager().doUpgrade(headquarters);
    game.settle();
    EXPECT_THAT(received(), Contains("bu"));
    EXPECT_EQ(building(headquarters)->getStatus(), Building::kIdle);
    EXPECT_TRUE(builder()->isIdle());
    EXPECT_EQ(serverAmount(kBuildingRequestsWood), 3000);

    // A completion that comes too early is refused, and the builder is busy again.
    buildingManager().doUpgrade(headquarters);
    game.settle();
    ASSERT_TRUE(builder()->isBusy());
    buildingManager().doComplete(builder()->getId());
    EXPECT_TRUE(builder()->isIdle());
    game.settle();
    EXPECT_TRUE(builder()->isBusy());
    EXPECT_EQ(building(headquarters)->getStatus(), Building::kUpgrading);
    // And one that the server fails is too.
    engine::Clock::advance(builder()->getEndTime() - engine::Clock::nowMs());
    game.server().failNext("bc", 500);
    buildingManager().doComplete(builder()->getId());
    game.settle();
    EXPECT_TRUE(builder()->isBusy());
    buildingManager().doComplete(builder()->getId());
    game.settle();
    EXPECT_TRUE(builder()->isIdle());
    EXPECT_EQ(building(headquarters)->getLevel(), 2);
}

}  // namespace
