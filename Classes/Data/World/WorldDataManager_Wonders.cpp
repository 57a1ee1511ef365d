/*
 * Keeps the lists of wonders and the two rankings that the server sends, each replaced as a whole
 * under listMutex_ by readRows. Wonders are stored in the order received and put into configured
 * order when the list is asked for.
 */
#include <algorithm>
#include <limits>

#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Data/World/WonderData.h"
#include "Classes/Data/World/WorldDataManager.h"

namespace {

/// Replaces `rows` with a record for each element, up to the first that has no id, if `needsId`.
template <class Row>
void readRows(const ValueVector& list, std::vector<std::shared_ptr<Row>>& rows, bool needsId) {
    rows = {};
    for (const Value& element : list) {
        const ValueMap& row = element.asValueMap();
        // The break ends the reading, so valid rows after one without an id are left out as well:
        // ids 4, none, 6 give a single record.
        if (needsId && !valuemap_contains_key(row, "id")) break;
        rows.push_back(makeRecord<Row>(row));
    }
}

/// A wonder without a configuration row goes after all those with one.
int32_t orderOf(const WonderInfoData& wonder) {
    const auto config = WonderBattleConfig::getWonderBattleConfig(wonder.getWonderId());
    return config ? config->getOrder() : std::numeric_limits<int32_t>::max();
}

}  // namespace

void WorldDataManager::addWonderInfoDatas(const ValueVector& wonders) {
    listMutex_([&] { readRows(wonders, wonderInfoDatas_, true); });
}

void WorldDataManager::clearWonderInfoDatas() { wonderInfoDatas_ = {}; }

const std::vector<std::shared_ptr<WonderInfoData>>& WorldDataManager::getWonderInfoDatas() {
    // Sorts the stored list itself on each call and returns a reference to it, so a later add or
    // clear changes what the caller sees. Wonders without configuration share the same highest
    // order, and their order among themselves is not fixed.
    std::ranges::sort(wonderInfoDatas_, {}, [](const auto& wonder) { return orderOf(*wonder); });
    return wonderInfoDatas_;
}

std::shared_ptr<WonderInfoData> WorldDataManager::getWonderInfoDataById(int32_t id) const {
    // Compares the record's own id, not the wonder id that orderOf uses for the configuration. The
    // list is not ordered by id, so it is searched from the start; no match gives null.
    const auto found = std::ranges::find(wonderInfoDatas_, id, &WonderInfoData::getId);
    return found == wonderInfoDatas_.end() ? nullptr : *found;
}

void WorldDataManager::addWonderRankDatas(const ValueVector& rows) {
    listMutex_([&] { readRows(rows, wonderRankDatas_, true); });
}

void WorldDataManager::clearWonderRankDatas() { wonderRankDatas_.clear(); }

void WorldDataManager::addSutiationRankDatas(const ValueVector& rows) {
    // These rows may come without an id, so the check is off and the list is read to its end.
    listMutex_([&] { readRows(rows, sutiationRankDatas_, false); });
}
