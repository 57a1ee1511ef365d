/*
 * Checks the small functions that decide whether a feature is open, which read the shared game
 * data instead of taking it as arguments. Each test therefore asks first, adds an alliance, a
 * building, a feature row or a score, and asks again, so that the added data explains the new
 * answer. The last test covers the readers for loosely typed maps and needs no game around it.
 */
#include "Classes/View/Toolkit/Switches.h"

#include <gtest/gtest.h>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Tests/Game/GameTest.h"

namespace {

struct SwitchesTest : test::GameTest {
    void joinAlliance() { AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "a1"}}); }
    // The last three digits of the type serve as the building's id, so 101300 and 101200 become
    // 300 and 200 and do not replace each other. A failed assertion here leaves this helper only;
    // the calling test goes on.
    void build(int32_t type) {
        BuildingDataManager::getInstance()->addBuildings(
            {ValueMap{{"id", type % 1000}, {"itemid", type}, {"level", 1}}});
        ASSERT_TRUE(Building::hasBuilding(type));
    }
};

TEST_F(SwitchesTest, NewFeaturesNeedTheServersSettingAndSomeTheirFeatureSwitch) {
    EXPECT_FALSE(isHoliday());
    EXPECT_FALSE(isHalloween());
    // The shipped settings switch every new version on; the feature switches are not open yet.
    ASSERT_TRUE(GlobalData::getInstance()->booleanFromKey("new_alliance_news"));
    // These need the setting and an open feature row, so the setting alone is not enough. The list
    // and the join process below pass already, as they need no row.
    EXPECT_FALSE(isNewJoinAlliance());
    EXPECT_FALSE(isNewAllianceNews());
    EXPECT_FALSE(isNewAllianceCard());
    EXPECT_FALSE(isNewAllianceNewsAnnouncement());
    EXPECT_TRUE(isNewAllianceList());
    EXPECT_TRUE(isNewJoinAllianceProcess());
    for (const char* function : {"join_alliance_pup", "alliance_news"})
        FunctionDesc::addFunctionDesc({{"id", function}, {"open", 1}});
    EXPECT_TRUE(isNewJoinAlliance());
    EXPECT_TRUE(isNewAllianceNews());
    // There is no row of its own for the announcement: it opens with the two added above.
    EXPECT_TRUE(isNewAllianceNewsAnnouncement());
    // Neither of the two rows opens the card, so it stays off.
    EXPECT_FALSE(isNewAllianceCard());
}

// The conditions are added one at a time: the alliance opens the general functions, building
// 101300 the war, and building 101200 the resource help. The refusals in between show that no step
// opens more than its own.
TEST_F(SwitchesTest, AllianceFunctionsNeedAnAllianceAndTheirBuilding) {
    EXPECT_FALSE(ui_can_use_alliance_function(false));
    EXPECT_FALSE(ui_can_use_alliance_war(false));
    EXPECT_FALSE(ui_can_use_resource_help(false));
    joinAlliance();
    EXPECT_TRUE(ui_can_use_alliance_function(true));
    EXPECT_FALSE(ui_can_use_alliance_war(false));
    EXPECT_FALSE(ui_can_use_resource_help(false));
    build(101300);
    EXPECT_TRUE(ui_can_use_alliance_war(true));
    EXPECT_FALSE(ui_can_use_resource_help(false));
    build(101200);
    EXPECT_TRUE(ui_can_use_resource_help(true));
}

TEST_F(SwitchesTest, PurchaseScoresReadTheWeekOrTheWhole) {
    // Without any score the difference is 0, so callers need no check of their own.
    EXPECT_EQ(getPurchaseScoreDiffGold(true), 0);
    // All eight values differ, so a getter that read the wrong field would be noticed.
    RechargeDataManager::getInstance()->addPurchaseScore({{"score", 50},
                                                          {"score_max", 80},
                                                          {"score_level", 2},
                                                          {"score_level_max", 9},
                                                          {"week_score", 300},
                                                          {"week_score_max", 1000},
                                                          {"week_score_level", 1},
                                                          {"week_score_level_max", 4}});
    EXPECT_EQ(getPurchaseScore(false), 50);
    EXPECT_EQ(getPurchaseScore(true), 300);
    EXPECT_EQ(getPurchaseScoreMax(false), 80);
    EXPECT_EQ(getPurchaseScoreLevel(true), 1);
    EXPECT_EQ(getPurchaseScoreLevelMax(false), 9);
    EXPECT_EQ(getPurchaseScoreLevelMax(true), 4);
    // What is still missing to the maximum: 1000 - 300 for the week here, 80 - 50 for the whole
    // below.
    EXPECT_EQ(getPurchaseScoreDiffGold(true), 700);
    EXPECT_EQ(getPurchaseScoreDiffGold(false), 30);
}

// Flag and time are passed by reference and must both stay as they were. The flag starts as the
// opposite of what each call would make it, and 17 is just a mark that any write would change.
TEST_F(SwitchesTest, TheKeyboardIsLeftAloneWithoutAView) {
    bool open = false;
    int64_t changedAt = 17;
    ui_open_ime(open, changedAt);
    EXPECT_FALSE(open);
    EXPECT_EQ(changedAt, 17);
    open = true;
    ui_close_ime(open, changedAt);
    EXPECT_TRUE(open);
    EXPECT_EQ(changedAt, 17);
}

TEST(ValueReadersTest, ReadersKeepTheirDefaultsForOtherKinds) {
    // The fallbacks are named variables because the readers return a reference to them; a
    // temporary would be gone before the result is used.
    const ValueMap fallback{{"fallback", 1}};
    const ValueVector noList{Value(9)};
    const ValueMap map{{"none", Value()},
                       {"list", ValueVector{Value(ValueMap{{"a", 1}}), Value(3), Value(ValueMap())}},
                       {"map", ValueMap{{"b", 2}}},
                       {"text", "4|5"},
                       {"number", 7}};
    // A key with an empty value still counts as a plain one; a key that is not there does not.
    EXPECT_TRUE(isBaseType(map, "none"));
    EXPECT_FALSE(isBaseType(map, "absent"));
    EXPECT_FALSE(isBaseType(map, "list"));
    EXPECT_TRUE(isValueVector(map, "list"));
    EXPECT_TRUE(isValueMap(map, "map"));
    // Compares addresses, not contents: a value of the wrong kind must give back the caller's own
    // fallback and no copy.
    EXPECT_EQ(&try_get_value_map(map, "list", fallback), &fallback);
    EXPECT_EQ(try_get_value_map(map, "map", fallback).at("b").asInt(), 2);
    EXPECT_EQ(&try_get_value_vector(map, "map", noList), &noList);
    // Text is split at the bar, so "4|5" gives 4 and 5. A plain number becomes a list of one, and
    // other kinds give an empty list.
    EXPECT_EQ(toIntVector(map, "text"), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(toIntVector(map, "number"), (std::vector<int32_t>{7}));
    EXPECT_EQ(toIntVector(map, "map"), (std::vector<int32_t>{}));
    EXPECT_EQ(toDoubleVector(map, "absent"), (std::vector<double>{}));
    int32_t calls = 0;
    // Of the three entries the number 3 is skipped, while the empty map counts, which makes two
    // calls. The second reader finds a map where it wants a list and calls nothing.
    forEachValueMapVector(map, "list", [&](const ValueMap&) { ++calls; });
    forEachValueMapVector(map, "map", [&](const ValueMap&) { ++calls; });
    EXPECT_EQ(calls, 2);
}

}  // namespace
