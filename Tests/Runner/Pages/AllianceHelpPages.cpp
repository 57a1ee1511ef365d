#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/MarchJourneys.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The alliance's calls for help, for the leader of an alliance of his own.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kAllianceHelpPages = addPages({
    {"NewAllianceHelpLayer", Game, inCity([](MainScene& scene) {
         foundAlliance();
         whenReady(
             scene, [] { return AllianceDataManager::getInstance()->hasAlliance(); },
             [&scene] { scene.showNewAllianceHelpLayer(); });
     })},
});

}  // namespace
}  // namespace test::pages
