#pragma once

#include <optional>
#include <set>

#include "Classes/Constants/Guard.h"
#include "Classes/Plugin/Value.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

namespace engine {
struct HttpResponse;
}

/// The "server" object of the status reply.
struct ServerStatus {
    std::string ip;
    std::string ipv4;
    std::string ipv6;
    int32_t port = 0;
    int32_t port1 = 0;
    int32_t port2 = 0;
    std::string zone;
    int32_t httpPort = 0;
    bool maintaince = false;
    std::string language;
    /// Comma-separated map names.
    std::string maps;

    static ServerStatus fromValueMap(const ValueMap& server);
};

/// Runs the start-up, from the first frame of the loading scene to the hand-over to the main scene: the server status,
/// the content checks and downloads, the configuration and the sprite sheets on one track, the login on the other.
class LoadingController : public engine::Object, public engine::Singleton<LoadingController> {
public:
    /// The refusal code of a request that the server could not store, as on its full disk.
    static constexpr int32_t kServerCannotStoreCode = 22;
    /// Joins that the server could not store after which a start or a recovery ends in words: one may be a moment's
    /// trouble.
    static constexpr int32_t kJoinsNotStoredAllowed = 2;

    LoadingController();
    /// How many times a start-up request is sent before the start-up gives up and shows the network error.
    static constexpr int32_t kRequestAttempts = 6;
    /// A reply of the start-up servers shorter than this is no answer.
    static constexpr size_t kShortestReply = 10;

    void init();
    ~LoadingController() override;

    /// Starts a run: the status check first, then both tracks.
    void initLoading();
    /// 0 to 100, for the progress bar.
    float getLoadingPercent() const;
    int32_t getResourceState() const;
    int32_t getLoginState() const;

    /// The resource MD5 list in force, from file path to expected MD5; empty until the lists have been downloaded.
    ValueMap getMD5List() const;
    /// The MD5 that the list gives for one file, none if the list does not name it: a look-up, where a copy of the
    /// whole list for each file would cost as much as the list is long.
    std::optional<std::string> findMD5(std::string_view file) const;
    /// When the list in force was built, in client milliseconds; 0 before.
    int64_t getMD5ListTime() const;
    /// Puts a newly downloaded list in force: stamps it with the client clock and drops the stored MD5 marks of the
    /// files that no longer match it.
    void useMD5List(const ValueMap& list);
    /// The MD5 table of the downloadable sprite sheets.
    ValueMap getPlistMd5Map() const;

    /// The next login uses this login type (1 guest, 2 e-mail, 4 Facebook), which is also stored as the last one.
    void changeAccount(int32_t loginType);
    bool isUseLastLoginType() const { return useLastLoginType_; }

    /// Login attempts ended by a connection error in this run: they choose the balance server's port.
    int32_t getLoginAttempts() const;
    void setLoginAttempts(int32_t attempts);
    /// When the announced maintenance ends, in server seconds.
    int64_t getMaintainEndTime() const;
    void setMaintainEndTime(int64_t seconds);
    /// The analytics socket's address from the last server status; empty before.
    std::string getNodeLogUri() const;

    /// The sheets, the configuration and the sounds are all loaded.
    bool isResourceLoadingFinished() const;
    /// The login, the join or the configuration that follows it has been awaited longer than the start-up's requests
    /// wait for an answer: the loading scene tells the player that it waits for the server.
    bool isWaitingForServer() const;
    /// The server takes no logins for now, as when too many new lords came from the device or the network: the run
    /// waits for nothing more and tries no login again, and its window tells the player to start the game later.
    void onLoginBarred();
    /// Loads every sprite sheet at once, whatever the background chain has done.
    void forceLoadUIResources();
    void onUIFileLoaded(const std::string& plist, const std::string& texture);
    /// Reports the outcome of the run, once it has one.
    void doLoginFinish();

