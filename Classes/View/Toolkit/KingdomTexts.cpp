/*
 * Turns kingdom ids and wonder phases into display text from configuration and server records.
 * Each lookup that finds nothing falls back to something plainer: from recorded name to shown
 * number to raw server id.
 */
#include "Classes/View/Toolkit/KingdomTexts.h"

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"

namespace game::ui {

int32_t shownServerId(int32_t serverId) {
    const auto config = BattleServerConfig::getBattleServerConfig(serverId);
    return config ? config->getShowServerId() : serverId;
}

std::string kingdomName(int32_t serverId, const std::string& fallbackKey) {
    const auto record = WorldDataManager::getInstance()->getWorldServerData(serverId);
    // A record whose name is still empty counts as no record, so the caller never gets an empty
    // name from it.
    if (record && !record->getServerName().empty()) return record->getServerName();
    const std::string number = std::to_string(shownServerId(serverId));
    return fallbackKey.empty() ? number : tr(fallbackKey, number);
}

std::optional<std::string> wonderStatusText(int32_t status, int32_t level, int64_t statusTime, int64_t closeTime) {
    const auto counting = [](const char* key, int64_t time) {
        return tr(key, getTimestampDeviationString(time, true));
    };
    switch (status) {
        case 0: return counting("303107", statusTime);
        case 1:
        case 2: return counting("303104", statusTime);
        case 3:
            if (level == 1) return tr("303106");
            if (level == 2) return counting("303105", statusTime);
            // The greatest wonder closes at its close time: its last contest ends there.
            if (level == 3) {
                // While the status time lies before the close time, the countdown runs to the
                // status time; once equal or later, to the close time. With a close time of 9000,
                // a status time of 5000 counts to 5000 under "303105", and one of 9000 counts to
                // 9000 under "303107".
                return statusTime < closeTime ? counting("303105", statusTime) : counting("303107", closeTime);
            }
            return std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace game::ui
