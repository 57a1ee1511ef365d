// The march requests of the world manager, and the handlers of their replies and pushes.

#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;

// Sends the player's marches through the manager and checks the slot chosen, the march type and
// the troops in the resulting request. Order methods that return a number give the id of the slot
// used, or 0 when nothing was sent. The slots, tiles and wars that decide the outcome are put into
// the shared user, world and alliance stores first. Later tests feed march replies and pushes in
// through test::receive and compare the posted events, which are emptied whenever they are taken.
constexpr int32_t kMarchMilitia = 200101;
constexpr int32_t kArcher = 200102;

// The player has id 9, server 1 and 5000 of each of two soldiers, but no march slot. Each test
// adds the slots it needs, so a missing slot can be tested as well.
struct WorldMarchRequestsTest : test::GameTest {
    WorldMarchRequestsTest() {
        user->setId("9");
        user->setWorldServerId(1);
        user->addBarrackData({{"soldier_id", kMarchMilitia}, {"soldier_nums", 5000}});
        user->addBarrackData({{"soldier_id", kArcher}, {"soldier_nums", 5000}});
    }

    // The defaults make an ordinary idle slot. Identity 2 marks a reserved slot and status 1 a
    // busy one; neither is picked for a march.
    void addSlot(int32_t id, int32_t identity = 1, int32_t status = 0) {
        user->addMarchQueue({{"id", id}, {"uid", "9"}, {"identity", identity}, {"status", status}});
    }

    // Identity 4 marks a lord-quest slot. It goes in through its own update call, and ordinary
    // marches do not use it.
    void addLordQuestSlot(int32_t id) {
        user->addUpdateMarchQueueForLordQuest(
            {{"march_queue", ValueVector{ValueMap{{"id", id}, {"uid", "9"}, {"identity", 4}, {"status", 0}}}}});
    }

    /// A troop selector as the march setup screen makes it.
    WorldManager::TroopWidgets troops(std::vector<std::pair<int32_t, std::string>> counts) {
        WorldManager::TroopWidgets widgets;
        for (const auto& [soldier, count] : counts) {
            auto* widget = engine::Widget::create();
            // A selector row carries the soldier id as its tag and the chosen count as text, which
            // is where the manager reads them.
            widget->setCustomTag(soldier);
            widget->setCustomText(count);
            // The fixture holds a reference to each widget, so the pointers in the returned list
            // stay valid for the whole test.
            kept.emplace_back(widget);
            widgets.push_back(widget);
        }
        return widgets;
    }

    std::shared_ptr<TileData> storeTile(int32_t x, int32_t y, int32_t type) {
        // The tile goes in as map data and is read back, so the test works with the store's own
        // record, which the manager can also find by id or position. It lies on server 1, like the
        // player.
        WorldDataManager::getInstance()->addTileDatas(
            {{"map_data", ValueVector{ValueMap{{"x", x}, {"y", y}, {"server_id", 1}, {"type", type}}}}});
        return WorldDataManager::getInstance()->getTileData(engine::Vec3(x, y, 1));
    }

    ValueMap sentMarch() {
        const auto requests = socket->takeSent();
        // Answered before the next order, as the server would before the player's next tap.
        for (const auto& request : requests) test::answered(request.getCommand());
        EXPECT_EQ(requests.size(), 1U);
        // The size check above does not end the test, so this guards the access to the first
        // request.
        if (requests.empty()) return {};
        EXPECT_EQ(requests[0].getCommand(), "m");
        return requests[0].getParams();
    }

    GameUser* user = GameUser::getInstance();
    WorldManager* manager = WorldManager::getInstance();
    std::vector<engine::Ref<engine::Widget>> kept;
};

