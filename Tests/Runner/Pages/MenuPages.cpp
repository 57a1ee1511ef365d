#include <string>

#include "Engine/Scene/Director.h"
#include "Tests/Runner/HudPanelsSample.h"
#include "Tests/Runner/HudSample.h"
#include "Tests/Runner/MapHudSample.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/QueuePanelSample.h"
#include "Tests/Runner/SideButtonsSample.h"

// The HUD, its panels and its side buttons.
namespace test::pages {
namespace {

std::function<void()> sideButtons(const std::string& page) {
    return [page] { engine::Director::getInstance()->replaceScene(createSideButtonsSample(page)); };
}

std::function<void()> hud(const std::string& page) {
    return [page] { engine::Director::getInstance()->replaceScene(createHudSample(page)); };
}

[[maybe_unused]] const bool kMenuPages = addPages({
    {"NewMenuLayerPanels", Game, show(createHudPanelsSample)},
    {"QueuePanelWidget", Game, show([] { return createQueuePanelSample("QueuePanelWidget"); })},
    {"QueuePanelUnlockWindow", Game, show([] { return createQueuePanelSample("QueuePanelUnlockWindow"); })},
    {"SystemNoticeWidget", Game, show([] { return createQueuePanelSample("SystemNoticeWidget"); })},
    {"ResourceMenuWidget", Game, show([] { return createQueuePanelSample("ResourceMenuWidget"); })},
    {"BottomBarCity", Game, scene(createBottomBarCitySample)},
    {"WorldMapButtons", Game, scene(createWorldButtonsSample)},
    {"TopBar", Game, scene(createTopBarSample)},
    {"MarchQueueLayer", Game, scene(createMarchListSample)},
    {"HudCity", Game, hud("HudCity")},
    {"HudWorldMap", Game, hud("HudWorldMap")},
    {"HudKingdomMap", Game, hud("HudKingdomMap")},
    {"HudServerMap", Game, hud("HudServerMap")},
    {"HudFullScreenMap", Game, hud("HudFullScreenMap")},
    {"SideButtons", Game, sideButtons("SideButtons")},
    {"SideRateWindow", Game, sideButtons("SideRateWindow")},
    {"SideFacebookLike", Game, sideButtons("SideFacebookLike")},
    {"SideFbGold", Game, sideButtons("SideFbGold")},
});

}  // namespace
}  // namespace test::pages
