#pragma once

#include "Engine/Scene/Scene.h"

namespace test {

/// A page of an upgrade tree drawn by the shared tree base: finished, open and locked items joined by lines.
engine::Scene* createTreeLayoutSample();

}  // namespace test
