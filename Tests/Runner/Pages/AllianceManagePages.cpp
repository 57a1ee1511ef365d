#include <functional>
#include <string>

#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Manage/AllianceManageTransferLayer.h"
#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistSearchLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/MarchJourneys.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The management menu and the settings screens that open from it.
namespace test::pages {
namespace {

bool managesAnAlliance() { return AllianceDataManager::getInstance()->hasAlliance(); }

/// Runs `then` once the player leads an alliance founded as the alliance screen's button does.
void asManagingFounder(MainScene& scene, std::function<void()> then) {
    foundAlliance();
    whenReady(scene, managesAnAlliance, std::move(then));
}

/// Runs `then` with the recommended alliances, once they have come.
void withRecommendations(MainScene& scene, std::function<void(const std::shared_ptr<AllianceData>&)> then) {
    AllianceManager::getInstance()->doGetRecommendAllianceList();
    whenReady(
        scene, [] { return !AllianceDataManager::getInstance()->getRecommendList().empty(); },
        [then = std::move(then)] { then(AllianceDataManager::getInstance()->getRecommendList().front()); });
}

[[maybe_unused]] const bool kAllianceManagePages = addPages({
    // The leader's menu, opened as the home's management row does.
    {"NewAllianceManageLayer", Game,
     inCity([](MainScene& scene) { asManagingFounder(scene, [&scene] { scene.showNewAllianceManageLayer(); }); })},
    {"AllianceManageRecruitLayer", Game,
     inCity([](MainScene& scene) { asManagingFounder(scene, [&scene] { scene.showAllianceManageRecruitLayer(); }); })},
    // The members of an alliance with others in it, as the transfer row asks for them.
    {"AllianceManageTransferLayer", Game, inCity([](MainScene& scene) {
         withRecommendations(scene, [&scene](const std::shared_ptr<AllianceData>& open) {
             AllianceManager::getInstance()->doApplyOrJoinAlliance(open);
             whenReady(scene, managesAnAlliance, [&scene] {
                 if (AllianceManageTransferLayer* transfer = scene.getAllianceManageTransferLayer())
                     transfer->updateMembers(AllianceDataManager::getInstance()->getMyAllianceId());
                 scene.showAllianceManageTransferLayer();
             });
         });
     })},
    // A founder who has put a lord and an alliance on the blacklists.
    {"AllianceBlacklistLayer", Game, inCity([](MainScene& scene) {
         asManagingFounder(scene, [&scene] {
             withRecommendations(scene, [&scene](const std::shared_ptr<AllianceData>& other) {
                 AllianceManager::getInstance()->doAddUserBlackList(other->getLeader());
                 AllianceManager::getInstance()->doAddAllianceBlackList(other->getId());
                 scene.showAllianceBlacklistLayer();
             });
         });
     })},
    {"AllianceBlacklistSearchLayer", Game, inCity([](MainScene& scene) {
         asManagingFounder(scene, [&scene] { scene.showAllianceBlacklistSearchLayer(); });
     })},
    // The lords that a search for a name found, as the search box's return sends it.
    {"AllianceBlacklistSearchLayerFound", Game, inCity([](MainScene& scene) {
         asManagingFounder(scene, [&scene] {
             scene.showAllianceBlacklistSearchLayer();
             if (auto* search =
                     dynamic_cast<AllianceBlacklistSearchLayer*>(scene.find(ScreenId::AllianceBlacklistSearchLayer))) {
                 search->setName("AllianceBlacklistSearchLayerFound");
                 search->doWhenEditBoxReturn("Lord");
             }
         });
     })},
});

}  // namespace
}  // namespace test::pages
