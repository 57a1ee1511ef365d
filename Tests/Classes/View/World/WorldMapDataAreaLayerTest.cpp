/*
 * Feeds tiles into the shared world store and checks what the world map's data layer draws for
 * them: pictures, badges, labels, monsters, wonder texts and the search pointer. A notice names a
 * tile, the layer reads that tile from the store and keeps its nodes by kind and tile id, and
 * emptied nodes wait in pools to be used again. The fixture supplies the player, thirteen
 * container nodes and a centre, in that order. Helpers then store and draw tiles in one step.
 */
#include "Classes/View/World/Data/WorldMapDataAreaLayer.h"

#include <optional>

#include "Classes/Config/World/TileDesc.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Data/World/WorldSearchInfo.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/Armature.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Events.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/GameTest.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using AreaKind = WorldMapDataAreaLayer::Kind;

constexpr int32_t kDataAreaHome = 1;
/// The screen's centre in kingdom 1, away from its wonders.
const Vec3 kDataAreaCentre(100, 300, kDataAreaHome);

// A city as the server describes it. Its occupier is "u1" and the player is "me", so it counts as
// someone else's.
ValueMap city(int32_t x, int32_t y, int32_t level) {
    return {{"x", x},         {"y", y},           {"server_id", kDataAreaHome}, {"type", 2},
            {"level", level}, {"occupied", "u1"}, {"occupied_name", "Godwin"}};
}

// A monster tile with its picture's configuration inside the data, so the test needs no table row
// for it. Current and greatest health are given apart, to allow a dead monster or a missing
// maximum.
ValueMap monster(int32_t x, int32_t y, int64_t health, int64_t most) {
    return {{"x", x},
            {"y", y},
            {"server_id", kDataAreaHome},
            {"type", 10},
            {"level", 3},
            {"monster_id", 400103},
            {"health", health},
            {"health_max", most},
            {"monster_cfg", ValueMap{{"id", 400103}, {"image", "monster_wolf"}, {"image_num", 1}}}};
}

/// The world screen, as far as the search pointer needs one.
class StandInWorldMap : public TouchChainNodeLayer, public SceneWorldMap {
public:
    CREATE_WITH_INIT(StandInWorldMap)
    void setBGMoveFalg(bool) override {}
    void setWindowLayer(SceneWorldWindows*) override {}
    // Does nothing, so a jump asked for during a test leaves the data layer's centre where the
    // fixture put it.
    void goTo(Vec3, bool, bool) override {}
    void showNormalScreen() override {}
    void showAllScreen() override {}
    bool onClick(engine::Touch*) override { return false; }
};

class WorldMapDataAreaLayerTest : public test::GameViewTest {
protected:
    // The centre is set last because a layer without its containers refuses to follow it. The
    // tests refer to containers by index: 0 holds main pictures, 1 downloaded ones, 7 monster
    // figures and 9 the search pointer.
    WorldMapDataAreaLayerTest() {
        GameUser::getInstance()->setWorldServerId(kDataAreaHome);
        GameUser::getInstance()->setId("me");
        layer = add(WorldMapDataAreaLayer::create());
        // The loop variable is a reference to the array's pointer, so each new node really ends up
        // in the array.
        for (engine::Node*& node : containers) node = add(engine::Node::create());
        layer->setDataSpriteBatchNode(containers[0]);
        layer->setDownloadSpriteBatchNode(containers[1]);
        layer->setDataLevelSpriteBatchNode(containers[2]);
        layer->setHigherSpriteBatchNode(containers[3]);
        layer->setShieldSpriteBatchNode(containers[4]);
        layer->setLabelBGBatchNode(containers[5]);
        layer->setLabelBatchNode(containers[6]);
        layer->setMonsterBatchNode(containers[7]);
        layer->setMonsterWidgetBatchNode(containers[8]);
        layer->setSearchPointerBatchNode(containers[9]);
        layer->setNewTypeRescueMiniBatchNode(containers[10]);
        layer->setNewTypeRescueMiniArmatureBatchNode(containers[11]);
        layer->setMonsterNameLabelBatchNode(containers[12]);
        EXPECT_TRUE(layer->screenCenterMoveTo(kDataAreaCentre));
    }
    /// The recorder observes until the notification centre goes.
    ~WorldMapDataAreaLayerTest() override { engine::destroySingletons(); }

