#pragma once

#include <string>

#include "Classes/Config/Building/BuildingConfig.h"

/// What the academy and the research window share: the research sheet, which both load before they draw, and the
/// text of a category that a building's level still locks.
namespace game::research {

inline constexpr char kSheetTexture[] = "plist/tech-0.pvr.ccz";
inline constexpr char kSheetPlist[] = "plist/tech-0.plist";

/// "Needs {building} at level {level}", with the building's name in the player's language.
std::string requirementText(const BuildingConfig::PreBuilding& need);

}  // namespace game::research
