/*
 * Checks how the config classes fill their tables from database rows, and how they look up, sort,
 * group and filter them. A test writes rows with setTable, sets the released ids where a class
 * filters by them, and reads the result through static accessors. Some tables load on first use,
 * others only after an explicit load call, and rows can also be added one at a time as the server
 * sends them. Writing new rows does not touch a table that is already loaded, so tests call reset
 * or the load function where they want them seen.
 */
#include "Classes/Config/AbPlanConfig.h"
#include "Classes/Config/AnnalsConfig.h"
#include "Classes/Config/BpBoardConfig.h"
#include "Classes/Config/BpShopConfig.h"
#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/CheckinConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/IdleGuideDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/MoreConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/NotificationDesc.h"
#include "Classes/Config/PlayerStatsConfig.h"
#include "Classes/Config/PopWindowConfig.h"
#include "Classes/Config/RankDesc.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/SwitchLangConfig.h"
#include "Tests/Classes/Config/ConfigTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Tables = test::ConfigTest;

TEST_F(Tables, ALazyTableLoadsOnceThereIsADatabaseAndAgainAfterAReset) {
    // Asking before there is a database gives an empty table, but that is not remembered as
    // loaded: the next request after setTable reads the rows.
    EXPECT_THAT(CheckinConfig::getCheckinConfigs(), IsEmpty());
    // The ids '7' and '07' are the same number, so they collide and the first row is kept. The
    // list goes by id, not by the order of the rows.
    setTable("calendar", {"id='10' order='x'", "id='7' name='first'", "id='07' name='second'"});
    EXPECT_THAT(idsOf(CheckinConfig::table().list()), ElementsAre(7, 10));
    EXPECT_EQ(CheckinConfig::table().find(7)->getName(), "first");

    setTable("calendar", {"id='8'", "id='9'"});
    // A loaded table does not notice the new rows. Plain find looks only at what is held, while
    // findOrRead fetches the one missing row and adds it. Row 9 was not asked for and appears only
    // after the reset.
    EXPECT_FALSE(CheckinConfig::table().find(8));
    EXPECT_TRUE(CheckinConfig::table().findOrRead(8));
    EXPECT_THAT(idsOf(CheckinConfig::table().list()), ElementsAre(7, 8, 10));
    CheckinConfig::table().reset();
    EXPECT_THAT(idsOf(CheckinConfig::table().list()), ElementsAre(8, 9));
}

TEST_F(Tables, WhatAllReturnsReadsTheStoredRowsByTheirKeysAndFollowsTheTable) {
    setTable("calendar", {"id='10' name='ten'", "id='7' name='seven'", "id='8' name='eight'"});
    // The reference is kept on purpose: the checks below use it like an ordered map, and after the
    // erase it must show the change without being fetched again.
    const CheckinConfig::Rows& rows = CheckinConfig::getCheckinConfigs();
    std::vector<int32_t> keys;
    for (const auto& [id, row] : rows) {
        keys.push_back(id);
        EXPECT_EQ(row->getId(), id);
    }
    EXPECT_THAT(keys, ElementsAre(7, 8, 10));
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.find(8)->second->getName(), "eight");
    EXPECT_TRUE(rows.find(9) == rows.end());
    EXPECT_EQ(rows.rbegin()->first, 10);
    EXPECT_EQ(std::prev(rows.end())->second, rows.at(10));
    // There is no row 9, so the lower bound is the next key, 10, whereas find gives end() and at()
    // throws.
    EXPECT_EQ(rows.lower_bound(9)->first, 10);
    EXPECT_THROW(rows.at(9), std::out_of_range);
    CheckinConfig::table().erase(8);
    EXPECT_FALSE(rows.contains(8)) << "what all() returned follows the table";
    EXPECT_EQ(rows.size(), 2u);
}

