#include "Classes/View/World/Background/WorldMapCarmackLayer.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Config/World/TMXConfig.h"
#include "Classes/Config/World/TmxIds_generated.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/World/Background/WorldMapCarmackAreaLayer.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RowRefills.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing::Contains;
using testing::IsEmpty;

constexpr int32_t kWorldMapCarmackHome = 1;

Vec3 tileAt(Vec2 plane) { return WorldCrossServerController::getInstance()->getTile(plane); }
Vec2 planeOf(Vec3 tile) { return WorldCrossServerController::getInstance()->getAllServerTile(tile); }

class WorldMapCarmackLayerTest : public test::GameTest {
protected:
    WorldMapCarmackLayerTest() {
        GameUser::getInstance()->setWorldServerId(kWorldMapCarmackHome);
        WorldDataManager::getInstance()->currentMapServerId = kWorldMapCarmackHome;
        for (engine::Node* node : {background, terrain, dark}) {
            node->setContentSize({6488064, 6488064});
            container->addChild(node);
        }
        container->addChild(grid);
        grid->setBackgroundBatchNode(background);
        grid->setSpriteBatchNode(terrain);
        grid->setDarkBatchNode(dark);
    }

    /// The grid's layers by position, and the block ids by position.
    std::map<int32_t, WorldMapCarmackAreaLayer*> layers() const { return grid->getAreaLayers(); }
    int64_t blockAt(int32_t position) const { return grid->getAreas().at(position).getId(); }
    /// A plane point of kingdom 1 on a corner of blocks, well inside it.
    Vec3 centre(int32_t blocksRight = 0, int32_t blocksDown = 0) const {
        return tileAt(Vec2(25088 + 200 + blocksRight * 8 + 2, 50176 + 400 + blocksDown * 20 + 2));
    }

    engine::Ref<engine::Node> container{engine::Node::create()};
    engine::Node* background = engine::Node::create();
    engine::Node* terrain = engine::Node::create();
    engine::Node* dark = engine::Node::create();
    WorldMapCarmackLayer* grid = WorldMapCarmackLayer::create();
};

TEST_F(WorldMapCarmackLayerTest, TheFirstPassBuildsTheGridAndAsksForNothing) {
    EXPECT_TRUE(grid->showTiles(centre(), false, false));
    EXPECT_TRUE(grid->getAreaFirstTime());
    ASSERT_EQ(layers().size(), 9u);
    EXPECT_EQ(blockAt(4), MapViewArea(centre()).getId());
    EXPECT_THAT(takeCommands(), IsEmpty());
    // Every existing tile of the nine blocks has its ground.
    for (const auto& [position, layer] : layers()) EXPECT_EQ(layer->getTileSprites().size(), 80u) << position;
}

TEST_F(WorldMapCarmackLayerTest, ShiftingKeepsTheLayersThatStillOverlap) {
    grid->showTiles(centre(), false, false);
    const auto before = layers();
    takeCommands();

    // One block right: the middle and right columns move left, the left column goes to the right.
    EXPECT_TRUE(grid->showTiles(centre(1, 0), false, false));
    auto after = layers();
    for (const auto& [from, to] : {std::pair{1, 0}, {2, 1}, {4, 3}, {5, 4}, {7, 6}, {8, 7}}) {
        EXPECT_EQ(after[to], before.at(from)) << from;
    }
    for (const auto& [from, to] : {std::pair{0, 2}, {3, 5}, {6, 8}}) EXPECT_EQ(after[to], before.at(from)) << from;
    EXPECT_EQ(after[2]->getMapViewArea().getId(), blockAt(2));
    EXPECT_EQ(blockAt(4), MapViewArea(centre(1, 0)).getId());
    EXPECT_THAT(takeCommands(), Contains("vrk"));
    EXPECT_TRUE(log.contains("now center:"));

    // Diagonally up and left: four layers stay, five move.
    const auto shifted = layers();
    EXPECT_TRUE(grid->showTiles(centre(0, -1), false, false));
    after = layers();
    for (const auto& [from, to] : {std::pair{0, 4}, {1, 5}, {3, 7}, {4, 8}}) EXPECT_EQ(after[to], shifted.at(from));

    // The same centre block again asks for nothing; a jump re-targets all nine in place.
    takeCommands();
    EXPECT_FALSE(grid->showTiles(centre(0, -1), false, false));
    EXPECT_THAT(takeCommands(), IsEmpty());
    const auto placed = layers();
    EXPECT_TRUE(grid->showTiles(centre(5, 5), false, false));
    EXPECT_EQ(layers(), placed);
    for (const auto& [position, layer] : layers()) EXPECT_EQ(layer->getMapViewArea().getId(), blockAt(position));
}

