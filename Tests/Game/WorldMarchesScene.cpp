/*
 * Builds a stretch of the world map with marches under way on it, for a test to show. One call
 * makes the map node, its ground and the animation layer with the nodes handed to it; further
 * calls describe marches as the maps of values that the game's data managers take in. Both measure
 * from the same centre tile and use the same player, server and alliance. Building the scene
 * writes these into the game's singletons, where marches added afterwards find them.
 */
#include "Tests/Game/WorldMarchesScene.h"

#include <array>
#include <string>

#include "Classes/Config/ReleasedIds.h"
#include "Classes/Config/World/MarchDesc.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/World/MapViewArea.h"
#include "Classes/View/World/WorldMapAnimationLayer.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Sprite.h"

namespace test {
namespace {

constexpr int32_t kHome = 1;
constexpr const char* kPlayer = "9";
constexpr const char* kAlliance = "a1";
/// The ground pictures that the stretch deals out, a tile at a time.
constexpr std::array kGround{"map_plain_01.png",  "map_plain_02.png", "map_plain_03.png", "map_plain_04.png",
                             "map_forest_01.png", "map_plain_01.png", "map_heath_01.png", "map_plain_02.png",
                             "map_hills_01.png",  "map_plain_03.png"};

/// The kinds of march on show: the march type and the text of its beast.
struct Kind {
    int32_t type;
    const char* beast;
};
constexpr std::array kKinds{Kind{4, "[800001]"}, Kind{6, ""},         Kind{22, ""}, Kind{24, ""},
                            Kind{3, ""},         Kind{7, "[800003]"}, Kind{2, ""},  Kind{9, ""}};
/// Routes in plane units, one for each heading and a few between.
constexpr std::array<engine::Vec2, 10> kRoutes{
    {{14, 0}, {10, -14}, {0, -22}, {-10, -14}, {-14, 0}, {-10, 14}, {0, 22}, {10, 14}, {6, -20}, {-12, 8}}};

}  // namespace

// Takes the ids of the table's rows as they stand at this call; a row that comes later is not
// among them.
void releaseAllMarchKinds() {
    ValueVector ids;
    for (const auto& [id, row] : MarchDesc::table().all()) ids.push_back(id);
    ReleasedIds::set(Released::MarchDesc, ids);
}

// The third component is the server, the same one that the player and both ends of each march are
// given.
engine::Vec3 worldMarchesCentre() { return {100, 200, kHome}; }

WorldMarches buildWorldMarches(engine::Node* parent, float scale, bool ground) {
    GameUser::getInstance()->setId(kPlayer);
    GameUser::getInstance()->setWorldServerId(kHome);
    AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", kAlliance}});

    WorldMarches world;
    world.map = engine::Node::create();
    parent->addChild(world.map);
    const engine::Vec3 centre = worldMarchesCentre();
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    world.map->setScale(scale);
    // A point of the map shows at the map's position plus its view position times the scale, so
    // taking off the centre's scaled position leaves that tile in the middle of the screen at any
    // scale.
    world.map->setPosition(engine::Vec2(screen.width / 2, screen.height / 2) - MapViewArea::getViewPos(centre) * scale);
    for (int32_t page = 0; page < 3; ++page) {
        const std::string sheet = "plist/world-" + std::to_string(page);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet + ".plist");
    }

    // The ground: a diamond for every tile that shows, with a margin for panning.
    auto* tiles = engine::Node::create();
    world.map->addChild(tiles, 100);
    // Without `ground` the loop ends before its first row, and the tile node stays in place but
    // empty.
    for (int32_t dy = -24; ground && dy <= 24; ++dy) {
        for (int32_t dx = -6; dx <= 6; ++dx) {
            // Odd rows shift by one, so x + y stays even: dy = 1 and dx = 0 give (101, 201),
            // between its neighbours in the rows above and below.
            const engine::Vec3 tile(centre.x + dx * 2 + (dy % 2 != 0 ? 1 : 0), centre.y + dy, kHome);
            // The 1000 keeps the sum positive, as a negative remainder would make a wild index:
            // the lowest sum, at dx = -6 and dy = -24, is 646, which picks entry 6.
            const size_t pick = static_cast<size_t>((dx * 7 + dy * 13 + 1000) % static_cast<int32_t>(kGround.size()));
            auto* sprite = engine::Sprite::create(kGround[pick]);
            if (!sprite) continue;
            sprite->setPosition(MapViewArea::getViewPos(tile));
            tiles->addChild(sprite);
        }
    }

