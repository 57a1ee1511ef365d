#pragma once

#include "Classes/Constants/Record.h"
#include "Classes/Constants/Time.h"

/// One request to the game server. An asynchronous one may wait a few seconds to leave together with others.
class SFSExtensionRequest {
public:
    SFSExtensionRequest(std::string_view command, ValueMap params, bool async = false)
        : Command_(command), Params_(std::move(params)), Async_(async) {}

    PROPERTY(std::string, Command);
    PROPERTY(ValueMap, Params);
    PROPERTY(bool, Async);
    PROPERTY(int64_t, Time, client_timestamp());
    /// How many of the server's frames the game had handled when it sent this one.
    PROPERTY(uint64_t, Seen, 0);
};
