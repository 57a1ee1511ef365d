#include "Tests/Runner/VillageLifeSample.h"

#include "Classes/Constants/Notify.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Main/VillageGuideAnimationLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Engine/Scene/Scene.h"

namespace test {
namespace {

/// The first errand of the first chapter.
constexpr int32_t kErrand = 1;
constexpr float kAfterAmbience = 0.6f;

}  // namespace

engine::Scene* createVillageLifeSample() {
    auto* scene = engine::Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    auto* city = dynamic_cast<VillageLayer*>(main->createVillageLayer());
    if (!city) return scene;
    city->setName("VillageLife");
    // Once the ambience has come: the runner sets off, an errand runs, the monster walks up and the alarm sounds.
    scene->scheduleOnce("village_life", kAfterAmbience, [main, city](float) {
        city->npcStartRun(kErrand);
        notify("city_mini_event_status_updated", {{"event_id", kErrand}, {"event_status", 2}});
        notify("ui_new_alarm_enemy_started");
        if (PopupLayer* popups = main->getPopupLayer()) popups->showGetRewardTips(600001, 250, nullptr);
    });
    return scene;
}

engine::Scene* createVillageGuideCartoonSample() {
    auto* scene = engine::Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    auto* city = dynamic_cast<VillageLayer*>(main->createVillageLayer());
    if (!city) return scene;
    city->setName("VillageGuideCartoon");
    scene->scheduleOnce("village_cartoon", kAfterAmbience, [city](float) {
        VillageGuideAnimationLayer* guide = city->getGuideAnimationLayer();
        if (!guide) return;
        guide->playCatchBullMonsterStruggleAni();
        // Where the tutorial puts the monster, by the gate.
        if (auto* actor = guide->getChildByName<GuideActor>(VillageGuideAnimationLayer::kStruggleActor)) {
            actor->setPosition({2438, 391});
        }
        city->centerMoveToByAnimated({2538.5f, 391}, false);
    });
    return scene;
}

}  // namespace test