    // Guards.
    bool canGoToLogin() const { return loginIn({3, 4, 10, 11, 12}); }
    bool canGoToLoginByDefault() const { return loginIn({5}); }
    bool canGoToLoginByGuest() const { return loginIn({5}); }
    bool canGoToLoginByEmail() const { return loginIn({5}); }
    bool canGoToLoginByFacebook() const { return loginIn({5}); }
    bool canGoToLoginTimeout() const { return loginIn({6, 7, 8, 9}); }
    bool canGoToLoginOK() const { return loginIn({6, 7, 8, 9, 13}); }
    bool canGoToNetworkError() const { return loginIn({4, 10}); }
    bool canGoToLoginPincode() const { return loginIn({6, 7, 8, 9, 11}); }
    bool canGoToInputAccount() const { return loginIn({6, 7, 8, 9, 11, 12, 13}); }
    bool canGoToMD5Download() const { return resourceIn({0}); }
    bool canGoToResourceDownload() const { return resourceIn({7}); }
    bool isMD5Download() const { return resourceIn({1}); }
    bool isMD5Validate() const { return resourceIn({4}); }
    bool isResourceDownload() const { return resourceIn({8}); }
    bool isCheckServerMaintaince() const { return loginIn({1}); }
    bool isLogin() const { return loginIn({5}); }
    bool isLoginByDefault() const { return loginIn({6}); }
    bool isLoginByGuest() const { return loginIn({7}); }
    bool isLoginByEmail() const { return loginIn({8}); }
    bool isLoginByFacebook() const { return loginIn({9}); }
    bool isLoginTimeout() const { return loginIn({10}); }
    bool isLoginPincode() const { return loginIn({11}); }
    bool isInputAccount() const { return loginIn({12}); }
    bool isLoginOK() const { return loginIn({14}); }
    bool isNetworkError() const { return loginIn({15}); }

    // Server status.
    void doCheckServerMaintaince();
    void doRequestServerMaintaince();
    void onCheckServerMaintaince(const engine::HttpResponse& response);
    /// The status address: the template of the settings with its placeholders filled in order, each value
    /// percent-encoded.
    static std::string fillStatusTemplate(const std::string& pattern, const ValueVector& values);

    // Content.
    void requestMapMd5(const std::string& map);
    void requestDatabase(const std::string& path);
    void requestConfig(const std::string& path, bool record);
    void doMD5Download();
    void doMD5Validate();
    void doResourceDownload();
    void doResourceLoading(bool force);

private:
    enum class Request { kStatus, kMapList, kDatabaseList, kMd5List, kPlistList, kFile };

    bool loginIn(std::initializer_list<int32_t> states) const;
    bool resourceIn(std::initializer_list<int32_t> states) const;
    /// Sets the login state when the guard allows it; false otherwise.
    bool moveLogin(bool allowed, int32_t state);
    void logEvent(const std::string& step) const;
    void logClick(const std::string& name) const;
    /// Sends a GET with the start-up's time-outs; the reply comes back on the main thread.
    void send(const std::string& url, std::function<void(const engine::HttpResponse&)> callback);
    /// Sends `again` after a pause that doubles with each failure, or gives up after kRequestAttempts.
    bool retryLater(int32_t& failures, std::function<void()> again);
    /// What ends a run that cannot go on: the network, as the player hears it, or the server's own trouble.
    enum class Trouble : uint8_t { Network, DamagedContent, CannotStore };
    /// The content server cannot give what the start-up needs: the run ends with the network error, or with the words
    /// for the server's trouble.
    void giveUp(const std::string& why, Trouble trouble = Trouble::Network);
    void scheduleOnce(const std::string& key, float delay, std::function<void()> work);

    // Login track.
    void onConfigLoadingFinished(engine::Payload payload);
    void onConfigLoadingFailed(engine::Payload payload);
    void onCheckServerMaintainceOK(engine::Payload payload);
    void onCheckServerMaintainceError(engine::Payload payload);
    void onCheckServerMaintainceRetry(engine::Payload payload);
    void doCheckServerUnderMaintaince();
    void doCheckServerMaintainceOK();
    void doCheckServerMaintainceError();
    void doLogin();
    void doLoginByDefault();
    void doLoginByGuest();
    void doLoginByEmail();
    void doLoginByFacebook();
    void startLogin(int32_t state, void (*connect)());
    void loginByLastType();
    void doLoginOK();
    void doLoginTimeout();
    void doSFSNetworkError();
    void updateLogin(float seconds);
    void onNetworkConnectionError(engine::Payload payload);
    void onLoginSuccess(engine::Payload payload);
    void onNotifyShowPincodeWindow(engine::Payload payload);
    void onNotifyShowLoginWindow(engine::Payload payload);
    void onNotifyShowNewDeviceAuthorizeWindow(engine::Payload payload);
    void onPincodeDoLogin(engine::Payload payload);
    void onAccountDoLogin(engine::Payload payload);
    void onConfigPushApplied(engine::Payload payload);
    void onConfigPushRefused(engine::Payload payload);
    void onJoinRefused(engine::Payload payload);
    void onServerCannotStore(engine::Payload payload);
    void onAutoReconnectExpired(engine::Payload payload);
    /// Logged in, and the configuration that the server pushes after the join has not come yet.
    bool isAwaitingConfigPush() const;
    /// A login attempt has failed: it is tried again after a pause, or the run ends with the network error.
    void loginAgain();
    /// A login goes out: the join and the configuration are awaited from now.
    void awaitJoin();
    void onVersionError(engine::Payload payload);
    void onUserBanned(engine::Payload payload);
    void onReloadGame(engine::Payload payload);
    void postOutcome(const std::string& name, const ValueMap& payload);
    void onStatusReply(const ServerStatus& status, const ValueMap& reply);

