// The world manager's requests about kingdoms, wonders, rankings, bookmarks and the search, and their handlers.

#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;

// Runs the shared manager and store against a recorded socket and a recorded event list. A test
// calls a request and compares the flattened text of what was sent, or feeds a reply through
// test::receive and checks both the posted events and the fields of the store. Looking at requests
// or events also empties their record, so each expectation covers what happened since the previous
// look. The player's world server is 7 throughout, and that number comes back wherever a request
// falls back to the player's own server.
struct WorldKingdomRequestsTest : test::GameTest {
    WorldKingdomRequestsTest() { GameUser::getInstance()->setWorldServerId(7); }

    /// Each request since the last look as "command key=value ...", the keys in order.
    std::vector<std::string> sentLines() {
        std::vector<std::string> lines;
        // Taking the requests empties the record, so a second call shows newer ones only.
        for (const auto& request : socket->takeSent()) {
            EXPECT_FALSE(request.getAsync());
            // The sorted map gives each line one fixed key order, whatever order the request keeps
            // its parameters in.
            std::map<std::string, std::string> params;
            for (const auto& [key, value] : request.getParams())
                params[key] = value.isScalar() ? value.asString() : RapidJSONUtil::getJsonString(value);
            std::string line = request.getCommand();
            for (const auto& [key, value] : params) line += " " + key + "=" + value;
            lines.push_back(line);
        }
        return lines;
    }

    WorldManager* manager = WorldManager::getInstance();
    WorldDataManager* world = WorldDataManager::getInstance();
};

TEST_F(WorldKingdomRequestsTest, KingdomAndWonderRequestsSayWhatTheyAreAsked) {
    // The map server differs from the player's own server 7, so the expected lines show which of
    // the two a request uses: guw carries 12, while gwl falls back to 7.
    world->currentMapServerId = 12;
    manager->doGetKingdomInfo(3);
    manager->doGetKingPowerInfo(3);
    manager->doActiveKingdomBuff(3, 4);
    manager->doSetKingdomTitle(3, "40", 2);
    manager->doUnSetKingdomTitle(3, "40");
    manager->doGetServerList();
    manager->doGetBattleServerList(5);
    // Just the second argument reaches the request, as target_server_id=12; neither 7 nor 9 is
    // sent.
    manager->doSetStartKingdomBattle(7, 12, 9);
    // The argument is not sent: kbl goes out without parameters.
    manager->doGetKingdomBattleInfoList(4);
    manager->doGiveUpWonder(10, 11);
    // Zero and negative ids stand for the player's own server, so 0 and -1 both ask for server 7,
    // while 5 is sent as given.
    manager->doGetWonderList(0);
    manager->doGetWonderList(-1);
    manager->doGetWonderList(5);
    manager->doGetWonderRank();
    manager->doGetSituationRank(3);
    // The three score clicks share the command et and differ in score_type: 51 for a map server,
    // 52 for a village building and 54 for an avatar. The argument travels as score_param.
    manager->doGetScoreClickServerMapServer(8);
    manager->doGetScoreClickVillageBuilding(9);
    manager->doGetScoreClickAvatar(10);
    EXPECT_THAT(sentLines(),
                ElementsAre("gki server_id=3", "gkm server_id=3", "akb kingdom_buff_id=4 server_id=3",
                            "skt kingdom_title=2 server_id=3 target_uid=40", "ukt server_id=3 target_uid=40", "gsl",
                            "gbsl click_server_id=5", "okb target_server_id=12", "kbl", "guw server_id=12 x=10 y=11",
                            "gwl server_id=7", "gwl server_id=7", "gwl server_id=5", "gwrl", "gbsr server_id=3",
                            "et score_param=8 score_type=51", "et score_param=9 score_type=52",
                            "et score_param=10 score_type=54"));
}

