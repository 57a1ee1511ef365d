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
    /// The back key, while the building window is the front screen: a panel that shows a part of its own over itself,
    /// as the barracks' training panel, closes that here and answers true.
    virtual bool closeOwnOnBackKey() { return false; }
};
