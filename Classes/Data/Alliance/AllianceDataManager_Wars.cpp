// The data manager's wars, statistics, news, the shop's history and favourites, and the embassy's reinforcements.

#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Data/Alliance/AllianceReinforceData.h"
#include "Classes/Data/Alliance/AllianceStatistics.h"
#include "Classes/Data/Alliance/AllianceWarData.h"

namespace {

// Non-maps share one static empty map, so the returned reference does not point at a temporary.
const ValueMap& asMap(const Value& value) {
    static const ValueMap kEmpty;
    return value.isMap() ? value.asValueMap() : kEmpty;
}

}  // namespace

void AllianceDataManager::resetSearchPageData() {
    // A new object drops the held pages, counters and search words together.
    guard_([&] { searchPage_ = std::make_shared<AllianceSearchPageData>(); });
}

std::shared_ptr<AllianceWarDetail> AllianceDataManager::getWarDetailData(int32_t id) const {
    return warDetailPage_ ? warDetailPage_->getWarDetail(id) : nullptr;
}

// Statistics are keyed by the alliance's id as text; a later reply for the same alliance goes to
// the same entry.
void AllianceDataManager::addAllianceStatistics(const ValueMap& reply) {
    if (!isBaseType(reply, "alliance_id")) return;
    guard_([&] { updateRecord(statistics_[try_get_string_value(reply, "alliance_id")], reply); });
}

std::shared_ptr<AllianceStatistics> AllianceDataManager::getStatistics(const std::string& allianceId) const {
    const auto found = statistics_.find(allianceId);
    // Unlike the lookups that give null, this hands out a blank record for an unknown alliance; it
    // is not stored, so changes to it are lost.
    return found != statistics_.end() ? found->second : std::make_shared<AllianceStatistics>();
}

void AllianceDataManager::addNews(const ValueMap& reply) {
    guard_([&] {
        setNewsCount(try_get_int_value(reply, "item_count"));
        setNewsCurrentPage(try_get_int_value(reply, "page"));
        setNewsPerPage(try_get_int_value(reply, "per_page_limit"));
        forEachValueMapVector(reply, "news_list", [&](const ValueMap& entry) {
            // Pages add up in news_, as nothing is cleared here; an entry with a known id replaces
            // the former record instead of updating it.
            news_[try_get_int_value(entry, "id")] = makeRecord<AllianceNewsData>(entry);
        });
    });
}

void AllianceDataManager::addPurchaseHistories(const ValueVector& list) {
    guard_([&] {
        // Each list replaces the history; filling the old one further would repeat purchases,
        // since addPurchaseHistory appends without looking for an earlier one.
        purchases_ = std::make_shared<PurchaseHistories>();
        for (const Value& entry : list) addPurchaseHistory(asMap(entry));
    });
}

void AllianceDataManager::addPurchaseHistory(const ValueMap& reply) {
    purchases_->push_back(makeRecord<AllianceShopPurchaseHistory>(reply));
}

std::shared_ptr<FavoriteAllianceItem> AllianceDataManager::getFavoriteItem(int32_t itemId) const {
    const auto found = favourites_->find(itemId);
    return found != favourites_->end() ? found->second : nullptr;
}

void AllianceDataManager::addFavoriteItems(const ValueVector& list) {
    guard_([&] {
        favourites_ = std::make_shared<RecordMap<FavoriteAllianceItem>>();
        for (const Value& entry : list) addFavoriteItem(asMap(entry));
    });
}

void AllianceDataManager::addFavoriteItem(const ValueMap& reply) {
    // Keyed by item id, so an item listed twice ends up as one favourite.
    if (isBaseType(reply, "item_id")) updateRecord((*favourites_)[try_get_int_value(reply, "item_id")], reply);
}

// Builds a new table on each call, but the records in it are shared with wars_: a later
// updateAllianceWarData shows through, a war added or removed afterwards does not.
std::shared_ptr<RecordMap<AllianceWarData>> AllianceDataManager::getAllianceWarDatas(WarTag tag) const {
    auto side = std::make_shared<RecordMap<AllianceWarData>>();
    for (const auto& [id, war] : *wars_) {
        if (war->getWarTag() == tag) side->emplace(id, war);
    }
    return side;
}

std::shared_ptr<AllianceWarData> AllianceDataManager::getAllianceWarData(int32_t id) const {
    const auto found = wars_->find(id);
    return found != wars_->end() ? found->second : nullptr;
}

void AllianceDataManager::addAllianceWarDatas(const ValueVector& list) {
    guard_([&] {
        auto wars = std::make_shared<RecordMap<AllianceWarData>>();
        for (const Value& entry : list) {
            const ValueMap& war = asMap(entry);
            if (isBaseType(war, "id")) updateRecord((*wars)[try_get_int_value(war, "id")], war);
        }
        // Set only after the whole list is read, so an exception on the way leaves the former wars
        // in place.
        wars_ = wars;
    });
}

void AllianceDataManager::addAllianceWarData(const ValueMap& reply) {
    if (!isBaseType(reply, "id")) return;
    guard_([&] { updateRecord((*wars_)[try_get_int_value(reply, "id")], reply); });
}

// Refreshes a war already held and ignores an unknown id, where addAllianceWarData would create
// it.
void AllianceDataManager::updateAllianceWarData(const ValueMap& reply) {
    if (!isBaseType(reply, "id")) return;
    guard_([&] {
        if (auto war = getAllianceWarData(try_get_int_value(reply, "id"))) war->fromValueMap(reply);
    });
}

void AllianceDataManager::removeAllianceWarData(int32_t id) {
    // Erasing an id that is not held does nothing.
    guard_([&] { wars_->erase(id); });
}

void AllianceDataManager::addReinforceData(const ValueMap& reply) {
    guard_([&] {
        if (!reinforce_) reinforce_ = std::make_shared<AllianceReinforceData>();
        reinforce_->fromValueMap(reply);
    });
}
