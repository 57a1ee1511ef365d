#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class Building;
class BuildingChildLayer;

/// The one place where building types meet the panels that the building window shows for them. Families of building
/// screens add their panels to the table with addBuildingChildLayer(), from the function that registers their screens.
class BuildingChildLayerFactory {
public:
    /// Makes a new, initialised panel, not yet added to any parent; null when it cannot.
    using Maker = std::function<BuildingChildLayer*()>;

    /// A new panel for the building's type; null for an empty record, a type without a panel, or a failed create().
    static BuildingChildLayer* getBuildingChildLayer(std::shared_ptr<Building> building);

    /// Ties a building type to the panel that its window shows; a later call for the same type replaces it.
    static void addBuildingChildLayer(int32_t buildingType, Maker maker);
    /// The table's maker for one screen class, through its create().
    template <class T>
    static void addBuildingChildLayer(int32_t buildingType) {
        addBuildingChildLayer(buildingType, [] { return static_cast<BuildingChildLayer*>(T::create()); });
    }
};
