/*
 * Registers the light with its scene on entry and removes it on exit through the scene pointer
 * kept at entry.
 */
#include "Engine/Scene/Light.h"

namespace engine {

Light::Light(Kind kind, Vec3 direction, Color color) : kind_(kind), direction_(direction) { setColor(color); }

void Light::onEnter() {
    scene_ = getScene();
    if (scene_) scene_->lights_.push_back(this);
    Node::onEnter();
}

void Light::onExit() {
    if (scene_) std::erase(scene_->lights_, this);
    Node::onExit();
}

}  // namespace engine
