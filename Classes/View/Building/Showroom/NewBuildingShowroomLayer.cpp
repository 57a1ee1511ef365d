/*
 * Supplies the showroom's part of a shared panel of sheet cards. The constructor fixes the
 * building and the way a locked sheet is named, sortedSheets narrows the base class's query to
 * that building, and openSheet turns the type of a sheet into one of two screens, updating its
 * content before showing it.
 */
#include "Classes/View/Building/Showroom/NewBuildingShowroomLayer.h"

#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Building/Showroom/ShowroomEntryLayer.h"
#include "Classes/View/Building/Showroom/ShowroomInventoryLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

// These values are compared with the type in a sheet's config, so they must stay equal to the
// numbers used there.
enum ShowroomSheet : int32_t { kGearSetSheet = 0, kInventorySheet = 1 };

}  // namespace

NewBuildingShowroomLayer::NewBuildingShowroomLayer()
    : SheetCardPanel({.buildingType = BuildingType::kShowroom, .lockedName = LockedName::NeededBuilding}) {}

NewBuildingShowroomLayer* NewBuildingShowroomLayer::create() { return createScreen<NewBuildingShowroomLayer>(); }

void NewBuildingShowroomLayer::setScrollCan() {
    if (scrollView) scrollView->setDirection(engine::ScrollDirection::Vertical);
}

std::vector<std::shared_ptr<BuildingSheetConfig>> NewBuildingShowroomLayer::sortedSheets() {
    return SheetCardPanel::sortedSheets(BuildingType::kShowroom);
}

bool NewBuildingShowroomLayer::openSheet(MainScene& scene, const BuildingSheetConfig& sheet) {
    switch (sheet.getType()) {
        case kGearSetSheet:
            if (auto* list = scene.getShowroomEntryLayer()) list->updateInventory();
            scene.showShowroomEntryLayer();
            return true;
        case kInventorySheet:
            if (auto* inventory = scene.getShowroomInventoryLayer()) inventory->updateInventory();
            scene.showShowroomInventoryLayer();
            return true;
        // A sheet of another type opens nothing and reports false, so a new type needs its own
        // case.
        default: return false;
    }
}
