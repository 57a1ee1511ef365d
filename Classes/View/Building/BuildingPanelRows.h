#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/Widget/ScrollLayer.h"

#include "Classes/Plugin/Value.h"

namespace engine {
class Node;
class Text;
class Widget;
}  // namespace engine
class ResourceTierConfig;

// What the scrolling panels of the building window share in their rows.

/// The width that a panel's description wraps at.
inline constexpr float kDescriptionWidth = 580;

/// Writes the description into the panel's "Label_3", wrapped, and fits "Image_2" around it; gives the text's height.
float fillDescription(engine::Widget* panel, const std::string& key, float padding);
/// Reports a tap of a building window to analytics: {"0": "click", "1": the reporter's run-time class name,
/// "2": the action} and the details under "3" to "5".
void logBuildingClick(const engine::Node& reporter, const std::string& action, ValueMap details = {});
/// A resource's icon and name in a row's "Image_icon" and "Label_font1".
void fillResourceName(engine::Widget* row, const ResourceTierConfig& tier);

/// The base of the building window's scrolling panels: the scroll area between the window's header and its bottom
/// band, with the rows laid from the top down.
class BuildingScrollPanel : public ScrollLayer, public BuildingChildLayer {
public:
    /// The band at the bottom of the window that the panel leaves free.
    static constexpr float kBottomBorder = 150;

protected:
    /// Sets the borders and sizes the layer, its scroll view and its container for them; the content starts with only
    /// the borders.
    void initPanelGeometry();
    /// The scroll view and its container at the full height above the bottom border.
    void setScrollArea(float areaHeight);
};

/// A panel of the buildings that keep the player's gold, which shows the bank's state: it keeps the building's record,
/// level row and description row, and waits under its busy mark for the bank's state each time it is shown.
class BankPanel : public BuildingScrollPanel {
public:
    /// Does nothing for an empty record or one without its rows.
    void updateBuilding(std::shared_ptr<Building> building) override;

protected:
    int32_t buildingId = 0;
    int32_t configId = 0;
    int32_t descId = 0;
    /// The building type of the level row last shown.
    int32_t buildingType = 0;
};
