/*
 * Takes a reply from its arrival to its handler. `handle` sets the clock, `doHandle` queues the
 * delivery for the main thread, and `deliver` picks the callback there by the status. On an error
 * the handler's own `onError` runs before the general notifications.
 */
#include "Classes/Logic/ResponseHandler.h"

#include <array>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Plugin/ServerClock.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Engine/Core/Scheduler.h"

namespace {

/// The "timestamp" of these replies does not tell the time now.
constexpr std::array kCommandsWithoutSync{"em", "eghi", "egel", "enlbp", "pil", "pr", "eost", "pmui_tower"};

/// The end of the year 9999. Times up to here can be added and subtracted without overflow.
constexpr int64_t kLatestServerTime = 253'402'300'799'999;

void syncServerClock(const ValueMap& params) {
    const int64_t clientTime = client_timestamp();
    const std::string command = try_get_string_value(params, "cmd");
    if (std::count(kCommandsWithoutSync.begin(), kCommandsWithoutSync.end(), command) > 0) return;
    const int64_t serverTime = string_to_timestamp(try_get_string_value(params, "timestamp"));
    if (serverTime <= 0 || serverTime > kLatestServerTime) return;

    ServerClock::getInstance()->serverTime = serverTime;
    // Adding the difference to a client time gives the server's: client 1000 and server 1500 give
    // 500. It is negative when the client's clock is ahead.
    ServerClock::getInstance()->timeDiff = serverTime - clientTime;
    engine::log("timestamp client %lld server %lld diff %lld, cmd=%s", static_cast<long long>(clientTime),
                static_cast<long long>(serverTime), static_cast<long long>(serverTime - clientTime), command.c_str());
}

void logAttributionEvents(const ValueVector& events) {
    for (const Value& event : events) {
        const ValueVector& fields = event.asValueVector();
        if (fields.size() >= 2) VAZIZO::getInstance()->logKochavaEvent(fields[0].asString(), fields[1].asString());
    }
}

}  // namespace

void ResponseHandler::handle(ValueMap params) {
    syncServerClock(params);
    // Read before the next statement moves `params` away.
    const int32_t status = try_get_int_value(params, "response_status");
    doHandle(status, std::move(params));
    notifyLater(note::kAppHeartbeatUpdated);
}

void ResponseHandler::doHandle(int32_t status, ValueMap params) {
    const auto shared = std::make_shared<const ValueMap>(std::move(params));
    // `self` keeps the handler alive until the main thread has run it, which requires that a
    // `shared_ptr` already owns the handler. The parameters are shared and const, since this
    // thread may still read them below while the main thread delivers them.
    engine::Scheduler::getInstance()->runOnMainThread([self = shared_from_this(), status, shared] {
        catchAndLog("ResponseHandler", [&] { self->deliver(status, *shared); });
    });
    if (status == kSuccess) logAttributionEvents(try_get_value_vector(*shared, "_cc_logs"));
}

void ResponseHandler::deliver(int32_t status, const ValueMap& params) {
    // A reply without `response_status` counts as a success here, whatever `status` holds.
    if (status == kSuccess || !containsKey(params, "response_status")) return onSuccess(params);
    onError(status, params);
    if (status == kUserDataError) notify(note::kUserDataError, params);
    if (status == kLogicError || status == kServerError) notify(note::kLogicErrorMessage, params);
}
