#include "Classes/Controller/PopupEffectController.h"

#include "Classes/View/Main/PopupLayer.h"

void PopupEffectController::showPopupEffect(engine::Node* effect) {
    if (effect && popupLayer_) popupLayer_->showPopupEffect(effect);
}

void PopupEffectController::showGoldPrizeEffect([[maybe_unused]] engine::Vec2 from, [[maybe_unused]] engine::Vec2 to,
                                                [[maybe_unused]] float scale, [[maybe_unused]] double amount) {
    // TODO(GoldPrizeEffect): auto* effect = GoldPrizeEffect::create(); effect->showEffect(from, to, scale, amount); showPopupEffect(effect);
}
