#include <functional>
#include <string>

#include "Classes/Controller/AllianceController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Join/NewAllianceRecommendWindow.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The transport of resources, the news, the statistics and the rank table of a member of the open alliance next door,
// and the window that recommends an alliance to a lord without one.
namespace test::pages {
namespace {

/// The open alliance that the sandbox's world begins with.
constexpr char kOpenAlliance[] = "1";
/// The management menu's entry of the rank table.
constexpr int32_t kRankMenu = 400;
constexpr char kRankMenuTitle[] = "alliance_manage_name_400";

bool transportInAlliance() { return AllianceDataManager::getInstance()->hasAlliance(); }

/// Joins the open alliance as its button does, and runs `then` once the player is a member.
void asMember(MainScene& scene, std::function<void(MainScene&)> then) {
    if (!transportInAlliance()) AllianceManager::getInstance()->doJoinAlliance(kOpenAlliance, 0, "");
    whenReady(scene, transportInAlliance, [&scene, then = std::move(then)] { then(scene); });
}

std::string leaderId() {
    const auto alliance = AllianceDataManager::getInstance()->getAllianceData();
    return alliance ? alliance->getLeader() : "";
}

[[maybe_unused]] const bool kAllianceTransportPages = addPages({
    // A caravan to the alliance's leader, as the member list's help button opens it.
    {"NewAllianceCaravanLayer", Game, inCity([](MainScene& scene) {
         asMember(scene, [](MainScene& shown) { shown.showNewAllianceCaravanLayer(leaderId()); });
     })},
    {"AllianceNewsLayer", Game,
     inCity([](MainScene& scene) { asMember(scene, [](MainScene& shown) { shown.showAllianceNewsLayer(); }); })},
    {"NewAllianceSummaryLayer", Game, inCity([](MainScene& scene) {
         asMember(scene, [](MainScene& shown) {
             shown.showNewAllianceSummaryLayer(AllianceDataManager::getInstance()->getMyAllianceId());
         });
     })},
    // As the management menu's entry opens it, with the entry's title.
    {"NewAllianceRankLayer", Game, inCity([](MainScene&) {
         AllianceController::getInstance()->doWhenAlliaceManageConfigClick(kRankMenu, kRankMenuTitle);
     })},
    // The server's recommendation to a lord without an alliance, over the main menu.
    namedInCity("NewAllianceRecommendWindow", screenOf<NewAllianceRecommendWindow>(),
                [](MainScene&) { AllianceManager::getInstance()->doGetRecommendAlliance(); }),
});

}  // namespace
}  // namespace test::pages
