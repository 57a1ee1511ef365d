#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

class Building;
class BuildingQueue;
class BuildingShapeDesc;
class GameMaterialData;
class GemData;
class ScienceConfig;
class ScienceDesc;
class TechData;

/// A science with the player's level of it and the rows of that level and the next.
struct ScienceInfoWrapper {
    int32_t id = 0;
    int32_t level = 0;
    int32_t maxLevel = 1;
    std::shared_ptr<ScienceDesc> desc;
    std::shared_ptr<ScienceConfig> config;
    std::shared_ptr<ScienceConfig> nextConfig;
    std::shared_ptr<TechData> techData;
};

/// Everything about buildings that is more than a getter of the city: locks and what a tap on a locked one says, the
/// checks before a deconstruction or a queue is used, pictures, tips and production, the forge lists, the tame bull's
/// ring and the stronghold's level-up window.
class BuildingController : public engine::Object, public engine::Singleton<BuildingController> {
public:
    BuildingController();
    ~BuildingController();
    void init();

    int32_t getStrongholdLevel() const;
    int32_t getWarehouseLevel() const;
    static std::string getStrongholdImage(int32_t level);
    static bool hasBuilding(int32_t type);
    static std::shared_ptr<Building> getBuilding(int32_t type, int32_t level);
    static std::string getBuildingName(int32_t buildingId);
    static std::shared_ptr<BuildingShapeDesc> getBuildingShapeDesc(const Building& building);
    static std::string getBuildingImage(const Building& building);
    static std::string getBuildingImage(const Building& building, int32_t level);
    /// The resource building of a resource type 1 to 5; 0 for any other.
    static int32_t getBuildingItemId(int32_t resourceType);
    static ScienceInfoWrapper getScienceInfoWrapper(int32_t scienceId);

    static std::shared_ptr<BuildingQueue> getBuildingQueue(const Building& building);
    static std::shared_ptr<BuildingQueue> getBuildingQueue(const std::shared_ptr<Building>& building);
    static int32_t busyQueuesCount(int32_t queueType);
    static int32_t getArmyQueueCount(int32_t buildingType);

    static bool isBuidingLocked(int32_t type);
    bool checkBeforeOpenBuilding(const std::shared_ptr<Building>& building);
    bool checkIfCanDestoryBuilding(int32_t buildingId);
    bool checkIfCanUseBuildingQueue();
    bool checkIfCanUseForgeQueue();

    void showBuildingLayer(int32_t type);
    void showBuildingLayer(const std::shared_ptr<Building>& building);
    void showTechResearchLayer(int32_t scienceId);

    static bool canShowBuildingTip(int32_t, int32_t type);
    static std::string getBuildingTipImage(int32_t type);
    static bool canShowBuildingTipArmature(int32_t type);
    static bool canShowBuildingTopZzzArmature(int32_t type);
    static bool canShowBuildingTopProgressArmature(int32_t type);
    static bool canShowBuildingFinishedArmature(int32_t type);
    static std::string getBuildingTipArmature(int32_t type);
    static std::string getBuildingTipAnimation(int32_t type);

    static int32_t getBuildingProduction(const std::shared_ptr<Building>& building, int32_t resourceType);
    static std::vector<std::shared_ptr<GameMaterialData>> getSortedMaterialData();
    static std::vector<std::shared_ptr<GemData>> getSortedGemData();

    void doWhenClick(int32_t operationType, int32_t buildingId, int32_t position, int32_t extBuildingId);

    int32_t getMainMenuTopHeight() const { return mainMenuTopHeight_; }
    void setMainMenuTopHeight(int32_t height) { mainMenuTopHeight_ = height; }
    /// A stronghold level-up window is open, and the HUD holds back its offers until it closes.
    bool isStrongholdLevelupPending() const { return strongholdLevelupPending_; }
    void setStrongholdLevelupPending(bool pending) { strongholdLevelupPending_ = pending; }
    int64_t getTameBullTrainingEnd() const { return tameBullTrainingEnd_; }

    void onBuildingUpdated(engine::Payload payload);

private:
    int64_t tameBullTrainingEnd_ = 0;
    bool strongholdLevelupPending_ = false;
    int32_t mainMenuTopHeight_ = 0;
};
