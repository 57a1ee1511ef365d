#pragma once

#include <deque>
#include <memory>
#include <set>
#include <unordered_map>

#include "Classes/Constants/Guard.h"
#include "Classes/Plugin/Value.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Files/FileUtils.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

/// One file on its way from the content server into the writable folder.
class GameDownloadTask : public engine::Object {
public:
    /// A single download, announced by `eventName` when it arrives.
    GameDownloadTask(std::string fileName, const std::string& eventName, const std::string& url);
    /// A member of a group: its requests carry the group id as their one extra header line.
    GameDownloadTask(std::string fileName, std::string groupId);

    const std::string& getFileName() const { return fileName_; }
    int32_t getRetryTimes() const { return retryTimes_; }
    int32_t getRetryMax() const { return retryMax_; }
    const std::string& getGroupHeader() const { return groupHeader_; }
    /// The address of the last request.
    const std::string& getUrl() const { return url_; }

    bool canRetry() const { return retryTimes_ < retryMax_; }
    void retry(const std::string& url);
    void addEventName(const std::string& name) { eventNames_.insert(name); }
    const std::set<std::string>& getEventNames() const { return eventNames_; }

    /// Sends the request; an empty `url` asks the content server for the file.
    void doRequest(const std::string& url);
    /// Records what arrived, and its MD5: the client wrote it on its own thread. False, and nothing was kept, if the
    /// body is not the file that the MD5 list names, or if it could not be written (`getTrouble`).
    bool onCompleted(const engine::HttpResponse& response);
    /// Why the last arrival could not be written: where the device lacks room or does not let the game write, no retry
    /// can help, and the player is told (engine::listenToWriteTroubles()).
    engine::WriteTrouble getTrouble() const { return trouble_; }

    /// Whether the name is that of the configuration database, which is fetched ahead of everything and until it comes.
    bool isDatabase() const;

private:
    std::string fileName_;
    std::set<std::string> eventNames_;
    std::string groupHeader_;
    std::string url_;
    /// What the MD5 list named when the last request went, which the client weighed the body against.
    std::string expectedMd5_;
    int32_t retryTimes_ = 0;
    int32_t retryMax_ = 0;
    engine::WriteTrouble trouble_ = engine::WriteTrouble::Other;
};

/// Files fetched together and announced once, when each of them has arrived or failed, to every caller that asked for
/// them meanwhile.
class DownloadTaskGroup : public engine::Object {
public:
    DownloadTaskGroup(std::string id, std::vector<std::string> fileNames, std::string eventName);

    /// The names sorted, each followed by "_": b.png and a.png give "a.png_b.png_".
    static std::string getId(std::vector<std::string> fileNames);

    const std::string& getGroupId() const { return id_; }
    const std::vector<std::string>& getFileNames() const { return fileNames_; }
    /// A later caller of a running group hears its end too, under its own name.
    void addEventName(const std::string& name);
    std::set<std::string> getEventNames() const;
    std::shared_ptr<GameDownloadTask> getTask(const std::string& fileName) const;
    std::set<std::string> getSucceeded() const;
    std::set<std::string> getFailed() const;

    /// Sends a request for every member; a member whose name may not be written fails at once.
    void start();
    void onCompleted(const engine::HttpResponse& response);
    void onError(const engine::HttpResponse& response);

private:
    /// Moves the file out of the tasks, and finishes the group when it was the last.
    void settle(const std::string& fileName, bool succeeded);
    void onFinish();

    Guard mutex_{"DownloadTaskGroup"};
    std::string id_;
    std::vector<std::string> fileNames_;
    std::set<std::string> eventNames_;
    std::set<std::string> succeeded_;
    std::set<std::string> failed_;
    std::unordered_map<std::string, std::shared_ptr<GameDownloadTask>> tasks_;
};

