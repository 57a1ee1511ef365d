/*
 * Fetches content files over HTTP, singly or in groups, and posts event names when they are done.
 * downloadFile() and downloadFiles() create tasks whose doRequest() hands a request to the HTTP
 * client; the two free callbacks bring the answer back to the controller, which finds the task by
 * the request's tag or the group by a header line. Failed tasks go again through a timer while
 * they may retry. The controller's maps are used under taskMutex_, a group's sets under its own
 * mutex_.
 */
#include "Classes/Controller/DownloadController.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Plugin/MD5.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Net/HttpClient.h"

namespace {

constexpr char kLanguageFolder[] = "lang/";

constexpr int32_t kConnectTimeout = 2;
constexpr int32_t kReadTimeout = 10;
constexpr int32_t kRetries = 2;
// The game cannot start without the database, so it is tried for about two minutes before the player is told.
constexpr int32_t kDatabaseRetries = 8;
constexpr float kFirstRetryDelay = 1;
constexpr float kLongestRetryDelay = 30;
constexpr float kMd5CheckInterval = 1.0f / 30;
// A shorter answer is taken for an error page.
constexpr size_t kShortestGroupFile = 10;
constexpr int32_t kNotFound = 404;

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

/// The content server's address of a file: "//" after the base becomes "/", and the scheme's stays.
std::string contentUrl(const std::string& fileName) {
    const std::string base = LocalDataManager::getInstance()->getEnvironmentInfo("config_url", "config_test_url");
    std::string url = fmt::format("{}/{}", base, fileName);
    // The search starts at the last character of the base, so the scheme's "//" is passed over
    // while a slash that ends the base still pairs with the joining one. For a base of 12
    // characters ending in "/", it finds "//" at index 11 and drops one.
    const size_t from = base.empty() ? 0 : base.size() - 1;
    for (size_t found = url.find("//", from); found != std::string::npos; found = url.find("//", from)) {
        url.erase(found, 1);
    }
    return url;
}

/// Whether an answer is a file to keep, before its MD5 is weighed: a group's shorter answer is taken for an error page.
bool isKept(const engine::HttpResponse& arrived, bool inGroup) {
    // A lone file needs status 200 exactly; in a group any successful answer but a 404 will do if
    // it is long enough. A 9-byte body with status 200 is kept alone and refused in a group.
    return arrived.isSucceeded() && arrived.status != kNotFound &&
           (inGroup ? arrived.body.size() >= kShortestGroupFile : arrived.status == 200);
}

/// Names come from the server: one that is absolute or climbs out of the writable folder is never requested.
bool isWritableName(const std::string& fileName) {
    if (engine::isSafeRelativeName(fileName)) return true;
    engine::log("DownloadController refused the file name \"%s\"", fileName.c_str());
    return false;
}

}  // namespace

engine::HttpClient* downloadClient() {
    auto* client = engine::HttpClient::getInstance();
    client->setConnectTimeout(kConnectTimeout);
    client->setReadTimeout(kReadTimeout);
    return client;
}

void onTaskCompleted(const engine::HttpResponse& response) { downloads()->onTaskCompleted(response); }

void onGroupTaskCompleted(const engine::HttpResponse& response) { downloads()->onGroupTaskCompleted(response); }

// GameDownloadTask

GameDownloadTask::GameDownloadTask(std::string fileName, const std::string& eventName, const std::string& url)
    : fileName_(std::move(fileName)), eventNames_{eventName} {
    retryMax_ = contains(fileName_, kLanguageFolder) ? 0 : isDatabase() ? kDatabaseRetries : kRetries;
    // The request goes out from this constructor; the group's constructor below sends nothing and
    // leaves that to DownloadTaskGroup::start().
    doRequest(url);
}

GameDownloadTask::GameDownloadTask(std::string fileName, std::string groupId)
    : fileName_(std::move(fileName)), groupHeader_(std::move(groupId)) {
    retryMax_ = contains(fileName_, kLanguageFolder) ? 0 : kRetries;
}

bool GameDownloadTask::isDatabase() const { return contains(fileName_, kDatabaseFileName); }

void GameDownloadTask::retry(const std::string& url) {
    ++retryTimes_;
    doRequest(url);
}