TEST_F(WorldMarchRequestsTest, AMarchTakesTheFirstIdleSlotAndTheTroopsThatThePlayerHas) {
    // With no slot at all the march is refused with W40005 and returns 0.
    EXPECT_EQ(manager->doMarch(10, 12, 1, troops({{kMarchMilitia, "5"}}), true), 0);
    EXPECT_EQ(takeRefusal(), "W40005");

    addSlot(1, 2);     // a reserved slot is never taken
    addSlot(2, 1, 1);  // busy
    addSlot(3);
    // Slot 3 is idle here, but a count of zero and a soldier that the player does not have leave
    // no troops. The order returns 0 without a request or an event.
    EXPECT_EQ(manager->doMarch(10, 12, 1, troops({{kMarchMilitia, "0"}, {999, "7"}}), true), 0);
    EXPECT_TRUE(socket->takeSent().empty());
    EXPECT_THAT(posted.take(), testing::IsEmpty());

    manager->marchBeasts = {12};
    // The type of march comes from this stored value, not from an argument: kGather is sent as
    // march_type 3.
    WorldDataManager::getInstance()->setOriginalTileType(MarchType::kGather);
    // Fractions of a tile are dropped, so 10.7 becomes endX 10. The text "1,200" is read as 1200
    // despite its comma, and the later row of 9 for the same soldier is ignored.
    EXPECT_EQ(manager->doMarch(engine::Vec3(10.7F, 12.2F, 1),
                               troops({{kMarchMilitia, "1,200"}, {kArcher, "3"}, {kMarchMilitia, "9"}}), false),
              3);
    const ValueMap march = sentMarch();
    EXPECT_EQ(march.at("queueid").asInt(), 3);
    EXPECT_EQ(march.at("march_type").asInt(), 3);
    EXPECT_EQ(march.at("endX").asInt(), 10);
    EXPECT_EQ(march.at("to_server").asInt(), 1);
    EXPECT_FALSE(march.at("general").asBool());
    EXPECT_EQ(march.at("march_content").asValueMap().at("200101").asInt(), 1200);  // the first count of a soldier
    EXPECT_EQ(march.at("march_content").asValueMap().at("200102").asInt(), 3);
    EXPECT_EQ(RapidJSONUtil::getJsonString(march.at("beast")), "[12]");
    // This form takes no resource id, so the key is left out instead of being sent as zero.
    EXPECT_FALSE(march.contains("rss_id"));

    // A null tile sends nothing and returns 0. With a real tile the last argument travels as
    // rss_id.
    EXPECT_EQ(manager->doMarch(nullptr, troops({{kMarchMilitia, "5"}}), true, 7), 0);
    const auto tile = storeTile(20, 20, 4);
    EXPECT_EQ(manager->doMarch(tile, troops({{kMarchMilitia, "5"}}), true, 7), 3);
    EXPECT_EQ(sentMarch().at("rss_id").asInt(), 7);
}

TEST_F(WorldMarchRequestsTest, ARallyNeedsATargetThatCanBeRalliedAgainst) {
    addSlot(3);
    // A tile of type 4 cannot be rallied against, so the order returns 0 although slot 3 is idle
    // and troops are chosen.
    EXPECT_EQ(manager->doTeamAttack(storeTile(20, 20, 4), 1, troops({{kMarchMilitia, "5"}}), true), 0);
    // The tile's type picks the rally's march type: 11 gives 33, and 2 gives 16 below. The second
    // argument is passed on as rally_time_index.
    EXPECT_EQ(manager->doTeamAttack(storeTile(22, 22, 11), 2, troops({{kMarchMilitia, "5"}}), true), 3);
    const ValueMap rally = sentMarch();
    EXPECT_EQ(rally.at("march_type").asInt(), 33);
    EXPECT_EQ(rally.at("rally_time_index").asInt(), 2);
    // Slot 3 is used again: sending an order does not mark the slot as busy.
    EXPECT_EQ(manager->doTeamAttack(storeTile(24, 24, 2), 0, troops({{kMarchMilitia, "5"}}), true), 3);
    EXPECT_EQ(sentMarch().at("march_type").asInt(), 16);

    // A missing war record ends both orders before anything is sent.
    EXPECT_EQ(manager->doJoinTeamAttack(nullptr, troops({{kMarchMilitia, "5"}}), true), 0);
    EXPECT_EQ(manager->doReinforceTeamDefense(nullptr, troops({{kMarchMilitia, "5"}}), true), 0);
    EXPECT_TRUE(socket->takeSent().empty());

    // Reinforcing a place with no known tile is a plain reinforcement.
    EXPECT_EQ(manager->doReinforce("40", 100, 100, 1, troops({{kMarchMilitia, "5"}}), true), 3);
    EXPECT_EQ(sentMarch().at("march_type").asInt(), 11);
    // From here a known tile decides the kind of reinforcement: type 15 gives march type 74 and
    // type 11 gives 39, where an unknown tile gave 11.
    storeTile(26, 26, 15);
    manager->doReinforce("40", 26, 26, 1, troops({{kMarchMilitia, "5"}}), true);
    EXPECT_EQ(sentMarch().at("march_type").asInt(), 74);
    storeTile(28, 28, 11);
    manager->doReinforce("40", 28, 28, 1, troops({{kMarchMilitia, "5"}}), true);
    EXPECT_EQ(sentMarch().at("march_type").asInt(), 39);
}