TEST_F(Tables, ATableReadByRowReadsOnlyTheRowsLookedUpUntilAllAreAskedFor) {
    setTable("building", {"id='101' level='1'", "id='102' level='2'", "id='103' level='3'", "id='102' level='9'"});
    EXPECT_EQ(BuildingConfig::getBuildingConfig(102)->getLevel(), 2) << "the first row of an id wins";
    EXPECT_FALSE(BuildingConfig::getBuildingConfig(104));
    EXPECT_FALSE(BuildingConfig::table().peek(101)) << "a lookup reads only its own row";
    EXPECT_FALSE(BuildingConfig::table().peek(103));
    // Keeping this pointer across the full load shows that loading the rest does not replace rows
    // read singly, so pointers handed out earlier still name the table's own row.
    const auto kept = BuildingConfig::getBuildingConfig(102);
    EXPECT_THAT(idsOf(BuildingConfig::table().list()), ElementsAre(101, 102, 103));
    EXPECT_EQ(BuildingConfig::getBuildingConfig(102), kept) << "a row read alone is the one that the whole table holds";

    setTable("building", {"id='105' level='5'"});
    // The reset drops both the single rows and the mark that the whole table was read, so 101 is
    // gone and 105 is read from the new rows.
    BuildingConfig::table().reset();
    EXPECT_FALSE(BuildingConfig::getBuildingConfig(101));
    EXPECT_EQ(BuildingConfig::getBuildingConfig(105)->getLevel(), 5);
    EXPECT_THAT(idsOf(BuildingConfig::table().list()), ElementsAre(105));
}

TEST_F(Tables, OnlyReleasedRowsPassTheFilter) {
    setTable("calendar", {"id='1'", "id='2'", "id='3'"});
    // Nothing is released until a list is set, so the row is hidden although it exists.
    EXPECT_FALSE(CheckinConfig::getCheckinConfig(1));
    const ValueVector ids{"3", 1, "3", 99};
    ConfigManager::getInstance()->setCheckinReleaseIds(ids);
    ConfigManager::getInstance()->setMoreReleaseIds(ids);
    EXPECT_TRUE(CheckinConfig::getCheckinConfig(1));
    EXPECT_FALSE(CheckinConfig::getCheckinConfig(2));
    // The same ids are kept in two ways. Checkin preserves the given order and the repeated 3 and
    // skips 99, which has no row. The More list is sorted without repeats and still holds 99,
    // since setting it does not look at the rows.
    EXPECT_THAT(idsOf(CheckinConfig::table().released(Released::Checkin)), ElementsAre(3, 1, 3));
    EXPECT_THAT(ReleasedIds::get(Released::More), ElementsAre(1, 3, 99));
}

TEST_F(Tables, IdleGuidesComeFromTheServerAndTheLastWins) {
    setTable("idle_guide", {"id='1' content='a'", "id='01' content='b' reward_content='text'"});
    // This table is not loaded on first use: the lookup finds nothing until loadIdleGuideDesc is
    // called. The ids '1' and '01' then collide, and here the later row wins, unlike in the
    // calendar table.
    EXPECT_FALSE(IdleGuideDesc::getIdleGuideDesc(1));
    IdleGuideDesc::loadIdleGuideDesc();
    EXPECT_EQ(IdleGuideDesc::getIdleGuideDesc(1)->getContent(), "b");
    // A reward given as plain text yields no reward object, so callers must expect null.
    EXPECT_FALSE(IdleGuideDesc::getIdleGuideDesc(1)->getRewardContent());
    EXPECT_FALSE(IdleGuideDesc::getCurrentIdleGuideDesc());

    IdleGuideDesc::addCurrentIdleGuideDesc(json(R"({"id":1,"type_show":1,"reward_content":{"exp":5}})"));
    EXPECT_FALSE(IdleGuideDesc::getCurrentIdleGuideDesc()->isDialogue());
    EXPECT_EQ(IdleGuideDesc::getCurrentIdleGuideDesc()->getRewardContent()->getEXP(), 5);
}

TEST_F(Tables, EachLanguageVersionIsListedOnce) {
    setTable("lang", {"id='en' version='1'", "id='us' version='1'", "id='fr' version='2'", "id='xx' version=''"});
    // Versions identify a language here: "us" repeats version 1 of "en" and is left out, as the
    // first row of a version is kept.
    EXPECT_THAT(SwitchLangConfig::getSwitchLangConfigs(), ElementsAre(testing::Key("en"), testing::Key("fr")));
}

