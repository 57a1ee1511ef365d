/*
 * Holds the marches seen on the world map, keyed by a global id built from user id and march id,
 * and finds them again by the sprites that draw them. An incoming frame drops marches that are
 * nearly over, updates the known ones in place, stores the new ones, trims the crowd at the
 * kingdom's centre and then rebuilds the two sprite indexes. The indexes hold keys, not marches,
 * so a lookup ends in mapMarches_ and a stale key gives null. The table and both indexes are
 * guarded by marchMutex_.
 */
#include <algorithm>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Data/World/march.pb.h"
#include "Classes/Plugin/ValueReads.h"

namespace {

/// A march that ends this soon is as good as over.
constexpr int64_t kExpiryMarginMs = 5000;
/// The most foreign marches kept at a kingdom's centre, unless "max_num_4" says otherwise.
constexpr int32_t kDefaultCentreCap = 150;
/// Its column "k8".
constexpr int32_t kCentreCapColumn = 7;

/// The points 26 tiles north, south, west and east of the kingdom city, where marches crowd.
constexpr std::pair<int32_t, int32_t> kCentrePoints[] = {{256, 486}, {256, 538}, {230, 512}, {282, 512}};

// Either end of the march must lie exactly on one of the points: a start at (256, 486) counts, one
// at (256, 487) does not, and neither does a march that merely passes through.
bool touchesCentre(const MarchQueue& march) {
    return std::ranges::any_of(kCentrePoints, [&](const auto& point) {
        return (march.getStartX() == point.first && march.getStartY() == point.second) ||
               (march.getEndX() == point.first && march.getEndY() == point.second);
    });
}

int32_t centreCap() {
    const auto row = ConfigManager::getInstance()->getDataConfig("max_num_4");
    // A configured value is returned as it is, even zero or less; storeMapMarches raises a
    // negative one to zero.
    return row ? static_cast<int32_t>(row->getValue(kCentreCapColumn)) : kDefaultCentreCap;
}

// The two overloads let updateMapMarch and the merge step below treat a listed march and a
// protobuf march with the same code.
void readMarch(MarchQueue& march, const ValueMap& entry) { march.fromValueMap(entry); }
void readMarch(MarchQueue& march, const com::protobuf::config::MarchProto& entry) { march.fromProtoData(entry); }

/// The sprite id that a beast's sprite was named after: the part after "beast_<n>_".
std::string marchSpriteOf(const std::string& spriteId) {
    if (!spriteId.starts_with("beast")) return spriteId;
    const std::vector<std::string> parts = string_split(spriteId, "_");
    // For "beast_3_12_4" the parts are beast, 3, 12 and 4, so the key starts as "12" and the loop
    // makes it "12_4". An id that starts with "beast" needs at least three parts, since at()
    // throws otherwise.
    std::string key = parts.at(2);
    for (size_t at = 3; at < parts.size(); ++at) key += "_" + parts[at];
    return key;
}

}  // namespace

template <class Entry>
bool WorldDataManager::updateMapMarch(const std::string& key, const Entry& entry) {
    // Fills the stored march in place, so whoever holds it sees the new values. False means that
    // the key is absent or has no march, and the caller then has to create one.
    return marchMutex_([&] {
        const auto found = mapMarches_.find(key);
        if (found == mapMarches_.end() || !found->second) return false;
        readMarch(*found->second, entry);
        return true;
    });
}

void WorldDataManager::addMarchQueues(const ValueMap& params) {
    // A frame brings its marches in the schema's bytes or as a list, or brings none.
    const auto [proto, listed] = [&] {
        const value_reads::OptionalReads eitherFormOrNone;
        return std::pair(record::find(params, "proto_march_data"), containsKey(params, "march_data"));
    }();
    if (!proto && !listed) return;
    // Old marches go first, so an entry for one that has just expired creates a fresh object
    // instead of filling the old one.
    clearExpiredMarchQueues();
    Marches newMarches;
    const auto merge = [&](const std::string& key, const auto& entry) {
        // If a key comes twice in one frame, a march already on the map takes both entries in turn
        // and ends with the last, while a new march keeps the first.
        if (updateMapMarch(key, entry) || newMarches.contains(key)) return;
        auto march = std::make_shared<MarchQueue>();
        readMarch(*march, entry);
        newMarches.emplace(key, std::move(march));
    };
    // When a frame carries both forms, the bytes are used and the list is ignored.
    if (proto) {
        const std::string& bytes = proto->asValueByteArray().bytes;
        com::protobuf::config::MarchProtoList list;
        // The partial parse does not reject a list in which required fields are unset.
        list.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()));
        for (const auto& march : list.list()) merge(MarchQueue::getMarchQueueGlobalId(march.uid(), march.id()), march);
    } else if (isValueVector(params, "march_data")) {
        forEachValueMapVector(params, "march_data", [&](const ValueMap& march) {
            // Both values are parts of the global id, so an entry without either of them has no
            // key and is passed over.
            if (!containsKey(march, "id") || !containsKey(march, "uid")) return;
            merge(MarchQueue::getMarchQueueGlobalId(try_get_string_value(march, "uid"), try_get_int_value(march, "id")),
                  march);
        });
    }
    // The order matters: the indexes are built from mapMarches_, so the new marches must be
    // stored, and the surplus at the centre removed, before the rebuild.
    storeMapMarches(newMarches);
    resetMarchQueueIds();
}

