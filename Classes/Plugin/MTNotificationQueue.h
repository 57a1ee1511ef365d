#pragma once

#include <deque>

#include "Classes/Constants/Guard.h"
#include "Classes/Plugin/Value.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// Carries notifications from any thread to the worker's observers and to the main thread's.
class MTNotificationQueue : public engine::Object, public engine::Singleton<MTNotificationQueue> {
public:
    MTNotificationQueue();
    ~MTNotificationQueue() override;
    /// For the observers of ThreadNotificationCenter, and after them the main thread's.
    void postNotification(std::string_view name, const ValueMap& params = {});
    /// For the main thread's observers only. Null stands for an empty map.
    void postUINotification(std::string_view name, const ValueMap* params = nullptr);
    /// Drops the waiting notifications of these names from both queues.
    void removeNotifications(const std::vector<std::string>& names);

    /// The worker's pump.
    void postNotifications();
    /// The main thread's drain.
    void postUINotifications(float seconds);

private:
    struct NotificationArgs {
        std::string name;
        ValueMap params;
    };

    struct Queue {
        void push(NotificationArgs notification);
        std::deque<NotificationArgs> takeAll();

        Guard guard{"MTNotificationQueue"};
        std::deque<NotificationArgs> waiting;
    };

    void doPostUINotifications();

    Queue worker_;
    Queue ui_;
};
