/*
 * Feeds small hand-written rows to the tables behind the world map and checks what their lookups,
 * listings and conversions return. Rows come in as attribute strings through setTable, as value
 * maps or as protobuf messages; some tables also need their loader called before the rows can be
 * found. Released ids are a second gate: listings leave out rows that are not released, and so do
 * the lookups of a city by level. The tables are reached through shared instances and static
 * functions, so a test fills a table before it reads from it.
 */
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Config/World/CoordConfig.h"
#include "Classes/Config/World/SearchConfig.h"
#include "Classes/Config/World/TileDesc.h"
#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Config/World/WorldCityConfig.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/map_data.pb.h"
#include "Tests/Classes/Config/ConfigTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;

struct WorldTables : test::ConfigTest {
    WorldConfigManager* world = WorldConfigManager::getInstance();
};

TEST_F(WorldTables, ListingsHoldOnlyReleasedRowsButLookupsFindAll) {
    setTable("title_des", {"id='1'", "id='2'"});
    // The map starts with a stale key 9. The listing must clear it and, as no title is released
    // yet, leave the map empty.
    KingdomWarTitleDesc::RowMap titles{{9, nullptr}};
    world->getKingdomWarTitleDescs(titles);
    EXPECT_THAT(titles, IsEmpty());
    EXPECT_TRUE(world->getKingdomWarTitleDesc(1));
    // Row 1 is not released and id 3 has no row, so the next listing holds 2 alone.
    world->setKingdomWarTitleDescReleaseIds({2, 3});
    world->getKingdomWarTitleDescs(titles);
    EXPECT_THAT(titles, ElementsAre(Key(2)));
}

TEST_F(WorldTables, AnAvatarChangesTheLookOfAMarch) {
    setTable("march", {"id='1' type='60' res_m='him' res_f='her' battle_m='his' battle_f='hers'",
                       "id='2' type='3' res_m='cart'"});
    AvatarHallConfig::table().add({{"icon_id", 7}, {"json", "ride"}, {"json_attack", "charge"}});
    const auto hunt = world->getMarchDescByType(60);
    // With avatar -1 the march's own columns answer: res_m for this call, and battle_f for the
    // next one, whose flag is false.
    EXPECT_EQ(hunt->getMarchAnimatinName(true, true, -1), "him");
    EXPECT_EQ(hunt->getAttackAnimatinName(false, -1), "hers");
    // Avatar 7 has a row, so its json and json_attack replace the march's own names whatever the
    // flags say.
    EXPECT_EQ(hunt->getMarchAnimatinName(false, false, 7), "ride");
    EXPECT_EQ(hunt->getAttackAnimatinName(true, 7), "charge");
    // No avatar row has the icon 8, so the march falls back to its own res_m.
    EXPECT_EQ(world->getMarchDesc(2)->getMarchAnimatinName(true, false, 8), "cart");
    EXPECT_FALSE(world->getMarchDescByType(4));
}

TEST_F(WorldTables, MonstersOfMapDataNeverReplaceOthersAndLastUntilTheNextLoad) {
    setTable("monster_des", {"id='1' name='wolf'"});
    // Setting the table is not enough: monsters can be found only after loadMonsterDescs has read
    // it.
    EXPECT_FALSE(world->getMonsterDesc(1));
    world->loadMonsterDescs();
    // Id 1 is already taken, so neither this map nor the message below may replace the wolf. Id 2
    // is free, so its message adds a monster.
    world->addMonsterDesc(ValueMap{{"id", 1}, {"name", "other"}});
    com::protobuf::vrk::MapData::MonsterCfg message;
    for (const int32_t id : {1, 2}) {
        message.set_id(id);
        world->addMonsterDesc(message);
    }
    EXPECT_EQ(world->getMonsterDesc(1)->getName(), "wolf");
    EXPECT_THAT(world->getMonsterDescs(), ElementsAre(Key(1), Key(2)));
    // Loading starts again from the table, which has no row 2, so the monster added by message is
    // gone.
    world->loadMonsterDescs();
    EXPECT_FALSE(world->getMonsterDesc(2));
}

