#include <functional>
#include <string>

#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Alliance/Member/NewAllianceMemberLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/MarchJourneys.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The member list of the player's alliance.
namespace test::pages {
namespace {

bool inOwnAlliance() { return AllianceDataManager::getInstance()->hasAlliance(); }

/// Opens the list as the founder of a new alliance, and runs `then` on it once the founder's row has come.
void openMembers(MainScene& scene, std::function<void(NewAllianceMemberLayer&)> then) {
    test::foundAlliance();
    whenReady(scene, inOwnAlliance, [&scene, then = std::move(then)] {
        const std::string id = AllianceDataManager::getInstance()->getMyAllianceId();
        NewAllianceMemberLayer* members = scene.getNewAllianceMemberLayer();
        if (!members) return;
        members->updateMembers(id);
        scene.showNewAllianceMemberLayer();
        whenReady(
            scene,
            [id] {
                return AllianceDataManager::getInstance()->getMember(id, GameUser::getInstance()->getId()) != nullptr;
            },
            [members, then] { then(*members); });
    });
}

[[maybe_unused]] const bool kAllianceMembersPages = addPages({
    // The founder of a new alliance, opened as the home's members row does.
    {"NewAllianceMemberLayer", Game,
     inCity([](MainScene& scene) { openMembers(scene, [](NewAllianceMemberLayer&) {}); })},
    // The member window, here of the founder's own row: no rank change or expulsion is allowed.
    {"NewAllianceMemberLayerWindow", Game, inCity([](MainScene& scene) {
         openMembers(scene, [](NewAllianceMemberLayer& members) {
             members.setName("NewAllianceMemberLayerWindow");
             members.showMemberWindow(AllianceDataManager::getInstance()->getMyAllianceId(),
                                      GameUser::getInstance()->getId());
         });
     })},
    // The change-rank window, as it lays its ranks out.
    {"NewAllianceMemberLayerRank", Game, inCity([](MainScene& scene) {
         openMembers(scene, [](NewAllianceMemberLayer& members) {
             members.setName("NewAllianceMemberLayerRank");
             members.showMemberWindow(AllianceDataManager::getInstance()->getMyAllianceId(),
                                      GameUser::getInstance()->getId());
             members.showChangeRankWindow();
         });
     })},
});

}  // namespace
}  // namespace test::pages
