/*
 * Drives a real world map animation layer with hand-made marches, city tiles and pushed notices,
 * and checks the figures, trails, labels, flags and effects it then holds. March data goes into
 * the user's own queue or the shared world store, and the layer draws it after a direct call, a
 * notice or a turn of its task queue. Results are read back from the layer's registries and from
 * the container nodes the fixture gave it. User and store are singletons, so the fixture sets the
 * player's id and server before it makes the layer.
 */
#include "Classes/View/World/WorldMapAnimationLayer.h"

#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/World/WorldFootprintBatchSprite.h"
#include "Classes/View/World/WorldFramePump.h"
#include "Engine/Core/Clock.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/WorldMarchesScene.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int32_t kAnimationHome = 1;
constexpr const char* kWorldMapAnimationMe = "9";
/// The tile in the middle of the layer's area of interest.
const Vec3 kCentre(100, 200, kAnimationHome);

// Describes a march relative to the present moment. Left alone it belongs to the player and runs
// 20 tiles to the right from the layer's centre. Tests name just the members they change, and
// designated initialisers must keep the order of declaration.
struct MarchSpec {
    std::string uid = kWorldMapAnimationMe;
    int32_t id = 1;
    int32_t type = 4;
    Vec2 from{100, 200};
    Vec2 to{120, 200};
    // Milliseconds since the start. With the defaults the whole march lasts 10,000 + 60,000 ms, so
    // a seventh of its time has gone when it is first drawn.
    int64_t startedAgo = 10'000;
    int64_t endsIn = 60'000;
    std::string alliance;
    ValueMap extra;
};

class WorldMapAnimationLayerTest : public test::GameViewTest {
protected:
    // The containers are handed over before the first move of the centre, and that move has to be
    // accepted: the tests place their marches round this centre, and later moves are judged
    // against it.
    WorldMapAnimationLayerTest() {
        user->setId(kWorldMapAnimationMe);
        user->setWorldServerId(kAnimationHome);
        test::releaseAllMarchKinds();
        layer = add(WorldMapAnimationLayer::create());
        sprites = add(engine::Node::create());
        labels = add(engine::Node::create());
        footprints = add(engine::Node::create());
        avatars = add(engine::Node::create());
        layer->setSpriteBatchNode(sprites);
        layer->setLabelBatchNode(labels);
        layer->setFootprintBatchNode(footprints);
        layer->setHeadAvatarMarchBatchNode(avatars);
        EXPECT_TRUE(layer->screenCenterMoveTo(kCentre));
    }

    // Builds the march as a map of server fields. Both times are taken from one reading of the
    // clock, so the duration is exactly `startedAgo` plus `endsIn`.
    static ValueMap json(const MarchSpec& spec) {
        const int64_t now = server_timestamp();
        ValueMap march{{"uid", spec.uid},
                       {"id", spec.id},
                       {"march_type", spec.type},
                       {"status", 1},
                       {"starttime", now - spec.startedAgo},
                       {"endtime", now + spec.endsIn},
                       {"startX", static_cast<int32_t>(spec.from.x)},
                       {"startY", static_cast<int32_t>(spec.from.y)},
                       {"endX", static_cast<int32_t>(spec.to.x)},
                       {"endY", static_cast<int32_t>(spec.to.y)},
                       {"from_server", kAnimationHome},
                       {"to_server", kAnimationHome},
                       {"aid", spec.alliance},
                       {"nickname", "Lord" + spec.uid},
                       {"hero_name", "Hero" + spec.uid}};
        // Extras are written last, so they can replace a standard field as well as add a new one.
        for (const auto& [key, value] : spec.extra) march[key] = value;
        return march;
    }
    // Puts the march among the player's own and reads it back by its id, so a test works with the
    // object that the layer will find too.
    std::shared_ptr<MarchQueue> own(const MarchSpec& spec) {
        user->addMarchQueue(json(spec));
        return user->getMarchQueue(spec.id);
    }
    // Puts the march into the world store, where other players' marches are looked up by global
    // id. That id joins the two parts with an underscore: uid "40" and id 2 give "40_2".
    std::shared_ptr<MarchQueue> onMap(const MarchSpec& spec) {
        store->addMarchQueues({{"march_data", ValueVector{json(spec)}}});
        return store->getMapMarchData(MarchQueue::getMarchQueueGlobalId(spec.uid, spec.id));
    }
    // Stores one occupied city and returns the store's own object. A test that changes its times
    // or looks afterwards therefore changes what the layer reads.
    std::shared_ptr<TileData> city(Vec3 tile) {
        store->addTileDatas({{"map_data", ValueVector{ValueMap{{"x", static_cast<int32_t>(tile.x)},
                                                               {"y", static_cast<int32_t>(tile.y)},
                                                               {"server_id", kAnimationHome},
                                                               {"type", 2},
                                                               {"occupied", "u7"}}}}});
        return store->getTileData(tile);
    }
    // Collects just the keys. Callers compare them without regard to order, since the order within
    // the registry is no part of what they check.
    static std::vector<std::string> keysOf(const WorldMapAnimationLayer::Armatures& registry) {
        std::vector<std::string> keys;
        for (const auto& [key, node] : registry) keys.push_back(key);
        return keys;
    }

