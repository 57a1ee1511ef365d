/*
 * Reads statuses and tells whether one would replace another, by comparing its type with those
 * running at the server's time.
 */
#include "Classes/Config/Effect/StatusConfig.h"

#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"

template class Table<StatusConfig>;

void StatusConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    EffectIds_ = getIntVectorFromString(Effect_, "|");
}

bool StatusConfig::canReplaceCityBuffStatus() const {
    if (isAccumulatedStatus() || EffectIds_.empty()) return false;
    const std::vector<int32_t> running = player::RunningCityBuffs::call(server_timestamp());
    return std::any_of(running.begin(), running.end(), [this](int32_t id) {
        const Ptr status = getStatusConfig(id);
        // A running id counts only if its row is known and has effects of its own.
        return status && !status->EffectIds_.empty() && status->Type_ == Type_;
    });
}
