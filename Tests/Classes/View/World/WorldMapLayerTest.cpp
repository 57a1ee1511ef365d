#include "Classes/View/World/WorldMapLayer.h"

#include <gmock/gmock.h>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/Background/WorldMapCarmackAreaLayer.h"
#include "Classes/View/World/Background/WorldMapCarmackLayer.h"
#include "Classes/View/World/MapScrollView.h"
#include "Classes/View/World/MapViewArea.h"
#include "Engine/Core/Clock.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Render/Transform.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Game/GameTest.h"

namespace {

using engine::Vec3;
using testing::Contains;
using testing::IsEmpty;

constexpr int32_t kMapLayerHome = 1;

class WorldMapLayerTest : public test::GameTest {
protected:
    WorldMapLayerTest() {
        GameUser::getInstance()->setWorldServerId(kMapLayerHome);
        WorldDataManager::getInstance()->currentMapServerId = kMapLayerHome;
        BattleServerConfig::addBattleServerConfig({{"id", kMapLayerHome}, {"is_battle", 0}});
    }

    /// A city of another player on the tile, known without its details.
    static void cityAt(int32_t x, int32_t y) {
        const ValueMap city{
            {"x", x}, {"y", y}, {"server_id", kMapLayerHome}, {"type", TileData::kCity}, {"occupied", "42"}};
        WorldDataManager::getInstance()->addTileDatas({{"map_data", ValueVector{Value(city)}}});
    }
    static ValueMap tile(int32_t x, int32_t y) { return {{"x", x}, {"y", y}, {"server_id", kMapLayerHome}}; }
};

TEST_F(WorldMapLayerTest, ALostDetailReplyDoesNotBlockTheNextTile) {
    engine::Ref<WorldMapLayer> screen(WorldMapLayer::create());
    cityAt(100, 200);
    cityAt(102, 200);
    takeCommands();

    notify("ui_world_show_tile_window", tile(100, 200));
    notify("ui_world_show_tile_window", tile(100, 200));
    EXPECT_THAT(takeCommands(), testing::ElementsAre("gmtd"));
    EXPECT_TRUE(screen->isTileDetailRequested());

    // The reply for the first tile never comes; the window of another tile is asked for by the same rule.
    notify("world_map_one_tile_data", tile(100, 200));
    EXPECT_FALSE(screen->isTileDetailRequested());
    notify("ui_world_show_tile_window", tile(102, 200));
    EXPECT_THAT(takeCommands(), Contains("gmtd"));
    // A tile whose details came once is not asked for again.
    notify("world_map_one_tile_data", tile(102, 200));
    notify("ui_world_show_tile_window", tile(100, 200));
    EXPECT_THAT(takeCommands(), IsEmpty());
}

TEST_F(WorldMapLayerTest, ADetailRequestThatIsNeverAnsweredHoldsTheNextTileBackOnlyForItsWait) {
    engine::Ref<WorldMapLayer> screen(WorldMapLayer::create());
    cityAt(100, 200);
    cityAt(102, 200);
    takeCommands();

    notify("ui_world_show_tile_window", tile(100, 200));
    EXPECT_THAT(takeCommands(), testing::ElementsAre("gmtd"));
    // No answer comes, as when the connection was lost on the way.
    notify("ui_world_show_tile_window", tile(102, 200));
    EXPECT_THAT(takeCommands(), IsEmpty());
    engine::Clock::advance(30'000);
    EXPECT_FALSE(screen->isTileDetailRequested());
    notify("ui_world_show_tile_window", tile(102, 200));
    EXPECT_THAT(takeCommands(), testing::ElementsAre("gmtd"));
}

TEST_F(WorldMapLayerTest, MovesBeforeTheMapAreKeptAndOnlyTheLastIsMade) {
    engine::Ref<WorldMapLayer> screen(WorldMapLayer::create());
    ASSERT_FALSE(screen->getBackgroundLayer());
    screen->goTo(Vec3(10, 20, kMapLayerHome), false, false);
    screen->goTo(Vec3(300, 600, kMapLayerHome), false, false);
    // The four sheets load in later frames.
    engine::TextureCache::getInstance()->waitForAsyncLoads();
    for (int32_t frame = 0; frame < 3; ++frame) test::pumpClient();
    ASSERT_TRUE(screen->getBackgroundLayer());
    const Vec3 centre = screen->getScreenCenterCoordinate();
    EXPECT_EQ(int32_t(centre.x), 300);
    EXPECT_EQ(int32_t(centre.y), 600);
}

TEST_F(WorldMapLayerTest, TheFirstPassOfTheMapMakesItsTerrainGridAndTheScreenModesUndoEachOther) {
    engine::Ref<WorldMapBackgroundLayer> map(WorldMapBackgroundLayer::create());
    ASSERT_FALSE(map->getCarmackLayer());
    EXPECT_TRUE(map->showMapAreas(true));
    ASSERT_TRUE(map->getCarmackLayer());
    EXPECT_EQ(map->getCarmackLayer()->getAreaLayers().size(), 9u);
    EXPECT_EQ(map->getCarmackLayer()->getParent(), static_cast<engine::Node*>(map->getBatchNodeContainer()));

    const float offset = map->getScrollView()->getContentOffset().y;
    map->showAllScreen();
    EXPECT_FLOAT_EQ(map->getScrollView()->getContentOffset().y, offset + 150);
    map->showNormalScreen();
    EXPECT_FLOAT_EQ(map->getScrollView()->getContentOffset().y, offset);
}

TEST_F(WorldMapLayerTest, TheSeaBehindTheMapIsDrawnFromItsPicture) {
    engine::Ref<WorldMapBackgroundLayer> map(WorldMapBackgroundLayer::create());
    ASSERT_FALSE(map->getChildren().empty());
    const auto* backdrop = dynamic_cast<const engine::Sprite*>(map->getChildren().front().get());
    ASSERT_TRUE(backdrop);
    EXPECT_GT(backdrop->getContentSize().width, 0);
    EXPECT_GT(backdrop->getContentSize().height, 0);
}

TEST_F(WorldMapLayerTest, TheBackdropLeavesOutOnlyWhatTheMapsPicturesCover) {
    engine::Ref<WorldMapBackgroundLayer> map(WorldMapBackgroundLayer::create());
    ASSERT_TRUE(map->showMapAreas(true));
    map->goTo(Vec3(300, 600, kMapLayerHome), true);
    engine::TextureCache::getInstance()->waitForAsyncLoads();
    // A frame's visit, which draws nothing here.
    const auto drawn = [&] {
        engine::Renderer* renderer = engine::Renderer::getInstance();
        renderer->beginPass({});
        map->visit(*renderer, {});
        renderer->endPass();
        return map->getBackdrop()->getCoveredBand();
    };
    // The pictures fill the scroll view: the band is the view, a little inside, in the backdrop's points.
    const std::optional<WorldMapBackdropSprite::Band> band = drawn();
    ASSERT_TRUE(band);
    const engine::Rect view = map->getScrollView()->getViewRect();
    const engine::Transform toBackdrop = map->getBackdrop()->getWorldToNodeTransform();
    EXPECT_GT(band->bottom, toBackdrop.apply(engine::Vec2(0, view.minY())).y);
    EXPECT_LT(band->top, toBackdrop.apply(engine::Vec2(0, view.maxY())).y);
    EXPECT_GT(band->top - band->bottom, 0.9 * (toBackdrop.apply(engine::Vec2(0, view.maxY())).y -
                                               toBackdrop.apply(engine::Vec2(0, view.minY())).y));
    // A picture gone, or one that lets what is below show through, leaves a hole: the backdrop is drawn whole.
    const auto& pictures = map->getCarmackLayer()->getBackgroundSprites();
    ASSERT_FALSE(pictures.empty());
    for (const auto& [id, picture] : pictures) {
        picture->setVisible(false);
        const bool holed = !drawn();
        picture->setVisible(true);
        picture->setOpacity(200);
        const bool seeThrough = !drawn();
        picture->setOpacity(255);
        if (holed && seeThrough) continue;
        // A picture wholly outside the view leaves none.
        const engine::Rect box = picture->getNodeToWorldTransform().apply(engine::Rect({}, picture->getContentSize()));
        EXPECT_FALSE(box.intersects(view)) << id;
    }
    EXPECT_TRUE(drawn());
}

}  // namespace

namespace {

/// The ground sprites of a tile and of its neighbour one plane step right and down.
struct Neighbours {
    const engine::Sprite* first = nullptr;
    const engine::Sprite* second = nullptr;
};

/// Where a sprite's origin lands on the screen, in double precision as the renderer has it.
engine::Vec2 onScreen(const engine::Sprite* sprite) { return sprite->getNodeToWorldTransform().apply(engine::Vec2()); }

class WorldMapFarCornerTest : public WorldMapLayerTest {
protected:
    /// Centres the map on a plane point and finds the ground there.
    static Neighbours groundNear(WorldMapBackgroundLayer& map, engine::Vec2 plane) {
        map.goTo(MapViewArea::getTileFromAllServerTile(plane), true);
        const WorldMapCarmackAreaLayer* centre =
            map.getCarmackLayer()->getAreaLayers().at(WorldMapCarmackLayer::kCentrePosition);
        const MapViewArea& block = centre->getMapViewArea();
        const int32_t dx = int32_t(plane.x) - block.minX;
        const int32_t dy = int32_t(plane.y) - block.minY;
        return {centre->getTileSprites().at(TileData::generateOldId(dx, dy)),
                centre->getTileSprites().at(TileData::generateOldId(dx + 1, dy + 1))};
    }
};

TEST_F(WorldMapFarCornerTest, TilesMeetAndMoveAsOneAtThePlanesFarCornerAsAtItsOrigin) {
    engine::Ref<WorldMapBackgroundLayer> map(WorldMapBackgroundLayer::create());
    const double zoom = map->getRealScale();
    // Near the view's origin (the plane's bottom-left) and at its far corner (the plane's top-right), 6488064 points
    // away on both axes.
    for (const engine::Vec2 plane : {engine::Vec2(40, 101320), engine::Vec2(50640, 40)}) {
        ASSERT_TRUE(MapViewArea::isPointValid(MapViewArea::getTileFromAllServerTile(plane))) << plane.x;
        const Neighbours ground = groundNear(*map, plane);
        const engine::Vec2 a = onScreen(ground.first);
        const engine::Vec2 b = onScreen(ground.second);
        // The neighbour stands one plane step right and down: 128 and 64 map points at the zoom, to the screen's
        // own rounding.
        EXPECT_NEAR(double(b.x) - a.x, 128 * zoom, 1e-3) << plane.x;
        EXPECT_NEAR(double(a.y) - b.y, 64 * zoom, 1e-3) << plane.x;
        // The tile in the middle is drawn in the middle of the view.
        const engine::Rect view = map->getScrollView()->getViewRect();
        EXPECT_NEAR(a.x, view.center().x, 128 * zoom) << plane.x;

        // Dragged by a few points, both move by the same amount: no seam opens between them.
        engine::PanZoomView* scroll = map->getScrollView();
        scroll->setContentOffset(scroll->getContentOffset() + engine::Vec2(3, 2));
        EXPECT_NEAR(double(onScreen(ground.second).x) - onScreen(ground.first).x, 128 * zoom, 1e-3) << plane.x;
        EXPECT_NEAR(onScreen(ground.first).x - a.x, 3, 0.5) << plane.x;
        EXPECT_NEAR(onScreen(ground.first).y - a.y, 2, 0.5) << plane.x;
    }
}

}  // namespace