    /// Stores the tiles and draws them, as the map's pump would.
    void show(const std::vector<ValueMap>& tiles) {
        ValueVector list(tiles.begin(), tiles.end());
        WorldDataManager::getInstance()->addTileDatas({{"map_data", list}});
        for (const ValueMap& tile : tiles) {
            // The notice carries nothing but the id; what gets drawn is whatever the store holds
            // for that id at this moment.
            notify("world_map_tile_update", ValueMap{{"tile_id", idOf(tile)}});
        }
    }
    // Works out the id from x and y in the same way as the tile data does, always for the home
    // server. It works for tiles that were never stored.
    static int64_t idOf(const ValueMap& tile) {
        return TileData::generateId(Vec3(try_get_int_value(tile, "x"), try_get_int_value(tile, "y"), kDataAreaHome));
    }
    // Gives null when the tile has no drawing of this kind, which many tests use as their proof
    // that something was cleared.
    engine::Node* drawn(AreaKind kind, const ValueMap& tile) const { return layer->drawnNode(kind, idOf(tile)); }
    std::shared_ptr<TileData> stored(const ValueMap& tile) const {
        return WorldDataManager::getInstance()->getTileData(idOf(tile));
    }

    WorldMapDataAreaLayer* layer = nullptr;
    engine::Node* containers[13] = {};
    test::PostRecorder posted;
};

TEST_F(WorldMapDataAreaLayerTest, TheDrawnAreaFollowsTheCentreByWholeTiles) {
    const MapViewArea area = layer->getCurrentArea();
    // Both limits belong to the area, so differences of 24 and 60 mean 25 columns and 61 rows.
    EXPECT_EQ(area.maxX - area.minX, 24);
    EXPECT_EQ(area.maxY - area.minY, 60);
    // Half a tile to the right is still the same tile, so the area stays and the move is reported
    // as none.
    EXPECT_FALSE(layer->screenCenterMoveTo(Vec3(kDataAreaCentre.x + 0.5f, kDataAreaCentre.y, kDataAreaHome)));
    EXPECT_TRUE(layer->screenCenterMoveTo(Vec3(kDataAreaCentre.x + 40, kDataAreaCentre.y, kDataAreaHome)));
    EXPECT_GT(layer->getCurrentArea().minX, area.minX);

    // Without its containers the layer follows nothing.
    auto* bare = add(WorldMapDataAreaLayer::create());
    EXPECT_FALSE(bare->screenCenterMoveTo(kDataAreaCentre));
}

// Checks when a map update matters to the layer and in which order the tiles are then queued.
// Updates next to the area, with too few numbers or of the wrong kind have to leave the queue
// empty.
TEST_F(WorldMapDataAreaLayerTest, AMapUpdateQueuesTheWholeAreaNearestFirstOnlyWhenItTouchesIt) {
    const MapViewArea& area = layer->getCurrentArea();
    // Sends one changed rectangle as left, top, right and bottom, wrapped in a list because an
    // update may name several.
    auto post = [](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        ValueVector areas;
        areas.emplace_back(ValueVector{x1, y1, x2, y2});
        notify("world_map_data_update", ValueMap{{"cross_map_area", areas}});
    };
    // Begins one column past the right edge. It covers every row of the area and still shares no
    // tile with it.
    post(area.maxX + 1, area.minY, area.maxX + 9, area.maxY);
    ValueVector tooShort;
    tooShort.emplace_back(ValueVector{area.minX, area.minY, area.maxX});
    notify("world_map_data_update", ValueMap{{"cross_map_area", tooShort}});
    notify("world_map_data_update", ValueMap{{"cross_map_area", 5}});
    EXPECT_TRUE(layer->getRefreshQueue().empty());

    // Shares a single corner tile with the area, and that is enough to queue the area as a whole.
    post(area.maxX, area.maxY, area.maxX + 8, area.maxY + 20);
    const auto& queue = layer->getRefreshQueue();
    // Every tile of the area whose x and y have the same parity, once.
    EXPECT_EQ(queue.size(), 25u * 61u / 2 + 1);
    // Queue entries are in coordinates that span all servers, so the centre has to be converted
    // before distances mean anything.
    const Vec2 centre = MapViewArea::getAllServerTileFromTile(kDataAreaCentre);
    for (size_t index = 1; index < queue.size(); ++index) {
        // Equal distances are allowed, since tiles on opposite sides of the centre are equally far
        // from it.
        ASSERT_LE(queue[index - 1].distance(centre), queue[index].distance(centre));
    }
    // A point that left the area is dropped when its turn comes.
    layer->screenCenterMoveTo(Vec3(kDataAreaCentre.x + 200, kDataAreaCentre.y, kDataAreaHome));
    while (layer->hasUpdateTask()) layer->updateTask();
    EXPECT_TRUE(layer->getShownTiles().empty());
    EXPECT_FALSE(layer->updateTask());
}

