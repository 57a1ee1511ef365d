/*
 * Reads the main scene's state afresh at each call and masks nodes once, so after the scene
 * switches cameras a node needs one of these calls again.
 */
#include "Classes/View/UICamera.h"

#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Node.h"

uint16_t uiCameraMask() {
    const MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene && scene->isUseUICamera() ? MainScene::kUICameraFlag : engine::Node::kDefaultCameraMask;
}

void applyUICameraMask(engine::Node* node) {
    if (node) node->setCameraMask(uiCameraMask(), true);
}

void liftToUICamera(engine::Node* node) {
    if (node) node->moveToCamera(engine::Node::kDefaultCameraMask, uiCameraMask());
}
