#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

namespace engine {
class Node;
}
class PopupLayer;

/// Puts effect nodes, such as the flying gold, over everything on the popup layer.
class PopupEffectController : public engine::Object, public engine::Singleton<PopupEffectController> {
public:
    void start() {}

    /// The popup layer registers itself while it exists.
    void setPopupLayer(PopupLayer* layer) { popupLayer_ = layer; }
    PopupLayer* getPopupLayer() const { return popupLayer_; }

    /// Dropped without a popup layer.
    void showPopupEffect(engine::Node* effect);
    void showGoldPrizeEffect(engine::Vec2 from, engine::Vec2 to, float scale, double amount);

private:
    PopupLayer* popupLayer_ = nullptr;
};
