/*
 * Turns progress into a shader increment: a quarter of the way, a fade-in gives 0.075 and a
 * fade-out 0.225; a target of another sprite class is left alone.
 */
#include "Classes/View/Widget/HighLightActions.h"

#include "Classes/View/Shader/ShaderEffect.h"

float HighLightTo::incrementAt(float progress) const {
    return isHighLight() ? kFullIncrement * progress : kFullIncrement - kFullIncrement * progress;
}

void HighLightTo::update(float progress) {
    if (auto* sprite = dynamic_cast<ShaderShadeHighLight*>(getTarget())) sprite->setIncremental(incrementAt(progress));
}

void RedHighLightTo::update(float progress) {
    if (auto* sprite = dynamic_cast<ServerMapRedSprite*>(getTarget())) sprite->setIncremental(incrementAt(progress));
}
