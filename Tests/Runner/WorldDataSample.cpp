#include "Tests/Runner/WorldDataSample.h"

#include <array>

#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/World/Data/WorldMapDataAreaLayer.h"
#include "Classes/View/World/MapViewArea.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/DrawNode.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Widgets/PanZoomView.h"

namespace test {
namespace {

using engine::Vec2;
using engine::Vec3;

/// Between two of the neighbours that the world starts with, west of the player's city: one of them is shielded.
constexpr float kWestOfHome = 15;
/// A little above the northern tower of a kingdom, which stands at (256, 412).
constexpr Vec2 kTower(256, 408);
/// The world screen's first zoom on a screen 640 points wide.
constexpr float kScale = 0.7f * 640 / 768;
/// The tiles drawn before the page counts as ready.
constexpr size_t kEnoughTiles = 40;

/// The containers in the order of the layer's setters, with their places among the map's drawings.
struct Container {
    void (WorldMapDataAreaLayer::*set)(engine::Node*);
    int32_t z;
};
constexpr std::array<Container, 13> kContainers{{
    {&WorldMapDataAreaLayer::setDataSpriteBatchNode, 300},
    {&WorldMapDataAreaLayer::setDataLevelSpriteBatchNode, 310},
    {&WorldMapDataAreaLayer::setDownloadSpriteBatchNode, 300},
    {&WorldMapDataAreaLayer::setShieldSpriteBatchNode, 400},
    {&WorldMapDataAreaLayer::setHigherSpriteBatchNode, 800},
    {&WorldMapDataAreaLayer::setLabelBGBatchNode, 600},
    {&WorldMapDataAreaLayer::setLabelBatchNode, 610},
    {&WorldMapDataAreaLayer::setMonsterBatchNode, 311},
    {&WorldMapDataAreaLayer::setMonsterWidgetBatchNode, 609},
    {&WorldMapDataAreaLayer::setMonsterNameLabelBatchNode, 610},
    {&WorldMapDataAreaLayer::setSearchPointerBatchNode, 101},
    {&WorldMapDataAreaLayer::setNewTypeRescueMiniBatchNode, 312},
    {&WorldMapDataAreaLayer::setNewTypeRescueMiniArmatureBatchNode, 312},
}};

/// The diamonds of the tiles around the centre, faintly, where the terrain would be.
engine::DrawNode* tileGrid(Vec3 centre) {
    auto* grid = engine::DrawNode::create();
    const engine::Color line{58, 92, 50, 255};
    for (int32_t dx = -8; dx <= 8; ++dx) {
        for (int32_t dy = -40; dy <= 40; ++dy) {
            if ((dx + dy) % 2 != 0) continue;
            const Vec2 middle = MapViewArea::getViewPos(Vec3(centre.x + dx, centre.y + dy, centre.z));
            const Vec2 left = middle + Vec2(-128, 0);
            const Vec2 top = middle + Vec2(0, 64);
            const Vec2 right = middle + Vec2(128, 0);
            grid->drawLine(left, top, line);
            grid->drawLine(top, right, line);
        }
    }
    return grid;
}

/// One view of the map, of `size` at `origin` on the screen, centred on a tile, with a tile-contents layer of its own
/// that stays hidden until its tiles have come and been drawn.
WorldMapDataAreaLayer* addView(engine::Scene* scene, Vec3 centre, Vec2 origin, engine::Size size) {
    // The map scrolls in a view, as the world screen's does.
    auto* view = engine::PanZoomView::create(size);
    view->setPosition(origin);
    view->setClippingToBounds(true);
    view->setDirection(engine::ScrollDirection::Both);
    view->setContentSize({MapViewArea::kViewSize, MapViewArea::kViewSize});
    view->setMinScale(kScale);
    view->setMaxScale(kScale);
    view->setZoomScale(kScale);
    view->setContentOffset(size.toVec2() / 2 - MapViewArea::getViewPos(centre) * kScale);
    scene->addChild(view);
    engine::Node* map = view->getContainer();
    map->addChild(tileGrid(centre), 100);

    WorldMapDataAreaLayer* layer = WorldMapDataAreaLayer::create();
    layer->setVisible(false);
    map->addChild(layer, 300);
    for (const Container& container : kContainers) {
        auto* node = engine::Node::create();
        map->addChild(node, container.z);
        (layer->*container.set)(node);
    }
    layer->screenCenterMoveTo(centre);
    WorldManager::getInstance()->doGetMapData(centre);
    return layer;
}

}  // namespace

engine::Scene* createWorldDataSample() {
    const auto village = GameUser::getInstance()->getVillage();
    const Vec2 home = village ? village->getPos() : Vec2(222, 300);
    const auto kingdom = static_cast<float>(GameUser::getInstance()->getWorldServerId());
    auto* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create(engine::Color{92, 134, 74, 255}));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size half(visible.width, visible.height / 2);
    // Above, the neighbours; below, the northern tower of the same kingdom, with a line between.
    const std::array layers{
        addView(scene, Vec3(home.x - kWestOfHome, home.y + 1, kingdom), Vec2(0, half.height), half),
        addView(scene, Vec3(kTower.x, kTower.y, kingdom), Vec2(), half),
    };
    auto* rule = engine::ColorLayer::create(engine::Color{18, 24, 33, 255}, engine::Size(visible.width, 4));
    rule->setPosition(0, half.height - 2);
    scene->addChild(rule);
    // The page waits for a visible node of the layer's class: both show at once.
    scene->schedule("pump", {}, [layers](float) {
        bool ready = true;
        for (WorldMapDataAreaLayer* layer : layers) {
            while (layer->hasUpdateTask()) layer->updateTask();
            ready &= layer->getShownTiles().size() >= kEnoughTiles;
        }
        for (WorldMapDataAreaLayer* layer : layers) layer->setVisible(ready);
    });
    return scene;
}

}  // namespace test
