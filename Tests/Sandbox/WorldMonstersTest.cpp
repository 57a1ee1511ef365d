#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

TEST_F(SandboxTest, ANewLordFindsABeastAndALordQuestTargetNearTheCity) {
    Client& anna = logIn("anna");
    const Json village = stateOf(anna)["village"];
    const world::Place city{static_cast<int32_t>(village["x"].asInt()), static_cast<int32_t>(village["y"].asInt()),
                            kServerId};
    Json beast;
    Json target;
    world::Place targetPlace;
    for (int32_t dx = -6; dx <= 6; ++dx) {
        for (int32_t dy = -6; dy <= 6; ++dy) {
            if ((dx + dy) % 2 != 0) continue;
            const world::Place place{city.x + dx, city.y + dy, kServerId};
            const Json reply = anna.ask("gmtd", {{"x", place.x}, {"y", place.y}, {"server_id", place.serverId}});
            if (reply["map_data"].size() == 0) continue;
            const Json tile = reply["map_data"].at(0);
            if (tile["type"].asInt() == world::kMonster && tile["monster_id"].asInt() == 400101) beast = tile;
            // The lost travellers near the city; the board's other targets lie farther out.
            if (tile["type"].asInt() == world::kLordQuestTarget && tile["lord_quest_id"].asInt() == 101) {
                target = tile;
                targetPlace = place;
            }
        }
    }
    // A first-level beast that the lord hunts alone, with what it takes and may drop.
    ASSERT_FALSE(beast.isNull());
    EXPECT_EQ(beast["monster_cfg"]["attack_type"].asInt(), 0);
    EXPECT_GT(beast["energy"].asInt(), 0);
    EXPECT_FALSE(beast["monster_cfg"]["icon_reward"].asString().empty());
    // The target belongs to the lord's quest that the quest list names, with its reward.
    ASSERT_FALSE(target.isNull());
    const Json quests = anna.ask("guli")["user_lord_map_list"];
    // The first of the board's quests.
    ASSERT_GE(quests.size(), 1u);
    EXPECT_EQ(quests.at(0)["lord_id"].asInt(), target["lord_quest_id"].asInt());
    EXPECT_EQ(quests.at(0)["map_id"].asInt(), world::tileId(targetPlace));
    EXPECT_EQ(quests.at(0)["reward_content"]["item_array"].size(), 2u);
}

}  // namespace
}  // namespace test
