/*
 * Gathers the effects of equipment, gems, magic formulas and beasts as pairs of id and value, and
 * turns them into lines of name, text and icon. The helpers ending in Pairs read the config tables
 * and the player's records; sums are made on pairs, because a line holds only the finished text.
 * linesOf() is the last step, and an id without a row in the effect table drops out there. A
 * failed lookup of a source gives an empty list, not an error.
 */
#include "Classes/View/Toolkit/Effects.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <utility>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Beast/SuperBeastLevelConfig.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Shop/MagicFormulaConfig.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Plugin/RapidJSONUtil.h"

namespace {

using Pair = std::pair<int32_t, double>;
using Pairs = std::vector<Pair>;

constexpr int32_t kOrdinaryBeast = 1;
constexpr int32_t kSuperBeast = 2;

/// A value as the effect table shows it: with two decimals, read back as a float.
double roundedValue(double value) {
    char text[64];
    // 0.126 becomes "0.13" and then the float nearest to it. Widened to double, that is not
    // exactly 0.13, so results should not be compared for equality with decimal literals.
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::strtof(text, nullptr);
}

/// Adds to the pair of the same id, or appends a new one.
void merge(Pairs& pairs, int32_t id, double value) {
    const auto found = std::ranges::find(pairs, id, &Pair::first);
    if (found != pairs.end()) {
        // Adding in place keeps the order in which ids first appeared, which is the order of the
        // lines shown.
        found->second += value;
    } else {
        pairs.emplace_back(id, value);
    }
}

void merge(Pairs& pairs, const Pairs& more) {
    for (const auto& [id, value] : more) merge(pairs, id, value);
}

/// The entries "id;value" of a "|"-separated text that have exactly two parts.
Pairs parseEffectString(const std::string& text) {
    Pairs pairs;
    if (text.empty()) return pairs;
    for (const std::string& entry : string_split(text, "|")) {
        const std::vector<std::string> parts = string_split(entry, ";");
        // "1;5|2;7;1|3" gives the single pair (1, 5). An id that occurs twice stays as two pairs;
        // summing is left to the callers.
        if (parts.size() == 2) pairs.emplace_back(string_to_long(parts[0]), std::strtod(parts[1].c_str(), nullptr));
    }
    return pairs;
}

std::vector<EquipmentEffectDesc> linesOf(const Pairs& pairs) {
    std::vector<EquipmentEffectDesc> lines;
    for (const auto& [id, value] : pairs) {
        if (const auto effect = EffectDesc::getEffectDesc(id))
            lines.push_back({effect->getName(), effect->getEffectText(value), effect->getIcon()});
    }
    return lines;
}

/// Effects without a row of the effect table have no order to show by: they go last.
int32_t displayOrder(int32_t id) {
    const auto effect = EffectDesc::getEffectDesc(id);
    return effect ? int32_t(effect->getOrder()) : INT_MAX;
}

Pairs storedEffects(const EquipmentData& record) {
    Pairs pairs;
    const Value json = RapidJSONUtil::getValueFromJsonString(record.getEffect());
    if (json.getType() != Value::Type::Map) return pairs;
    for (const auto& [key, value] : json.asValueMap())
        pairs.emplace_back(string_to_long(key), roundedValue(value.asDouble()));
    // Stable, so effects of equal order, among them those without a table row, stay as the map
    // gave them.
    std::ranges::stable_sort(pairs, {}, [](const Pair& pair) { return displayOrder(pair.first); });
    return pairs;
}

Pairs equipmentPairs(int32_t equipmentId, int32_t qualityIndex, int32_t dataId) {
    const auto row = EquipmentConfig::getEquipmentConfig(equipmentId);
    if (!row) return {};
    // For this core type, the effects stored with the owned record replace those of the table,
    // even when they turn out empty. If no record has the id dataId, the table row below serves as
    // it does for other types.
    if (row->getTypeCore() == 1) {
        for (const auto& [uid, record] : EquipmentDataManager::getInstance()->getEquipmentDatas()) {
            if (record && record->getId() == dataId) return storedEffects(*record);
        }
    }
    const std::vector<int32_t> ids = row->getEffect();
    const std::vector<double> values = row->getValueIds();
    Pairs pairs;
    for (size_t i = 0; i < ids.size(); ++i) {
        // A quality beyond the listed blocks has no value for the effect, which is then left out.
        const int64_t at = int64_t(i) + int64_t(ids.size()) * qualityIndex;
        // The values lie in blocks, one per quality, each as long as the list of ids. With 3
        // effects and quality index 2, the effect at index 1 reads 1 + 3 * 2 = 7. A negative
        // quality gives a negative position and so no pairs.
        if (at >= 0 && at < int64_t(values.size())) pairs.emplace_back(ids[i], values[size_t(at)]);
    }
    return pairs;
}

Pairs gemPairs(int32_t gemId) {
    Pairs pairs;
    if (const auto gem = GemConfig::getGemConfig(gemId)) {
        for (const GemEffect& effect : gem->getGemEffects()) pairs.emplace_back(effect.effectId, effect.value);
    }
    return pairs;
}

/// An owned equipment with its four gems; nothing when the player has no such equipment.
std::optional<Pairs> ownedEquipmentPairs(int32_t equipmentUid) {
    const auto record = EquipmentDataManager::getInstance()->getEquipmentData(equipmentUid);
    // Kept apart from an empty list, so that the formula variant below can tell equipment that is
    // not owned from equipment without effects.
    if (!record) return std::nullopt;
    Pairs pairs = equipmentPairs(record->getEquipmentId(), record->getEquipmentQuality(), equipmentUid);
    // A gem id without a config row adds nothing. Effects that a gem shares with the equipment or
    // another gem are summed into one pair.
    for (const int32_t gem : {record->getGem1(), record->getGem2(), record->getGem3(), record->getGem4()})
        merge(pairs, gemPairs(gem));
    return pairs;
}

Pairs superBeastPairs(const SuperBeastConfig& beast) {
    const int32_t type = beast.getType();
    const auto record = BuildingDataManager::getInstance()->getBeastiaryData(type);
    // A beast that the player has no record of is shown with its level 1 effects.
    const int32_t level = record ? int32_t(record->getLevel()) : 1;
    std::map<int32_t, double> totals;
    // A level that the table lacks adds no level effects; the evolved ones still count.
    if (const auto row = SuperBeastLevelConfig::getSuperBeastLevelConfig(type, level, true)) {
        for (const auto& [id, value] : parseEffectString(row->getLevelEffects())) {
            // Assigned, so an id repeated in the level text keeps its last value, while the
            // evolved properties below are added on top: 10 from the level and 5 evolved make 15.
            // The map also puts the result in order of id.
            if (EffectDesc::getEffectDesc(id)) totals[id] = value;
        }
    }
    if (record) {
        for (const auto& [id, property] : record->getEvolveProperty()) {
            if (EffectDesc::getEffectDesc(id)) totals[id] += property.getValue();
        }
    }
    return {totals.begin(), totals.end()};
}

Pairs beastPairs(int32_t beastId) {
    const auto base = BaseBeastConfig::getBaseBeastConfig(beastId);
    if (!base) return {};
    if (base->getBeastType() == kOrdinaryBeast) {
        const auto beast = BeastConfig::getBeastConfig(beastId);
        Pairs pairs;
        if (!beast || beast->getEffect().empty()) return pairs;
        for (const std::string& entry : string_split(beast->getEffect(), "|")) {
            const std::vector<float> numbers = getFloatVectorFromString(entry, ";");
            // Numbers after the second are ignored, where parseEffectString would drop the whole
            // entry: "7;1.5;3" gives (7, 1.5). The id passes through a float, which holds whole
            // numbers exactly only up to 16777216.
            if (numbers.size() >= 2) pairs.emplace_back(int32_t(numbers[0]), numbers[1]);
        }
        return pairs;
    }
    if (base->getBeastType() == kSuperBeast) {
        const auto beast = SuperBeastConfig::getSuperBeastConfig(beastId);
        return beast ? superBeastPairs(*beast) : Pairs();
    }
    return {};
}

}  // namespace

