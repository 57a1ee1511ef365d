#include "Tests/Runner/HudSample.h"

#include <map>

#include "Classes/Constants/Notify.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Engine/Scene/Scene.h"

namespace test {
namespace {

struct HudPage {
    MainScene::SceneMode mode;
    bool fullScreen;
};

const std::map<std::string, HudPage>& hudPages() {
    static const std::map<std::string, HudPage> pages{
        {"HudCity", {MainScene::kCityMode, false}},
        {"HudWorldMap", {MainScene::kWorldMapMode, false}},
        {"HudKingdomMap", {MainScene::kKingdomMapMode, false}},
        {"HudServerMap", {MainScene::kServerMapMode, false}},
        {"HudFullScreenMap", {MainScene::kWorldMapMode, true}},
    };
    return pages;
}

}  // namespace

engine::Scene* createHudSample(const std::string& page) {
    auto* scene = engine::Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    const HudPage how = hudPages().at(page);
    // The menu comes on the scene's first frame and finishes its set-up on the next.
    main->scheduleOnce("hud_sample_mode", 0.2f, [main, how, page](float) {
        auto* hud = dynamic_cast<NewMenuLayer*>(main->getMenuLayer());
        if (!hud) return;
        main->setSceneMode(how.mode);
        hud->switchSceneMode();
        GameUser* user = GameUser::getInstance();
        if (how.mode == MainScene::kWorldMapMode) {
            // As the world view does when it shows the player's city.
            hud->showOrHideCoordinate(true);
            if (const auto village = user->getVillage()) {
                hud->updateCoordinate({static_cast<float>(village->getX()), static_cast<float>(village->getY()),
                                       static_cast<float>(user->getWorldServerId())},
                                      false);
            }
        }
        // The lord's screen asks for the lord's figures; the profile shows them once they have come.
        observe(main, "ui_lord_info_updated", [hud](engine::Payload) { hud->updateInfo(); });
        UserManager::getInstance()->doGetLordInfo(user->getId());
        if (how.fullScreen) {
            hud->setShowMenuFlag(false);
            hud->hideWorldMapAllMenu();
        }
        hud->setName(page);
    });
    return scene;
}

}  // namespace test
