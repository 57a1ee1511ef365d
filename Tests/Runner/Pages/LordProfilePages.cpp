#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Lord/CityBoostsLayer.h"
#include "Classes/View/Lord/IdioctoniaLayer.h"
#include "Classes/View/Lord/LordBoostsLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The lord's own profile page, the city's effect totals and the hemlock items, opened in the developed city as the main
// menu opens it.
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
    // The hemlock items, as the captured hero's page opens them.
    {"IdioctoniaLayer", Game, inCity([](MainScene& scene) {
         scene.getIdioctoniaLayer<IdioctoniaLayer>()->updateLayer();
         scene.showIdioctoniaLayer();
     })},
});

}  // namespace
}  // namespace test::pages