// Draws a shielded city, the player's own field and a camp side by side and checks each kind of
// drawing, including those a tile must not have.
TEST_F(WorldMapDataAreaLayerTest, ATileGetsTheDrawingsOfWhatStandsOnIt) {
    ValueMap shielded = city(100, 300, 10);
    shielded["is_guard"] = 1;
    ValueMap field{{"x", 102},
                   {"y", 302},
                   {"server_id", kDataAreaHome},
                   {"type", 5},
                   {"level", 4},
                   {"resource_tile_id", 300204},
                   {"occupied", GameUser::getInstance()->getId()}};
    ValueMap camp{{"x", 98}, {"y", 300}, {"server_id", kDataAreaHome}, {"type", 3}, {"level", 2}};
    show({shielded, field, camp});

    auto* picture = dynamic_cast<engine::Sprite*>(drawn(AreaKind::MainPicture, shielded));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), containers[0]);
    // The picture stands one row below the tile's own, at 301 instead of 300, and its depth is
    // worked out from that same row. Changing one without the other would sort it wrongly against
    // its neighbours.
    EXPECT_EQ(picture->getPosition(), MapViewArea::getViewPos(Vec3(100, 301, kDataAreaHome)));
    EXPECT_EQ(picture->getLocalZOrder(), getWorldZOrder(2002, Vec3(100, 301, kDataAreaHome)));
    // The node remembers the signature of the data it was drawn from. Comparing it later tells
    // whether a redraw is needed.
    EXPECT_EQ(picture->getDataId(), stored(shielded)->getClientSignature());

    // Level 10: two digits, one above the other.
    engine::Node* badge = drawn(AreaKind::LevelBadge, shielded);
    ASSERT_NE(badge, nullptr);
    // The badge's tag is the level and each digit's tag is the digit itself, which is how a reused
    // badge can tell what it shows.
    EXPECT_EQ(badge->getTag(), 10);
    ASSERT_NE(badge->getChildByTag(1), nullptr);
    EXPECT_EQ(badge->getChildByTag(1)->getPosition(), Vec2(40, 18));
    EXPECT_EQ(badge->getChildByTag(0)->getPosition(), Vec2(50, 24));

    auto* label = dynamic_cast<engine::Label*>(drawn(AreaKind::LabelText, shielded));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Godwin");
    engine::Node* background = drawn(AreaKind::LabelBackground, shielded);
    ASSERT_NE(background, nullptr);
    // The background is widened by scaling, so its visible width is size times scale. It leaves 30
    // points more than the text: a label of 90 needs 120.
    EXPECT_NEAR(background->getContentSize().width * background->getScaleX(), label->getContentSize().width + 30, 0.01);
    EXPECT_NE(drawn(AreaKind::Shield, shielded), nullptr);

    // The player's own field: the blue flag.
    auto* flag = dynamic_cast<engine::Sprite*>(drawn(AreaKind::OccupyMark, field));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("occupy_05.png"));
    EXPECT_EQ(drawn(AreaKind::LevelBadge, field)->getTag(), 4);
    // A single digit has its own place, roughly half way between the two places used for level 10.
    EXPECT_EQ(drawn(AreaKind::LevelBadge, field)->getChildByTag(4)->getPosition(), Vec2(46, 21));

    // A camp shows its picture and no level.
    EXPECT_NE(drawn(AreaKind::MainPicture, camp), nullptr);
    EXPECT_EQ(drawn(AreaKind::LevelBadge, camp), nullptr);
    EXPECT_EQ(drawn(AreaKind::OccupyMark, camp), nullptr);
}

