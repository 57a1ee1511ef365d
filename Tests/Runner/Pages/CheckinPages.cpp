/*
 * Registers three pages with the test runner, each opening its window straight from the city, with
 * no server message fed in first.
 */
#include "Classes/View/Dialog/AvatarPreviewWindow.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The daily check-in and the lord's own portrait.
namespace test::pages {
namespace {

// Nothing here reads this constant: initializing it is what runs addPages, so removing it would
// drop the three pages.
[[maybe_unused]] const bool kCheckinPages = addPages({
    {"CheckinLayer", Game, inCity([](MainScene&) { UIManager::getInstance()->showCheckinLayer(); })},
    {"CustomHeadLayer", Game, inCity([](MainScene& scene) { scene.showCustomHeadLayer(); })},
    {"UserAvatarPreviewWindow", Game,
     inCity([](MainScene&) { UserAvatarPreviewWindow::showAvatarPreview("902", "head_seed_1", nullptr); })},
});

}  // namespace
}  // namespace test::pages