    GameUser* user = GameUser::getInstance();
    WorldDataManager* store = WorldDataManager::getInstance();
    WorldMapAnimationLayer* layer = nullptr;
    engine::Node* sprites = nullptr;
    engine::Node* labels = nullptr;
    engine::Node* footprints = nullptr;
    engine::Node* avatars = nullptr;
    test::PostRecorder posted;
};

TEST_F(WorldMapAnimationLayerTest, ATroopWithABeastWalksWithItsNameAndLeavesWithTheArea) {
    const auto march = own({.extra = {{"beast", "[800001]"}, {"beast_qua", "[0]"}, {"alliance_shortname", "WLF"}}});
    // Draws at once, without the task queue, so the registries can be checked on the next line.
    layer->showMyAnimation(march->getGlobalId());
    const std::string key = march->getAnimationSpriteId();
    // Straight to the right: heading 90, with the beast in front of the troop.
    EXPECT_THAT(keysOf(layer->getFigures()), testing::UnorderedElementsAre("beast_90_" + key, key));
    ArmatureWidget* figure = layer->getFigures().at(key);
    EXPECT_EQ(figure->getParent(), sprites);
    EXPECT_EQ(figure->getTag(), kMapAnimationSelf);
    EXPECT_EQ(figure->getDataIndex(), 1);
    EXPECT_EQ(figure->getName(), march->getGlobalId());
    // The beast's depth is one above the troop's, 1004 against 1003, so it covers the troop where
    // the two overlap.
    EXPECT_EQ(figure->getLocalZOrder(), 1003);
    EXPECT_TRUE(figure->isReady());
    EXPECT_EQ(layer->getFigures().at("beast_90_" + key)->getLocalZOrder(), 1004);
    // The soldier is found by the march's global id, although the registry of figures is keyed by
    // the animation sprite id. An unknown id gives null instead of a new entry.
    EXPECT_EQ(layer->getMarchSoldier(march->getGlobalId())->getName(), march->getGlobalId());
    EXPECT_EQ(layer->getMarchSoldier("nobody_1"), nullptr);

    ASSERT_TRUE(layer->getLabels().contains(key));
    engine::Label* label = layer->getLabels().at(key);
    // The alliance's short name goes in brackets before the nickname, not before the hero's name,
    // which the march carries as well.
    EXPECT_EQ(label->getString(), "(WLF)Lord9");
    EXPECT_EQ(label->getTextColor(), (engine::Color{100, 220, 255, 255}));

    // Drawing it again changes nothing; the frame moves it along its route and keeps the beast ahead.
    layer->showMyAnimation(march->getGlobalId());
    EXPECT_EQ(layer->getFigures().size(), 2U);
    // The route is 20 * 128 = 2560 points long, less 64 at each end. Those 2432 points take 70
    // seconds, so one second moves the figure about 35 points to the right.
    const Vec2 before = figure->getPosition();
    seconds(1);
    EXPECT_GT(figure->getPosition().x, before.x);
    EXPECT_GT(layer->getFigures().at("beast_90_" + key)->getPosition().x, figure->getPosition().x);
    // The label keeps a fixed height above the figure, so it has to be moved in the same frame as
    // the figure.
    EXPECT_FLOAT_EQ(label->getPosition().y, figure->getPosition().y + 58);

    // Far from the march, everything of it goes on the next frame.
    ASSERT_TRUE(layer->screenCenterMoveTo(Vec3(300, 600, kAnimationHome)));
    frames(1);
    EXPECT_TRUE(layer->getFigures().empty());
    EXPECT_TRUE(layer->getLabels().empty());
    EXPECT_TRUE(layer->getFootprints().empty());
    // The containers are checked as well as the registries: a node dropped from its registry but
    // left in its parent would still be drawn.
    EXPECT_TRUE(sprites->getChildren().empty());
    EXPECT_TRUE(labels->getChildren().empty());
}

