// The records that every player has, on which the other features build.
//
// player["user"], player["general"] and player["village"] go into the join reply as they are.

#include "Sandbox/Feature.h"

namespace sandbox {
namespace {

constexpr int32_t kFreeFinishSeconds = 300;
constexpr int32_t kPlayerBookmarks = 30;

// New cities stand in rows, well away from the middle of the kingdom.
constexpr int64_t kFirstCityX = 150;
constexpr int64_t kFirstCityY = 300;
constexpr int64_t kCitiesPerRow = 20;
constexpr int64_t kCitySpacing = 6;

// A developed city's lord has fought and built for a while: a seasoned hero and the power of a grown city.
constexpr int64_t kDevelopedPower = 1284600;
constexpr int64_t kDevelopedHeroLevel = 24;
constexpr int64_t kDevelopedHeroExp = 41800;
constexpr int64_t kDevelopedHeroExpMax = 68000;

void createPlayer(Context& c) {
    c.player["user"] = {{"id", c.uid},
                        {"sid", kServerId},
                        {"world_server_id", kServerId},
                        {"original_world_server_id", kServerId},
                        {"register_time", c.nowSeconds()},
                        {"free_time", kFreeFinishSeconds},
                        {"favorite_max", kPlayerBookmarks}};
    c.player["general"] = {{"target_id", c.uid}, {"level", 1}};

    const int64_t city = c.nextId("village");
    c.player["village"] = {{"id", city},
                           {"x", kFirstCityX + city % kCitiesPerRow * kCitySpacing},
                           {"y", kFirstCityY + city / kCitiesPerRow * kCitySpacing},
                           {"original_world_server_id", kServerId}};
}

void developPlayer(Context& c) {
    // Beside what the city's buildings and the army give, which they count.
    c.player["user"]["power"] = c.player["user"]["power"].asInt() + kDevelopedPower;
    c.player["general"].merge(
        {{"level", kDevelopedHeroLevel}, {"exp", kDevelopedHeroExp}, {"exp_max", kDevelopedHeroExpMax}});
}

void join(Context& c, Json& reply) {
    reply.merge(c.player.pick({"user", "general", "village"}));
    // The client insists on these lists; the features that own them fill them.
    reply["resource"] = Json::array();
    reply["queue"]["march_queue"] = Json::array();
    reply["store_url"] = c.url("/store");
}

const Registration kPlayer({
    .name = "player",
    .order = -100,
    .commands =
        {
            {"reload", [](Context& c) { return c.describeJoin(); }},
            {"rb", acknowledge},
            {"rf", acknowledge},
            {"snp", acknowledge},
            {"sai", acknowledge},
        },
    .onNewPlayer = createPlayer,
    .onDevelop = developPlayer,
    .onJoin = join,
});

}  // namespace
}  // namespace sandbox
