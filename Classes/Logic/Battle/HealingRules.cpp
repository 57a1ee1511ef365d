#include "Classes/Logic/Battle/HealingRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"

namespace healing {
namespace {

/// The healing cost reductions: each counts for the troops that its second parameter names.
constexpr std::array<int32_t, 5> kHealingCostEffects{3090, 3091, 3092, 3093, 3094};
/// A per-soldier cost at or below this never limits a count.
constexpr double kNegligibleCost = 0.01;

std::shared_ptr<ArmDesc> armOf(int32_t soldierId) { return ConfigManager::getInstance()->getArmDesc(soldierId); }

/// The amounts of the resources that the player is shown; any other counts as none.
std::map<int32_t, double> availableAmounts() {
    std::map<int32_t, double> have;
    const auto resources = GameUser::getInstance()->getResource();
    if (!resources) return have;
    for (const auto& info : resources->getAllShowResource(false)) {
        if (info) have[info->getResourceID()] = resources->getUserResource(info->getResourceID());
    }
    return have;
}

double amountOf(const std::map<int32_t, double>& have, int32_t resource) {
    const auto found = have.find(resource);
    return found == have.end() ? 0 : found->second;
}

/// What the reduction leaves of a cost: a share between 0 and 1.
double costFactor(int32_t soldierId) {
    const double factor = (100 - calculateCureCostPercent(soldierId)) / 100;
    return factor > 0 ? factor : 0;
}

/// How many the held resources pay for at the unreduced price, no more than `most`.
int64_t affordable(const ArmDesc& arm, const std::map<int32_t, double>& have, int64_t most) {
    for (const auto& [resource, cost] : arm.getHealthResource()) {
        if (cost <= kNegligibleCost) continue;
        most = std::min<int64_t>(most, static_cast<int64_t>(std::trunc(amountOf(have, resource) / cost)));
    }
    return most;
}

}  // namespace

double calculateCureCostPercent(int32_t soldierId) {
    // A plain substring test: the id 101 also matches a list that names 1010.
    const std::string id = std::to_string(soldierId);
    std::vector<int32_t> kept;
    for (const int32_t effect : kHealingCostEffects) {
        const auto desc = EffectDesc::getEffectDesc(effect);
        if (desc && desc->getPara2().find(id) != std::string::npos) kept.push_back(effect);
    }
    return getConfigEffectPercent(kept);
}

int32_t calculateCureCost(int32_t cost, double percent) {
    const double factor = (100 - percent) / 100;
    return static_cast<int32_t>(std::trunc((factor > 0 ? factor : 0) * cost));
}

ResourceNeed getTotalResouceNeed(const Selection& selection) {
    ResourceNeed need;
    for (const auto& [soldierId, count] : selection) {
        const auto arm = armOf(soldierId);
        if (!arm) continue;
        const double factor = costFactor(soldierId);
        for (const auto& [resource, perSoldier] : arm->getHealthResource()) {
            // The unreduced cost is cut to a whole number first, and the reduced one again.
            const double whole = std::trunc(perSoldier * count);
            need[resource] += std::trunc(factor * whole);
        }
    }
    return need;
}

double getTotalTime(const Selection& selection) {
    double seconds = 0;
    for (const auto& [soldierId, count] : selection) {
        if (const auto arm = armOf(soldierId)) seconds += arm->getActualTimeHeal() * count;
    }
    return seconds;
}

int32_t getTotalDiamondNeed(const Selection& selection) {
    // The time is priced cut to whole seconds, though the hospital shows it rounded up.
    const auto seconds = static_cast<int32_t>(std::trunc(getTotalTime(selection)));
    return static_cast<int32_t>(
        std::trunc(ItemConfig::diamondsForResourceAndTime(getTotalResouceNeed(selection), seconds)));
}

int32_t getMaxHealNum(int32_t soldierId, const Selection& selection) {
    std::map<int32_t, double> have = availableAmounts();
    int64_t others = 0;
    for (const auto& [id, count] : selection) {
        if (id == soldierId) continue;
        others += count;
        const auto arm = armOf(id);
        if (!arm) continue;
        for (const auto& [resource, cost] : arm->getHealthResource()) {
            if (cost > kNegligibleCost && have.contains(resource)) have[resource] -= cost * count;
        }
    }
    const int64_t remaining = int64_t{Building::getHealingMax()} - others;
    if (remaining <= 0) return 0;
    // A type that the tables do not know is bounded by the batch alone.
    const auto arm = armOf(soldierId);
    const int64_t most = arm ? affordable(*arm, have, remaining) : remaining;
    return static_cast<int32_t>(std::max<int64_t>(most, 0));
}

void autoSelectCuringSoldiers(const std::vector<std::shared_ptr<BarrackData>>& wounded, Selection& selection) {
    std::map<int32_t, double> have = availableAmounts();
    const int64_t cap = Building::getHealingMax();
    int64_t total = 0;
    for (auto& [id, count] : selection) count = 0;
    for (const auto& record : wounded) {
        if (!record) continue;
        if (total >= cap) break;
        const auto arm = armOf(record->getSoldierId());
        int64_t n = record->getSoldierNums();
        if (arm) n = affordable(*arm, have, n);
        n = std::min(n, cap - total);
        const int64_t taken = std::max<int64_t>(n, 0);
        total += taken;
        if (arm && taken >= 1) {
            for (const auto& [resource, cost] : arm->getHealthResource()) have[resource] -= cost * taken;
        }
        selection[record->getSoldierId()] = static_cast<int32_t>(taken);
    }
}

}  // namespace healing