    // Probes.
    void onAsyncResourceHostWillCheck(engine::Payload payload);
    void onAsyncHostWillCheck(engine::Payload payload);
    void onAsyncSocketWillCheck(engine::Payload payload);
    void logNetworkType() const;

    // Content track.
    std::string contentAddress(const std::string& path) const;
    void onMapMd5Completed(const std::string& map, const engine::HttpResponse& response);
    void onDownloadMapFileOK(engine::Payload payload);
    void updateFbbResourceLoading(float seconds);
    void startConfigCheck();
    void onValidateDatabaseCompleted(const engine::HttpResponse& response);
    void onDownloadDatabaseOK(engine::Payload payload);
    bool isDatabaseCurrent() const;
    void startConfigLoading(const std::string& event, const std::string& line);
    void onValidateRequestCompleted(const engine::HttpResponse& response);
    void onPlistListCompleted(const engine::HttpResponse& response);
    void onValidateRequestCompletedOK(engine::Payload payload);
    void doMD5DownloadOK();
    void doMD5DownloadRetry();
    void doDatabaseDownloadRetry();
    void doMD5ValidateOK();
    void doMD5ValidateSkip();
    void onValidateRequestCompletedError(engine::Payload payload);
    void doMD5DownloadError();
    void updateMD5(float seconds);
    void onDownloadRequestCompleted(const engine::HttpResponse& response);
    void onDownloadRequestCompletedOK(engine::Payload payload);
    void onDownloadRequestCompletedError(engine::Payload payload);
    void requestNextFile();
    void updateResourceDownload(float seconds);
    void doResourceDownloadOK();
    void doResourceDownloadError();
    std::string requestedFileIn(const std::string& url) const;

    // Sheets and music.
    void buildSheetList();
    void onUILoadingFinishedEvent(engine::Payload payload);
    void loadSheetTexture(size_t index);
    void updateMusic();

    Guard stateMutex_{"LoadingController"};
    int32_t resourceState_ = 0;
    int32_t loginState_ = 0;
    float loadingPercent_ = 0;
    float creepPercent_ = 1;
    float minimumPercent_ = 0;
    int32_t statusAttempts_ = 0;
    int32_t statusTransportFailures_ = 0;
    int32_t loginAttempts_ = 0;
    int32_t downloadFailures_ = 0;
    int32_t sheetCount_ = 0;
    int32_t sheetTotal_ = 0;
    bool configLoaded_ = false;
    bool resourceLoadingStarted_ = false;
    bool useLastLoginType_ = false;
    /// The server's configuration push since the last login went out: the main scene needs it as it needs the join.
    bool configPushed_ = false;
    /// When the last login went out, on the client's clock.
    int64_t loginSentAt_ = 0;
    /// The content server has failed for good: the run can never load its resources.
    bool resourceFailed_ = false;
    /// Why the run that ended with the network error could not go on.
    Trouble trouble_ = Trouble::Network;
    /// The joins of this run that the server refused as it could not store them.
    int32_t joinsNotStored_ = 0;
    /// The server refused this run's login for now.
    bool loginBarred_ = false;
    ValueMap versionErrorInfo_;
    ValueMap pinCodeInfo_;
    ValueMap authorizeInfo_;
    ValueMap bannedInfo_;
    int64_t maintainEndTime_ = 0;
    ValueMap serverInfo_;
    std::string cdnFolder_;
    std::string nodeLogUri_;

    // Content.
    ValueMap pendingMapFiles_;
    ValueMap validatedMaps_;
    /// How many maps the status reply named: the configuration waits for all of them.
    size_t expectedMaps_ = 0;
    std::map<std::string, int32_t> mapListFailures_;
    std::map<std::string, int32_t> mapFileFailures_;
    bool configCheckStarted_ = false;
    int32_t databaseListFailures_ = 0;
    int32_t databaseDownloads_ = 0;
    std::string databaseMd5_;
    int32_t md5ListFailures_ = 0;
    ValueMap serverMd5Json_;
    ValueMap plistMd5Map_;
    ValueMap resourceMd5List_;
    int64_t md5ListTime_ = 0;
    std::set<std::string> neededFiles_;
    std::set<std::string> requestedFiles_;
    std::set<std::string> doneFiles_;
    std::string languagePackFile_;
    float md5Timer_ = 0;
    float downloadTimer_ = 0;

    // Sheets.
    std::vector<std::string> sheetPlists_;
    std::vector<std::string> sheetTextures_;
    std::string currentTexture_;
    float loginTick_ = 1.0f / 60;
};
