/*
 * Hands effect nodes to the registered popup layer.
 */
#include "Classes/Controller/PopupEffectController.h"

#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Recharge/GoldPrizeEffect.h"

void PopupEffectController::showPopupEffect(engine::Node* effect) {
    if (effect && popupLayer_) popupLayer_->showPopupEffect(effect);
}

void PopupEffectController::showGoldPrizeEffect(engine::Vec2 from, engine::Vec2 to, float scale, double amount) {
    GoldPrizeEffect* effect = GoldPrizeEffect::create();
    if (!effect) return;
    // The effect is set up before it is handed over, and this happens even when no layer is there
    // to take it.
    effect->showEffect(from, to, scale, amount);
    showPopupEffect(effect);
}