TEST_F(WorldTables, AMonsterTellsWhetherAReadingChangedIt) {
    MonsterDesc monster;
    ValueMap row{{"id", 1}, {"item_box", "4;5"}, {"coord", "3;9"}, {"player_effect", "e"}, {"attack_type", 2}};
    EXPECT_TRUE(monster.fromValueMap(row));
    EXPECT_THAT(monster.getItemBoxRewards(), ElementsAre(4, 5));
    EXPECT_EQ(monster.getLvPosY(), 9);
    EXPECT_TRUE(monster.isTeamAttackMonster());
    row["coord"] = "1;2;3";
    // A coord of three numbers is not taken as a pair, so the position drops from 9 to 0. That
    // alone does not make the reading report a change.
    EXPECT_FALSE(monster.fromValueMap(row));
    EXPECT_EQ(monster.getLvPosY(), 0);

    com::protobuf::vrk::MapData::MonsterCfg message;
    message.set_id(1);
    message.set_item_box("4;5");
    message.set_attack_type(2);
    // The message repeats the id, items and attack type that the monster already holds, so nothing
    // changes. The player effect is not in the message and keeps the value from the row.
    EXPECT_FALSE(monster.fromProto(message));
    EXPECT_EQ(monster.getPlayerEffect(), "e");
    message.set_monster_desc("fierce");
    EXPECT_TRUE(monster.fromProto(message));
    EXPECT_EQ(monster.getDescription(), "fierce");
}

TEST_F(WorldTables, TilesAndFootprintsParseTheirLists) {
    setTable("coord_config", {"id='2' size='8' region='0;0|1|1;0|1;2;3'", "id='3' size='-4'"});
    // The region is cut at each bar and then at the semicolons. The pieces 1 and 1;2;3 are not
    // pairs and are skipped, which leaves (0, 0) and (1, 0).
    EXPECT_THAT(CoordConfig::getCoordConfig(2)->getAllCoords(), ElementsAre(engine::Vec2(0, 0), engine::Vec2(1, 0)));
    // A size of 8 gives a side of 2, a negative size gives 0, and an id without a row counts as a
    // single tile.
    EXPECT_EQ(CoordConfig::getFootprintSide(2), 2);
    EXPECT_EQ(CoordConfig::getFootprintSide(3), 0);
    EXPECT_EQ(CoordConfig::getFootprintSide(4), 1);

    LanguageConfig::getInstance()->loadText("farm=Level {0} Farm\n", true);
    // The name2 column holds the key of a text, and the level fills its placeholder: farm at level
    // 3 becomes Level 3 Farm.
    TileDesc::addTileDesc({{"id", 1}, {"name2", "farm"}, {"level", 3}, {"icon_material", "101|102"}});
    EXPECT_EQ(TileDesc::getTileDesc(1)->getNameStr(), "Level 3 Farm");
    EXPECT_THAT(TileDesc::getTileDesc(1)->getMaterialIds(), ElementsAre(101, 102));
}

TEST_F(WorldTables, ABookmarkGoesBackAsItCame) {
    const ValueMap sent{{"type", 3},     {"server_id", 2}, {"x", 10},       {"y", 20},
                        {"name", "Foe"}, {"tileType", 4},  {"tileHead", 5}, {"createdAt", 1700000000}};
    const auto bookmark = makeRecord<TileMapBookmark>(sent);
    ValueMap returned = bookmark->toValueMap();
    // The bookmark adds an id that was not in the map it was read from. It is taken out, and must
    // have been there, before the two maps are compared.
    EXPECT_EQ(returned.erase("id"), 1u);
    EXPECT_EQ(returned, sent);
    EXPECT_EQ(bookmark->getBookmarkIcon(), "kill_icon");

    ValueMap info{{"name", "Mine"}};
    // The map already has a name, which must not be overwritten with Foe, and the time of creation
    // is not among what gets added.
    bookmark->getFavoriteInfo(info);
    EXPECT_EQ(info["name"].asString(), "Mine");
    EXPECT_FALSE(info.contains("createdAt"));
}

TEST_F(WorldTables, TheFirstReleasedCityRowOfALevelAnswers) {
    setTable("city", {"id='1' level='1;5' icon='small' invader_icon='red' size='2'",
                      "id='2' level='4;9' icon='big' size='3'", "id='3' level='10' size='4'"});
    // Nothing is released yet, so the size is -1 and the icon falls back to a default.
    EXPECT_EQ(WorldCityConfig::getCitySize(4), -1);
    EXPECT_EQ(WorldCityConfig::getCityIcon(4, false), "map_city_01.png");
    // Levels 4 and 5 lie in both 1;5 and 4;9. The ids are released in reverse, yet row 1 answers
    // for level 5, so the order of the rows decides and not that of the ids.
    world->setCityConfigReleaseIds({3, 2, 1});
    EXPECT_EQ(WorldCityConfig::getCityIcon(5, true), "red.png");
    EXPECT_EQ(WorldCityConfig::getCityIcon(6, false), "big.png");
    EXPECT_EQ(WorldCityConfig::getCitySize(9), 3);
    // Row 3 gives one number instead of a range, so it does not match even its own level 10.
    EXPECT_EQ(WorldCityConfig::getCitySize(10), -1);
}

