#include "Tests/Runner/Screens.h"

#include <vector>

#include <fmt/format.h>

#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/View/Building/AvatarHall/AvatarHallInfoWnd.h"
#include "Classes/View/Building/AvatarHall/AvatarUnlockDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/VideoLayer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Tests/Runner/BuildingDetailsSample.h"
#include "Tests/Runner/BuildingLayersSample.h"
#include "Tests/Runner/BuildingPanelSample.h"
#include "Tests/Runner/BuildingRingSample.h"
#include "Tests/Runner/BuildingSample.h"
#include "Tests/Runner/CityArtSample.h"
#include "Tests/Runner/CommonPopupSample.h"
#include "Tests/Runner/HeroModelSample.h"
#include "Tests/Runner/HudPanelsSample.h"
#include "Tests/Runner/HudSample.h"
#include "Tests/Runner/KingdomMapSample.h"
#include "Tests/Runner/LoadingSample.h"
#include "Tests/Runner/MainSceneSample.h"
#include "Tests/Runner/MapHudSample.h"
#include "Tests/Runner/MapWidgetsSample.h"
#include "Tests/Runner/PopupSample.h"
#include "Tests/Runner/QueuePanelSample.h"
#include "Tests/Runner/ShaderSample.h"
#include "Tests/Runner/SideButtonsSample.h"
#include "Tests/Runner/VillageLifeSample.h"
#include "Tests/Runner/VillageSample.h"
#include "Tests/Runner/WidgetSamples.h"
#include "Tests/Runner/WorldDataSample.h"
#include "Tests/Runner/WorldMapAnimationSample.h"
#include "Tests/Runner/WorldMapSample.h"
#include "Tests/Sampler/Sampler.h"

