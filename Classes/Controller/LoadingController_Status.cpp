/*
 * Asks the status address which game server to use and prepares the run from its reply. The
 * request is a filled URL template; its response is sorted into a transport failure, a malformed
 * reply or a good one, the first two having separate retry counters. A good reply is stored in the
 * fields under stateMutex_, then the map names are checked, polling is scheduled and a checksum is
 * requested for each map. The handlers at the end stand apart from this path and report network
 * reachability.
 */
#include <fmt/format.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/AppInfo.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/DownloadController.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Net/HttpClient.h"

namespace {

/// A shorter body is taken for an error page.
constexpr int32_t kMarket = 1;
// Thirty polls a second, about 33 ms apart.
constexpr float kMapPoll = 1.0f / 30;
constexpr int32_t kEmailLoginType = 2;

void postUI(const char* name) { MTNotificationQueue::getInstance()->postUINotification(name); }

}  // namespace

// The maintenance flag arrives as a number, and every value but 0 switches it on.
ServerStatus ServerStatus::fromValueMap(const ValueMap& server) {
    return {.ip = try_get_string_value(server, "ip"),
            .ipv4 = try_get_string_value(server, "ipv4"),
            .ipv6 = try_get_string_value(server, "ipv6"),
            .port = try_get_int_value(server, "port"),
            .port1 = try_get_int_value(server, "port1"),
            .port2 = try_get_int_value(server, "port2"),
            .zone = try_get_string_value(server, "zone"),
            .httpPort = try_get_int_value(server, "http_port"),
            .maintaince = try_get_int_value(server, "maintaince") != 0,
            .language = try_get_string_value(server, "language"),
            .maps = try_get_string_value(server, "maps")};
}

// With the values "ab" and 1, the pattern "?u=%s&n=%d&p=50%%" becomes "?u=ab&n=1&p=50%".
std::string LoadingController::fillStatusTemplate(const std::string& pattern, const ValueVector& values) {
    // Only %s and %d are filled, in order; anything else of the template stays as it is, and the values can never be
    // read as a format.
    std::string url;
    // Index of the next unused value; it moves only when a placeholder is filled, so "%%" uses up
    // none.
    size_t next = 0;
    for (size_t at = 0; at < pattern.size(); ++at) {
        // A percent sign at the very end has no letter after it and is copied as plain text.
        const bool placeholder = pattern[at] == '%' && at + 1 < pattern.size();
        const char kind = placeholder ? pattern[at + 1] : '\0';
        if (kind == '%') {
            url += '%';
            ++at;
        } else if ((kind == 's' || kind == 'd') && next < values.size()) {
            // The letter is not compared with the value's type: %d and %s both insert the encoded
            // string form. Encoding keeps characters such as "&" in a value from splitting the
            // query.
            url += engine::urlEncode(values[next++].asString());
            ++at;
        } else {
            // Once the values run out, a further "%s" also ends here: this pass copies the percent
            // sign and the next one the letter.
            url += pattern[at];
        }
    }
    return url;
}

void LoadingController::send(const std::string& url, std::function<void(const engine::HttpResponse&)> callback) {
    downloadClient()->sendImmediate({.url = url}, this, std::move(callback));
}

// The state change and the log entry belong to the first request only, since the retries call
// doRequestServerMaintaince directly.
void LoadingController::doCheckServerMaintaince() {
    stateMutex_([&] { loginState_ = 1; });
    logEvent("maintain_request");
    doRequestServerMaintaince();
}

void LoadingController::doRequestServerMaintaince() {
    auto* local = LocalDataManager::getInstance();
    local->clearUserBalanceInfo();
    const std::string pattern = local->getEnvironmentInfo("server_status_url", "server_status_test_url");
    auto* device = DeviceUtil::getInstance();
    // The seven values are matched by position alone, so the order here has to agree with the
    // placeholders of the template. Inserting a value in the middle shifts all those after it.
    const std::string url =
        fillStatusTemplate(pattern, {Value(device->getOrNewDeviceUID()), Value(int32_t(local->isNewUser())),
                                     Value(getAppChannel()), Value(kMarket), Value(device->getAppBuild()),
                                     Value(local->getUserBindedEmail()), Value(local->getUserBindedEmailPassword())});
    send(url, [this](const engine::HttpResponse& response) { onCheckServerMaintaince(response); });
}

void LoadingController::onCheckServerMaintainceRetry(engine::Payload) {
    // A transport failure: the server may come back, so the request is sent again after a growing pause, a bounded
    // number of times.
    if (!retryLater(statusTransportFailures_, [this] { doRequestServerMaintaince(); })) {
        postUI(note::kUiServerRequestCompletedError);
    }
}

