#include "Classes/View/Building/BuildingScreenClose.h"

#include "Classes/View/MainScene.h"

void closeToBuildingWindow(ScreenId id) {
    queueMainSceneAction([id](MainScene& scene) {
        if (!scene.find(id)) return;
        if (TouchChainNode* window = scene.find(ScreenId::NewBuildingLayer)) return scene.closeUILayersExcept(window);
        scene.close(id);
    });
}
