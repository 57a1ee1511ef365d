/*
 * Checks the parsing and lookups of the lord, VIP, alliance, puzzle and event tables. Columns
 * packed with bars and semicolons are taken apart first, and the tests show which malformed parts
 * are dropped and which fall back to a default. Then come the lookups, which go by level, type or
 * order as well as by id and often pass through the released ids. The news rows turn parameters
 * into readable text and icons. The tree line and score checks need no tables and run without the
 * config fixture.
 */
#include "Classes/Config/Alliance/AllianceGiftDesc.h"
#include "Classes/Config/Alliance/AllianceManageConfig.h"
#include "Classes/Config/Alliance/AllianceNewsDesc.h"
#include "Classes/Config/Alliance/AllianceRankConfig.h"
#include "Classes/Config/Alliance/AllianceStatsConfig.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Event/ScoreDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Lord/LordLevel.h"
#include "Classes/Config/Lord/LordQuest.h"
#include "Classes/Config/Puzzle/PizzleSelectConfig.h"
#include "Classes/Config/Puzzle/PizzleUnitConfig.h"
#include "Classes/Config/TreeLineInfo.h"
#include "Classes/Config/Vip/VipDesc.h"
#include "Tests/Classes/Config/ConfigTest.h"

namespace {

using Ints = std::vector<int32_t>;
using LordTables = test::ConfigTest;
using AllianceTables = test::ConfigTest;
using PuzzleTables = test::ConfigTest;

TEST(TreeLines, EntriesWithoutASecondNumberAreSkipped) {
    // The lone 7 and the empty last part are skipped, a repeated entry is kept, and a second part
    // that is no number reads as 0.
    EXPECT_EQ(TreeLineCondition::getTreeLineConditions("101;1|7|101;1|102;x|"),
              (std::vector<TreeLineCondition>{{101, 1}, {101, 1}, {102, 0}}));
    EXPECT_TRUE(TreeLineDirection::getTreeLineDirections("").empty());
}

TEST(TreeLines, OnlyASingleLineWithALowDirectionIsStraight) {
    // From (2, 3) to (5, 3): equal second coordinates count as up-down, equal first ones as
    // left-right. If both differ the line is not straight.
    TreeLineInfo line{"key", {1}, {2}, {{2, 3}}, {{5, 3}}, {}};
    EXPECT_TRUE(line.isUpDownStraight() && !line.isLeftRightStraight());
    line.endPoints = {{5, 7}};
    EXPECT_FALSE(line.isStraight());
    line.endPoints = {{2, 7}};
    // kLastStraight is the highest direction that still allows a straight line; the 5 parsed below
    // lies beyond it.
    line.directions = {TreeLineDirection::kLastStraight};
    EXPECT_TRUE(line.isLeftRightStraight() && !line.isUpDownStraight());
    line.directions = {TreeLineDirection::getTreeLineDirections("2;5")[0].direction};
    EXPECT_FALSE(line.isStraight());
    // The direction is cleared so that the second end id is the sole reason left for not being
    // straight.
    line.directions.clear();
    line.endIds = {2, 3};
    EXPECT_FALSE(line.isStraight());
}

TEST_F(LordTables, VipRowsGoByLevelAndTheirCountByTheReleasedIds) {
    setTable("vip_des",
             {"id='7' level='1' description='a;1;2|b;3|c;4;0|d;5;2' effect_a='1001;5|x|1002;7;9'", "id='8' level='1'"});
    const auto vip = VipDesc::getVipDesc(1);
    // Two rows claim level 1, and the one with id 7 is used.
    EXPECT_EQ(vip->getId(), 7);
    std::string privileges;
    for (const auto& line : vip->getPrivilegeDescriptions()) privileges += line.textKey + std::to_string(line.position);
    // The entry b lacks its third part and is dropped. The rest are sorted by that part, c with 0
    // first, then a and d, which tie at 2 and keep their order. Each position is the index among
    // the kept entries before sorting, so a is 0 and c is 1.
    EXPECT_EQ(privileges, "c1a0d2");
    // The part x has no value and is skipped; the third number of the last part is ignored.
    ASSERT_EQ(vip->getVipPrivilegeEffectDescA().size(), 2u);
    EXPECT_EQ(vip->getVipPrivilegeEffectDescA()[1].value, 7);
    EXPECT_TRUE(vip->getVipPrivilegeEffectDescB().empty());

    // The count comes from the released ids and not from the rows: 0 before any are set, then 2,
    // as the repeated id counts once.
    EXPECT_EQ(VipDesc::getCount(), 0);
    ReleasedIds::set(Released::VipDesc, {1, 2, 2});
    EXPECT_EQ(VipDesc::getCount(), 2);
}

TEST_F(LordTables, LevelsNameTheirQualitiesAndQuestsAreRefilledInPlace) {
    LanguageConfig::getInstance()->loadText("900700=Common\n900705=Legendary\n", true);
    setTable("lord_level", {"id='5' level='2'", "id='3' level='2' quest_select='2;|5;1|4'"});
    // Of two rows for level 2 the one with the lower id is found, although it stands second.
    EXPECT_EQ(LordLevel::getLordLevelDescByLevel(2)->getLL_Id(), 3);
    EXPECT_FALSE(LordLevel::getLordLevelDesc(3, 1));
    // The part "2;" counts because it has a separator, even with nothing behind it; "4" has none
    // and is left out.
    EXPECT_EQ(LordLevel::getQualityList(3), (Ints{2, 5}));
    EXPECT_TRUE(LordLevel::getQualityList(4).empty());
    // Quality 5 takes text 900705, that is 900700 + 5. Quality 6 is out of range and gets the text
    // of quality 0.
    EXPECT_EQ(LordLevel::getQualityDesByQuality(5), "Legendary");
    EXPECT_EQ(LordLevel::getQualityDesByQuality(6), "Common");

    // The handle is taken between pushes. With false the known quest stays at 5; with true the
    // same object is refilled, so the handle sees 7. A push without an id must not create a quest
    // 0.
    LordQuest::addLordQuest({{"id", 1}, {"energy", 5}}, false);
    const auto quest = LordQuest::getLordQuestDescByLordQuestId(1);
    LordQuest::addLordQuest({{"id", 1}, {"energy", 6}}, false);
    EXPECT_EQ(quest->getLQ_Stamina(), 5);
    LordQuest::addLordQuest({{"id", 1}, {"energy", 7}}, true);
    EXPECT_EQ(quest->getLQ_Stamina(), 7);
    LordQuest::addLordQuest({{"energy", 8}}, true);
    EXPECT_FALSE(LordQuest::getLordQuestDescByLordQuestId(0));
}

TEST_F(PuzzleTables, ColumnsOfSeveralPartsAreSplit) {
    setTable("puzzle_select", {"id='1' size='640;960'", "id='2' order='4' size='100;960;1'"});
    EXPECT_EQ(PizzleSelectConfig::getPizzleSelectConfig(1)->StageSize, engine::Size(640, 960));
    // A size must have exactly two parts; with three the stage falls back to 640 by 640.
    EXPECT_EQ(PizzleSelectConfig::getPizzleSelectConfigByOrder(4)->StageSize, engine::Size(640, 640));

    // Split at the first semicolon only, so the action parameter "1;2" keeps its own.
    auto unit = makeRecord<PizzleUnitConfig>({{"json", "hero;2"}, {"action", "3;1;2"}, {"through", "2"}});
    EXPECT_EQ(std::tuple(unit->getJson(), unit->getJsonType(), unit->getActionType(), unit->getActionParam()),
              std::tuple("hero", 2, 3, "1;2"));
    EXPECT_TRUE(unit->getThrough());
    // Without a second part neither column is used: the name stays empty and the action type 0,
    // although both had a first part. A missing type reads as -1.
    unit = makeRecord<PizzleUnitConfig>({{"json", "hero"}, {"action", "3"}, {"through", "-1"}});
    EXPECT_EQ(std::tuple(unit->getJson(), unit->getActionType(), unit->getThrough(), unit->getType()),
              std::tuple("", 0, false, -1));
}

TEST_F(AllianceTables, MenuEntriesAreKeyedByOrderAndShownByRank) {
    setTable("alliance_manage", {"id='1' key='7' order='100' rank='4|5'", "id='2' order='200' rank=''"});
    // The lookup named ByKey goes by the order column, so 100 finds the entry and the 7 from its
    // key column does not.
    const auto entry = AllianceManageConfig::getAllianceManageConfigByKey(100);
    EXPECT_TRUE(entry->isShownToRank(4));
    EXPECT_FALSE(entry->isShownToRank(3));
    EXPECT_FALSE(AllianceManageConfig::getAllianceManageConfigByKey(7));
    // An empty rank column means no rank. It must not be read as a list with rank 0 in it.
    EXPECT_FALSE(AllianceManageConfig::getAllianceManageConfig(2)->isShownToRank(0));
}

TEST_F(AllianceTables, OnlyReleasedPrivilegesAndStatisticsAreListed) {
    setTable("rank", {"id='1' order='2' rank3='1' rank5='1'", "id='2' order='1'", "id='3' rank1='1'"});
    ReleasedIds::set(Released::AllianceRank, {1, 2, 9});
    // Row 1 is marked for ranks 3 and 5, and the lowest counts. A row without marks and a released
    // id without a row both give 0.
    EXPECT_EQ(AllianceRankConfig::getMinRank(1), 3);
    EXPECT_EQ(AllianceRankConfig::getMinRank(2), 0);
    EXPECT_EQ(AllianceRankConfig::getMinRank(9), 0);
    // The list starts with an unreleased entry to show that it is replaced and not added to. Id 9
    // has no row and is skipped; the rest are sorted by order.
    AllianceRankConfig::List privileges{AllianceRankConfig::getAllianceRankConfig(3)};
    AllianceRankConfig::getAllianceRankConfigs(privileges);
    EXPECT_EQ(idsOf(privileges), (Ints{2, 1}));

    setTable("alliance_stats", {"id='1' type_order='2' order='5'", "id='2' type_order='1'",
                                "id='3' type_order='2' order='4'", "id='4' type_order='3'"});
    ReleasedIds::set(Released::AllianceStats, {1, 2, 3});
    std::vector<AllianceStatsConfig::List> sections;
    AllianceStatsConfig::getAllAllianceStatsConfigs(sections);
    // One section per type_order, each sorted by order. Row 4 is unreleased, so its type_order
    // brings no empty section.
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(idsOf(sections[1]), (Ints{3, 1}));

    setTable("alliancegift", {"id='7' type='2'", "id='3' type='2'"});
    // Among gifts of one type the lowest id is given.
    EXPECT_EQ(AllianceGiftDesc::getAllianceGiftDescByType(2)->getId(), 3);
}

TEST_F(AllianceTables, NewsTurnsIdsIntoNamesAndRanksIntoIcons) {
    LanguageConfig::getInstance()->loadText("news={0}/{1}/{2}\nsword=Sword\n900703=Epic\nduke=Duke\n", true);
    EquipmentConfig::addEquipmentConfig({{"id", 501}, {"name", "sword"}});
    // Builds a news row that differs in its type only, since the type decides how the parameters
    // are read.
    const auto kind = [](int32_t type) {
        return makeRecord<AllianceNewsDesc>({{"type", type}, {"icon", "own"}, {"description", "news"}});
    };
    // Type 1 reads the parameters as equipment id and quality but fills in quality first, then
    // name. If the equipment is unknown both stay as they came.
    EXPECT_EQ(kind(1)->textFor({"Ann", 501, 3}), "Ann/Epic/Sword");
    EXPECT_EQ(kind(1)->textFor({"Ann", 502, 3}), "Ann/502/3");
    // Type 17 translates just the second parameter; type 2 translates none.
    EXPECT_EQ(kind(17)->textFor({"Ann", "duke", "duke"}), "Ann/Duke/duke");
    EXPECT_EQ(kind(2)->textFor({"Ann", "duke", 3}), "Ann/duke/3");
    // The third parameter is the rank for types 20 and 21. An unusable rank such as 9 gives the
    // icon of rank 1, while a missing one gives the row's own icon.
    EXPECT_EQ(kind(20)->iconFor({"a", "b", 4}, 0), "icon_rank_4");
    EXPECT_EQ(kind(21)->iconFor({"a", "b", 9}, 0), "icon_rank_1");
    EXPECT_EQ(kind(20)->iconFor({"a", "b"}, 0), "own");
    EXPECT_EQ(kind(17)->iconFor({}, 12345), "own");
}

TEST(EventScores, ALineKeepsItsPositionUntilAnotherComes) {
    ScoreDesc line;
    line.fromValueMap({{"type", 10}});
    // Type 10 alone brings no position, so the pointer is null and must be checked before use.
    EXPECT_FALSE(line.getViewTypePos() || line.isKingdomKillingEvent());
    // The second map carries just a position and the third just a type. Each map changes what it
    // names, so the position with y 200 is still there after the type has become 12.
    line.fromValueMap({{"view_type_pos", ValueMap{{"k", 12}, {"y", 200}}}});
    line.fromValueMap({{"type", 12}});
    EXPECT_TRUE(line.isKingdomKillingEvent());
    EXPECT_EQ(line.getViewTypePos()->getY(), 200);
}

}  // namespace