// Covers the second source of pictures. A tile whose icon is in no loaded sheet uses the
// downloaded file, and its node goes to another container.
TEST_F(WorldMapDataAreaLayerTest, APictureOfNoSheetIsDrawnOnceItHasBeenDownloaded) {
    // A one-pixel picture, as the content server hands it over, in the downloads' folder.
    constexpr unsigned char kOnePixel[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
        0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01,
        0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    ASSERT_TRUE(ZEMFileUtil::createDirectory("image"));
    // The length is passed along because the data contains zero bytes, at which a plain string
    // would end.
    ASSERT_TRUE(ZEMFileUtil::saveFile("image/hoard_of_no_sheet.png", reinterpret_cast<const char*>(kOnePixel),
                                      sizeof(kOnePixel)));
    // The row links the tile to the file: the field below names id 399901, and this row's icon is
    // the file's name without folder and ending.
    TileDesc::table().add({{"id", 399901}, {"type", 0}, {"icon", "hoard_of_no_sheet"}, {"level", 1}});
    const ValueMap field{{"x", 102},  {"y", 302},   {"server_id", kDataAreaHome},
                         {"type", 5}, {"level", 1}, {"resource_tile_id", 399901}};
    // Makes sure the file is found before anything is drawn. Without this, a wrong folder would
    // look like a mistake in the drawing.
    ASSERT_TRUE(ImageDownloadController::isImageDownloaded("hoard_of_no_sheet", false));
    show({field});
    auto* picture = dynamic_cast<engine::Sprite*>(drawn(AreaKind::DownloadedPicture, field));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), containers[1]);
    // A tile has its picture from one source at a time, so there is no second one underneath.
    EXPECT_EQ(drawn(AreaKind::MainPicture, field), nullptr);
}

// Follows the same nodes through being drawn, pooled and drawn again, comparing pointers to prove
// that nothing was made anew.
TEST_F(WorldMapDataAreaLayerTest, DrawingsOfAnEmptiedTileArePooledAndReusedBeforeAnyIsMade) {
    const ValueMap first = city(100, 300, 12);
    show({first});
    engine::Node* picture = drawn(AreaKind::MainPicture, first);
    engine::Node* badge = drawn(AreaKind::LevelBadge, first);
    const size_t children = containers[0]->getChildren().size();

    // The data has to go before the notice is sent: the layer finds no tile under the id and gives
    // the drawings back.
    WorldDataManager::getInstance()->removeTileData(idOf(first));
    notify("world_map_tile_update", ValueMap{{"tile_id", idOf(first)}});
    EXPECT_EQ(drawn(AreaKind::MainPicture, first), nullptr);
    // A pooled node stays in its container and is merely hidden and moved to the origin. The count
    // of children therefore does not change when it is used again.
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(picture->getPosition(), Vec2());
    EXPECT_EQ(layer->drawings(AreaKind::MainPicture).pool.size(), 1u);
    // Only once: a second pass over the empty tile changes nothing.
    notify("world_map_tile_update", ValueMap{{"tile_id", idOf(first)}});
    // A node put in the pool twice could later be handed to two tiles, which would then fight over
    // its position.
    EXPECT_EQ(layer->drawings(AreaKind::MainPicture).pool.size(), 1u);

    // The next city takes the pooled nodes; the badge trades the digits of 12 for those of 13.
    const ValueMap second = city(104, 304, 13);
    show({second});
    EXPECT_EQ(drawn(AreaKind::MainPicture, second), picture);
    EXPECT_EQ(drawn(AreaKind::LevelBadge, second), badge);
    EXPECT_EQ(containers[0]->getChildren().size(), children);
    EXPECT_EQ(badge->getTag(), 13);
    // A digit left over from the old level would make three children, so the count matters as much
    // as the tags.
    EXPECT_EQ(badge->getChildren().size(), 2u);
    EXPECT_NE(badge->getChildByTag(3), nullptr);
    EXPECT_EQ(badge->getChildByTag(2), nullptr);

    // Unchanged data keeps the drawing untouched unless forced.
    TileData& tile = *stored(second);
    // The odd position is a marker: any redraw would put the picture back on its tile and wipe it
    // out.
    picture->setPosition(5, 5);
    layer->initDataSprite(tile, false);
    EXPECT_EQ(picture->getPosition(), Vec2(5, 5));
    // Any difference in the signature counts as new data. The redraw keeps the node the tile
    // already has and just sets it up afresh.
    tile.setClientSignature(tile.getClientSignature() + "+");
    layer->initDataSprite(tile, false);
    EXPECT_EQ(drawn(AreaKind::MainPicture, second), picture);
    EXPECT_NE(picture->getPosition(), Vec2(5, 5));
}

