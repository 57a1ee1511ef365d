#include "Engine/Scene/Director.h"
#include "Tests/Runner/KingdomMapSample.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/WorldDataSample.h"
#include "Tests/Runner/WorldMapAnimationSample.h"
#include "Tests/Runner/WorldMapSample.h"

// The world map, the kingdom map and the map of kingdoms.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kWorldPages = addPages({
    {"WorldMapDataAreaLayer", Game, scene(createWorldDataSample)},
    {"WorldMapAnimationLayer", Game, scene(createWorldMapAnimationSample)},
    {"WorldMapLayer", Game,
     [] { engine::Director::getInstance()->replaceScene(createWorldMapSample("WorldMapLayer")); }},
    {"WorldMapLayerFarCorner", Game,
     [] { engine::Director::getInstance()->replaceScene(createWorldMapSample("WorldMapLayerFarCorner")); }},
    {"KingdomMapLayer", Game, show([] { return createKingdomMapSample("KingdomMapLayer"); })},
    {"ServerMapLayer", Game, show([] { return createKingdomMapSample("ServerMapLayer"); })},
    {"ServerMapGoWindow", Game, show([] { return createKingdomMapSample("ServerMapGoWindow"); })},
});

}  // namespace
}  // namespace test::pages
