#pragma once

#include <cstdint>

/// What the building command panel shows.
enum BuildingCommandMode : int32_t {
    kBuildingCommandConstruct = 0,
    kBuildingCommandUpgrade = 1,
    kBuildingCommandResearch = 2,
    /// The command bar shows the busy research queue of the science.
    kBuildingCommandResearchRunning = 3,
};
