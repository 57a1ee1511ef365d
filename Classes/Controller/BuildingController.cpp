/*
 * Answers questions about the city's buildings and stands in front of their screens and queues.
 * Lookups walk the current records of BuildingDataManager and join them with configuration rows,
 * so they follow each change of the data. The check methods return whether the caller may go on,
 * and when they refuse they put up the message or the boost offer themselves, so the caller only
 * has to stop. The tame bull's ring buttons and the stronghold's level-up push enter through
 * doWhenClick and onBuildingUpdated. init must run before such a push arrives, because it
 * registers the observer.
 */
#include "Classes/Controller/BuildingController.h"

#include <algorithm>
#include <map>
#include <utility>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingShapeDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/World/WorldCityConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Equipment/EquipmentForgeQueue.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/BuildingUpdateWindow.h"
#include "Classes/View/Building/Research/BuildingResearchLayer.h"
#include "Classes/View/Dialog/City/TameBullDialogs.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UICamera.h"
#include "Classes/View/UIManager.h"

namespace {

constexpr int32_t kDefaultTopHeight = 108;

namespace queue {
// The kinds that busyQueuesCount understands; for any other number it answers 0.
constexpr int32_t kResearch = 2;
constexpr int32_t kTraining = 3;
constexpr int32_t kHospital = 4;
constexpr int32_t kForge = 6;
}  // namespace queue

// The operation ring's buttons of the tame bull.
namespace ring {
// These values arrive as the operationType of doWhenClick.
constexpr int32_t kTraining = 2000;
constexpr int32_t kGoldTraining = 2001;
constexpr int32_t kItemTraining = 2002;
constexpr int32_t kFirstProduction = 2003;
constexpr int32_t kSecondProduction = 2004;
}  // namespace ring

// The highest level that opens no window: reaching 2 stays quiet, reaching 3 is the first to show
// one.
constexpr int32_t kLevelWithoutWindow = 2;

// A type that is missing here has no tip image, and getBuildingTipImage then returns an empty
// string.
const std::map<int32_t, std::string> kTipImages{{BuildingType::kPrison, "sign_capture"},
                                                {BuildingType::kHospital, "sign_injured"},
                                                {BuildingType::kAcademy, "sign_research"},
                                                {BuildingType::kGrave, "sign_lock"}};
const std::map<int32_t, std::string> kTipArmatures{{BuildingType::kGoldStore, "coffers_animation"}};
const std::map<int32_t, int32_t> kResourceBuildings{{1, BuildingType::kSawmill},
                                                    {2, BuildingType::kIronMine},
                                                    {3, BuildingType::kFarm},
                                                    {4, BuildingType::kManor},
                                                    {5, BuildingType::kQuarry}};
// What a tap on a locked building says, by its type.
const std::map<int32_t, std::string> kLockedMessages{{BuildingType::kShowroom, "W1400000"},
                                                     {BuildingType::kBeastiary, "W1400001"},
                                                     {BuildingType::kBlackMarket, "W1400002"},
                                                     {BuildingType::kGoldStore, "W1400003"},
                                                     {BuildingType::kGrave, "W1400013"}};

// A missing key gives a default value, "" or 0 for the tables above, and nothing is inserted, so
// it works on const maps.
template <class Key, class Value>
Value valueOf(const std::map<Key, Value>& table, const Key& key) {
    const auto found = table.find(key);
    return found == table.end() ? Value{} : found->second;
}

// kOtherwiseBusy is left out: getBuildingQueue accepts it separately, and
// checkIfCanUseBuildingQueue has no text for it.
bool isBuildingStatusBusy(int32_t status) {
    return status == Building::kConstructing || status == Building::kUpgrading || status == Building::kRemoving;
}

// Takes the first building of the type that the records yield, not the highest one; 0 means the
// city has none.
int32_t levelOfFirst(int32_t buildingType) {
    for (const auto& [id, building] : BuildingDataManager::getInstance()->getBuildings()) {
        if (building && building->getItemId() == buildingType) return building->getLevel();
    }
    return 0;
}

// Can be null, so each user tests the record before reading it.
std::shared_ptr<GoldStoreDepositData> deposit() { return UserDataManager::getInstance()->getDepositData(); }

/// The gold store's animations: only for it, and only while it is unlocked.
bool goldStoreShows(int32_t buildingType, bool (*test)(const GoldStoreDepositData&)) {
    if (buildingType != BuildingType::kGoldStore || BuildingController::isBuidingLocked(buildingType)) return false;
    const auto record = deposit();
    return record && test(*record);
}

/// Sorts by the kind's type, then the greater colour; entries without a kind go last, so the order stays strict.
template <class Data, class Desc>
std::vector<std::shared_ptr<Data>> sortedByKind(const RecordMap<Data>& entries, Desc (*descOf)(const Data&)) {
    std::vector<std::shared_ptr<Data>> sorted;
    for (const auto& [id, entry] : entries) {
        if (entry) sorted.push_back(entry);
    }
    // Type 1 with colour 3 comes before type 1 with colour 2, and both before type 2 with colour
    // 5. Entries equal in both have no fixed order, because this sort isn't stable.
    std::ranges::sort(sorted, [descOf](const auto& a, const auto& b) {
        const auto left = descOf(*a);
        const auto right = descOf(*b);
        // Two entries without a kind must compare as equal; answering true for both orders would
        // break the strict ordering that the sort relies on.
        if (!left || !right) return left && !right;
        if (left->getType() != right->getType()) return left->getType() < right->getType();
        return left->getColor() > right->getColor();
    });
    return sorted;
}

/// The boost layer for a queue of a kind, handed to the main thread's queue.
void showBoostLater(const engine::Tracked* owner, std::shared_ptr<IQueue> queue, UserManager::QueueType kind,
                    std::string title) {
    // The closure owns the queue and the title, so they outlive the caller. The scene is looked up
    // only when the closure runs, since it may be gone by then.
    controller::later(owner, [queue = std::move(queue), kind, title = std::move(title)] {
        MainScene* scene = controller::mainScene();
        if (!scene) return;
        // The layer gets its queue before it is shown, so it doesn't open with the content of an
        // earlier one.
        if (auto* boostLayer = scene->getBoostLayer()) boostLayer->updateBoostLayer(queue, kind, title, false);
        scene->showBoostLayer();
    });
}

}  // namespace

