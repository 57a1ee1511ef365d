#include "Classes/View/UICamera.h"

#include "Engine/Scene/Node.h"

uint16_t uiCameraMask() {
    bool useUICamera = false;
    // TODO(UIManager): if (MainScene* scene = UIManager::getInstance()->getMainScene()) useUICamera = scene->isUseUICamera();
    return useUICamera ? 16 : 1;
}

void applyUICameraMask(engine::Node* node) {
    if (node) node->setCameraMask(uiCameraMask(), true);
}
