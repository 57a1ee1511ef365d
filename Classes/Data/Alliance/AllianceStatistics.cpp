/*
 * Reads alliance statistics, news entries and marked shop items from reply maps, and answers for
 * AllianceNewsDesc what a news entry shows. A news entry unpacks its nested parameters while it is
 * read, and the description methods work from those. A null entry counts as one without parameters
 * and with title id 0.
 */
#include "Classes/Data/Alliance/AllianceStatistics.h"

#include "Classes/Config/Alliance/AllianceNewsDesc.h"

namespace {

ValueVector paramsOfNews(const std::shared_ptr<AllianceNewsData>& news) {
    return news ? news->getLocalParams() : ValueVector();
}

}  // namespace

void AllianceStatistics::fromValueMap(const ValueMap& map) {
    Id_ = try_get_string_value(map, "alliance_id");
    if (containsKey(map, "statistics")) {
        Original_ = try_get_value_map(map, "statistics");
        Statistics_.readFields(Original_);
    }
    // Unlike the statistics, the list is emptied whatever the reply holds, so rows of two replies
    // never mix.
    PowerList_.clear();
    forEachValueMapVector(map, "power_list", [&](const ValueMap& row) {
        PowerList_.push_back({try_get_string_value(row, "id"), try_get_string_value(row, "nickname"),
                              try_get_longlong_value(row, "power")});
    });
}

void AllianceNewsData::fromValueMap(const ValueMap& map) {
    readFields(map);
    // Both values come out of Params_, so readFields has to run first.
    LocalParams_ = try_get_value_vector(Params_, "local_params");
    KingdomTitleId_ = try_get_int_value(Params_, "kingdom_title_id");
}

void FavoriteAllianceItem::fromValueMap(const ValueMap& map) {
    readFields(map);
    if (!containsKey(map, "subscribe_nickname")) return;
    Nicknames_.clear();
    for (const Value& nickname : try_get_value_vector(map, "subscribe_nickname"))
        Nicknames_.push_back(nickname.asString());
}

std::string AllianceNewsDesc::getIcon(const std::shared_ptr<AllianceNewsData>& news) const {
    const int32_t titleId = news ? news->getKingdomTitleId() : 0;
    return iconFor(paramsOfNews(news), titleId);
}

ValueVector AllianceNewsDesc::getLocalParams(const std::shared_ptr<AllianceNewsData>& news) const {
    return localized(paramsOfNews(news));
}

std::string AllianceNewsDesc::getDescription(const std::shared_ptr<AllianceNewsData>& news) const {
    return textFor(paramsOfNews(news));
}
