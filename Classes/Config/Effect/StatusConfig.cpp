#include "Classes/Config/Effect/StatusConfig.h"

#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Effect/EffectDataManager.h"

template class Table<StatusConfig>;

void StatusConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    EffectIds_ = getIntVectorFromString(Effect_, "|");
}

bool StatusConfig::canReplaceCityBuffStatus() const {
    if (isAccumulatedStatus() || EffectIds_.empty()) return false;
    std::vector<int32_t> running;
    const int64_t now = server_timestamp();
    for (const auto& [id, buff] : EffectDataManager::getInstance()->getCityBuffDatas()) {
        if (buff->isRunningAt(now)) running.push_back(buff->getType());
    }
    return std::any_of(running.begin(), running.end(), [this](int32_t id) {
        const Ptr status = getStatusConfig(id);
        return status && !status->EffectIds_.empty() && status->Type_ == Type_;
    });
}
