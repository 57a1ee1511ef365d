// The world's stores beside the tiles: the search, kingdoms and servers, wonders and rankings, bookmarks.

#include <gmock/gmock.h>

#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WonderData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Data/World/WorldSearchInfo.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;

// Each test starts with a player who is logged in to server 7 with a city at (3, 4), the point
// from which the search measures its distances.
class WorldStoresTest : public test::GameTest {
protected:
    WorldStoresTest() {
        test::receive("ejzh",
                      R"({"status":0,"general":{},"queue":{"march_queue":[]},"village":{"x":3,"y":4},"resource":[],
            "user":{"id":"me","sid":7}})");
        // The login may send requests and post events of its own. Both records are emptied so that
        // the tests see just what they cause themselves.
        socket->takeSent();
        posted.take();
    }

    static ValueVector list(const std::string& text) {
        return RapidJSONUtil::getValueFromJsonString(text).asValueVector();
    }

    /// The tiles that the search asked for since the last look, as "x,y".
    std::vector<std::string> probes() {
        // Taking the requests also empties the record, so each call reports what is new. Some
        // tests call this merely to discard earlier probes.
        std::vector<std::string> tiles;
        for (const auto& request : socket->takeSent()) {
            // The search request itself is passed over without a check, so a test that cares about
            // it has to look at takeSent directly.
            if (request.getCommand() == "mq") continue;  // the search itself
            const ValueMap& params = request.getParams();
            EXPECT_EQ(request.getCommand(), "gmtd");
            EXPECT_EQ(try_get_int_value(params, "client_type"), 1);
            tiles.push_back(std::to_string(try_get_int_value(params, "x")) + "," +
                            std::to_string(try_get_int_value(params, "y")));
        }
        return tiles;
    }

    /// Candidates of monsters at distances 5, 1 and 3 from the city at (3, 4).
    void findThreeMonsters() {
        // The arguments are the lowest level, the highest level and the type to look for. The
        // candidates arrive out of order on purpose, so that the order of the probes shows the
        // sorting by distance.
        world->onSearchStart(1, 5, 13);
        world->onSearchBack(json(R"({"map_search_list": [{"x": 8, "y": 4, "server_id": 7, "type": 13},
            {"x": 4, "y": 4, "server_id": 7, "type": 13}, {"x": 6, "y": 4, "server_id": 7, "type": 13}]})"));
    }

    // Plays the server's reply to a probe. An empty occupant means that the monster is still free
    // and ends the search with success; any other makes the search go on. The client is pumped
    // afterwards, before the test looks at requests and events.
    void answerTile(int32_t x, int32_t y, const std::string& occupant) {
        const ValueMap tile{{"x", x}, {"y", y}, {"server_id", 7}, {"type", 13}, {"occupied", occupant}};
        world->addTileDatas({{"map_data", ValueVector{tile}}, {"client_type", 1}});
        test::pumpClient();
    }

    WorldDataManager* world = WorldDataManager::getInstance();
};

TEST_F(WorldStoresTest, ASearchTriesTheNearestCandidatesInTurnWithoutSkippingOne) {
    findThreeMonsters();
    EXPECT_THAT(probes(), ElementsAre("4,4"));
    answerTile(4, 4, "someone");
    // The next nearest, not the one after it.
    EXPECT_THAT(probes(), ElementsAre("6,4"));
    // An occupied tile does not end the search while candidates are left.
    EXPECT_TRUE(world->isSearching);
    answerTile(6, 4, "");
    EXPECT_FALSE(world->isSearching);
    // Other events may be posted along the way, so this asks for these two among them and not for
    // an exact list.
    EXPECT_THAT(posted.take(), testing::IsSupersetOf({"search_info_back", "ui_search_complete"}));
    EXPECT_EQ(world->getSearchResult()->getPosX(), 6);
    // Two tiles were tried but just one of the three candidates is gone, so trying a tile does not
    // by itself remove it.
    EXPECT_EQ(world->getSearchCandidates().size(), 2u);
}

