#include <functional>

#include "Classes/Constants/Time.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Join/NewAllianceFlagLayer.h"
#include "Classes/View/Alliance/Join/NewAllianceLanguageLayer.h"
#include "Classes/View/Alliance/Join/NewAllianceSearchLayer.h"
#include "Classes/View/Alliance/Join/NewJoinAllianceLayer.h"
#include "Classes/View/Alliance/Join/NewJoinInvitationLayer.h"
#include "Classes/View/MainScene.h"
#include "Engine/Core/Lifeline.h"
#include "Engine/Scene/Node.h"
#include "Tests/Runner/MarchJourneys.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The join hub's search page, for a lord without an alliance.
namespace test::pages {
namespace {

/// The alliance that takes applications.
constexpr char kJoinPagesClosedAlliance[] = "SPN";
/// What the search line is given: a part of a neighbouring alliance's name.
constexpr char kJoinPagesKeyword[] = "Amber";
constexpr char kJoinPagesAsked[] = "AllianceJoinPagesAsked";
constexpr char kJoinPagesApplied[] = "AllianceJoinPagesApplied";
constexpr char kJoinPagesWithdrawn[] = "AllianceJoinPagesWithdrawn";

bool markJoinPageOnce(MainScene& scene, const char* name) {
    if (scene.getChildByName(name)) return false;
    auto* mark = engine::Node::create();
    mark->setName(name);
    scene.addChild(mark);
    return true;
}

/// How long the page's application may have waited: the closed alliance's leader, whom nobody plays, lets the lord in
/// once it has waited two minutes, and a cycle of the page, which stays in the background in each round, takes longer.
constexpr int64_t kJoinPagesFreshMs = 60'000;

/// When the application that the page waits on was sent, on the server's clock.
int64_t& joinPagesAppliedAt() {
    static int64_t appliedAt = 0;
    return appliedAt;
}

/// Finds the closed alliance by its tag and applies to it, as its apply button does; true once the application waits.
/// One that has waited a while is withdrawn, as its row's button does, and sent again.
bool appliedToClosedAlliance(MainScene& scene) {
    AllianceDataManager* alliances = AllianceDataManager::getInstance();
    const auto& applications = alliances->getMyApplicants();
    if (!applications.empty()) {
        if (scene.getChildByName(kJoinPagesWithdrawn)) return false;
        if (server_timestamp() - joinPagesAppliedAt() < kJoinPagesFreshMs) return true;
        AllianceManager::getInstance()->doCancelApplyJoinAlliance(applications.begin()->second.getId());
        scene.removeChildByName(kJoinPagesApplied);
        markJoinPageOnce(scene, kJoinPagesWithdrawn);
        return false;
    }
    scene.removeChildByName(kJoinPagesWithdrawn);
    if (markJoinPageOnce(scene, kJoinPagesAsked))
        AllianceManager::getInstance()->doGetAllianceList("en", 0, kJoinPagesClosedAlliance);
    const auto found = alliances->getSearchPageData()->findFirst(
        [](const AllianceData& alliance) { return alliance.getShortName() == kJoinPagesClosedAlliance; });
    if (found && markJoinPageOnce(scene, kJoinPagesApplied)) {
        AllianceManager::getInstance()->doApplyJoinAlliance(found->getId());
        joinPagesAppliedAt() = server_timestamp();
    }
    return false;
}

/// The hub on its page of applications and invitations, once `ready` holds; `then` goes on from the page.
NewJoinAllianceLayer* invitationsPage(MainScene& scene, std::function<bool()> ready,
                                      std::function<void(NewJoinInvitationLayer*)> then) {
    scene.showAllianceLayerFromBottom(false);
    auto* hub = dynamic_cast<NewJoinAllianceLayer*>(scene.find(ScreenId::NewJoinAllianceLayer));
    // The hub may close before the wait ends.
    engine::Weak<NewJoinAllianceLayer> kept(hub);
    whenReady(
        scene, [kept, ready] { return !kept || (kept->getTabBar() != nullptr && ready()); },
        [kept, then] {
            if (!kept) return;
            kept->showInvitationLayer();
            if (then) then(kept->getInvitationPage());
        });
    return hub;
}

[[maybe_unused]] const bool kAllianceJoinPages = addPages({
    // The alliance tab of the bottom menu, for a lord without an alliance: the join hub on its search page.
    {"NewJoinAllianceLayer", Game, inCity([](MainScene& scene) { scene.showAllianceLayerFromBottom(false); })},
    // As it first opens: the offer of what joining brings over the first page.
    {"NewAllianceSearchLayer", Game, inCity([](MainScene& scene) { scene.showNewAllianceSearchLayer(); })},
    // Opened from the hub without the offer: the alliances of the player's language.
    namedInCity("NewAllianceSearchLayerList",
                [](MainScene& scene) {
                    NewAllianceSearchLayer* page = scene.getNewAllianceSearchLayer();
                    page->setShowJoinWindow(false);
                    scene.showNewAllianceSearchLayer();
                    return page;
                }),
    // The same list searched for a part of a name, as the search line's return asks for it: the alliances whose name
    // or tag holds it.
    namedInCity("NewAllianceSearchLayerKeyword",
                [](MainScene& scene) {
                    NewAllianceSearchLayer* page = scene.getNewAllianceSearchLayer();
                    page->setShowJoinWindow(false);
                    scene.showNewAllianceSearchLayer();
                    if (SearchWidget* search = page->getSearchBox()) searchFor(*search, kJoinPagesKeyword);
                    return page;
                }),
    // The hub's create page, as its tab opens it.
    namedInCity("NewCreateAllianceScrollLayer",
                [](MainScene& scene) {
                    scene.showAllianceLayerFromBottom(false);
                    auto* hub = dynamic_cast<NewJoinAllianceLayer*>(scene.find(ScreenId::NewJoinAllianceLayer));
                    whenReady(
                        scene, [hub] { return hub->getTabBar() != nullptr; }, [hub] { hub->showCreateScrollLayer(); });
                    return hub;
                }),
    // The hub's page of the lord's own letters, on the invitations he received: none yet.
    namedInCity("NewJoinInvitationLayer",
                [](MainScene& scene) {
                    return invitationsPage(
                        scene, [] { return true; }, nullptr);
                }),
    // The same page on his applications, once he has applied to the alliance that takes applications.
    namedInCity("NewJoinInvitationLayerApplications",
                [](MainScene& scene) {
                    return invitationsPage(
                        scene, [&scene] { return appliedToClosedAlliance(scene); },
                        [](NewJoinInvitationLayer* page) {
                            if (page) page->showHaveApplyList();
                        });
                }),
    // The flag designer as the creation page opens it, on a flag of its own.
    {"NewAllianceFlagLayer", Game, inCity([](MainScene& scene) {
         scene.getNewAllianceFlagLayer()->updateFlag(2, 3, 7);
         scene.showNewAllianceFlagLayer();
     })},
    // The confirmation of a new flag for the alliance that the lord leads.
    {"NewAllianceFlagConfirmLayer", Game, inCity([](MainScene& scene) {
         foundAlliance();
         whenReady(
             scene, [] { return AllianceDataManager::getInstance()->hasAlliance(); },
             [&scene] {
                 scene.getNewAllianceFlagConfirmLayer()->updateUI(5, 6, 9);
                 scene.showNewAllianceFlagConfirmLayer();
             });
     })},
    // The language picker as the creation page opens it, the player's own language chosen.
    {"NewAllianceLanguageLayer", Game, inCity([](MainScene& scene) {
         scene.getNewAllianceLanguageLayer()->setCurSelectLanguageCode("en");
         scene.showNewAllianceLanguageLayer();
     })},
});

}  // namespace
}  // namespace test::pages
