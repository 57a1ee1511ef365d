#pragma once

#include "Classes/Plugin/AsyncTimerQueue.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"

/// Runs the game's background work: flushing the request queue, pumping the worker's notifications, and loading the
/// configuration whenever "ui_loading_init_started" is posted.
class AsyncTaskManager : public engine::Object, public engine::Singleton<AsyncTaskManager> {
public:
    AsyncTaskManager();
    ~AsyncTaskManager() override;
    void init();

    /// See AsyncTimerQueue::catchUp().
    void catchUp();

private:
    void update();
    void updateThreadNotification();
    void onLoadingInitStarted(engine::Payload);
    void loadConfig();
    void shutdown();

    AsyncTimerQueue requestTimer_;
    AsyncTimerQueue notificationTimer_;
};