void BuildingController::init() {
    mainMenuTopHeight_ = kDefaultTopHeight;
    observe(this, note::kBuildingUiStrongholdLevelup, &BuildingController::onBuildingUpdated);
}

int32_t BuildingController::getStrongholdLevel() const { return levelOfFirst(BuildingType::kHeadquarters); }

int32_t BuildingController::getWarehouseLevel() const { return levelOfFirst(BuildingType::kWarehouse); }

std::string BuildingController::getStrongholdImage(int32_t level) {
    std::string icon = WorldCityConfig::getCityIcon(level, false);
    // Drops the last four characters, the length of an ending such as ".png": "abc.png" becomes
    // "abc". A name of four characters or fewer becomes empty, where a bare subtraction could wrap
    // around to a huge size.
    icon.resize(icon.size() > 4 ? icon.size() - 4 : 0);
    return icon;
}

bool BuildingController::hasBuilding(int32_t type) {
    for (const auto& [id, building] : BuildingDataManager::getInstance()->getBuildings()) {
        if (building && building->getItemId() == type) return true;
    }
    return false;
}

// The level must match exactly; a building of a higher level is not returned.
std::shared_ptr<Building> BuildingController::getBuilding(int32_t type, int32_t level) {
    for (const auto& [id, building] : BuildingDataManager::getInstance()->getBuildings()) {
        if (building && building->getItemId() == type && building->getLevel() == level) return building;
    }
    return nullptr;
}

// The name is a text key, not display text: the dialogs in this class pass such names through tr
// or LanguageConfig. An unknown building or type gives "".
std::string BuildingController::getBuildingName(int32_t buildingId) {
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    if (!building) return "";
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(building->getItemId());
    return desc ? desc->getName() : "";
}