/// Fetches files and groups of files from the content server into the writable folder, retries failed transfers a
/// bounded number of times, and announces what arrived on the main thread.
class DownloadController : public engine::Object, public engine::Singleton<DownloadController> {
public:
    DownloadController();
    ~DownloadController() override;
    void init();

    /// Empty for an empty or unsafe name, and for one that the content server lacks. A file already on its way only
    /// gains the event name.
    std::shared_ptr<GameDownloadTask> downloadFile(const std::string& fileName, const std::string& eventName,
                                                   const std::string& url);
    std::shared_ptr<DownloadTaskGroup> downloadFiles(const std::vector<std::string>& fileNames,
                                                     const std::string& eventName);
    /// A group already on its way is returned as it is.
    std::shared_ptr<DownloadTaskGroup> downloadFiles(const std::string& groupId,
                                                     const std::vector<std::string>& fileNames,
                                                     const std::string& eventName);

    /// Whether the content server answered that it has no such file, after which it is not asked again in this run:
    /// what shows in its place stays.
    bool isMissing(const std::string& fileName) const;
    /// Keeps a file that failed on every try, if the server said that it has no such file.
    void giveUp(const std::string& fileName, int32_t status);

    bool isFileExist(const std::string& fileName) const;
    /// With `deferCheck`, only whether it exists: its MD5 is checked in the background, and a stale file fetched again.
    bool isFileDownloaded(const std::string& fileName, bool deferCheck);
    bool isFileMD5Valid(const std::string& fileName) const;
    bool isFileExistAsValueMap(const std::string& fileName) const;
    bool isFileIsValueMap(const std::string& fileName);

    std::shared_ptr<GameDownloadTask> getTask(const std::string& fileName) const;
    std::shared_ptr<GameDownloadTask> getTask(const engine::HttpResponse& response) const;
    std::shared_ptr<DownloadTaskGroup> getGroup(const std::string& groupId) const;
    std::shared_ptr<DownloadTaskGroup> getGroup(const engine::HttpResponse& response) const;
    void onGroupCompleted(const std::string& groupId);

    void onTaskCompleted(const engine::HttpResponse& response);
    void onGroupTaskCompleted(const engine::HttpResponse& response);

    /// Sends the task's request again after a pause that doubles with each retry.
    void retryLater(const std::shared_ptr<GameDownloadTask>& task, const std::string& url);
    /// Posts each name with `payload` on the main thread, after the current step.
    void postLater(const std::set<std::string>& names, const ValueMap& payload);
    /// A file that arrived but cannot be written, alone or in a group, is not asked for again; the loading scene tells
    /// the player why the start cannot go on: the device is full, or lets nothing be written.
    void onUnwritable(const GameDownloadTask& task);

private:
    void updateCheckMd5(float seconds);
    void onDatabaseLost(const std::string& fileName);

    Guard taskMutex_{"DownloadController"};
    std::unordered_map<std::string, std::shared_ptr<GameDownloadTask>> tasks_;
    std::unordered_map<std::string, std::shared_ptr<DownloadTaskGroup>> groups_;
    std::unordered_map<std::string, bool> valueMapFiles_;
    std::set<std::string> missing_;

    Guard md5CheckMutex_{"DownloadController"};
    std::deque<std::string> md5CheckQueue_;
};

/// The one download controller, through which every controller fetches its files.
inline DownloadController* downloads() { return DownloadController::getInstance(); }

/// The configuration database's file name, on the content server and in its MD5 list.
inline constexpr char kDatabaseFileName[] = "database.pd";

/// The HTTP client, set for its next request to the time-outs of a download, which the start-up's requests for the
/// server's status and the content's lists share.
engine::HttpClient* downloadClient();

/// The HTTP client's callbacks of single and group downloads.
void onTaskCompleted(const engine::HttpResponse& response);
void onGroupTaskCompleted(const engine::HttpResponse& response);

/// The sprite sheets that may be downloaded: there are none yet.
class PlistDownloadController {
public:
    static void downloadPlist() {}
};
