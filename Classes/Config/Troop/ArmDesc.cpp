/*
 * Fills a troop or trap row from its table and works out what the player gets from it: times, load
 * and batch sizes after effects, and translated names. fromValueMap reads the plain columns and
 * unpacks the cost lists. The getters then combine those stored values with the player's effects
 * at each call and keep no result. Traps branch off early in the time and load getters.
 */
#include "Classes/Config/Troop/ArmDesc.h"

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"

template class Table<ArmDesc>;

namespace {

constexpr int32_t kTrapSpeedEffect = 3070;
constexpr int32_t kLordTrapSpeedEffect = 10028;
constexpr int32_t kHealSpeedEffect = 3040;
constexpr int32_t kLoadEffect = 3030;
constexpr int32_t kLordLoadEffect = 10010;
constexpr int32_t kBatchEffect = 3010;
constexpr int32_t kLordBatchEffect = 10029;
constexpr int32_t kSecondBatchEffect = 3012;
/// Each counts only for the troops that its description lists.
constexpr std::array kTrainSpeedEffects{3000, 10027, 3001, 3002, 3003, 3004, 10077};

/// The costs of a unit are whole numbers.
template <class Amount>
std::map<int32_t, Amount> readCosts(const ValueMap& row, const char* column) {
    std::map<int32_t, Amount> costs;
    for (const auto& [id, amount] : splitPairColumn(try_get_string_value(row, column))) {
        // An id that comes twice keeps its last amount.
        costs[id] = string_to_long(amount);
    }
    return costs;
}

std::string translateList(const std::string& keys) {
    std::vector<std::string> texts;
    for (const std::string& key : splitColumn(keys)) texts.push_back(tr(key));
    return fmt::format("{}", fmt::join(texts, ", "));
}

}  // namespace

void ArmDesc::fromValueMap(const ValueMap& row) {
    readFields(row);
    HealthResource_ = readCosts<double>(row, "rss_heal");
    ProductResource_ = readCosts<double>(row, "rss");
    ProductItem_ = readCosts<int32_t>(row, "item");
}

double ArmDesc::getActualTimeTrain() const {
    if (isTrap()) return getConfigSpeedupPercentEffect(TimeTrain_, {kTrapSpeedEffect, kLordTrapSpeedEffect});
    // Of the candidate effects, only those that cover this unit's id are applied; traps have
    // returned above with their own pair.
    const auto effects = EffectDesc::getEffectsCovering(Id_, {kTrainSpeedEffects.begin(), kTrainSpeedEffects.end()});
    return getConfigSpeedupPercentEffect(TimeTrain_, effects);
}

double ArmDesc::getActualTimeHeal() const {
    return isTrap() ? TimeHeal_ : getConfigSpeedupPercentEffect(TimeHeal_, {kHealSpeedEffect});
}

double ArmDesc::getActualLoad(bool withGeneral) const {
    if (isTrap()) return Load_;
    if (withGeneral) return getConfigPositivePercentEffect(Load_, {kLoadEffect, kLordLoadEffect});
    return getConfigPositivePercentEffect(Load_, {kLoadEffect});
}

int32_t ArmDesc::getTrainingMax() const { return player::TrainingMax::call(Id_); }

int32_t ArmDesc::getTrapTrainingMax() const {
    // The sum is made in 64 bits, so two large limits cannot overflow before num_to_int brings it
    // back to int32_t. For a trap the extra part is 0.
    return num_to_int(int64_t{player::TrapTrainingMax::call()} + getExtraTrainingMax());
}

int32_t ArmDesc::getExtraTrainingMax() const {
    // The location is taken from the row stored under this id, not from this object; without such
    // a row, and for traps, there is no extra.
    const Ptr stored = isTrap() ? nullptr : ConfigManager::getInstance()->getArmDesc(Id_);
    if (!stored) return 0;
    if (stored->Location_ == BuildingType::kSecondBarracks)
        return num_to_int(getConfigEffectValue({kSecondBatchEffect}));
    return num_to_int(getConfigEffectValue({kBatchEffect, kLordBatchEffect}));
}

std::string ArmDesc::getTypeName() {
    constexpr const char* kNames[kTrapType] = {"900000", "900001", "900002", "900003", "900004"};
    // Types count from 1, the array from 0: type 2 gives "900001". A type outside 1 to 4 counts as
    // a trap, so 0 and 9 both give "900004".
    return tr(kNames[(Type_ >= 1 && Type_ < kTrapType ? Type_ : kTrapType) - 1]);
}

std::string ArmDesc::getStrongDesc() const { return translateList(Strong_); }

std::string ArmDesc::getWeakDesc() const { return translateList(Weak_); }
