#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Main/VillageGuideAnimationLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/CityArtSample.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The city and its art.
namespace test::pages {
namespace {

/// The first errand of the first chapter.
constexpr int32_t kFirstErrand = 1;
constexpr int32_t kErrandRunning = 2;

/// How long after the city has come its life is drawn: an errand's figure, the alarm's pulse and a rising reward are
/// caught at the same moment of their play each time.
constexpr float kLifeAfter = 0.6f;

VillageLayer* city(MainScene& scene) { return dynamic_cast<VillageLayer*>(scene.getVillageLayer()); }

/// The city, where `play` runs a moment after it has come.
std::function<engine::Node*(MainScene&)> cityPlaying(std::function<void(MainScene&)> play) {
    return [play = std::move(play)](MainScene& scene) -> engine::Node* {
        scene.scheduleOnce("city life", kLifeAfter, [&scene, play](float) { play(scene); });
        return city(scene);
    };
}

std::shared_ptr<GoldStoreDepositData> deposit() { return UserDataManager::getInstance()->getDepositData(); }

/// Lays the smallest sum that the coffers take in them, unless a deposit runs already, and once the sandbox keeps it
/// running hands the game the reply that ends it, as the server answers the completion when its day is over: the
/// gems and their interest burst from the coffers and fly to the gold counter, and their tip rises.
void completeADeposit(MainScene& scene) {
    UserManager::getInstance()->doGetBankInfo();
    auto laid = std::make_shared<bool>(false);
    whenReady(
        scene,
        [laid] {
            const auto held = deposit();
            if (!held) return false;
            if (held->isIdle() && !*laid) {
                *laid = true;
                const auto coffers = Building::getHighestLevelBuilding(BuildingType::kGoldStore);
                UserManager::getInstance()->doGoldStoreDeposit(0, held->getDepositMin(),
                                                               coffers ? coffers->getLevel() : 1);
            }
            return held->getStatus() == GoldStoreDepositData::kRunning;
        },
        [] {
            // The coffers as the sandbox leaves them when it gives a deposit back: idle, on the same terms.
            const auto held = deposit();
            const ValueMap ended{{"id", held->getId()},
                                 {"receipt", held->getReceipt()},
                                 {"diamond", 0},
                                 {"starttime", 0},
                                 {"endtime", 0},
                                 {"status", GoldStoreDepositData::kIdle},
                                 {"used_temp", held->getUsedTemp()},
                                 {"building_level", held->getBuildingLevel()},
                                 {"params", held->getParams()}};
            receive(cmd::kGoldStoreDepositCompleteReply, {{"bank_queue", ended}});
            queueMainSceneAction([](MainScene& main) { main.getPopupLayer()->setName("CommonRewards"); });
        });
}

[[maybe_unused]] const bool kCityPages = addPages({
    // The city that a new player starts with, as the sandbox makes it.
    {"VillageNew", NewCity, inCity([](MainScene& scene) {
         if (VillageLayer* village = city(scene)) village->setName("VillageNew");
     })},
    namedInCity("VillageDeveloped", [](MainScene& scene) { return city(scene); }),
    // An errand runs, the watchtower's alarm sounds and a reward rises, as their replies announce them.
    namedInCity(
        "VillageLife", cityPlaying([](MainScene& scene) {
            notify(note::kCityMiniEventStatusUpdated, {{"event_id", kFirstErrand}, {"event_status", kErrandRunning}});
            notify(note::kUiNewAlarmEnemyStarted);
            scene.getPopupLayer()->showGetRewardTips(ResourceId::kWood, 250, nullptr);
        })),
    // The monster struggles by the gate, as the tutorial's cartoon shows it.
    namedInCity("VillageGuideCartoon", cityPlaying([](MainScene& scene) {
                    VillageLayer* village = city(scene);
                    VillageGuideAnimationLayer* guide = village ? village->getGuideAnimationLayer() : nullptr;
                    if (!guide) return;
                    guide->playCatchBullMonsterStruggleAni();
                    if (auto* actor = guide->getChildByName<GuideActor>(VillageGuideAnimationLayer::kStruggleActor)) {
                        actor->setPosition({2438, 391});
                    }
                    village->centerMoveToByAnimated({2538.5f, 391}, false);
                })),
    {"CommonRewards", Game, inCity(completeADeposit)},
    {"CityBuildings", Content, show([] { return createCityBuildingsSample(1); })},
    {"CityBuildings2", Content, show([] { return createCityBuildingsSample(2); })},
    {"CityNew", Content, show([] { return createCityGroundSample(false, 0.6f); })},
    {"CityDeveloped", Content, show([] { return createCityGroundSample(true, 0.6f); })},
    {"CityDevelopedWhole", Content, show([] { return createCityGroundSample(true, 0.24f); })},
});

}  // namespace
}  // namespace test::pages
