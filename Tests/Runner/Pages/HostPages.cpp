/*
 * Registers a single page that starts the video layer's playback as soon as the city callback
 * runs.
 */
#include "Classes/View/MainScene.h"
#include "Classes/View/VideoLayer.h"
#include "Tests/Runner/Pages/PageHelpers.h"

namespace test::pages {
namespace {

[[maybe_unused]] const bool kHostPages = addPages({
    {"VideoLayer", Game, inCity([](MainScene& scene) { scene.getVideoLayer()->playVideoNow(); })},
});

}  // namespace
}  // namespace test::pages