namespace test {
namespace {

std::function<void()> scene(engine::Scene* (*create)()) {
    return [create] { engine::Director::getInstance()->replaceScene(create()); };
}

std::function<void()> loading(const std::string& page) {
    return [page] { engine::Director::getInstance()->replaceScene(createLoadingSample(page)); };
}

std::function<void()> commonPopups(const std::string& page) {
    return [page] { engine::Director::getInstance()->replaceScene(createCommonPopupSample(page)); };
}

std::function<void()> show(std::function<engine::Scene*()> create) {
    return [create] { engine::Director::getInstance()->replaceScene(create()); };
}

std::function<void()> sideButtons(const std::string& page) {
    return [page] { engine::Director::getInstance()->replaceScene(createSideButtonsSample(page)); };
}

std::function<void()> hud(const std::string& page) {
    return [page] { engine::Director::getInstance()->replaceScene(createHudSample(page)); };
}

std::function<void()> popups(const std::string& page) {
    return [page] { engine::Director::getInstance()->replaceScene(createPopupSample(page)); };
}

/// A hosted screen shown in a main scene of its own, as the game shows it, and handed what `prepare` hands it. The game
/// opens screens only once its main scene has built the city and the menus: shown before, a screen would have the
/// menus that come later drawn over it, where in the game they make way for it.
std::function<void()> hosted(ScreenId id, MainScene::ScreenStep prepare = {}) {
    return [id, prepare] {
        auto* scene = engine::Scene::create();
        MainScene* main = MainScene::create();
        scene->addChild(main);
        engine::Director::getInstance()->replaceScene(scene);
        constexpr const char* kShowWhenReady = "show when ready";
        main->schedule(kShowWhenReady, {}, [main, id, prepare](float) {
            if (!main->isReady()) return;
            main->unschedule(kShowWhenReady);
            main->show(id, prepare);
        });
    };
}

/// The building window of the highest building of a type.
Screen buildingWindow(int32_t type) {
    const std::string page = fmt::format("NewBuildingLayer_{}", type);
    return {page, Screen::Needs::Game, show([page] { return createBuildingSample(page); })};
}

}  // namespace

std::span<const Screen> registeredScreens() {
    using enum Screen::Needs;
    static const std::vector<Screen> kScreens{
        {"SamplerCity", Content, scene(sampler::createCity)},
        {"SamplerHeadquarters", Content, scene(sampler::createHeadquarters)},
        {"SamplerWidgets", Content, scene(sampler::createWidgets)},
        {"ShaderEffects", Content, scene(createShaderSample)},
        {"CityMapWidgets", Content, scene(createCityMapSample)},
        {"VillageNew", Content, scene(createNewVillageSample)},
        {"VillageDeveloped", Game, scene(createVillageSample)},
        {"VillageLife", Game, scene(createVillageLifeSample)},
        {"VillageGuideCartoon", Game, scene(createVillageGuideCartoonSample)},
        {"CityBuildings", Content, show([] { return createCityBuildingsSample(1); })},
        {"CityBuildings2", Content, show([] { return createCityBuildingsSample(2); })},
        {"CityNew", Content, show([] { return createCityGroundSample(false, 0.6f); })},
        {"CityDeveloped", Content, show([] { return createCityGroundSample(true, 0.6f); })},
        {"CityDevelopedWhole", Content, show([] { return createCityGroundSample(true, 0.24f); })},
        {"PagedCityBuffs", Content, scene(createPagedBuffsSample)},
        {"TabRowsAndGrids", Content, scene(createTabRowsSample)},
        {"InputWidgets", Content, scene(createInputSample)},
        {"ItemRows", Game, scene(createItemRowSample)},
        {"ItemRowsSpecial", Game, scene(createSpecialItemRowSample)},
        {"PopupSample", Content, popups("")},
        {"LoadingScene25", Content, loading("LoadingScene25")},
        {"LoadingScene60", Content, loading("LoadingScene60")},
        {"LoadingScene100", Content, loading("LoadingScene100")},
        {"LoadingNetworkError", Content, loading("LoadingNetworkError")},
        {"LoadingMaintenance", Content, loading("LoadingMaintenance")},
        {"LoadingVersion", Content, loading("LoadingVersion")},
        {"PopupAlert", Content, popups("PopupAlert")},
        {"PopupLongAlert", Content, popups("PopupLongAlert")},
        {"PopupConfirm", Content, popups("PopupConfirm")},
        {"PopupConfirmLeft", Content, popups("PopupConfirmLeft")},
        {"PopupEventWindow", Content, popups("PopupEventWindow")},
        {"PopupStack", Content, popups("PopupStack")},
        {"PopupCost", Content, popups("PopupCost")},
        {"PopupOutOfCoins", Content, popups("PopupOutOfCoins")},
        {"PopupToasts", Content, popups("PopupToasts")},
        {"PopupMessage", Content, popups("PopupMessage")},
        {"PopupGuide", Content, popups("PopupGuide")},
        {"PopupLord", Content, popups("PopupLord")},
        {"PopupReconnecting", Content, popups("PopupReconnecting")},
        {"PopupReconnectWindow", Content, popups("PopupReconnectWindow")},
        {"PopupExit", Content, popups("PopupExit")},
        {"MainScene", Content, scene(createMainSceneSample)},
        {"BuildingOperateLayer", Game, show([] { return createBuildingRingSample(false); })},
        {"BuildingOperateLayerHauling", Game, show([] { return createBuildingRingSample(true); })},
        {"BaseTreeLayer", Game, scene(createTreeLayoutSample)},
        {"NewMenuLayerPanels", Game, show(createHudPanelsSample)},
        {"NewBuildingUpgradeLayer", Game,
         hosted(ScreenId::NewBuildingUpgradeLayer, prepareBuildingPanel("NewBuildingUpgradeLayer"))},
        {"NewBuildingUpgradeLayerUpgrade", Game,
         hosted(ScreenId::NewBuildingUpgradeLayer, prepareBuildingPanel("NewBuildingUpgradeLayerUpgrade"))},
        {"NewBuildingUpgradeLayerShort", Game,
         hosted(ScreenId::NewBuildingUpgradeLayer, prepareBuildingPanel("NewBuildingUpgradeLayerShort"))},
        {"NewBuildingUpgradeLayerResearch", Game,
         hosted(ScreenId::NewBuildingUpgradeLayer, prepareBuildingPanel("NewBuildingUpgradeLayerResearch"))},
        {"QueuePanelWidget", Game, show([] { return createQueuePanelSample("QueuePanelWidget"); })},
        {"QueuePanelUnlockWindow", Game, show([] { return createQueuePanelSample("QueuePanelUnlockWindow"); })},
        {"SystemNoticeWidget", Game, show([] { return createQueuePanelSample("SystemNoticeWidget"); })},
        {"ResourceMenuWidget", Game, show([] { return createQueuePanelSample("ResourceMenuWidget"); })},
        {"BottomBarCity", Game, scene(createBottomBarCitySample)},
        {"WorldMapButtons", Game, scene(createWorldButtonsSample)},
        {"WorldMapDataAreaLayer", Game, scene(createWorldDataSample)},
        {"WorldMapAnimationLayer", Game, scene(createWorldMapAnimationSample)},
        {"TopBar", Game, scene(createTopBarSample)},
        {"MarchQueueLayer", Game, scene(createMarchListSample)},
        {"HeroModel", Game, scene(createHeroModelSample)},
        {"NewTutorialLayer", Game, scene(createTutorialSample)},
        {"VideoLayer", Content,
         hosted(ScreenId::VideoLayer, [](TouchChainNode& node) { dynamic_cast<VideoLayer&>(node).playVideoNow(); })},
        // The common popup layer as a hosted screen, with the first of its windows open.
        {"CommonPopupLayer", Game, commonPopups("CommonVipConfirm")},
        {"CommonVipConfirm", Game, commonPopups("CommonVipConfirm")},
        {"CommonSpeedupConfirm", Game, commonPopups("CommonSpeedupConfirm")},
        {"CommonSmallInfo", Game, commonPopups("CommonSmallInfo")},
        {"CommonLargeInfo", Game, commonPopups("CommonLargeInfo")},
        {"CommonTroops", Game, commonPopups("CommonTroops")},
        {"CommonQuestInfo", Game, commonPopups("CommonQuestInfo")},
        {"CommonCaptureList", Game, commonPopups("CommonCaptureList")},
        {"CommonWorldWindows", Game, commonPopups("CommonWorldWindows")},
        {"CommonHeroWindows", Game, commonPopups("CommonHeroWindows")},
        {"CommonAccountWindows", Game, commonPopups("CommonAccountWindows")},
        {"CommonLoginWindows", Game, commonPopups("CommonLoginWindows")},
        {"CommonPinAndRewards", Game, commonPopups("CommonPinAndRewards")},
        {"CommonRichBag", Game, commonPopups("CommonRichBag")},
        {"CommonFbGold", Game, commonPopups("CommonFbGold")},
        {"CommonRewards", Game, commonPopups("CommonRewards")},
        {"CommonItemTip", Game, commonPopups("CommonItemTip")},
        {"CommonPictures", Game, commonPopups("CommonPictures")},
        {"HudCity", Game, hud("HudCity")},
        {"HudWorldMap", Game, hud("HudWorldMap")},
        {"HudKingdomMap", Game, hud("HudKingdomMap")},
        {"HudServerMap", Game, hud("HudServerMap")},
        {"WorldMapLayer", Game,
         [] { engine::Director::getInstance()->replaceScene(createWorldMapSample("WorldMapLayer")); }},
        {"WorldMapLayerFarCorner", Game,
         [] { engine::Director::getInstance()->replaceScene(createWorldMapSample("WorldMapLayerFarCorner")); }},
        {"HudFullScreenMap", Game, hud("HudFullScreenMap")},
        {"KingdomMapLayer", Game, show([] { return createKingdomMapSample("KingdomMapLayer"); })},
        {"ServerMapLayer", Game, show([] { return createKingdomMapSample("ServerMapLayer"); })},
        {"ServerMapGoWindow", Game, show([] { return createKingdomMapSample("ServerMapGoWindow"); })},
        {"SideButtons", Game, sideButtons("SideButtons")},
        {"SideRateWindow", Game, sideButtons("SideRateWindow")},
        {"SideFacebookLike", Game, sideButtons("SideFacebookLike")},
        {"SideFbGold", Game, sideButtons("SideFbGold")},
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
        {"WarehouseBuildingNewLayer", Game,
         show([] { return createBuildingDetailsSample("WarehouseBuildingNewLayer"); })},
        {"NewBuildingAttributeLayer", Game,
         show([] { return createBuildingLayersSample("NewBuildingAttributeLayer"); })},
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
    };
    return kScreens;
}

}  // namespace test
