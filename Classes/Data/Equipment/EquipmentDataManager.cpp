/*
 * Holds the player's forge goods in maps of shared records and answers questions about them. A
 * list from the server empties its map and then sends its rows through the same method as a single
 * update, which refills a held record in place or makes a new one. Equipment is held under two
 * keys, by record id and by configuration row, and both maps point at the same records. Sorting
 * and recipe checks look up the configuration tables at the time of the call.
 */
#include "Classes/Data/Equipment/EquipmentDataManager.h"

#include <algorithm>

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Constants/Containers.h"

using game::map::getOrDefault;

namespace {

/// Orders by a row's number, highest first, and puts what has no row last, then by id: a total order.
template <class Rank>
bool comesBefore(int32_t leftId, int32_t rightId, Rank rank) {
    const std::optional<int64_t> left = rank(leftId);
    const std::optional<int64_t> right = rank(rightId);
    // With ranks 5 and 3, the id of rank 5 comes first. With 5 and no rank, the ranked id comes
    // first, whatever the ids are. With 5 and 5, or with two missing ranks, the smaller id comes
    // first. Two different ids therefore never tie, and the sorted result does not depend on the
    // order of the input.
    if (left.has_value() != right.has_value()) return left.has_value();
    if (left != right) return left > right;
    return leftId < rightId;
}

// An empty optional, and not 0, marks an id without a row, so that a row whose type order is 0
// still sorts ahead of it.
std::optional<int64_t> typeOrderOf(int32_t equipmentId) {
    const auto row = EquipmentConfig::getEquipmentConfig(equipmentId);
    return row ? std::optional<int64_t>(row->getTypeOrder()) : std::nullopt;
}

std::optional<int64_t> colorOf(int32_t materialId) {
    const auto desc = MaterialDesc::getMaterialDesc(materialId);
    return desc ? std::optional<int64_t>(desc->getColor()) : std::nullopt;
}

}  // namespace

// Stacks are keyed by their kind and not by the record's "id". A map without the kind key is
// ignored. A held stack is refilled in place, so whoever keeps its pointer sees the new values.
template <class Record>
void addStack(const Guard& guard, RecordMap<Record>& stacks, const ValueMap& map, std::string_view kindKey) {
    if (!containsKey(map, kindKey)) return;
    const int32_t kind = try_get_int_value(map, kindKey);
    auto stack = guard([&] { return getOrDefault(stacks, kind); });
    if (!stack) stack = std::make_shared<Record>();
    stack->fromValueMap(map);
    guard([&] { stacks.emplace(kind, stack); });
}

template <class Record>
void replaceStacks(const Guard& guard, RecordMap<Record>& stacks, const ValueVector& list, std::string_view kindKey) {
    // Clearing drops the manager's own pointers. The rows that follow get new records, so a stack
    // that was handed out before keeps its old values and no longer follows the server.
    guard([&] { stacks.clear(); });
    forEachValueMapVector(list, [&](const ValueMap& map) { addStack(guard, stacks, map, kindKey); });
}

// Shared by the constructor and resetAllData. It takes no guard itself; resetAllData calls it from
// inside its guarded block.
void EquipmentDataManager::doInit() {
    forgeQueue_ = std::make_shared<EquipmentForgeQueue>();
    equipments_.clear();
    equipmentsByType_.clear();
    materials_.clear();
    gems_.clear();
}

// Leaves the forge queue null until doInit makes a new one; in between, addEquipmentForgeQueue
// drops what it is given.
void EquipmentDataManager::doDestory() {
    forgeQueue_.reset();
    equipments_.clear();
    equipmentsByType_.clear();
    materials_.clear();
    gems_.clear();
}

void EquipmentDataManager::resetAllData() {
    guard_([&] {
        // The order matters: doDestory lets go of the queue and doInit puts an empty one in its
        // place. Run the other way round, the manager would be left without a queue.
        doDestory();
        doInit();
        // Another account's cores, pieces and formulas must not show after a new login.
        cores_.clear();
        pieces_.clear();
        ownedMagicFormulaIds.clear();
    });
}

std::shared_ptr<EquipmentForgeQueue> EquipmentDataManager::getEquipmentForgeQueue() const {
    return guard_([&] { return forgeQueue_; });
}

void EquipmentDataManager::addEquipmentForgeQueue(const ValueMap& queue) {
    if (const auto forge = getEquipmentForgeQueue()) forge->fromValueMap(queue);
}

void EquipmentDataManager::addEquipmentDatas(const ValueVector& equipments) {
    guard_([&] {
        // Both maps are emptied together, or the index by row would go on listing pieces that the
        // player no longer has.
        equipments_.clear();
        equipmentsByType_.clear();
    });
    forEachValueMapVector(equipments, [&](const ValueMap& equipment) { addEquipmentData(equipment); });
}

// A map without "id" is ignored. For example, id 7 with equipment_id 120 ends up in equipments_
// under 7 and in the group of row 120 under 7, as one shared record.
void EquipmentDataManager::addEquipmentData(const ValueMap& map) {
    if (!containsKey(map, "id")) return;
    auto equipment = getEquipmentData(try_get_int_value(map, "id"));
    if (!equipment) equipment = std::make_shared<EquipmentData>();
    equipment->fromValueMap(map);
    guard_([&] {
        equipments_.emplace(equipment->getId(), equipment);
        auto& sameRow = equipmentsByType_[equipment->getEquipmentId()];
        // The index operator makes a null entry for a row that is seen for the first time, so its
        // group has to be created before use.
        if (!sameRow) sameRow = std::make_shared<EquipmentsById>();
        sameRow->emplace(equipment->getId(), equipment);
    });
}