TEST_F(Tables, NotificationsAreSortedAndGrouped) {
    setTable("gcm_push", {"id='1' type1='5' type1_order='2' order_des='2' active='1'",
                          "id='2' type1='5' type1_order='2' order_des='1' active='1'",
                          "id='3' type1='9' type1_order='1' active='1'", "id='4' type1_order='3' active='1'",
                          "id='5' type1='5' type1_order='4'", "id='6' type1='5' active='1'"});
    // Row 6 is not released and 77 has no row, so neither can appear in the lists below.
    ReleasedIds::set(Released::GcmPush, {1, 2, 3, 4, 5, 77});
    NotificationDesc::List flat;
    NotificationDesc::getNotificationDescs(flat);
    // The flat list goes by type1_order, then by order_des: rows 1 and 2 tie on 2, and row 2 comes
    // first with order_des 1. Inactive row 5 is included.
    EXPECT_THAT(idsOf(flat), ElementsAre(3, 2, 1, 4, 5));
    std::vector<NotificationDesc::List> groups;
    NotificationDesc::getNotificationDescs(groups);
    // Grouping is stricter than the flat list: row 4 has no type1 and row 5 is not active, so both
    // drop out. Types 9 and 5 remain, in the order of their type1_order, 1 before 2.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_THAT(idsOf(groups[0]), ElementsAre(3));
    EXPECT_THAT(idsOf(groups[1]), ElementsAre(2, 1));
}

TEST_F(Tables, StatisticsAreGroupedAndRefilledInPlace) {
    setTable("player_stats", {"id='1' type_order='2' order='2'", "id='2' type_order='2' order='1'",
                              "id='3' type_order='1' name='old'", "id='4'", "name='no id'"});
    // Id 0 is released to show that the row without an id is still not listed. Row 4 is left out
    // because it is not released.
    ReleasedIds::set(Released::PlayerStats, {0, 1, 2, 3});
    std::vector<PlayerStatsConfig::List> sections;
    PlayerStatsConfig::getAllPlayerStatsConfigs(sections);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_THAT(idsOf(sections[1]), ElementsAre(2, 1));

    // With false an existing row is left as it is. With true its fields are refilled in the same
    // object, so the sections collected earlier show the new name.
    PlayerStatsConfig::addPlayerStatsConfig({{"id", 3}, {"name", "new"}}, false);
    EXPECT_EQ(sections[0][0]->getName(), "old");
    PlayerStatsConfig::addPlayerStatsConfig({{"id", 3}, {"name", "new"}}, true);
    EXPECT_EQ(sections[0][0]->getName(), "new");
}

TEST_F(Tables, PopUpsAreFoundByTheirFirstKey) {
    setTable("pop_window", {"id='2' key='done' open='1'", "id='1' key='done'"});
    EXPECT_EQ(PopWindowConfig::getPopWindowConfigByKey("done")->getId(), 2);
    // The added row takes over id 2, but the key still leads to the row first found for "done".
    // The two lookups therefore return different objects, with open 0 and open 1.
    PopWindowConfig::addPopWindowConfig({{"id", 2}, {"key", "done"}});
    EXPECT_EQ(PopWindowConfig::getPopWindowConfig(2)->getOpen(), 0);
    EXPECT_EQ(PopWindowConfig::getPopWindowConfigByKey("done")->getOpen(), 1);
    EXPECT_FALSE(PopWindowConfig::getPopWindowConfigByKey("other"));
}

TEST_F(Tables, LeaderboardsAndTheMoreMenuListReleasedRowsInOrder) {
    setTable("leaderboard_des", {"id='1' order='2' year='1'", "id='2' order='1' tab='1'", "id='3'"});
    RankDesc::loadRankDesc();
    // Id 9 has no row and is skipped, and row 3 is not released. The remaining two are sorted by
    // order, not by id.
    ReleasedIds::set(Released::Leaderboard, {1, 2, 9});
    const auto boards = ConfigManager::getInstance()->getRankDescs();
    ASSERT_THAT(idsOf(boards), ElementsAre(2, 1));
    EXPECT_EQ(boards[0]->getTab(), RankTab::Alliance);
    EXPECT_EQ(boards[0]->getTop6(), -1);
    EXPECT_TRUE(boards[1]->isYear());

    setTable("more", {"id='1' order='2' key='1910'", "id='2' order='1' key='600'", "id='3' key='9000'", "id='4'"});
    ReleasedIds::set(Released::More, {1, 2, 3, 9});
    // Row 3 is released and exists but is still not listed, so being released is not enough to
    // enter this menu.
    EXPECT_THAT(idsOf(MoreConfig::getMoreConfigs()), ElementsAre(2, 1));
    EXPECT_TRUE(MoreConfig::getMoreConfig(1)->isActive());
    EXPECT_FALSE(MoreConfig::getMoreConfig(2)->isActive());
}