void GameDownloadTask::doRequest(const std::string& url) {
    url_ = url.empty() ? contentUrl(fileName_) : url;
    engine::HttpRequest request{.url = url_, .tag = fileName_};
    // The group id travels as a whole header line, and getGroup() looks the request's header lines
    // up in groups_ to find the group again.
    if (!groupHeader_.empty()) request.headers.push_back(groupHeader_);
    // The file is written on the client's thread, and only if it is the one that the MD5 list names.
    request.fileTo = ZEMFileUtil::downloadPathOf(fileName_);
    expectedMd5_ = LoadingController::getInstance()->findMD5(fileName_).value_or("");
    // The check holds copies of the MD5 and the group flag instead of the task, as it runs on the
    // client's thread. With an empty MD5 nothing is compared and isKept() alone decides.
    request.keeps = [expected = expectedMd5_, inGroup = !groupHeader_.empty()](const engine::HttpResponse& arrived) {
        return isKept(arrived, inGroup) && (expected.empty() || expected == MD5(arrived.body).md5());
    };
    engine::HttpClient* client = downloadClient();
    auto callback = groupHeader_.empty() ? &::onTaskCompleted : &::onGroupTaskCompleted;
    if (isDatabase()) {
        client->sendImmediate(std::move(request), downloads(), callback);
    } else {
        client->send(std::move(request), downloads(), callback);
    }
}

bool GameDownloadTask::onCompleted(const engine::HttpResponse& response) {
    trouble_ = engine::WriteTrouble::Other;
    const std::string& name = response.request.tag;
    if (response.status == kNotFound || name.empty()) return false;
    // A file stays unwritten through a write error, whose kind is stored for the caller, or
    // through a refusal by request.keeps. If the answer passes isKept() here, the MD5 was the
    // reason.
    if (!response.written) {
        if (response.writeError != 0) {
            trouble_ = engine::writeTroubleOf(response.writeError);
        } else if (isKept(response, !groupHeader_.empty())) {
            engine::log("DownloadController: %s does not match its MD5", name.c_str());
        }
        return false;
    }
    // A list that came while the file was on its way is weighed here: a file that it does not name goes again.
    if (const std::string listed = LoadingController::getInstance()->findMD5(name).value_or("");
        listed != expectedMd5_ && !listed.empty() && listed != MD5(response.body).md5()) {
        engine::log("DownloadController: %s does not match its MD5", name.c_str());
        std::error_code ignored;
        // The overload with an error code does not throw if the removal fails. A retry after this
        // takes up the new MD5 in doRequest().
        std::filesystem::remove(response.request.fileTo, ignored);
        return false;
    }
    LocalDataManager::getInstance()->updateClientMD5(name);
    if (contains(name, kLanguageFolder)) {
        LanguageConfig::getInstance()->loadPath(ZEMFileUtil::fullPathForFilename(name), false);
    }
    return true;
}

// DownloadTaskGroup

DownloadTaskGroup::DownloadTaskGroup(std::string id, std::vector<std::string> fileNames, std::string eventName)
    : id_(std::move(id)), fileNames_(std::move(fileNames)), eventNames_{std::move(eventName)} {}

void DownloadTaskGroup::addEventName(const std::string& name) {
    mutex_([&] { eventNames_.insert(name); });
}

std::set<std::string> DownloadTaskGroup::getEventNames() const {
    return mutex_([&] { return eventNames_; });
}

// Sorting makes the id independent of the order: {"b", "a"} and {"a", "b"} both give "a_b_", so
// the second request joins the running group.
std::string DownloadTaskGroup::getId(std::vector<std::string> fileNames) {
    std::ranges::sort(fileNames);
    std::string id;
    for (const std::string& name : fileNames) id += name + "_";
    return id;
}

std::shared_ptr<GameDownloadTask> DownloadTaskGroup::getTask(const std::string& fileName) const {
    return mutex_([&] { return tasks_.contains(fileName) ? tasks_.at(fileName) : nullptr; });
}

std::set<std::string> DownloadTaskGroup::getSucceeded() const {
    return mutex_([&] { return succeeded_; });
}