TEST_F(WorldMapAnimationLayerTest, OtherPlayersBeastsAndHeadAvatarsSurviveTheRemovalPass) {
    // A beast's key starts with "beast_", and the march is still found from it; the portrait keeps its one key.
    const auto march =
        onMap({.uid = "40", .id = 3, .extra = {{"beast", "[800001]"}, {"beast_qua", "[0]"}, {"avatar", 1}}});
    layer->showOtherAnimation(march->getGlobalId());
    // Several frames give the removal pass repeated chances to drop a node whose march it could
    // not find from the key.
    frames(3);
    const std::string key = march->getAnimationSpriteId();
    EXPECT_THAT(keysOf(layer->getFigures()), testing::UnorderedElementsAre("beast_90_" + key, key));
    ASSERT_TRUE(layer->getHeadAvatarWidgets().contains(key));
    engine::Widget* avatar = layer->getHeadAvatarWidgets().at(key);
    EXPECT_EQ(avatar->getParent(), avatars);
    EXPECT_FLOAT_EQ(avatar->getPosition().y, layer->getFigures().at(key)->getPosition().y + 122);
    // Another player's march gets an orange label, where the player's own gets a light blue one.
    EXPECT_EQ(layer->getLabels().at(key)->getTextColor(), (engine::Color{255, 190, 0, 255}));

    // A march without a portrait gets none.
    const auto plain = onMap({.uid = "41", .id = 4, .from = {102, 202}});
    layer->showOtherAnimation(plain->getGlobalId());
    EXPECT_FALSE(layer->getHeadAvatarWidgets().contains(plain->getAnimationSpriteId()));
}

// Checks the order in which queued marches are drawn and that one call stops when its time is used
// up. The store gets the plain march before the one aimed at the player, so the expected order
// cannot come from the order of storing.
TEST_F(WorldMapAnimationLayerTest, ThePumpDrawsEachMarchOnceAndYieldsWhenItsShareIsSpent) {
    const auto first = own({.id = 1});
    const auto second = own({.id = 2, .from = {102, 202}});
    const auto other = onMap({.uid = "40", .id = 3, .from = {98, 198}});
    const auto aimed =
        onMap({.uid = "41", .id = 4, .from = {96, 196}, .extra = {{"target_uid", kWorldMapAnimationMe}}});
    // Storing marches queues nothing by itself; the notice below does.
    EXPECT_FALSE(layer->updateTask());

    notify("world_map_data_update");
    layer->addUpdateMyAnimationTask(first->getGlobalId());  // already queued: nothing changes
    ASSERT_TRUE(layer->hasUpdateTask());

    // A clock that spends the whole share on every look lets one march through per frame.
    int64_t microseconds = 0;
    // Each reading is a whole budget later than the one before, because the assignment adds first
    // and returns the sum. The pump therefore finds its share spent the next time it looks.
    WorldFramePump::clock().read = [&microseconds] { return microseconds += WorldFramePump::kBudgetUs; };
    std::vector<std::string> drawn;
    // Notes names not seen before. The registry is ordered by key and not by time of drawing, so
    // this has to run after every call to the pump; with one march per call, the list then shows
    // the true order.
    const auto newest = [&] {
        for (const auto& [key, figure] : layer->getFigures()) {
            if (std::ranges::find(drawn, figure->getName()) == drawn.end()) drawn.push_back(figure->getName());
        }
    };
    while (layer->hasUpdateTask()) {
        // True means that the call had work to do. Once the queue is empty the same call returns
        // false, which is checked after the loop.
        EXPECT_TRUE(layer->updateTask());
        newest();
    }
    // Own marches first, then those aimed at the player, then the rest.
    EXPECT_EQ(drawn, (std::vector<std::string>{first->getGlobalId(), second->getGlobalId(), aimed->getGlobalId(),
                                               other->getGlobalId()}));
    // Four marches without beasts make four figures, so nothing was left out when the pump
    // yielded.
    EXPECT_EQ(layer->getFigures().size(), 4U);
    EXPECT_FALSE(layer->updateTask());
}