// The list of shown tiles runs from longest ago to most recent and is cut at 701. Bare ids without
// stored tiles are enough to fill it.
TEST_F(WorldMapDataAreaLayerTest, AtMostSevenHundredAndOneTilesKeepTheirDrawings) {
    for (int64_t id = 1; id <= 701; ++id) layer->addShowData(id);
    // Adding a known id moves it to the end instead of listing it twice, so the list stays at 701.
    layer->addShowData(1);
    EXPECT_EQ(layer->getShownTiles().back(), 1);
    EXPECT_EQ(layer->getShownTiles().size(), 701u);

    const ValueMap oldest = city(100, 300, 3);
    show({oldest});
    // These are 701 new ids, exactly a full list, so everything before them is pushed out, the
    // city included.
    for (int64_t id = 1000; id <= 1700; ++id) layer->addShowData(id);
    EXPECT_EQ(drawn(AreaKind::MainPicture, oldest), nullptr);
    // The mark makes the tile count as undrawn. Without it the unchanged signature could suggest
    // that there is nothing to do.
    EXPECT_EQ(stored(oldest)->getNeedRefresh(), 1);
    EXPECT_EQ(layer->getShownTiles().size(), 701u);
}

// Leaves a full screen of cities behind and checks that the cleanup takes back all their drawings
// but keeps a limited number of spare nodes.
TEST_F(WorldMapDataAreaLayerTest, AtRestTheTilesLeftBehindGiveTheirDrawingsBackAndThePoolsKeepAFewSpares) {
    // More cities than a pool keeps, in rows round the centre; one more near where the centre goes.
    std::vector<ValueMap> behind;
    // Eight columns two tiles apart and five rows four apart. For n = 13 that is x = 92 + 5 * 2 =
    // 102 and y = 280 + 1 * 4 = 284.
    for (int32_t n = 0; n < 40; ++n) behind.push_back(city(92 + n % 8 * 2, 280 + n / 8 * 4, 5));
    show(behind);
    const ValueMap ahead = city(140, 300, 7);
    const size_t children = containers[0]->getChildren().size();
    ASSERT_EQ(children, behind.size());

    // The area reaches 12 columns to each side, so it now begins at x = 128, and the last of the
    // cities stands at 106.
    EXPECT_TRUE(layer->screenCenterMoveTo(Vec3(kDataAreaCentre.x + 40, kDataAreaCentre.y, kDataAreaHome)));
    show({ahead});
    // Called by hand, standing in for the moment when the map comes to rest.
    layer->giveBackUnusedDrawings();
    EXPECT_EQ(layer->getShownTiles(), std::vector<int64_t>{idOf(ahead)});
    EXPECT_NE(drawn(AreaKind::MainPicture, ahead), nullptr);
    for (const ValueMap& tile : behind) {
        ASSERT_EQ(drawn(AreaKind::MainPicture, tile), nullptr);
        ASSERT_EQ(drawn(AreaKind::LevelBadge, tile), nullptr);
        // Drawn again from scratch when the centre comes back.
        ASSERT_EQ(stored(tile)->getNeedRefresh(), 1);
    }
    for (const AreaKind kind : {AreaKind::MainPicture, AreaKind::LevelBadge}) {
        EXPECT_EQ(layer->drawings(kind).pool.size(), WorldMapDataAreaLayer::kSparesPerKind);
    }
    // One picture in use and the spares. The surplus nodes left the container for good and were
    // not just hidden.
    EXPECT_EQ(containers[0]->getChildren().size(), 1 + WorldMapDataAreaLayer::kSparesPerKind);

    // Back home the spares serve first, and the rest is made anew.
    EXPECT_TRUE(layer->screenCenterMoveTo(kDataAreaCentre));
    show(behind);
    // There were fewer spares than cities, so all of them are in use again.
    EXPECT_TRUE(layer->drawings(AreaKind::MainPicture).pool.empty());
    // The one extra picture belongs to the city ahead, which no cleanup has taken back since the
    // centre returned.
    EXPECT_EQ(containers[0]->getChildren().size(), 1 + behind.size());
    for (const ValueMap& tile : behind) ASSERT_NE(drawn(AreaKind::MainPicture, tile), nullptr);
}