TEST_F(WorldMapCarmackLayerTest, WhileMovingTheGridFollowsWithoutRequests) {
    grid->showTiles(centre(), false, false);
    takeCommands();
    EXPECT_FALSE(grid->showTiles(centre(1, 1), false, true));
    EXPECT_EQ(blockAt(4), MapViewArea(centre(1, 1)).getId());
    EXPECT_THAT(takeCommands(), IsEmpty());
}

TEST_F(WorldMapCarmackLayerTest, SubscribesOnlyAChangedSetAndAgainAfterASwitch) {
    grid->showTiles(centre(), false, false);
    takeCommands();
    grid->subscribeMapAreas();
    EXPECT_THAT(takeCommands(), Contains("sma"));
    grid->subscribeMapAreas();
    EXPECT_THAT(takeCommands(), IsEmpty());
    notify("ui_switch_to_world_end_event");
    grid->subscribeMapAreas();
    EXPECT_THAT(takeCommands(), Contains("sma"));

    // Moved on by a block, the grid holds another set, which is subscribed once.
    grid->showTiles(centre(5, 5), false, false);
    takeCommands();
    grid->subscribeMapAreas();
    EXPECT_THAT(takeCommands(), Contains("sma"));
    grid->subscribeMapAreas();
    EXPECT_THAT(takeCommands(), IsEmpty());
}

TEST_F(WorldMapCarmackLayerTest, BlocksAcrossAKingdomEdgeLieOnThePlaneWithoutClamping) {
    // The centre block touches kingdom 1's left edge: the left column of the grid lies in the kingdom to the left.
    const Vec2 edge = planeOf(Vec3(0, 400, kWorldMapCarmackHome));
    grid->showTiles(tileAt(edge + Vec2(2, 2)), false, false);
    const MapViewArea& left = grid->getAreas().at(3);
    EXPECT_EQ(left.minX, static_cast<int32_t>(edge.x) - 8);
    EXPECT_EQ(left.maxX, static_cast<int32_t>(edge.x));
    // The other kingdom's tiles are in the shade, the player's are not.
    EXPECT_FALSE(layers()[3]->getDarkSprites().empty());
    EXPECT_TRUE(layers()[4]->getDarkSprites().empty());

    // Its border is drawn down the column boundary; a grid inside one kingdom draws none and pools them.
    grid->showBorders();
    EXPECT_FALSE(grid->getVerticalBorderSprites().empty());
    grid->showTiles(centre(), false, false);
    grid->showBorders();
    EXPECT_TRUE(grid->getVerticalBorderSprites().empty());
    EXPECT_TRUE(grid->getHorizontalBorderSprites().empty());
    // Back in the player's kingdom, the shade of the left column is hidden and kept.
    EXPECT_TRUE(layers()[3]->getDarkSprites().empty());
    EXPECT_GT(layers()[3]->getDarkPoolSize(), 0u);
}

TEST_F(WorldMapCarmackLayerTest, BackgroundPicturesMoveOnlyWithTheirLattice) {
    grid->screenCenterMoveTo(centre(), false, false);
    const auto pictures = grid->getBackgroundSprites();
    ASSERT_FALSE(pictures.empty());
    for (const auto& [id, sprite] : pictures) EXPECT_EQ(sprite->getDataId(), "worldmap");
    // Less than a lattice cell of 4 x 8 leaves them untouched.
    grid->showBackground(tileAt(planeOf(centre()) + Vec2(1, 1)));
    EXPECT_EQ(grid->getBackgroundSprites(), pictures);
    grid->showBackground(tileAt(planeOf(centre()) + Vec2(4, 0)));
    EXPECT_NE(grid->getBackgroundSprites(), pictures);
}

/// Gives one tile of kingdom 1 a ground that the ground table does not know yet, as a map newer than the table does.
void giveUnknownGround(Vec3 tile, int32_t ground) {
    const auto tmx = ConfigManager::getInstance()->getTMXConfig();
    const int32_t area = tmx->getTMXAreaId(kWorldMapCarmackHome, int32_t(tile.x), int32_t(tile.y));
    // Ordinary kingdoms' areas of 256 x 128 tiles are shifted by half an area.
    const int32_t number = kingdom_map::tileNumber((int32_t(tile.x) + 128) % 256, (int32_t(tile.y) + 64) % 128);
    flatbuffers::FlatBufferBuilder builder;
    builder.Finish(Game::CreateTMXIds(builder, area, builder.CreateVector(std::vector<int32_t>{number}),
                                      builder.CreateVector(std::vector<int32_t>{ground})));
    const std::filesystem::path folder =
        std::filesystem::path(engine::FileUtils::getInstance()->getWritablePath()) / "maps" / "normal";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / fmt::format("tmx_ids_{:02}.fbb", area), std::ios::binary)
        .write(reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize());
}