TEST_F(Tables, BattlePassBoardsGoByLeaderTypeButAreReleasedById) {
    setTable("bp_leaderboard", {"id='11' leader_type='2'", "id='12' leader_type='2'"});
    // Boards are stored by leader_type and the first row of a type wins, so type 2 means row 11.
    // Releasing 2 names the type and releasing 12 names the losing row; neither opens the board.
    ReleasedIds::set(Released::BpLeaderboard, {2, 12});
    EXPECT_FALSE(BpBoardConfig::getBpBoardConfig(2));
    ReleasedIds::set(Released::BpLeaderboard, {11});
    EXPECT_TRUE(BpBoardConfig::getBpBoardConfig(2));
    // The argument is a leader type, so the row id 11 finds nothing even though it is released.
    EXPECT_FALSE(BpBoardConfig::getBpBoardConfig(11));
}

TEST_F(Tables, TheBattlePassShopListsUnreleasedOffersToo) {
    setTable("bp_shop", {"id='1' shop_type='1' item_order='3'", "id='2' shop_type='1' item_order='1'", "id='3'"});
    ReleasedIds::set(Released::BpShop, {1});
    // The list by type ignores the release list and goes by item_order, while the lookup by id
    // below refuses the unreleased offer 2.
    EXPECT_THAT(idsOf(BpShopConfig::getBpShopConfigsByType(1)), ElementsAre(2, 1));
    EXPECT_TRUE(BpShopConfig::getBpShopConfig(1));
    EXPECT_FALSE(BpShopConfig::getBpShopConfig(2));
}

TEST_F(Tables, AnnalsAreListedNewestFirst) {
    for (const char* row : {R"({"id":1,"timestamp":5,"name_params":"text"})", R"({"id":2,"timestamp":9})",
                            R"({"id":3,"timestamp":9,"des_params":["a",4]})", R"({"id":1})"}) {
        AnnalsConfig::addAnnalsConfig(json(row));
    }
    const auto& annals = AnnalsConfig::getAnnalsConfigs();
    // Rows 2 and 3 share timestamp 9, and the one added later comes first. Ids are not unique
    // here: the second row of id 1 is kept beside the first and, having no timestamp, goes last.
    ASSERT_THAT(idsOf(annals), ElementsAre(3, 2, 1, 1));
    EXPECT_THAT(annals[0]->getDesParams(), ElementsAre("a", "4"));
    // Text where an array belongs gives an empty list, and the number 4 in des_params above
    // becomes "4".
    EXPECT_THAT(annals[2]->getNameParams(), IsEmpty());
}

TEST_F(Tables, AResourceJoinsItsProductionEffects) {
    setTable("resources_tier", {"id='1' effect_production_base='101|102' effect_production_add='103'"});
    // The ids of the base column come first, then those of the add column.
    EXPECT_THAT(ResourceTierConfig::getResourceTierConfig(1)->getEffectProduction(), ElementsAre(101, 102, 103));
    EXPECT_THAT(ResourceTierConfig::getResourceTierConfig(1)->getEffectProductionGenera(), ElementsAre(0));
}