// Follows a monster's animation status from rest (1) through attack (2) to death (3) and back to
// none (0), with updates arriving in the middle of the fight.
TEST_F(WorldMapDataAreaLayerTest, AMonsterPlaysItsAttackThroughARedrawAndDiesOnce) {
    const ValueMap wolf = monster(100, 300, 0, 0);
    show({wolf});
    EXPECT_EQ(drawn(AreaKind::MonsterArmature, wolf), nullptr);

    ValueMap alive = monster(100, 300, 500, 0);
    // The same tile is drawn again with health, which shows that the empty result before came from
    // the missing health and not from the tile.
    show({alive});
    auto* armature = dynamic_cast<ArmatureWidget*>(drawn(AreaKind::MonsterArmature, alive));
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getTag(), 400103);
    auto* widget = dynamic_cast<engine::Widget*>(drawn(AreaKind::MonsterWidget, alive));
    ASSERT_NE(widget, nullptr);
    // No maximum: no health rather than a division by zero.
    EXPECT_EQ(ui_get_child_loadingbar(widget, "ProgressBar_100")->getPercent(), 0);
    const int64_t id = idOf(alive);
    EXPECT_EQ(WorldController::getInstance()->getTileAnimationStatus(id), 1);

    // An attack for a tile without a monster changes nothing.
    notify(note::kUiMonsterWillPlayAttack, ValueMap{{"id", idOf(city(90, 300, 1))}});
    // The tile named has no monster, so no status may be left behind for it; a later monster there
    // would start out fighting.
    EXPECT_EQ(WorldController::getInstance()->getTileAnimationStatus(idOf(city(90, 300, 1))), 0);

    notify(note::kUiMonsterWillPlayAttack, ValueMap{{"id", id}});
    EXPECT_EQ(WorldController::getInstance()->getTileAnimationStatus(id), 2);
    // A redraw from scratch, as a map update brings, keeps the fighting figure and its movement.
    ASSERT_TRUE(stored(alive)->getClearWhenAdd());
    stored(alive)->setNeedRefresh(1);
    layer->doUpdateMapData(Vec3(100, 300, kDataAreaHome));
    EXPECT_EQ(drawn(AreaKind::MonsterArmature, alive), armature);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementName(), "attack");
    EXPECT_EQ(WorldController::getInstance()->getTileAnimationStatus(id), 2);
    alive["health"] = 400;
    alive["health_max"] = 800;
    // New numbers arrive while the attack plays. The health bar moves to 400 of 800, which is 50
    // percent, but the figure and its status stay as they are.
    show({alive});
    EXPECT_EQ(drawn(AreaKind::MonsterArmature, alive), armature);
    EXPECT_EQ(WorldController::getInstance()->getTileAnimationStatus(id), 2);
    EXPECT_EQ(ui_get_child_loadingbar(widget, "ProgressBar_100")->getPercent(), 50);

    notify(note::kUiMonsterWillPlayDead, ValueMap{{"id", id}});
    EXPECT_EQ(WorldController::getInstance()->getTileAnimationStatus(id), 3);
    // Only the end of the dying animation removes the tile from the store and its nodes from the
    // map. The notice before it merely started that animation.
    notify(note::kUiMonsterDidPlayDead, ValueMap{{"id", id}});
    EXPECT_EQ(stored(alive), nullptr);
    EXPECT_EQ(drawn(AreaKind::MonsterArmature, alive), nullptr);
    EXPECT_EQ(drawn(AreaKind::MonsterWidget, alive), nullptr);
    EXPECT_EQ(WorldController::getInstance()->getTileAnimationStatus(id), 0);
}

