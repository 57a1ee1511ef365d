// Replies from the server. An input that is a JSON object is a whole frame, handed over as the connection would hand
// it. Any other input is a reply to one command: its first line picks the handler (a registered command by its name,
// any other line by its bytes), and the rest is the reply's parameters. So every registered handler is fed, including
// one that a new manager adds at start-up.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/SFSClient.h"
#include "Engine/Core/Object.h"
#include "Tests/Game/OfflineGame.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"

namespace {

/// One client serves all inputs, since starting it costs far more than a reply.
struct Client {
    Client() : socket(test::startClient(profile.path())), commands(ExtensionHandler::getInstance()->getCommands()) {
        socket->takeSent();
    }
    ~Client() {
        std::fprintf(stderr, "Fed replies to %zu of %zu commands\n", fed.size(), commands.size());
        for (const std::string& command : commands) {
            if (!fed.contains(command)) std::fprintf(stderr, "Not fed: %s\n", command.c_str());
        }
        engine::destroySingletons();
    }

    bool isRegistered(std::string_view command) const { return std::ranges::binary_search(commands, command); }

    /// The registered command that the selector names, or that its bytes pick.
    const std::string& pick(std::string_view selector) const {
        if (isRegistered(selector)) return *std::ranges::lower_bound(commands, selector);
        uint64_t hash = 14695981039346656037u;
        for (const char byte : selector) hash = (hash ^ static_cast<uint8_t>(byte)) * 1099511628211u;
        return commands[hash % commands.size()];
    }

    test::TemporaryFolder profile;
    std::shared_ptr<test::RecordingSocket> socket;
    /// In alphabetical order, as the handlers' table gives them.
    const std::vector<std::string> commands;
    std::set<std::string> fed;
};

/// The texts of the exceptions that the stores throw, by design, at a record that lacks its key.
constexpr std::array kRefusals{"addQuestDatas: a quest without an id", "a preset without an id",
                               "an event without \"schedule_id\""};

bool isRefusal(const std::string& fault) {
    return std::ranges::any_of(kRefusals, [&](std::string_view refusal) { return fault.ends_with(refusal); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Client client;
    test::LogCapture log;
    // Each input stands for a frame: what it left to be released goes at its end, as the game's frame lets it go.
    // Kept, it would pile up over the run, and every screen that a reply opened would go on hearing the events.
    const engine::ReleasePool frame;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.starts_with('{')) {
        const std::string frame(input);
        const Value parsed = RapidJSONUtil::getValueFromJsonString(frame);
        const std::string command = parsed.isMap() ? try_get_string_value(parsed.asValueMap(), "cmd") : "";
        if (client.isRegistered(command)) client.fed.insert(command);
        SFSClient::getInstance()->onExtensionResponse(frame);
    } else if (!client.commands.empty()) {
        const size_t lineEnd = std::min(input.find('\n'), input.size());
        const std::string& command = client.pick(input.substr(0, lineEnd));
        const std::string params(input.substr(std::min(lineEnd + 1, input.size())));
        client.fed.insert(command);
        SFSClient::getInstance()->onExtensionResponse(
            ValueMap{{"cmd", command}, {"params", RapidJSONUtil::getValueFromJsonString(params)}});
    }
    test::pumpClient();
    client.socket->takeSent();
    engine::ReleasePool::drain();

    // A failed check is the right answer to a bad reply. An exception is not, unless it is one of the stores' own
    // refusals of a record without its key, which stop reading the reply where it stands.
    for (const std::string& fault : log.takeFaults()) {
        if (fault.find(" error ") == fault.npos || isRefusal(fault)) continue;
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
