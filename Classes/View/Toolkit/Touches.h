#pragma once

#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/Events.h"

namespace game::ui {

/// Hands the touches that begin anywhere on the screen to the owner's onTouchBegan(), and those that it takes on to
/// its onTouchMoved() and onTouchEnded(), before the nodes that lie under it, for as long as the owner lives.
template <class Owner>
engine::TouchListener* swallowTouches(Owner* owner) {
    auto* listener = engine::TouchListener::create();
    listener->swallowsTouches = true;
    listener->onBegan = [owner](engine::Touch* touch, engine::Event* event) {
        return owner->onTouchBegan(touch, event);
    };
    listener->onMoved = [owner](engine::Touch* touch, engine::Event* event) { owner->onTouchMoved(touch, event); };
    listener->onEnded = [owner](engine::Touch* touch, engine::Event* event) { owner->onTouchEnded(touch, event); };
    engine::EventDispatcher::getInstance()->addListener(listener, owner);
    return listener;
}

}  // namespace game::ui