TEST_F(WorldMarchRequestsTest, TheWarFormsMarchOnlyToAWarThatTheirCheckAccepts) {
    addSlot(3);
    const auto alliances = AllianceDataManager::getInstance();
    // Puts the player in alliance 7, against which the wars below are checked.
    alliances->addMemberInfo({{"alliance_id", "7"}});
    // A rally led by alliance 8 with room for four more troops (5 of 9). It starts at (5, 6) and
    // aims at (30, 31), so the request shows which end was used.
    const auto rally = makeRecord<AllianceWarData>(json(R"({"id":4,"type":2,"att_alliance_id":"8","att_troops_total":5,
        "att_troops_max":9,"start_x":5,"start_y":6,"x":30,"y":31})"));
    EXPECT_EQ(manager->doJoinTeamAttack(rally, troops({{kMarchMilitia, "5"}}), true), 0);
    EXPECT_EQ(takeRefusal(), "not same alliance");
    // The same record fails the defence check because of its type 2, whichever alliance leads it.
    EXPECT_EQ(manager->doReinforceTeamDefense(rally, troops({{kMarchMilitia, "5"}}), true), 0);
    EXPECT_EQ(takeRefusal(), "war data type invalid");
    EXPECT_TRUE(socket->takeSent().empty());

    // Changing the leading alliance to the player's own is enough for the join to pass.
    rally->setAttackerAllianceId("7");
    EXPECT_EQ(manager->doJoinTeamAttack(rally, troops({{kMarchMilitia, "5"}}), true), 3);
    ValueMap march = sentMarch();
    EXPECT_EQ(march.at("march_type").asInt(), 15);
    EXPECT_EQ(march.at("warid").asInt(), 4);
    EXPECT_EQ(march.at("endX").asInt(), 5);  // a rally gathers at its start

    // A war of type 5 is a defence. Its alliance is 7 and it has room, so the march goes to the
    // place under attack at (40, 41).
    const auto defence = makeRecord<AllianceWarData>(
        json(R"({"id":5,"type":5,"def_alliance_id":"7","def_troops_total":1,"def_troops_max":9,"x":40,"y":41})"));
    EXPECT_EQ(manager->doReinforceTeamDefense(defence, troops({{kMarchMilitia, "5"}}), true), 3);
    march = sentMarch();
    EXPECT_EQ(march.at("march_type").asInt(), 11);
    EXPECT_EQ(march.at("endY").asInt(), 41);

    // Reinforcing a point without a known tile takes the kind of place from the first war there that defends one.
    alliances->addAllianceWarData({{"id", 6}, {"x", 50}, {"y", 50}, {"def_map_type", 2}});
    alliances->addAllianceWarData({{"id", 8}, {"x", 50}, {"y", 50}, {"def_map_type", 15}});
    alliances->addAllianceWarData({{"id", 9}, {"x", 50}, {"y", 50}, {"def_map_type", 11}});
    alliances->addAllianceWarData({{"id", 10}, {"x", 52}, {"y", 52}, {"def_map_type", 11}});
    manager->doReinforce("40", 50, 50, 1, troops({{kMarchMilitia, "5"}}), true);
    EXPECT_EQ(sentMarch().at("march_type").asInt(), 74);
    manager->doReinforce("40", 52, 52, 1, troops({{kMarchMilitia, "5"}}), true);
    EXPECT_EQ(sentMarch().at("march_type").asInt(), 39);
    // The wars at this point count for the player's server 1 only, so on server 2 the order falls
    // back to the plain type 11.
    manager->doReinforce("40", 52, 52, 2, troops({{kMarchMilitia, "5"}}), true);  // another server's point
    EXPECT_EQ(sentMarch().at("march_type").asInt(), 11);
}

