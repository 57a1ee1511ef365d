#pragma once

#include "Engine/Scene/Scene.h"

namespace test {

/// The main scene over the sampler's town, which stands in for the city until the city is written.
engine::Scene* createMainSceneSample();
/// The same with the tutorial's first story line over it.
engine::Scene* createTutorialSample();

}  // namespace test
