#include "Classes/View/Alliance/Join/NewAllianceLanguageLayer.h"
#include "Classes/View/Alliance/Join/NewAllianceSearchLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The join hub's search page, for a lord without an alliance.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kAllianceJoinPages = addPages({
    // The alliance tab of the bottom menu, for a lord without an alliance: the join hub on its search page.
    {"NewJoinAllianceLayer", Game, inCity([](MainScene& scene) { scene.showAllianceLayerFromBottom(false); })},
    // As it first opens: the offer of what joining brings over the first page.
    {"NewAllianceSearchLayer", Game, inCity([](MainScene& scene) { scene.showNewAllianceSearchLayer(); })},
    // Opened from the hub without the offer: the alliances of the player's language.
    namedInCity("NewAllianceSearchLayerList",
                [](MainScene& scene) {
                    NewAllianceSearchLayer* page = scene.getNewAllianceSearchLayer();
                    page->setShowJoinWindow(false);
                    scene.showNewAllianceSearchLayer();
                    return page;
                }),
    // The language picker as the creation page opens it, the player's own language chosen.
    {"NewAllianceLanguageLayer", Game, inCity([](MainScene& scene) {
         scene.getNewAllianceLanguageLayer()->setCurSelectLanguageCode("en");
         scene.showNewAllianceLanguageLayer();
     })},
});

}  // namespace
}  // namespace test::pages
