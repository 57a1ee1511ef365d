/*
 * Opens the quest entrance layer, or has an open one refresh itself through a notification. The
 * choice rests on a flag that this code only reads, so the layer has to keep it current through
 * the setter.
 */
#include "Classes/Controller/TaskController.h"
#include "Classes/View/Quest/TaskEntranceLayer.h"
#include "Classes/View/UIManager.h"

#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Controller/LogController.h"
#include "Classes/View/MainScene.h"

std::string TaskController::getTaskTypeIcon(int32_t type) {
    switch (type) {
        case 0: return "quest_hero_icon";
        case 1: return "quest_alliance_icon";
        case 2: return "quest_vip_icon";
        default: return "quest_city_icon";
    }
}

void TaskController::openTaskEntranceLayer() {
    if (taskEntranceOpened_) {
        notify(note::kUiRefreshTaskEntraceLayer);
        return;
    }
    MainScene* scene = controller::mainScene();
    if (!scene) return;
    // Other layers close first, so the new one does not stack on them.
    scene->closeUILayers();
    auto* layer = TaskEntranceLayer::create();
    if (!layer) return;
    // The layer gets its content before it is shown.
    layer->updateTask();
    UIManager::getInstance()->openLayer(layer);
    // A mere refresh is not logged.
    LogController::getInstance()->logOperation("task", "", "");
}

TaskController::TaskController() = default;
TaskController::~TaskController() = default;