    world.footprints = engine::Node::create();
    world.sprites = engine::Node::create();
    world.labels = engine::Node::create();
    world.avatars = engine::Node::create();
    world.map->addChild(world.footprints, 500);
    world.layer = WorldMapAnimationLayer::create();
    world.map->addChild(world.layer, 700);
    world.map->addChild(world.sprites, 700);
    world.map->addChild(world.labels, 700);
    world.map->addChild(world.avatars, 700);
    // These nodes are the layer's siblings, not its children: they move and scale with the map.
    world.layer->setSpriteBatchNode(world.sprites);
    world.layer->setLabelBatchNode(world.labels);
    world.layer->setFootprintBatchNode(world.footprints);
    world.layer->setHeadAvatarMarchBatchNode(world.avatars);
    world.layer->screenCenterMoveTo(centre);
    return world;
}

void addWorldMarch(const WorldMarchPlan& plan) {
    const engine::Vec3 centre = worldMarchesCentre();
    const int64_t now = server_timestamp();
    const std::string uid = plan.owner == 0 ? kPlayer : "lord" + std::to_string(plan.id);
    const auto tile = [&](engine::Vec2 offset, const char* x, const char* y) {
        return ValueMap{{x, static_cast<int32_t>(centre.x + offset.x)}, {y, static_cast<int32_t>(centre.y + offset.y)}};
    };
    // An elapsed time below the length puts the march on its way: 40'000 of 120'000 starts it
    // 40'000 before now and ends it 80'000 after.
    ValueMap march{{"uid", uid},
                   {"id", plan.id},
                   {"march_type", plan.type},
                   {"status", 1},
                   {"starttime", now - plan.elapsed},
                   {"endtime", now - plan.elapsed + plan.length},
                   {"from_server", kHome},
                   {"to_server", kHome},
                   {"aid", plan.owner == 1 ? kAlliance : ""},
                   {"alliance_shortname", plan.owner == 2 ? "RVN" : "OAK"},
                   {"nickname", std::string(plan.owner == 0   ? "Aldric"
                                            : plan.owner == 1 ? "Brenna"
                                                              : "Corvin")},
                   {"hero_name", "Sir Hale"},
                   {"head", 1 + plan.id % 2},
                   {"recall", 1},
                   {"avatar", plan.avatar}};
    for (const auto& [key, value] : tile(plan.from, "startX", "startY")) march[key] = value;
    for (const auto& [key, value] : tile(plan.to, "endX", "endY")) march[key] = value;
    // Without a beast both keys are left out, not sent empty.
    if (!plan.beast.empty()) {
        march["beast"] = plan.beast;
        march["beast_qua"] = "[1]";
    }
    // The player's own march goes into two stores, the user's queue and the world's; those of
    // others go into the world's alone.
    if (plan.owner == 0) GameUser::getInstance()->addMarchQueue(march);
    WorldDataManager::getInstance()->addMarchQueues({{"march_data", ValueVector{march}}});
}

void addWorldMarches(int32_t count) {
    for (int32_t n = 0; n < count; ++n) {
        // Kinds repeat every 8 marches and owners every 3, so 24 marches show each kind with each
        // owner.
        const Kind& kind = kKinds[static_cast<size_t>(n) % kKinds.size()];
        // Three marches in a row, one of each owner, share a heading; the 31st takes the first
        // route again.
        const engine::Vec2 route = kRoutes[static_cast<size_t>(n / 3) % kRoutes.size()];
        // Starts spread over the view, on tiles that exist.
        const float x = static_cast<float>(-8 + (n * 5) % 16);
        float y = static_cast<float>(-18 + (n * 11) % 36);
        if (static_cast<int32_t>(x + y) % 2 != 0) ++y;
        // Ids start at 1 in every call, so a second call repeats them. The longest elapsed time,
        // 56'000, stays below the shortest length, 120'000, so no march has arrived when it is
        // added.
        addWorldMarch({.id = n + 1,
                       .owner = n % 3,
                       .type = kind.type,
                       .from = {x, y},
                       .to = engine::Vec2(x, y) + route,
                       .beast = kind.beast,
                       .avatar = n % 6 == 0 ? 1 : 0,
                       .length = 120'000 + (n % 7) * 20'000,
                       .elapsed = 40'000 + (n % 5) * 4'000});
    }
}

}  // namespace test
