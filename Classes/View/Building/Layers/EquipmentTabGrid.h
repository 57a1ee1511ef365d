#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Forward.h"

class EquipmentItemWidget;
template <class W>
class ItemContainerTableViewLayer;

/// A full-screen grid of the player's equipment under a row of six tabs of places ("new/forge_new_15_1"), filled when
/// the equipment data arrives: the first data shows every place, a later one keeps the tab. The screen waits under
/// its mask while it asks; a tab without pieces says so.
class EquipmentTabGrid : public TouchChainMiddleLayer {
public:
    /// -1 for every place, 0 to 4 for the places of one tab.
    using InventoryTab = int32_t;
    static constexpr float kTabBarHeight = 46;
    static constexpr float kCellHeight = 160;

    /// The equipment places that a tab lists.
    static std::vector<int32_t> placesOf(InventoryTab tab);

    void updateInventory();
    void onEquipmentDataUpdated(engine::Payload payload);
    void changeTab(InventoryTab tab, bool force);
    std::vector<int32_t> getPlaces() const { return placesOf(currentTab); }
    void updateTabButtons();
    bool onClick(engine::Touch* touch) override;
    virtual void onEquipmentItemClicked(EquipmentItemWidget* cell) = 0;

    InventoryTab getCurrentTab() const { return currentTab; }
    engine::ColorLayer* getMask() const { return maskLayer; }
    ItemContainerTableViewLayer<EquipmentItemWidget>* getItemList() const { return itemList; }
    const std::map<InventoryTab, engine::Widget*>& getTabs() const { return tabs; }

protected:
    /// The screen, its frame, its tabs and its mask, observing the equipment data.
    void initGrid();
    /// Asks for what the grid shows; the equipment data ends the wait.
    virtual void requestInventory();
    /// Whether the player's piece of that id stands in the grid.
    virtual bool lists(int32_t equipmentId) const = 0;
    /// Called as the grid is about to be filled again.
    virtual void onRefill() {}

    ItemContainerTableViewLayer<EquipmentItemWidget>* itemList = nullptr;

private:
    engine::Widget* background = nullptr;
    engine::Widget* tabBar = nullptr;
    std::map<InventoryTab, engine::Widget*> tabs;
    engine::ColorLayer* maskLayer = nullptr;
    InventoryTab currentTab = -1;
    /// The first equipment data after the screen was made shows every place.
    bool firstData = true;
};
