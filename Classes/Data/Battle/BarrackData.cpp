/*
 * Counts the player's troops and traps and works out their upkeep, with and without effects. The
 * totals walk the stocks that GameUser holds and take location, type and upkeep from the
 * configuration rows. getAllUpkeep_New applies the effects: it gathers all that its sum depends on
 * and computes only when this differs from the thread's last gathering, while the two percent
 * queries look the effects up afresh. The other methods read troop, trap and hospital records from
 * replies, and the hospital builds its injured through readTroopCounts.
 */
#include "Classes/Data/Battle/BarrackData.h"

#include <array>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/PlayerFacts.h"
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

// A troop without a configuration row adds no upkeep.
double upkeepOf(int32_t id) {
    const auto row = rowOf(id);
    return VERIFY(row) ? row->getResourceUpkeep() : 0;
}

std::vector<int32_t> upkeepEffects() {
    std::vector<int32_t> effects(kUpkeepEffectCount);
    // Gives the consecutive ids 3200 to 3215.
    std::iota(effects.begin(), effects.end(), kFirstUpkeepEffect);
    return effects;
}

// getAllUpkeep_New makes the same choice from its own array, so a change here belongs there too.
std::vector<int32_t> efficiencyEffects() {
    std::vector<int32_t> effects{kEfficiencyEffect};
    if (HeroController::getInstance()->isGeneralInEffectCalculate()) effects.push_back(kLordEfficiencyEffect);
    return effects;
}

/// Those of the effects that the player has a percent of: the others add nothing to a sum.
std::vector<int32_t> heldEffects(std::vector<int32_t> effects) {
    std::erase_if(effects, [](int32_t effect) { return getConfigEffectPercent({effect}) == 0; });
    return effects;
}

double percentFor(int32_t soldierId, const std::vector<int32_t>& held) {
    return held.empty() ? 0 : getConfigEffectPercent(EffectDesc::getEffectsCovering(soldierId, held));
}

int32_t countAt(int32_t location, bool withThoseAway) {
    int64_t count = 0;
    for (const auto& [id, stock] : GameUser::getInstance()->getBarrackDatas()) {
        const auto row = rowOf(stock->getSoldierId());
        // A location below 1 takes in all locations, but a troop without a row is left out even
        // then.
        if (!row || (location >= 1 && row->getLocation() != location)) continue;
        // Widening the first count makes the whole addition run in 64 bits.
        count += int64_t{stock->getSoldierNums()} + (withThoseAway ? stock->getMilitaryNums() : 0);
    }
    return num_to_int(count);
}

}  // namespace

void BarrackData::fromValueMap(const ValueMap& map) {
    readFields(map);
    // Read apart from the other fields because a reply without the key means an unlocked troop.
    Unlock_ = try_get_int_value(map, "unlock", kUnlocked);
}

ValueMap BarrackData::toValueMap() const {
    return {{"soldierId", SoldierId_},
            {"soldierNums", Value::ofLong(SoldierNums_)},
            {"militaryNums", Value::ofLong(MilitaryNums_)},
            {"unlock", Unlock_}};
}

// The upkeep before any effect, for the soldiers at home and those away together.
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

namespace {

/// Everything that an upkeep sum reads: the held effects with their percents and the troops that they cover, and each
/// troop's counts and row. The resource bar asks for the sum in every frame, and it changes only when one of these
/// does.
struct UpkeepInputs {
    struct Effect {
        int32_t id = 0;
        double percent = 0;
        std::string covered;
        bool operator==(const Effect&) const = default;
    };
    struct Troop {
        int32_t id = 0;
        int32_t soldiers = 0;
        int32_t away = 0;
        int32_t type = 0;
        double upkeep = 0;
        bool operator==(const Troop&) const = default;
    };
    std::vector<Effect> paid;
    std::vector<Effect> efficiency;
    std::vector<Troop> troops;
    bool operator==(const UpkeepInputs&) const = default;
};

/// Reads the held ones of the effects into `out`, whose room is used again.
void readHeld(std::span<const int32_t> effects, std::vector<UpkeepInputs::Effect>& out) {
    // Counts the entries filled by this call. Entries of an earlier call are overwritten in place,
    // and the final resize drops those left over.
    size_t held = 0;
    for (const int32_t effect : effects) {
        const double percent = player::Effect::call(effect).percent;
        if (percent == 0) continue;
        if (held == out.size()) out.emplace_back();
        // The entry may still hold another effect's values, so each of its fields has to be
        // assigned.
        UpkeepInputs::Effect& entry = out[held++];
        entry.id = effect;
        entry.percent = percent;
        const EffectDesc::Ptr desc = EffectDesc::getEffectDesc(effect);
        // An effect without a description gets an empty text, in which no id is found, so it
        // covers no troop.
        entry.covered.assign(desc ? desc->getPara2() : std::string_view());
    }
    out.resize(held);
}

/// The summed percent of those of the held effects that cover the troop (`EffectDesc::getEffectsCovering`).
double percentFor(int32_t soldierId, const std::vector<UpkeepInputs::Effect>& held) {
    if (held.empty()) return 0;
    const std::string digits = std::to_string(soldierId);
    double percent = 0;
    for (const UpkeepInputs::Effect& effect : held) {
        if (effect.covered.find(digits) != std::string::npos) percent += effect.percent;
    }
    return percent;
}

}  // namespace

