/*
 * Flips a touch's y against the visible height, alike in both directions: at height 1136, 100
 * becomes 1036 and back.
 */
#include "Engine/Scene/Events.h"

#include "Engine/Scene/Director.h"

namespace engine {
namespace {

Vec2 upsideDown(Vec2 location) { return {location.x, Director::getInstance()->getVisibleSize().height - location.y}; }

}  // namespace

Vec2 Touch::getLocationInView() const { return upsideDown(location_); }

void Touch::setLocationInView(Vec2 location) { moveTo(upsideDown(location)); }

}  // namespace engine