TEST_F(WorldKingdomRequestsTest, TheKingPowerReplySetsWhatItHasAndAlwaysTells) {
    // An empty reply still posts the general event. A buff list, even an empty one, adds its own
    // event in front of it.
    test::receive("egkm", "{}");
    EXPECT_THAT(posted.take(), ElementsAre("ui_king_power_info_updated"));
    test::receive("egkm", R"({"kingdom_name":"North","kingdom_tax":5,"kingdom_buff_list":[]})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_kingdom_buff_updated", "ui_king_power_info_updated"));
    EXPECT_EQ(world->getKingdomName(), "North");
    EXPECT_EQ(world->getKingdomTax(), 5);
    // The reply held no score, so the field keeps its initial zero.
    EXPECT_EQ(world->getKingdomScore(), 0);
}

TEST_F(WorldKingdomRequestsTest, TitlesChangeOnlyAKingdomThatTheClientKnows) {
    // No kingdom has been received yet, so both title replies pass without an event, even though
    // they carry a list.
    test::receive("eskt", R"({"server_id":3,"kingdom_title_list":[]})");
    test::receive("eukt", R"({"kingdom_title_list":[]})");
    EXPECT_THAT(posted.take(), testing::IsEmpty());

    // This push makes kingdom 7 known, which the unset reply below depends on.
    test::receive("pkwi", R"({"server_id":7})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_world_kingdom_war_updated"));
    test::receive("eukt", R"({"kingdom_title_list":[]})");
    // The kingdom is known now, but this reply has no kingdom_title_list and posts nothing; the
    // single event below belongs to eukt.
    test::receive("eskt", R"({"server_id":7})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_unset_kingdom_title_ok"));
}

TEST_F(WorldKingdomRequestsTest, ServerRepliesFillTheServerStores) {
    // Without a server name the push is ignored as a whole, so the id 9 is not stored either.
    test::receive("pbsf", R"({"battle_server_id":9})");
    EXPECT_EQ(world->currentMapServerId, 0);
    test::receive("pbsf", R"({"battle_server_id":9,"battle_server_name":"Arena"})");
    EXPECT_EQ(world->currentMapServerId, 9);
    EXPECT_EQ(world->battleServerName, "Arena");

    // Empty lists and even empty objects are accepted here: four replies lead to five events.
    test::receive("egsl", R"({"list":[]})");
    test::receive("egbsl", R"({"list":[]})");
    test::receive("ekbl", "{}");
    test::receive("eokb", "{}");
    EXPECT_THAT(posted.take(),
                ElementsAre("ui_get_server_list_ok", "modify_server_name_ok", "ui_get_battle_server_list_ok",
                            "ui_king_battle_list_updated", "ui_king_gobattle_list_updated"));
}

TEST_F(WorldKingdomRequestsTest, RankingsNeedTheirList) {
    // Each reply lacks its list key and is dropped before any field is stored, which is why
    // my_rank 3 leaves myWonderRank at 0.
    test::receive("egwl", "{}");
    test::receive("egwrl", R"({"my_rank":3})");
    test::receive("egbsr", R"({"battle_time":3})");
    EXPECT_THAT(posted.take(), testing::IsEmpty());
    EXPECT_EQ(world->myWonderRank, 0);

    // The list has to be present but may be empty; the numbers beside it are then stored.
    test::receive("egwl", R"({"wonders":[]})");
    test::receive("egwrl", R"({"my_rank":3,"rank_time":99,"list":[]})");
    test::receive("egbsr", R"({"battle_time":4,"close_time_total":5,"list":[]})");
    EXPECT_THAT(posted.take(),
                ElementsAre("ui_get_wonder_info_ok", "ui_get_wonder_rank_ok", "ui_get_situation_rank_ok"));
    EXPECT_EQ(world->myWonderRank, 3);
    EXPECT_EQ(world->wonderRankTime, 99);
    EXPECT_EQ(world->situationBattleTime, 4);
    EXPECT_EQ(world->situationCloseTimeTotal, 5);
}