// Matched by the building's type, so all buildings of one type get the same shape row.
std::shared_ptr<BuildingShapeDesc> BuildingController::getBuildingShapeDesc(const Building& building) {
    for (const auto& [id, shape] : BuildingConfigManager::getInstance()->getBuildingShapeDescs()) {
        if (shape && shape->getBuildingItemId() == building.getItemId()) return shape;
    }
    return nullptr;
}

std::string BuildingController::getBuildingImage(const Building& building) {
    return getBuildingImage(building, building.getLevel());
}

std::string BuildingController::getBuildingImage(const Building& building, int32_t level) {
    if (const auto row = BuildingConfig::getBuildingConfig(building.getItemId(), level)) {
        // Shapes are split by "|" and the parts of a shape by ";". The single shape "a;b" gives
        // image "a"; with "a;b|c;d" no shape is picked and the type's general image below is used,
        // as it is when the level has no row.
        const std::vector<std::string> shapes = string_split(row->getShape(), "|");
        if (shapes.size() == 1) return string_split(shapes.front(), ";").front();
    }
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(building.getItemId());
    return desc ? desc->getBuilding() : "";
}

// Resource type 3 gives the farm's type; a resource outside 1 to 5 gives 0.
int32_t BuildingController::getBuildingItemId(int32_t resourceType) {
    return valueOf(kResourceBuildings, resourceType);
}

ScienceInfoWrapper BuildingController::getScienceInfoWrapper(int32_t scienceId) {
    ScienceInfoWrapper info;
    info.id = scienceId;
    info.desc = ConfigManager::getInstance()->getScienceDesc(scienceId);
    // Without a description the maximum is taken as 1.
    info.maxLevel = info.desc ? info.desc->getMaxLevel() : 1;
    info.techData = GameUser::getInstance()->getTechData(scienceId);
    // A science with a record shows its current and next level. One without a record keeps the
    // wrapper's default level, and its basic row stands for both, so a screen can still show what
    // the first step needs.
    if (info.techData) {
        info.level = info.techData->getLevel();
        info.config = info.techData->getConfig();
        info.nextConfig = info.techData->getNextConfig();
    } else {
        info.config = ConfigManager::getInstance()->getScienceConfig(scienceId);
        info.nextConfig = info.config;
    }
    return info;
}

std::shared_ptr<BuildingQueue> BuildingController::getBuildingQueue(const Building& building) {
    const int32_t status = building.getStatus();
    // A building that isn't busy has no queue to find, so the search is skipped.
    if (!isBuildingStatusBusy(status) && status != Building::kOtherwiseBusy) return nullptr;
    std::shared_ptr<BuildingQueue> kept;
    for (const auto& [id, queue] : BuildingDataManager::getInstance()->getBuildingQueues()) {
        if (queue && queue->isAvailable() && queue->isBusy() && queue->getBuildingId() == building.getId()) {
            // The search goes on after a match, so if several queues fit, the last one visited is
            // returned.
            kept = queue;
        }
    }
    return kept;
}

// Lets callers pass a lookup result straight on; null gives null.
std::shared_ptr<BuildingQueue> BuildingController::getBuildingQueue(const std::shared_ptr<Building>& building) {
    return building ? getBuildingQueue(*building) : nullptr;
}

// Research and training can have several busy queues, while hospital and forge have one queue each
// and answer 0 or 1.
int32_t BuildingController::busyQueuesCount(int32_t queueType) {
    switch (queueType) {
        case queue::kResearch:
            return static_cast<int32_t>(
                std::ranges::count_if(BuildingDataManager::getInstance()->getResearchQueues(),
                                      [](const auto& entry) { return entry.second && entry.second->isBusy(); }));
        case queue::kTraining: return getArmyQueueCount(0);
        case queue::kHospital: {
            const auto hospital = GameUser::getInstance()->getHospitalQueue();
            return hospital && hospital->isBusy() ? 1 : 0;
        }
        case queue::kForge: {
            const auto forge = EquipmentDataManager::getInstance()->getEquipmentForgeQueue();
            return forge && forge->isBusy() ? 1 : 0;
        }
        default: return 0;
    }
}

