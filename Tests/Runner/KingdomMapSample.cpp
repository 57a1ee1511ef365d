/*
 * Builds a main scene and, once its menus have had time to come up, turns it to the map that the
 * page name asks for. `KingdomMapLayer` gets its mode, favourites and member list request before
 * the map is shown round the city; any other name switches to the server map, with the go-to
 * window on top for `ServerMapGoWindow`. A second later a node named after the page is added to
 * the main scene as the sign that it is ready.
 */
#include "Tests/Runner/KingdomMapSample.h"

#include <algorithm>

#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/KingdomMap/KingdomMapLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/ServerMap/ServerMapGoWindow.h"
#include "Engine/Scene/Scene.h"

namespace test {
namespace {

/// The menus come on the scene's first frame and finish their set-up on the next.
constexpr float kAfterStart = 1.5f;

void markReady(MainScene* main, const std::string& page) {
    auto* mark = engine::Node::create();
    mark->setName(page);
    main->addChild(mark);
}

/// The scene in the mode with the HUD of that mode, as the switch leaves it.
void enterMode(MainScene* main, MainScene::SceneMode mode) {
    // The order matters: the menu layer is fetched after showMenuLayer, and the scene already
    // holds the new mode when the HUD, which is passed none, is told to switch.
    main->setSceneMode(mode);
    main->showMenuLayer();
    if (auto* hud = dynamic_cast<NewMenuLayer*>(main->getMenuLayer())) hud->switchSceneMode();
    if (SceneBottomMenu* bottom = main->getMenuBottomLayer()) bottom->switchSceneMode(mode);
}

/// A few favourites round the player's city, kept by the sandbox.
void bookmarks() {
    const auto village = GameUser::getInstance()->getVillage();
    if (!village) return;
    const int32_t server = GameUser::getInstance()->getWorldServerId();
    const struct {
        TileMapBookmark::Type type;
        int32_t dx;
        int32_t dy;
        const char* name;
    } marks[] = {{TileMapBookmark::Type::Star, -120, -240, "Iron vein"},
                 {TileMapBookmark::Type::Friend, 90, 310, "Ana"},
                 {TileMapBookmark::Type::Kill, 160, -420, "Raiders"}};
    for (const auto& [type, dx, dy, name] : marks) {
        const int32_t x = std::clamp(village->getX() + dx, 2, 508);
        const int32_t y = std::clamp(village->getY() + dy, 2, 1020);
        // The remainder makes x + y even. The offsets keep the parity of the city's own tile, but
        // the clamp can break it: a city at 101, 301 puts the star at x 2 (from -19) and y 61, a
        // sum of 63, so y becomes 62.
        WorldDataManager::getInstance()->addTileMapBookmark(type, name, server, x, y + (x + y) % 2, 0, 0,
                                                            TileMapBookmark::Source::Add);
    }
}

}  // namespace

engine::Scene* createKingdomMapSample(const std::string& page) {
    auto* scene = engine::Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    // The step runs after this function has returned, so `page` is captured by copy.
    main->scheduleOnce("kingdom_map_sample", kAfterStart, [main, page](float) {
        if (page == "KingdomMapLayer") {
            auto* map = dynamic_cast<KingdomMapLayer*>(main->getKingdomMapLayer());
            // Without the map layer the step ends here, and the page gets no ready mark.
            if (!map) return;
            enterMode(main, MainScene::kKingdomMapMode);
            LocalDataManager::getInstance()->setShowMiniMapFav(1);
            bookmarks();
            AllianceDataManager* alliance = AllianceDataManager::getInstance();
            if (alliance->hasAlliance()) {
                AllianceManager::getInstance()->doGetAllianceMemberList(alliance->getMyAllianceId());
            }
            // The world view would hand its centre: the player's city.
            const auto village = GameUser::getInstance()->getVillage();
            map->showKingdomMapAround(
                village ? engine::Vec2(static_cast<float>(village->getX()), static_cast<float>(village->getY()))
                        : engine::Vec2(256, 512));
        } else {
            main->switchToServerMapMode();
            if (page == "ServerMapGoWindow") {
                if (ServerMapGoWindow* window = ServerMapGoWindow::create()) {
                    WindowController::getInstance()->showWindow(window);
                }
            }
        }
        main->scheduleOnce("kingdom_map_ready", 1.0f, [main, page](float) { markReady(main, page); });
    });
    return scene;
}

}  // namespace test
