#pragma once

#include "Engine/Scene/Scene.h"

namespace test {

/// The shader effects and the armature widget on one screen, whose only child is named "ShaderEffects".
engine::Scene* createShaderSample();

}  // namespace test
