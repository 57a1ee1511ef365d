/*
 * Reads an alliance profile and gives each rank without a sent name a translated standard one.
 */
#include "Classes/Data/Alliance/AllianceData.h"

#include <array>

#include "Classes/Config/LanguageConfig.h"

namespace {

/// The standard name of a rank, "Rank {0}".
constexpr char kRankNameKey[] = "120051";

}  // namespace

void AllianceData::fromValueMap(const ValueMap& map) {
    readFields(map);
    // The pointers stand in rank order, as the loop uses index rank - 1. Only a missing key
    // counts: without "rank_3_name" rank 3 becomes "Rank 3", but a name sent empty stays empty.
    const std::array<std::string*, kRankCount> names{&Rank1Name_, &Rank2Name_, &Rank3Name_, &Rank4Name_, &Rank5Name_};
    for (int32_t rank = 1; rank <= kRankCount; ++rank) {
        if (!map.contains("rank_" + std::to_string(rank) + "_name"))
            *names[rank - 1] = tr(kRankNameKey, std::to_string(rank));
    }
}

std::string AllianceData::getRankName(int32_t rank) const {
    switch (rank) {
        case 1: return Rank1Name_;
        case 2: return Rank2Name_;
        case 3: return Rank3Name_;
        case 4: return Rank4Name_;
        case 5: return Rank5Name_;
        default: return "";
    }
}