TEST_F(WorldMapCarmackLayerTest, AMoveForgetsTheTilesThatWaitedInTheOldBlock) {
    const MapViewArea old(centre());
    const Vec3 unknown = tileAt(Vec2(old.minX + 2, old.minY + 4));
    giveUnknownGround(unknown, 77);
    auto* area = WorldMapCarmackAreaLayer::create();
    container->addChild(area);
    area->setSpriteBatchNode(terrain);
    area->setDarkBatchNode(dark);
    area->moveTo(old, false);
    ASSERT_EQ(area->getPendingTiles().size(), 1u);

    // The layer moves on, and the ground becomes known: the tile of the old block is not drawn over the new one.
    const MapViewArea next(centre(1, 0));
    area->moveTo(next, false);
    EXPECT_THAT(area->getPendingTiles(), IsEmpty());
    ConfigManager::getInstance()->getTMXConfig()->addTMXConfig({{"key", 77}, {"icon", "map_plain_02"}}, false);
    area->update(0);
    for (const auto& [key, sprite] : area->getTileSprites()) {
        const Vec2 plane = MapViewArea::getAllServerTileFromViewPos(sprite->getPosition());
        EXPECT_TRUE(plane.x >= next.minX && plane.x <= next.maxX && plane.y >= next.minY && plane.y <= next.maxY + 1)
            << key << " stands at " << plane.x << ", " << plane.y;
    }
}

}  // namespace

namespace {

TEST_F(WorldMapCarmackLayerTest, TheKingdomCitysPanelGoesWithItsPictureToAnotherKingdom) {
    // The city of the player's kingdom, then a jump to the city of another, as a search or a bookmark leads there.
    const auto cityOf = [](int32_t kingdom) { return Vec3(256, 512, kingdom); };
    WorldDataManager::getInstance()->addWorldServerData(json(R"({"list": [{"id": 3, "activate_status": 1}]})"));
    grid->screenCenterMoveTo(cityOf(kWorldMapCarmackHome), true, false);
    engine::TextureCache::getInstance()->waitForAsyncLoads();
    for (int k = 0; k < 3; ++k) engine::Scheduler::getInstance()->update(0.025f);
    ASSERT_NE(grid->getKingdomCityWidget(), nullptr);
    const auto panelBelowPicture = [this] {
        const engine::Sprite* picture = grid->getKingdomCitySprite();
        return picture->getPosition() + Vec2(0, -picture->getContentSize().height * 0.5f - 50);
    };
    EXPECT_EQ(grid->getKingdomCityWidget()->getPosition(), panelBelowPicture());
    const Vec2 before = grid->getKingdomCitySprite()->getPosition();

    grid->screenCenterMoveTo(cityOf(3), true, false);
    ASSERT_NE(grid->getKingdomCitySprite(), nullptr);
    ASSERT_NE(grid->getKingdomCitySprite()->getPosition(), before);
    EXPECT_EQ(grid->getKingdomCityWidget()->getPosition(), panelBelowPicture());
}

TEST_F(WorldMapCarmackLayerTest, TheKingdomCityFilledAgainAtAnotherKingdomShowsWhatANewOneShowsThere) {
    // The player's kingdom is at peace, under its shield; the war of the kingdom beside it is not known yet.
    WorldDataManager::getInstance()->addWorldServerData(json(R"({"list": [{"id": 2, "activate_status": 1}]})"));
    WorldDataManager::getInstance()->addKingdomWarData(json(R"({"server_id": 1, "status": 2})"));
    grid->screenCenterMoveTo(Vec3(256, 512, kWorldMapCarmackHome), true, false);
    engine::TextureCache::getInstance()->waitForAsyncLoads();
    for (int k = 0; k < 3; ++k) engine::Scheduler::getInstance()->update(0.025f);
    grid->showKingdomCity();
    ASSERT_NE(grid->getKingdomCityWidget(), nullptr);
    ASSERT_NE(grid->getKingdomShieldSprite(), nullptr);
    const Vec2 home = grid->getKingdomCityWidget()->getPosition();

    EXPECT_THAT(test::rowsFilledAgain(*container), IsEmpty());
    // Left at its own kingdom's city.
    EXPECT_EQ(grid->getKingdomCityWidget()->getPosition(), home);
    EXPECT_EQ(grid->getKingdomCitySprite()->getTag(), kWorldMapCarmackHome);
}

}  // namespace
