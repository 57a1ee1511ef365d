#pragma once

#include <cstdint>

#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// Keeps a resource sync going once a minute while the main scene is shown, and declares the network broken when a
/// sync stays unanswered for more than a minute.
class HeartbeatController : public engine::Object, public engine::Singleton<HeartbeatController> {
public:
    enum SyncState : int32_t { kIdle = 0, kPending = 1, kExpired = 2 };

    /// A sync goes out on every this many ticks in the main scene.
    static constexpr int32_t kSyncPeriodTicks = 60;
    /// A pending sync older than this counts as unanswered.
    static constexpr int64_t kSyncExpiryMs = 60000;
    static constexpr float kTickSeconds = 1.0f;

    void init();

    void update(float seconds);

    bool isInMainScene() const { return inMainScene_; }
    int32_t getTickCount() const { return tickCount_; }
    int32_t getSyncState() const { return syncState_; }
    int64_t getSyncSentAt() const { return syncSentAt_; }

private:
    void onAppDidEnterMainScene(engine::Payload payload);
    void onAppDidExitMainScene(engine::Payload payload);
    /// Any reply, a resource update or a login: the pending sync is answered.
    void onHeartbeatUpdated(engine::Payload payload);
    void onUserLogin(engine::Payload payload) { onHeartbeatUpdated(payload); }
    void resetSync();

    bool inMainScene_ = false;
    int32_t tickCount_ = 0;
    int32_t syncState_ = kIdle;
    int64_t syncSentAt_ = 0;
};
