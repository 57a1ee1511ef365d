#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/SuperBeastResult.h"

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Building/PrisonData.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"

using game::map::getOrDefault;

namespace {

// A lord's head value holds a frame in its ten-thousands and a portrait in its last four digits.
constexpr int32_t kPortraitAvatar = 0;
constexpr int32_t kFrameAvatar = 1;
constexpr int32_t kPortraitRange = 10000;
constexpr int32_t kDefaultFrame = 1000;
const std::vector<int32_t> kAvatarsWithStatus{2, 3, 4, 7, 8, 9, 11, 12};

template <class Record>
void addById(RecordMap<Record>& records, const ValueMap& map, std::string_view idKey = "id") {
    if (containsKey(map, idKey)) updateRecord(records[try_get_int_value(map, idKey)], map);
}

template <class Record>
void replaceAll(RecordMap<Record>& records, const ValueVector& list, std::string_view idKey = "id") {
    records.clear();
    forEachValueMapVector(list, [&](const ValueMap& map) { addById(records, map, idKey); });
}

bool isFree(const CityQueue& queue) { return queue.isAvailableAndIdle(); }

}  // namespace

void BuildingDataManager::resetAllData() {
    guard_([&] {
        prisoners_.clear();
        executedHeroes_.clear();
        lostHeroes_.clear();
        buildings_.clear();
        buildingQueues_.clear();
        researchQueues_.clear();
    });
}

void BuildingDataManager::resetKeptData() {
    guard_([&] {
        beasts_.clear();
        activeTemples_.clear();
        freeFeedings_ = 0;
        freeFeedingStart_ = 0;
    });
}

Building::Ptr BuildingDataManager::getBuilding(int32_t id) const {
    return guard_([&] { return getOrDefault(buildings_, id); });
}

Building::Ptr BuildingDataManager::getBuildingByType(int32_t type) const {
    return guard_([&] {
        return firstRecord(buildings_, [&](const Building& building) { return building.getItemId() == type; });
    });
}

void BuildingDataManager::addBuildings(const ValueVector& buildings) {
    guard_([&] { replaceAll(buildings_, buildings); });
}

void BuildingDataManager::addBuilding(const ValueMap& building) {
    guard_([&] { addById(buildings_, building); });
}

std::shared_ptr<BuildingQueue> BuildingDataManager::getBuildingQueue(int32_t id) const {
    return guard_([&] { return getOrDefault(buildingQueues_, id); });
}

void BuildingDataManager::addBuildingQueues(const ValueVector& queues) {
    guard_([&] { replaceAll(buildingQueues_, queues); });
}

void BuildingDataManager::addBuildingQueue(const ValueMap& queue) {
    guard_([&] { addById(buildingQueues_, queue); });
}

std::shared_ptr<BuildingQueue> BuildingDataManager::getIdleBuildingQueue(int32_t) const {
    return guard_([&] { return firstRecord(buildingQueues_, isFree); });
}

std::shared_ptr<BuildingQueue> BuildingDataManager::getIdleConstructionQueue(int32_t type) const {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    return desc && BuildingConfig::getBuildingConfig(desc->getId(), desc->getMinLevel()) ? getIdleBuildingQueue()
                                                                                         : nullptr;
}

std::shared_ptr<BuildingQueue> BuildingDataManager::getIdleUpgradeQueue(int32_t buildingId) const {
    const auto building = getBuilding(buildingId);
    return building && building->getBuildingConfig() ? getIdleBuildingQueue() : nullptr;
}

std::shared_ptr<ResearchQueue> BuildingDataManager::getResearchQueue(int32_t id) const {
    return guard_([&] { return getOrDefault(researchQueues_, id); });
}

std::shared_ptr<ResearchQueue> BuildingDataManager::getResearchQueueByTechId(int32_t techId) const {
    return guard_([&] {
        return firstRecord(researchQueues_, [&](const ResearchQueue& queue) { return queue.getTechId() == techId; });
    });
}

void BuildingDataManager::addResearchQueues(const ValueVector& queues) {
    guard_([&] { replaceAll(researchQueues_, queues); });
}

void BuildingDataManager::addResearchQueue(const ValueMap& queue) {
    guard_([&] { addById(researchQueues_, queue); });
}

std::shared_ptr<ResearchQueue> BuildingDataManager::getIdleResearchQueue() const {
    return guard_([&] { return firstRecord(researchQueues_, isFree); });
}

std::shared_ptr<PrisonData> BuildingDataManager::getPrisonData(const std::string& captureUid) const {
    return guard_([&] { return getOrDefault(prisoners_, captureUid); });
}

std::shared_ptr<PrisonData> BuildingDataManager::getPrisonData(int32_t id) const {
    return guard_(
        [&] { return firstRecord(prisoners_, [&](const PrisonData& prisoner) { return prisoner.getId() == id; }); });
}

