#pragma once

#include <cstdint>
#include <memory>

#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class BuildingSheetScrollLayer;
class MailTipsWidget;

/// The beastiary's panel in the building window: the building's hint and its sheets, which open the eggs, the beast
/// archive and the super beasts. It asks for the player's beasts when it is handed its building.
class NewBuildingBeastiaryLayer : public ScrollLayer, public BuildingChildLayer {
public:
    static constexpr float kBottomBorder = 150;

    static NewBuildingBeastiaryLayer* create();

    bool init();
    bool onClick(engine::Touch* touch) override;
    void updateBuilding(std::shared_ptr<Building> building) override;

    void onBeastListUpdated(engine::Payload payload);
    void refreshView(const std::shared_ptr<Building>& building);
    void onSheetClicked(int32_t sheetId);

    BuildingSheetScrollLayer* getSheetList() const { return sheetList; }

private:
    int32_t buildingId = 0;
    BuildingSheetScrollLayer* sheetList = nullptr;
    MailTipsWidget* hint = nullptr;
};
