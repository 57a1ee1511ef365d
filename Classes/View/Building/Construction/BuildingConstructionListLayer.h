#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Widget;
}  // namespace engine

/// The buildings that may go on one free position, those the player may build first.
class BuildingConstructionItemsLayer : public ScrollLayer {
public:
    struct BuildingItem {
        int32_t type = 0;
        engine::Widget* item = nullptr;
    };

    static BuildingConstructionItemsLayer* create();
    ~BuildingConstructionItemsLayer() override;

    bool init();
    /// The widget of this list that the current tutorial step points at; null when none.
    engine::Widget* getUIButton(int32_t* out) override;
    bool onClick(engine::Touch* touch) override;
    void updateBuildingItems(int32_t positionId);
    std::vector<int32_t> getSortedBuildings();
    void updateItem(engine::Widget* item, int32_t buildingType);
    static bool isBuidingUnlocked(int32_t buildingType);
    void onLinkFbAccountOK(engine::Payload payload);

    const std::vector<BuildingItem>& getBuildingItems() const { return buildingItems; }
    engine::Widget* getTipWidget() const { return tipWidget; }
    int32_t getPositionId() const { return positionId; }

private:
    void openConstruction(int32_t buildingType);

    engine::Widget* tipWidget = nullptr;
    std::vector<BuildingItem> buildingItems;
    int32_t positionId = 2147483647;
};

/// The full-screen list of the buildings for a free position of the city.
class BuildingConstructionListLayer : public TouchChainMiddleLayer {
public:
    static BuildingConstructionListLayer* create();

    bool onClick(engine::Touch* touch) override;
    bool init();
    void updateBuildingItems(int32_t positionId);

    BuildingConstructionItemsLayer* getItemsLayer() const { return itemsLayer; }

private:
    BuildingConstructionItemsLayer* itemsLayer = nullptr;
    engine::Widget* backgroundWidget = nullptr;
};
