#pragma once

#include "Engine/Scene/Scene.h"

namespace test {

/// The tame bull with its ring of action buttons, while it is being tamed or while it hauls stone.
engine::Scene* createBuildingRingSample(bool hauling);
/// A page of an upgrade tree drawn by the shared tree base: finished, open and locked items joined by lines.
engine::Scene* createTreeLayoutSample();

}  // namespace test