TEST_F(WorldStoresTest, TheSameSearchMovesOnAndAnotherLevelRangeSearchesAgain) {
    findThreeMonsters();
    // Discards the probe of (4, 4), which stays unanswered here: starting the same search again is
    // what moves it on.
    probes();
    world->onSearchStart(1, 5, 13);
    EXPECT_THAT(probes(), ElementsAre("6,4"));
    // A new lower bound alone is the same search, which moves on without asking the server again.
    world->onSearchStart(2, 5, 13);
    EXPECT_THAT(probes(), ElementsAre("8,4"));
    // Another upper bound is a new search.
    world->onSearchStart(2, 6, 13);
    // Read directly, because probes() would pass over the very request that is expected. It is the
    // single one, so no tile is probed before the new candidates arrive.
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].getCommand(), "mq");
    EXPECT_EQ(world->getSearchResult()->getStatus(), WorldSearchInfo::SearchStatus::Requested);
    EXPECT_EQ(world->getSearchResult()->getCurrentSearchMax(), 6);
}

TEST_F(WorldStoresTest, ASearchEndsWhenNothingIsLeftToFind) {
    world->onSearchStart(1, 5, 13);
    world->onSearchBack(json(R"({"map_search_list": []})"));
    test::pumpClient();
    // Here the exact events and their order count: the pointer is hidden and the search completed
    // before the message to the player is posted.
    EXPECT_THAT(posted.take(), ElementsAre("hide_search_pointer", "ui_search_complete", "ui_info_event"));
    EXPECT_EQ(posted.paramsOf("ui_info_event")["name"], "search_no_target");
    // The event carries the type that was searched for, 13, as its search_id.
    EXPECT_EQ(posted.paramsOf("ui_info_event")["data"]["search_id"].asInt(), 13);
    EXPECT_FALSE(world->isSearching);

    world->onSearchStart(1, 5, 13);
    world->onSearchBack(json(R"({"map_search_list": [{"x": 8, "y": 4, "server_id": 7, "type": 13}]})"));
    probes();
    // The one candidate turns out to be occupied, which leaves none. The player gets a different
    // message than for an empty list: there were targets, but they are taken.
    answerTile(8, 4, "someone");
    EXPECT_THAT(posted.take(), testing::Contains("ui_info_event"));
    EXPECT_EQ(posted.paramsOf("ui_info_event")["name"], "search_target_killed");
    EXPECT_FALSE(world->isSearching);

    world->onSearchStart(1, 5, 14);
    // An error in place of a reply must end the search too, or it would stay marked as running.
    world->onSearchError();
    EXPECT_FALSE(world->isSearching);
}

TEST_F(WorldStoresTest, TheCandidatesExpireAfterTheCountdownInTimerSteps) {
    findThreeMonsters();
    // Thirty steps of 0.1 leave the candidates in place and the next one clears them. A change to
    // the countdown or to its comparison moves this border and fails one of the two checks.
    for (int step = 0; step < 30; ++step) world->searchInfoTimer(0.1f);
    EXPECT_EQ(world->getSearchCandidates().size(), 3u);
    world->searchInfoTimer(0.1f);
    EXPECT_TRUE(world->getSearchCandidates().empty());
}

