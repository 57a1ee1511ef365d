/*
 * Turns the server's loosely typed maps into typed values for the mail views. The readers of
 * BaseExtendMail go through params(), so a missing mail and a missing key both end in the caller's
 * fallback, while ResourceInfo reads the block it is handed.
 */
#include "Classes/Data/Mail/BaseExtendMail.h"

#include "Classes/Config/ResourceId.h"

namespace {

// params() returns a reference, so the empty map has to outlive the call.
const ValueMap kNoParams;

}  // namespace

void ResourceInfo::readResources(const ValueMap& block, bool fallback) {
    // A present "rss" rules out the fallback even when it is empty; {"600003": 50} gives
    // resources[600003] = 50.
    if (containsKey(block, "rss")) {
        for (const auto& [type, amount] : try_get_value_map(block, "rss"))
            resources[std::atoi(type.c_str())] = amount.asLongLong();
    } else if (fallback) {
        // Replaces the whole map with this struct's own fields, so whatever it held before is
        // gone.
        resources = {{ResourceId::kStone, stone},
                     {ResourceId::kWood, wood},
                     {ResourceId::kIron, iron},
                     {ResourceId::kFood, food},
                     {ResourceId::kGold, gold}};
    }
}

ResourceInfo ResourceInfo::readReward(const ValueMap& reward) {
    ResourceInfo info;
    info.allianceContribution = try_get_longlong_value(reward, "alliance_contribution");
    info.uid = try_get_string_value(reward, "uid");
    info.items = try_get_value_map(reward, "item");
    info.readResources(reward, true);
    return info;
}

const ValueMap& BaseExtendMail::params() const { return mail_ ? mail_->getParam() : kNoParams; }

int32_t BaseExtendMail::integer(std::string_view key, int32_t fallback) const {
    return try_get_int_value(params(), key, fallback);
}

int64_t BaseExtendMail::longInteger(std::string_view key, int64_t fallback) const {
    return try_get_longlong_value(params(), key, fallback);
}

double BaseExtendMail::real(std::string_view key, double fallback) const {
    return try_get_double_value(params(), key, fallback);
}

std::string BaseExtendMail::text(std::string_view key, std::string fallback) const {
    return try_get_string_value(params(), key, std::move(fallback));
}

CountMap BaseExtendMail::readCounts(const ValueMap& object) {
    CountMap counts;
    for (const auto& [id, count] : object) counts[std::atoi(id.c_str())] = count.asInt();
    return counts;
}
