/*
 * Works out whether a piece can be forged, its time and gold, and the chances of each quality.
 * Recipes ask for types of material while the player's stock is counted by id, so MaterialDesc
 * links the two. For the chances, the counts per quality become ordered pairs, the rate row with
 * the same six counts is sought, and its rates are assigned back to those qualities.
 */
#include "Classes/Config/Equipment/EquipmentConfig.h"

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/RateEquipmentConfig.h"
#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"

template class Table<EquipmentConfig>;

namespace {

constexpr int32_t kForgeSpeedEffect = 2050;
constexpr int32_t kForgeSecondsSavedEffect = 2051;
constexpr int32_t kForgeDiscountEffect = 2052;
constexpr int32_t kFirstQualityName = 900700;

bool matches(const RateEquipmentConfig& row, const EquipmentConfig::ColorCounts& counts) {
    const auto wanted = {row.getNum1(), row.getNum2(), row.getNum3(), row.getNum4(), row.getNum5(), row.getNum6()};
    // Compares by position, Num1 with the first pair's count, and fails unless there are exactly
    // six pairs.
    return std::ranges::equal(wanted, counts, {}, {}, &EquipmentConfig::ColorCounts::value_type::second);
}

}  // namespace

void EquipmentConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    Effect_ = toIntVector(row, "effect");
    Material_ = toIntVector(row, "material");
    Num_ = toIntVector(row, "num");
    Xp_ = toIntVector(row, "xp");
    Duration_ = toIntVector(row, "duration");

    ValueIds_.clear();
    int32_t column = 0;
    for (auto* values : {&Value1_, &Value2_, &Value3_, &Value4_, &Value5_, &Value6_}) {
        *values = toDoubleVector(row, "value" + std::to_string(++column));
        // The lists follow each other by quality: with two values in each, the second value of
        // quality 3 is at 3 * 2 + 1 = 7.
        ValueIds_.insert(ValueIds_.end(), values->begin(), values->end());
    }
}

void EquipmentConfig::loadEquipmentConfig() {
    table().reset();
    table().load();
}

bool EquipmentConfig::canForge() const {
    // An unknown lord level counts as 0.
    if (player::LordLevel::call().value_or(0) < Level_ || player::ForgeBusy::call()) return false;
    return isCoveredBy(player::OwnedMaterials::call());
}

bool EquipmentConfig::isCoveredBy(const std::map<int32_t, int64_t>& materials) const {
    std::map<int32_t, int64_t> heldByType;
    for (const auto& [id, count] : materials) {
        // Ids of one type are pooled whatever their quality: 3 of one and 2 of another meet a need
        // of 5. Ids without a row are left out.
        if (const auto material = MaterialDesc::getMaterialDesc(id)) heldByType[material->getType()] += count;
    }
    for (size_t index = 0; index < Material_.size(); ++index) {
        // A recipe that lacks a count cannot be met.
        if (index >= Num_.size() || heldByType[Material_[index]] < Num_[index]) return false;
    }
    return true;
}

bool EquipmentConfig::canForgeAny() { return table().findIf(&EquipmentConfig::canForge) != nullptr; }

double EquipmentConfig::getActualTime(const std::vector<int32_t>& materialIds) const {
    std::vector<int64_t> colors;
    for (const int32_t id : materialIds) {
        if (const auto material = MaterialDesc::getMaterialDesc(id)) colors.push_back(material->getColor());
    }
    // Also guards the erase below, which must not be given the end of an empty list.
    if (colors.empty()) return 0;

    // Every material but the finest lengthens the work.
    colors.erase(std::ranges::max_element(colors));
    // Level 10 and Time 60 with colors 3, 1 and 2 start at 600; the 3 is dropped, and the others
    // multiply by 2 and 3, giving 3600 seconds.
    int64_t seconds = int64_t{Level_} * Time_;
    for (const int64_t color : colors) seconds = saturatingMultiply(seconds, color + 1);
    seconds = std::max<int64_t>(seconds, TimeMin_);

    // TimeMin is applied before the effects, so they can bring the result below it.
    const double shortened = static_cast<double>(seconds) - getConfigEffectValue({kForgeSecondsSavedEffect});
    return getConfigSpeedupPercentEffect(std::max(shortened, 0.0), {kForgeSpeedEffect});
}

double EquipmentConfig::getActualGold() const { return getConfigNegativePercentEffect(Gold_, {kForgeDiscountEffect}); }

EquipmentConfig::Rates EquipmentConfig::getEquipmentRates(const std::map<int32_t, int32_t>& counts) {
    VERIFY(counts.size() == kColorCount);
    ColorCounts pairs;
    // The map yields its keys in ascending order, which sets the count that each of Num1 to Num6
    // is compared with.
    for (const auto& [color, count] : counts) pairs.emplace_back(static_cast<EquipmentColor>(color), count);
    const auto row = RateEquipmentConfig::table().findIf([&](const auto& mix) { return matches(mix, pairs); });
    return packEquipmentRates(pairs, row);
}

EquipmentConfig::Rates EquipmentConfig::packEquipmentRates(const ColorCounts& counts,
                                                           const std::shared_ptr<RateEquipmentConfig>& row) {
    Rates rates;
    // Filled first so that every quality has an entry even when no row matches.
    for (size_t color = 0; color < kColorCount; ++color) rates[static_cast<EquipmentColor>(color)] = "0";
    if (!row || counts.size() != kColorCount) return rates;

    const std::string chances[] = {row->getRate1(), row->getRate2(), row->getRate3(),
                                   row->getRate4(), row->getRate5(), row->getRate6()};
    // A rate belongs to the quality of the pair at its position, so the pairs must keep the order
    // used for matching.
    for (size_t index = 0; index < kColorCount; ++index) rates[counts[index].first] = chances[index];
    return rates;
}

std::string EquipmentConfig::getQualityNameKey(int32_t quality) {
    // The keys are consecutive: quality 0 gives "900700" and 5 gives "900705".
    return quality >= kWhite && quality <= kGolden ? std::to_string(kFirstQualityName + quality) : "";
}
