#include "Tests/Runner/Pages/WorldPageHelpers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Widgets/Widget.h"
#include "Sandbox/Features/World.h"
#include "Sandbox/Server.h"
#include "Tests/Runner/HeroStates.h"
#include "Tests/Runner/WorldView.h"

namespace test::pages {

using engine::Vec3;

/// The player's own city on the world map.
Vec3 home() {
    const auto village = GameUser::getInstance()->getVillage();
    return village ? Vec3(static_cast<float>(village->getX()), static_cast<float>(village->getY()),
                          static_cast<float>(GameUser::getInstance()->getWorldServerId()))
                   : Vec3();
}

/// The world map centred on the tile, as the world button and the go-to of a tile show it, under the page's name
/// where the page is not named after the map.
void showWorld(MainScene& scene, Vec3 tile, const std::string& page) {
    scene.switchToWorldMode(tile);
    if (auto* map = dynamic_cast<WorldMapLayer*>(scene.getWorldMapLayer()); map && !page.empty()) map->setName(page);
}

/// The nearest field that nobody holds and whose window a tap opens: the map opens none on forbidden ground.
std::optional<Vec3> nearestFreeField() {
    return nearestTile(home(), [](const TileData& tile) {
        return tile.isResource() && tile.getOccupied().empty() &&
               !WorldController::getInstance()->isInForbiddenZone(tile.getVec3());
    });
}

std::shared_ptr<TileData> tileAt(Vec3 tile) { return WorldDataManager::getInstance()->getTileData(tile); }

/// The player's march that is at work on a tile, which the tile's window shows, if there is one.
std::shared_ptr<MarchQueue> marchAtWork() {
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) {
        if (!march || !march->isBusy()) continue;
        const Vec3 end = march->getEndVec3();
        if (GameUser::getInstance()->getMarchQueueByEndpoint(end.x, end.y, end.z) == march) return march;
    }
    return nullptr;
}

bool marchOnItsWay() {
    const auto marches = GameUser::getInstance()->getMarchQueues();
    return std::ranges::any_of(marches, [](const auto& entry) {
        return entry.second && entry.second->isBusy() && WorldController::getInstance()->isDepaturing(*entry.second);
    });
}

/// Sends a third of each kind of soldier in the barracks to gather on the field. The march's setup screen hands its
/// sliders to the march so, a widget a kind that carries the soldier and the count, once it has told the map what kind
/// of tile the march is for.
/// The troops of each type that a page's gathering march takes at most.
constexpr int64_t kGatherTroopsPerType = 100;

void marchToGather(Vec3 field) {
    const auto tile = tileAt(field);
    if (!tile) return;
    WorldDataManager::getInstance()->setOriginalTileType(MarchQueue::getMarchType(*tile));
    std::vector<engine::Widget*> troops;
    for (const auto& [id, stock] : GameUser::getInstance()->getBarrackDatas()) {
        if (stock->getSoldierNums() < 3) continue;
        auto* slider = engine::Widget::create();
        slider->setCustomTag(stock->getSoldierId());
        // Well within any march size, which the server holds a march to.
        slider->setCustomText(std::to_string(std::min<int64_t>(stock->getSoldierNums() / 3, kGatherTroopsPerType)));
        troops.push_back(slider);
    }
    WorldManager::getInstance()->doMarch(tile, troops, false, 0);
}

/// The common popup in the slot takes the page's name.
void nameWindow(CommonPopupLayer::Slot slot, const std::string& page) {
    CommonPopupLayer* popups = CommonPopupLayer::getPopupLayer();
    if (engine::Widget* window = popups ? popups->getWindow(slot) : nullptr) window->setName(page);
}

/// A window of the world's common popups, opened on the world map round the player's city once the map knows a tile
/// that `find` looks for, by `open` on that tile; the window in `slot` takes the page's name.
Screen tileWindow(const std::string& page, std::optional<Vec3> (*find)(), CommonPopupLayer::Slot slot,
                  std::function<void(Vec3)> open) {
    return {page, Game, inCity([page, find, slot, open](MainScene& scene) {
                showWorld(scene, {});
                whenReady(
                    scene, [find] { return find().has_value(); },
                    [page, find, slot, open] {
                        open(*find());
                        nameWindow(slot, page);
                    });
            })};
}

bool worldAtRest() {
    const auto* map = dynamic_cast<WorldMapLayer*>(WorldWindowLayer::getMapLayer());
    WorldMapBackgroundLayer* background = map ? map->getBackgroundLayer() : nullptr;
    return background && !background->isMoving() && !background->isScaling();
}

engine::Node* openTileWindow(Vec3 position) {
    WorldWindowLayer* layer = WorldController::getInstance()->getWorldWindowLayer();
    const auto tile = tileAt(position);
    if (!layer || !tile) return nullptr;
    layer->showTileWindow(*tile);
    return layer->getChildByTag(WorldWindowLayer::kWindowTag);
}

engine::Node* nameLayerWindow(const std::string& page) {
    WorldWindowLayer* layer = WorldController::getInstance()->getWorldWindowLayer();
    engine::Node* window = layer ? layer->getChildByTag(WorldWindowLayer::kWindowTag) : nullptr;
    if (window) window->setName(page);
    return window;
}

Screen withTileBesideTheCity(Screen page, int32_t type) {
    page.open.enter = [enter = std::move(page.open.enter), type] {
        sandbox::Server* server = runnerSandbox();
        if (server) server->operate("tile beside city", {{"type", type}, {"level", 1}});
        enter();
    };
    return page;
}

}  // namespace test::pages
