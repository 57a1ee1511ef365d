#include "Classes/Controller/TaskController.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Quest/TaskEntranceLayer.h"
#include "Classes/View/Quest/TaskLayer.h"
#include "Classes/View/Quest/TickTaskLayer.h"
#include "Classes/View/UIManager.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The quests: the hub that the bottom menu's task button opens, the city quest list, a quest's detail and the timed
// quests of each kind.
namespace test::pages {
namespace {

engine::Node* openQuestHub(MainScene& scene) {
    TaskController::getInstance()->openTaskEntranceLayer();
    for (engine::Node* child : scene.getChildren()) {
        if (auto* hub = dynamic_cast<TaskEntranceLayer*>(child)) return hub;
    }
    return nullptr;
}

void openTimedQuests(MainScene& scene, Mission kind) {
    if (TickTaskLayer* timed = scene.getTickTaskLayer()) timed->fetchAndUpdate(kind);
    scene.showTickTaskLayer();
}

// The detail opens from the list's header, which shows the recommended quest once the list has come.
void openRecommendedQuest(MainScene& scene) {
    UserManager::getInstance()->doGetQuestList();
    whenReady(
        scene, [] { return !QuestDataManager::getInstance()->getRecommendQuests().empty(); },
        [] {
            const auto& recommended = QuestDataManager::getInstance()->getRecommendQuests();
            if (recommended.front()) UIManager::getInstance()->showTaskDetailLayer(recommended.front()->getId());
        });
}

[[maybe_unused]] const bool kQuestPages = addPages({
    namedInCity("TaskEntranceLayer", openQuestHub),
    {"TaskLayer", Game, inCity([](MainScene& scene) {
         if (TaskLayer* quests = scene.getTaskLayer()) quests->updateTask();
         scene.showTaskLayer();
     })},
    {"TaskDetailLayer", Game, inCity(openRecommendedQuest)},
    {"TickTaskLayer", Game, inCity([](MainScene& scene) { openTimedQuests(scene, kDailyMission); })},
    namedInCity("TickTaskLayerVip",
                [](MainScene& scene) -> engine::Node* {
                    openTimedQuests(scene, kVipMission);
                    return scene.find(ScreenId::TickTaskLayer);
                }),
});

}  // namespace
}  // namespace test::pages
