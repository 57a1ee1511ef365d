#include "Tests/Game/RequestCases.h"

#include <stdexcept>

#include "Sandbox/Context.h"
#include "Sandbox/Feature.h"

namespace test {
namespace {

std::vector<RequestCase>& cases() {
    static std::vector<RequestCase> all;
    return all;
}

}  // namespace

RequestCases::RequestCases(std::vector<RequestCase> added) {
    for (auto& entry : added) cases().push_back(std::move(entry));
}

const std::vector<RequestCase>& getRequestCases() { return cases(); }

sandbox::Json askAs(sandbox::Context& c, const std::string& uid, const std::string& command,
                    const sandbox::Json& params) {
    sandbox::Context player = c.as(uid, params);
    player.passTime();
    for (const sandbox::Feature& feature : sandbox::getFeatures()) {
        for (const sandbox::Command& entry : feature.commands) {
            if (entry.name == command) return entry.run(player);
        }
    }
    throw std::invalid_argument("no command " + command);
}

}  // namespace test