// The building type is ignored: every busy training queue counts, whichever barracks it belongs
// to.
int32_t BuildingController::getArmyQueueCount(int32_t /*buildingType*/) {
    const auto queues = GameUser::getInstance()->getTrainingQueues();
    return static_cast<int32_t>(
        std::ranges::count_if(queues, [](const auto& entry) { return entry.second && entry.second->isBusy(); }));
}

// A type without a description counts as locked, one without an unlock requirement as open.
// Otherwise the highest building of the required type decides: if level 10 is needed, 9 is still
// locked and 10 opens it.
bool BuildingController::isBuidingLocked(int32_t type) {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    if (!desc) return true;
    if (desc->getUnlockBuilding().empty()) return false;
    const TreeLineCondition required = desc->getUnlockBuildingPair();
    const auto highest = Building::getHighestLevelBuilding(required.id);
    return !highest || highest->getLevel() < required.level;
}

// False means stop. The player has then been told why, except when the building is null or its
// type has no description.
bool BuildingController::checkBeforeOpenBuilding(const std::shared_ptr<Building>& building) {
    if (!building) return false;
    const int32_t buildingType = building->getItemId();
    if (isBuidingLocked(buildingType)) {
        const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(buildingType);
        if (!desc) return false;
        const TreeLineCondition required = desc->getUnlockBuildingPair();
        const auto requiredDesc = BuildingConfigManager::getInstance()->getBuildingDesc(required.id);
        // The required building's name is translated first, because it is put into the message as
        // a ready piece of text next to the level.
        const std::string name = requiredDesc ? LanguageConfig::getInstance()->getString(requiredDesc->getName()) : "";
        const std::string key = valueOf(kLockedMessages, buildingType);
        controller::alert(controller::kNoticeTitle, key.empty() ? "" : tr(key, name, std::to_string(required.level)));
        return false;
    }
    // The building handed in need not be one the city owns, so the records are asked whether a
    // gold mine stands.
    if (buildingType == BuildingType::kGoldMine && !hasBuilding(BuildingType::kGoldMine)) {
        controller::alert(controller::kNoticeTitle, "W20046");
        return false;
    }
    return true;
}

bool BuildingController::checkIfCanDestoryBuilding(int32_t buildingId) {
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    VERIFY(building);
    const int32_t buildingType = building ? building->getItemId() : 0;
    // Lets a second building of the type take over: with two barracks of one type, neither running
    // training nor soldiers stop the removal of one.
    const bool onlyOne = BuildingDataManager::getInstance()->getBuildingCountByType(buildingType) == 1;
    std::string refusal;
    switch (buildingType) {
        case BuildingType::kAcademy:
            if (busyQueuesCount(queue::kResearch) >= 1) refusal = "W20026";
            break;
        case BuildingType::kBarracks:
        case BuildingType::kSecondBarracks:
            // Running training is named before soldiers that are present, so the player learns
            // first what has to finish first.
            if (getArmyQueueCount(buildingType) >= 1 && onlyOne) {
                refusal = "W20027";
            } else if (onlyOne && BarrackData::getAllCount(buildingType) >= 1) {
                refusal = "W20029";
            }
            break;
        case BuildingType::kHospital: {
            const auto hospital = GameUser::getInstance()->getHospitalData();
            // Healing holds back only the last hospital, but wounded soldiers hold back any of
            // them.
            if (busyQueuesCount(queue::kHospital) >= 1 && onlyOne) {
                refusal = "W20031";
            } else if (hospital && hospital->hasInjuredSoldiers()) {
                refusal = "W20030";
            }
            break;
        }
        case BuildingType::kIronSmith:
            if (busyQueuesCount(queue::kForge) >= 1) refusal = "W20028";
            break;
        default: break;
    }
    if (refusal.empty()) return true;
    // The dialog opens in a later step on the main thread, after this method has returned, so the
    // text is captured by value.
    controller::later(this, [refusal] { controller::alert(controller::kNoticeTitle, refusal); });
    return false;
}