std::vector<EquipmentEffectDesc> getEquipmentEffectDescs(int32_t equipmentId, int32_t qualityIndex) {
    return linesOf(equipmentPairs(equipmentId, qualityIndex, 0));
}

std::vector<EquipmentEffectDesc> getEquipmentEffectDescs(int32_t equipmentUid) {
    const std::optional<Pairs> pairs = ownedEquipmentPairs(equipmentUid);
    return pairs ? linesOf(*pairs) : std::vector<EquipmentEffectDesc>();
}

std::vector<EquipmentEffectDesc> getEquipmentMagicFormulaEffectDescs(int32_t equipmentUid, int32_t formulaId) {
    Pairs pairs;
    // With -1 the formula's effects are listed alone. Any other uid must be owned, otherwise the
    // list is empty and the formula is not shown either. An owned effect of 2 and a formula effect
    // of 1.5 with the same id become one line for 3.5.
    if (equipmentUid != -1) {
        std::optional<Pairs> owned = ownedEquipmentPairs(equipmentUid);
        if (!owned) return {};
        pairs = std::move(*owned);
    }
    for (const auto& [id, value] : getMagicFormulaEffects(formulaId)) merge(pairs, id, value);
    return linesOf(pairs);
}

EffectValues getOwnedEquipmentEffects(int32_t equipmentUid) {
    // Equipment that is not owned and equipment without effects look the same to the caller here.
    return ownedEquipmentPairs(equipmentUid).value_or(Pairs());
}

EffectValues getMagicFormulaEffects(int32_t formulaId) {
    Pairs pairs;
    if (const auto formula = MagicFormulaConfig::getMagicFormulaConfig(formulaId)) {
        // Rounded entry by entry, so sums made later add values that are already rounded.
        for (const auto& [id, value] : parseEffectString(formula->getEffect()))
            pairs.emplace_back(id, roundedValue(value));
    }
    return pairs;
}

std::vector<EquipmentEffectDesc> getGemEffectDescs(int32_t gemId) { return linesOf(gemPairs(gemId)); }

std::vector<EquipmentEffectDesc> getBeastEffectDescs(int32_t beastId) { return linesOf(beastPairs(beastId)); }

std::map<std::string, std::string> getBeastInWarEffect(const std::vector<int32_t>& beastIds) {
    std::map<int32_t, double> totals;
    for (const int32_t beast : beastIds) {
        // A beast listed twice counts twice.
        for (const auto& [id, value] : beastPairs(beast)) totals[id] += value;
    }
    std::map<std::string, std::string> result;
    // Totals are summed by id but returned by name: if two ids share a name, the text of the
    // higher id remains.
    for (const EquipmentEffectDesc& line : linesOf({totals.begin(), totals.end()})) result[line.name] = line.valueText;
    return result;
}

std::string getEffectViewName(int32_t view) {
    // The fifth name breaks the run of numbers, so a name cannot be computed from the index. An
    // index outside 0 to 5 gives an empty string.
    static constexpr std::array<const char*, 6> kNames{"160302", "160303", "160304", "160305", "161102", "160307"};
    return view >= 0 && view < int32_t(kNames.size()) ? kNames[view] : "";
}