TEST_F(WorldMarchRequestsTest, AMonsterAttackUsesTheLordQuestSlotForALordQuestTarget) {
    // No tile with this id is stored, so an event reports the missing monster and no request is
    // sent.
    manager->doAttackMonster(TileData::generateId(engine::Vec3(30, 30, 1)), 3);
    EXPECT_THAT(posted.take(), ElementsAre("ui_world_monster_not_exists"));

    addSlot(3);
    // A tile of type 17 is a lord-quest target. The idle ordinary slot 3 does not serve it, hence
    // the refusal below.
    const auto boss = storeTile(30, 30, 17);
    manager->doAttackMonster(boss->getId(), 3);
    EXPECT_EQ(takeRefusal(), "W40005");
    // Refused, so no lord-quest march is under way.
    EXPECT_FALSE(UserDataManager::getInstance()->lordQuestMonsterMarching);

    addLordQuestSlot(8);
    // With lord-quest slot 8 present the attack leaves from there as march type 82, without the
    // general and with empty march_content. The 3 is sent as the number of rounds.
    manager->doAttackMonster(boss->getId(), 3);
    const ValueMap attack = sentMarch();
    EXPECT_EQ(attack.at("queueid").asInt(), 8);
    EXPECT_EQ(attack.at("march_type").asInt(), 82);
    EXPECT_FALSE(attack.at("general").asBool());
    EXPECT_EQ(attack.at("attack_monster_round").asInt(), 3);
    EXPECT_TRUE(attack.at("march_content").asValueMap().empty());
    // The flag is set once the march has gone out; after the refusal above it was still false.
    EXPECT_TRUE(UserDataManager::getInstance()->lordQuestMonsterMarching);

    // A tile of type 13 is an ordinary monster, so the attack takes slot 3 and march type 60. The
    // full attack brings the general and sends -1 in place of a number of rounds.
    const auto monster = storeTile(32, 32, 13);
    manager->doFullAttackMonster(monster->getId());
    const ValueMap full = sentMarch();
    EXPECT_EQ(full.at("queueid").asInt(), 3);
    EXPECT_EQ(full.at("march_type").asInt(), 60);
    EXPECT_TRUE(full.at("general").asBool());
    EXPECT_EQ(full.at("attack_monster_round").asInt(), -1);
}

TEST_F(WorldMarchRequestsTest, ARecallFindsThePlayersMarchAtItsEnd) {
    // The player has no march ending here, so there is nothing to recall.
    manager->doMarchRecall(engine::Vec3(40, 40, 1));
    // The typed null pointer selects the overload that takes a march; that one sends nothing for
    // null.
    manager->doMarchRecall(std::shared_ptr<MarchQueue>());
    EXPECT_TRUE(socket->takeSent().empty());

    // A busy march of the player that ends at (40, 40) on server 1, the point the recall has to
    // match.
    user->addMarchQueue(
        {{"id", 5}, {"uid", "9"}, {"status", 1}, {"march_type", 13}, {"endX", 40}, {"endY", 40}, {"to_server", 1}});
    // The position is cut to whole tiles, so (40.5, 40.2) matches the end at (40, 40), and the
    // recall names slot 5.
    manager->doMarchRecall(engine::Vec3(40.5F, 40.2F, 1));
    const auto requests = socket->takeSent();
    // Stops the test here on a wrong count, because the first request is read next.
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].getCommand(), "rt");
    EXPECT_EQ(requests[0].getParams().at("queueid").asInt(), 5);
}

