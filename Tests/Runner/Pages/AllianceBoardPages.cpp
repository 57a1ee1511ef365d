#include <functional>
#include <string>

#include "Classes/Controller/AllianceController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Invitation/NewAllianceInvitationLayer.h"
#include "Classes/View/Alliance/Monster/NewAllianceMonsterLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Node.h"
#include "Tests/Runner/MarchJourneys.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The alliance's board, its editor and its gifts, in the alliance that the player joins next door.
namespace test::pages {
namespace {

/// The open alliance whose lord settles by every developed city.
constexpr char kBoardPagesAlliance[] = "IRW";
constexpr char kBoardPagesAsked[] = "AllianceBoardPagesAsked";
constexpr char kBoardPagesJoined[] = "AllianceBoardPagesJoined";
/// The management menu's entry of the recruiting screen, and its title.
constexpr int32_t kBoardPagesRecruitingMenu = 100;
constexpr char kBoardPagesRecruitingTitle[] = "alliance_manage_name_100";

/// Whether the scene carries the mark, and adds it if not.
bool markOnce(const char* name) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene || scene->getChildByName(name)) return false;
    auto* mark = engine::Node::create();
    mark->setName(name);
    scene->addChild(mark);
    return true;
}

/// Finds the open alliance by its tag in the alliance list and joins it, as its join button does; true once the
/// player is a member.
bool joinedOpenAlliance() {
    AllianceDataManager* alliances = AllianceDataManager::getInstance();
    if (alliances->hasAlliance()) return true;
    if (markOnce(kBoardPagesAsked)) AllianceManager::getInstance()->doGetAllianceList("en", 0, kBoardPagesAlliance);
    const auto found = alliances->getSearchPageData()->findFirst(
        [](const AllianceData& alliance) { return alliance.getShortName() == kBoardPagesAlliance; });
    if (found && markOnce(kBoardPagesJoined)) AllianceManager::getInstance()->doJoinAlliance(found->getId(), 0, "");
    return false;
}

/// Opens the screen once the player is in the alliance.
Opening inAlliance(std::function<void(MainScene&)> show) {
    return inCity([show](MainScene& scene) { whenReady(scene, joinedOpenAlliance, [&scene, show] { show(scene); }); });
}

/// Opens the screen once the player leads an alliance of the player's own founding, as officers do.
Opening asOfficer(std::function<void(MainScene&)> show) {
    return inCity([show](MainScene& scene) {
        foundAlliance();
        whenReady(
            scene, [] { return AllianceDataManager::getInstance()->hasAlliance(); }, [&scene, show] { show(scene); });
    });
}

/// The recruiting screen, as the management menu's entry opens it.
NewAllianceInvitationLayer* recruiting(MainScene& scene) {
    AllianceController::getInstance()->doWhenAlliaceManageConfigClick(kBoardPagesRecruitingMenu,
                                                                      kBoardPagesRecruitingTitle);
    return dynamic_cast<NewAllianceInvitationLayer*>(scene.find(ScreenId::NewAllianceInvitationLayer));
}

/// The alliance's monster page on one of its tabs, as its tab button shows it once the souls have come: the page takes
/// its name then.
Screen monsterTab(const std::string& name, int32_t tab) {
    return namedInCity(name, [name, tab](MainScene& scene) -> engine::Node* {
        whenReady(scene, joinedOpenAlliance, [&scene, name, tab] {
            scene.showNewAllianceMonsterLayer();
            auto* page = dynamic_cast<NewAllianceMonsterLayer*>(scene.find(ScreenId::NewAllianceMonsterLayer));
            if (!page) return;
            const engine::Weak<NewAllianceMonsterLayer> shown(page);
            whenReady(
                scene, [shown] { return !shown.get() || (shown->getTabBar() && shown->getTabBar()->isVisible()); },
                [shown, name, tab] {
                    if (!shown.get()) return;
                    shown->selectTab(tab);
                    shown->setName(name);
                });
        });
        return nullptr;
    });
}

std::string myAlliance() { return AllianceDataManager::getInstance()->getMyAllianceId(); }

[[maybe_unused]] const bool kAllianceBoardPages = addPages({
    {"NewAllianceCommentLayer", Game,
     inAlliance([](MainScene& scene) { scene.showNewAllianceCommentLayer(myAlliance()); })},
    {"NewAllianceCommentWriteLayer", Game,
     inAlliance([](MainScene& scene) { scene.showNewAllianceCommentWriteLayer(myAlliance()); })},
    {"NewAllianceGiftLayer", Game, inAlliance([](MainScene& scene) { scene.showNewAllianceGiftLayer(); })},
    {"NewAllianceMonsterLayer", Game, inAlliance([](MainScene& scene) { scene.showNewAllianceMonsterLayer(); })},
    monsterTab("NewAllianceMonsterLayerSoulLog", NewAllianceMonsterLayer::kSoulLog),
    monsterTab("NewAllianceMonsterLayerCallHistory", NewAllianceMonsterLayer::kCallHistory),
    {"NewAllianceInvitationLayer", Game, asOfficer([](MainScene& scene) { recruiting(scene); })},
    // The search tab, as its tab button opens it.
    {"NewAllianceInvitationLayerSearch", Game, asOfficer([](MainScene& scene) {
         if (NewAllianceInvitationLayer* layer = recruiting(scene)) {
             layer->showSearchList();
             layer->setName("NewAllianceInvitationLayerSearch");
         }
     })},
});

}  // namespace
}  // namespace test::pages
