/*
 * Reads the command line and plays the game once. main() hands the chosen profile and server to
 * play(), which claims the profile, installs the platform and the socket, puts the content on the
 * search path and runs the director until it returns an exit code. The singletons are destroyed
 * last, after play() has let go of its lock, application and release pool.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "Classes/AppDelegate.h"
#include "Desktop/DesktopPlatform.h"
#include "Desktop/DesktopSocket.h"
#include "Desktop/Host.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Director.h"

namespace {

constexpr int kHighestPort = 65535;

// CLI11 takes an empty string as approval and other text as the error. The pattern holds the port
// to five digits without a leading zero, so std::stoi cannot overflow: "localhost:70000" fits the
// pattern, then fails the comparison with 65535.
std::string checkServer(const std::string& server) {
    std::smatch parts;
    const bool shaped = std::regex_match(server, parts, std::regex(R"((?:[\w.-]+|\[[\da-fA-F:]+\]):([1-9]\d{0,4}))"));
    return shaped && std::stoi(parts[1]) <= kHighestPort ? "" : "expected HOST:PORT";
}

int play(const std::filesystem::path& profile, const std::string& server) {
    // Held until play() returns, so that a second game on this profile is turned away while this
    // one runs.
    const desktop::ProfileLock inUse(profile);
    if (inUse.isUnwritable()) engine::log("The profile %s takes no writes: the game plays on", profile.c_str());
    if (const std::string trouble = inUse.describeTrouble(profile); !trouble.empty()) {
        std::fprintf(stderr, "%s\n", trouble.c_str());
        return EXIT_FAILURE;
    }
    if (inUse.isInUse()) {
        std::fprintf(stderr,
                     "The profile %s is in use by a game that is running.\n"
                     "To play a second game beside it, give that one a profile of its own: voz --profile DIR\n",
                     profile.c_str());
        return EXIT_FAILURE;
    }
    desktop::handBackLargeBlocks();
    desktop::installPlatform(profile, desktop::systemLocale());
    desktop::installSocket(std::make_shared<DesktopSocket>());
    const std::filesystem::path temporary = desktop::useContent(desktop::contentFolder(), profile, server);
    AppDelegate application;
    const engine::ReleasePool pool;
    const int exitCode = engine::Director::getInstance()->run(application);
    std::error_code ignored;
    if (!temporary.empty()) std::filesystem::remove_all(temporary, ignored);
    return exitCode;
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
        exitCode = play(desktop::profileFolder(profile), server);
    } catch (const std::filesystem::filesystem_error& error) {
        engine::log("%s", error.what());
    }
    engine::destroySingletons();
    return exitCode;
}
