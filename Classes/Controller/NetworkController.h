#pragma once

#include <cstdint>

#include "Classes/Constants/Guard.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// Watches the connection while the main scene is shown and drives two bounded recoveries: an auto-retry that waits
/// while the socket client retries by itself, and an auto-reconnect that logs in again. Both announce their progress
/// with notifications that the popup host turns into windows.
class NetworkController : public engine::Object, public engine::Singleton<NetworkController> {
public:
    enum Status : int32_t { kOutsideMainScene = 1, kActive = 2, kInBackground = 3, kExpired = 4 };

    /// A retry or an attempt this soon after the window's start or the last one does not count.
    static constexpr int64_t kRetrySpacingMs = 100;
    static constexpr int64_t kReconnectSpacingMs = 1000;
    /// How long each recovery may run from its start.
    static constexpr int64_t kRecoveryWindowMs = 15000;
    /// The counted retry or attempt that ends each recovery.
    static constexpr int32_t kRetryLimit = 5;
    static constexpr int32_t kReconnectLimit = 3;
    static constexpr float kTickSeconds = 1.0f;

    void init();

    /// The supervision tick, while a recovery runs.
    void update(float seconds);
    void doReset();
    void doNetworkExpired();
    void clearAutoReconnectStatus();
    void clearAutoRetryStatus();

    /// Reloads the player's state over a session that still has its user, or else logs in again.
    static void doLogin();
    /// Drops the connection events still queued for the main thread.
    static void removeNetworkNotifications();

    int32_t getStatus() const;
    bool isAutoRetrying() const;
    bool isAutoReconnecting() const;
    /// A login on another device has taken the account since this device's last login.
    bool isTakenElsewhere() const;
    int32_t getAutoRetryTimes() const;
    int32_t getAutoReconnectTimes() const;

private:
    void onAppDidEnterMainScene(engine::Payload payload);
    void onAppDidExitMainScene(engine::Payload payload);
    void onAppWillEnterBackground(engine::Payload payload);
    void onAppDidEnterForeground(engine::Payload payload);
    void onSFSConnectionError(engine::Payload payload);
    void onSFSConnectionLost(engine::Payload payload) { onSFSConnectionError(payload); }
    void onSFSConnectionRetry(engine::Payload payload);
    void onSFSConnectionResume(engine::Payload payload);
    void onNetworkStatusError(engine::Payload payload);
    void onUserLogin(engine::Payload payload);
    void onLoginByOtherDevice(engine::Payload payload);
    /// A recovery's join refused: where the server could not store it, once more, and then the recovery ends in words.
    void onJoinRefused(engine::Payload payload);
    /// The recovery ends: the server cannot store what its login or join changes.
    void onServerCannotStore(engine::Payload payload);

    void setStatus(int32_t status);
    /// Whether connection events may start a recovery now.
    bool isSupervising() const;
    /// Counts the event of a recovery loop: false when it comes too soon after the window's start or the last one.
    /// The first counted event opens the window and starts the supervision tick.
    bool countEvent(int64_t now, int64_t spacing, int64_t& startTime, int64_t& lastTime, int32_t& times);
    void scheduleUpdate();

    Guard guard_{"NetworkController"};
    int32_t status_ = kOutsideMainScene;
    bool autoReconnecting_ = false;
    bool autoRetrying_ = false;
    bool retryLoginStarted_ = false;
    bool takenElsewhere_ = false;
    int64_t autoRetryStartTime_ = 0;
    int64_t autoRetryLastTime_ = 0;
    int64_t autoReconnectStartTime_ = 0;
    int64_t autoReconnectLastTime_ = 0;
    int32_t autoRetryTimes_ = 0;
    int32_t autoReconnectTimes_ = 0;
    /// The joins of this recovery that the server refused as it could not store them.
    int32_t joinsNotStored_ = 0;
};
