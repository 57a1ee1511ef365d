#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "Classes/AppDelegate.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/HostedScreens.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Desktop/DesktopPlatform.h"
#include "Desktop/DesktopSocket.h"
#include "Desktop/Host.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Director.h"

namespace {

using engine::Director;
using engine::Node;

bool isShownUpTo(const Node* node, const Node* top) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (node == top) return true;
    }
    return false;
}

/// What the player sees once the loading scene has handed over: the main scene's city, with nothing of the loading
/// scene left over it.
bool showsTheCity() {
    const Node* running = Director::getInstance()->getRunningScene();
    MainScene* main = UIManager::getInstance()->getMainScene();
    if (!running || !main || main->getSceneMode() != MainScene::kCityMode) return false;
    if (running->getChildByTag(LoadingLayer::kLayerTag)) return false;
    return isShownUpTo(dynamic_cast<VillageLayer*>(main->getVillageLayer()), running);
}

/// The hosted screen or popup window that is shown over the city, if any: what a start measures is the city alone,
/// whatever the game would open over it by itself, such as the consent window that the city asks for as it starts when
/// its switch says so.
std::string shownOverTheCity(const MainScene& main) {
    for (const HostedScreen& row : hostedScreens()) {
        const TouchChainNode* node = main.find(row.id);
        if (node && node->isVisible()) return row.className;
    }
    const PopupLayer* popups = main.getPopupLayer();
    if (!popups) return "";
    for (const AbstractWindowWidget* window : popups->getWindows()) {
        if (window->isVisible()) return "a window of the popup layer";
    }
    return "";
}

/// Opens every hosted screen that has been written, one a frame, each closed as the next one opens, as a player who
/// visits them all; true once the last one has been closed and the frames after it have let it go.
class ScreenVisits {
public:
    bool next(MainScene& main) {
        if (last_) main.close(*last_);
        last_.reset();
        const auto rows = hostedScreens();
        while (next_ < rows.size() && !ScreenRegistry::getInstance()->find(rows[next_].id)) ++next_;
        if (next_ < rows.size()) {
            last_ = rows[next_++].id;
            main.show(*last_);
            return false;
        }
        // Some screens open others of their own, or leave a window up; the player closes those too, back to the city.
        if (framesAfter_++ == 0) {
            main.closeUILayers();
            if (PopupLayer* popups = main.getPopupLayer()) popups->closeAllWindows();
        }
        return framesAfter_ > kFramesAfter && showsTheCity();
    }

private:
    /// The frames that the last close takes to be done, as some close on the next pass of the main loop.
    static constexpr int32_t kFramesAfter = 4;
    size_t next_ = 0;
    std::optional<ScreenId> last_;
    int32_t framesAfter_ = 0;
};

}  // namespace

/// usage: voz-bench-host PROFILE SERVER [--every-screen]
///
/// The game as the desktop program starts it, which prints "city shown" once a frame with the main scene's city has
/// been drawn. With --every-screen it then opens and closes every hosted screen once and prints "screens closed". It
/// runs until it is told to end, as a window is closed. Whenever, outside the visit, a hosted screen or a window comes
/// up over the city, it prints "over the city: " and its name once.
int main(int argc, char** argv) {
    const bool everyScreen = argc == 4 && std::string_view(argv[3]) == "--every-screen";
    if (argc != 3 && !everyScreen) {
        std::fputs("usage: voz-bench-host PROFILE SERVER [--every-screen]\n", stderr);
        return 2;
    }
    const std::filesystem::path profile = argv[1];
    desktop::handBackLargeBlocks();
    desktop::installPlatform(profile, "en_US");
    desktop::installSocket(std::make_shared<DesktopSocket>());
    desktop::useContent(desktop::contentFolder(), profile, argv[2]);

    // A timer sees in each frame what the one before it drew.
    const engine::Tracked watcher;
    engine::Scheduler::getInstance()->schedule(
        &watcher, "watch", {},
        [everyScreen, shown = false, visited = false, visits = ScreenVisits(), over = std::string()](float) mutable {
            if (!shown) {
                if (!showsTheCity()) return;
                shown = true;
                std::puts("city shown");
                std::fflush(stdout);
            }
            MainScene* main = UIManager::getInstance()->getMainScene();
            if (main && (!everyScreen || visited)) {
                std::string now = shownOverTheCity(*main);
                if (!now.empty() && now != over) {
                    std::printf("over the city: %s\n", now.c_str());
                    std::fflush(stdout);
                }
                over = std::move(now);
            }
            if (!everyScreen || visited || !main || !visits.next(*main)) return;
            visited = true;
            std::puts("screens closed");
            std::fflush(stdout);
        });
    int exitCode = EXIT_FAILURE;
    {
        AppDelegate application;
        const engine::ReleasePool pool;
        exitCode = Director::getInstance()->run(application);
    }
    engine::destroySingletons();
    return exitCode;
}