TEST_F(WorldStoresTest, TitlesOfDifferentKingdomsNeverShareAKey) {
    // The two titles are chosen to collide if server and title were simply written one after the
    // other: 1 and 23 give "123", and so do 12 and 3.
    world->addKingdomWarData(json(R"({"server_id": 7, "status": 2, "kingdom_war_countdown": -5,
        "kingdom_title_list": [{"kingdom_title": 23, "world_server_id": 1, "nickname": "Ann"},
                               {"kingdom_title": 3, "world_server_id": 12, "nickname": "Bob"}],
        "kingdom_title_used_list": [{"kingdom_title": 23, "world_server_id": 1}],
        "kingdom_title_assign_list": [{"server_id": 5, "cross_title_type": 2}, {"server_id": 5, "cross_title_type": 3}],
        "kingdom_title_my_list": [{"title": 1, "server_id": 7, "start_time": 1, "end_time": 2},
                                  {"title": 2, "server_id": 7, "start_time": 1}],
        "kingdom_battle_info": {"vs_world_server_id": 9}})"));
    const auto kingdom = world->getKingdomWarData(7);
    ASSERT_NE(kingdom, nullptr);
    // With a shared key the second title would have replaced the first and left one.
    EXPECT_EQ(kingdom->getTitles().size(), 2u);
    EXPECT_EQ(kingdom->getTitle(1, 23)->getNickname(), "Ann");
    EXPECT_EQ(kingdom->getTitle(12, 3)->getNickname(), "Bob");
    EXPECT_EQ(kingdom->getTitles().count(KingdomWarData::titleKey(1, 23)), 1u);
    // A negative countdown is kept as it was sent and not raised to zero.
    EXPECT_EQ(kingdom->getCountdown(), -5);
    EXPECT_TRUE(kingdom->isPeace());
    EXPECT_FALSE(kingdom->isWar());
    // Neither side has an alliance yet, and two missing alliances must not count as the same one.
    EXPECT_FALSE(kingdom->isFriend());
    kingdom->setKingAllianceId("a1");
    EXPECT_FALSE(kingdom->isFriend());  // the player has no alliance
    AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "a1"}});
    EXPECT_TRUE(kingdom->isFriend());
    // The second of the player's titles has no end_time and is left out.
    EXPECT_EQ(kingdom->getMyTitles().size(), 1u);
    // Server 5 is listed with type 2 and then with type 3; the first entry stays.
    EXPECT_EQ(world->getTitleAssignList(), (std::unordered_map<int32_t, int32_t>{{5, 2}}));
    EXPECT_EQ(kingdom->getKingdomBattleInfo()->getKB_vs_world_server_id(), 9);

    // The same record is updated; the titles go with their list, the titles in use stay without theirs.
    world->addKingdomWarData(json(R"({"server_id": 7, "status": 4})"));
    // The same object as before, so code that holds on to a kingdom sees the update.
    EXPECT_EQ(world->getKingdomWarData(7), kingdom);
    EXPECT_TRUE(kingdom->getTitles().empty());
    EXPECT_EQ(kingdom->getUsedTitles().size(), 1u);
    // Status 2 was peace above; status 4 is neither peace nor war, so one is not simply the
    // opposite of the other.
    EXPECT_FALSE(kingdom->isPeace() || kingdom->isWar());
    world->resetAllData();
    EXPECT_EQ(world->getKingdomWarData(7), nullptr);
    EXPECT_TRUE(world->getTitleAssignList().empty());
}

