#include <functional>

#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/View/Alliance/Member/NewAllianceMemberLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/MarchJourneys.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The member list of the player's alliance.
namespace test::pages {
namespace {

bool inOwnAlliance() { return AllianceDataManager::getInstance()->hasAlliance(); }

[[maybe_unused]] const bool kAllianceMembersPages = addPages({
    // The founder of a new alliance, opened as the home's members row does.
    {"NewAllianceMemberLayer", Game, inCity([](MainScene& scene) {
         test::foundAlliance();
         whenReady(scene, inOwnAlliance, [&scene] {
             if (NewAllianceMemberLayer* members = scene.getNewAllianceMemberLayer())
                 members->updateMembers(AllianceDataManager::getInstance()->getMyAllianceId());
             scene.showNewAllianceMemberLayer();
         });
     })},
});

}  // namespace
}  // namespace test::pages