TEST_F(Tables, ARewardListsWhatIsWorthShowing) {
    setTable("resources_tier", {"id='600000' name='stone'", "id='600001' name='wood'", "id='600002' name='iron'"});
    LanguageConfig::getInstance()->loadText("900303={0} {1}\n900308={0} grade {1} {2}\nwood=Wood\n901401=Stuff", false);
    const auto reward = RewardContent::getRewardContent(json(R"({"exp":9,"power":5000000000,"alliance_contribution":5,
        "rss":{"600001":50,"600002":0,"600000":4294967296,"7":1},"wood":1500,
        "item_array":[{"id":1},3,{"id":2,"nums":-1},{"id":77,"nums":2}]})"));
    EXPECT_EQ(reward->getPower(), 5'000'000'000);
    EXPECT_EQ(reward->getItemInfos().size(), 2u);
    std::vector<std::string> lines;
    for (const auto& info : reward->getRewardInfos()) lines.push_back(info.getDescription());
    // Experience, power, the zero amount of iron and the unknown resource 7 give no line. The
    // amount 4294967296 is capped at the largest int32, where cutting it to 32 bits would leave 0.
    // The separate wood field wins over the 50 in rss. Texts without a translation, such as 900407
    // and stone, appear as they are.
    EXPECT_THAT(lines, ElementsAre("5 900407", "2,147,483,647 stone", "1,500 Wood", "2 grade 1 Stuff"));
}

struct Tutorial : test::ConfigTest {
    static void setSteps(const std::vector<std::string>& rows) {
        setTable("tutorialx", rows);
        NewTutorialConfig::loadNewTutorialConfig();
    }
    // Returns 0 when there is no step, which works because no step in these tests has id 0.
    static int32_t stepAfter(int32_t saved, const std::string& plan) {
        const auto step = NewTutorialConfig::getNewUserTutorialAfter(saved, plan);
        return step ? step->getId() : 0;
    }
};

TEST_F(Tutorial, TheCurrentStepFollowsTheSavedOneOrThePlan) {
    setSteps({"id='-1' active='1'", "id='1' type='1' active='1'", "id='2'", "id='3' type='3' active='1' next='5'",
              "id='5' next='99'", "id='6' command='newend' next='3'"});
    // With nothing saved the tutorial starts at step 3, although rows -1 and 1 are active as well.
    EXPECT_EQ(stepAfter(0, "a"), 3);
    EXPECT_EQ(stepAfter(3, ""), 5);
    // Each of these ends the tutorial in its own way: step 5 points to 99, which has no row, step
    // 6 carries newend, which outweighs its next, and 42 has no row itself.
    for (const int32_t last : {5, 6, 42}) EXPECT_EQ(stepAfter(last, ""), 0);

    AbPlanConfig::addAbPlanConfig({{"id", "tutorial_start"}, {"a_plan", 2}, {"b_plan", 42}});
    // The plan's start is taken even though row 2 is not marked active. Plan b names a missing row
    // and gets no step rather than the usual start, while plan c has no entry and does get step 3.
    EXPECT_EQ(stepAfter(0, "a"), 2);
    EXPECT_EQ(stepAfter(0, "b"), 0);
    EXPECT_EQ(stepAfter(0, "c"), 3);

    NewTutorialConfig::addTutorialConfig({{"id", 2}, {"command", "newend"}, {"cycle", "1|2|3"}});
    EXPECT_EQ(stepAfter(0, ""), 0);
    EXPECT_EQ(NewTutorialConfig::getNewTutorialConfig(2)->getCircle(), "");
}

TEST_F(Tutorial, ATriggerSaysHowOftenItMayRun) {
    setSteps({"id='1' type='1' trigger='free|5'", "id='2' type='1' trigger='once'", "id='3' type='2' trigger='go|4'"});
    EXPECT_EQ(NewTutorialConfig::getTriggerTotalTimesByTrigger("free|5"), 5);
    // The whole trigger text must match, so "free" does not find "free|5". "once" carries no
    // count, and "go|4" has one but belongs to a step of type 2.
    for (const char* trigger : {"free", "once", "go|4"})
        EXPECT_EQ(NewTutorialConfig::getTriggerTotalTimesByTrigger(trigger), 0);
}

TEST_F(Tutorial, OnlyAButtonLimitWithAKnownKeyNamesAButton) {
    setSteps({"id='1' area='ui;button_main_item|3'", "id='2' area='button_main_item'", "id='3' area='ui|nothing'",
              "id='4' area='ui|button_main_item' type_area='1'", "id='5' area='anywhere'"});
    const auto* button = NewTutorialConfig::getNewTutorialConfig(1)->getUIButtonInfo();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->screenClass, "MenuBottomLayer");
    EXPECT_EQ(button->button, "Button_11");
    // Row 2 lacks the ui part, row 3 has an unknown key, and row 4 has a known key but also sets
    // type_area. The result is null for each, so callers must check it.
    for (const int32_t id : {2, 3, 4, 5}) EXPECT_FALSE(NewTutorialConfig::getNewTutorialConfig(id)->getUIButtonInfo());
}

TEST_F(Tutorial, TheForcedGuideNeedsItsSwitchAndAFirstStep) {
    const std::pair<ValueMap, bool> cases[] = {
        {{{"open", 1}}, false}, {{{"param1", "7|8"}}, false}, {{{"open", 1}, {"param1", "7|8"}}, true}};
    for (auto [row, expected] : cases) {
        // The pair is copied so that the id can be added. Each row replaces the one before as a
        // whole; if fields were merged, the second case would still be open from the first and
        // would come out true.
        row["id"] = "tutorial_start";
        FunctionDesc::addFunctionDesc(row);
        EXPECT_EQ(NewTutorialConfig::isUseNewForceGuide(), expected);
    }
    EXPECT_EQ(NewTutorialConfig::getNewForceStartGuideId(), 7);
}

}  // namespace