TEST_F(WorldMarchRequestsTest, MarchRepliesUpdateThePlayersMarches) {
    // No slot was added before, so the reply itself creates march 3 and makes it busy.
    test::receive("em", R"({"id":3,"uid":"9","status":1,"march_type":4})");
    EXPECT_THAT(posted.take(), ElementsAre("march_queue_start", "ui_march_queues_updated", "ui_march_ok",
                                           "ui_alliance_war_members_updated", "ui_info_event", "ui_sound_event"));
    EXPECT_TRUE(user->getMarchQueue(3)->isBusy());

    test::receive("emc", R"({"id":3,"uid":"9","status":0})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_march_queues_updated", "ui_info_event", "ui_sound_event"));
    // This march belongs to user 40, not to the player, and is answered with an error event
    // instead of an update.
    test::receive("emc", R"({"id":4,"uid":"40"})");
    EXPECT_THAT(posted.take(), ElementsAre("user_data_error"));

    test::receive("ert", R"({"id":3,"uid":"9","status":1,"march_type":7})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_march_queues_updated", "ui_march_queue_recall_updated"));

    // The list carries one slot with identity 4 and no status. It becomes reachable by its id and
    // also counts as an idle lord-quest slot.
    test::receive("egmq", R"({"march_queue":[{"id":6,"uid":"9","identity":4}]})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_march_queues_updated"));
    EXPECT_TRUE(user->getMarchQueue(6));
    EXPECT_TRUE(user->getIdleMarchQueueByMarchIdentityForLordQuest(MarchIdentity::kLordQuest));

    // The end time lies a minute ahead, so the pushed march is still running when the player's
    // list is checked.
    test::receive("pmu", R"({"id":7,"uid":"9","status":1,"march_type":2,"endtime":)" +
                             std::to_string(server_timestamp() + 60'000) + "}");
    EXPECT_TRUE(user->getMarchQueue(7));
    // Further events may come with this push, so the list is not compared in full.
    EXPECT_THAT(posted.take(), testing::Contains("ui_march_queues_updated"));
}

TEST_F(WorldMarchRequestsTest, PushesAboutBattlesAndMovesTellTheMap) {
    // Eight messages are fed in before the events are looked at, so the expected list also fixes
    // the order across handlers. Two pbi messages give one world_battle_info_ok, and two esmav
    // messages give one avatar event.
    test::receive("pbi", R"({"battle_status":1,"loot":[]})");
    test::receive("pbi", R"({"battle_status":1,"loot":[],"contents":[]})");
    test::receive("pmc", R"({"uid":"40"})");
    test::receive("pba", R"({"uid":"40"})");
    test::receive("emm", R"({"item_id":5})");
    test::receive("egmdl", "{}");
    test::receive("esmav", "{}");
    test::receive("esmav", R"({"flag":true})");
    EXPECT_THAT(posted.take(), ElementsAre("world_battle_info_ok", "world_other_move_city_ok", "ui_info_event",
                                           "world_push_battle_animation", "ui_sound_event", "world_move_city_ok",
                                           "ui_info_event", "ui_sound_event", "ui_info_event", "ui_sound_event",
                                           "ui_get_march_debuff_ok", "ui_set_self_marchQueuePer_avatar_ok"));
}

TEST_F(WorldMarchRequestsTest, TheOtherMarchRequestsSayWhatTheyAreAsked) {
    // The five requests are collected and compared together, so their order is checked along with
    // their content.
    manager->doMarchComplete(3);
    manager->doGetMarchDebuff("40", 4);
    // After position and server, 200 is sent as itemid, true as purchase and 9 as item_key.
    manager->doMoveCity(1, 3, 1, 200, true, 9);
    manager->doGetMarchQueues();
    manager->doSetMarchAvatar(3, 2);
    const auto requests = socket->takeSent();
    std::vector<std::string> lines;
    for (const auto& request : requests) {
        std::vector<std::string> keys;
        for (const auto& entry : request.getParams()) keys.push_back(entry.first);
        // The keys are sorted so that the text does not depend on how the request stores its
        // parameters.
        std::ranges::sort(keys);
        std::string line = request.getCommand();
        for (const auto& key : keys) line += " " + key + "=" + request.getParams().at(key).asString();
        lines.push_back(line);
    }
    EXPECT_THAT(lines, ElementsAre("mc queueid=3", "gmdl march_type=4 target_uid=40",
                                   "mm item_key=9 itemid=200 purchase=true server_id=1 x=1 y=3", "gmq",
                                   "smav avatar=2 march_queue_id=3"));
}

}  // namespace
