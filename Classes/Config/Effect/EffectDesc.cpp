/*
 * Writes effect values as text and applies effects to costs. The public text forms lead to
 * unsignedText, which picks the format by the row's show type, or to signedText, which puts a sign
 * before that result. For costs, effects are grouped by the resources they list, and each group
 * changes its resource's amount through adjustCost.
 */
#include "Classes/Config/Effect/EffectDesc.h"

#include <limits>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"

template class Table<EffectDesc>;

namespace {

// Tiny remainders of arithmetic, below about 0.00000012, count as zero, so they get the sign and
// size of a zero.
bool isZero(double value) { return std::abs(value) < std::numeric_limits<float>::epsilon(); }

}  // namespace

void EffectDesc::fromValueMap(const ValueMap& row) {
    readFields(row);
    SoldierIds_ = getIntVectorFromString(Soldier_, "|");
}

std::string EffectDesc::getEffectText(double value) const { return signedText(value, Style::Plain); }

std::string EffectDesc::getEffectTextByValue(double value) const { return signedText(value, Style::ByValue); }

std::string EffectDesc::getNoSignEffectText(double value) const { return unsignedText(value, Style::Plain); }

std::string EffectDesc::getNoSignEffectTextByValue(double value) const { return unsignedText(value, Style::ByValue); }

std::string EffectDesc::unsignedText(double value, Style style) const {
    const double size = isZero(value) ? 0 : std::abs(value);
    switch (ShowType_) {
        case kNumber: return num_to_english_text(size);
        case kPercent: return (style == Style::ByValue ? num_to_text(size) : num_to_english_text(size)) + "%";
        // Fractions of a second are cut: 90.7 reads as 01:30.
        case kTime: return getTimeDiffDeviationString(truncateToInt64(size));
        case kFixedText: return tr("S108400");
        default: return "";
    }
}

std::string EffectDesc::signedText(double value, Style style) const {
    const std::string text = unsignedText(value, style);
    // Fixed texts and unknown show types, such as the default -1, take no sign.
    if (ShowType_ < kNumber || ShowType_ > kTime) return text;
    if (isZero(value)) return (ShowType_ == kTime ? "-" : "+") + text;
    const bool isTurned = ShowType_ == kTime && style == Style::ByValue;
    // With Sign 1, a time of 90 gives +01:30 in the Plain style and -01:30 in ByValue; with Sign 0
    // or -1 it is the other way round.
    return ((Sign_ > 0) != isTurned ? "+" : "-") + text;
}

std::vector<int32_t> EffectDesc::getEffectsCovering(int32_t id, std::vector<int32_t> effects) {
    std::erase_if(effects, [digits = std::to_string(id)](int32_t effect) {
        const Ptr desc = getEffectDesc(effect);
        return !desc || desc->Para2_.find(digits) == std::string::npos;
    });
    return effects;
}

double adjustCost(double base, double flat, double percent) {
    // Both clamps are needed: a sum of -10 with -150 percent would otherwise multiply to a cost of
    // 5. In the usual case, 100 with -30 flat and -50 percent gives 70, then 35.
    return static_cast<double>(withPercentBonus(std::max(0.0, base + flat), std::max(-100.0, percent)));
}

ResourceAmounts applyCostEffects(const ResourceAmounts& base, const std::vector<int32_t>& effects) {
    std::map<int32_t, std::vector<int32_t>> effectsByResource;
    for (const int32_t effect : effects) {
        const auto desc = EffectDesc::getEffectDesc(effect);
        if (!desc) continue;
        // An effect that lists several resources joins the group of each.
        for (const int32_t resource : splitIntColumn(desc->getPara2())) effectsByResource[resource].push_back(effect);
    }
    ResourceAmounts costs;
    for (const auto& [resource, amount] : base) {
        // A resource without effects gets an empty group here, so its amount still passes through
        // adjustCost.
        const auto& applied = effectsByResource[resource];
        costs[resource] = adjustCost(amount, getConfigEffectValue(applied), getConfigEffectPercent(applied));
    }
    return costs;
}

template <>
std::string num_to_text<double>(double number) {
    constexpr double kFirstAbbreviated = 1000;
    constexpr size_t kLongest = 5;
    if (!std::isfinite(number)) return "0";
    const double size = std::abs(number);
    if (size == std::floor(size)) return num_to_text(truncateToInt64(number));
    // Set aside so that the minus does not use up one of the five characters: -12.5 gives
    // "-12.50".
    const std::string sign = number < 0 ? "-" : "";
    const std::string fixed = fmt::format("{:.2f}", size);
    // Cut, not rounded, to five characters: 999.75 gives "999.7".
    return sign + (size < kFirstAbbreviated ? fixed.substr(0, kLongest) : num_to_text(string_to_timestamp(fixed)));
}
