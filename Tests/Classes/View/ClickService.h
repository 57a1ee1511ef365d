#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Engine/Core/Scheduler.h"
#include "Sandbox/Listener.h"

namespace test {

/// Plays the analytics service that takes the screens' clicks over its socket and their events over the web, and keeps
/// what arrives.
class ClickService {
public:
    ClickService() {
        listener_.start({.onRequest =
                             [this](sandbox::WebRequest request, sandbox::Listener::Respond respond) {
                                 respond({});
                                 std::lock_guard lock(mutex_);
                                 posts_.push_back(std::move(request.body));
                             },
                         .onOpen = [](sandbox::Listener::SocketId, const std::string&) { return true; },
                         .onFrame =
                             [this](sandbox::Listener::SocketId, std::string frame) {
                                 std::lock_guard lock(mutex_);
                                 frames_.push_back(std::move(frame));
                             },
                         .onClose = [](sandbox::Listener::SocketId) {}},
                        std::chrono::milliseconds(0));
        const std::string host = fmt::format("127.0.0.1:{}/", listener_.getPort());
        VAZIZO::getInstance()->redirectAnalytics("http://" + host, "ws://" + host);
        FunctionDesc::addFunctionDesc({{"id", "all_click_log"}, {"open", 1}, {"param1", "30"}});
    }
    ~ClickService() { listener_.stop(); }

    /// Sends a marker until one arrives, so that the socket is open, and takes what came before it: the frames of a
    /// socket come in order, so each click logged before the marker is among them.
    std::vector<std::string> takeUntilMarker() {
        for (int i = 0; i < 4000; ++i) {
            VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"2", "marker"}});
            for (int wait = 0; wait < 10; ++wait) {
                MTNotificationQueue::getInstance()->postNotifications();
                engine::Scheduler::getInstance()->update(0);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                std::lock_guard lock(mutex_);
                const auto marker = std::ranges::find_if(
                    frames_, [](const std::string& frame) { return frame.find("\"marker\"") != std::string::npos; });
                if (marker == frames_.end()) continue;
                std::vector<std::string> before(frames_.begin(), marker);
                frames_.clear();
                return before;
            }
        }
        ADD_FAILURE() << "the analytics socket took no marker";
        return {};
    }

    /// Waits for the first event of that name that the game posts over the web, and takes it with those before it.
    ValueMap takePostedEvent(std::string_view name) {
        for (int i = 0; i < 4000; ++i) {
            {
                std::lock_guard lock(mutex_);
                for (auto post = posts_.begin(); post != posts_.end(); ++post) {
                    const Value event = RapidJSONUtil::getValueFromJsonString(*post);
                    if (event.getType() != Value::Type::Map || try_get_string_value(event.asValueMap(), "key") != name)
                        continue;
                    posts_.erase(posts_.begin(), post + 1);
                    return event.asValueMap();
                }
            }
            engine::Scheduler::getInstance()->update(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "no analytics event " << name << " was posted";
        return {};
    }

private:
    sandbox::Listener listener_{0};
    std::mutex mutex_;
    std::vector<std::string> frames_;
    std::vector<std::string> posts_;
};

inline size_t clicksOf(const std::vector<std::string>& frames, std::string_view action) {
    return static_cast<size_t>(std::ranges::count_if(frames, [&](const std::string& frame) {
        return frame.find(fmt::format("\"{}\"", action)) != std::string::npos;
    }));
}

}  // namespace test
