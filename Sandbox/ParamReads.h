#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "Sandbox/Json.h"

// The server's own account of what its handlers read of the game's requests, for the tests' check that what the game
// sends, the server reads, and what the server reads, the game sends.

namespace sandbox {

/// One request as it was answered: the paths of its parameters, and those that the handler looked for, each with
/// whether the request held it. A path folds the items of a list into "[]" and a numeric key into "#", as
/// "item_params.queue_id" or "ids[]".
struct ParamReads {
    std::string command;
    std::set<std::string> sent;
    std::set<std::pair<std::string, bool>> read;
    /// Whether the server refused the request.
    bool refused = false;
};

/// Hands what each request of a game that starts from now on was read for to `sink`, on the thread that answers it,
/// until it is called again; an empty sink records nothing, as is the default.
void watchParamReads(std::function<void(ParamReads)> sink);
std::function<void(ParamReads)> paramReadsSink();

/// While it lasts, what this thread looks up in the parameters is noted, and handed to the sink as it goes. Nothing
/// is noted without a sink, and what copies of the parameters that the handler edits look up is its own.
class ParamReading {
public:
    ParamReading(const std::function<void(ParamReads)>& sink, const std::string& command, const Json& params);
    ~ParamReading();
    /// Tells what the server answered.
    Json answered(Json reply);
    ParamReading(const ParamReading&) = delete;
    ParamReading& operator=(const ParamReading&) = delete;

    struct Watch;

private:
    const std::function<void(ParamReads)>& sink_;
    std::unique_ptr<Watch> watch_;
};

}  // namespace sandbox
