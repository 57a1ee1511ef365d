/*
 * Keeps gift records in gifts_ and, beside them, two id lists that give their order. A reply first
 * updates or creates the record, then puts the id into both lists, so an id may stand there twice
 * until a pass removes repeats. An update to a known gift re-sorts realGiftIds_ alone, while
 * removing a spent gift erases its record and its id in both lists.
 */
#include <set>

#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceGiftData.h"

namespace {

/// Where a gift's state sorts: claimable first, then state 1, then 2, then any other.
int32_t statusOrder(AllianceGiftData::GiftStatus status) {
    switch (status) {
        case AllianceGiftData::kClaimable: return 0;
        case 1: return 1;
        case 2: return 2;
        // kNoStatus (-1) lands here too, so a gift without a known state sorts after states 0 to
        // 2.
        default: return 3;
    }
}

// Repeats are looked for in the source only; ids that the target already holds are neither cleared
// nor compared.
void appendDistinct(const std::vector<int32_t>& from, std::vector<int32_t>& to) {
    std::set<int32_t> seen;
    for (const int32_t id : from) {
        if (seen.insert(id).second) to.push_back(id);
    }
}

}  // namespace

std::shared_ptr<AllianceGiftData> AllianceDataManager::getAllianceGiftData(int32_t id) const {
    const auto found = std::find_if(gifts_.begin(), gifts_.end(), [id](const auto& gift) { return gift.first == id; });
    return found != gifts_.end() ? found->second : nullptr;
}

void AllianceDataManager::addAllianceGiftData(const ValueMap& reply, bool append) {
    if (!isBaseType(reply, "id")) return;
    const int32_t id = try_get_int_value(reply, "id");
    if (auto known = getAllianceGiftData(id)) {
        known->fromValueMap(reply);
    } else {
        gifts_.emplace_back(id, makeRecord<AllianceGiftData>(reply));
    }
    // Runs for a known gift too, which is how an id comes to be listed twice.
    addGiftId(id, append);
}

void AllianceDataManager::addAllianceGiftDatas(const ValueVector& list) {
    guard_([&] {
        for (const Value& gift : list) addAllianceGiftData(gift.isMap() ? gift.asValueMap() : ValueMap{}, true);
        removeRepeatGiftId();
        removeRealRepeatGiftId();
    });
}

void AllianceDataManager::updateAllianceGiftData(const ValueMap& reply) {
    if (!isBaseType(reply, "id")) return;
    const int32_t id = try_get_int_value(reply, "id");
    const auto gift = getAllianceGiftData(id);
    if (!gift) return;
    gift->fromValueMap(reply);
    // Gifts that no record describes go last, so that the order is a total one.
    const auto key = [this](int32_t giftId) {
        const auto record = getAllianceGiftData(giftId);
        return record ? std::tuple(0, statusOrder(record->getStatus()), record->getExpireTime())
                      : std::tuple(1, 0, int64_t{0});
    };
    // A claimable gift expiring at 9000 has the key (0, 0, 9000) and goes before one in state 1
    // expiring at 1000, key (0, 1, 1000); equal keys keep their order.
    std::stable_sort(realGiftIds_.begin(), realGiftIds_.end(), [&](int32_t a, int32_t b) { return key(a) < key(b); });
    if (!realGiftIds_.empty() && std::ssize(realGiftIds_) != getGiftsCount() && realGiftIds_.back() == id)
        removeRealGiftId(id);
}

// An id below 1 removes every recorded gift that is not claimable; otherwise only the gift with
// that id goes, and only if it is not claimable.
void AllianceDataManager::removeInvalidGiftData(int32_t id) {
    std::set<int32_t> removed;
    std::erase_if(gifts_, [&](const auto& gift) {
        const bool invalid = gift.second && gift.second->getStatus() != AllianceGiftData::kClaimable &&
                             (id < 1 || gift.second->getId() == id);
        if (invalid) removed.insert(gift.first);
        return invalid;
    });
    for (const int32_t giftId : removed) {
        removeGiftId(giftId);
        removeRealGiftId(giftId);
    }
}

void AllianceDataManager::removeAllGiftIds() {
    gifts_.clear();
    giftIds_.clear();
    realGiftIds_.clear();
}

void AllianceDataManager::addGiftId(int32_t id, bool append) {
    giftIds_.insert(append ? giftIds_.end() : giftIds_.begin(), id);
    realGiftIds_.insert(append ? realGiftIds_.end() : realGiftIds_.begin(), id);
}

void AllianceDataManager::removeGiftId(int32_t id) { std::erase(giftIds_, id); }

void AllianceDataManager::removeRealGiftId(int32_t id) { std::erase(realGiftIds_, id); }

void AllianceDataManager::removeRepeatGiftId() {
    std::vector<int32_t> ids;
    appendDistinct(giftIds_, ids);
    giftIds_ = std::move(ids);
}

// Walks backwards so that the last of the repeats stays, where giftIds_ keeps the first: 5, 7, 5
// becomes 7, 5 here and 5, 7 there.
void AllianceDataManager::removeRealRepeatGiftId() {
    std::vector<int32_t> ids;
    appendDistinct({realGiftIds_.rbegin(), realGiftIds_.rend()}, ids);
    realGiftIds_.assign(ids.rbegin(), ids.rend());
}

void AllianceDataManager::getGiftIds(std::vector<int32_t>& ids) const { appendDistinct(giftIds_, ids); }

void AllianceDataManager::getRealGiftIds(std::vector<int32_t>& ids) const { appendDistinct(realGiftIds_, ids); }
