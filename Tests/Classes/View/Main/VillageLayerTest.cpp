/*
 * Builds the city map from the shared building data and checks its tiles, depths, sprites, camera,
 * modes and touches. The fixture fills the city first, because the layer reads it on creation;
 * later changes arrive through notifications, or are picked up by the sprites within a few frames.
 * A bare layer suits what is built at creation, while a layer made by a main scene is needed where
 * building notifications must take effect. Commands sent to the server are read from a log that
 * empties when read, so tests clear it before the step they measure.
 */
#include "Classes/View/Main/VillageLayer.h"

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingPosition.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Building/Ring/BuildingOperateLayer.h"
#include "Classes/View/Main/VillageGuideAnimationLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Widget/Village/BuildingLevel.h"
#include "Classes/View/Widget/Village/BuildingPositionSprite.h"
#include "Classes/View/Widget/Village/BuildingShapeSprite.h"
#include "Classes/View/Widget/Village/BuildingSprite.h"
#include "Classes/View/Widget/Village/VillageScrollView.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/ImageView.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/RequestCases.h"

using engine::Vec2;

namespace {

// Building types, passed as "itemid" in the rows below. They are not the ids of single buildings,
// which are the small numbers the tests choose and the keys of the layer's sprite map.
constexpr int32_t kVillageHeadquarters = 100000;
constexpr int32_t kWall = 101700;
constexpr int32_t kAcademy = 100100;
constexpr int32_t kFarm = 101800;

// A tap on a building scores the click; the reply carries nothing.
const test::RequestCases kCityViewRequests({
    {"et", [] { WorldManager::getInstance()->doGetScoreClickVillageBuilding(kVillageHeadquarters); }, {}, "-"},
});

// Makes one row of city data. Adding a row whose id is already in the city updates that building,
// which is how the tests raise a level or change a status. A status of -1 stands for a building
// that is not up yet.
ValueMap building(int32_t id, int32_t type, int32_t pos, int32_t level, int32_t status = 0) {
    return {{"id", id}, {"itemid", type}, {"pos", pos}, {"level", level}, {"status", status}, {"uid", "u1"}};
}

class VillageLayerTest : public test::GameViewTest {
protected:
    // Runs before the test body, so a layer created there finds these three. The wall is drawn as
    // separate pieces, so the sprite map starts with two entries, 1 and 3, and not three.
    VillageLayerTest() {
        city()->addBuilding(building(1, kVillageHeadquarters, 1, 3));
        city()->addBuilding(building(2, kWall, 2, 2));
        city()->addBuilding(building(3, kAcademy, 4, 1));
    }

    static BuildingDataManager* city() { return BuildingDataManager::getInstance(); }