std::map<int32_t, double> BarrackData::getAllUpkeep_New() {
    // The last inputs and their sum, kept by the thread that asked.
    thread_local UpkeepInputs last;
    thread_local UpkeepInputs inputs;
    // Empty until the first computation. An empty map could not mark that, as it is the proper sum
    // for a player without troops.
    thread_local std::optional<std::map<int32_t, double>> sum;
    static const std::vector<int32_t> kUpkeepEffects = upkeepEffects();
    readHeld(kUpkeepEffects, inputs.paid);
    const bool withLord = HeroController::getInstance()->isGeneralInEffectCalculate();
    const std::array<int32_t, 2> efficiencyIds{kEfficiencyEffect, kLordEfficiencyEffect};
    // The lord's effect stands second, so a length of 1 leaves it out.
    readHeld(std::span(efficiencyIds).first(withLord ? 2 : 1), inputs.efficiency);
    inputs.troops.clear();
    for (const auto& [id, stock] : GameUser::getInstance()->getBarrackDatas()) {
        const auto row = rowOf(id);
        if (!row) continue;
        inputs.troops.push_back(
            {id, stock->SoldierNums_, stock->MilitaryNums_, row->getTypeUpkeep(), row->getResourceUpkeep()});
    }
    // Whatever the sum below depends on must also be in UpkeepInputs; otherwise its change would
    // go unnoticed here and the old sum would be returned.
    if (sum && inputs == last) return *sum;

    std::map<int32_t, double> upkeep;
    for (const UpkeepInputs::Troop& troop : inputs.troops) {
        // Reductions of 30 percent leave 70 to pay, and 120 leave 0 rather than a negative upkeep.
        const double paidPercent = std::max(0.0, 100 - percentFor(troop.id, inputs.paid));
        // Efficiency divides, so it is kept at 1 or more. With upkeep 2, 100 soldiers, 70 to pay
        // and 25 percent efficiency, the cost is 2 * 100 * 70 / 125 = 112.
        const double efficiency = std::max(1.0, 100 + percentFor(troop.id, inputs.efficiency));
        double& total = upkeep[troop.type];
        for (const int32_t count : {troop.soldiers, troop.away}) {
            // The running total is cut to a whole number after each count, so the steps cannot be
            // merged. Without effects, upkeep 0.5 for 3 soldiers at home and 3 away gives 1, then
            // trunc(1.5 + 1) = 2, where one cut at the end would give 3.
            total = std::trunc(troop.upkeep * count * paidPercent / efficiency + total);
        }
    }
    // The swap leaves the older buffers in `inputs` for the next call to refill. The sum has to be
    // stored along with it, since a later match with `last` returns that sum.
    std::swap(last, inputs);
    sum = upkeep;
    return upkeep;
}

double BarrackData::calculateEfficiencyPercent(int32_t soldierId) {
    return percentFor(soldierId, heldEffects(efficiencyEffects()));
}

// The plain percent: the floor that getAllUpkeep_New puts under the share to pay is not applied
// here.
double BarrackData::calculateUpkeepPercent(int32_t soldierId) {
    return percentFor(soldierId, heldEffects(upkeepEffects()));
}

// The id serves both as the key and as the record's own soldier id, so a troop taken out of the
// map still knows which it is.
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

// No effect enters here: each trap costs its row's upkeep times its number.
double TrapData::getAllUpkeep() {
    double upkeep = 0;
    for (const auto& [id, stock] : GameUser::getInstance()->getTrapDatas()) upkeep += upkeepOf(id) * stock->TrapNums_;
    return upkeep;
}

void HospitalData::fromValueMap(const ValueMap& map) {
    // Both keys are checked before anything is changed, so an incomplete reply leaves the capacity
    // and the injured as they were.
    if (!VERIFY(containsKey(map, "store_max")) || !VERIFY(containsKey(map, "content"))) return;
    Max_ = try_get_int_value(map, "store_max");
    InjuredSoldiers_ = readTroopCounts(try_get_value_map(map, "content"));
    // After this, an entry in the map means at least one injured soldier.
    std::erase_if(InjuredSoldiers_, [](const auto& entry) { return entry.second->getSoldierNums() < 1; });
}
