#include <fmt/format.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/DownloadController.h"
#include "Classes/Controller/LanguageDownloadController.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Plugin/MD5.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Net/HttpClient.h"

namespace {

constexpr char kContentDatabase[] = "json/database.pd";
constexpr float kTimedStage = 1.0f / 30;
constexpr float kMd5StageSeconds = 0.1f;
constexpr float kDownloadStageSeconds = 0.5f;
/// Failed file downloads in a row after which the start-up goes on without the file.
constexpr int32_t kFileAttempts = 6;
/// Map-poll rounds that a pending table may have no download on its way before it counts as failed.
constexpr int32_t kLostTableRounds = 30;

enum ResourceState : int32_t {
    kMd5Requested = 1,
    kMd5Failed = 3,
    kValidating = 4,
    kNothingToFetch = 6,
    kFilesToFetch = 7,
    kFetching = 8,
    kFetched = 9,
    kFetchAbandoned = 10,
};

/// Asks the content server for the configuration's database in its folder there.
void downloadDatabase(const std::string& folder) {
    downloads()->downloadFile(fmt::format("config/{}/{}", folder, kDatabaseFileName), note::kNewDatabaseDownloadOk, "");
}

/// The body as an object, or nothing when the reply failed, is too short to be one, or is something else.
std::optional<ValueMap> objectOf(const engine::HttpResponse& response) {
    if (!response.isSucceeded() || response.body.size() < LoadingController::kShortestReply) return std::nullopt;
    const Value body = RapidJSONUtil::getValueFromJsonString(response.body);
    if (!body.isMap()) return std::nullopt;
    return body.asValueMap();
}

std::string md5OfFile(const std::string& name) {
    if (!ZEMFileUtil::isFileExist(name)) return "";
    return ThreadSafeFileUtils::getInstance()->md5(ZEMFileUtil::fullPathForFilename(name));
}

bool matches(const std::string& expected, const std::string& name) {
    return !expected.empty() && expected == md5OfFile(name);
}

engine::Scheduler* timers() { return engine::Scheduler::getInstance(); }

}  // namespace

std::string LoadingController::contentAddress(const std::string& path) const {
    const std::string base = LocalDataManager::getInstance()->getEnvironmentInfo("config_url", "config_test_url");
    std::string url = base + path;
    const size_t from = base.empty() ? 0 : base.size() - 1;
    for (size_t found = url.find("//", from); found != std::string::npos; found = url.find("//", from)) {
        url.erase(found, 1);
    }
    logEvent(url);
    return url;
}

// Map tables

void LoadingController::requestMapMd5(const std::string& map) {
    send(contentAddress("/maps/" + map + "/map_md5.json"),
         [this, map](const engine::HttpResponse& response) { onMapMd5Completed(map, response); });
}

void LoadingController::onMapMd5Completed(const std::string& map, const engine::HttpResponse& response) {
    const std::optional<ValueMap> list = objectOf(response);
    if (!list) {
        int32_t* failures = stateMutex_([&] { return &mapListFailures_[map]; });
        if (!retryLater(*failures, [this, map] { requestMapMd5(map); })) giveUp("no tile list of map " + map);
        return;
    }
    bool allValid = true;
    for (size_t n = 1; n <= list->size(); ++n) {
        const std::string table = fmt::format("tmx_ids_{:02d}.fbb", n);
        const std::string expected = try_get_string_value(*list, table);
        const std::string path = "maps/" + map + "/" + table;
        if (matches(expected, path)) continue;
        allValid = false;
        stateMutex_([&] { pendingMapFiles_[map + table] = Value(expected); });
        downloads()->downloadFile(path, note::kNewMapfileDownloadOk, "");
    }
    if (allValid) stateMutex_([&] { validatedMaps_[map] = Value(true); });
}

void LoadingController::onDownloadMapFileOK(engine::Payload payload) {
    const std::vector<std::string> parts = string_split(try_get_string_value(paramsOf(payload), "id"), "/");
    if (parts.size() != 3) return;
    const std::string& map = parts[1];
    const std::string key = map + parts[2];
    const std::string path = "maps/" + map + "/" + parts[2];
    const std::optional<std::string> expected = stateMutex_([&]() -> std::optional<std::string> {
        if (!pendingMapFiles_.contains(key)) return std::nullopt;
        return pendingMapFiles_.at(key).asString();
    });
    if (!expected) return;
    if (!matches(*expected, path)) {
        // A table that does not match is not kept, and is fetched again a bounded number of times.
        engine::log("LoadingController: %s does not match its list", path.c_str());
        ZEMFileUtil::deleteFile(path);
        const bool again = stateMutex_([&] { return ++mapFileFailures_[key] < kRequestAttempts; });
        if (!again) return giveUp("the table " + path + " does not match its list", Trouble::DamagedContent);
        downloads()->downloadFile(path, note::kNewMapfileDownloadOk, "");
        return;
    }
    stateMutex_([&] {
        pendingMapFiles_.erase(key);
        const bool mapDone = std::ranges::none_of(
            pendingMapFiles_, [&](const auto& entry) { return entry.first.starts_with(map + "tmx_ids_"); });
        if (mapDone) validatedMaps_[map] = Value(true);
    });
}