    /// The city as the main scene makes it, in a scene of its own.
    VillageLayer* mainCity() {
        MainScene* main = add(MainScene::create());
        auto* layer = dynamic_cast<VillageLayer*>(main->createVillageLayer());
        // The cast is needed because the main scene hands the layer back under another type.
        // EXPECT is used since ASSERT cannot return from a function with a result; a caller that
        // goes on would get null.
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    /// The middle of a sprite's picture, on the screen.
    static Vec2 middleOf(engine::Node* sprite) {
        const engine::Size size = sprite->getContentSize();
        // Half the width but a third of the height, so the point lies low in the picture. The tap
        // tests use it as the place to touch.
        return sprite->convertToWorldSpace({size.width / 2, size.height / 3});
    }
    /// Sends the commands since the last look, counting one of them.
    long sentCount(const std::string& command) {
        // Reading the log empties it, so two calls in a row count separate stretches of time.
        const std::vector<std::string> sent = takeCommands();
        return std::count(sent.begin(), sent.end(), command);
    }
    /// The city alone, outside a main scene: it builds everything but ignores the building notifications.
    VillageLayer* bareCity() { return add(VillageLayer::create()); }
};

TEST_F(VillageLayerTest, TheMapIsSixTilesUnderTheLayersInTheirOrder) {
    VillageLayer* layer = bareCity();
    ASSERT_NE(layer, nullptr);
    const auto& tiles = layer->getBackgroundTiles();
    ASSERT_EQ(tiles.size(), 6u);
    // Two rows of three: 11..13 at the bottom, 14..16 above them.
    const engine::Size tile = tiles.at(11)->getContentSize();
    // With a width of zero the horizontal position checks below would hold even if the tiles lay
    // on top of each other.
    ASSERT_GT(tile.width, 0);
    EXPECT_EQ(tiles.at(11)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(tiles.at(13)->getPosition(), Vec2(2 * tile.width, 0));
    EXPECT_EQ(tiles.at(14)->getPosition(), Vec2(0, tile.height));
    EXPECT_EQ(tiles.at(16)->getPosition(), Vec2(2 * tile.width, tile.height));
    // The map's size follows from the tiles, three across and two up, and is not a number of its
    // own.
    EXPECT_EQ(layer->getScrollView()->getContentSize(), engine::Size(3 * tile.width, 2 * tile.height));
    for (const auto& [n, image] : tiles) EXPECT_EQ(image->getParent(), layer->getBackgroundNode()) << n;

    const std::pair<engine::Node*, int32_t> layers[] = {
        {layer->getBackgroundNode(), 10}, {layer->getLowerAnimationNode(), 11}, {layer->getMiddleAnimationNode(), 12},
        {layer->getBuildingNode(), 13},   {layer->getUpperAnimationNode(), 14}, {layer->getTopNode(), 1300000000}};
    // The nodes share the map's size as well as its order, so a point on the map has the same
    // coordinates in whichever of them a sprite is placed.
    for (const auto& [node, order] : layers) {
        ASSERT_NE(node, nullptr) << order;
        EXPECT_EQ(node->getLocalZOrder(), order);
        EXPECT_EQ(node->getContentSize(), layer->getScrollView()->getContentSize());
    }
    // Without the mountains the background is a child of the view itself.
    EXPECT_EQ(layer->getMountainNode(), nullptr);
    EXPECT_EQ(layer->getBackgroundNode()->getParent(), layer->getScrollView()->getContainer());
    EXPECT_GE(layer->getMinScale(), 0.6f);
    // The city opens zoomed out as far as it may go, which is why later tests must move the view
    // before they tap a building.
    EXPECT_EQ(layer->getScrollView()->getZoomScale(), layer->getMinScale());
}

// The ground tiles out of view let their pixels go while the city rests; a touch reads them again in the background,
// before a drag can bring them into view.
TEST_F(VillageLayerTest, ATouchReadsTheGroundThatLetItsPixelsGoAhead) {
    VillageLayer* layer = mainCity();
    // Rests for more than twice the patience time, long enough for tiles out of view to pass the
    // limit.
    seconds(engine::TextureCache::kPixelPatience * 2.2f);
    std::vector<engine::Texture*> gone;
    for (const auto& [n, image] : layer->getBackgroundTiles()) {
        engine::Texture* texture = image->getSpriteFrame()->getTexture();
        if (texture->hasLetPixelsGo()) gone.push_back(texture);
    }
    // Without this check the loop after the touch could run over an empty list and pass without
    // testing anything.
    ASSERT_FALSE(gone.empty());

    touch(engine::TouchPhase::Began, {300, 500});
    // The reading happens in the background; waiting for it and then running frames keeps the
    // result from depending on the speed of the machine.
    engine::TextureCache::getInstance()->waitForAsyncLoads();
    frames();
    for (const engine::Texture* texture : gone) EXPECT_TRUE(texture->hasWaitingPixels()) << texture->getFile();
    touch(engine::TouchPhase::Ended, {300, 500});
}

TEST_F(VillageLayerTest, LowerOnTheMapIsDrawnInFront) {
    VillageLayer* layer = bareCity();
    for (const auto& [id, plot] : layer->getPlotSprites()) {
        const auto row = BuildingConfigManager::getInstance()->getBuildingPosition(id);
        // Subtracting the height turns lower into nearer: a plot at y 1500 gets an order 150
        // higher than one at y 1650 and is drawn over it.
        EXPECT_EQ(plot->getLocalZOrder(), VillageLayer::kDepthBase - row->getY()) << id;
        EXPECT_EQ(plot->getParent(), layer->getBuildingNode());
    }
    for (const auto& [id, sprite] : layer->getBuildingSprites()) {
        // The depth is looked up through the building's plot and not through the sprite, so a
        // building and its plot must agree.
        const auto row = BuildingConfigManager::getInstance()->getBuildingPosition(city()->getBuilding(id)->getPos());
        EXPECT_EQ(sprite->getLocalZOrder(), VillageLayer::kDepthBase - row->getY()) << id;
    }
    for (BuildingShapeSprite* piece : layer->getWallSprites()) {
        // Wall pieces have no plot row, so their own position gives the depth, cut to a whole
        // number as the order is an integer.
        EXPECT_EQ(piece->getLocalZOrder(), VillageLayer::kDepthBase - static_cast<int32_t>(piece->getPositionY()));
    }
    // The headquarters (y 1500) stands behind the academy (plot 4, y 1650 - 150 * ... lower) or in front by y.
    BuildingSprite* headquarters = layer->getBuildingSprites().at(1);
    BuildingSprite* academy = layer->getBuildingSprites().at(3);
    // Compares the two orders with the two heights, so the check does not depend on which of the
    // buildings stands lower in the config.
    EXPECT_EQ(headquarters->getLocalZOrder() > academy->getLocalZOrder(),
              headquarters->getPositionY() < academy->getPositionY());
}

TEST_F(VillageLayerTest, APlotShowsItsBuildingToComeOnlyWhileNothingStandsThere) {
    // The academy stands on its plot (4); the plots of the next two are empty, but for a building that is not up yet.
    city()->addBuilding(building(4, 100400, 6, 1, -1));
    VillageLayer* layer = bareCity();
    BuildingPositionSprite* academy = layer->getPlotSprites().at(4);
    BuildingPositionSprite* empty = layer->getPlotSprites().at(5);
    BuildingPositionSprite* notUpYet = layer->getPlotSprites().at(6);
    // The plots set their opacity while the scene runs, not at creation, so some frames must pass
    // before it is read.
    frames(10);
    EXPECT_EQ(academy->getOpacity(), 0);
    EXPECT_EQ(empty->getOpacity(), 180);
    EXPECT_EQ(notUpYet->getOpacity(), 180);
    // The academy's plot still takes its taps, which go to the academy.
    EXPECT_TRUE(academy->isVisible());

    // No notification follows this line. The plot notices the new building by itself within ten
    // frames and hides its preview, while plot 6, whose building still has status -1, keeps it.
    city()->addBuilding(building(5, 100200, 5, 1));
    frames(10);
    EXPECT_EQ(empty->getOpacity(), 0);
    EXPECT_EQ(notUpYet->getOpacity(), 180);
}

TEST_F(VillageLayerTest, AFixedDepthOfAPlotWinsOverItsHeight) {
    auto row = BuildingConfigManager::getInstance()->getBuildingPosition(4);
    // The layer sees this change because the manager hands out its own row and not a copy. It has
    // to be made before the city is built, as the depths are set then.
    row->setZorder(5);
    VillageLayer* layer = bareCity();
    EXPECT_EQ(layer->getBuildingSprites().at(3)->getLocalZOrder(), VillageLayer::kDepthBase - 5);
    // Sets the row back to -1, so that the fixed depth of 5 does not stay in the shared config.
    row->setZorder(-1);
}

TEST_F(VillageLayerTest, EveryBuildingHasASpriteAndEveryPlotOne) {
    VillageLayer* layer = bareCity();
    EXPECT_EQ(layer->getPlotSprites().size(), BuildingConfigManager::getInstance()->getBuildingPositions().size());
    // The wall is pieces; the other two are sprites under their ids, at their plots, with their level.
    ASSERT_EQ(layer->getBuildingSprites().size(), 2u);
    BuildingSprite* headquarters = layer->getBuildingSprites().at(1);
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(1);
    // The sprite stands on its plot with the middle of its bottom edge, so the plot's coordinates
    // mark the building's foot and the picture rises above them.
    EXPECT_EQ(headquarters->getMapPosition(), Vec2(plot->getX(), plot->getY()));
    EXPECT_EQ(headquarters->getAnchorPoint(), engine::anchors::kMiddleBottom);
    // The data index carries the building's id, the same number the sprite map uses as its key.
    EXPECT_EQ(headquarters->getDataIndex(), 1);
    ASSERT_NE(headquarters->getSpriteFrame(), nullptr);
    EXPECT_GT(headquarters->getContentSize().width, 100);
    ASSERT_NE(headquarters->getLevelBadge(), nullptr);

    const auto wall = BuildingConfig::getBuildingConfig(kWall, 2);
    ASSERT_NE(wall, nullptr);
    // The wall's shape is a list such as "a;10;20|b;30;40": bars part the pieces, and each piece
    // gives its picture, x and y. That text would make two pieces, at (10, 20) and (30, 40).
    const std::vector<std::string> items = string_split(wall->getShape(), "|");
    ASSERT_EQ(layer->getWallSprites().size(), items.size());
    for (size_t n = 0; n < items.size(); ++n) {
        const std::vector<std::string> parts = string_split(items[n], ";");
        EXPECT_EQ(layer->getWallSprites()[n]->getDataId(), parts[0]) << n;
        EXPECT_EQ(layer->getWallSprites()[n]->getPosition(), Vec2(string_to_long(parts[1]), string_to_long(parts[2])));
    }
}

TEST_F(VillageLayerTest, ABuildingWithoutItsPictureOrRowsIsLeftOut) {
    // A level whose picture no sheet has, a type without a description, and a building on a missing plot.
    ASSERT_NE(BuildingConfig::getBuildingConfig(kFarm, 1), nullptr);
    // Adds a level 21 for the farm whose picture does not exist, so building 4 has a valid config
    // row and fails on the picture alone.
    BuildingConfig::addBuildingConfig({{"id", 999001}, {"type", kFarm}, {"level", 21}, {"shape", "no_such_picture"}});
    city()->addBuilding(building(4, kFarm, 51, 21));
    city()->addBuilding(building(5, 100700, 52, 1));
    city()->addBuilding(building(6, kFarm, 9999, 1));
    // The fourth case has a good type, plot and level; it is left out because its status is -1.
    city()->addBuilding(building(7, kFarm, 53, 1, -1));
    VillageLayer* layer = bareCity();
    // The two sprites of the fixture must still be there: one bad row may not stop the others from
    // being built.
    EXPECT_EQ(layer->getBuildingSprites().size(), 2u);
    for (const int32_t skipped : {4, 5, 6, 7}) EXPECT_FALSE(layer->getBuildingSprites().contains(skipped)) << skipped;
}

TEST_F(VillageLayerTest, TheSpritesFollowTheCityAsItGrows) {
    VillageLayer* layer = mainCity();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getBuildingSprites().size(), 2u);
    // Kept just to compare addresses later. The update may destroy this sprite, so it must not be
    // used after the notification.
    BuildingSprite* before = layer->getBuildingSprites().at(3);
    const std::string firstFrame = BuildingController::getBuildingImage(*city()->getBuilding(3));

    // A new farm is built, and the academy grows past its first stage.
    city()->addBuilding(building(4, kFarm, 51, 1));
    // The same id with level 12 instead of 1, so this updates building 3 and adds no new one.
    city()->addBuilding(building(3, kAcademy, 4, 12));
    notify("building_updated");
    ASSERT_EQ(layer->getBuildingSprites().size(), 3u);
    EXPECT_TRUE(layer->getBuildingSprites().contains(4));
    BuildingSprite* after = layer->getBuildingSprites().at(3);
    // The growth is shown by a new sprite object under the same id. Code that holds a sprite
    // pointer across an update must fetch it again by id.
    EXPECT_NE(after, before);
    EXPECT_NE(BuildingController::getBuildingImage(*city()->getBuilding(3)), firstFrame);
    EXPECT_EQ(after->getSpriteFrame(),
              villageFrame(BuildingController::getBuildingImage(*city()->getBuilding(3)) + ".png"));

    // Outside a main scene the notifications change nothing.
    VillageLayer* bare = bareCity();
    // The bare city was created with buildings 1, 3 and 4 to show and stays at three sprites; the
    // main scene's city hears the message and goes to four.
    city()->addBuilding(building(5, kFarm, 52, 1));
    notify("building_updated");
    EXPECT_EQ(bare->getBuildingSprites().size(), 3u);
    EXPECT_EQ(layer->getBuildingSprites().size(), 4u);
}

TEST_F(VillageLayerTest, ABusyBuildingShowsItsHammerUntilTheQueueEnds) {
    city()->addBuilding(building(3, kAcademy, 4, 2, Building::kUpgrading));
    // The queue row points to the building through "building_id". Both rows are in place before
    // the city is made, so the sprite has its hammer from the start.
    city()->addBuildingQueue({{"id", 11}, {"building_id", 3}, {"status", 1}, {"type", 0}});
    VillageLayer* layer = bareCity();
    BuildingSprite* academy = layer->getBuildingSprites().at(3);
    ASSERT_NE(academy->getHammer(), nullptr);
    // The hammer hangs in the top node, above all buildings, so it is not a child of its sprite
    // and has to be removed separately. The fence belongs to the sprite itself.
    EXPECT_EQ(academy->getHammer()->getParent(), layer->getTopNode());
    EXPECT_EQ(academy->getHammer()->getDataIndex(), 11);
    ASSERT_NE(academy->getFence(), nullptr);
    EXPECT_EQ(academy->getFence()->getParent(), academy);

    // The same queue id now has status 0. The building's own row still says it is upgrading, so it
    // is the end of the queue that takes the hammer and the fence away, without any notification.
    city()->addBuildingQueue({{"id", 11}, {"building_id", 3}, {"status", 0}, {"type", 0}});
    frames(10);
    EXPECT_EQ(academy->getHammer(), nullptr);
    EXPECT_EQ(academy->getFence(), nullptr);
}

TEST_F(VillageLayerTest, TheLevelBadgeShowsTheDigits) {
    BuildingLevel* one = BuildingLevel::create(7, true);
    BuildingLevel* two = BuildingLevel::create(12, false);
    add(one);
    add(two);
    // The digits are the children of the badge's first child, so the order in which the badge adds
    // its parts matters here.
    auto digits = [](BuildingLevel* badge) { return badge->getChildren().front()->getChildren(); };
    ASSERT_EQ(digits(one).size(), 1u);
    EXPECT_EQ(digits(one)[0]->getPosition(), Vec2(45, 12));
    ASSERT_EQ(digits(two).size(), 2u);
    // Two digits are spread around the place of a single one and climb to the right: the second
    // lies 15 further across and 8 higher than the first.
    EXPECT_EQ(digits(two)[0]->getPosition(), Vec2(37, 9));
    EXPECT_EQ(digits(two)[1]->getPosition(), Vec2(52, 17));
    EXPECT_TRUE(one->getUpgradeArrow()->isVisible());
    EXPECT_FALSE(two->getUpgradeArrow()->isVisible());
}

TEST_F(VillageLayerTest, TheBackgroundNameIsFilledInAndNeverReadAsAFormat) {
    const std::pair<const char*, const char*> cases[] = {
        {"city_%d", "city_12"}, {"%d_city", "12_city"}, {"city", "city"},
        {"%s%n_%d", "%s%n_12"}, {"a_%d_%d", "a_12_%d"},
    };
    // Just the first %d is replaced and other percent signs are kept as plain text. A name from
    // the config can therefore never make a formatting call read arguments that were not passed.
    for (const auto& [format, name] : cases) EXPECT_EQ(VillageLayer::backgroundTileName(format, 12), name) << format;
}

TEST_F(VillageLayerTest, OffsetsStayWithinTheMapAtEveryScale) {
    VillageScrollView* view = VillageScrollView::create(engine::Size(640, 900));
    add(view);
    view->setContentSize({4200, 2400});
    view->setMinScale(0.4f);
    view->setMaxScale(1);
    struct Case {
        Vec2 offset;
        float scale;
        Vec2 kept;
    };
    // An offset may run from the view's size minus the scaled map's size up to 0. At scale 0.5 the
    // map is 2100 by 1200, so the least offset is (640 - 2100, 900 - 1200) = (-1460, -300);
    // (-5000, -3000) is raised to that, and (-300, -200) is kept.
    const Case cases[] = {
        {{100, 50}, 1, {0, 0}},
        {{-5000, -3000}, 1, {640 - 4200, 900 - 2400}},
        {{-5000, -3000}, 0.5f, {640 - 2100, 900 - 1200}},
        {{-300, -200}, 0.5f, {-300, -200}},
        {{-2000, 10}, 0.4f, {640 - 1680, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(view->validOffset(c.offset, c.scale), c.kept);
    // The setter applies the same limits at scale 1: x is raised to -3560 and y lowered to 0.
    view->setContentOffset({-9000, 400});
    EXPECT_EQ(view->getContentOffset(), Vec2(640 - 4200, 0));
    // Resting exactly on an edge already counts as out of the boundary; a point well inside does
    // not.
    EXPECT_TRUE(view->isOutOfBoundary());
    view->setContentOffset({-100, -100});
    EXPECT_FALSE(view->isOutOfBoundary());
}

TEST_F(VillageLayerTest, DraggingAndPinchingKeepTheCityOnTheScreen) {
    VillageLayer* layer = mainCity();
    engine::PanZoomView* view = layer->getScrollView();
    view->setTouchEnabled(true);
    // The offset is never positive and never below the least one for the current scale. The
    // hundredth allows for rounding in the float arithmetic.
    auto inside = [&] {
        const Vec2 offset = view->getContentOffset();
        const Vec2 least = view->minContainerOffset();
        return offset.x <= 0.01f && offset.y <= 0.01f && offset.x >= least.x - 0.01f && offset.y >= least.y - 0.01f;
    };
    for (const auto& [from, to] : {std::pair{Vec2(100, 500), Vec2(600, 900)}, std::pair{Vec2(600, 300), Vec2(0, 200)},
                                   std::pair{Vec2(300, 900), Vec2(300, 200)}}) {
        // Six drags in a row push far past the map's edge in that direction, and the second that
        // follows gives the view time to settle.
        for (int n = 0; n < 6; ++n) drag(from, to);
        seconds(1);
        EXPECT_TRUE(inside()) << view->getContentOffset().x << "," << view->getContentOffset().y;
    }
    // Asks for the map's corner at a scale far below the smallest allowed, so place and scale must
    // both be limited during the same movement.
    layer->centerMoveToAndChangeScaleInDuration({0, 0}, 0.1f, 0.2f);
    seconds(0.5f);
    EXPECT_TRUE(inside());
    EXPECT_GE(view->getZoomScale(), layer->getMinScale() - 0.01f);
}

TEST_F(VillageLayerTest, ThePickedBuildingOutlivesTheRebuild) {
    VillageLayer* layer = mainCity();
    notify("ui_enter_building_edit_mode");
    EXPECT_EQ(layer->getMode(), VillageLayer::Edit);
    // The building is picked before the change to Swap, the mode that works on a selected
    // building.
    layer->selectBuilding(layer->getBuildingSprites().at(3));
    layer->changeMode(VillageLayer::Swap);
    ASSERT_EQ(layer->getMode(), VillageLayer::Swap);
    notify("ui_building_queues_updated");
    // The sprite is new, and the pick goes with the building, not with the sprite that was thrown away.
    ASSERT_NE(layer->getSelectedBuildingSprite(), nullptr);
    EXPECT_EQ(layer->getSelectedBuildingSprite(), layer->getBuildingSprites().at(3));
    EXPECT_EQ(layer->getSelectedBuildingId(), 3);
    // With status -1 the building loses its sprite at the next rebuild, so there is nothing left
    // for the selection to point to and it must become null and not keep the old address.
    city()->addBuilding(building(3, kAcademy, 4, 1, -1));
    notify("building_updated");
    EXPECT_EQ(layer->getSelectedBuildingSprite(), nullptr);
    layer->swapBuilding(5);  // ignored without a selected sprite
    notify("ui_exit_building_edit_mode");
    EXPECT_EQ(layer->getMode(), VillageLayer::Normal);
    // Leaving the edit mode clears the remembered id as well; 0 means that no building is picked.
    EXPECT_EQ(layer->getSelectedBuildingId(), 0);
}

TEST_F(VillageLayerTest, ModesChangeOnlyAlongTheirTable) {
    VillageLayer* layer = bareCity();
    using enum VillageLayer::Mode;
    // The layer starts in Normal. A change to the mode it is already in is refused, and Swap can
    // be reached from Edit but not straight from here.
    EXPECT_FALSE(layer->canChangeToMode(Normal));
    EXPECT_FALSE(layer->canChangeToMode(Swap));
    // EditRequested is a step on the way: the layer is in Edit as soon as the call returns. Asking
    // again from Edit leaves the mode as it is.
    layer->changeMode(EditRequested);
    EXPECT_EQ(layer->getMode(), Edit);
    layer->changeMode(EditRequested);
    EXPECT_EQ(layer->getMode(), Edit);
    EXPECT_TRUE(layer->canChangeToMode(Swap));
    for (const auto& [id, sprite] : layer->getBuildingSprites()) EXPECT_TRUE(sprite->isEditing()) << id;
    layer->changeMode(Normal);
    EXPECT_EQ(layer->getMode(), Normal);
    for (const auto& [id, sprite] : layer->getBuildingSprites()) EXPECT_FALSE(sprite->isEditing()) << id;
}

TEST_F(VillageLayerTest, AnAnsweredBeastCageUnlockMayBeAskedForAgain) {
    // The open feature, five of the item and a headquarters of level 10 are all set before the
    // city is made, so that a tap on the cage's plot sends the unlock.
    FunctionDesc::addFunctionDesc({{"id", "unlcok_beastiary"}, {"open", 1}});
    GameUser::getInstance()->addItem({{"id", 1}, {"uid", "u1"}, {"item_id", 1000420}, {"item_nums", 5}});
    city()->addBuilding(building(1, kVillageHeadquarters, 1, 10));
    VillageLayer* layer = mainCity();
    BuildingPositionSprite* cage = layer->getPlotSprites().at(19);
    ASSERT_EQ(cage->getDefaultBuilding(), 103100);
    // Clears what the opening of the city sent, so the first count covers the tap alone.
    takeCommands();
    auto tapCage = [&] {
        // Calls the plot's handler directly, without a touch, so the result does not depend on
        // where the cage lies on the screen.
        layer->showBuildingPositionSprite(cage);
        seconds(1);
        std::vector<std::string> sent = takeCommands();
        return std::count(sent.begin(), sent.end(), "ub");
    };
    EXPECT_EQ(tapCage(), 1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(cage));
    // While the request is out, a second tap sends nothing.
    EXPECT_EQ(tapCage(), 0);
    // Its refusal, or its reply, which plays nothing, lets the player try again; another request's refusal does not.
    notify("logic_error_message", {{"cmd", "eghl"}});
    // The refusal names the command "eghl", not "eub", so the wait for "ub" goes on and the tap
    // stays without effect.
    EXPECT_EQ(tapCage(), 0);
    test::answered("ub");
    notify("logic_error_message", {{"cmd", "eub"}});
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(cage));
    EXPECT_EQ(tapCage(), 1);
    test::answered("ub");
    // The reply ends the wait just as a refusal does. It changes no data here, so the cage is
    // still ready to unlock and the next tap asks again.
    notify("unlock_beastiary_ok", {{"building", ValueMap{{"pos", 19}, {"id", 99}}}});
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(cage));
    EXPECT_TRUE(layer->isBeastCageUnlockReady());
    EXPECT_EQ(tapCage(), 1);
    // A request that is never answered holds the plot for its 30 seconds, not for good.
    seconds(30);
    // The last tap already let one second pass, so 31 seconds have gone since the request and the
    // 30-second hold is over.
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(cage));
    EXPECT_EQ(tapCage(), 1);
}

TEST_F(VillageLayerTest, OnlyAnotherScreensBeastCageUnlockPlaysTheUnlock) {
    FunctionDesc::addFunctionDesc({{"id", "unlcok_beastiary"}, {"open", 1}});
    GameUser::getInstance()->addItem({{"id", 1}, {"uid", "u1"}, {"item_id", 1000420}, {"item_nums", 5}});
    city()->addBuilding(building(1, kVillageHeadquarters, 1, 10));
    VillageLayer* layer = mainCity();
    BuildingPositionSprite* cage = layer->getPlotSprites().at(19);
    const ValueMap unlocked{{"building", ValueMap{{"pos", 19}, {"id", 99}}}};
    // Looks the sprite up anew on each call, because a rebuild may replace it, and gives null both
    // when building 99 has no sprite and when its sprite has no animation.
    const auto unlockAnimation = [&]() -> engine::Node* {
        const auto sprite = layer->getBuildingSprites().find(99);
        return sprite == layer->getBuildingSprites().end() ? nullptr : sprite->second->getChildByTag(20211118);
    };

    // The plot's own unlock, answered after its wait has ended, still plays nothing.
    layer->showBuildingPositionSprite(cage);
    // One second more than the wait lasts. The assertion after it makes sure the reply really
    // comes late, which is the case under test.
    seconds(31);
    ASSERT_FALSE(RequestingSprite::hasRequestingSprite(cage));
    // Building 99 is put into the city before the reply that names it, so that a missing animation
    // cannot be explained by a missing building.
    city()->addBuilding(building(99, 103100, 19, 1));
    notify("unlock_beastiary_ok", unlocked);
    EXPECT_EQ(unlockAnimation(), nullptr);

    // The unlock of another screen, the cage's own dialog, plays it.
    notify("unlock_beastiary_ok", unlocked);
    EXPECT_NE(unlockAnimation(), nullptr);
    EXPECT_FALSE(layer->isBeastCageUnlockReady());
}

TEST_F(VillageLayerTest, TheCasinosBadgeFollowsTheMenusPlan) {
    city()->addBuilding(building(1, kVillageHeadquarters, 1, 10));
    city()->addBuilding(building(16, 102700, 16, 3));
    // The city is made before the menus, as the main scene starts: the casino's badge waits for the menu's word.
    VillageLayer* layer = mainCity();
    BuildingLevel* badge = layer->getBuildingSprites().at(16)->getLevelBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible());
    // Twelve frames give the main scene time to make its menu layer, whose presence is asserted
    // before the badge is checked.
    frames(12);
    ASSERT_NE(layer->getMainScene()->getMenuLayer(), nullptr);
    // Fetches the sprite and its badge again instead of using the old pointer, since the building
    // may have been given a new sprite meanwhile.
    EXPECT_TRUE(layer->getBuildingSprites().at(16)->getLevelBadge()->isVisible());
}

TEST_F(VillageLayerTest, TheLevelUpBadgeRisesAndGoes) {
    VillageLayer* layer = mainCity();
    // The top node also holds other things, such as hammers and names, so the test compares
    // numbers of children instead of expecting an empty node.
    const size_t before = layer->getTopNode()->getChildren().size();
    notify("building_updated_animation", {{"building", ValueMap{{"pos", 1}, {"level", 2}, {"id", 1}}}});
    ASSERT_EQ(layer->getTopNode()->getChildren().size(), before + 1);
    engine::Node* holder = layer->getTopNode()->getChildren().back();
    EXPECT_EQ(holder->getLocalZOrder(), VillageLayer::kLevelUpZOrder);
    seconds(4.0f);
    EXPECT_EQ(layer->getTopNode()->getChildren().size(), before);
    // Nothing for a missing plot or payload.
    notify("building_updated_animation", {{"building", ValueMap{{"pos", 9999}, {"level", 2}, {"id", 1}}}});
    // Without a payload there is no building to read, so the handler must leave before it looks
    // for a plot.
    notify("building_updated_animation");
    EXPECT_EQ(layer->getTopNode()->getChildren().size(), before);
}

TEST_F(VillageLayerTest, TheGuideCameraCentresOnThePointAtItsScale) {
    VillageLayer* layer = bareCity();
    // A time of 0 moves the camera at once, so no clock step is needed. The scale is a multiple of
    // the smallest one: if that were 0.6, 1.2 would ask for 0.72, which is then limited to the
    // allowed range.
    notify("guide_camera_position", {{"x", 1700}, {"y", 1500}, {"time", 0}, {"scale", 1.2}});
    EXPECT_NEAR(layer->getRealScale(), layer->getRealClampedScale(1.2f * layer->getMinScale()), 0.001f);
    const Vec2 centre = layer->getRealCenterPos();
    EXPECT_NEAR(centre.x, 1700, 1);
    EXPECT_NEAR(centre.y, 1500, 1);
    // A request without all of its keys does nothing.
    notify("guide_camera_position", {{"x", 100}, {"y", 100}, {"time", 0}});
    // The request above has no scale, so it is dropped whole; the camera does not even take the
    // new x.
    EXPECT_NEAR(layer->getRealCenterPos().x, 1700, 1);
}

TEST_F(VillageLayerTest, ATapReachesTheBuildingDrawnUnderItOnceItsHighlightIsOver) {
    VillageLayer* layer = mainCity();
    frames(2);
    BuildingSprite* academy = layer->getBuildingSprites().at(3);
    // Aims 100 above the building's foot, as its picture rises from there, and moves without
    // animation so that the screen position can be read right after.
    layer->centerMoveToByAnimated(academy->getMapPosition() + Vec2(0, 100), false);
    frames(2);
    takeCommands();
    const Vec2 at = middleOf(academy);
    // The touch is made by hand and given straight to the layer, so it does not pass through the
    // scene's own touch handling.
    engine::Touch finger(at);
    EXPECT_TRUE(layer->onClick(&finger));
    // The highlight runs first and holds further taps off until it ends.
    EXPECT_TRUE(layer->hasEffect());
    // The second tap is taken, as the true result shows, but starts nothing: the count below finds
    // one "et" for both taps.
    EXPECT_TRUE(layer->onClick(&finger));
    seconds(1);
    EXPECT_FALSE(layer->hasEffect());
    EXPECT_EQ(sentCount("et"), 1);
    // The strips under the menus take taps and do nothing with them.
    for (const float y : {100.0f, 150.0f}) {
        // Keeps the x of the building and changes the height, so the low strip is the reason that
        // no click is scored.
        engine::Touch low(Vec2(at.x, y));
        EXPECT_TRUE(layer->onClick(&low));
    }
    seconds(1);
    EXPECT_EQ(sentCount("et"), 0);
}

TEST_F(VillageLayerTest, InTheEditModeATapPicksTheBuildingAndASecondPutsItBack) {
    city()->addBuilding(building(4, kFarm, 51, 1));
    VillageLayer* layer = mainCity();
    frames(2);
    BuildingSprite* farm = layer->getBuildingSprites().at(4);
    // Whether a building may move is a property of its sprite: the farm can be moved, the
    // headquarters cannot. The pulse and the picking below depend on it.
    ASSERT_EQ(farm->getEditable(), BuildingSprite::kEditable);
    EXPECT_EQ(layer->getBuildingSprites().at(1)->getEditable(), BuildingSprite::kImmovable);
    layer->centerMoveToByAnimated(farm->getMapPosition() + Vec2(0, 100), false);
    notify("ui_enter_building_edit_mode");
    frames(2);
    // The movable farm pulses; the headquarters does not.
    EXPECT_NE(farm->getChildByTag(VillageLayer::kHighlightTag), nullptr);
    EXPECT_EQ(layer->getBuildingSprites().at(1)->getChildByTag(VillageLayer::kHighlightTag), nullptr);
    engine::Touch onFarm(middleOf(farm));
    EXPECT_TRUE(layer->onClick(&onFarm));
    // In the edit mode one tap both picks the building and goes on to Swap, where the next tap
    // chooses what to do with it.
    EXPECT_EQ(layer->getMode(), VillageLayer::Swap);
    EXPECT_EQ(layer->getSelectedBuildingId(), 4);
    // Empty plots of the same area turn green, the academy (inside the walls) red.
    EXPECT_EQ(layer->getPlotSprites().at(52)->getColor(), engine::colors::kGreen);
    EXPECT_EQ(layer->getBuildingSprites().at(3)->getColor(), engine::colors::kRed);
    // The same point again, now in Swap: tapping the picked building drops the pick and goes back
    // to Edit, not to Normal.
    EXPECT_TRUE(layer->onClick(&onFarm));
    EXPECT_EQ(layer->getMode(), VillageLayer::Edit);
    notify("ui_exit_building_edit_mode");
    // The colours are put on the sprites themselves, so leaving the mode has to set them back to
    // white or the plots would stay green.
    EXPECT_EQ(layer->getPlotSprites().at(52)->getColor(), engine::colors::kWhite);
}

TEST_F(VillageLayerTest, AHeldDragShowsTheBuildingsNamesUntilTheFingerLifts) {
    FunctionDesc::addFunctionDesc({{"id", "show_building_name"}, {"open", 1}});
    VillageLayer* layer = mainCity();
    frames(2);
    BuildingSprite* headquarters = layer->getBuildingSprites().at(1);
    // The names lie over the city, each where its building is drawn.
    auto named = [&] {
        const auto& labels = layer->getTopNode()->getChildren();
        // A name is recognised by its tag and by lying inside the headquarters' box on the screen,
        // so labels of other buildings or leftovers elsewhere do not count.
        return std::ranges::any_of(labels, [&](engine::Node* label) {
            return label->getTag() == VillageLayer::kNameTag &&
                   headquarters->getWorldBoundingBox().contains(label->convertToWorldSpace({}));
        });
    };
    touch(engine::TouchPhase::Began, {300, 500});
    // Nine points from the start is still a resting finger, so no names come however long it is
    // held. Twelve points, further down, is a drag.
    touch(engine::TouchPhase::Moved, {309, 500});
    seconds(1.1f);
    EXPECT_FALSE(named());
    touch(engine::TouchPhase::Moved, {312, 500});
    seconds(1.1f);
    EXPECT_TRUE(named());
    touch(engine::TouchPhase::Ended, {312, 500});
    // No time passes after the finger lifts, so the names must go at once and not fade out.
    EXPECT_FALSE(named());

    // Over the tutorial's cartoon the touch is the cartoon's: the same drag shows no names.
    layer->initGuideAnimationLayer();
    ASSERT_NE(layer->getGuideAnimationLayer(), nullptr);
    // The cartoon's layer has to be visible for this case; it is then the cartoon that takes the
    // touch and the city that must not start its name timer.
    layer->getGuideAnimationLayer()->setVisible(true);
    engine::Touch finger({300, 500});
    EXPECT_TRUE(layer->touchesBegan({&finger}, nullptr));
    layer->touchesEnded({&finger}, nullptr);
    touch(engine::TouchPhase::Began, {300, 500});
    touch(engine::TouchPhase::Moved, {312, 500});
    seconds(1.1f);
    EXPECT_FALSE(named());
    touch(engine::TouchPhase::Ended, {312, 500});
}

TEST_F(VillageLayerTest, TheIdleGuideCallsOncePerThresholdAndATouchPutsItOff) {
    FunctionDesc::addFunctionDesc({{"id", "idle_guide"}, {"open", 1}});
    VillageLayer* layer = mainCity();
    ASSERT_NE(layer, nullptr);
    int32_t calls = 0;
    // The reference keeps the listening node alive to the end of the test, as it is not added to
    // any scene.
    engine::Ref<engine::Node> listener = engine::Node::create();
    observe(listener.get(), "ui_idle_guide_idle", [&](engine::Payload) { ++calls; });
    // The headquarters' level 3 gives 20 + 5 x 3 seconds.
    seconds(34);
    EXPECT_EQ(calls, 0);
    // 34 seconds were just short of the threshold of 35; these two make 36 and pass it.
    seconds(2);
    EXPECT_EQ(calls, 1);
    seconds(20);
    // The touch comes at 56 seconds and starts the count afresh. Without it the second call would
    // be due at about 70, before the check at 76.
    notify("ui_idle_guide_user_touch_event", {{"mode", 0}});
    seconds(20);
    EXPECT_EQ(calls, 1);
    // Makes 36 seconds since the touch, once more just past the threshold of 35.
    seconds(16);
    EXPECT_EQ(calls, 2);
}

}  // namespace

