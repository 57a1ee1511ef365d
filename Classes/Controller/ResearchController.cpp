/*
 * Opens the research page on a chosen tab. The scout and monster entries, one of them also reached
 * by a notification, check for an academy first and show an alert without one.
 */
#include "Classes/Controller/ResearchController.h"

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/View/Building/Research/BuildingResearchLayer.h"
#include "Classes/View/MainScene.h"

namespace {

constexpr int32_t kScoutTab = 1;
constexpr int32_t kMonsterTab = 3;

/// The research page on the tab when the city has an academy; otherwise the player is told.
void showTabIfAcademy(ResearchController& research, int32_t tab) {
    if (Building::hasBuilding(BuildingType::kAcademy)) {
        research.doShowResearch(tab);
    } else {
        controller::alert(controller::kWarningTitle, "W20036");
    }
}

}  // namespace

void ResearchController::init() { observe(this, note::kUiShowScoutResearch, &ResearchController::onShowScoutResearch); }

void ResearchController::showScoutResearch() { showTabIfAcademy(*this, kScoutTab); }

void ResearchController::showMonsterResearch() { showTabIfAcademy(*this, kMonsterTab); }

// Does not check for the academy itself, so direct callers must do that. Without a main scene or a
// research layer it does nothing.
void ResearchController::doShowResearch(int32_t tab) {
    MainScene* scene = controller::mainScene();
    BuildingResearchLayer* research = scene ? scene->getBuildingResearchLayer() : nullptr;
    if (!research) return;
    // The tab is selected before the layer is shown, so the page does not appear on an earlier
    // tab.
    research->updateResearch(tab, nullptr);
    scene->showBuildingResearchLayer();
}