void BuildingDataManager::addPrisonDatas(const ValueMap& reply) {
    if (!containsKey(reply, "capture_list")) return;
    guard_([&] { prisoners_.clear(); });
    forEachValueMapVector(reply, "capture_list", [&](const ValueMap& prisoner) { addPrisonData(prisoner); });
}

void BuildingDataManager::addPrisonData(const ValueMap& prisoner) {
    if (!containsKey(prisoner, "capture_uid")) return;
    guard_([&] { updateRecord(prisoners_[try_get_string_value(prisoner, "capture_uid")], prisoner); });
}

void BuildingDataManager::removePrisoner(int32_t id) {
    if (const auto prisoner = getPrisonData(id)) guard_([&] { prisoners_.erase(prisoner->getCaptureUid()); });
}

void BuildingDataManager::modifyPrisonerName(const ValueMap& reply) {
    if (!isBaseType(reply, "capture_id") || !isBaseType(reply, "hero_name")) return;
    if (const auto prisoner = getPrisonData(try_get_int_value(reply, "capture_id")))
        prisoner->setHeroName(try_get_string_value(reply, "hero_name"));
}

BuildingDataManager::GraveList BuildingDataManager::getKillingHeroList(const std::string& uid) const {
    return guard_([&] { return getOrDefault(executedHeroes_, uid); });
}

BuildingDataManager::GraveList BuildingDataManager::getBekilledHeroList(const std::string& uid) const {
    return guard_([&] { return getOrDefault(lostHeroes_, uid); });
}

void BuildingDataManager::refill(GraveLists& lists, const std::string& uid, const ValueVector& heroes) {
    guard_([&] {
        GraveList& list = lists[uid];
        if (!list) list = std::make_shared<GraveList::element_type>();
        list->clear();
        forEachValueMapVector(heroes, [&](const ValueMap& hero) { addGraveData(list, hero); });
    });
}

void BuildingDataManager::addGraveData(const GraveList& list, const ValueMap& hero) {
    guard_([&] { list->push_back(makeRecord<GraveData>(hero)); });
}

std::shared_ptr<BeastiaryData> BuildingDataManager::getBeastiaryData(int32_t beastId) const {
    return guard_([&] { return getOrDefault(beasts_, beastId); });
}

void BuildingDataManager::addBeastiaryDatas(const ValueMap& reply) {
    if (containsKey(reply, "beast_list"))
        guard_([&] { replaceAll(beasts_, try_get_value_vector(reply, "beast_list"), "beast_id"); });
    forEachValueMapVector(reply, "beast_add", [&](const ValueMap& beast) { addBeastiaryData(beast, kNoWindow); });
}

void BuildingDataManager::addBeastiaryData(const ValueMap& beast, int32_t resultType) {
    guard_([&] { addById(beasts_, beast, "beast_id"); });
    if (!containsKey(beast, "beast_id") || resultType <= kNoWindow) return;
    ShowSuperBeastResult::call(try_get_int_value(beast, "beast_id"), resultType);
}

void BuildingDataManager::updateFreeTimes(const ValueMap& reply) {
    if (!containsKey(reply, "free_num")) return;
    freeFeedings_ = try_get_int_value(reply, "free_num");
    freeFeedingStart_ = try_get_longlong_value(reply, "starttime");
}

void BuildingDataManager::addTempleDatas(const ValueMap& reply) {
    if (!containsKey(reply, "temple_list")) return;
    activeTemples_.clear();
    forEachValueMapVector(reply, "temple_list", [&](const ValueMap& temple) {
        if (containsKey(temple, "temple_id")) activeTemples_.push_back(try_get_int_value(temple, "temple_id"));
    });
}

bool BuildingDataManager::isTempleIdActive(int32_t templeId) const { return vector_contains(activeTemples_, templeId); }

bool BuildingDataManager::isAvatarUnlock(int32_t avatarId) const {
    if (ActivityDataManager::getInstance()->getImageResDatas().contains(avatarId)) return true;
    const auto avatar = AvatarHallConfig::getAvatarHallConfig(avatarId);
    return avatar && avatar->getLock() == 0;
}

bool BuildingDataManager::isAvatarActive(int32_t avatarId) const {
    const auto avatar = AvatarHallConfig::getAvatarHallConfig(avatarId);
    if (!avatar) return false;
    const auto lord = GameUser::getInstance()->getLordInfo();
    const int32_t head = lord ? lord->getHead() : 0;
    if (avatar->getType() == kPortraitAvatar) return head % kPortraitRange == avatarId;
    if (avatar->getType() == kFrameAvatar)
        return (head / kPortraitRange == 0 ? kDefaultFrame : head / kPortraitRange) == avatarId;
    const auto picture = ActivityDataManager::getInstance()->getImageResData(avatarId);
    const bool isInUse = picture && picture->getStatus() == ImageResData::kInUse;
    return isInUse && vector_contains(kAvatarsWithStatus, avatar->getType());
}

BuildingDataManager::BuildingDataManager() = default;
BuildingDataManager::~BuildingDataManager() = default;
