/*
 * Carries notifications between threads through two queues, each under its own guard. The worker's
 * pump hands each entry to ThreadNotificationCenter and then moves it to the second queue, which
 * the main thread drains through notify. Both drains take the whole queue under the guard and
 * deliver outside it, so an observer may post again, and what it posts waits for a later drain.
 */
#include "Classes/Plugin/MTNotificationQueue.h"

#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Plugin/ThreadNotificationCenter.h"

void MTNotificationQueue::Queue::push(NotificationArgs notification) {
    // A notification without a name is dropped here, for both queues.
    if (!notification.name.empty()) guard([&] { waiting.push_back(std::move(notification)); });
}

std::deque<MTNotificationQueue::NotificationArgs> MTNotificationQueue::Queue::takeAll() {
    return guard([&] { return std::exchange(waiting, {}); });
}

void MTNotificationQueue::postNotification(std::string_view name, const ValueMap& params) {
    worker_.push({std::string(name), params});
}

void MTNotificationQueue::postUINotification(std::string_view name, const ValueMap* params) {
    ui_.push({std::string(name), params ? *params : ValueMap()});
}

void MTNotificationQueue::removeNotifications(const std::vector<std::string>& names) {
    const auto isNamed = [&](const NotificationArgs& notification) {
        return vector_contains(names, notification.name);
    };
    // Reaches only what still waits: a batch that a drain has already taken is delivered all the
    // same.
    for (Queue* queue : {&worker_, &ui_}) queue->guard([&] { std::erase_if(queue->waiting, isNamed); });
}

void MTNotificationQueue::postNotifications() {
    for (NotificationArgs& notification : worker_.takeAll()) {
        ThreadNotificationCenter::getInstance()->postNotification(notification.name, &notification.params);
        // Must come last, since the move empties the name and params that the worker's observers
        // have just read.
        ui_.push(std::move(notification));
    }
}

void MTNotificationQueue::postUINotifications(float) { doPostUINotifications(); }

void MTNotificationQueue::doPostUINotifications() {
    for (const NotificationArgs& notification : ui_.takeAll()) {
        catchAndLog("MTNotificationQueue", [&] { notify(notification.name, notification.params); });
    }
}

MTNotificationQueue::MTNotificationQueue() = default;
MTNotificationQueue::~MTNotificationQueue() = default;
