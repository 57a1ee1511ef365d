#pragma once

#include <memory>

class Building;

/// What the building window hosts under its header: a panel of one building type, refreshed with the building record
/// whenever the window refreshes.
class BuildingChildLayer {
public:
    virtual ~BuildingChildLayer() = default;
    /// Shows or refreshes the panel for this building.
    virtual void updateBuilding(std::shared_ptr<Building> building) = 0;
    /// Whether the panel keeps the main scene's bottom menu away for now, as the barracks' open training panel does.
    virtual bool keepsBottomMenuAway() const { return false; }
};
