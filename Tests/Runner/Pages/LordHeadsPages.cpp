#include "Classes/View/Lord/LordHeadsLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The lord's heads page, opened as the avatar hall and the bag open it.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kLordHeadsPages = addPages({
    {"LordHeadsLayer", Game, inCity([](MainScene& scene) {
         if (LordHeadsLayer* heads = scene.getLordHeadsLayer()) heads->updateHeads();
         scene.showLordHeadsLayer();
     })},
});

}  // namespace
}  // namespace test::pages
