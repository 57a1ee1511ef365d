#include "Classes/View/Building/BuildingChildLayerFactory.h"

#include <map>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/View/Building/Details/WarehouseBuildingNewLayer.h"
#include "Classes/View/Building/Layers/BuildingWarHallLayer.h"
#include "Classes/View/Building/Layers/NewBuildingAltarLayer.h"
#include "Classes/View/Building/Layers/NewBuildingAttributeLayer.h"
#include "Classes/View/Building/Layers/NewBuildingHeroHallLayer.h"
#include "Classes/View/Building/NewBuildingProductionLayer.h"
#include "Classes/View/Building/NewBuildingWarehouseLayer.h"
#include "Engine/Core/Singleton.h"

namespace {

/// The warehouse has two panels: the newer one only where the switch is exactly 1.
BuildingChildLayer* makeWarehouseLayer() {
    const auto warehouseSwitch = FunctionDesc::getFunctionDesc("warehouse_type");
    if (warehouseSwitch && warehouseSwitch->getOpen() == 1) {
        return WarehouseBuildingNewLayer::create();
    }
    return NewBuildingWarehouseLayer::create();
}

template <class T>
BuildingChildLayer* make() {
    return T::create();
}

/// The panels by building type: this family's from the start; the other families add theirs as they register their
/// screens.
struct ChildLayerTable {
    std::map<int32_t, BuildingChildLayerFactory::Maker> makers{
        {BuildingType::kWarehouse, makeWarehouseLayer},
        {BuildingType::kManor, make<NewBuildingProductionLayer>},
        {BuildingType::kFarm, make<NewBuildingProductionLayer>},
        {BuildingType::kIronMine, make<NewBuildingProductionLayer>},
        {BuildingType::kSawmill, make<NewBuildingProductionLayer>},
        {BuildingType::kQuarry, make<NewBuildingProductionLayer>},
        {100500, make<NewBuildingAttributeLayer>},
        {100600, make<NewBuildingAttributeLayer>},
        {BuildingType::kHeroHall, make<NewBuildingHeroHallLayer>},
        {BuildingType::kWarHall, make<BuildingWarHallLayer>},
        {BuildingType::kAltar, make<NewBuildingAltarLayer>},
    };
};

ChildLayerTable& table() { return engine::processState<ChildLayerTable>(); }

}  // namespace

// The rest of the table, each added by the family that writes its panel:
// TODO(NewBuildingShowroomLayer): BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingShowroomLayer>(BuildingType::kShowroom);
// TODO(NewBuildingTempleLayer): BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingTempleLayer>(BuildingType::kTemple);

BuildingChildLayer* BuildingChildLayerFactory::getBuildingChildLayer(std::shared_ptr<Building> building) {
    if (!building) return nullptr;
    const auto& makers = table().makers;
    const auto found = makers.find(building->getItemId());
    return found == makers.end() ? nullptr : found->second();
}

void BuildingChildLayerFactory::addBuildingChildLayer(int32_t buildingType, Maker maker) {
    table().makers[buildingType] = std::move(maker);
}
