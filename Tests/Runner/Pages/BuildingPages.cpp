#include <fmt/format.h>
#include <string>

#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/View/Building/AvatarHall/AvatarHallInfoWnd.h"
#include "Classes/View/Building/AvatarHall/AvatarUnlockDialog.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/BuildingDetailsSample.h"
#include "Tests/Runner/BuildingLayersSample.h"
#include "Tests/Runner/BuildingPanelSample.h"
#include "Tests/Runner/BuildingRingSample.h"
#include "Tests/Runner/BuildingSample.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The building window and the screens around it.
namespace test::pages {
namespace {

/// The building window of the highest building of a type.
Screen buildingWindow(int32_t type) {
    const std::string page = fmt::format("NewBuildingLayer_{}", type);
    return {page, Screen::Needs::Game, show([page] { return createBuildingSample(page); })};
}

[[maybe_unused]] const bool kBuildingPages = addPages({
    {"BuildingOperateLayer", Game, show([] { return createBuildingRingSample(false); })},
    {"BuildingOperateLayerHauling", Game, show([] { return createBuildingRingSample(true); })},
    {"BaseTreeLayer", Game, scene(createTreeLayoutSample)},
    {"NewBuildingUpgradeLayer", Game,
     hosted(ScreenId::NewBuildingUpgradeLayer, prepareBuildingPanel("NewBuildingUpgradeLayer"))},
    {"NewBuildingUpgradeLayerUpgrade", Game,
     hosted(ScreenId::NewBuildingUpgradeLayer, prepareBuildingPanel("NewBuildingUpgradeLayerUpgrade"))},
    {"NewBuildingUpgradeLayerShort", Game,
     hosted(ScreenId::NewBuildingUpgradeLayer, prepareBuildingPanel("NewBuildingUpgradeLayerShort"))},
    {"NewBuildingUpgradeLayerResearch", Game,
     hosted(ScreenId::NewBuildingUpgradeLayer, prepareBuildingPanel("NewBuildingUpgradeLayerResearch"))},
    {"NewBuildingLayer", Game, show([] { return createBuildingSample("NewBuildingLayer"); })},
    // The window of each type whose panel differs from the ones above: the producers show the farm's.
    buildingWindow(100000),
    buildingWindow(100100),
    buildingWindow(100200),
    buildingWindow(100300),
    buildingWindow(100400),
    buildingWindow(100800),
    buildingWindow(101100),
    buildingWindow(101200),
    buildingWindow(101400),
    buildingWindow(101500),
    buildingWindow(101700),
    buildingWindow(102600),
    buildingWindow(102700),
    buildingWindow(102800),
    buildingWindow(102900),
    buildingWindow(103100),
    buildingWindow(103200),
    buildingWindow(103300),
    buildingWindow(103400),
    buildingWindow(103800),
    {"NewBuildingAvatarLayer", Game, show([] { return createBuildingLayersSample("NewBuildingAvatarLayer"); })},
    {"AvatarUnlockDialog", Game,
     hosted(ScreenId::AvatarUnlockDialog,
            [](TouchChainNode& node) { dynamic_cast<AvatarUnlockDialog&>(node).initWindow(); })},
    {"AvatarHallInfoWnd", Game,
     hosted(ScreenId::AvatarHallInfoWnd,
            [](TouchChainNode& node) {
                const auto& rows = AvatarHallConfig::getAvatarHallConfigs();
                if (!rows.empty()) dynamic_cast<AvatarHallInfoWnd&>(node).showBuffWindow(rows.begin()->first);
            })},
    {"NewBuildingWarehouseLayer", Game, show([] { return createBuildingSample("NewBuildingWarehouseLayer"); })},
    {"NewBuildingDemolish", Game, show([] { return createBuildingSample("NewBuildingDemolish"); })},
    {"BuildingUpdateWindow", Game, show([] { return createBuildingSample("BuildingUpdateWindow"); })},
    {"BuildingUpdateRewardWindow", Game, show([] { return createBuildingSample("BuildingUpdateRewardWindow"); })},
    {"BuildingUpdateWindowAnimated",
     Game,
     show([] { return createBuildingSample("BuildingUpdateWindowAnimated"); }),
     {{"game_ui_flag", "vivuz"}}},
    {"NewBuildingDetailPopupLayer", Game,
     show([] { return createBuildingDetailsSample("NewBuildingDetailPopupLayer_101800"); })},
    {"NewBuildingDetailPopupLayer_100000", Game,
     show([] { return createBuildingDetailsSample("NewBuildingDetailPopupLayer_100000"); })},
    {"NewBuildingDetailPopupLayer_100400", Game,
     show([] { return createBuildingDetailsSample("NewBuildingDetailPopupLayer_100400"); })},
    {"NewBuildingDetailPopupLayer_102600", Game,
     show([] { return createBuildingDetailsSample("NewBuildingDetailPopupLayer_102600"); })},
    {"NewBuildingDetailPopupLayer_100800", Game,
     show([] { return createBuildingDetailsSample("NewBuildingDetailPopupLayer_100800"); })},
    {"NewBuildingDetailPopupLayer_101700", Game,
     show([] { return createBuildingDetailsSample("NewBuildingDetailPopupLayer_101700"); })},
    {"NewBuildingDetailPopupLayer_101500", Game,
     show([] { return createBuildingDetailsSample("NewBuildingDetailPopupLayer_101500"); })},
    {"NewBuildingDetailPopupLayerResearch", Game,
     show([] { return createBuildingDetailsSample("NewBuildingDetailPopupLayerResearch"); })},
    {"WarehouseBuildingNewLayer", Game, show([] { return createBuildingDetailsSample("WarehouseBuildingNewLayer"); })},
    {"NewBuildingAttributeLayer", Game, show([] { return createBuildingLayersSample("NewBuildingAttributeLayer"); })},
    {"NewBuildingAttributeLayerWounded", Game,
     show([] { return createBuildingLayersSample("NewBuildingAttributeLayerWounded"); })},
    {"NewBuildingHeroHallLayer", Game, show([] { return createBuildingLayersSample("NewBuildingHeroHallLayer"); })},
    {"NewBuildingAltarLayer", Game, show([] { return createBuildingLayersSample("NewBuildingAltarLayer"); })},
    {"BuildingWarHallLayer", Game, show([] { return createBuildingLayersSample("BuildingWarHallLayer"); })},
    // A player without an alliance, where the app asks for the older join flow: the embedded join window.
    {"BuildingWarHallLayerJoin",
     Game,
     show([] { return createBuildingLayersSample("BuildingWarHallLayerJoin"); }),
     {{"new_join_alliance", "false"}}},
    {"BuildingConstructionListLayer", Game,
     show([] { return createBuildingLayersSample("BuildingConstructionListLayer"); })},
    {"GoldMineBuildScrollLayer", Game, show([] { return createBuildingLayersSample("GoldMineBuildScrollLayer"); })},
});

}  // namespace
}  // namespace test::pages
