#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
class Widget;
}  // namespace engine
class EquipmentItemWidget;
template <class W>
class ItemContainerTableViewLayer;

/// The equipment that the showroom can still raise: the player's pieces below the highest quality, by place in six
/// tabs, with the time left of those that expire. A tap opens the upgrade of that piece.
class ShowroomInventoryLayer : public TouchChainMiddleLayer {
public:
    /// -1 for every place, 0 to 4 for the places of one tab.
    using InventoryTab = int32_t;
    static constexpr float kTabBarHeight = 46;
    static constexpr float kCellHeight = 160;

    static ShowroomInventoryLayer* create() { return createScreen<ShowroomInventoryLayer>(); }
    ~ShowroomInventoryLayer() override;

    bool init();
    void updateInventory();
    void onEquipmentDataUpdated(engine::Payload payload);
    void changeTab(InventoryTab tab, bool force);
    std::vector<int32_t> getPlaces() const;
    void updateTabButtons();
    bool onClick(engine::Touch* touch) override;
    void onEquipmentItemClicked(EquipmentItemWidget* cell);
    void updatePerSecond(float seconds);

    InventoryTab getCurrentTab() const { return currentTab; }
    ItemContainerTableViewLayer<EquipmentItemWidget>* getItemList() const { return itemList; }
    const std::map<InventoryTab, engine::Widget*>& getTabs() const { return tabs; }

private:
    ItemContainerTableViewLayer<EquipmentItemWidget>* itemList = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* tabBar = nullptr;
    std::map<InventoryTab, engine::Widget*> tabs;
    InventoryTab currentTab = -1;
    engine::ColorLayer* maskLayer = nullptr;
    /// The first equipment data after the screen was made show every place.
    bool showAll = true;
};
