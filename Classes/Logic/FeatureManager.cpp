#include "Classes/Logic/FeatureManager.h"

#include <atomic>

#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Plugin/SFSClient.h"

namespace {

std::atomic<uint64_t> sentRequests{0};

}  // namespace

uint64_t sentRequestCount() { return sentRequests.load(); }

void sendRequest(std::string_view command, ValueMap params) {
    ++sentRequests;
    SFSClient::getInstance()->send({command, std::move(params), false});
}

void sendAsyncRequest(std::string_view command, ValueMap params) {
    ++sentRequests;
    SFSClient::getInstance()->send({command, std::move(params), true});
}

void ReplyTable::add(const std::shared_ptr<ResponseHandler>& handler,
                     std::initializer_list<std::string_view> commands) {
    for (std::string_view command : commands)
        ExtensionHandler::getInstance()->addHandler(commands_.emplace_back(command), handler);
}

ReplyTable::~ReplyTable() {
    if (auto* handlers = ExtensionHandler::findInstance()) {
        for (const std::string& command : commands_) handlers->removeHandler(command);
    }
}
