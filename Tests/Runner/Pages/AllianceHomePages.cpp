#include <functional>
#include <string>

#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Home/AllianceManageQuitLayer.h"
#include "Classes/View/Alliance/Home/NewAllianceLayer.h"
#include "Classes/View/Alliance/Home/NewAlliancePopupLayer.h"
#include "Classes/View/Alliance/Join/NewJoinAllianceWindow.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Engine/Animation/Actions.h"
#include "Tests/Runner/MarchJourneys.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The alliance home with its popups and its quit window, and the join window with its filter.
namespace test::pages {
namespace {

/// The alliance card, which the home offers to use or to buy.
constexpr int32_t kAllianceCardItem = 1000081;

bool inAnAlliance() { return AllianceDataManager::getInstance()->hasAlliance(); }

/// Runs `then` once the player leads an alliance of their own, founded as the alliance screen's button does.
void asFounder(MainScene& scene, std::function<void()> then) {
    foundAlliance();
    whenReady(scene, inAnAlliance, std::move(then));
}

/// Runs `then` once the player is a newcomer of the recommended alliance that takes members at once, joined as the
/// join window's button does.
void asNewcomer(MainScene& scene, std::function<void()> then) {
    if (!inAnAlliance()) AllianceManager::getInstance()->doGetRecommendAllianceList();
    whenReady(
        scene, [] { return inAnAlliance() || !AllianceDataManager::getInstance()->getRecommendList().empty(); },
        [&scene, then = std::move(then)] {
            if (!inAnAlliance())
                AllianceManager::getInstance()->doApplyOrJoinAlliance(
                    AllianceDataManager::getInstance()->getRecommendList().front());
            whenReady(scene, inAnAlliance, then);
        });
}

/// The join window of that mode in the scene, once its layout has come.
NewJoinAllianceWindow* joinWindow(engine::Node* node, int32_t mode) {
    if (auto* window = dynamic_cast<NewJoinAllianceWindow*>(node);
        window && window->getMode() == mode && window->getLayout())
        return window;
    for (engine::Node* child : node->getChildren()) {
        if (NewJoinAllianceWindow* found = joinWindow(child, mode)) return found;
    }
    return nullptr;
}

/// Names the join window of the mode after the page once it is ready.
void nameJoinWindow(MainScene& scene, int32_t mode, const std::string& page) {
    whenReady(
        scene, [&scene, mode] { return joinWindow(&scene, mode) != nullptr; },
        [&scene, mode, page] { joinWindow(&scene, mode)->setName(page); });
}

[[maybe_unused]] const bool kAllianceHomePages = addPages({
    // The leader of a new alliance, opened from the bottom menu's tab.
    {"NewAllianceLayer", Game,
     inCity([](MainScene& scene) { asFounder(scene, [&scene] { scene.showAllianceLayerFromBottom(false); }); })},
    // A newcomer of an alliance with other members: the leave row and a dimmed applications button.
    {"NewAllianceLayerMember", Game, inCity([](MainScene& scene) {
         asNewcomer(scene, [&scene] {
             scene.showAllianceLayerFromBottom(false);
             whenReady(
                 scene, [&scene] { return scene.find(ScreenId::NewAllianceLayer) != nullptr; },
                 [&scene] { scene.find(ScreenId::NewAllianceLayer)->setName("NewAllianceLayerMember"); });
         });
     })},
    // The leave row of the home opens it.
    {"AllianceManageQuitLayer", Game,
     inCity([](MainScene& scene) { asNewcomer(scene, [] { AllianceManageQuitLayer::showWindow(); }); })},
    // The alliance card's offer.
    {"NewAlliancePopupLayer", Game,
     inCity([](MainScene&) { NewAlliancePopupLayer::showUseItemConfirm(kAllianceCardItem); })},
    // The dismissal of the leader's alliance, as the management screen asks for it.
    {"NewAlliancePopupLayerDismiss", Game, inCity([](MainScene& scene) {
         asFounder(scene, [&scene] {
             const auto alliance = AllianceDataManager::getInstance()->getAllianceData();
             NewAlliancePopupLayer::showDismissConfirm(alliance ? alliance->getName() : "", engine::call([] {}), 0.7F);
             if (engine::Node* host = scene.find(ScreenId::NewAlliancePopupLayer))
                 host->setName("NewAlliancePopupLayerDismiss");
         });
     })},
    namedInCity("NewAlliancePopupLayerProgress",
                [](MainScene& scene) -> engine::Node* {
                    NewAlliancePopupLayer::showProgress({.confirm = {.title = "135013",
                                                                     .text = "136904",
                                                                     .confirmButton = "B100033",
                                                                     .cancelButton = "B100034",
                                                                     .confirmEnabled = false},
                                                         .progressText = "135003",
                                                         .current = 12,
                                                         .maximum = 50});
                    return scene.find(ScreenId::NewAlliancePopupLayer);
                }),
    namedInCity("NewAlliancePopupLayerShop",
                [](MainScene& scene) -> engine::Node* {
                    NewAlliancePopupLayer::showShopContribution();
                    return scene.find(ScreenId::NewAlliancePopupLayer);
                }),
    // The join-benefit window of the popups, for a player without an alliance.
    {"NewJoinAllianceWindowList", Game, inCity([](MainScene& scene) {
         CommonPopupLayer::showJoinAllianceBenefit();
         nameJoinWindow(scene, NewJoinAllianceWindow::kList, "NewJoinAllianceWindowList");
     })},
    // The search screen's join window offers the filter, whose button opens it over the list.
    {"NewJoinAllianceWindowFilter", Game, inCity([](MainScene& scene) {
         NewJoinAllianceWindowHelper::start(&scene, false, true);
         whenReady(
             scene, [&scene] { return joinWindow(&scene, NewJoinAllianceWindow::kList) != nullptr; },
             [&scene] {
                 joinWindow(&scene, NewJoinAllianceWindow::kList)->showFilterWindow();
                 nameJoinWindow(scene, NewJoinAllianceWindow::kFilter, "NewJoinAllianceWindowFilter");
             });
     })},
});

}  // namespace
}  // namespace test::pages
