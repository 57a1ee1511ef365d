/*
 * Turns the server's maps and lists into typed records and keeps them in maps by id or code, in
 * single slots and in vectors. A list add empties its container and refills it element by element,
 * except for the pictures, which are refilled in place before the leftovers are dropped. Check-in
 * calendars pass a second stage, where those with something left to show are copied from the full
 * list and sorted. Records are shared pointers, so one dropped here stays alive for whoever still
 * holds it.
 */
#include "Classes/Data/Activity/ActivityDataManager.h"

#include <algorithm>
#include <climits>
#include <set>

#include "Classes/Config/CheckinConfig.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"

using game::map::getOrDefault;

namespace {

/// A calendar of this type runs until the day of its last entry, which is a date.
constexpr int32_t kDatedCalendar = 3;
constexpr int64_t kLastMillisecondOfDay = 86'399'999;

/// Empties `records`, then keeps the record of `map` under the text of its member `key`, if it has one.
template <class Record>
void replaceKeyed(RecordMap<Record, std::string>& records, const ValueMap& map, std::string_view key) {
    // Clearing comes before the key test, so a map without the key leaves the store empty instead
    // of keeping the former record.
    records.clear();
    if (containsKey(map, key)) records.emplace(try_get_string_value(map, key), makeRecord<Record>(map));
}

/// Refills the record of the map's "id" in place, or adds a new one, which `prepare` sees first; null without an id.
template <class Record, class Prepare>
std::shared_ptr<Record> refillById(RecordMap<Record>& records, const ValueMap& map, Prepare prepare) {
    // The id must be tested before the lookup, because operator[] would otherwise add an empty
    // slot.
    if (!containsKey(map, "id")) return nullptr;
    auto& slot = records[try_get_int_value(map, "id")];
    if (!slot) {
        slot = std::make_shared<Record>();
        prepare(*slot);
    }
    // Writes into the stored object itself, so whoever already holds the record sees the new
    // values too.
    slot->fromValueMap(map);
    return slot;
}

/// The calendar's order, for sorting; a calendar without its row goes last.
int32_t orderOf(const CheckinData& record) {
    const auto row = CheckinConfig::getCheckinConfig(record.getId());
    return row ? row->getOrder() : INT32_MAX;
}

/// Whether a calendar still has something to show: a released row, an entry left to claim, and for a dated calendar a
/// day that is not past its last entry's.
bool isShown(const CheckinData& record) {
    const auto row = CheckinConfig::getCheckinConfig(record.getId());
    if (!row) return false;
    const auto entries = string_split(row->getPara(), "|");
    const std::string& last = entries.back();
    // Both lists must be as long as the calendar: with 3 entries, 3 in userPara and 2 in
    // userReward, this test does not hide it.
    if (entries.size() == record.userPara.size() && entries.size() == record.userReward.size()) return false;
    // The last entry in userReward is enough to hide the calendar, even if earlier ones are absent
    // from it.
    if (vector_contains(record.userReward, string_to_long(last))) return false;
    // With a last entry of 20240301, today 20240301 gives a difference of 0 and the calendar
    // stays; 20240302 gives 86,400,000, one more than the limit, and it goes.
    if (row->getType() == kDatedCalendar &&
        date_to_timestamp(std::to_string(record.getToday())) - date_to_timestamp(last) > kLastMillisecondOfDay)
        return false;
    return true;
}

}  // namespace

void ActivityDataManager::addAdRewardData(const ValueMap& map) {
    adReward_.add(map);
    adRewardMap_ = map;
}

void ActivityDataManager::addLimitInviteData(const ValueMap& map) {
    replaceKeyed(limitInvites_, map, "self_invite_code");
}

void ActivityDataManager::addLimitInviteDatas(const ValueVector& list) {
    guard_([&] {
        // Needed for an empty list, where no element's add would do the clearing.
        limitInvites_.clear();
        for (const Value& element : list) addLimitInviteData(element.asValueMap());
    });
}

std::shared_ptr<LimitInviteData> ActivityDataManager::getLimitInviteData(const std::string& code) const {
    return getOrDefault(limitInvites_, code);
}

void ActivityDataManager::addFBShareFeedData(const ValueMap& map) { replaceKeyed(shareFeeds_, map, "feed"); }

std::shared_ptr<FBShareFeedData> ActivityDataManager::getFBShareFeedData(const std::string& feed) const {
    return getOrDefault(shareFeeds_, feed);
}

void ActivityDataManager::addImageResData(const ValueMap& map, bool isNewCompose) {
    refillById(imageResources_, map, [&](ImageResData& picture) { picture.setIsNewCompose(isNewCompose); });
}

void ActivityDataManager::addImageResDatas(const ValueVector& list, bool isNewCompose) {
    guard_([&] {
        // Collects the stored ids and strikes out those that the list names; what remains is
        // dropped. With 1, 2 and 3 stored and a list of 2 and 4, ids 1 and 3 go. Clearing the map
        // first would make each record new and lose its is-new-compose flag.
        std::set<int32_t> stale;
        for (const auto& [id, picture] : imageResources_) stale.insert(id);
        forEachValueMapVector(list, [&](const ValueMap& picture) {
            if (!containsKey(picture, "id")) return;
            addImageResData(picture, isNewCompose);
            stale.erase(try_get_int_value(picture, "id"));
        });
        for (int32_t id : stale) imageResources_.erase(id);
    });
}

