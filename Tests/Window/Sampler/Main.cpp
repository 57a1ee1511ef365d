// The desktop program with the widget sampler in the game's place, so that the window test can click, drag and type
// into known widgets without a server.

#include <CLI/CLI.hpp>
#include <filesystem>

#include "Classes/AppDelegate.h"
#include "Desktop/DesktopPlatform.h"
#include "Desktop/DesktopSocket.h"
#include "Desktop/Host.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Director.h"
#include "Tests/Sampler/Sampler.h"

namespace {

class SamplerApplication : public AppDelegate {
public:
    bool onLaunch() override {
        // A failed base launch ends here, before any scene exists.
        if (!AppDelegate::onLaunch()) return false;
        // The sampler's content is set before createCity builds the first scene.
        sampler::useContent(desktop::contentFolder() / "app");
        engine::Director::getInstance()->runWithScene(sampler::createCity());
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string profile;
    CLI::App options("The widget sampler on the desktop");
    options.add_option("--profile", profile, "The folder of the settings and saved data")->type_name("DIR");
    // Returns from main on a bad option or on --help, before anything is installed.
    CLI11_PARSE(options, argc, argv);

    // Stays a failure unless run returns, so a caught filesystem error ends the program with this
    // code.
    int exitCode = EXIT_FAILURE;
    try {
        desktop::installPlatform(desktop::profileFolder(profile), desktop::systemLocale());
        desktop::installSocket(std::make_shared<DesktopSocket>());
        desktop::useContent(desktop::contentFolder(), desktop::profileFolder(profile), "");
        SamplerApplication application;
        // Declared after the application, so it is destroyed first; both are gone at the end of
        // the try block, before destroySingletons runs.
        const engine::ReleasePool pool;
        exitCode = engine::Director::getInstance()->run(application);
    } catch (const std::filesystem::filesystem_error& error) {
        engine::log("%s", error.what());
    }
    engine::destroySingletons();
    return exitCode;
}
