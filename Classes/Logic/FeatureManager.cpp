#include "Classes/Logic/FeatureManager.h"

#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/Plugin/SFSClient.h"

void sendRequest(std::string_view command, ValueMap params) {
    SFSClient::getInstance()->send({command, std::move(params), false});
}

void sendAsyncRequest(std::string_view command, ValueMap params) {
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