// A tall figure covers part of the tile behind it. The touch has to go to what the player sees
// there, and to the tile itself where the figure does not reach.
TEST_F(WorldMapDataAreaLayerTest, AMonsterTakesTheTouchOnItsFigureWhereItReachesOverTheTileBehind) {
    ValueMap camp = city(100, 298, 1);
    camp["type"] = 4;
    const ValueMap wolf = monster(100, 300, 500, 1000);
    show({camp, wolf});
    const auto* figure = dynamic_cast<ArmatureWidget*>(drawn(AreaKind::MonsterArmature, wolf));
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->getArmature(), nullptr);
    // Converts through the monsters' container, because touches come in world coordinates while
    // tile positions are relative to the map.
    const auto worldPoint = [&](Vec3 tile) {
        return containers[7]->convertToWorldSpace(MapViewArea::getViewPos(tile));
    };
    // The wolf's head stands over the middle of the field behind it, which the finger's tile would be.
    const Vec2 behind = worldPoint(Vec3(100, 298.6f, kDataAreaHome));
    // Checks the assumption first: if the artwork were smaller, the point would miss the figure
    // and the next check would fail for another reason.
    ASSERT_TRUE(figure->getArmature()->containsWorldPoint(behind));
    const engine::Touch onHead(behind);
    EXPECT_EQ(layer->getMonsterTileAt(&onHead), std::optional(Vec3(100, 300, kDataAreaHome)));
    // Clear of the figure the tile under the finger keeps the touch.
    const engine::Touch onField(worldPoint(Vec3(100, 297.6f, kDataAreaHome)));
    EXPECT_EQ(layer->getMonsterTileAt(&onField), std::nullopt);

    // A dead monster's figure no longer takes it.
    ValueMap dead = wolf;
    dead["health"] = 0;
    // Goes straight to the store without a notice, so the figure is still drawn. The answer
    // therefore has to come from the stored health and not from what is on screen.
    WorldDataManager::getInstance()->addTileDatas({{"map_data", ValueVector{Value(dead)}}});
    EXPECT_EQ(layer->getMonsterTileAt(&onHead), std::nullopt);
}

TEST_F(WorldMapDataAreaLayerTest, ABuffEffectStaysWhileTheBuffLastsAndGoesWhenItEnds) {
    ValueMap wolf = monster(100, 300, 500, 1000);
    // In whole seconds, as the server sends it.
    wolf["attack_buff_endtime"] = server_timestamp() / 1000 + 4;
    show({wolf});
    auto* widget = dynamic_cast<engine::Widget*>(drawn(AreaKind::MonsterWidget, wolf));
    ASSERT_NE(widget, nullptr);
    engine::Widget* panel = ui_get_child_widget(widget, "Panel_1");
    std::vector<engine::Node*> shown;
    // Looks once a second. The first three looks fall within the buff and the last two well after
    // it; those between are left unchecked because the exact end depends on the rounding.
    for (int second = 0; second < 7; ++second) {
        seconds(1);
        shown.push_back(panel->getChildByTag(WorldMapDataAreaLayer::kBuffEffectTag));
    }
    // One effect for the whole buff, not one every other second.
    ASSERT_NE(shown[0], nullptr);
    // Comparing the pointers matters: an effect taken away and made again each time would also be
    // present at every look.
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(shown[2], shown[0]);
    EXPECT_EQ(shown[5], nullptr);
    EXPECT_EQ(shown[6], nullptr);
}

TEST_F(WorldMapDataAreaLayerTest, AWonderLabelSaysItsState) {
    struct Case {
        int32_t status, level;
        // Milliseconds from the end of the current phase to the close of the wonder; a negative
        // value puts the close before that end.
        int64_t closeIn;
        const char* starts;
    };
    // Status 3 depends on more than the status. Level 1 is open to all, level 2 is a contest, and
    // level 3 is a contest when the close lies ten minutes after the phase's end but a battle when
    // it lies ten minutes before.
    const Case cases[] = {
        {1, 2, 0, "Next phase in"},          {2, 1, 0, "Next phase in"},   {2, 3, 0, "Next phase in"},
        {3, 1, 0, "Open to every alliance"}, {3, 2, 0, "Contest ends in"}, {3, 3, 600000, "Contest ends in"},
        {3, 3, -600000, "Battle ends in"},   {4, 2, 0, "Battle ends in"},
    };
    for (const Case& entry : cases) {
        const int64_t now = server_timestamp();
        ValueMap wonder{{"x", 100},
                        {"y", 300},
                        {"server_id", kDataAreaHome},
                        {"type", 15},
                        {"level", entry.level},
                        {"sopid", 2},
                        {"wonder_status", entry.status},
                        {"wonder_status_time", now + 3600000},
                        {"wonder_close_time", now + 3600000 + entry.closeIn},
                        {"occupied_alliance", "a1"},
                        {"alliance_short_name", "KNT"},
                        {"alliance_name", "Knights"}};
        show({wonder});
        // The label's text is brought up to date as time passes, so it is read after a second and
        // not straight after drawing.
        seconds(1);
        auto* label = dynamic_cast<engine::Widget*>(drawn(AreaKind::WonderLabel, wonder));
        ASSERT_NE(label, nullptr);
        const std::string text = ui_get_child_text(label, "Label_font")->getString();
        EXPECT_TRUE(text.starts_with(entry.starts)) << entry.status << "/" << entry.level << ": " << text;
        // The owner's name is checked from status 2 on; for status 1 nothing is said about it
        // here.
        if (entry.status >= 2) EXPECT_EQ(ui_get_child_text(label, "Label_name")->getString(), "(KNT)Knights");
    }
}

