/*
 * Turns the parallel columns of an effects row into ranges, puts them in display order and writes
 * each as text. Both sortedEffectRanges overloads end in the same filter and sort, so rows and
 * summed maps come out in one order. The player's bonus enters only in effectRangeText; the ranges
 * themselves keep the plain values.
 */
#include "Classes/View/Building/NewIronSmith/CoreEffectRanges.h"

#include <algorithm>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/EffectRanges.h"

namespace game::forge {
namespace {

constexpr double kWholePercent = 100;
/// A fifth of the bonus's percent raises the lowest value.
constexpr double kBonusShare = 5;

int32_t effectOrder(int32_t effectId) {
    const auto desc = EffectDesc::getEffectDesc(effectId);
    return desc ? desc->getOrder() : 0;
}

}  // namespace

std::vector<EffectRange> effectRangesOf(const EffectRanges& row) {
    std::vector<EffectRange> ranges;
    const std::vector<int32_t>& ids = row.getEffect();
    const std::vector<double>& lowest = row.getValueMin();
    const std::vector<double>& highest = row.getValueMax();
    for (size_t index = 0; index < ids.size(); ++index) {
        // A value column shorter than the id column gives 0 for the missing bound instead of
        // reading past its end.
        ranges.push_back({ids[index], index < lowest.size() ? static_cast<float>(lowest[index]) : 0.0F,
                          index < highest.size() ? static_cast<float>(highest[index]) : 0.0F});
    }
    return ranges;
}

std::vector<EffectRange> sortedEffectRanges(std::vector<EffectRange> ranges) {
    std::erase_if(ranges, [](const EffectRange& range) { return !EffectDesc::getEffectDesc(range.effectId); });
    // The sort is stable, so effects of equal order keep their input order, which is ascending ids
    // when they come from a map.
    std::ranges::stable_sort(ranges, {}, [](const EffectRange& range) { return effectOrder(range.effectId); });
    return ranges;
}

std::vector<EffectRange> sortedEffectRanges(const std::map<int32_t, std::pair<float, float>>& bounds) {
    std::vector<EffectRange> ranges;
    for (const auto& [effectId, range] : bounds) ranges.push_back({effectId, range.first, range.second});
    return sortedEffectRanges(std::move(ranges));
}

std::string effectRangeText(const EffectRange& range) {
    const auto desc = EffectDesc::getEffectDesc(range.effectId);
    if (!desc) return "";
    // With a bonus of 50 the factor is 100 + 50 / 5 = 110: a minimum of 20 becomes 22, or 21 if
    // the maximum is 21.
    double factor = kWholePercent + getConfigEffectPercent({kEffectRangeBonus}) / kBonusShare;
    if (factor <= 0) factor = 0;
    const double raised = static_cast<double>(range.minimum) * factor / kWholePercent;
    const double low = raised < static_cast<double>(range.maximum) ? raised : static_cast<double>(range.maximum);
    return desc->getEffectText(low) + "  -  " + desc->getEffectText(static_cast<double>(range.maximum));
}

}  // namespace game::forge