void LoadingController::updateFbbResourceLoading(float) {
    // A table whose download has ended without a notification has failed for good.
    std::vector<std::string> lost;
    stateMutex_([&] {
        for (const auto& [key, expected] : pendingMapFiles_) {
            const size_t table = key.rfind("tmx_ids_");
            const std::string path = "maps/" + key.substr(0, table) + "/" + key.substr(table);
            if (downloads()->getTask(path)) {
                mapFileFailures_.erase("lost " + key);
            } else if (++mapFileFailures_["lost " + key] > kLostTableRounds) {
                lost.push_back(path);
            }
        }
    });
    if (!lost.empty()) {
        timers()->unschedule(this, &LoadingController::updateFbbResourceLoading);
        return giveUp("the table " + lost.front() + " could not be downloaded");
    }
    // Every map of the status reply must be complete before the configuration is checked.
    const bool complete = stateMutex_([&] { return validatedMaps_.size() >= expectedMaps_ && expectedMaps_ > 0; });
    if (!complete) return;
    timers()->unschedule(this, &LoadingController::updateFbbResourceLoading);
    startConfigCheck();
    logClick("loading_fbb_ok");
}

// Configuration database

void LoadingController::startConfigCheck() {
    if (stateMutex_([&] { return std::exchange(configCheckStarted_, true); })) return;
    requestDatabase("/md5.json");
}

void LoadingController::requestDatabase(const std::string& path) {
    const std::string base = LocalDataManager::getInstance()->getEnvironmentInfo("config_url", "config_test_url");
    const std::string folder = stateMutex_([&] { return cdnFolder_; });
    const std::string relative = fmt::format("{}/config/{}/{}", base, folder, path).substr(base.size());
    send(contentAddress(relative),
         [this](const engine::HttpResponse& response) { onValidateDatabaseCompleted(response); });
}

bool LoadingController::isDatabaseCurrent() const {
    return matches(stateMutex_([&] { return databaseMd5_; }), kContentDatabase);
}

void LoadingController::startConfigLoading(const std::string& event, const std::string& line) {
    MTNotificationQueue::getInstance()->postNotification(note::kUiLoadingInitStarted, {});
    logEvent(event);
    engine::log("%s", line.c_str());
}

void LoadingController::onValidateDatabaseCompleted(const engine::HttpResponse& response) {
    const std::optional<ValueMap> list = objectOf(response);
    if (!list) return doDatabaseDownloadRetry();
    const std::string expected = try_get_string_value(*list, kDatabaseFileName);
    stateMutex_([&] { databaseMd5_ = expected; });
    // An empty MD5 can never be matched: downloading again would never end.
    if (expected.empty()) return giveUp("the configuration list names no MD5");
    if (isDatabaseCurrent()) {
        return startConfigLoading("start-loadConfig-exist", "start-loadConfig-dipatchEvent-exist");
    }
    downloadDatabase(stateMutex_([&] { return cdnFolder_; }));
}

void LoadingController::doDatabaseDownloadRetry() {
    if (!retryLater(databaseListFailures_, [this] { requestDatabase("/md5.json"); })) {
        giveUp("no MD5 list of the configuration");
    }
}

void LoadingController::onDownloadDatabaseOK(engine::Payload) {
    // Only a run that is waiting for the database judges it.
    if (stateMutex_([&] { return databaseMd5_.empty(); })) return;
    if (isDatabaseCurrent()) {
        return startConfigLoading("start-loadConfig-downloadok", "start-loadConfig-dipatchEvent-downloadok");
    }
    ZEMFileUtil::deleteFile(kContentDatabase);
    if (++databaseDownloads_ >= kRequestAttempts) {
        return giveUp("the configuration does not match its list", Trouble::DamagedContent);
    }
    downloadDatabase(stateMutex_([&] { return cdnFolder_; }));
}

// Resource MD5 lists

void LoadingController::requestConfig(const std::string& path, bool record) {
    if (record) stateMutex_([&] { requestedFiles_.insert(path.starts_with('/') ? path.substr(1) : path); });
    const std::string url = contentAddress(fmt::format("/{}", path));
    if (path == "/md5.json") {
        send(url, [this](const engine::HttpResponse& response) { onValidateRequestCompleted(response); });
    } else if (path == "/plist_md5.json") {
        send(url, [this](const engine::HttpResponse& response) { onPlistListCompleted(response); });
    } else {
        send(url, [this](const engine::HttpResponse& response) { onDownloadRequestCompleted(response); });
    }
}

