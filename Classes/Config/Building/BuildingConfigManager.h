#pragma once

#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingPosition.h"
#include "Classes/Config/Building/BuildingShapeDesc.h"
#include "Classes/Config/Building/CityAnimationConfig.h"
#include "Engine/Core/Singleton.h"

class Building;

/// The way to the descriptions, plots, shapes and animations of the city.
class BuildingConfigManager : public engine::Singleton<BuildingConfigManager> {
public:
    BuildingConfigManager();
    ~BuildingConfigManager();
    void loadBuildingDescs() { BuildingDesc::table().load(); }
    void addBuildingDesc(const ValueMap& row) { BuildingDesc::table().add(row); }
    BuildingDesc::Ptr getBuildingDesc(int32_t type) { return BuildingDesc::table().findOrRead(type); }

    void loadBuildingPositions() { BuildingPosition::table().load(); }
    void addBuildingPosition(const ValueMap& row) { BuildingPosition::table().add(row); }
    const BuildingPosition::Rows& getBuildingPositions() { return BuildingPosition::table().all(); }
    BuildingPosition::Ptr getBuildingPosition(int32_t id) { return BuildingPosition::table().find(id); }
    /// The plot on which the type stands by default.
    BuildingPosition::Ptr getBuildingPositionByBuildingId(int32_t type);
    /// Forgets which building stands on which plot.
    void resetBuildingPositions();

    void loadBuildingShapeDescs() { BuildingShapeDesc::table().load(); }
    const BuildingShapeDesc::Rows& getBuildingShapeDescs() { return BuildingShapeDesc::table().all(); }
    BuildingShapeDesc::Ptr getBuildingShapeDesc(int32_t id) { return BuildingShapeDesc::table().find(id); }

    void loadCityAnimationConfigs() { CityAnimationConfig::table().load(); }
    void addCityAnimationConfig(const ValueMap& row) { CityAnimationConfig::table().add(row); }
    const CityAnimationConfig::Rows& getCityAnimationConfigs() { return CityAnimationConfig::table().all(); }
    CityAnimationConfig::Ptr getCityAnimationConfig(int32_t id) { return CityAnimationConfig::table().find(id); }

    void resetAllData();

    bool isAlpha() const { return true; }
    bool isBeta() const { return false; }
    bool canShowFence(const Building&) const { return true; }
    /// A format that takes the number of the piece.
    std::string getCityBackgroundImage() const { return "city_%d"; }
    /// How many of an item a building level needs after the player's effects.
    int32_t getBuildingItemNeed(int32_t itemId, int32_t count) const;
};