std::shared_ptr<EquipmentData> EquipmentDataManager::getEquipmentData(int32_t id) const {
    return guard_([&] { return getOrDefault(equipments_, id); });
}

// Null when no piece of that row has been added. The group is the manager's own map and not a
// copy, so pieces added to it later show up in it too.
std::shared_ptr<EquipmentDataManager::EquipmentsById> EquipmentDataManager::getEquipmentDatasByType(
    int32_t equipmentId) const {
    return guard_([&] { return getOrDefault(equipmentsByType_, equipmentId); });
}

// Changes the shared records themselves; ids that are not held are skipped.
void EquipmentDataManager::resetEquipmentDatasNewFlag(const ValueVector& ids) {
    for (const Value& id : ids) {
        if (const auto equipment = getEquipmentData(id.asInt())) equipment->setNewFlag(0);
    }
}

void EquipmentDataManager::addMaterialDatas(const ValueVector& list) {
    replaceStacks(guard_, materials_, list, "material_id");
}
void EquipmentDataManager::addMaterialData(const ValueMap& map) { addStack(guard_, materials_, map, "material_id"); }
std::shared_ptr<GameMaterialData> EquipmentDataManager::getMaterialData(int32_t materialId) const {
    return guard_([&] { return getOrDefault(materials_, materialId); });
}

void EquipmentDataManager::addGemDatas(const ValueVector& list) { replaceStacks(guard_, gems_, list, "gem_id"); }
void EquipmentDataManager::addGemData(const ValueMap& map) { addStack(guard_, gems_, map, "gem_id"); }
std::shared_ptr<GemData> EquipmentDataManager::getGemData(int32_t gemId) const {
    return guard_([&] { return getOrDefault(gems_, gemId); });
}

void EquipmentDataManager::addPieceDatas(const ValueVector& list) { replaceStacks(guard_, pieces_, list, "piece_id"); }
void EquipmentDataManager::addPieceData(const ValueMap& map) { addStack(guard_, pieces_, map, "piece_id"); }
std::shared_ptr<PieceData> EquipmentDataManager::getPieceData(int32_t pieceId) const {
    return guard_([&] { return getOrDefault(pieces_, pieceId); });
}

void EquipmentDataManager::addCoreDatas(const ValueVector& list) { replaceStacks(guard_, cores_, list, "core_id"); }
void EquipmentDataManager::addCoreData(const ValueMap& map) { addStack(guard_, cores_, map, "core_id"); }
std::shared_ptr<CoreData> EquipmentDataManager::getCoreData(int32_t coreId) const {
    return guard_([&] { return getOrDefault(cores_, coreId); });
}

void EquipmentDataManager::setReleasedEquipments(const ValueVector& ids) {
    releasedEquipments_.clear();
    for (const Value& id : ids) releasedEquipments_.push_back(id.asInt());
    // The order is worked out once, here. A configuration row that arrives later does not move its
    // id until the next call.
    std::ranges::sort(releasedEquipments_,
                      [](int32_t left, int32_t right) { return comesBefore(left, right, typeOrderOf); });
}

// The sum is 64-bit because the counts are 32-bit: two stacks of 2,000,000,000 already pass the
// 32-bit limit. A material without a description has no type and is left out.
int64_t EquipmentDataManager::getMaterialsNum(int32_t materialType) const {
    int64_t sum = 0;
    for (const auto& [id, stack] : materials_) {
        const auto desc = MaterialDesc::getMaterialDesc(id);
        if (desc && desc->getType() == materialType) sum += stack->getMaterialNums();
    }
    return sum;
}

bool EquipmentDataManager::hasAllMaterials(int32_t equipmentId) const {
    const auto row = EquipmentConfig::getEquipmentConfig(equipmentId);
    // A piece without a row has no known recipe, so it counts as one that cannot be made.
    if (!row) return false;
    VERIFY(row->getMaterial().size() == row->getNum().size());
    return row->isCoveredBy(getOwnedMaterialCounts());
}

std::map<int32_t, int64_t> EquipmentDataManager::getOwnedMaterialCounts() const {
    std::map<int32_t, int64_t> counts;
    for (const auto& [id, stack] : materials_) counts[id] += stack->getMaterialNums();
    return counts;
}

// Returns a snapshot, so later changes to the stacks do not reach it. Stacks with a count of 0 are
// listed as well.
std::vector<EquipmentDataManager::AvailableMaterial> EquipmentDataManager::getSortedAvailableMaterials() const {
    std::vector<AvailableMaterial> available;
    for (const auto& [id, stack] : materials_) available.push_back({id, stack->getMaterialNums()});
    std::ranges::sort(available, [](const AvailableMaterial& left, const AvailableMaterial& right) {
        return comesBefore(left.materialId, right.materialId, colorOf);
    });
    return available;
}

// The queue must exist from the start, because init() does nothing and updates are dropped while
// the queue is null.
EquipmentDataManager::EquipmentDataManager() { doInit(); }
EquipmentDataManager::~EquipmentDataManager() = default;
