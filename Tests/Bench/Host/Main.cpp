#include <cstdio>
#include <filesystem>

#include "Classes/AppDelegate.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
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

}  // namespace

/// usage: voz-bench-host PROFILE SERVER
///
/// The game as the desktop program starts it, which prints "city shown" once a frame with the main scene's city has
/// been drawn. It runs until it is told to end, as a window is closed.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: voz-bench-host PROFILE SERVER\n", stderr);
        return 2;
    }
    const std::filesystem::path profile = argv[1];
    desktop::handBackLargeBlocks();
    desktop::installPlatform(profile, "en_US");
    desktop::installSocket(std::make_shared<DesktopSocket>());
    desktop::useContent(desktop::contentFolder(), profile, argv[2]);

    // A timer sees in each frame what the one before it drew.
    const engine::Tracked watcher;
    engine::Scheduler::getInstance()->schedule(&watcher, "watch", {}, [shown = false](float) mutable {
        if (shown || !showsTheCity()) return;
        shown = true;
        std::puts("city shown");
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