void LoadingController::onCheckServerMaintaince(const engine::HttpResponse& response) {
    logClick("loading_getServerPHPInfo");
    // A failed transfer or a body that is too short is never parsed; it takes the retry
    // notification instead of the malformed-reply count below.
    if (!response.isSucceeded() || response.body.size() < kShortestReply)
        return postUI(note::kUiServerRequestCompletedRetry);
    const Value reply = RapidJSONUtil::getValueFromJsonString(response.body);
    // A reply that is not a map yields an empty one, which then fails the check below. The
    // conditional produces a temporary, and binding it to the reference keeps it alive until the
    // function ends.
    const ValueMap& server = reply.isMap() ? try_get_value_map(reply.asValueMap(), "server") : ValueMap();
    // Without maps the content is never checked and the run could never end, so such a reply counts as malformed.
    const bool good = server.contains("maintaince") && !try_get_string_value(server, "maps").empty();
    if (!good) {
        // The count is raised before it is compared and also serves as the delay. With a limit of
        // 3, the first two malformed replies would wait 1 and 2, and the third would end in the
        // error.
        const int32_t attempts = stateMutex_([&] { return ++statusAttempts_; });
        if (attempts < kRequestAttempts) {
            scheduleOnce("status", float(attempts), [this] { doRequestServerMaintaince(); });
            return;
        }
        return postUI(note::kUiServerRequestCompletedError);
    }
    // The reply is certain to be a map here, because the required keys could not have been found
    // otherwise.
    onStatusReply(ServerStatus::fromValueMap(server), reply.asValueMap());
}

void LoadingController::onStatusReply(const ServerStatus& status, const ValueMap& reply) {
    const ValueMap& server = try_get_value_map(reply, "server");
    // These three are read from the raw map because ServerStatus has no fields for them.
    stateMutex_([&] {
        maintainEndTime_ = try_get_longlong_value(server, "maintaince_endtime");
        cdnFolder_ = try_get_string_value(server, "cdn");
        nodeLogUri_ = try_get_string_value(server, "node_logs");
    });
    auto* local = LocalDataManager::getInstance();
    // Both the address and the password must be stored; either one alone does not switch the
    // account.
    if (!local->getUserBindedEmail().empty() && !local->getUserBindedEmailPassword().empty())
        changeAccount(kEmailLoginType);
    // The keys keep the names used in the reply. The language and the maps are left out, as they
    // are dealt with further down.
    stateMutex_([&] {
        serverInfo_ = {{"ip", Value(status.ip)},
                       {"ipv4", Value(status.ipv4)},
                       {"ipv6", Value(status.ipv6)},
                       {"port", Value(status.port)},
                       {"port1", Value(status.port1)},
                       {"port2", Value(status.port2)},
                       {"zone", Value(status.zone)},
                       {"http_port", Value(status.httpPort)},
                       {"maintaince", Value(status.maintaince)}};
    });

    // All names are checked before the first folder is made or the first request sent, so one
    // refused name in "world,../x" leaves nothing half done. A slash is refused even in a harmless
    // relative path, because each name stands for a single folder under maps/.
    std::vector<std::string> maps;
    for (const std::string& map : string_split(status.maps, ",")) {
        // A name from the server becomes a folder of the profile: one that could lead out of it is refused.
        if (!engine::isSafeRelativeName(map) || map.find('/') != std::string::npos) {
            engine::log("LoadingController refused the map name \"%s\"", map.c_str());
            return giveUp("an unsafe map name");
        }
        maps.push_back(map);
    }
    // The expected number is set before polling is scheduled and the requests go out, so neither
    // can meet an older count.
    stateMutex_([&] { expectedMaps_ = maps.size(); });
    engine::Scheduler::getInstance()->schedule(this, &LoadingController::updateFbbResourceLoading, kMapPoll);
    for (const std::string& map : maps) {
        ZEMFileUtil::createDirectory("maps/" + map);
        requestMapMd5(map);
    }

    // The reply's "zh" is stored as "cn"; other codes pass unchanged.
    const std::string language = status.language == "zh" ? "cn" : status.language;
    local->setNowLanguage(language);
    // Read again: a language other than the device's replaces the texts read at the start.
    LanguageConfig::getInstance()->loadLoadingLanguageConfig();
}

// Reachability probes: they only log.

void LoadingController::logNetworkType() const {
    const auto* client = SFSClient::getInstance();
    // The tests run from general to specific: no network wins over the Wi-Fi test, and mobile is
    // whatever remains.
    logEvent(!client->isNetworkAvailable()         ? "network_not_available"
             : client->isNetworkAvailableViaWiFi() ? "network_wifi"
                                                   : "network_mobile");
}

void LoadingController::onAsyncResourceHostWillCheck(engine::Payload payload) {
    logNetworkType();
    const ValueMap& params = paramsOf(payload);
    // Without an address there is no host to probe, but the network type has been logged by then.
    if (!params.contains("ip")) return;
    logEvent(SFSClient::getInstance()->isHostReachable(params.at("ip").asString()) ? "resource_reachable"
                                                                                   : "resource_not_reachable");
}

void LoadingController::onAsyncHostWillCheck(engine::Payload payload) {
    logNetworkType();
    const ValueMap& params = paramsOf(payload);
    if (!params.contains("ip")) return;
    logEvent(SFSClient::getInstance()->isHostReachable(params.at("ip").asString()) ? "host_reachable"
                                                                                   : "host_not_reachable");
}

void LoadingController::onAsyncSocketWillCheck(engine::Payload payload) {
    logNetworkType();
    const ValueMap& params = paramsOf(payload);
    // A socket needs both parts, so a payload with only an address gets no socket result.
    if (!params.contains("ip") || !params.contains("port")) return;
    const bool reachable =
        SFSClient::getInstance()->isSocketReachable(params.at("ip").asString(), params.at("port").asInt());
    logEvent(reachable ? "socket_reachable" : "socket_not_reachable");
}
