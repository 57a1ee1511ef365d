#include "Desktop/Host.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>

#include "Classes/Constants/Strings.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Plugin/Platform.h"
#include "Classes/Plugin/SFSPlatformClient.h"
#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"

namespace desktop {
namespace {

// As they stand in the settings file.
constexpr std::string_view kUsualHost = "127.0.0.1";
constexpr std::string_view kUsualPort = "9933";

std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
    return fmt::format("{}", fmt::join(string_split(text, from), to));
}

/// The host of HOST:PORT, without the brackets of an IPv6 address, and the port.
std::pair<std::string, std::string> splitServer(const std::string& server) {
    const size_t colon = server.rfind(':');
    return {splitAtAny(server.substr(0, colon), "[]").at(0), server.substr(colon + 1)};
}

std::string withServer(std::string settings, const std::string& server) {
    const auto [host, port] = splitServer(server);
    settings = replaced(settings, fmt::format("//{}:{}", kUsualHost, kUsualPort), "//" + server);
    settings = replaced(settings, fmt::format(">{}:{}<", kUsualHost, kUsualPort), ">" + server + "<");
    settings = replaced(settings, fmt::format(">{}<", kUsualHost), ">" + host + "<");
    return replaced(settings, fmt::format(">{}<", kUsualPort), ">" + port + "<");
}

}  // namespace

std::filesystem::path useContent(const std::filesystem::path& content, const std::filesystem::path& profile,
                                 const std::string& server) {
    auto* files = engine::FileUtils::getInstance();
    files->addSearchPath(content / "app");
    std::filesystem::path temporary;
    if (server.empty()) return temporary;

    const std::string settings =
        withServer(files->readRequired(content / "app" / GlobalData::kFile).value_or(""), server);
    std::filesystem::path overlay = std::filesystem::absolute(profile / "host");
    std::error_code unwritable;
    std::filesystem::create_directories((overlay / GlobalData::kFile).parent_path(), unwritable);
    if (unwritable || !files->write(overlay / GlobalData::kFile, settings)) {
        // A profile that takes no writes is played all the same: the settings of this run go to a folder of its own.
        std::string temporary = (std::filesystem::temp_directory_path() / "voz-host-XXXXXX").string();
        overlay = mkdtemp(temporary.data()) ? temporary : "";
        const std::filesystem::path copy = overlay / GlobalData::kFile;
        std::filesystem::create_directories(copy.parent_path(), unwritable);
        if (overlay.empty() || !files->write(copy, settings)) engine::fault("cannot write %s", copy.c_str());
        temporary = overlay;
    }
    files->addSearchPath(overlay, true);

    // The first login goes to the game server of the last one, which the profile remembers: on a server given here it
    // may be another server's, or, on a local one that took a new port, a port that another game's server holds now.
    auto* local = LocalDataManager::getInstance();
    const auto [host, port] = splitServer(server);
    if (local->getSFSLastLoginIp() != host || std::to_string(local->getSFSLastLoginPort()) != port)
        local->clearSFSLastLoginInfo();
    return temporary;
}

void installSocket(std::shared_ptr<SFSPlatformClient> socket) {
    Platform::getInstance()->socket = std::move(socket);
    engine::onShutDown([] { Platform::getInstance()->socket->disconnect(); });
}

std::filesystem::path contentFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
}

}  // namespace desktop