void WorldDataManager::storeMapMarches(const Marches& newMarches) {
    const auto lord = GameUser::getInstance()->getLordInfo();
    marchMutex_([&] {
        for (const auto& [key, march] : newMarches) {
            if (march) mapMarches_.insert_or_assign(key, march);
        }
        std::vector<std::string> centreKeys;
        for (const auto& [key, march] : mapMarches_) {
            // Marches of the player's own alliance do not count towards the cap and are not
            // removed by it. Without lord data every march counts as foreign.
            if (!march || (lord && march->getAID() == lord->getAllianceId())) continue;
            if (touchesCentre(*march)) centreKeys.push_back(key);
        }
        // A negative cap must become zero before the cast, or it would turn into a huge unsigned
        // number and nothing would be trimmed.
        const auto cap = static_cast<size_t>(std::max(centreCap(), 0));
        // With 153 keys and a cap of 150, the positions 0, 1 and 2 are erased. Adding the cap on
        // the left avoids the unsigned wrap-around that size minus cap would give for a shorter
        // list. The keys were gathered beforehand because erasing inside the loop over the table
        // would invalidate its iterator.
        for (size_t at = 0; at + cap < centreKeys.size(); ++at) mapMarches_.erase(centreKeys[at]);
    });
}

// Leaves the sprite indexes as they are. A key that they still hold for a removed march is no
// longer found in mapMarches_, so the lookup gives null until the next rebuild.
void WorldDataManager::removeMarchData(const ValueMap& params) {
    marchMutex_([&] {
        forEachValueMapVector(params, "queues", [&](const ValueMap& march) {
            if (!containsKey(march, "id") || !containsKey(march, "uid")) return;
            mapMarches_.erase(
                MarchQueue::getMarchQueueGlobalId(try_get_string_value(march, "uid"), try_get_int_value(march, "id")));
        });
    });
}

void WorldDataManager::clearExpiredMarchQueues() {
    const int64_t soon = server_timestamp() + kExpiryMarginMs;
    marchMutex_([&] {
        // At time 100000 the limit is 105000: a march ending at 104999 is dropped and one ending
        // at 105000 stays. Null entries are dropped too.
        std::erase_if(mapMarches_,
                      [&](const auto& entry) { return !entry.second || entry.second->getEndTime() < soon; });
    });
}

void WorldDataManager::resetMarchQueueIds() {
    marchMutex_([&] {
        marchIdsBySpriteId_.clear();
        marchIdsByFootprintId_.clear();
        for (const auto& [key, march] : mapMarches_) {
            if (!march) continue;
            // When several marches share a sprite id, try_emplace keeps the first one met and
            // ignores the others.
            marchIdsBySpriteId_.try_emplace(march->getAnimationSpriteId(), key);
            marchIdsByFootprintId_.try_emplace(march->getFootprintSpriteId(), key);
        }
    });
}

void WorldDataManager::clearPmmqMarchQueues() {
    const std::string player = GameUser::getInstance()->getId();
    marchMutex_([&] {
        std::erase_if(mapMarches_, [&](const auto& entry) {
            // What stays are the player's own marches and those aimed at the player; everything
            // else, null entries included, is removed.
            return !entry.second || (!entry.second->isSelf() && entry.second->getTargetUserId() != player);
        });
    });
}

std::shared_ptr<MarchQueue> WorldDataManager::getMapMarchData(const std::string& globalId) {
    return marchMutex_([&] { return game::map::getOrDefault(mapMarches_, globalId); });
}

std::shared_ptr<MarchQueue> WorldDataManager::getMapMarchDataBySpriteId(const std::string& spriteId) {
    const std::string key =
        marchMutex_([&] { return game::map::getOrDefault(marchIdsBySpriteId_, marchSpriteOf(spriteId)); });
    return getMapMarchData(key);
}

std::shared_ptr<MarchQueue> WorldDataManager::getMapMarchDataByFootprintId(const std::string& footprintId) {
    return getMapMarchData(marchMutex_([&] { return game::map::getOrDefault(marchIdsByFootprintId_, footprintId); }));
}

WorldDataManager::Marches WorldDataManager::getMapMarchDatas() {
    // The caller gets a copy of the table, so it can walk through it without the lock, but the
    // march objects in it are the shared ones.
    return marchMutex_([&] { return mapMarches_; });
}
