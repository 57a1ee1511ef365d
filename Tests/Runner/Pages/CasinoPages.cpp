#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/Shop/CasinoDesc.h"
#include "Classes/Data/Building/CasinoData.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The casino: its panel in the building window, the lottery of its first event, and the chests that the lottery opens
// once the event's monster is beaten, each reached as the player reaches it in the developed city.
namespace test::pages {
namespace {

constexpr int32_t kFirstEvent = 1;
constexpr int32_t kSilverTicket = 1020801;

std::shared_ptr<CasinoDesc> firstEvent() { return CasinoDesc::getCasinoDesc(kFirstEvent); }

/// Runs `then` once the casino's events and the player's chips have come.
void withCasino(MainScene& scene, std::function<void()> then) {
    BuildingManager::getInstance()->doGetCasinoInfo();
    whenReady(
        scene, [] { return firstEvent() && CasinoData::getCasinoData(); }, std::move(then));
}

/// Attacks the first event's monster, one reply at a time, until it leaves its chest; then opens the lottery, which
/// shows the chest.
void beatMonster(MainScene& scene) {
    const auto event = firstEvent();
    if (!event || event->getCasinoChest()) {
        scene.showCasinoLotteryLayer(kFirstEvent);
        return;
    }
    const int32_t times = event->getTimes();
    BuildingManager::getInstance()->doGetCasinoReward(kFirstEvent, CasinoData::getCasinoData()->getFreeTimes() > 0);
    whenReady(
        scene, [times] { return firstEvent() && firstEvent()->getTimes() != times; }, [&scene] { beatMonster(scene); });
}

/// The first event in its second hall, which the developed lord's ticket opens.
void inSecondHall(MainScene& scene, std::function<void()> then) {
    if (firstEvent()->getModel() == CasinoDesc::kAdvanced) {
        then();
        return;
    }
    BuildingManager::getInstance()->doUseCasinoModeItem(kSilverTicket, kFirstEvent);
    BuildingManager::getInstance()->doChangeCasinoMode(kFirstEvent, CasinoDesc::kAdvanced);
    whenReady(
        scene, [] { return firstEvent() && firstEvent()->getModel() == CasinoDesc::kAdvanced; }, std::move(then));
}

[[maybe_unused]] const bool kCasinoPages = addPages({
    buildingWindow("BuildingCasinoLayer", BuildingType::kCasino),
    {"CasinoLotteryLayer", Game,
     inCity([](MainScene& scene) { withCasino(scene, [&scene] { scene.showCasinoLotteryLayer(kFirstEvent); }); })},
    {"CasinoBasicChestWindow", Game,
     inCity([](MainScene& scene) { withCasino(scene, [&scene] { beatMonster(scene); }); })},
    {"CasinoAdvanceChestWindow", Game, inCity([](MainScene& scene) {
         withCasino(scene, [&scene] { inSecondHall(scene, [&scene] { beatMonster(scene); }); });
     })},
});

}  // namespace
}  // namespace test::pages