// The same capture flag gives two layouts: the hero's mark alone, or the mark as a small part of a
// bigger one when the city has camps too.
TEST_F(WorldMapDataAreaLayerTest, ACaptureMarkStandsForHeroesCampsAndTitles) {
    ValueMap heroes = city(100, 300, 5);
    heroes["has_capture"] = 1;
    ValueMap camped = city(104, 304, 5);
    camped["has_capture"] = 1;
    camped["user_camp_ids"] = ValueVector{1};
    show({heroes, camped});

    engine::Node* mark = drawn(AreaKind::CaptureMark, heroes);
    ASSERT_NE(mark, nullptr);
    // With heroes alone the mark floats 196 points above the picture's place; the combined mark
    // needs 223.
    EXPECT_EQ(mark->getPosition(), MapViewArea::getViewPos(Vec3(100, 301, kDataAreaHome)) + Vec2(0, 196));
    ASSERT_EQ(mark->getChildren().size(), 1u);
    EXPECT_EQ(mark->getChildren().front()->getOpacity(), 255);

    engine::Node* both = drawn(AreaKind::CaptureMark, camped);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->getPosition(), MapViewArea::getViewPos(Vec3(104, 305, kDataAreaHome)) + Vec2(0, 223));
    // In the combined mark the hero's part is found by its tag and sits at an offset, while the
    // simple mark has it as its sole child.
    engine::Node* hero = both->getChildByTag(2729);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getPosition(), Vec2(44, 36));
}

TEST_F(WorldMapDataAreaLayerTest, TheSearchPointerMarksALoadedResultAndOpensItOnce) {
    SceneLayerFactory<SceneWorldMap>::use<StandInWorldMap>();
    engine::Ref<MainScene> main = add(MainScene::create());
    const ValueMap found = city(100, 300, 5);
    show({found});
    // This is the store's own result object, so filling it in here is enough; the notice that
    // follows carries no data.
    auto result = WorldDataManager::getInstance()->getSearchResult();
    result->setPosX(100);
    result->setPosY(300);
    result->setServerId(kDataAreaHome);
    // Asks for the result to be opened by itself. The wish is used up by the first notice, so the
    // second finds the pointer in place and sends no click.
    result->setIsNeedOpenAuto(true);
    posted.start();
    notify(note::kSearchInfoBack);
    engine::Node* pointer = layer->getSearchPointer();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->getParent(), containers[9]);
    // Taking the posted names empties the recorder, so each call counts the clicks since the last
    // one.
    auto clicks = [&] { return std::ranges::count(posted.take(), std::string(note::kUiWorldTileClicked)); };
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(posted.paramsOf(note::kUiWorldTileClicked),
              Value(ValueMap{{"x", 100}, {"y", 300}, {"server_id", kDataAreaHome}}));
    notify(note::kSearchInfoBack);
    EXPECT_EQ(layer->getSearchPointer(), pointer);
    EXPECT_EQ(clicks(), 0);

    // Hidden while its tile is not loaded, shown again once it is.
    WorldDataManager::getInstance()->removeTileData(idOf(found));
    // No notice is sent here. The pointer checks by itself, as time passes, whether its tile is in
    // the store.
    seconds(1);
    EXPECT_FALSE(pointer->isVisible());
    show({found});
    seconds(1);
    EXPECT_TRUE(pointer->isVisible());

    notify(note::kHideSearchPointer);
    // Hiding on request removes the pointer altogether, unlike the wait for a missing tile, which
    // keeps the node and makes it invisible.
    EXPECT_EQ(layer->getSearchPointer(), nullptr);
    EXPECT_EQ(containers[9]->getChildren().size(), 0u);
    main->removeFromParent();
}

}  // namespace
