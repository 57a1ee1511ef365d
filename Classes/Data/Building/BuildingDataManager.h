#pragma once

#include "Classes/Constants/Guard.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Singleton.h"

class BeastiaryData;
class BuildingQueue;
class GraveData;
class PrisonData;
class ResearchQueue;

/// The player's city as the server last described it. Adding one record updates it in place, so that whoever holds it
/// sees the change; adding a list replaces the table. Whole tables are for the main thread.
class BuildingDataManager : public engine::Singleton<BuildingDataManager> {
public:
    BuildingDataManager();
    ~BuildingDataManager();
    using GraveList = std::shared_ptr<std::vector<std::shared_ptr<GraveData>>>;

    /// Why a beast is added: two reasons open a window.
    enum BeastResult : int32_t { kNoWindow = -1, kUnlocked = 0, kQualityRaised = 1 };

    /// Beasts, temples and free feedings stay until they are next filled.
    void resetAllData();
    /// What resetAllData keeps for the next replies to replace: the beasts, temples and free feedings.
    void resetKeptData();

    // Buildings
    const RecordMap<Building>& getBuildings() const { return buildings_; }
    Building::Ptr getBuilding(int32_t id) const;
    /// The first of that type, even if it is absent.
    Building::Ptr getBuildingByType(int32_t type) const;
    int32_t getBuildingCountByType(int32_t type) const { return std::ssize(Building::getBuildings(type)); }
    void addBuildings(const ValueVector& buildings);
    void addBuilding(const ValueMap& building);

    // Construction. Of several idle queues, the one with the lowest id is taken.
    const RecordMap<BuildingQueue>& getBuildingQueues() const { return buildingQueues_; }
    std::shared_ptr<BuildingQueue> getBuildingQueue(int32_t id) const;
    void addBuildingQueues(const ValueVector& queues);
    void addBuildingQueue(const ValueMap& queue);
    std::shared_ptr<BuildingQueue> getIdleBuildingQueue(int32_t /*seconds*/ = 0) const;
    bool hasIdleBuildingQueue() const { return getIdleBuildingQueue() != nullptr; }
    /// These give none for a job that the tables do not know.
    std::shared_ptr<BuildingQueue> getIdleConstructionQueue(int32_t type) const;
    std::shared_ptr<BuildingQueue> getIdleUpgradeQueue(int32_t buildingId) const;
    std::shared_ptr<BuildingQueue> getIdleRemoveQueue(int32_t buildingId) const {
        return getIdleUpgradeQueue(buildingId);
    }

    // Research
    const RecordMap<ResearchQueue>& getResearchQueues() const { return researchQueues_; }
    std::shared_ptr<ResearchQueue> getResearchQueue(int32_t id) const;
    std::shared_ptr<ResearchQueue> getResearchQueueByTechId(int32_t techId) const;
    void addResearchQueues(const ValueVector& queues);
    void addResearchQueue(const ValueMap& queue);
    std::shared_ptr<ResearchQueue> getIdleResearchQueue() const;
    bool hasIdleResearchQueue() const { return getIdleResearchQueue() != nullptr; }

    // The prison
    const RecordMap<PrisonData, std::string>& getPrisonDatas() const { return prisoners_; }
    std::shared_ptr<PrisonData> getPrisonData(const std::string& captureUid) const;
    std::shared_ptr<PrisonData> getPrisonData(int32_t id) const;
    void addPrisonDatas(const ValueMap& reply);
    void addPrisonData(const ValueMap& prisoner);
    void removePrisoner(int32_t id);
    void executePrisoner(int32_t id) { removePrisoner(id); }
    void releasePrisoner(int32_t id) { removePrisoner(id); }
    void modifyPrisonerName(const ValueMap& reply);

    // The graves of any player. A list stays the same object when it is refilled.
    GraveList getKillingHeroList(const std::string& uid) const;
    GraveList getBekilledHeroList(const std::string& uid) const;
    void addKillingHeroes(const std::string& uid, const ValueVector& heroes) { refill(executedHeroes_, uid, heroes); }
    void addBekilledHeros(const std::string& uid, const ValueVector& heroes) { refill(lostHeroes_, uid, heroes); }
    void addGraveData(const GraveList& list, const ValueMap& hero);

    // Beasts
    const RecordMap<BeastiaryData>& getBeastiaryDatas() const { return beasts_; }
    std::shared_ptr<BeastiaryData> getBeastiaryData(int32_t beastId) const;
    void addBeastiaryDatas(const ValueMap& reply);
    void addBeastiaryData(const ValueMap& beast, int32_t resultType);
    void updateFreeTimes(const ValueMap& reply);
    int32_t getFreeTimes() const { return freeFeedings_; }
    int64_t getFreeStartTime() const { return freeFeedingStart_; }

    // Temples and avatars
    void addTempleDatas(const ValueMap& reply);
    bool isTempleIdActive(int32_t templeId) const;
    bool isAvatarUnlock(int32_t avatarId) const;
    bool isAvatarActive(int32_t avatarId) const;

private:
    using GraveLists = std::map<std::string, GraveList>;

    void refill(GraveLists& lists, const std::string& uid, const ValueVector& heroes);

    Guard guard_{"BuildingDataManager"};
    RecordMap<Building> buildings_;
    RecordMap<BuildingQueue> buildingQueues_;
    RecordMap<ResearchQueue> researchQueues_;
    RecordMap<PrisonData, std::string> prisoners_;
    GraveLists executedHeroes_;
    GraveLists lostHeroes_;
    RecordMap<BeastiaryData> beasts_;
    std::vector<int32_t> activeTemples_;
    int32_t freeFeedings_ = 0;
    int64_t freeFeedingStart_ = 0;
};
