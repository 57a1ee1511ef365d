#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}  // namespace engine
class CityBuffData;

/// The panel of the altar: the values of its level and the state of the city buff that it grants.
class NewBuildingAltarLayer : public ScrollLayer, public BuildingChildLayer {
public:
    static NewBuildingAltarLayer* create();
    ~NewBuildingAltarLayer() override;

    bool init();
    void update(float delta) override;
    bool onClick(engine::Touch* touch) override;
    void updateBuilding(std::shared_ptr<Building> building) override;
    bool hasBuff();
    std::shared_ptr<CityBuffData> getBuff();
    void updateBuff();

    engine::Widget* getAltarWidget() const { return altarWidget; }
    const std::vector<std::string>& getHiddenRows() const { return hiddenRows; }

private:
    engine::Widget* tipWidget = nullptr;
    engine::Widget* altarWidget = nullptr;
    uint64_t frameCount = 0;
    int32_t buildingType = 0;
    int32_t buildingLevel = 0;
    std::vector<std::string> hiddenRows;
};