TEST_F(WorldStoresTest, ServerListsReplaceTheirTablesOnlyWithTheirKey) {
    // The row without an id is skipped and the later row of id 3 wins, which leaves servers 3 and
    // 5 with "Norse" as the name of the first.
    world->addWorldServerData(json(R"({"list": [{"id": 3, "name": "North", "activate_status": 1}, {"name": "x"},
        {"id": 5, "kingdom_status": 1}, {"id": 3, "name": "Norse", "activate_status": 1}]})"));
    EXPECT_EQ(world->getWorldServerDatas().size(), 2u);
    EXPECT_EQ(world->getWorldServerData(3)->getServerName(), "Norse");
    EXPECT_TRUE(world->getWorldServerData(3)->isOpened());
    // Server 5 comes without activate_status and therefore counts as closed; its kingdom_status of
    // 1 makes it an enemy.
    EXPECT_TRUE(world->getWorldServerData(5)->isClosed() && world->getWorldServerData(5)->isEnemy());
    // Without the key the table stays; with an empty list under the key, as below, it is emptied.
    world->addWorldServerData(json(R"({})"));
    EXPECT_EQ(world->getWorldServerDatas().size(), 2u);
    world->addWorldServerData(json(R"({"list": []})"));
    EXPECT_TRUE(world->getWorldServerDatas().empty());

    world->addBattleServerData(json(R"({"status": 2, "start_time": 100, "end_time": 200, "server_name": "Arena",
        "battle_server_list": [{"id": 1, "server_id": 901, "level_sh": 15}, {"server_id": 902}]})"));
    EXPECT_EQ(world->battleServerStatus, 2);
    EXPECT_EQ(world->battleServerEndTime, 200);
    EXPECT_EQ(world->battleServerName, "Arena");
    // The second row has no id and is skipped, although it has a server_id.
    EXPECT_EQ(world->getBattleServerDatas().size(), 1u);
    EXPECT_EQ(world->getBattleServerDataByServerId(901)->getLevelSh(), 15);
    // The lookup goes by server_id, so the row's own id 1 finds nothing.
    EXPECT_EQ(world->getBattleServerDataByServerId(1), nullptr);
    // Unlike the list of world servers, an empty list here leaves the table as it was, while the
    // reply with status 3 and no list empties it.
    world->addBattleServerData(json(R"({"battle_server_list": []})"));
    EXPECT_EQ(world->getBattleServerDatas().size(), 1u);
    world->addBattleServerData(json(R"({"status": 3})"));
    EXPECT_TRUE(world->getBattleServerDatas().empty());
    // A missing start_time keeps its earlier value, even though the servers have been dropped.
    EXPECT_EQ(world->battleServerStartTime, 100);
}

TEST_F(WorldStoresTest, KingdomConfigurationAndBattles) {
    world->addKingPowerConfig(json(R"({"king_manage_cfg": [{"id": 1, "order": 5}, {"id": 2, "order": 2}]})"));
    ASSERT_EQ(world->getKingPowerConfigs().size(), 2u);
    // Sorted by order and not by arrival: id 2 with order 2 comes before id 1 with order 5.
    EXPECT_EQ(world->getKingPowerConfigs()[0]->getId(), 2);
    world->addKingdomBuffConfig(json(R"({"kingdom_buff_cfg": [{"id": 4, "order": 1, "value": 10}]})"));
    EXPECT_EQ(world->getKingdomBuffConfigs().at(0)->getValue(), 10);

    // An empty list without the player's own battle creates no group, so callers have to expect
    // null.
    world->addKingdomBattleInfoGroupData(json(R"({"kingdom_battle_list": []})"));
    EXPECT_EQ(world->getKingdomBattleInfoGroupData(), nullptr);
    world->addKingdomBattleInfoGroupData(json(R"({"my_kingdom_battle_info": {"world_server_id": 7, "type": 2},
        "kingdom_battle_list": [{"server_id": 7}, {"server_id": 9}]})"));
    auto group = world->getKingdomBattleInfoGroupData();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getMyKingdomBattleInfo()->getKB_battleType(), 2);
    ASSERT_EQ(group->getKingdomBattleWarDataVecs().size(), 2u);
    EXPECT_EQ(group->getKingdomBattleWarDataVecs()[1]->getServerId(), 9);
    // Read into the existing group, a missing my_kingdom_battle_info keeps the old one, whereas
    // the list replaces the two earlier entries and is not appended to them.
    group->fromValueMap(json(R"({"kingdom_battle_list": [{"server_id": 11}]})"));
    EXPECT_EQ(group->getMyKingdomBattleInfo()->getKB_world_server_id(), 7);
    EXPECT_EQ(group->getKingdomBattleWarDataVecs().size(), 1u);
}

