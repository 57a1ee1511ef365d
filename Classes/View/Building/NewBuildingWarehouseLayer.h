/*
 * Declares the warehouse panel, which keeps the widgets made in init so that updateBuilding can
 * refill them instead of making new ones.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Classes/View/Building/BuildingPanelRows.h"

/// The panel of the warehouse: how much of each resource it keeps from plunder.
class NewBuildingWarehouseLayer : public BuildingScrollPanel {
public:
    static NewBuildingWarehouseLayer* create();
    ~NewBuildingWarehouseLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    void updateBuilding(std::shared_ptr<Building> building) override;
    void refreshView(std::shared_ptr<Building> building);

    // The index is not checked and must be 0 to 4; the row is null before init fills it.
    engine::Widget* getProtectRow(size_t index) const { return protectRows[index]; }

private:
    engine::Widget* descPanel = nullptr;
    engine::Widget* titlePanel = nullptr;
    std::array<engine::Widget*, 5> protectRows{};
    int32_t buildingId = 0;
};