std::set<std::string> DownloadTaskGroup::getFailed() const {
    return mutex_([&] { return failed_; });
}

void DownloadTaskGroup::start() {
    std::vector<std::shared_ptr<GameDownloadTask>> started;
    std::vector<std::string> refused;
    // Tasks are only collected under the lock; requests and refusals follow after it, since
    // settle() takes mutex_ itself. isMissing() takes the controller's lock inside this one, so a
    // group's locking methods must not be called while taskMutex_ is held.
    mutex_([&] {
        for (const std::string& name : fileNames_) {
            if (!isWritableName(name) || downloads()->isMissing(name)) {
                refused.push_back(name);
            } else if (!tasks_.contains(name)) {
                started.push_back(tasks_[name] = std::make_shared<GameDownloadTask>(name, id_));
            }
        }
    });
    for (const auto& task : started) task->doRequest("");
    for (const std::string& name : refused) settle(name, false);
}

void DownloadTaskGroup::onCompleted(const engine::HttpResponse& response) {
    const std::shared_ptr<GameDownloadTask> task = getTask(response.request.tag);
    if (!task) return;
    if (!task->onCompleted(response)) return onError(response);
    settle(task->getFileName(), true);
}

void DownloadTaskGroup::onError(const engine::HttpResponse& response) {
    const std::shared_ptr<GameDownloadTask> task = getTask(response.request.tag);
    if (!task) return;
    engine::log("DownloadTaskGroup download error: %s", task->getFileName().c_str());
    if (task->getTrouble() != engine::WriteTrouble::Other) {
        downloads()->onUnwritable(*task);
        return settle(task->getFileName(), false);
    }
    // The task stays in tasks_ while it waits, so the group cannot finish early and the next
    // answer still finds it.
    if (task->canRetry()) return downloads()->retryLater(task, task->getUrl());
    // This follows the last retry, so a name is marked as missing only if its final answer was a
    // 404.
    downloads()->giveUp(task->getFileName(), response.status);
    settle(task->getFileName(), false);
}

void DownloadTaskGroup::settle(const std::string& fileName, bool succeeded) {
    // Moving the name and counting are one step, so two files settled at once cannot miss the full
    // count. Failed files count too: 2 succeeded and 1 failed end a group of 3. onFinish() runs
    // outside the lock because getEventNames() takes it again.
    const bool finished = mutex_([&] {
        tasks_.erase(fileName);
        (succeeded ? succeeded_ : failed_).insert(fileName);
        return succeeded_.size() + failed_.size() >= fileNames_.size();
    });
    if (finished) onFinish();
}

void DownloadTaskGroup::onFinish() {
    // The group leaves groups_ before its events are posted, so a listener that asks for the same
    // files gets a new group. The caller's shared pointer keeps this object alive through the
    // erase.
    downloads()->onGroupCompleted(id_);
    ValueVector names(fileNames_.begin(), fileNames_.end());
    downloads()->postLater(getEventNames(), {{"id", id_}, {"file_names", std::move(names)}});
}

// DownloadController

void DownloadController::init() {
    // Each run checks one queued name, so 60 names take about two seconds.
    engine::Scheduler::getInstance()->schedule(this, &DownloadController::updateCheckMd5, kMd5CheckInterval);
}

std::shared_ptr<GameDownloadTask> DownloadController::downloadFile(const std::string& fileName,
                                                                   const std::string& eventName,
                                                                   const std::string& url) {
    if (fileName.empty() || !isWritableName(fileName) || isMissing(fileName)) return nullptr;
    // Only lone tasks are searched, not those of groups. If one is running, the new event name
    // joins it and the url passed here is not used.
    if (std::shared_ptr<GameDownloadTask> running = getTask(fileName)) {
        taskMutex_([&] { running->addEventName(eventName); });
        return running;
    }
    auto task = std::make_shared<GameDownloadTask>(fileName, eventName, url);
    taskMutex_([&] { tasks_[fileName] = task; });
    return task;
}

std::shared_ptr<DownloadTaskGroup> DownloadController::downloadFiles(const std::vector<std::string>& fileNames,
                                                                     const std::string& eventName) {
    if (fileNames.empty()) return nullptr;
    return downloadFiles(DownloadTaskGroup::getId(fileNames), fileNames, eventName);
}

