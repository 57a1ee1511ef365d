/*
 * Reads a lord's profile from a reply and turns head values into pictures. A head value packs two
 * numbers into one, and the static functions split it, join it or look up the picture for either
 * part. getHeadsCount finds the number of head pictures by looking for their files.
 */
#include "Classes/Data/Lord/LordInfo.h"

#include "Classes/Data/Effect/EffectData.h"

#include <atomic>

#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Engine/Core/Singleton.h"

namespace {

constexpr int32_t kFrameFactor = 10000;
constexpr int32_t kMostHeads = 99;

struct HeadsCount {
    std::atomic<int32_t> count = 0;
};

// The row's json wins over its icon; the fallback serves for a missing row or one with both empty.
std::string pictureOf(int32_t row, const char* fallback) {
    const auto config = AvatarHallConfig::getAvatarHallConfig(row);
    if (!config || (config->getJson().empty() && config->getIcon().empty())) return fallback;
    return config->getJson().empty() ? config->getIcon() : config->getJson();
}

}  // namespace

void LordInfoKingdomTitle::fromValueMap(const ValueMap& map) {
    kingdomTitle = try_get_int_value(map, "kingdom_title");
    worldServerId = try_get_int_value(map, "world_server_id");
    titleType = try_get_int_value(map, "title_type");
}

void LordInfo::fromValueMap(const ValueMap& map) {
    lastValueMap = map;
    readFields(map);
    // Must follow readFields, so that ServerId_ is already the one from this reply.
    if (!containsKey(map, "world_server_id")) WorldServerId_ = ServerId_;
    std::ranges::sort(KingdomTitles_, [](const LordInfoKingdomTitle& a, const LordInfoKingdomTitle& b) {
        return std::pair(a.kingdomTitle, a.worldServerId) < std::pair(b.kingdomTitle, b.worldServerId);
    });
    if (containsKey(map, "statistics")) statistics.readFields(try_get_value_map(map, "statistics"));
    if (containsKey(map, "buff")) {
        // Emptied first, so that buffs no longer sent go away.
        buffs.clear();
        addBuffsByType(map, buffs);
    }
}

// For 10000003 the division gives 1000, and taking 1000 * 10000 away leaves head 3.
int32_t LordInfo::headNumberOf(int32_t head) { return head - (head / kFrameFactor) * kFrameFactor; }

int32_t LordInfo::frameNumberOf(int32_t head) {
    // 10000003 gives frame 1000; a bare 12 names no frame and gets kDefaultFrame.
    return head <= -kFrameFactor || head >= kFrameFactor ? head / kFrameFactor : kDefaultFrame;
}

int32_t LordInfo::headValueOf(int32_t headNumber, int32_t frameNumber) {
    return headNumber + kFrameFactor * frameNumber;
}

std::string LordInfo::getLordIcon(int32_t head) { return pictureOf(head % kFrameFactor, "player_0"); }

std::string LordInfo::getLordBorder(int32_t head) { return pictureOf(head / kFrameFactor, "player_bg_1"); }

int32_t LordInfo::getHeadsCount() {
    auto& cached = engine::processState<HeadsCount>().count;
    if (cached > 0) return cached;
    int32_t found = 0;
    while (found < kMostHeads &&
           ThreadSafeFileUtils::getInstance()->isFileExist(string_printf("player_%d.png", found + 1)))
        ++found;
    // A count of 0 is not taken as cached above, so the next call looks again.
    cached = found;
    return found;
}
