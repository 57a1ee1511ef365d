#pragma once

#include <memory>

#include "Classes/Plugin/Value.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

class ResponseHandler;

/// Sends a request at once, after any that are queued.
void sendRequest(std::string_view command, ValueMap params = {});
/// Queues a request, to leave with others within about three seconds.
void sendAsyncRequest(std::string_view command, ValueMap params = {});

/// A manager's reply handlers. They stay registered as long as the table lives.
class ReplyTable {
public:
    ReplyTable() = default;
    ReplyTable(const ReplyTable&) = delete;
    ~ReplyTable();

    /// Registers one handler for one or more commands.
    template <class Handler, class... Commands>
    void add(const Commands&... commands) {
        add(std::shared_ptr<ResponseHandler>(static_cast<ResponseHandler*>(new Handler())), {commands...});
    }

private:
    void add(const std::shared_ptr<ResponseHandler>& handler, std::initializer_list<std::string_view> commands);

    std::vector<std::string> commands_;
};

/// The base of the singletons that send a feature's requests. Their `init()` fills `replies_`.
template <class Manager>
class FeatureManager : public engine::Object, public engine::Singleton<Manager> {
protected:
    static void send(std::string_view command, ValueMap params = {}) { sendRequest(command, std::move(params)); }
    static void sendAsync(std::string_view command, ValueMap params = {}) {
        sendAsyncRequest(command, std::move(params));
    }

    ReplyTable replies_;
};
