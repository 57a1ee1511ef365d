/*
 * A one-second tick drives a small state machine: idle, pending after a sync is sent, expired when
 * no answer came in time. Resource updates, heartbeat notices and logins all lead back to idle
 * through resetSync. Leaving the main scene does the same on the next tick, so time spent
 * elsewhere never counts as a missing answer.
 */
#include "Classes/Controller/HeartbeatController.h"

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Engine/Core/Scheduler.h"

void HeartbeatController::init() {
    observe(this, note::kAppDidEnterMainScene, &HeartbeatController::onAppDidEnterMainScene);
    observe(this, note::kAppDidExitMainScene, &HeartbeatController::onAppDidExitMainScene);
    observe(this, note::kUiResourceUpdated, &HeartbeatController::onHeartbeatUpdated);
    observe(this, note::kAppHeartbeatUpdated, &HeartbeatController::onHeartbeatUpdated);
    observe(this, note::kLoadingUserLoginOk, &HeartbeatController::onUserLogin);
}

void HeartbeatController::onAppDidEnterMainScene(engine::Payload) {
    inMainScene_ = true;
    // Scheduling again only renews the interval, so a second entry keeps the count going.
    engine::Scheduler::getInstance()->schedule(this, &HeartbeatController::update, kTickSeconds);
}

// The tick stays scheduled; update sees the flag and only resets.
void HeartbeatController::onAppDidExitMainScene(engine::Payload) { inMainScene_ = false; }

void HeartbeatController::onHeartbeatUpdated(engine::Payload) { resetSync(); }

void HeartbeatController::resetSync() {
    syncState_ = kIdle;
    syncSentAt_ = 0;
}

void HeartbeatController::update(float) {
    if (!inMainScene_) return resetSync();
    ++tickCount_;
    const int64_t now = client_timestamp();
    switch (syncState_) {
        case kPending:
            // A sync sent at 100000 is still waited for at 160000, where exactly 60000 ms have
            // passed, and expires on a tick at 161000.
            if (syncSentAt_ <= 0 || now - syncSentAt_ <= kSyncExpiryMs) return;
            syncState_ = kExpired;
            syncSentAt_ = 0;
            VAZIZO::getInstance()->logLoadingEvent("heartbeat_expired");
            notify(note::kNetworkStatusError);
            return;
        case kExpired:
            // No further syncs until something answers.
            return;
        default:
            // An answer does not restart the count: with one at tick 75, the next sync still goes
            // out at tick 120.
            if (tickCount_ % kSyncPeriodTicks != 0) return;
            // Marked pending before the call, so that an answer arriving during it would not be
            // overwritten.
            syncState_ = kPending;
            syncSentAt_ = now;
            UserManager::getInstance()->doSyncResource();
    }
}
