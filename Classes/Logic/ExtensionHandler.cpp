#include "Classes/Logic/ExtensionHandler.h"

#include "Classes/Constants/Containers.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Plugin/ValueReads.h"
#include "Engine/Core/Scheduler.h"

void ExtensionHandler::addHandler(const std::string& command, std::shared_ptr<ResponseHandler> handler) {
    if (!command.empty() && handler) guard_([&] { handlers_[command] = std::move(handler); });
}

void ExtensionHandler::removeHandler(const std::string& command) {
    guard_([&] { handlers_.erase(command); });
}

std::vector<std::string> ExtensionHandler::getCommands() const {
    std::vector<std::string> commands;
    guard_([&] {
        for (const auto& entry : handlers_) commands.push_back(entry.first);
    });
    return commands;
}

void ExtensionHandler::handle(ValueMap reply) {
    if (!containsKey(reply, "params")) return;
    const std::string command = try_get_string_value(reply, "cmd");
    const auto handler = guard_([&] { return game::map::getOrDefault(handlers_, command); });
    // The handler's delivery to the main thread and the frame's booking go as one task: were an update to run between
    // them, its screens would have heard the reply while the request still counted as unanswered, and a tap or timer
    // there asking again would be turned away.
    const engine::MainThreadBatch delivery;
    value_reads::received(command, reply["params"].editValueMap());
    // What the frame answers is read before its parameters go to the handler.
    auto answer = requests::answerOf(command, try_get_value_map(reply, "params"));
    // What the handler posts is this answer: a wait tells by it whether the reply is its own request's.
    engine::Scheduler::getInstance()->runOnMainThread([answer, command] { requests::answering(answer, command); });
    if (handler) catchAndLog("ExtensionHandler", [&] { handler->handle(std::move(reply["params"].editValueMap())); });
    // After the handler's own delivery: the frame counts as seen once its screens have heard it.
    engine::Scheduler::getInstance()->runOnMainThread([answer = std::move(answer)] { frameHandled(answer); });
}

ExtensionHandler::ExtensionHandler() = default;
ExtensionHandler::~ExtensionHandler() = default;