std::shared_ptr<ImageResData> ActivityDataManager::getImageResData(int32_t id) const {
    return getOrDefault(imageResources_, id);
}

void ActivityDataManager::addGetFbGoldData(const ValueMap& map) {
    refillById(fbGoldGifts_, map, [](GetFbGoldData&) {});
}

void ActivityDataManager::addGetFbGoldDatas(const ValueVector& list) {
    guard_([&] {
        // Unlike the pictures, gifts carry nothing over from the former list. If an id comes twice
        // within the list, the later element refills the record of the earlier one.
        fbGoldGifts_.clear();
        for (const Value& gift : list) addGetFbGoldData(gift.asValueMap());
    });
}

std::shared_ptr<GetFbGoldData> ActivityDataManager::getGetFbGoldData(int32_t id) const {
    return getOrDefault(fbGoldGifts_, id);
}

void ActivityDataManager::addMiniGameDatas(const ValueVector& list) {
    // Forgets the levels that the new list lacks; the rewards in miniGameRewards_ are not touched.
    miniGames_.clear();
    forEachValueMapVector(list, [&](const ValueMap& level) {
        if (containsKey(level, "puzzle_select_id"))
            updateRecord(miniGames_[try_get_int_value(level, "puzzle_select_id")], level);
    });
}

std::shared_ptr<MiniGameData> ActivityDataManager::getMiniGameDataById(int32_t id) const {
    return getOrDefault(miniGames_, id);
}

void ActivityDataManager::addMiniGameRewardData(const ValueMap& map) {
    if (!containsKey(map, "puzzle_select_id")) return;
    auto& slot = miniGameRewards_[try_get_int_value(map, "puzzle_select_id")];
    // A reward that came without its content would otherwise hide the level's reward for good.
    if (!slot || !slot->rewardContent) slot = makeRecord<MiniGameRewardData>(map);
}

std::shared_ptr<MiniGameRewardData> ActivityDataManager::getMiniGameRewardById(int32_t id) const {
    return getOrDefault(miniGameRewards_, id);
}

void ActivityDataManager::addKingdomBuffDatas(const ValueVector& list) {
    guard_([&] {
        kingdomBuffDatas.clear();
        for (const Value& buff : list) {
            // Ends the whole list rather than skipping one element: with ids 1, 2, none, 4, only
            // the first two buffs are kept.
            if (!containsKey(buff.asValueMap(), "id")) break;
            kingdomBuffDatas.push_back(makeRecord<KingdomBuffData>(buff.asValueMap()));
        }
    });
}

void ActivityDataManager::addCheckinDatas(const ValueVector& calendars) {
    guard_([&] {
        // Both lists are emptied up front, which is why the early return below leaves
        // checkinShown_ empty while checkinAll_ keeps the calendars read before it.
        clearCheckinDatas();
        for (const Value& calendar : calendars) {
            // A calendar without its id ends the list, and leaves nothing shown.
            if (!containsKey(calendar.asValueMap(), "calendar_id")) return;
            checkinAll_.push_back(makeRecord<CheckinData>(calendar.asValueMap()));
        }
        // Copies pointers, so both lists share the same records. The filter runs only here: a
        // calendar that is used up later stays in checkinShown_ until the next list or a clear.
        std::ranges::copy_if(checkinAll_, std::back_inserter(checkinShown_),
                             [](const auto& record) { return isShown(*record); });
        std::ranges::stable_sort(checkinShown_, {}, [](const auto& record) { return orderOf(*record); });
    });
}

void ActivityDataManager::clearCheckinDatas() {
    checkinAll_.clear();
    checkinShown_.clear();
}

// Sorts the member itself on each call, hence not const, and returns a reference to it; the next
// addCheckinDatas or clear invalidates iterators into it. A start time above 0 counts as started:
// started calendars of order 5 and 2 and an unstarted one of order 1 come out as 2, 5, 1.
const ActivityDataManager::CheckinDatas& ActivityDataManager::getCheckinDatas() {
    std::ranges::stable_sort(checkinShown_, {}, [](const auto& record) {
        return std::pair(record->getStartTime() > 0 ? 0 : 1, orderOf(*record));
    });
    return checkinShown_;
}

// A member added to the store has to be reset here as well, or its value carries over to the next
// login. The ad reward needs both of its lines, since clearing the record leaves the raw map.
void ActivityDataManager::resetAllData() {
    guard_([&] {
        customHead_ = {};
        limitInvites_.clear();
        shareFeeds_.clear();
        imageResources_.clear();
        fbGoldGifts_.clear();
        zhuanpan_.clear();
        treasure_.clear();
        goldclub_.clear();
        recallReward_.clear();
        recallBack_.clear();
        recallFriends_.clear();
        adReward_.clear();
        adRewardMap_.clear();
        kingdomBuffDatas.clear();
        clearCheckinDatas();
        miniGames_.clear();
        miniGameRewards_.clear();
        myFbName_.clear();
        myFbPic_.clear();
        fbGoldRewardNum_ = 0;
        fbGoldRewardMax_ = 0;
        fbInviteNum_ = 0;
        fbInviteMe_.clear();
    });
}

ActivityDataManager::ActivityDataManager() = default;
ActivityDataManager::~ActivityDataManager() = default;