TEST_F(WorldKingdomRequestsTest, BookmarksChangeAtOnceAndTheAnswersOnlyConfirm) {
    const auto bookmark = std::make_shared<TileMapBookmark>();
    bookmark->fromValueMap({{"x", 3}, {"y", 5}, {"server_id", 7}, {"type", 1}, {"name", "home"}});
    // Each change to the store sends its own request without waiting for an answer. The source
    // given here ends up in the request as source=mail, while an update reports edit and a removal
    // reports remove.
    world->addTileMapBookmark(bookmark, TileMapBookmark::Source::Mail);
    world->updateTileMapBookmark(bookmark);
    world->removeTileMapBookmark(bookmark->getId());
    const auto lines = sentLines();
    // Stops the test on a wrong count, because the lines are indexed below.
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_THAT(lines[0], testing::StartsWith("aumf map_favorite="));
    EXPECT_THAT(lines[0], testing::EndsWith(" source=mail"));
    EXPECT_THAT(lines[1], testing::EndsWith(" source=edit"));
    EXPECT_EQ(lines[2], "rumf id=" + std::to_string(bookmark->getId()) + " source=remove");

    const std::string favorites = R"("map_favorite":{"bookmarks":[{"x":3,"y":5,"server_id":7,"type":2}]})";
    // With flag false or with no flag at all, none of these answers posts an event or puts the
    // bookmark they carry into the store.
    for (const char* command : {"esumf", "aumf", "eaumf", "rumf", "uumf"}) {
        test::receive(command, "{" + favorites + R"(,"flag":false})");
        test::receive(command, "{" + favorites + "}");
    }
    // A reply to the list request that lacks map_favorite is ignored too.
    test::receive("egumf", "{}");
    EXPECT_THAT(posted.take(), testing::IsEmpty());
    EXPECT_TRUE(world->getTileMapBookmarks().empty());

    // A true flag produces the confirming event, and egumf then delivers the list. Both carry the
    // same bookmark, and the store ends with one entry.
    test::receive("euumf", "{" + favorites + R"(,"flag":true})");
    test::receive("egumf", "{" + favorites + "}");
    EXPECT_THAT(posted.take(), ElementsAre("ui_set_world_map_favorite_ok", "ui_get_world_map_favorite_ok"));
    EXPECT_EQ(world->getTileMapBookmarks().size(), 1U);
    manager->doGetUserMapFavorite();
    EXPECT_THAT(sentLines(), ElementsAre("gumf"));
}

TEST_F(WorldKingdomRequestsTest, TheSearchAsksAroundTheCityAndARefusalEndsIt) {
    // Places the player's city at (3, 4) on server 7, which the search request must pick up by
    // itself.
    test::receive("ejzh", R"({"status":0,"general":{},"queue":{"march_queue":[]},"village":{"x":3,"y":4},
        "resource":[],"user":{"id":"me","sid":7}})");
    // Drops whatever the login reply sent and posted, so that the checks below see the search
    // alone.
    socket->takeSent();
    posted.take();
    // The arguments are lowest level, highest level and id, in that order: 1, 5 and 13 become
    // min_lv=1, max_lv=5 and id=13.
    world->onSearchStart(1, 5, 13);
    EXPECT_THAT(sentLines(), ElementsAre("mq id=13 max_lv=5 min_lv=1 server_id=7 x=3 y=4"));
    EXPECT_TRUE(world->isSearching);
    // A failing status has to clear the flag, or the search would still count as running after the
    // refusal.
    test::receive("emq", R"({"response_status":500})");
    EXPECT_FALSE(world->isSearching);

    test::receive("eomaasc", R"({"x":1})");
    // Other events may accompany this one, so its presence is all that is checked.
    EXPECT_THAT(posted.take(), testing::Contains("ui_search_window_open"));
}

}  // namespace