TEST_F(WorldMapAnimationLayerTest, FollowsTheCentreOnlyWhenItMovesATileAndSparesCoincidentRoutes) {
    // Half a tile in each direction still lies on tile 100, 200. The move is refused and no march
    // is queued for it.
    EXPECT_FALSE(layer->screenCenterMoveTo(Vec3(100.5F, 200.5F, kAnimationHome)));
    EXPECT_FALSE(layer->hasUpdateTask());
    own({});
    // Four tiles are a real move. It queues the march stored just before, although no notice about
    // new data was sent.
    EXPECT_TRUE(layer->screenCenterMoveTo(Vec3(104, 200, kAnimationHome)));
    EXPECT_TRUE(layer->hasUpdateTask());

    // A march whose two ends coincide stands on its start.
    const auto still = own({.id = 5, .to = {100, 200}});
    EXPECT_EQ(layer->getFixedPosition(*still, {}), MapViewArea::getViewPos(Vec3(100, 200, kAnimationHome)));
}

// Checks the geometry of a route without drawing it: the heading comes from the two ends on
// screen, the position from the ends and the time gone by. Tile rows grow downwards, so a smaller
// y means a target higher on screen.
TEST_F(WorldMapAnimationLayerTest, RoutesPullInTheirEndsAndFaceOneOfEightHeadings) {
    struct Case {
        Vec2 to;
        int32_t heading;
    };
    const Vec3 start(100, 200, kAnimationHome);
    // Headings run clockwise from straight up. The slanted route rises 30 degrees above the
    // horizontal, which is a bearing of 60: 15 away from 45 but 30 away from 90, so 45 wins. Its
    // mirror image has bearing 240 and goes to 225 in the same way.
    const Case cases[] = {
        {{120, 200}, 90},
        {{80, 200}, 270},
        {{100, 180}, 0},
        {{100, 220}, 180},
        // 30 degrees above the horizontal on screen: 20 plane units across are 20 * 128 points, up 1478 points.
        {{120, 177}, 45},
        {{80, 223}, 225},
    };
    for (const Case& c : cases) {
        // The same id is used on every pass, so each route has to take the place of the previous
        // one in the queue for the headings to differ.
        const auto march = own({.id = 7, .from = {start.x, start.y}, .to = c.to});
        EXPECT_EQ(layer->getHeading(*march), c.heading) << c.to.x << "," << c.to.y;
    }

    // Going right the figure leaves 64 points after its start and stops 64 points before its target.
    const Vec2 from = MapViewArea::getViewPos(start);
    const Vec2 to = MapViewArea::getViewPos(Vec3(120, 200, kAnimationHome));
    // A march whose end time is now has gone the whole way, so its position is the pulled-in end
    // itself: 2560 - 64 = 2496 points right of the start.
    const auto over = own({.id = 8, .to = {120, 200}, .startedAgo = 60'000, .endsIn = 0});
    EXPECT_EQ(layer->getFixedPosition(*over, {}), Vec2(to.x - 64, to.y));
    // Half way through a march turned back at its middle, it walks from the middle.
    const auto turned =
        own({.id = 9, .to = {120, 200}, .startedAgo = 30'000, .endsIn = 30'000, .extra = {{"position_param", 0.5}}});
    const Vec2 middle = from + (to - from) * 0.5F;
    // The walk begins at 1280 + 64 = 1344 points and ends at 2496. Half the time has gone, so the
    // figure stands at 1920. The tolerance leaves room for the clock moving between the two
    // readings.
    EXPECT_NEAR(layer->getFixedPosition(*turned, {}).x, (middle.x + 64 + to.x - 64) / 2, 1);
    // A route shorter than the pull-in starts 10 points before its pulled-in end.
    const auto shortRoute = own({.id = 10, .to = {101, 201}, .startedAgo = 0, .endsIn = 60'000});
    const Vec2 near = MapViewArea::getViewPos(Vec3(101, 201, kAnimationHome));
    // One tile across is 128 points, so pulling in both ends by 64 would make them meet. The start
    // is put 10 points back instead, at 128 - 64 - 10 = 54, and a march that has just set out
    // stands there.
    EXPECT_NEAR(layer->getFixedPosition(*shortRoute, {}).x, near.x - 64 - 10, 0.5);
}

TEST_F(WorldMapAnimationLayerTest, ReturningMarchesWaitForTheirBattle) {
    // Returning from an attack (type 7), one second after setting out: the battle of four seconds still plays.
    const auto troop = own({.id = 1, .type = 7, .startedAgo = 1'000});
    layer->showMyAnimation(troop->getGlobalId());
    EXPECT_TRUE(layer->getFigures().empty());
    // The trail is held back together with the figure; otherwise a line would lead away from a
    // battle still being fought.
    EXPECT_TRUE(layer->getFootprints().empty());
    EXPECT_TRUE(layer->getDelayedMyAnimations().contains(troop->getGlobalId()));
    seconds(2.5F);
    EXPECT_TRUE(layer->getFigures().empty());
    seconds(1);
    EXPECT_TRUE(layer->getFigures().contains(troop->getAnimationSpriteId()));
    EXPECT_EQ(layer->getFootprints().size(), 1U);

    // A recalled march never waits.
    const auto recalled = own({.id = 2, .type = 7, .from = {102, 202}, .startedAgo = 0, .extra = {{"recall", 1}}});
    layer->showMyAnimation(recalled->getGlobalId());
    EXPECT_TRUE(layer->getFigures().contains(recalled->getAnimationSpriteId()));

    // A hero back from a monster (type 25) waits while the attack on the monster plays, even after its delay.
    const auto hero = onMap({.uid = "40", .id = 3, .type = 25, .from = {98, 198}, .startedAgo = 5'000});
    // The push names the attack's march type, 24, while the stored march is already the return,
    // type 25. The two are matched by uid and queue id alone.
    notify("world_push_battle_animation",
           ValueMap{{"uid", "40"}, {"queue_id", 3}, {"march_type", 24}, {"x", 98}, {"y", 198}, {"hero_head", 3}});
    ASSERT_TRUE(layer->getAttackMonsterAnimations().contains(hero->getGlobalId()));
    layer->showOtherAnimation(hero->getGlobalId());
    EXPECT_FALSE(layer->getFigures().contains(hero->getAnimationSpriteId()));
    seconds(4.5F);
    EXPECT_FALSE(layer->getAttackMonsterAnimations().contains(hero->getGlobalId()));
    // The hero appears without another call from the test: the end of the attack hands the march
    // back to be drawn.
    EXPECT_TRUE(layer->getFigures().contains(hero->getAnimationSpriteId()));
}

// Covers three rules for other players' marches: when a trail is cut into two strips, how the
// player gets it whole again, and which march owns the flag on a shared target.
TEST_F(WorldMapAnimationLayerTest, EnemyTrailsAreWholeOrSlicedAndOneFlagStandsOnATarget) {
    struct Case {
        const char* what;
        bool showAll;
        Vec2 to;
        ValueMap extra;
        size_t strips;
    };
    const Case cases[] = {
        {"every trail whole, as at first", true, {130, 200}, {}, 1},
        {"a long trail, sliced", false, {130, 200}, {}, 2},
        {"a short trail", false, {106, 200}, {}, 1},
        {"an attack on the player", false, {130, 200}, {{"target_uid", kWorldMapAnimationMe}}, 1},
    };
    // Ids count up with the cases, so the sliced trail becomes "40_2". The lookup after the loop
    // depends on that place in the list.
    int32_t id = 1;
    for (const Case& c : cases) {
        // This is a global setting, not one of the layer. The last case leaves it off, so the
        // trail stays sliced until the player asks for it.
        LocalDataManager::getInstance()->setIsShowWorldMapFootPrintAll(c.showAll);
        const auto march = onMap({.uid = "40", .id = id++, .to = c.to, .extra = c.extra});
        layer->showOtherAnimation(march->getGlobalId());
        const auto& strips = layer->getFootprints().at(march->getFootprintSpriteId());
        ASSERT_EQ(strips.size(), c.strips) << c.what;
        if (c.strips == 2) {
            // A sliced trail keeps a piece of 256 points at the start and another that runs to the
            // target, with the middle left out. Both have the same opacity setting; the second is
            // reversed.
            EXPECT_NEAR(strips[0]->getStart().distance(strips[0]->getEnd()), 256, 0.5);
            EXPECT_EQ(strips[0]->getStart(), MapViewArea::getStartScreenPoint(*march));
            EXPECT_EQ(strips[1]->getEnd(), MapViewArea::getEndScreenPoint(*march));
            EXPECT_EQ(std::pair(strips[0]->getUseOpacity(), strips[0]->getUseReverse()), std::pair(1, 0));
            EXPECT_EQ(std::pair(strips[1]->getUseOpacity(), strips[1]->getUseReverse()), std::pair(1, 1));
        }
    }

    // The player asks to see a sliced trail whole: it is drawn again on the next frame.
    const auto sliced = store->getMapMarchData("40_2");
    // The request carries just the march's global id. The trail is not redrawn within the notice
    // but goes through the queue, hence the frame and the draining loop before the check.
    notify(note::kUiWorldShowFullFootprint, ValueMap{{"id", sliced->getGlobalId()}});
    frames(1);
    while (layer->hasUpdateTask()) layer->updateTask();
    EXPECT_EQ(layer->getFootprints().at(sliced->getFootprintSpriteId()).size(), 1U);
    // The player's own march is not theirs to change.
    const auto mine = own({.id = 9});
    layer->showMyAnimation(mine->getGlobalId());
    notify(note::kUiWorldShowFullFootprint, ValueMap{{"id", mine->getGlobalId()}});
    EXPECT_EQ(layer->getFootprints().at(mine->getFootprintSpriteId()).size(), 1U);

    // Two marches on one target: the earlier one keeps the flag, whichever is drawn first.
    const auto later = onMap({.uid = "50", .id = 1, .from = {104, 204}, .to = {110, 210}, .startedAgo = 1'000});
    const auto earlier = onMap({.uid = "51", .id = 1, .from = {96, 204}, .to = {110, 210}, .startedAgo = 5'000});
    layer->showOtherAnimation(later->getGlobalId());
    layer->showOtherAnimation(earlier->getGlobalId());
    int32_t flags = 0;
    for (const auto& [key, flag] : layer->getFlags()) {
        // A flag's name is made of the target's x, y and server. Flags of the marches drawn above
        // are still in the registry and must not be counted.
        if (flag->getName() != "110_210_1") continue;
        ++flags;
        EXPECT_EQ(flag->getDataId(), earlier->getGlobalId());
    }
    EXPECT_EQ(flags, 1);
}

// Checks the scrolling by numbers: time and speed give a whole-number phase, and the phase gives
// the offset into the texture. The requested speed of 500 is above the limit, so 280 counts.
TEST_F(WorldMapAnimationLayerTest, AStripScrollsAtMostAt280TexelsASecond) {
    auto* strip = WorldFootprintBatchSprite::create({0, 0}, {300, 0}, 15, 500);
    ASSERT_TRUE(strip);
    footprints->addChild(strip);
    EXPECT_EQ(strip->getTexelLength(), 1280);  // 300 points at 15 / 64 points a texel
    strip->update(0.1F);
    // A tenth of a second is 100 ms, and 100 * 280 / 64 is 437 in whole numbers.
    EXPECT_EQ(strip->getPhase(), 100 * 280 / 64);
    // The offset is cut down again: 437 * 64 / 1000 gives 27 texels, where 280 a second would make
    // 28. It is negative because the texture window moves backwards.
    EXPECT_EQ(strip->getTextureRect().origin.x, -(437 * 64 / 1000));
    strip->changeUpdatingSpeed(500.0005F);
    // A change this small leaves the speed as it was. The value returned is the requested 500, not
    // the 280 that the scrolling is held to.
    EXPECT_EQ(strip->getSpeed(), 500);
    auto* still = WorldFootprintBatchSprite::create({0, 0}, {0, 300}, 15, WorldFootprintBatchSprite::kUnset);
    still->update(1);
    EXPECT_EQ(still->getPhase(), 0);
    EXPECT_FLOAT_EQ(still->getRotation(), 270);  // clockwise: its length points up
}

// Reads the texture's picture itself to prove that trimming the strip loses no visible pixel and
// that no further row could go. New artwork with a taller pattern would fail here.
TEST_F(WorldMapAnimationLayerTest, AStripLeavesOutOnlyRowsThatCannotShow) {
    auto* strip = WorldFootprintBatchSprite::create({0, 0}, {300, 0}, 15, 500);
    ASSERT_TRUE(strip);
    const std::optional<engine::Image> image = engine::Image::load(strip->getTexture()->getFile());
    ASSERT_TRUE(image);
    const int32_t wide = image->getWidth(), high = image->getHeight();
    // Looks at the fourth byte of every pixel, its alpha. In a picture 64 wide, row 2 and column 3
    // give byte (2 * 64 + 3) * 4 + 3 = 527.
    const auto isClear = [&](int32_t row) {
        for (int32_t column = 0; column < wide; ++column)
            if (image->getData()[(size_t(row) * size_t(wide) + size_t(column)) * 4 + 3] != 0) return false;
        return true;
    };
    const engine::Rect rect = strip->getTextureRect();
    const auto first = static_cast<int32_t>(rect.origin.y);
    const auto end = static_cast<int32_t>(rect.origin.y + rect.size.height);
    // The footprints lie in the middle rows: the strip is narrower, about the same line.
    EXPECT_GT(first, 0);
    // The same number of rows goes on both sides, which keeps the pattern centred. In a picture 64
    // high that starts at row 20, the strip would have to end at row 44.
    EXPECT_EQ(first, high - end);
    // Every row left out is clear, and so is the first row kept on each side, which linear filtering blends in.
    for (int32_t row = 0; row <= first; ++row) EXPECT_TRUE(isClear(row)) << row;
    for (int32_t row = end - 1; row < high; ++row) EXPECT_TRUE(isClear(row)) << row;
    // One side showing something directly inside its clear border is enough. The cut is the same
    // on both sides, so it could not go further without losing that row.
    EXPECT_FALSE(isClear(first + 1) && isClear(end - 2));
    EXPECT_EQ(strip->getContentSize().height, rect.size.height);
}

TEST_F(WorldMapAnimationLayerTest, CityEffectsFollowTheirTimes) {
    const auto tile = city(Vec3(100, 200, kAnimationHome));
    ASSERT_TRUE(tile);
    const int64_t now = server_timestamp();
    tile->setAttackedStatus(2);
    tile->setAttackedTime(now);
    // The notice queues the tiles and draws nothing itself; the loop that follows empties the
    // queue.
    notify("world_map_tiles_update");
    while (layer->hasUpdateTask()) layer->updateTask();
    ASSERT_TRUE(layer->getFires().contains(tile->getId()));
    ArmatureWidget* fire = layer->getFires().at(tile->getId());
    EXPECT_EQ(fire->getParent(), sprites);

    // Smoke replaces the fire, and fire the smoke.
    tile->setAttackedStatus(1);
    layer->showSmokeAnimation(tile->getId());
    EXPECT_TRUE(layer->getSmokes().contains(tile->getId()));
    EXPECT_FALSE(layer->getFires().contains(tile->getId()));
    tile->setAttackedStatus(2);
    layer->showFireAnimation(tile->getId());
    EXPECT_FALSE(layer->getSmokes().contains(tile->getId()));
    fire = layer->getFires().at(tile->getId());
    layer->showFireAnimation(tile->getId());
    EXPECT_EQ(layer->getFires().at(tile->getId()), fire);  // the same look stays

    // A fire of another look is drawn anew, at the look's depth; a look without a show time burns until its time.
    tile->setAttackedTime(server_timestamp() + 60'000);
    tile->setBeAttackAni(3);
    layer->showFireAnimation(tile->getId());
    ASSERT_TRUE(layer->getFires().contains(tile->getId()));
    // The look's number serves as depth and, for look 5, is read back from the node's data index
    // as well. That lets the layer tell whether the fire standing there is still the right one.
    EXPECT_EQ(layer->getFires().at(tile->getId())->getLocalZOrder(), 3);
    tile->setBeAttackAni(5);
    layer->showFireAnimation(tile->getId());
    EXPECT_EQ(layer->getFires().at(tile->getId())->getLocalZOrder(), 5);
    EXPECT_EQ(layer->getFires().at(tile->getId())->getDataIndex(), 5);
    // After changes from look to look one node is left, so each replaced fire was taken out of the
    // container too.
    EXPECT_EQ(sprites->getChildren().size(), 1U);
    tile->setBeAttackAni(0);
    tile->setAttackedTime(server_timestamp());
    layer->showFireAnimation(tile->getId());

    // Once the fire's time is over it goes on the next frame.
    engine::Clock::advance(static_cast<int64_t>(WorldController::getInstance()->getFireAndSmokeDuration()));
    frames(1);
    EXPECT_TRUE(layer->getFires().empty());

    // No effect on a tile that is no city, nor on fireworks without a look.
    tile->setType(TileData::kCamp);
    tile->setAttackedTime(server_timestamp());
    EXPECT_FALSE(layer->canShowFireAnimation(*tile));
    tile->setType(TileData::kCity);
    // This time is in seconds, while the attacked and attack times are in milliseconds. Mixing the
    // two would put it far off.
    tile->setAvatarAttackTime(server_timestamp_seconds() + 60);
    EXPECT_FALSE(layer->canShowSpecialType11Animation(*tile));
    // An attack needs the avatar attack before it.
    tile->setAttackTime(server_timestamp() + 1'000);
    // The avatar attack's time still lies a minute ahead, so the attack is refused; with that time
    // at zero the same attack may show.
    EXPECT_FALSE(layer->canShowAttackAnimation(*tile));
    tile->setAvatarAttackTime(0);
    EXPECT_TRUE(layer->canShowAttackAnimation(*tile));
}

// Plays battles for which no march is stored: the push alone has to supply the place, the kind of
// attack and the beast.
TEST_F(WorldMapAnimationLayerTest, PushedBattlesPlayOnceAndHandTheMarchBack) {
    posted.start();
    const ValueMap push{{"uid", "40"}, {"queue_id", 2},       {"march_type", 4},   {"x", 100},
                        {"y", 200},    {"beast", "[800001]"}, {"beast_qua", "[0]"}};
    notify("world_push_battle_animation", push);
    notify("world_push_battle_animation", push);
    // Both pushes lead to the key "40_2", so the second finds the battle running and adds nothing.
    ASSERT_EQ(layer->getAttackCityAnimations().size(), 1U);
    engine::Node* battle = layer->getAttackCityAnimations().at("40_2");
    EXPECT_EQ(battle->getPosition(), MapViewArea::getViewPos(Vec3(100, 200, kAnimationHome)));
    EXPECT_EQ(battle->getLocalZOrder(), 300);
    ASSERT_EQ(battle->getChildren().size(), 1U);
    EXPECT_EQ(battle->getChildren().front()->getChildren().size(), 2U);  // the armature and the beast
    seconds(0.5F);
    EXPECT_GT(battle->getOpacity(), 0);
    // Together with the half second before, 4.5 seconds have passed, which is more than the
    // battle's four.
    seconds(4);
    EXPECT_TRUE(layer->getAttackCityAnimations().empty());
    EXPECT_THAT(posted.take(), testing::Contains(note::kUiWorldAttackCityAnimationRemoved));

    // A hero's attack on a monster: its damage rises above the tile, and the monster is told what to play.
    notify("world_push_battle_animation", ValueMap{{"uid", "41"},
                                                   {"queue_id", 1},
                                                   {"march_type", 60},
                                                   {"x", 102},
                                                   {"y", 202},
                                                   {"hero_head", 4},
                                                   {"damage_percent", 0.5},
                                                   {"monster_dead", true}});
    EXPECT_THAT(posted.take(), testing::Contains(note::kUiMonsterWillPlayAttack));
    engine::Label* damage = nullptr;
    // Keeps the result for the last child. The damage text is expected to be the sole node in this
    // container, as no march with a label was drawn.
    for (engine::Node* child : labels->getChildren()) damage = dynamic_cast<engine::Label*>(child);
    ASSERT_TRUE(damage);
    // The share 0.5 is written as a loss in percent with two decimals.
    EXPECT_EQ(damage->getString(), "-50.00%");
    seconds(4.5F);
    EXPECT_THAT(posted.take(),
                testing::IsSupersetOf({note::kUiWorldAttackMonsterAnimationRemoved, note::kUiMonsterWillPlayDead}));
    EXPECT_TRUE(labels->getChildren().empty());
}

TEST_F(WorldMapAnimationLayerTest, AMovedCityTeleportsAndLeavesItsOldTileEmpty) {
    const auto old = city(Vec3(100, 200, kAnimationHome));
    ASSERT_TRUE(old);
    posted.start();
    // The target's row is missing, so the whole notice has to be dropped; reading it as zero would
    // send the city to the map's edge.
    notify("world_other_move_city_ok", ValueMap{{"fromX", 100}, {"fromY", 200}, {"toX", 110}});
    EXPECT_TRUE(sprites->getChildren().empty());  // without "toY" nothing happens
    notify("world_other_move_city_ok", ValueMap{{"fromX", 100}, {"fromY", 200}, {"toX", 110}, {"toY", 210}});
    EXPECT_FALSE(store->getTileData(Vec3(100, 200, kAnimationHome)));
    // Removing the old tile is announced with its id, so that whoever draws tiles can clear that
    // one.
    EXPECT_EQ(posted.paramsOf("world_map_tile_update")["tile_id"].asLongLong(), old->getId());
    ASSERT_EQ(sprites->getChildren().size(), 2U);
    EXPECT_EQ(sprites->getChildren().front()->getPosition(),
              MapViewArea::getViewPos(Vec3(110, 210, kAnimationHome)) + Vec2(0, -64));
    seconds(2);
    EXPECT_TRUE(sprites->getChildren().empty());
}

}  // namespace