// Here the tap goes through the scene, so the layer's check for a zoom in progress applies, unlike
// a touch handed directly to onClick.
TEST_F(VillageLayerTest, ATapThroughTheScenePicksTheBuildingOnceTheOpeningZoomHasSettled) {
    VillageLayer* layer = mainCity();
    frames(2);
    BuildingSprite* academy = layer->getBuildingSprites().at(3);
    layer->centerMoveToByAnimated(academy->getMapPosition() + Vec2(0, 100), false);
    takeCommands();
    const Vec2 at = middleOf(academy);
    // The city sets its first scale as it opens, and a tap within 200 ms of a zoom belongs to the zoom.
    ASSERT_TRUE(layer->isScaling());
    tap(at);
    // Longer than both the 200 ms after the zoom and the highlight, so a tap that had been wrongly
    // accepted would have scored its click by now.
    seconds(1);
    EXPECT_EQ(sentCount("et"), 0);
    EXPECT_FALSE(layer->isScaling());
    // The same point as before. Nothing but the passing of time separates the tap that is ignored
    // from the one that works.
    tap(at);
    EXPECT_TRUE(layer->hasEffect());
    seconds(1);
    EXPECT_EQ(sentCount("et"), 1);
}

TEST_F(VillageLayerTest, TheBullsRingOpensOverTheBeastCageAtItsScale) {
    VillageLayer* layer = mainCity();
    // Lets the opening zoom finish first, so that it does not mix with the camera movement that
    // the ring starts.
    seconds(1);
    UserDataManager::getInstance()->addTameBullOXData({{"status", TameBullOXData::kTaming}, {"pos", "1"}});
    const auto cage = BuildingConfigManager::getInstance()->getBuildingPositionByBuildingId(BuildingType::kBeastiary);
    ASSERT_NE(cage, nullptr);
    const Vec2 at(static_cast<float>(cage->getX()), static_cast<float>(cage->getY()));
    // Makes sure there is a real zoom to test: had the city already stood near scale 1, the scale
    // check below would pass without any movement.
    ASSERT_LT(layer->getRealScale(), 0.9f);
    layer->showOperateLayer(VillageLayer::kTameBeastTag, 1119, "", {});
    seconds(3);
    // The pan, and then the zoom to the ring's scale together with the last step of the pan, end with the cage on the
    // screen (once in the middle of the view at the city's scale of the moment, as the zoom ended at that scale's
    // share of the cage's place).
    EXPECT_NEAR(layer->getRealScale(), layer->getRealClampedScale(1.0f), 0.01f);
    const engine::Rect view{{0, 0}, engine::Director::getInstance()->getVisibleSize()};
    // The cage's plot coordinates belong to the map, so they are converted through the top node,
    // which has the map's size, before being compared with the screen.
    EXPECT_TRUE(view.contains(layer->getTopNode()->convertToWorldSpace(at)));
    BuildingOperateLayer* ring = nullptr;
    for (engine::Node* child : layer->getTopNode()->getChildren()) {
        // The ring shares the top node with other children, so it is found by its type.
        if (auto* found = dynamic_cast<BuildingOperateLayer*>(child)) ring = found;
    }
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->isVisible());
    const engine::Size size = ring->getContentSize();
    // The middle of the ring's bottom edge must be on the screen too, so the ring has to follow
    // the cage and not just exist somewhere on the map.
    EXPECT_TRUE(view.contains(ring->convertToWorldSpace({size.width / 2, 0})));
}