TEST_F(WorldStoresTest, ListsOfWondersAndRankingsStopAtTheFirstRowWithoutAnId) {
    // The wonders are sorted by the order of these rows, so the rows are in place before the
    // wonders are added. Wonder 3 uses row 32 with order 1 and comes before wonder 1, whose row 31
    // has order 3.
    WonderBattleConfig::addWonderBattleConfig({{"id", 31}, {"order", 3}}, true);
    WonderBattleConfig::addWonderBattleConfig({{"id", 32}, {"order", 1}}, true);
    world->addWonderInfoDatas(list(R"([{"id": 1, "wonder_id": 31}, {"id": 2, "wonder_id": 99},
        {"id": 3, "wonder_id": 32}, {}, {"id": 4}])"));
    std::vector<int32_t> order;
    for (const auto& wonder : world->getWonderInfoDatas()) order.push_back(wonder->getId());
    // A wonder without its row goes last.
    EXPECT_THAT(order, ElementsAre(3, 1, 2));
    EXPECT_EQ(world->getWonderInfoDataById(2)->getWonderId(), 99);
    // The empty row ends the reading, so the valid row after it is not stored either.
    EXPECT_EQ(world->getWonderInfoDataById(4), nullptr);

    // The second row has a rank but no id, which ends this list as well. The score is too large
    // for 32 bits.
    world->addWonderRankDatas(list(R"([{"id": 1, "rank": 1, "score": 90000000000}, {"rank": 2}])"));
    ASSERT_EQ(world->getWonderRankDatas().size(), 1u);
    EXPECT_EQ(world->getWonderRankDatas()[0]->getScore(), 90000000000);
    // These rows have no id to begin with, so an empty one does not end the list: it is stored
    // with rank 0 and an empty name.
    world->addSutiationRankDatas(list(R"([{"rank": 1, "alliance_name": "A"}, {}])"));
    ASSERT_EQ(world->getSutiationRankDatas().size(), 2u);
    EXPECT_EQ(world->getSutiationRankDatas()[1]->getRank(), 0);
    EXPECT_EQ(world->getSutiationRankDatas()[1]->getAllianceName(), "");
}

TEST_F(WorldStoresTest, BookmarksAreAddedAndUpdatedButOnlyRemovedByThePlayer) {
    world->addTileMapBookmarks(json(R"({"map_favorite": {"bookmarks": [
        {"x": 4, "y": 6, "server_id": 7, "type": 2, "name": "Home"}, {"x": 8, "y": 8, "type": 1}]}})"));
    const int64_t id = TileData::generateId(engine::Vec3(4, 6, 7));
    // The second bookmark has no server_id and is skipped. A missing name or type would not be the
    // cause, as the last list of this test lacks both and is still added.
    ASSERT_EQ(world->getTileMapBookmarks().size(), 1u);
    const auto bookmark = world->getTileMapBookmark(id);
    ASSERT_NE(bookmark, nullptr);
    EXPECT_EQ(bookmark->getId(), id);
    EXPECT_EQ(bookmark->getType(), TileMapBookmark::Type::Friend);

    // The place gives the same id as the stored bookmark, so its name and type are changed in the
    // same object and no second one appears.
    world->addTileMapBookmark(TileMapBookmark::Type::Kill, "Boar", 7, 4, 6, 13, 0, TileMapBookmark::Source::Add);
    EXPECT_EQ(world->getTileMapBookmark(id), bookmark);
    EXPECT_EQ(bookmark->getName(), "Boar");
    EXPECT_EQ(bookmark->getType(), TileMapBookmark::Type::Kill);
    // No such tile, or no type: nothing.
    world->addTileMapBookmark(TileMapBookmark::Type::Star, "Odd", 7, 4, 5, 2, 0, TileMapBookmark::Source::Add);
    // The place is valid here, with both coordinates even, so it is the type None that keeps the
    // bookmark out.
    world->addTileMapBookmark(TileMapBookmark::Type::None, "None", 7, 6, 6, 2, 0, TileMapBookmark::Source::Add);
    EXPECT_EQ(world->getTileMapBookmarks().size(), 1u);

    world->removeTileMapBookmark(id);
    EXPECT_TRUE(world->getTileMapBookmarks().empty());
    // Removing a bookmark does not block its place: a later list from the server brings it back.
    world->addTileMapBookmarks(json(R"({"map_favorite": {"bookmarks": [{"x": 4, "y": 6, "server_id": 7}]}})"));
    EXPECT_EQ(world->getTileMapBookmarks().size(), 1u);
}

}  // namespace
