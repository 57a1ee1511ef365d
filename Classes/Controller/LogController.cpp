/*
 * Turns store openings and alliance joins into analytics events. A store opening can be reported
 * in two steps, where one call remembers the source and a later one with the offers consumes it,
 * or in a single call that carries both. Both ways end in the overload that takes a source and a
 * list.
 */
#include "Classes/Controller/LogController.h"

#include <fmt/format.h>

#include "Classes/Data/Building/Building.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Engine/Core/Scheduler.h"

namespace {
constexpr float kLogInterval = 10;
}  // namespace

void LogController::start() {
    engine::Scheduler::getInstance()->schedule(this, &LogController::updateLog, kLogInterval);
}

void LogController::updateLog(float /*seconds*/) {}

// A second call before the offers arrive replaces the first source.
void LogController::logRecharge(RechargeSource source) { pendingRechargeSource_ = source; }

void LogController::logRecharge(const std::vector<int32_t>& giftIds) {
    // With no source remembered, the offers are dropped without an event.
    if (pendingRechargeSource_ == kNoSource) return;
    // The source is cleared as it is read, so a refreshed list of offers does not report the same
    // opening again.
    logRecharge(std::exchange(pendingRechargeSource_, kNoSource), giftIds);
}

void LogController::logRecharge(RechargeSource source, int32_t giftId) {
    logRecharge(source, std::vector<int32_t>{giftId});
}

void LogController::logRecharge(RechargeSource source, const std::vector<int32_t>& values) {
    // The offers travel as one string: 3 and 7 become "[3,7]", and an empty list becomes "[]".
    const std::string giftIds = fmt::format("[{}]", fmt::join(values, ","));
    VAZIZO::getInstance()->logGameEvent("open_recharge", {{"gift_id", giftIds}, {"source", source}}, "", "", "");
}

void LogController::logJoinAlliance(JionAllianceSource source, const std::string& allianceId) {
    VAZIZO::getInstance()->logGameEvent(
        "join_alliance",
        {{"alliance_id", allianceId}, {"source", source}, {"stronghold_lv", Building::getStrongholdLevel()}}, "", "",
        "");
    // The join is also reported by a second route, which carries only the event name and "1",
    // without the alliance or its source.
    VAZIZO::getInstance()->gameEventLogByHttp("join_alliance", "1");
}

void LogController::logOperation(const std::string& /*a*/, const std::string& /*b*/, const std::string& /*c*/) {}

void LogController::forceLogOperation(const std::string& /*a*/, const std::string& /*b*/, const std::string& /*c*/) {}

LogController::LogController() = default;
LogController::~LogController() = default;