TEST_F(WorldTables, OnlyAWholeEntryForAKnownWonderSetsItsCloseReward) {
    setTable("wonder_battle", {"id='1' order='2'", "id='2' order='1'"});
    EXPECT_THAT(idsOf(WonderBattleConfig::getWonderBattleConfigs()), ElementsAre(2, 1));
    // The first entry sets the reward of wonder 1. The second has no reward_close and must leave
    // that reward alone, and the third must not create wonder 9.
    for (const char* entry :
         {R"({"id":1,"reward_close":{"exp":5}})", R"({"id":1})", R"({"id":9,"reward_close":{"exp":5}})"}) {
        WonderBattleConfig::updateWonderBattleConfig(json(entry));
    }
    ASSERT_TRUE(WonderBattleConfig::getRewardClose(1));
    EXPECT_EQ(WonderBattleConfig::getRewardClose(1)->getEXP(), 5);
    EXPECT_FALSE(WonderBattleConfig::getRewardClose(9));
    // An empty reward_close is different from a missing one: it takes the reward away.
    WonderBattleConfig::updateWonderBattleConfig(json(R"({"id":1,"reward_close":{}})"));
    EXPECT_FALSE(WonderBattleConfig::getRewardClose(1));
}

TEST_F(WorldTables, SearchesAreListedByTabAndMonstersUnlockLevelByLevel) {
    setTable("search", {"id='1' type='2' tab='2' order='3' object_type='13' level='7' condition='100000;5'",
                        "id='2' type='1' tab='1' order='2' object_type='13' level='1|30' condition='1;2;3'",
                        "id='3' type='1' tab='1' order='1' level='1|8' condition='100000;5'", "id='4' tab='1'"});
    SearchConfig::loadSearchConfig();
    world->setSearchConfigReleaseIds({1, 2, 3});
    SearchConfig::List rows;
    // The order column sorts the rows, so id 3 with order 1 comes before id 2 with order 2. Row 4
    // shares the tab but is not released.
    SearchConfig::getSearchConfigByTab(1, rows);
    EXPECT_THAT(idsOf(rows), ElementsAre(3, 2));
    // The list still holds two rows from the call above; it is replaced, not extended.
    SearchConfig::getSearchConfigByTab(SearchConfig::kAllTabs, rows);
    ASSERT_THAT(idsOf(rows), ElementsAre(3, 2, 1));
    EXPECT_EQ(SearchConfig::getSearchTabByID(1), 2);
    // Row 4 does name tab 1, but it is not released, so it counts as unknown.
    EXPECT_EQ(SearchConfig::getSearchTabByID(4), -1);
    // Row 1 shares the object_type of this row and row 3 shares its type, but only row 2 has both.
    EXPECT_EQ(SearchConfig::getMonsterSearchConfig(), rows[1]);
    // The condition 100000;5 keeps row 3 closed but leaves row 1, which is of type 2, open. Row 2
    // has a condition of three numbers and is open as well.
    EXPECT_FALSE(rows[0]->isOpen());
    EXPECT_TRUE(rows[1]->isOpen());
    EXPECT_TRUE(rows[2]->isOpen());
    // The level 7 is a single number and not a range, so the lower bound stays 0.
    EXPECT_EQ(rows[2]->getMin(), 0);

    const auto village = GameUser::getInstance()->getVillage();
    ASSERT_TRUE(village);
    // The player may search one level above the highest killed: 5 gives 6, while 30 would give 31
    // and is held at the row's own end, 30. Row 3 is not the monster search and keeps its 8
    // throughout.
    for (const auto& [killed, highest] : {std::pair{5, 6}, {30, 30}}) {
        village->setKilledMonsterLevel(killed);
        EXPECT_EQ(rows[1]->getMax(), highest);
        EXPECT_EQ(rows[0]->getMax(), 8);
    }
}

}  // namespace
