#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Sandbox/Context.h"
#include "Sandbox/Json.h"
#include "Sandbox/Refusal.h"

namespace sandbox {

/// A name and the function that answers it. The function takes a Context and returns the reply, or nothing. What
/// spends is the game's own table of spending requests: a client that sends one of them again, for the same target,
/// before it has heard the answer to the first, is caught (`Server::getRepeatedRequests`).
struct Command {
    template <class Function>
    Command(const char* commandName, Function function) : name(commandName) {
        if constexpr (std::is_void_v<std::invoke_result_t<Function, Context&>>) {
            run = [function](Context& context) { return function(context), Json(); };
        } else {
            run = function;
        }
    }

    std::string name;
    std::function<Json(Context&)> run;
};

/// Answers a command for which there is nothing to do.
inline void acknowledge(Context&) {}

/// One feature's share of the server: see docs/sandbox.md. All but the name may be left out.
struct Feature {
    using Hook = void (*)(Context& context);
    using Filler = void (*)(Context& context, Json& reply);

    std::string name;
    /// Hooks run by ascending order, then by name. What others build on has a negative one.
    int32_t order = 0;
    std::vector<Command> commands;
    /// Web pages by path, which get the query (or a posted JSON object's members) as their parameters. An object is
    /// served as JSON, a text as HTML and `Json::bytes` as a file. A path that ends in "/" serves every path under
    /// it, and gets the rest of the path as the parameter "path".
    std::vector<Command> pages;
    /// What tests and journeys may bring about that no request reaches in a test's time (a hero fallen in battle,
    /// troops wounded beyond what a fight leaves, a crown), by a name in words, played by the feature's own functions
    /// with their pushes and with the arguments as its parameters: `Game::operate`.
    std::vector<Command> operations;
    /// What a command pays in resources by the rule that it pays by, worked out on the state that a request of it meets
    /// and named as it is: a cost cell ("600005;12"), or nothing where the rule prices nothing of the request; for a
    /// command that also takes goods of other holdings (the materials of a forge, the items of a level), the cell with
    /// what it takes of them (`takingPrice`). The spending replays hold the request's first play to taking that much
    /// (`Game::replay`), and exactly what it takes of the other holdings.
    std::vector<Command> prices;
    /// What a command gives of what the lord holds by the rule that it gives by, worked out on the state that a request
    /// of it meets and drawing what it draws as its play will: a list of goods (`goodOf`), or nothing where the rule
    /// gives nothing that is counted, and what it leaves in his state (`stateDue`). The spending replays hold the
    /// request's first play to giving that much, no more and no less, and to leaving that (`Game::replay`).
    std::vector<Command> gifts;

    /// Fills the shared world, once, before the first player is made.
    Hook onNewWorld = nullptr;
    /// Gives a new player the starting state.
    Hook onNewPlayer = nullptr;
    /// Turns a new player's city into a developed one.
    Hook onDevelop = nullptr;
    /// Finishes what is due by now: before each command and each login, and a few times a second.
    Hook onTimePassed = nullptr;
    /// Adds to the join reply ("ejzh" and "ereload").
    Filler onJoin = nullptr;
    /// Adds to the configuration push ("pc").
    Filler onConfig = nullptr;
    /// Runs once those two have been sent, for the pushes that follow a login.
    Hook onLoggedIn = nullptr;
};

/// One good of a gift (`Feature::gifts`): so many of the good `good` of the holding `holding`, a name that the
/// replays give what a lord holds by ("items", "resources", "forge materials"); `good` is empty for a holding of one
/// kind ("vip points").
inline Json goodOf(std::string_view holding, const Json& good, int64_t count) {
    return {{"holding", holding},
            {"good", good.isNull()     ? std::string()
                     : good.isString() ? good.asString()
                                       : good.dump()},
            {"count", count}};
}

/// So many of one good of a holding other than the resources, as the spending replays name them ("forge materials",
/// "items"), that a command takes, all of them.
struct Taken {
    std::string_view holding;
    int64_t good = 0;
    int64_t count = 0;
};

/// A price that takes goods besides the resources: {"resources": the cost cell, "takes": [{"holding", "good",
/// "count"}...]}, a good taken more than once counted once.
Json takingPrice(const std::string& cell, const std::vector<Taken>& takes);

/// A due of a gift (`Feature::gifts`) on the lord's state rather than on a count of what he holds: the value that the
/// play must leave at `path`, the document's members by dots (an array's item by its index), the document named as the
/// replays name it ("player" for the lord's own record, "world/auctions").
inline Json stateDue(std::string_view path, const Json& value) { return {{"path", path}, {"value", value}}; }

/// The counters of a paged list that the game asks for whole: every record on page 0, a page as large as the list and
/// never smaller than one, so that the records' count over the page's size gives the pages sent.
inline Json wholePage(const char* listKey, const Json& list) {
    return {{listKey, list},
            {"page", 0},
            {"per_page_limit", std::max<int64_t>(1, static_cast<int64_t>(list.size()))},
            {"item_count", list.size()}};
}

/// Adds a feature to every sandbox; it is made as a constant at namespace scope.
class Registration {
public:
    explicit Registration(Feature feature);
};

/// In the order in which their hooks run.
const std::vector<Feature>& getFeatures();

template <class Hook, class... Arguments>
void runHooks(Hook Feature::*hook, Arguments&... arguments) {
    for (const Feature& feature : getFeatures()) {
        if (feature.*hook) (feature.*hook)(arguments...);
    }
}

}  // namespace sandbox
