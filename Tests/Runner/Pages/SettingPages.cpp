#include "Classes/View/MainScene.h"
#include "Classes/View/Setting/SettingAnnalsLayer.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The settings screens, opened in the developed city as the settings hub opens them.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kSettingPages = addPages({
    {"SettingAnnalsLayer", Game, inCity([](MainScene& scene) {
         scene.getSettingAnnalsLayer()->openAnnalsLayer();
         scene.showAnnalsLayer();
     })},
});

}  // namespace
}  // namespace test::pages
