#pragma once

#include <string>

#include "Engine/Scene/Scene.h"

/// Three screens that show the theme, the art kit and the widgets. They log what is done to them, in lines that start
/// with "sampler: ".
namespace sampler {

/// Lets the engine find the packed pictures, layouts and texts in `appFolder`.
void useContent(const std::string& appFolder);

/// The only child of these scenes is named "SamplerCity", "SamplerHeadquarters" and "SamplerWidgets".
engine::Scene* createCity();
engine::Scene* createHeadquarters();
engine::Scene* createWidgets();

}  // namespace sampler