std::shared_ptr<DownloadTaskGroup> DownloadController::downloadFiles(const std::string& groupId,
                                                                     const std::vector<std::string>& fileNames,
                                                                     const std::string& eventName) {
    if (groupId.empty() || fileNames.empty()) return nullptr;
    // A running group is matched by its id alone; the file names passed here are not compared with
    // its own.
    if (std::shared_ptr<DownloadTaskGroup> running = getGroup(groupId)) {
        running->addEventName(eventName);
        return running;
    }
    auto group = std::make_shared<DownloadTaskGroup>(groupId, fileNames, eventName);
    // The group must be stored before start(): if every name is refused, it finishes inside
    // start(), and onGroupCompleted() has to find it there to erase it.
    taskMutex_([&] { groups_[groupId] = group; });
    group->start();
    return group;
}

bool DownloadController::isMissing(const std::string& fileName) const {
    return taskMutex_([&] { return missing_.contains(fileName); });
}

void DownloadController::giveUp(const std::string& fileName, int32_t status) {
    // insert().second is true only for a new name, so the fault is raised once per file. After
    // another status the name is not recorded and may be asked for again.
    if (status != kNotFound || !taskMutex_([&] { return missing_.insert(fileName).second; })) return;
    // The game asks only for what its content holds: a name that the server lacks is a fault of the content or of
    // the code that built the name.
    engine::fault("DownloadController: the content server has no %s; it is not asked for again", fileName.c_str());
}

bool DownloadController::isFileExist(const std::string& fileName) const { return ZEMFileUtil::isFileExist(fileName); }

// With deferCheck the result says only that the file exists; the name is queued, and
// updateCheckMd5() fetches the file later if it is not valid.
bool DownloadController::isFileDownloaded(const std::string& fileName, bool deferCheck) {
    if (!deferCheck) return isFileExist(fileName) && isFileMD5Valid(fileName);
    md5CheckMutex_([&] { md5CheckQueue_.push_back(fileName); });
    return isFileExist(fileName);
}

// The recorded times are weighed before the list's entries. With a list time of 100, a file
// recorded at 150 is valid, and one without a record is not, even if the list does not name it; a
// record at 100 goes on to the entries.
bool DownloadController::isFileMD5Valid(const std::string& fileName) const {
    auto* loading = LoadingController::getInstance();
    const int64_t listTime = loading->getMD5ListTime();
    if (listTime <= 0) return true;
    auto* local = LocalDataManager::getInstance();
    const int64_t clientTime = local->getClientMD5Time(fileName);
    if (clientTime <= 0) return false;
    if (listTime < clientTime) return true;
    if (loading->findMD5(fileName).value_or("").empty()) return true;
    return !local->getClientMD5(fileName).empty();
}

bool DownloadController::isFileExistAsValueMap(const std::string& fileName) const {
    return isFileExist(fileName) && !ZEMFileUtil::getValueMapFromFile(fileName).empty();
}

bool DownloadController::isFileIsValueMap(const std::string& fileName) {
    if (!isFileExist(fileName)) return false;
    // Only a stored true saves the parsing. After a stored false the file is read again, so one
    // that has since been replaced by a readable map is recognised.
    const bool known = taskMutex_([&] { return valueMapFiles_.contains(fileName) && valueMapFiles_[fileName]; });
    if (known) return true;
    const bool isValueMap = isFileExistAsValueMap(fileName);
    taskMutex_([&] { valueMapFiles_[fileName] = isValueMap; });
    return isValueMap;
}

std::shared_ptr<GameDownloadTask> DownloadController::getTask(const std::string& fileName) const {
    return taskMutex_([&] { return tasks_.contains(fileName) ? tasks_.at(fileName) : nullptr; });
}

std::shared_ptr<GameDownloadTask> DownloadController::getTask(const engine::HttpResponse& response) const {
    return getTask(response.request.tag);
}

std::shared_ptr<DownloadTaskGroup> DownloadController::getGroup(const std::string& groupId) const {
    return taskMutex_([&] { return groups_.contains(groupId) ? groups_.at(groupId) : nullptr; });
}

