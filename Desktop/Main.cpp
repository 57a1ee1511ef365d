#include <CLI/CLI.hpp>
#include <filesystem>
#include <regex>

#include "Desktop/DesktopPlatform.h"
#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Director.h"
#include "Tests/Sampler/Sampler.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 40;
constexpr int kHighestPort = 65535;

/// Shows the widget sampler, for as long as the game has no scene.
class SamplerApplication : public engine::Application {
public:
    bool onLaunch() override {
        auto* director = engine::Director::getInstance();
        if (!director->openWindow("VOZ")) return false;
        director->setDesignResolutionSize(engine::Director::kDefaultSize);
        director->setAnimationInterval(kFrameSeconds);
        director->runWithScene(sampler::createCity());
        return true;
    }
};

std::string checkServer(const std::string& server) {
    std::smatch parts;
    const bool shaped = std::regex_match(server, parts, std::regex(R"((?:[\w.-]+|\[[\da-fA-F:]+\]):([1-9]\d{0,4}))"));
    return shaped && std::stoi(parts[1]) <= kHighestPort ? "" : "expected HOST:PORT";
}

/// The packed content lies beside the folder of the programs.
std::filesystem::path contentFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
}

int play(const std::string& profile) {
    engine::FileUtils::getInstance()->addSearchPath(contentFolder());
    desktop::installPlatform(desktop::profileFolder(profile), desktop::systemLocale());
    SamplerApplication application;
    const engine::ReleasePool pool;
    return engine::Director::getInstance()->run(application);
}

}  // namespace

int main(int argc, char** argv) {
    std::string profile;
    std::string server;
    CLI::App options("VOZ on the desktop");
    options.add_option("--profile", profile, "The folder of the player's settings and saved data")->type_name("DIR");
    options.add_option("--server", server, "The game server to play on")->type_name("HOST:PORT")->check(checkServer);
    CLI11_PARSE(options, argc, argv);

    int exitCode = EXIT_FAILURE;
    try {
        // TODO(AppDelegate): run it in the sampler's place, with Platform::socket connected to `server`
        exitCode = play(profile);
    } catch (const std::filesystem::filesystem_error& error) {
        engine::log("%s", error.what());
    }
    engine::destroySingletons();
    return exitCode;
}
