#include "Classes/View/Widget/HighLightActions.h"

float HighLightTo::incrementAt(float progress) const {
    return isHighLight() ? kFullIncrement * progress : kFullIncrement - kFullIncrement * progress;
}

void HighLightTo::update([[maybe_unused]] float progress) {
    if (!getTarget()) return;
    // TODO(ShaderShadeHighLight): if (auto* sprite = dynamic_cast<ShaderShadeHighLight*>(getTarget())) sprite->setIncremental(incrementAt(progress));
}

void RedHighLightTo::update([[maybe_unused]] float progress) {
    if (!getTarget()) return;
    // TODO(ServerMapRedSprite): if (auto* sprite = dynamic_cast<ServerMapRedSprite*>(getTarget())) sprite->setIncremental(incrementAt(progress));
}
