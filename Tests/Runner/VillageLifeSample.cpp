#include "Tests/Runner/VillageLifeSample.h"

#include "Classes/Constants/Notify.h"
#include "Classes/View/Main/SentryTowerAlarmSprite.h"
#include "Classes/View/Main/VillageGuideAnimationLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Widget/GetRewardTipsWidget.h"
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
    // Once the ambience has come: an errand runs, the alarm sounds and a reward rises. The scene's own popup layer
    // comes later, so the frame and the bubble stand in the scene here.
    scene->scheduleOnce("village_life", kAfterAmbience, [scene](float) {
        notify("city_mini_event_status_updated", {{"event_id", kErrand}, {"event_status", 2}});
        scene->addChild(SentryTowerAlarmSprite::create(), 1);
        notify("ui_new_alarm_enemy_started");
        GetRewardTipsWidget* tip = GetRewardTipsWidget::create();
        tip->setData(600001, 250);
        tip->setPosition({scene->getContentSize().width / 2, scene->getContentSize().height / 2});
        scene->addChild(tip, 2);
        tip->runMoveAction();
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