// With no idle queue it offers to speed up the one that ends first, and returns false.
bool BuildingController::checkIfCanUseBuildingQueue() {
    BuildingDataManager* city = BuildingDataManager::getInstance();
    if (city->hasIdleBuildingQueue()) return true;
    std::shared_ptr<BuildingQueue> first;
    for (const auto& [id, queue] : city->getBuildingQueues()) {
        // Keeps the busy queue with the smallest end time: of queues ending at 500, 300 and 400
        // the one at 300 is offered, as the cheapest wait to shorten.
        if (queue && queue->isBusy() && (!first || queue->getEndTime() < first->getEndTime())) first = queue;
    }
    // Without a busy queue that has a valid id and end time there is nothing to offer, so the
    // caller may go on.
    if (!first || first->getId() <= 0 || first->getEndTime() <= 0) return true;
    const auto queue = city->getBuildingQueue(first->getId());
    const auto building = queue ? city->getBuilding(queue->getBuildingId()) : nullptr;
    const auto desc = building ? BuildingConfigManager::getInstance()->getBuildingDesc(building->getItemId()) : nullptr;
    if (!desc) return true;
    std::string title;
    std::string message;
    // The texts speak of ongoing work, so they are filled only for construction, upgrade or
    // removal; in any other status both stay empty.
    if (isBuildingStatusBusy(building->getStatus())) {
        title = tr("A10005");
        message = tr("A1400101", tr(desc->getName()));
    }
    // Both closures hold the queue by shared pointer, so it is still there when the player
    // confirms, however late that is.
    controller::later(this, [this, title, message, queue] {
        controller::confirm(title, message,
                            [this, queue] { showBoostLater(this, queue, UserManager::kConstructionQueue, "201800"); });
    });
    return false;
}

// There is a single forge queue, so no search is needed: if it is busy, the boost offer is for
// that one.
bool BuildingController::checkIfCanUseForgeQueue() {
    const auto forge = EquipmentDataManager::getInstance()->getEquipmentForgeQueue();
    if (!forge || !forge->isBusy()) return true;
    controller::confirm(
        "142208", "142209", [this, forge] { showBoostLater(this, forge, UserManager::kForgeQueue, "201806"); },
        "B100002", controller::kCancel);
    return false;
}

void BuildingController::showBuildingLayer(int32_t type) {
    // The buildings that the More screen opens by type, and what it says while the city has none. The casino's entry
    // is always offered, so a tap on it before the casino stands says why nothing opens.
    static constexpr std::pair<int32_t, const char*> kNoneYet[] = {{BuildingType::kGoldMine, "W20046"},
                                                                   {BuildingType::kCasino, "no_casino_yet"}};
    // Of several buildings of the type, the highest opens.
    const auto building = Building::getHighestLevelBuilding(type);
    if (building) {
        showBuildingLayer(building);
        return;
    }
    // An absent type that isn't in the table opens nothing and says nothing.
    for (const auto& [absent, text] : kNoneYet) {
        if (absent == type) controller::alert(controller::kNoticeTitle, text);
    }
}

void BuildingController::showBuildingLayer(const std::shared_ptr<Building>& building) {
    MainScene* scene = controller::mainScene();
    if (building && scene) scene->showNewBuildingLayer(building, false);
}

void BuildingController::showTechResearchLayer(int32_t scienceId) {
    MainScene* scene = controller::mainScene();
    if (!scene) return;
    const auto science = ConfigManager::getInstance()->getScienceDesc(scienceId);
    BuildingResearchLayer* research = scene->getBuildingResearchLayer();
    if (!science || !research) return;
    // The layer is moved to the science before it is shown, so that it opens on the right tab. An
    // unknown science leaves the screen as it is.
    research->gotoSpecialTech(science->getTab(), scienceId, nullptr);
    scene->showBuildingResearchLayer();
}

// A locked building always shows its tip, ahead of the rules by type; an open one shows it only
// when something waits there, such as an idle research queue or wounded soldiers.
bool BuildingController::canShowBuildingTip(int32_t, int32_t type) {
    if (isBuidingLocked(type)) return true;
    switch (type) {
        case BuildingType::kAcademy: return BuildingDataManager::getInstance()->hasIdleResearchQueue();
        case BuildingType::kHospital: return GameUser::getInstance()->hasInjuredSoldiers();
        case BuildingType::kPrison: return GameUser::getInstance()->hasCapturedGenerals();
        default: return false;
    }
}

