#include "Classes/Data/Battle/BarrackData.h"

#include <numeric>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/User/GameUser.h"

namespace {

constexpr int32_t kUnlocked = 1;
constexpr int32_t kEfficiencyEffect = 3061;
constexpr int32_t kLordEfficiencyEffect = 10032;
constexpr int32_t kFirstUpkeepEffect = 3200;
constexpr size_t kUpkeepEffectCount = 16;

std::shared_ptr<ArmDesc> rowOf(int32_t id) { return ConfigManager::getInstance()->getArmDesc(id); }

double upkeepOf(int32_t id) {
    const auto row = rowOf(id);
    return VERIFY(row) ? row->getResourceUpkeep() : 0;
}

std::vector<int32_t> upkeepEffects() {
    std::vector<int32_t> effects(kUpkeepEffectCount);
    std::iota(effects.begin(), effects.end(), kFirstUpkeepEffect);
    return effects;
}

std::vector<int32_t> efficiencyEffects() {
    std::vector<int32_t> effects{kEfficiencyEffect};
    if (HeroController::getInstance()->isGeneralInEffectCalculate()) effects.push_back(kLordEfficiencyEffect);
    return effects;
}

/// Those of the effects that the player has a percent of. The others add nothing to a sum, and leaving them out first
/// spares the look at every effect's row for every troop: the resource bar sums the upkeep in every frame.
std::vector<int32_t> heldEffects(std::vector<int32_t> effects) {
    std::erase_if(effects, [](int32_t effect) { return getConfigEffectPercent({effect}) == 0; });
    return effects;
}

/// Held effects with their rows, looked up once for a sum over every troop.
using HeldRows = std::vector<std::pair<int32_t, EffectDesc::Ptr>>;
HeldRows rowsOf(const std::vector<int32_t>& held) {
    HeldRows rows;
    for (const int32_t effect : held) rows.emplace_back(effect, EffectDesc::getEffectDesc(effect));
    return rows;
}

/// The summed percent of those of the held effects that cover the troop (`EffectDesc::getEffectsCovering`).
double percentFor(int32_t soldierId, const HeldRows& held) {
    if (held.empty()) return 0;
    const std::string digits = std::to_string(soldierId);
    std::vector<int32_t> covering;
    for (const auto& [effect, desc] : held) {
        if (desc && desc->getPara2().find(digits) != std::string::npos) covering.push_back(effect);
    }
    return getConfigEffectPercent(covering);
}

double percentFor(int32_t soldierId, const std::vector<int32_t>& held) {
    return held.empty() ? 0 : getConfigEffectPercent(EffectDesc::getEffectsCovering(soldierId, held));
}

int32_t countAt(int32_t location, bool withThoseAway) {
    int64_t count = 0;
    for (const auto& [id, stock] : GameUser::getInstance()->getBarrackDatas()) {
        const auto row = rowOf(stock->getSoldierId());
        if (!row || (location >= 1 && row->getLocation() != location)) continue;
        count += int64_t{stock->getSoldierNums()} + (withThoseAway ? stock->getMilitaryNums() : 0);
    }
    return num_to_int(count);
}

}  // namespace

void BarrackData::fromValueMap(const ValueMap& map) {
    readFields(map);
    Unlock_ = try_get_int_value(map, "unlock", kUnlocked);
}

ValueMap BarrackData::toValueMap() const {
    return {{"soldierId", SoldierId_},
            {"soldierNums", Value::ofLong(SoldierNums_)},
            {"militaryNums", Value::ofLong(MilitaryNums_)},
            {"unlock", Unlock_}};
}

double BarrackData::getTotalUnkeepOfThis() const {
    return upkeepOf(SoldierId_) * (int64_t{SoldierNums_} + MilitaryNums_);
}

int32_t BarrackData::getAllCount(int32_t location) { return countAt(location, true); }

int32_t BarrackData::getAvailableCount(int32_t location) { return countAt(location, false); }

double BarrackData::getAllUpkeep() {
    double upkeep = 0;
    for (const auto& [id, stock] : GameUser::getInstance()->getBarrackDatas()) upkeep += stock->getTotalUnkeepOfThis();
    return upkeep;
}

std::map<int32_t, double> BarrackData::getAllUpkeep_New() {
    std::map<int32_t, double> upkeep;
    const HeldRows upkeepHeld = rowsOf(heldEffects(upkeepEffects()));
    const HeldRows efficiencyHeld = rowsOf(heldEffects(efficiencyEffects()));
    for (const auto& [id, stock] : GameUser::getInstance()->getBarrackDatas()) {
        const auto row = rowOf(id);
        if (!row) continue;
        const double paidPercent = std::max(0.0, 100 - percentFor(id, upkeepHeld));
        const double efficiency = std::max(1.0, 100 + percentFor(id, efficiencyHeld));
        double& total = upkeep[row->getTypeUpkeep()];
        for (const int32_t count : {stock->SoldierNums_, stock->MilitaryNums_}) {
            total = std::trunc(row->getResourceUpkeep() * count * paidPercent / efficiency + total);
        }
    }
    return upkeep;
}

double BarrackData::calculateEfficiencyPercent(int32_t soldierId) {
    return percentFor(soldierId, heldEffects(efficiencyEffects()));
}

double BarrackData::calculateUpkeepPercent(int32_t soldierId) {
    return percentFor(soldierId, heldEffects(upkeepEffects()));
}

RecordMap<BarrackData> readTroopCounts(const ValueMap& counts) {
    RecordMap<BarrackData> troops;
    for (const auto& [id, count] : counts)
        updateRecord(troops[string_to_long(id)], {{"soldier_id", id}, {"soldier_nums", count}});
    return troops;
}

int32_t countTroops(const RecordMap<BarrackData>& troops) {
    int64_t count = 0;
    for (const auto& [id, troop] : troops) count += troop->getSoldierNums();
    return num_to_int(count);
}

void TrapData::fromValueMap(const ValueMap& map) {
    readFields(map);
    Unlock_ = try_get_int_value(map, "unlock", kUnlocked);
}

int32_t TrapData::getAllCount() {
    int64_t count = 0;
    for (const auto& [id, stock] : GameUser::getInstance()->getTrapDatas()) count += stock->TrapNums_;
    return num_to_int(count);
}

double TrapData::getAllUpkeep() {
    double upkeep = 0;
    for (const auto& [id, stock] : GameUser::getInstance()->getTrapDatas()) upkeep += upkeepOf(id) * stock->TrapNums_;
    return upkeep;
}

void HospitalData::fromValueMap(const ValueMap& map) {
    if (!VERIFY(containsKey(map, "store_max")) || !VERIFY(containsKey(map, "content"))) return;
    Max_ = try_get_int_value(map, "store_max");
    InjuredSoldiers_ = readTroopCounts(try_get_value_map(map, "content"));
    std::erase_if(InjuredSoldiers_, [](const auto& entry) { return entry.second->getSoldierNums() < 1; });
}
