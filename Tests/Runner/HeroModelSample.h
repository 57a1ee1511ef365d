#pragma once

#include "Engine/Scene/Scene.h"

namespace test {

/// The hero's 3D model on a stand, playing its idle loop, as the hero page places it.
engine::Scene* createHeroModelSample();

}  // namespace test