void LoadingController::doMD5Download() {
    const bool starts = stateMutex_([&] {
        if (resourceState_ != 0) return false;
        resourceState_ = kMd5Requested;
        return true;
    });
    if (!starts) return;
    stateMutex_([&] { loadingPercent_ = 0; });
    for (const char* folder : {"json", "csb", "image", "lang"}) {
        if (!ZEMFileUtil::createDirectory(folder)) return doMD5DownloadError();
    }
    md5Timer_ = 0;
    timers()->schedule(this, &LoadingController::updateMD5, kTimedStage);
    logEvent("cdn_image_json_csb_lang_md5_request");
    notify(note::kLoadingResourceHostWillCheck,
           {{"ip", Value(LocalDataManager::getInstance()->getEnvironmentInfo("config_host", "config_test_host"))}});
    requestConfig("/md5.json", false);
}

void LoadingController::onValidateRequestCompleted(const engine::HttpResponse& response) {
    const std::optional<ValueMap> list = objectOf(response);
    if (!list) {
        return doMD5DownloadRetry();
    }
    stateMutex_([&] { serverMd5Json_ = *list; });
    MTNotificationQueue::getInstance()->postUINotification(note::kUiValidateRequestCompletedOk);
    if (!ZEMFileUtil::createDirectory("plist")) return;
    PlistDownloadController::downloadPlist();
    requestConfig("/plist_md5.json", false);
}

void LoadingController::doMD5DownloadRetry() {
    // The list only serves later downloads: after a bounded number of tries the start-up goes on without it.
    if (!retryLater(md5ListFailures_, [this] { requestConfig("/md5.json", false); })) {
        MTNotificationQueue::getInstance()->postUINotification(note::kUiValidateRequestCompletedError);
    }
}

void LoadingController::onPlistListCompleted(const engine::HttpResponse& response) {
    const std::optional<ValueMap> list = objectOf(response);
    if (!list) return;
    stateMutex_([&] { plistMd5Map_ = *list; });
    LocalDataManager::getInstance()->setPlistJson(response.body);
}

void LoadingController::onValidateRequestCompletedOK(engine::Payload) { doMD5DownloadOK(); }

void LoadingController::doMD5DownloadOK() {
    logEvent("md5_download");
    ValueMap list = stateMutex_([&] { return std::exchange(serverMd5Json_, {}); });
    for (const auto& [path, md5] : getPlistMd5Map()) list.emplace(path, md5);
    useMD5List(list);
    doMD5Validate();
}

void LoadingController::onValidateRequestCompletedError(engine::Payload) { doMD5DownloadError(); }

void LoadingController::doMD5DownloadError() {
    const bool failed = stateMutex_([&] {
        if (resourceState_ != kMd5Requested) return false;
        resourceState_ = kMd5Failed;
        loadingPercent_ = 1;
        return true;
    });
    if (failed) timers()->unschedule(this, &LoadingController::updateMD5);
}

void LoadingController::updateMD5(float seconds) {
    if (!isMD5Download()) return;
    md5Timer_ += seconds;
    stateMutex_([&] { loadingPercent_ = std::min(md5Timer_ / kMd5StageSeconds, 1.0f); });
    if (md5Timer_ >= kMd5StageSeconds) timers()->unschedule(this, &LoadingController::updateMD5);
}

void LoadingController::doMD5Validate() {
    // A run that has already ended keeps its outcome.
    const bool validates = stateMutex_([&] {
        if (resourceState_ != kMd5Requested && resourceState_ != kMd5Failed) return false;
        resourceState_ = kValidating;
        return true;
    });
    if (!validates) return;
    logEvent("md5_compute");
    const std::string pack = LanguageDownloadController::getLanguageFileName("pack");
    const ValueMap list = getMD5List();
    if (list.contains(pack) && !list.at(pack).isMap() && !list.at(pack).isVector()) {
        if (md5OfFile(pack) != list.at(pack).asString()) {
            stateMutex_([&] {
                neededFiles_.insert(pack);
                languagePackFile_ = pack;
            });
        } else {
            LanguageConfig::getInstance()->loadLanguageConfig();
        }
    }
    const bool needed = stateMutex_([&] {
        // Files already fetched in an earlier run of this session are not fetched again.
        for (const std::string& done : doneFiles_) neededFiles_.erase(done);
        return !neededFiles_.empty();
    });
    needed ? doMD5ValidateOK() : doMD5ValidateSkip();
}

