#include <functional>
#include <string>

#include "Classes/Controller/AllianceController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Profile/AllianceManageMemberLayer.h"
#include "Classes/View/Alliance/Profile/AllianceManageProfileLayer.h"
#include "Classes/View/MainScene.h"
#include "Sandbox/Server.h"
#include "Tests/Runner/HeroStates.h"
#include "Tests/Runner/MarchJourneys.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// An alliance's profile and members as any lord sees them, and the settings of the lord's own alliance.
namespace test::pages {
namespace {

/// The seeded alliance whose profile and members the pages show.
constexpr char kProfilePagesAlliance[] = "IRW";

/// Searches the alliance by its tag, as the search page does, and runs `then` with its id once it is listed.
void withSeededAlliance(MainScene& scene, std::function<void(const std::string&)> then) {
    AllianceManager::getInstance()->doGetAllianceList("en", 0, kProfilePagesAlliance);
    const auto listed = [] {
        return AllianceDataManager::getInstance()->getSearchPageData()->findFirst(
            [](const AllianceData& alliance) { return alliance.getShortName() == kProfilePagesAlliance; });
    };
    whenReady(
        scene, [listed] { return listed() != nullptr; },
        [listed, then = std::move(then)] {
            if (const auto alliance = listed()) then(alliance->getId());
        });
}

/// Founds an alliance for the lord, and opens the screen once he leads it.
void asLeader(MainScene& scene, std::function<void(MainScene&)> show) {
    test::foundAlliance();
    whenReady(
        scene, [] { return AllianceDataManager::getInstance()->hasAlliance(); },
        [&scene, show = std::move(show)] { show(scene); });
}

/// The screen of a row of the management menu, as the row opens it with its title, for the leader of a new alliance.
void openManaged(MainScene& scene, int32_t code) {
    asLeader(scene, [code](MainScene&) {
        AllianceController::getInstance()->doWhenAlliaceManageConfigClick(
            code, "alliance_manage_name_" + std::to_string(code));
    });
}

/// The developed lord is the first to log in, and so the kingdom's king, who may not dismiss his alliance: the kingdom
/// city falls to a developed neighbour whom nobody plays, as when his troops take it, and the lord rules no more.
void crownANeighbour() {
    if (sandbox::Server* server = runnerSandbox()) test::crownANeighbour(*server);
}

[[maybe_unused]] const bool kAllianceProfilePages = addPages({
    // Another alliance's profile, for a lord without an alliance: with the button that joins it.
    {"AllianceManageProfileLayer", Game, inCity([](MainScene& scene) {
         withSeededAlliance(scene, [&scene](const std::string& id) {
             scene.getAllianceManageProfileLayer()->updateAllianceProfile(id);
             scene.showAllianceManageProfileLayer();
         });
     })},
    // The lord's own alliance, as the management menu's profile row opens it.
    namedInCity("AllianceManageProfileLayerOwn",
                [](MainScene& scene) -> engine::Node* {
                    AllianceManageProfileLayer* profile = scene.getAllianceManageProfileLayer();
                    openManaged(scene, 500);
                    return profile;
                }),
    // Another alliance's members, as its profile's member button opens them.
    {"AllianceManageMemberLayer", Game, inCity([](MainScene& scene) {
         withSeededAlliance(scene, [&scene](const std::string& id) {
             scene.getAllianceManageMemberLayer()->updateMembers(id);
             scene.showAllianceManageMemberLayer();
         });
     })},
    {"AllianceManageInfoLayer", Game, inCity([](MainScene& scene) { openManaged(scene, 700); })},
    {"AllianceManageDescLayer", Game, inCity([](MainScene& scene) { openManaged(scene, 800); })},
    {"AllianceManageNewsAnnouncementLayer", Game, inCity([](MainScene& scene) { openManaged(scene, 900); })},
    {"AllianceManageFlagLayer", Game, inCity([](MainScene& scene) { openManaged(scene, 1100); })},
    {"AllianceManageLanguageLayer", Game, inCity([](MainScene& scene) { openManaged(scene, 600); })},
    {"AllianceManageGiftSourceLayer", Game, inCity([](MainScene& scene) { openManaged(scene, 1500); })},
    // For a lord who is not the king: a king cannot dismiss his alliance.
    {"AllianceManageDismissLayer", Game, inCity([](MainScene& scene) {
         crownANeighbour();
         openManaged(scene, 1300);
     })},
});

}  // namespace
}  // namespace test::pages
