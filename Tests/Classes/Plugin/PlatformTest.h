#pragma once

#include <map>

#include "Classes/Plugin/MTNotificationQueue.h"
#include "Desktop/DesktopPlatform.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Scheduler.h"
#include "Tests/Support/EngineTest.h"

namespace test {

/// The desktop's platform in an empty profile, without a game on it.
class PlatformTest : public EngineTest {
protected:
    using Posts = std::vector<ValueMap>;
    using Calls = std::vector<ValueVector>;

    PlatformTest() { start(); }

    /// Starts again from what the profile holds.
    void restart(const std::string& locale = "en_US") {
        engine::destroySingletons();
        start(locale);
    }

    /// Takes what is queued through the worker's observers to the main thread's.
    void pump() {
        MTNotificationQueue::getInstance()->postNotifications();
        engine::Scheduler::getInstance()->update(0);
        MTNotificationQueue::getInstance()->postUINotifications(0);
    }

    /// An event from the host.
    void report(const std::string& name, const ValueMap& params = {}) {
        MTNotificationQueue::getInstance()->postNotification(name, params);
        pump();
    }

    std::shared_ptr<desktop::ServiceRecord> services;
    std::map<std::string, Posts> posts;

private:
    void start(const std::string& locale = "en_US") {
        services = desktop::installPlatform(folder.path(), locale);
        engine::NotificationCenter::getInstance()->setListener(
            [this](const std::string& name, engine::Payload payload) {
                posts[name].push_back(payload.as<ValueMap>() ? *payload.as<ValueMap>() : ValueMap());
            });
    }
};

}  // namespace test