std::string BuildingController::getBuildingTipImage(int32_t type) { return valueOf(kTipImages, type); }

// Appears while the deposit is idle or finished, that is, when the player can act, and only with
// the "coffer_type" function closed.
bool BuildingController::canShowBuildingTipArmature(int32_t type) {
    return !FunctionDesc::isOpen("coffer_type") &&
           goldStoreShows(type, [](const GoldStoreDepositData& record) { return !record.isProcessing(); });
}

bool BuildingController::canShowBuildingTopZzzArmature(int32_t type) {
    return goldStoreShows(type, [](const GoldStoreDepositData& record) { return record.isIdle(); });
}

bool BuildingController::canShowBuildingTopProgressArmature(int32_t type) {
    return goldStoreShows(type, [](const GoldStoreDepositData& record) { return record.isProcessing(); });
}

bool BuildingController::canShowBuildingFinishedArmature(int32_t type) {
    return goldStoreShows(type, [](const GoldStoreDepositData& record) { return record.isFinished(); });
}

std::string BuildingController::getBuildingTipArmature(int32_t type) { return valueOf(kTipArmatures, type); }

// Follows the deposit's state: "coffers1" when there is no record or it is idle, "coffers2" when
// it is finished, and an empty name while it is processing.
std::string BuildingController::getBuildingTipAnimation(int32_t type) {
    if (type != BuildingType::kGoldStore) return "";
    const auto record = deposit();
    if (!record || record->isIdle()) return "coffers1";
    return record->isFinished() ? "coffers2" : "";
}

// Adds up the level's effects that the resource's tier names as base production, then applies the
// player's rate. With entries "7;100" and "8;50", base effects 7 and 8 and a rate of 1.5, the
// result is 225.
int32_t BuildingController::getBuildingProduction(const std::shared_ptr<Building>& building, int32_t resourceType) {
    const auto tier = ResourceTierConfig::getResourceTierConfig(resourceType);
    const auto level = building ? building->getBuildingConfig() : nullptr;
    if (!tier || !level) return 0;
    std::map<int32_t, int64_t> effects;
    for (const std::string& entry : level->effectList) {
        const std::vector<std::string> parts = string_split(entry, ";");
        // An entry without an amount is skipped, since parts[1] would not exist.
        if (parts.size() < 2) continue;
        // emplace keeps the first amount if a level lists the same effect twice.
        effects.emplace(string_to_long(parts[0]), string_to_long(parts[1]));
    }
    int64_t sum = 0;
    for (const int32_t effect : tier->getEffectProductionBase()) {
        if (const auto found = effects.find(effect); found != effects.end()) sum += found->second;
    }
    const auto resources = GameUser::getInstance()->getResource();
    // Without resource data the rate is 0, and so is the production.
    const double rate = resources ? resources->getResourceProductivityRate(resourceType) : 0;
    return static_cast<int32_t>(static_cast<double>(sum) * rate);
}

std::vector<std::shared_ptr<GameMaterialData>> BuildingController::getSortedMaterialData() {
    // The unary plus turns the lambda into a function pointer. The helper's Desc type is deduced
    // from that pointer's return type, which a bare lambda would not allow.
    return sortedByKind<GameMaterialData>(
        EquipmentDataManager::getInstance()->getMaterialDatas(),
        +[](const GameMaterialData& entry) { return MaterialDesc::getMaterialDesc(entry.getMaterialId()); });
}

std::vector<std::shared_ptr<GemData>> BuildingController::getSortedGemData() {
    return sortedByKind<GemData>(
        EquipmentDataManager::getInstance()->getGemDatas(),
        +[](const GemData& entry) { return GemConfig::getGemConfig(entry.getGemId()); });
}

