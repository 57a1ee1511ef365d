/*
 * Drives the periodic work from two timer queues, both set up by init(), without which nothing
 * runs. One queue calls the client's update(); the other posts the worker's notifications and also
 * takes the one-shot load of the configuration. As the queues share no thread of their own, a long
 * flush does not delay the pump.
 */
#include "Classes/Plugin/AsyncTaskManager.h"

#include "Classes/Config/ConfigManager.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/ThreadNotificationCenter.h"

namespace {

constexpr int32_t kFlushPeriodMs = 1025;
constexpr int32_t kPumpPeriodMs = 11;
constexpr int32_t kLoadDelayMs = 1;

}  // namespace

void AsyncTaskManager::init() {
    requestTimer_.create(kFlushPeriodMs, true, &AsyncTaskManager::update, this);
    notificationTimer_.create(kPumpPeriodMs, true, &AsyncTaskManager::updateThreadNotification, this);
    ThreadNotificationCenter::getInstance()->addObserver(this, &AsyncTaskManager::onLoadingInitStarted,
                                                         note::kUiLoadingInitStarted);
    engine::onShutDown([] { getInstance()->shutdown(); });
}

AsyncTaskManager::~AsyncTaskManager() {
    if (auto* center = ThreadNotificationCenter::findInstance()) center->removeAllObservers(this);
}

void AsyncTaskManager::catchUp() {
    requestTimer_.catchUp();
    notificationTimer_.catchUp();
}

void AsyncTaskManager::shutdown() {
    requestTimer_.shutdown();
    notificationTimer_.shutdown();
}

void AsyncTaskManager::update() { SFSClient::getInstance()->update(); }

void AsyncTaskManager::updateThreadNotification() { MTNotificationQueue::getInstance()->postNotifications(); }

void AsyncTaskManager::onLoadingInitStarted(engine::Payload) {
    // A one-shot runs on the queue's second thread, so a long load does not hold up the 11 ms pump
    // of the same queue.
    notificationTimer_.create(kLoadDelayMs, false, &AsyncTaskManager::loadConfig, this);
}

void AsyncTaskManager::loadConfig() { ConfigManager::getInstance()->loadConfig(); }

AsyncTaskManager::AsyncTaskManager() = default;
