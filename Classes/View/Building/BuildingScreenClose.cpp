#include "Classes/View/Building/BuildingScreenClose.h"

#include "Classes/View/MainScene.h"

void closeToBuildingWindow(ScreenId id) {
    queueMainSceneAction([id](MainScene& scene) {
        TouchChainNode* screen = scene.find(id);
        if (!screen) return;
        // A screen that another one has covered meanwhile (the world map, after a jump) closes alone.
        TouchChainNode* window = screen->isVisible() ? scene.find(ScreenId::NewBuildingLayer) : nullptr;
        if (window) return scene.closeUILayersExcept(window);
        scene.close(id);
    });
}
