/*
 * Lets a test wait for network answers on its own thread. Callbacks are awaited by running the
 * scheduler in `pumpUntil`, which `fetch` and `SocketProbe` both build on, so a test reads as if
 * the calls were blocking.
 */
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "Engine/Core/Scheduler.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Net/WebSocket.h"

namespace test {

/// Runs the main thread's queue until `condition` holds. False if ten real seconds pass first.
inline bool pumpUntil(const std::function<bool()>& condition,
                      std::chrono::steady_clock::duration patience = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        // The condition is asked before the deadline, so one that already holds returns true
        // without a sleep, even with no patience.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::Scheduler::getInstance()->update(0);
    }
    return true;
}

inline engine::HttpResponse fetch(engine::HttpRequest request) {
    std::optional<engine::HttpResponse> result;
    const engine::Tracked owner;
    engine::HttpClient::getInstance()->sendImmediate(std::move(request), &owner,
                                                     [&](auto& answer) { result = answer; });
    pumpUntil([&] { return result.has_value(); });
    // If the wait ran out there is no result, and value() throws, which fails the test.
    return result.value();
}

/// A WebSocket that notes what happens to it, and is deleted inside onClose.
struct SocketProbe final : engine::WebSocket::Delegate {
    explicit SocketProbe(const std::string& url, const std::string& caFile = "") {
        socket->init(*this, url, caFile);
        // Any first event ends the wait, an error or a close as well as an open, so a test must
        // look at `events` to know which came.
        pumpUntil([&] { return !events.empty(); });
    }

    /// All events, once the last has come.
    std::string awaitClose() {
        pumpUntil([&] { return !socket; });
        return events;
    }

    void onOpen(engine::WebSocket*) override { events += "open "; }
    void onMessage(engine::WebSocket*, const std::string& message) override { messages.push_back(message); }
    void onError(engine::WebSocket*, const std::string&) override { events += "error "; }
    void onClose(engine::WebSocket*) override {
        // This deletes the socket that is calling, so its pointer must not be used from here on.
        // `awaitClose` watches for the empty pointer.
        socket.reset();
        events += "close";
    }

    std::string events;
    std::vector<std::string> messages;
    std::unique_ptr<engine::WebSocket> socket = std::make_unique<engine::WebSocket>();
};

}  // namespace test