std::shared_ptr<DownloadTaskGroup> DownloadController::getGroup(const engine::HttpResponse& response) const {
    for (const std::string& line : response.request.headers) {
        if (auto group = getGroup(line)) return group;
    }
    return nullptr;
}

void DownloadController::onGroupCompleted(const std::string& groupId) {
    taskMutex_([&] { groups_.erase(groupId); });
}

void DownloadController::onTaskCompleted(const engine::HttpResponse& response) {
    const std::shared_ptr<GameDownloadTask> task = getTask(response);
    if (!task) return;
    if (isKept(response, false) && task->onCompleted(response)) {
        // The task is erased before its events are posted, so a listener that asks for the file
        // again gets a new task. The failing paths below post none of its event names.
        taskMutex_([&] { tasks_.erase(task->getFileName()); });
        postLater(task->getEventNames(), {{"id", task->getFileName()}});
        return;
    }
    engine::log("onTaskCompleted download error: %s", task->getFileName().c_str());
    if (task->getTrouble() != engine::WriteTrouble::Other) {
        taskMutex_([&] { tasks_.erase(task->getFileName()); });
        return onUnwritable(*task);
    }
    if (task->canRetry()) return retryLater(task, task->isDatabase() ? "" : task->getUrl());
    taskMutex_([&] { tasks_.erase(task->getFileName()); });
    // The database returns before giveUp(), so even a 404 does not mark it as missing and it can
    // be asked for again.
    if (task->isDatabase()) return onDatabaseLost(task->getFileName());
    giveUp(task->getFileName(), response.status);
}

void DownloadController::onGroupTaskCompleted(const engine::HttpResponse& response) {
    const std::shared_ptr<DownloadTaskGroup> group = getGroup(response);
    if (!group) return;
    if (isKept(response, true)) {
        group->onCompleted(response);
    } else {
        group->onError(response);
    }
}

void DownloadController::retryLater(const std::shared_ptr<GameDownloadTask>& task, const std::string& url) {
    // The delay doubles up to the limit: for retry counts 0 to 7 it is 1, 2, 4, 8, 16, 30, 30 and
    // 30 seconds, 121 in all.
    const float delay = std::min(kLongestRetryDelay, kFirstRetryDelay * static_cast<float>(1 << task->getRetryTimes()));
    // A file may be on its way alone and in a group at once: each has a timer of its own.
    const std::string key = "retry " + task->getGroupHeader() + " " + task->getFileName();
    // The step holds the shared pointer, so the task lives at least until its timer fires.
    engine::Scheduler::getInstance()->schedule(this, key, engine::Timing::once(delay),
                                               [task, url](float) { task->retry(url); });
}

void DownloadController::postLater(const std::set<std::string>& names, const ValueMap& payload) {
    engine::Scheduler::getInstance()->runOnMainThread(this, [names, payload] {
        for (const std::string& name : names) notify(name, payload);
    });
}

void DownloadController::onDatabaseLost(const std::string& fileName) {
    engine::log("DownloadController: gave up on %s", fileName.c_str());
    notify(note::kLoadingNetworkError);
}

void DownloadController::onUnwritable(const GameDownloadTask& task) {
    const bool noRoom = task.getTrouble() == engine::WriteTrouble::NoRoom;
    engine::log("DownloadController: %s cannot be written: %s", task.getFileName().c_str(),
                noRoom ? "the device is full" : "the device lets nothing be written");
    // Whichever file it was, only the player can mend it: a failed download of it is no network error.
    notify(note::kLoadingStorageTrouble, ValueMap{{"no_room", noRoom}});
}

void DownloadController::updateCheckMd5(float /*seconds*/) {
    // The name is taken under the lock and judged after its release, so isFileDownloaded() can
    // queue more names while a check runs.
    const std::string name = md5CheckMutex_([&] {
        if (md5CheckQueue_.empty()) return std::string();
        std::string first = std::move(md5CheckQueue_.front());
        md5CheckQueue_.pop_front();
        return first;
    });
    if (!name.empty() && !isFileMD5Valid(name)) downloadFile(name, note::kUiImageDownloaded, "");
}

DownloadController::DownloadController() = default;
DownloadController::~DownloadController() = default;
