/*
 * Keeps, for each resource, the amount the server has confirmed as protected and the amount the
 * panel shows. Server lists update the confirmed amount, and opening the panel copies it over the
 * shown one. While the player moves a slider, dataChange keeps the sum of the shown amounts within
 * the capacity, and save sends those amounts. The panel receives the same record objects that are
 * held here, so a change on either side is seen by both.
 */
#include "Classes/Controller/WarehouseDataController.h"

#include <cmath>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Building/WareHouseData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/Building/BuildingHandlers.h"
#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/Plugin/SFSClient.h"

namespace {

constexpr char kSaveReply[] = "esrp";
constexpr int32_t kCapacityEffect = 2030;
constexpr int32_t kCapacityPercentEffect = 2039;
// Resources of this tier type are never protected.
constexpr int32_t kUnprotectedTierType = 6;

std::shared_ptr<UserResourceData> resources() { return GameUser::getInstance()->getResource(); }

}  // namespace

WarehouseDataController::~WarehouseDataController() {
    // Destruction also has to work when there is no handler registry.
    if (auto* handlers = ExtensionHandler::findInstance()) handlers->removeHandler(kSaveReply);
}

void WarehouseDataController::init() {
    records_.clear();
    ExtensionHandler::getInstance()->addHandler(kSaveReply, std::make_shared<BuildingWarehouseSaveHandler>());
}

std::shared_ptr<WareHouseData> WarehouseDataController::getData(int32_t resourceId) const {
    const auto found = records_.find(resourceId);
    return found == records_.end() ? nullptr : found->second;
}

void WarehouseDataController::addNewData(const std::shared_ptr<NewResourceInfo>& info) {
    if (!info) return;
    const int32_t id = info->getResourceID();
    const auto tier = ResourceTierConfig::getResourceTierConfig(id);
    // This test comes before the map is touched, because the indexing below inserts an entry. The
    // loops over the records rely on no entry being null.
    if (!tier || tier->getType() == kUnprotectedTierType) return;
    auto& record = records_[id];
    // A known record keeps its shown and confirmed amounts; only the open state and the amount
    // held are refreshed.
    if (!record) {
        record = std::make_shared<WareHouseData>();
        record->setResourceId(id);
        record->setCurrentShowNum(0);
        record->setCurrentRealNum(0);
    }
    record->setIsOpen(info->isWareHouseOpen());
    const auto held = resources();
    record->setMaxNum(held ? held->getUserResource(id) : 0);
}

void WarehouseDataController::fromValueVector(const ValueVector& list) {
    for (const Value& entry : list) {
        if (!entry.isMap()) continue;
        const ValueMap& map = entry.asValueMap();
        updateInfo(try_get_int_value(map, "rss_id"), static_cast<int64_t>(try_get_double_value(map, "rss_protect")));
    }
}

void WarehouseDataController::updateInfo(int32_t resourceId, int64_t protectedAmount) {
    if (!records_.contains(resourceId)) {
        // A resource without a record gets one first. If none can be made, the amount is dropped.
        if (const auto held = resources()) addNewData(held->getReourceById(resourceId));
    }
    // The shown amount stays as it is until the panel is opened again.
    if (const auto record = getData(resourceId)) record->setCurrentRealNum(protectedAmount);
}

void WarehouseDataController::getDataAndResetStatusWhenOpenPanel(std::vector<std::shared_ptr<WareHouseData>>& out) {
    out.clear();
    if (const auto held = resources()) {
        for (const auto& resource : held->getAllShowResource(false)) addNewData(resource);
    }
    for (const auto& [id, record] : records_) {
        record->setCurrentShowNum(record->getCurrentRealNum());
        out.push_back(record);
    }
}

// Expects the moved slider's new amount to be in its record already, then shrinks the others to
// make room for it.
void WarehouseDataController::dataChange(int32_t resourceId) {
    const auto moved = getData(resourceId);
    if (!moved) return;
    const int64_t cap = getMaxStoreNum();
    // With its own amount capped, the others together can always give up what is too much.
    if (moved->getCurrentShowNum() > cap) moved->setCurrentShowNum(cap);
    int64_t others = 0;
    for (const auto& [id, record] : records_) {
        if (id != resourceId) others += record->getCurrentShowNum();
    }
    const int64_t own = moved->getCurrentShowNum();
    if (own + others > cap && others > 0) {
        // The others shrink in proportion. With a capacity of 1000, an own amount of 600 and
        // others of 300 and 500, 400 is too much, the ratio is 1 - 400/800 = 0.5, and they become
        // 150 and 250.
        const auto ratio = static_cast<float>(1.0 - (static_cast<double>(own + others - cap) / others));
        int64_t total = own;
        for (const auto& [id, record] : records_) {
            if (id == resourceId) continue;
            record->setCurrentShowNum(std::llround(ratio * static_cast<float>(record->getCurrentShowNum())));
            total += record->getCurrentShowNum();
        }
        // Rounding can leave the sum slightly too high. With a capacity of 100, an own amount of
        // 50 and others of 33, 33 and 34, halving gives 17 each and a sum of 101, so the lowest id
        // drops to 16. A sum that comes out too low is left alone.
        int64_t excess = total - cap;
        for (const auto& [id, record] : records_) {
            if (excess <= 0) break;
            if (id == resourceId) continue;
            const int64_t amount = record->getCurrentShowNum();
            if (amount >= excess) {
                record->setCurrentShowNum(amount - excess);
                break;
            }
            record->setCurrentShowNum(0);
            excess -= amount;
        }
    }
    // Sent even when no other record changed, since the own amount may have been capped.
    notify("warehouseDataChange");
}

// Adds up the shown amounts, including moves that are not saved yet.
int32_t WarehouseDataController::getCurrentProtectTotal() const {
    int32_t total = 0;
    for (const auto& [id, record] : records_) total += static_cast<int32_t>(record->getCurrentShowNum());
    return total;
}

// Worked out anew on each call, so a changed effect counts at once; fractions are cut off.
int32_t WarehouseDataController::getMaxStoreNum() {
    const double base = getConfigEffectValue({kCapacityEffect});
    return static_cast<int32_t>(getConfigPositivePercentEffect(base, {kCapacityPercentEffect}));
}

void WarehouseDataController::save() const {
    ValueMap protect;
    for (const auto& [id, record] : records_) {
        // Closed resources are left out. The confirmed amounts are not touched here.
        if (record->getIsOpen()) protect[std::to_string(id)] = std::to_string(record->getCurrentShowNum());
    }
    SFSClient::getInstance()->send({"srp", ValueMap{{"protect", protect}}, false});
}

WarehouseDataController::WarehouseDataController() = default;