void LoadingController::doMD5ValidateOK() {
    stateMutex_([&] { resourceState_ = kFilesToFetch; });
    doResourceDownload();
}

void LoadingController::doMD5ValidateSkip() {
    stateMutex_([&] { resourceState_ = kNothingToFetch; });
    logEvent("md5_skip");
}

// Resource files

void LoadingController::doResourceDownload() {
    const bool starts = stateMutex_([&] {
        if (resourceState_ != kFilesToFetch) return false;
        resourceState_ = kFetching;
        return true;
    });
    if (!starts) return;
    downloadTimer_ = 0;
    timers()->schedule(this, &LoadingController::updateResourceDownload, kTimedStage);
    requestNextFile();
    logEvent("config_request");
}

std::string LoadingController::requestedFileIn(const std::string& url) const {
    return stateMutex_([&] {
        std::string found;
        for (const std::string& path : requestedFiles_) {
            if (url.find(path) != std::string::npos) found = path;
        }
        return found;
    });
}

void LoadingController::onDownloadRequestCompleted(const engine::HttpResponse& response) {
    ValueMap payload{{"url", Value(response.request.url)}};
    if (response.isSucceeded() && response.body.size() >= kShortestReply) {
        stateMutex_([&] { downloadFailures_ = 0; });
        payload["data"] = Value(response.body);
        return MTNotificationQueue::getInstance()->postUINotification(note::kUiDownloadRequestCompletedOk, &payload);
    }
    const int32_t failures = stateMutex_([&] { return ++downloadFailures_; });
    if (failures >= kFileAttempts) {
        return MTNotificationQueue::getInstance()->postUINotification(note::kUiDownloadRequestCompletedError);
    }
    const std::string path = requestedFileIn(response.request.url);
    if (isResourceDownload() && !path.empty()) requestConfig(path, true);
}

void LoadingController::onDownloadRequestCompletedOK(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    const std::string path = requestedFileIn(try_get_string_value(params, "url"));
    if (path.empty()) return;
    const ValueMap list = getMD5List();
    if (!list.empty()) {
        const std::string data = try_get_string_value(params, "data");
        const std::string expected = try_get_string_value(list, path);
        if (expected.empty() || expected != MD5(data).md5()) {
            // A file that is not the one of the list is neither kept nor counted as done: it is fetched again.
            engine::log("LoadingController: %s does not match its MD5", path.c_str());
            const int32_t failures = stateMutex_([&] {
                requestedFiles_.erase(path);
                return ++downloadFailures_;
            });
            if (failures >= kFileAttempts) return doResourceDownloadError();
            return requestNextFile();
        }
        if (!ZEMFileUtil::saveFile(path, data) || md5OfFile(path) != expected) ZEMFileUtil::deleteFile(path);
    }
    stateMutex_([&] { doneFiles_.insert(path); });
    if (path == stateMutex_([&] { return languagePackFile_; })) LanguageConfig::getInstance()->loadLanguageConfig();
    const bool finished = stateMutex_([&] { return std::ranges::includes(doneFiles_, neededFiles_); });
    finished ? doResourceDownloadOK() : requestNextFile();
}

void LoadingController::requestNextFile() {
    const std::string next = stateMutex_([&] {
        for (const std::string& path : neededFiles_) {
            if (!requestedFiles_.contains(path) && !doneFiles_.contains(path)) return path;
        }
        return std::string();
    });
    if (!next.empty()) requestConfig(next, true);
}

void LoadingController::onDownloadRequestCompletedError(engine::Payload) { doResourceDownloadError(); }

void LoadingController::updateResourceDownload(float seconds) {
    if (!isResourceDownload()) return;
    downloadTimer_ += seconds;
    stateMutex_([&] { loadingPercent_ = std::min(2 * downloadTimer_ + 1, 2.0f); });
    if (downloadTimer_ >= kDownloadStageSeconds) {
        timers()->unschedule(this, &LoadingController::updateResourceDownload);
    }
}

void LoadingController::doResourceDownloadOK() {
    if (!stateMutex_([&] {
            return std::exchange(resourceState_, resourceState_ == kFetching ? kFetched : resourceState_) == kFetching;
        })) {
        return;
    }
    timers()->unschedule(this, &LoadingController::updateResourceDownload);
    logEvent("config_download");
}

void LoadingController::doResourceDownloadError() {
    if (!stateMutex_([&] {
            return std::exchange(resourceState_, resourceState_ == kFetching ? kFetchAbandoned : resourceState_) ==
                   kFetching;
        })) {
        return;
    }
    timers()->unschedule(this, &LoadingController::updateResourceDownload);
    logEvent("config_skip");
}