void BuildingController::doWhenClick(int32_t operationType, int32_t buildingId, int32_t /*position*/,
                                     int32_t extBuildingId) {
    if (!controller::mainScene()) return;
    // The ring's numbers are read here only for the tame bull, so both ids must name it.
    if (buildingId != BuildingType::kTameBull || extBuildingId != BuildingType::kTameBull) return;
    // The end of training is refreshed on each tap; if the record is missing, the value from an
    // earlier tap stays in use.
    if (const auto bull = UserDataManager::getInstance()->tameBullOXData) {
        tameBullTrainingEnd_ = bull->getOX_train_countdown();
    }
    const auto training = ConfigManager::getInstance()->getDataConfig("new_monster");
    const auto work = ConfigManager::getInstance()->getDataConfig("new_monster_work");
    // The fallbacks switch a button off when its row is missing: a price of 0 ends gold training,
    // an item id of -1 opens no window, and an amount of 0 produces nothing.
    const auto price = training ? static_cast<int64_t>(training->getValue("k4")) : 0;
    const auto itemId = training ? static_cast<int32_t>(training->getValue("k6")) : -1;
    const auto firstAmount = work ? static_cast<int32_t>(work->getValue("k2")) : 0;
    const auto secondAmount = work ? static_cast<int32_t>(work->getValue("k4")) : 0;
    const auto produce = [](int32_t amount) {
        if (amount < 1) return;
        // The request goes out first, then the ring is told to change.
        UserManager::getInstance()->doAfterTameBullOXProductResource(amount);
        notify(note::kGuideUiBuildingOperateHideOrShow);
    };
    switch (operationType) {
        case ring::kTraining:
            // An end of 0 means no training is running. Otherwise the button answers with a notice
            // until the server's time reaches the end; at that very second training is allowed
            // again.
            if (tameBullTrainingEnd_ > 0 && server_timestamp() < tameBullTrainingEnd_) {
                UIManager::getInstance()->showInfo("torture_not_available", Value(ValueMap()));
            } else {
                // The argument tells the two ways apart: 0 for this training, 1 for the one paid
                // with gold.
                controller::confirm("A600006", tr("A20025"),
                                    [] { UserManager::getInstance()->doAfterTameBullOXTraining(0); });
            }
            break;
        case ring::kGoldTraining: {
            if (price < 1) break;
            const auto village = GameUser::getInstance()->getVillage();
            // The balance is checked before the question is asked, so a player who can't pay sees
            // the notice and not the dialog. Without a village the balance counts as too low.
            if (village && village->getDiamond() >= static_cast<double>(price)) {
                controller::confirm("A600006", tr("A20026"),
                                    [] { UserManager::getInstance()->doAfterTameBullOXTraining(1); });
            } else {
                UIManager::getInstance()->showInfo("deposit_less_100", Value(ValueMap()));
            }
            break;
        }
        case ring::kItemTraining:
            if (itemId > 0)
                TameBullTrainingItemWindow::showUseItemTrainingWindow(TameBullTrainingItemWindow::kItem, itemId);
            break;
        case ring::kFirstProduction: produce(firstAmount); break;
        case ring::kSecondProduction: produce(secondAmount); break;
        default: break;
    }
}

void BuildingController::onBuildingUpdated(engine::Payload payload) {
    const auto* push = payload.as<ValueMap>();
    // A push without a map is ignored, and the window stays away during a tutorial, which it would
    // cover.
    if (!push || NewTutorialConfig::isInEnforcedTutorial()) return;
    if (TutorialUIManager::getInstance()->isSteping()) return;
    if (!hasBuilding(BuildingType::kHeadquarters) ||
        !BuildingConfigManager::getInstance()->getBuildingDesc(BuildingType::kHeadquarters)) {
        return;
    }
    // The level is taken from the push, not from the building's record.
    if (try_get_int_value(*push, "level") <= kLevelWithoutWindow) return;
    auto* window = BuildingUpdateWindow::create();
    // Leaves before the pending mark is set, because without a window nothing would clear it.
    if (!window) return;
    window->showWindow(*push);
    applyUICameraMask(window);
    // Only a window that opens clears the mark when it closes: the HUD's offers wait for it alone.
    setStrongholdLevelupPending(true);
    WindowController::getInstance()->showWindowInMiddle(window);
}

BuildingController::BuildingController() = default;
BuildingController::~BuildingController() = default;
