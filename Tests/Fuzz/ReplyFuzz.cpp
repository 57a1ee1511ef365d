// Frames from the server. The input is tried as a whole frame, and as the parameters of every registered command, so a
// new handler is covered as soon as its manager is created at start-up.

#include <cstdlib>

#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/SFSClient.h"
#include "Tests/Game/OfflineGame.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"

namespace {

/// One client serves all inputs, since starting it costs far more than a frame.
struct Client {
    Client() { socket = test::startClient(profile.path()); }
    ~Client() { engine::destroySingletons(); }

    test::TemporaryFolder profile;
    std::shared_ptr<test::RecordingSocket> socket;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    test::LogCapture log;
    thread_local Client client;
    const std::string text(reinterpret_cast<const char*>(data), size);
    SFSClient::getInstance()->onExtensionResponse(text);
    if (const Value params = RapidJSONUtil::getValueFromJsonString(text); params.isMap()) {
        for (const std::string& command : ExtensionHandler::getInstance()->getCommands()) {
            SFSClient::getInstance()->onExtensionResponse(ValueMap{{"cmd", command}, {"params", params}});
        }
    }
    test::pumpClient();
    client.socket->takeSent();

    // A failed check is the right answer to a bad reply. An exception is not.
    for (const std::string& fault : log.takeFaults()) {
        if (fault.find(" error ") == fault.npos) continue;
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
