#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Lord/CityBoostsLayer.h"
#include "Classes/View/Lord/LordBoostsLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The lord's own profile page and the city's effect totals, opened in the developed city as the main menu opens it.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kLordProfilePages = addPages({
    {"NewLordInfoLayer", Game,
     inCity([](MainScene& scene) { scene.showNewLordInfoLayer(GameUser::getInstance()->getId()); })},
    {"LordBoostsLayer", Game, inCity([](MainScene& scene) {
         scene.getLordBoostsLayer<LordBoostsLayer>()->updateBoosts();
         scene.showLordBoostsLayer();
     })},
    {"CityBoostsLayer", Game, inCity([](MainScene& scene) {
         scene.getCityBoostsLayer<CityBoostsLayer>()->updateBoosts();
         scene.showCityBoostsLayer();
     })},
});

}  // namespace
}  // namespace test::pages
