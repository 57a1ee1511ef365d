#include <functional>
#include <string>

#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Node.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The alliance's board, its editor and its gifts, in the alliance that the player joins next door.
namespace test::pages {
namespace {

/// The open alliance whose lord settles by every developed city.
constexpr char kBoardPagesAlliance[] = "IRW";
constexpr char kBoardPagesAsked[] = "AllianceBoardPagesAsked";
constexpr char kBoardPagesJoined[] = "AllianceBoardPagesJoined";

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

std::string myAlliance() { return AllianceDataManager::getInstance()->getMyAllianceId(); }

[[maybe_unused]] const bool kAllianceBoardPages = addPages({
    {"NewAllianceCommentLayer", Game,
     inAlliance([](MainScene& scene) { scene.showNewAllianceCommentLayer(myAlliance()); })},
    {"NewAllianceCommentWriteLayer", Game,
     inAlliance([](MainScene& scene) { scene.showNewAllianceCommentWriteLayer(myAlliance()); })},
    {"NewAllianceGiftLayer", Game, inAlliance([](MainScene& scene) { scene.showNewAllianceGiftLayer(); })},
});

}  // namespace
}  // namespace test::pages
