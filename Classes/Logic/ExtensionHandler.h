#pragma once

#include <map>
#include <memory>

#include "Classes/Constants/Guard.h"
#include "Classes/Plugin/Value.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

class ResponseHandler;

/// Finds the handler of each frame from the server by its command.
class ExtensionHandler : public engine::Object, public engine::Singleton<ExtensionHandler> {
public:
    ExtensionHandler();
    ~ExtensionHandler() override;
    /// Replaces any earlier handler of the command.
    void addHandler(const std::string& command, std::shared_ptr<ResponseHandler> handler);
    void removeHandler(const std::string& command);
    /// The commands that have a handler, in alphabetical order.
    std::vector<std::string> getCommands() const;

    /// Takes a frame {"cmd", "params"}. One that nobody handles is ignored.
    void handle(ValueMap reply);

private:
    Guard guard_{"ExtensionHandler"};
    std::map<std::string, std::shared_ptr<ResponseHandler>> handlers_;
};
