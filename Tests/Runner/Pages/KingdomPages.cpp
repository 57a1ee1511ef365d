#include <functional>
#include <string>

#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/World/Bookmark/WonderInfoLayer.h"
#include "Classes/View/World/KingdomCity/WorldGrantKingdomTitleWindow.h"
#include "Classes/View/World/KingdomCity/WorldKingdomCityLayer.h"
#include "Classes/View/World/KingdomCity/WorldKingdomCityWindow.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/WorldView.h"

// The kingdom city with its king and titles, the grant flow of titles, and the wonders: their tile windows over the
// world map, their list and their rankings.
namespace test::pages {
namespace {

using engine::Vec3;

constexpr int32_t kOwnKingdom = 1;
const Vec3 kKingdomCity{256, 512, kOwnKingdom};
/// A tower that an alliance holds and contests, a tower that nobody holds, still protected, and a contested shrine.
const Vec3 kHeldTower{256, 412, kOwnKingdom};
const Vec3 kFreeTower{256, 612, kOwnKingdom};
const Vec3 kHeldShrine{156, 512, kOwnKingdom};
/// The marshal's title, which the king gives in the pages.
constexpr int32_t kMarshal = 3;

/// The first node of the class under `node`, depth first.
template <class Node>
Node* kingdomFindUnder(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<Node*>(node)) return found;
    for (engine::Node* child : node->getChildren()) {
        if (Node* found = kingdomFindUnder<Node>(child)) return found;
    }
    return nullptr;
}

/// The window of that class on the popup stack takes the page's name.
template <class Window>
void kingdomNameWindow(MainScene& scene, const std::string& page) {
    if (Window* window = kingdomFindUnder<Window>(&scene)) window->setName(page);
}

/// The world map centred on the tile, once its data and the kingdom's have come, runs `then`.
void kingdomAtTile(MainScene& scene, Vec3 tile, std::function<void()> then) {
    scene.switchToWorldMode(tile);
    // The kingdoms' names come with the server list, as the map of kingdoms asks for it.
    WorldManager::getInstance()->doGetServerList();
    WorldManager::getInstance()->doGetKingdomInfo(kOwnKingdom);
    whenReady(
        scene,
        [tile] {
            return WorldDataManager::getInstance()->getTileData(tile) &&
                   WorldDataManager::getInstance()->getKingdomWarData(kOwnKingdom);
        },
        std::move(then));
}

/// A wonder's window, as a tap on its tile opens it over the map.
void kingdomOpenWonder(Vec3 tile) {
    const auto data = WorldDataManager::getInstance()->getTileData(tile);
    if (!data) return;
    if (WorldWindowLayer* layer = WorldController::getInstance()->getWorldWindowLayer()) layer->showTileWindow(*data);
}

Screen kingdomWonderWindow(const std::string& page, Vec3 tile) {
    return {page, Game, inCity([page, tile](MainScene& scene) {
                kingdomAtTile(scene, tile, [&scene, page, tile] {
                    kingdomOpenWonder(tile);
                    kingdomNameWindow<WorldKingdomCityWindow>(scene, page);
                });
            })};
}

/// The king (the developed city's lord) gives the player's own lord the marshal's title.
void kingdomGrantMarshal() {
    WorldManager::getInstance()->doSetKingdomTitle(kOwnKingdom, GameUser::getInstance()->getId(), kMarshal);
}

/// The chosen lord of the grant flow: the nearest other lord's city, as its title action fills it.
KingdomCityTitleInfo kingdomChosenLord(Vec3 city) {
    const auto tile = WorldDataManager::getInstance()->getTileData(city);
    KingdomCityTitleInfo chosen;
    if (!tile) return chosen;
    chosen.serverId = tile->getServerId();
    chosen.holderUid = tile->getOccupied();
    chosen.holderNickname = tile->getOccupiedName();
    chosen.holderAllianceShortName = tile->getOccupiedAllianceName();
    chosen.holderOriginalServerId = tile->getOriginalWorldServerId();
    return chosen;
}

/// The marshal's row of the kingdom's titles, with its holder.
KingdomCityTitleInfo kingdomMarshalRow() {
    const auto war = WorldDataManager::getInstance()->getKingdomWarData(kOwnKingdom);
    if (!war) return {};
    for (const KingdomCityTitleInfo& row :
         game::kingdom::titleRows(war->getCrossTitleType(), kOwnKingdom, war->getUsedTitles())) {
        if (row.titleId == kMarshal) return row;
    }
    return {};
}

/// The player's own city.
Vec3 kingdomHome() {
    const auto village = GameUser::getInstance()->getVillage();
    return village ? Vec3(static_cast<float>(village->getX()), static_cast<float>(village->getY()), kOwnKingdom)
                   : kKingdomCity;
}

/// The world map round the player's city once the marshal's title has a holder and another lord's city is known.
void kingdomWithMarshal(MainScene& scene, std::function<void()> then) {
    kingdomGrantMarshal();
    kingdomAtTile(scene, kingdomHome(), [&scene, then = std::move(then)] {
        WorldManager::getInstance()->doGetKingdomInfo(kOwnKingdom);
        whenReady(
            scene, [] { return !kingdomMarshalRow().holderUid.empty() && nearestOtherCity(kingdomHome()); }, then);
    });
}

/// The wonder screen as the world menu opens it, on a page and with the tabs of the wonders' phase.
void kingdomOpenWonders(MainScene& scene, int32_t page, int32_t tabs) {
    if (WonderInfoLayer* wonders = scene.getWonderInfoLayer()) {
        wonders->setShowTab(page);
        wonders->setStage(tabs);
    }
    if (page == WonderInfoLayer::kWonderPage) WonderInfoLayer::getWonderInfo();
    if (page == WonderInfoLayer::kRankPage) WorldManager::getInstance()->doGetWonderRank();
    scene.showWonderInfoLayer();
    if (tabs != WonderInfoLayer::kTwoTabs) {
        WorldManager::getInstance()->doGetSituationRank(GameUser::getInstance()->getWorldServerId());
    }
}

[[maybe_unused]] const bool kKingdomPages = addPages({
    // The kingdom city's tile, as the world controller opens its window.
    {"WorldKingdomCityWindow", Game, inCity([](MainScene& scene) {
         kingdomAtTile(scene, kKingdomCity,
                       [] { WorldController::getInstance()->showKingdomCityWindow(kKingdomCity); });
     })},
    kingdomWonderWindow("WorldKingdomCityWindowWonder", kHeldTower),
    kingdomWonderWindow("WorldKingdomCityWindowFreeWonder", kFreeTower),
    kingdomWonderWindow("WorldKingdomCityWindowShrine", kHeldShrine),
    // The information button of the kingdom city's window.
    {"WorldKingdomCityInfoWindow", Game,
     inWorld("WorldKingdomCityInfoWindow", screenOf<WorldKingdomCityInfoWindow>(),
             [](MainScene&) { WorldController::getInstance()->showKingdomCityInfoWindow(); })},
    // The kingdom button of the kingdom city's window: the developed city's lord is its king, and the marshal's title
    // is given.
    {"WorldKingdomCityLayer", Game, inCity([](MainScene& scene) {
         WorldManager::getInstance()->doGetServerList();
         kingdomGrantMarshal();
         scene.showWorldKingdomCityLayer(kOwnKingdom);
     })},
    {"WorldKingdomCityDetailInfoWindow", Game,
     inCity([](MainScene&) { WorldController::getInstance()->showKingdomCityDetailInfoWindow(); })},
    // The title action of the nearest other lord's city, for the king.
    {"WorldKingdomTitleLayer", Game, inCity([](MainScene& scene) {
         kingdomWithMarshal(scene, [] {
             if (const auto city = nearestOtherCity(kingdomHome())) {
                 WorldController::getInstance()->showGrantOrRevokeTitle(TileData::generateId(*city));
             }
         });
     })},
    // A title of the list that another lord holds, tapped for that lord, and the one the lord holds.
    {"WorldGrantKingdomTitleWindow", Game, inCity([](MainScene& scene) {
         kingdomWithMarshal(scene, [&scene] {
             const auto city = nearestOtherCity(kingdomHome());
             KingdomCityTitleInfo chosen = kingdomChosenLord(city.value_or(kKingdomCity));
             const KingdomCityTitleInfo row = kingdomMarshalRow();
             chosen.titleId = row.titleId;
             chosen.name = row.name;
             chosen.kingdomServerId = row.kingdomServerId;
             WorldController::getInstance()->showGrantTitleWindow(row, chosen);
             kingdomNameWindow<WorldGrantKingdomTitleWindow>(scene, "WorldGrantKingdomTitleWindow");
         });
     })},
    {"WorldRevokeKingdomTitleWindow", Game, inCity([](MainScene& scene) {
         kingdomWithMarshal(scene, [&scene] {
             WorldController::getInstance()->showRevokeTitleWindow(kingdomMarshalRow());
             kingdomNameWindow<WorldRevokeKingdomTitleWindow>(scene, "WorldRevokeKingdomTitleWindow");
         });
     })},
    // The world menu's wonder button while the wonders are contested: the list, the ranking and the battle.
    {"WonderInfoLayer", Game, inCity([](MainScene& scene) {
         kingdomOpenWonders(scene, WonderInfoLayer::kWonderPage, WonderInfoLayer::kThreeTabs);
     })},
    namedInCity("WonderInfoLayerRanking",
                [](MainScene& scene) -> engine::Node* {
                    kingdomOpenWonders(scene, WonderInfoLayer::kRankPage, WonderInfoLayer::kTwoTabs);
                    return scene.find(ScreenId::WonderInfoLayer);
                }),
    namedInCity("WonderInfoLayerSituation",
                [](MainScene& scene) -> engine::Node* {
                    kingdomOpenWonders(scene, WonderInfoLayer::kSituationAlonePage, WonderInfoLayer::kNoTabs);
                    return scene.find(ScreenId::WonderInfoLayer);
                }),
});

}  // namespace
}  // namespace test::pages
