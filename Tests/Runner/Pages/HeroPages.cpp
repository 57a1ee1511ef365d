#include "Classes/Controller/HeroController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Lord/HeroBoostsLayer.h"
#include "Classes/View/Lord/HeroPopupWindowWidget.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/HeroStates.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/SceneSearch.h"

// The hero page, the hero's boosts, the level-up window and the hero screens' confirmations, each opened in the
// developed city as the game opens it.
namespace test::pages {
namespace {

constexpr int32_t kHeroCaptured = 2;
constexpr int32_t kHeroDead = 3;

/// The hero's own page once the sandbox has brought the hero to the state, as the game opens it then.
void openHeroOnceHe(MainScene& scene, int32_t status) {
    whenReady(
        scene,
        [status] {
            const auto hero = GameUser::getInstance()->getGeneral();
            return hero && hero->getStatus() == status;
        },
        [] { HeroController::getInstance()->openHeroInfoLayer(GameUser::getInstance()->getId()); });
}

[[maybe_unused]] const bool kHeroPages = addPages({
    {"HeroInfoLayer", Game, inCity([](MainScene&) { HeroController::getInstance()->openSelfHeroInfoLayer(); })},
    // With the options' switch of the hero's model turned off: his picture in its place.
    namedInCity("HeroInfoLayerPicture",
                [](MainScene&) -> engine::Node* {
                    LocalDataManager::getInstance()->setHeroUse3d(false);
                    HeroController::getInstance()->openSelfHeroInfoLayer();
                    return findVisible("HeroInfoLayer");
                }),
    // Taken by a neighbour's prison, and dead, as the sandbox's battles leave him.
    {"CapturedHeroInfoLayer", Game, inCity([](MainScene& scene) {
         if (sandbox::Server* server = runnerSandbox()) heroTaken(*server);
         openHeroOnceHe(scene, kHeroCaptured);
     })},
    {"DeathHeroInfoLayer", Game, inCity([](MainScene& scene) {
         if (sandbox::Server* server = runnerSandbox()) heroFalls(*server);
         openHeroOnceHe(scene, kHeroDead);
     })},
    {"HeroBoostsLayer", Game, inCity([](MainScene& scene) {
         scene.getHeroBoostsLayer<HeroBoostsLayer>()->updateBoosts();
         scene.showHeroBoostsLayer();
     })},
    // The level push of the hero's 25th level.
    {"HeroUpdateWindow", Game, inCity([](MainScene&) {
         receive("pgl", {{"level", 25},
                         {"exp", 100},
                         {"exp_max", 11700},
                         {"hero_head", 1},
                         {"add_power", 3750},
                         {"add_skill_point", 1},
                         {"add_monster_point", 0}});
     })},
    namedInCity("HeroPopupWindowWidget", screenOf<HeroPopupWindowWidget>(),
                [](MainScene&) {
                    CommonPopupLayer::showHeroConfirm(
                        "W10000", "W1600504", [] {}, "B100033");
                }),
    namedInCity("HeroPopupWindowWidgetBounty", screenOf<HeroPopupWindowWidget>(),
                [](MainScene&) { CommonPopupLayer::showHeroConfirmBounty(1234567.5, [] {}); }),
});

}  // namespace
}  // namespace test::pages
