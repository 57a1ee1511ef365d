/*
 * Sends the game's requests, keeps the process-wide record of them, and registers the managers'
 * reply handlers. Both send functions share one path: the command gets a number, requests::admit
 * may turn it away, and only then is it counted as sent and given to SFSClient. The way back is
 * frameHandled, which settles the request that a server frame answers and raises the count of
 * handled frames. That count is atomic; the rest of the record is guarded by one mutex.
 */
#include "Classes/Logic/FeatureManager.h"

#include <array>
#include <atomic>
#include <mutex>

#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Plugin/SFSClient.h"
#include "Engine/Core/Singleton.h"

namespace {

/// How many of the latest commands are remembered for `commandsAskedSince`.
constexpr size_t kRememberedCommands = 256;

/// The commands asked for so far, the latest `kRememberedCommands` of them by their number modulo the size, how many
/// of them went, and the count of the server's frames handled.
struct SentCommands {
    std::mutex mutex;
    // Counts attempts, also those that requests::admit turns away, while `count` has only the
    // admitted ones.
    uint64_t asked = 0;
    uint64_t count = 0;
    std::array<std::string, kRememberedCommands> latest;
    std::atomic<uint64_t> handledFrames{0};
};

SentCommands& sentCommands() { return engine::processState<SentCommands>(); }

void sendRecorded(std::string_view command, ValueMap params, bool async) {
    SentCommands& sent = sentCommands();
    uint64_t number = 0;
    {
        std::lock_guard lock(sent.mutex);
        number = sent.asked++;
        sent.latest[number % kRememberedCommands] = command;
    }
    // The lock is free again during this call. A refused command keeps its number and its slot in
    // `latest`.
    if (!requests::admit(command, params, number)) return;
    {
        std::lock_guard lock(sent.mutex);
        ++sent.count;
    }
    SFSExtensionRequest request{command, std::move(params), async};
    // Stamps the request with how many server frames had been handled when it left.
    request.setSeen(sent.handledFrames.load());
    SFSClient::getInstance()->send(request);
}

}  // namespace

uint64_t sentRequestCount() {
    SentCommands& sent = sentCommands();
    std::lock_guard lock(sent.mutex);
    return sent.count;
}

uint64_t askedRequestCount() {
    SentCommands& sent = sentCommands();
    std::lock_guard lock(sent.mutex);
    return sent.asked;
}

std::vector<std::string> commandsAskedSince(uint64_t first) {
    SentCommands& sent = sentCommands();
    std::lock_guard lock(sent.mutex);
    std::vector<std::string> commands;
    // With 300 asked, numbers 44 to 299 are still held, since number 256 took the slot of 0 and
    // 299 that of 43. A `first` of 10 is therefore raised to 44, and one of 300 or more gives an
    // empty list.
    const uint64_t oldest = sent.asked > kRememberedCommands ? sent.asked - kRememberedCommands : 0;
    for (uint64_t number = std::max(first, oldest); number < sent.asked; ++number)
        commands.push_back(sent.latest[number % kRememberedCommands]);
    return commands;
}

uint64_t handledFrameCount() { return sentCommands().handledFrames.load(); }

void frameHandled(const std::optional<requests::Answer>& answer) {
    requests::frameOver();
    if (answer) requests::answered(*answer);
    // The count rises last, so whoever sees the new value finds the request settled.
    ++sentCommands().handledFrames;
}

void frameHandled(std::string_view replyCommand, const ValueMap& params) {
    const auto answer = requests::answerOf(replyCommand, params);
    requests::answering(answer, replyCommand);
    frameHandled(answer);
}

void sendRequest(std::string_view command, ValueMap params) { sendRecorded(command, std::move(params), false); }

void sendAsyncRequest(std::string_view command, ValueMap params) { sendRecorded(command, std::move(params), true); }

void ReplyTable::add(const std::shared_ptr<ResponseHandler>& handler,
                     std::initializer_list<std::string_view> commands) {
    for (std::string_view command : commands)
        ExtensionHandler::getInstance()->addHandler(commands_.emplace_back(command), handler);
}

ReplyTable::~ReplyTable() {
    // The registry may be gone before the table. Removal goes by command alone, so a command
    // should belong to one table at a time.
    if (auto* handlers = ExtensionHandler::findInstance()) {
        for (const std::string& command : commands_) handlers->removeHandler(command);
    }
}
