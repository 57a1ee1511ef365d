/*
 * Fills the beastiary's panel in two steps: handing it a building stores the id and sends a
 * request, and the notices that follow build the view. The first notice creates the hint and,
 * below it, the sheet list; later notices reuse both and refresh only the list. A click passes
 * from the panel to the list, which hands back a sheet id, and the type of that sheet's config
 * picks the screen to open.
 */
#include "Classes/View/Building/Beast/NewBuildingBeastiaryLayer.h"

#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Beast/SuperBeastTabListLayer.h"
#include "Classes/View/Building/Layers/BuildingSheetScrollLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Mail/MailTipsWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"

namespace {

constexpr int32_t kBeastiaryHintZOrder = 500;
constexpr int32_t kBeastiarySheetsZOrder = 400;
constexpr float kBeastiaryHintGap = 5;

/// What a sheet of the beastiary opens.
enum BeastiarySheet : int32_t { kEggSheet = 0, kArchiveSheet = 1, kSuperBeastSheet = 2 };

}  // namespace

NewBuildingBeastiaryLayer* NewBuildingBeastiaryLayer::create() { return createScreen<NewBuildingBeastiaryLayer>(); }

bool NewBuildingBeastiaryLayer::init() {
    if (!ScrollLayer::init()) return false;
    // All three notices share one handler, so using an item or a pushed item list also refreshes
    // the sheets.
    for (const char* name : {note::kUiGetBeastListInfoOk, note::kUiUseItemOk, note::kUiPushItemList})
        observe(this, name, &NewBuildingBeastiaryLayer::onBeastListUpdated);
    fitScreenBetween(getBuildingChildLayerTopBorder(), kBottomBorder);
    // Nothing but the borders counts as content until a notice brings the hint and the sheets.
    actualHeight = topBorder + bottomBorder;
    resize();
    return true;
}

void NewBuildingBeastiaryLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    buildingId = building->getId();
    // Only the beast list's own answer ends the wait; the other notices lay the window out meanwhile.
    showBusy(this, note::kUiGetBeastListInfoOk);
    BuildingManager::getInstance()->doGetBeastiaryInfo();
}

// The building is looked up by id each time rather than kept, so a notice that finds no building
// under that id changes nothing.
void NewBuildingBeastiaryLayer::onBeastListUpdated(engine::Payload /*payload*/) {
    if (const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId)) refreshView(building);
}

void NewBuildingBeastiaryLayer::refreshView(const std::shared_ptr<Building>& building) {
    // The hint is made once because it pushes topBorder down: with a border of 100 and a hint 40
    // high, the sheets start at 100 + 40 + 5 = 145. Doing this on each notice would move the
    // sheets lower every time.
    if (!hint) {
        const auto desc = building->getBuildingDesc();
        hint = MailTipsWidget::create(desc ? desc->getDescFunction() : "");
        if (hint) {
            addChild(hint, kBeastiaryHintZOrder);
            hint->setPosition({0, height - topBorder});
            topBorder += hint->getContentSize().height + kBeastiaryHintGap;
        }
    }
    const auto top = static_cast<int32_t>(topBorder);
    const auto bottom = static_cast<int32_t>(bottomBorder);
    if (!sheetList) {
        sheetList = BuildingSheetScrollLayer::create(top, bottom, buildingId);
        if (!sheetList) return;
        addChild(sheetList, kBeastiarySheetsZOrder);
        sheetList->onSheetClicked = [this](int32_t sheetId) { onSheetClicked(sheetId); };
    }
    // Runs on a fresh list as well as on an old one, so each notice ends with the list given the
    // current borders and building id.
    sheetList->updateInfos(top, bottom, buildingId);
}

void NewBuildingBeastiaryLayer::onSheetClicked(int32_t sheetId) {
    const auto sheet = BuildingSheetConfig::getBuildingSheetConfig(sheetId);
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!sheet || !scene) return;
    switch (sheet->getType()) {
        case kEggSheet: scene->showBeastEggTabListLayer(); break;
        case kArchiveSheet: scene->showBeastArchiveTabListLayer(); break;
        case kSuperBeastSheet:
            scene->closeNewBuildingLayer();
            // The list comes once the building window has gone; closing it opens the beastiary again.
            queueMainSceneAction([](MainScene& main) {
                SuperBeastTabListLayer* list = main.getSuperBeastTabListLayer();
                if (!list) return;
                main.showSuperBeastTabListLayer();
                list->setIsNeedOpenBuildingPanel(true);
            });
            break;
        default: break;
    }
}

// Until a notice has built the list, there is nothing to click and the touch is reported as not
// taken.
bool NewBuildingBeastiaryLayer::onClick(engine::Touch* touch) { return sheetList && sheetList->onClick(touch); }
