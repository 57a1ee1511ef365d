/*
 * Feeds small handwritten tables to the city's config classes and checks how rows become values:
 * which malformed entries are dropped, what fills a gap, and how lists are filtered and sorted.
 * Many tests replace the database by one table and then ask the class or its manager; others build
 * a single record from a map or add rows directly. Where a list depends on released ids, the test
 * sets them before it asks. Output lists often start with a stale entry, to show that the call
 * replaces what it is given.
 */
#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Beast/BeastUnlockQuestDesc.h"
#include "Classes/Config/Beast/SuperBeastLevelConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/Shop/AuctionConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Config/Shop/BlackMarketConfig.h"
#include "Classes/Config/Shop/CasinoDesc.h"
#include "Classes/Config/Shop/MagicFormulaConfig.h"
#include "Classes/Config/Shop/ShowroomConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Tests/Classes/Config/ConfigTest.h"

namespace {

using CityTables = test::ConfigTest;
using Ids = std::vector<int32_t>;
using Texts = std::vector<std::string>;

// Midnight UTC in milliseconds: 18,263 days after the start of 1970, times 86,400,000.
constexpr int64_t kSecondOfJanuary2020 = 1577923200000;

TEST_F(CityTables, BuildingLevelsSkipMalformedEntries) {
    setTable("building", {"id='100001' type='100000' level='2' time='90' rss='1;500.5|2;300|3' exp='7' "
                          "build='101700;1;9|5|' item='8;2'"});
    EXPECT_FALSE(BuildingConfig::getBuildingConfig(100000, 1));
    EXPECT_FALSE(BuildingConfig::getBuildingConfig(100000, INT32_MAX));
    const auto level = BuildingConfig::getBuildingConfig(100000, 2);
    ASSERT_TRUE(level);
    // The entry {9, 9} must be gone afterwards, as getRssMap() replaces the map. Of the costs,
    // 500.5 rounds to 501, and "3" is dropped because it has no amount.
    ResourceAmounts cost{{9, 9}};
    level->getRssMap(cost);
    EXPECT_EQ(cost, (ResourceAmounts{{1, 501}, {2, 300}}));
    // Of "101700;1;9|5|" one condition is left: "5" names no level and the last entry is empty.
    ASSERT_EQ(level->preBuildings.size(), 1u);
    EXPECT_EQ(level->preItems.at(0).num, 2);
    // The row has no column for unlocks, which reads as a single 0, while the missing shape reads
    // as an empty list.
    EXPECT_EQ(level->getUnlockVector(), Ids{0});
    EXPECT_TRUE(level->shapeList.empty());
    EXPECT_EQ(level->getValues("exp"), "7");
    EXPECT_EQ(level->getActualTime(), 90);
    EXPECT_EQ(level->getDepositConfigs().at(0).maxAmount, 0);
    // Level 2 asks for building 101700, which the player does not have. Level 3 has no row, so
    // there is nothing to meet and the answer is yes.
    EXPECT_FALSE(BuildingConfig::isPreBuildingsValid(100000, 2));
    EXPECT_TRUE(BuildingConfig::isPreBuildingsValid(100000, 3));
}

TEST_F(CityTables, TheGoldStoreGrowsWithTheLargestPurchase) {
    // The rows give neither type nor level, yet 102900 is found as level 1 and 102901 as level 2
    // of type 102900.
    setTable("building", {"id='102900' dollar='9.99' build='100000;9'", "id='102901' dollar='19.99'"});
    EXPECT_FALSE(BuildingConfig::isPreBuildingsValid(102900, 1));
    // The price is met with a small tolerance: 9.989 is enough for 9.99. Building 100000 is still
    // missing at this point, so for a row with a dollar price the purchase alone decides. Level 2
    // asks for 19.99 and stays locked.
    UserDataManager::getInstance()->addUserData({{"purchase_price_max", 9.989}});
    EXPECT_TRUE(BuildingConfig::isPreBuildingsValid(102900, 1));
    EXPECT_FALSE(BuildingConfig::isPreBuildingsValid(102900, 2));
    EXPECT_TRUE(BuildingConfig::getBuildingConfig(102900, 2)->isLockForUpgrade());
}

TEST_F(CityTables, BidsInItemsComeFromTheBag) {
    // An item that is not in the bag is never enough, not even for a bid of 0.
    EXPECT_FALSE(AuctionConfig::isItemEnough(AuctionConfig::kItem, 8, 0));
    GameUser::getInstance()->addItem({{"id", 1}, {"uid", "u"}, {"item_id", 8}, {"item_nums", 3}});
    EXPECT_TRUE(AuctionConfig::isItemEnough(AuctionConfig::kItem, 8, 3));
    EXPECT_FALSE(AuctionConfig::isItemEnough(AuctionConfig::kItem, 8, 4));
    // Item 8 is now in the bag, but kind 2 does not look there, so even an amount of 0 is refused.
    EXPECT_FALSE(AuctionConfig::isItemEnough(2, 8, 0));
}

TEST_F(CityTables, CostsNeverTurnNegativeAndEffectsMatchByDigits) {
    // The flat change comes first and the percentage second: (1000 - 200) * 50% = 400. The other
    // way round it would be 300.
    EXPECT_EQ(adjustCost(1000, -200, -50), 400);
    // Multiplying without a floor would give (1000 - 2000) * -50% = +500, a cost made of two
    // negatives. The result must be 0.
    EXPECT_EQ(adjustCost(1000, -2000, -150), 0);
    EXPECT_EQ(adjustCost(100, 0, 10), 110);
    setTable("effect", {"effect='1' param2='12345'", "effect='2' param2='99'"});
    // The digits 123 are found in "12345" but not in "99". Effect 3 has no row and is passed over.
    EXPECT_EQ(EffectDesc::getEffectsCovering(123, {1, 2, 3}), Ids{1});
}

TEST_F(CityTables, TheWallsCapacityComesFromItsDetailTable) {
    // The detail table is written as lines: "lv" lists the levels and "cap" the capacity of each,
    // so level 2 has 150. In the other columns "7" lacks its second number, and "a;b;c" is too
    // short to be an award.
    setTable("building_des", {"id='101700' max_level='3' inf_xml1='lv;1;2;3|cap;100;150;150' unlock_building='7' "
                              "unlock_item='8;2' inf_levelup='a;b;c|a;b;1;exp;x'"});
    const auto wall = BuildingConfigManager::getInstance()->getBuildingDesc(101700);
    EXPECT_EQ(wall->getWallDefensiveCapacity(2), 150);
    EXPECT_EQ(wall->getNextDefensiveCapacityWallLevel(1), 2);
    // The question is which later level holds more. Level 3 has the same 150 as level 2, so no
    // level qualifies and INT32_MAX says so.
    EXPECT_EQ(wall->getNextDefensiveCapacityWallLevel(2), INT32_MAX);
    EXPECT_EQ(wall->getUnlockBuildingPair(), TreeLineCondition());
    EXPECT_EQ(wall->getUnlockItemPair(), (TreeLineCondition{8, 2}));
    ASSERT_EQ(wall->getAwardInfos().size(), 1u);
    EXPECT_EQ(wall->getAwardInfos()[0].valueKey, "exp");
    // The levels run from 1 to 3. Outside them the capacity is 0 and a fault is logged, which
    // expectFault() has to account for after each such call.
    EXPECT_EQ(wall->getWallDefensiveCapacity(4), 0);
    expectFault("getWallDefensiveCapacity");
    EXPECT_EQ(wall->getWallDefensiveCapacity(0), 0);
    expectFault("getWallDefensiveCapacity");

    // A description that does not say how high the wall goes still gives the capacities of its table.
    setTable("building_des", {"id='101700' inf_xml1='lv;1;2|cap;100;150'"});
    // The manager still holds the description made from the first table. The reset makes it read
    // the new row.
    BuildingConfigManager::getInstance()->resetAllData();
    EXPECT_EQ(BuildingConfigManager::getInstance()->getBuildingDesc(101700)->getWallDefensiveCapacity(2), 150);
    expectFault("getWallDefensiveCapacity");
}

TEST_F(CityTables, ShapesAndAnimationsFillTheirGaps) {
    const auto shape = makeRecord<BuildingShapeDesc>({{"max_lv", 3}, {"icon_1", "a;10;20"}});
    // There is no icon_2, so its place is INT32_MAX. Number 9 lies above max_lv and gets the place
    // of icon_1, while max_lv 0 leaves no entry and an empty name.
    EXPECT_EQ(shape->getIconInfo(2).x, INT32_MAX);
    EXPECT_EQ(shape->getIconInfo(9).y, 20);
    EXPECT_EQ(makeRecord<BuildingShapeDesc>({{"max_lv", 0}})->getIconInfo(1).name, "");

    // Incomplete entries are dropped from each list by itself: "b" has no animation and "3" no
    // second coordinate. So two armatures stand beside one animation and one position, and an
    // index in one list need not fit another.
    const auto animation = makeRecord<CityAnimationConfig>({{"asset", "a;x|b"}, {"position", "1;2|3"}});
    EXPECT_EQ(animation->getArmatureNames(), (Texts{"a", "b"}));
    EXPECT_EQ(animation->getAnimationNames(), Texts{"x"});
    EXPECT_EQ(animation->getPositionVector().size(), 1u);
}

TEST_F(CityTables, DayColumnsIgnoreTheTimeOfDay) {
    // Only the day counts, so noon gives the same result as midnight, and month 13 of 2019 runs
    // over into January 2020. A date needs exactly three parts, otherwise the time is 0. A number
    // is taken as a finished time and passes through.
    const std::pair<Value, int64_t> cases[] = {{"2020-1-2", kSecondOfJanuary2020},
                                               {"2020-01-02 12:00:00", kSecondOfJanuary2020},
                                               {"2019-13-2", kSecondOfJanuary2020},
                                               {"2020-1", 0},
                                               {"2020-1-2-3", 0},
                                               {"", 0},
                                               {77, 77}};
    for (const auto& [day, time] : cases) EXPECT_EQ(readDayColumn({{"day", day}}, "day"), time) << day.asString();
    EXPECT_EQ(readDayColumn({}, "day"), 0);
}

TEST_F(CityTables, OnlyReleasedSheetsAreListedAndEachIsNewOnce) {
    for (int32_t id = 1; id <= 3; ++id) {
        // The order is the negative id, so sheet 3 has to come before sheet 1.
        BuildingSheetConfig::addBuildingSheetConfig(
            {{"id", id}, {"building", 7}, {"order", -id}, {"req_building", "7"}});
    }
    // Sheet 2 has a row but no release, and 9 a release but no row. Neither may be listed.
    ReleasedIds::set(Released::BuildingSheet, {1, 3, 9});
    Ids sheets{5};
    BuildingSheetConfig::getAllBuildingSheetConfigsByBuildingId(7, sheets);
    EXPECT_EQ(sheets, (Ids{3, 1}));
    EXPECT_TRUE(BuildingSheetConfig::isNewUnlock(1));
    BuildingSheetConfig::resetAllNewUnlockFlag();
    EXPECT_FALSE(BuildingSheetConfig::isNewUnlock(1));
}

TEST_F(CityTables, TroopsAreReadOneByOne) {
    setTable("arms_des", {"id='1' type='5' rss='1;500|1;700.9|2' time_train='4'"});
    const auto trap = ConfigManager::getInstance()->getArmDesc(1);
    ASSERT_TRUE(trap);
    EXPECT_TRUE(trap->isTrap());
    // The later of two amounts for one resource wins, and the fraction is cut: 700.9 becomes 700,
    // whereas building costs round.
    EXPECT_EQ(trap->getProductResource(), (ResourceAmounts{{1, 700}}));
    EXPECT_TRUE(trap->getHealthResource().empty());
    EXPECT_EQ(trap->getActualTimeTrain(), 4);
    // With false as the second argument an id that is already known keeps its record, as the same
    // pointer in the next line shows.
    ConfigManager::getInstance()->addArmDesc({{"id", 1}}, false);
    EXPECT_EQ(ConfigManager::getInstance()->getArmDesc(1), trap);
    EXPECT_FALSE(ConfigManager::getInstance()->getArmDesc(2));
}

TEST_F(CityTables, APushRebuildsTheResearchTreesLines) {
    setTable("science_des",
             {"id='1' position='1;2' relation='2;1|9;1|3;5'", "id='2' position='2;2'", "id='3' position='4'"});
    ScienceDesc::loadScienceDesc();
    // Science 2 is only an end point of a line that starts at science 1. Moving it must therefore
    // rebuild the lines of science 1, or they would go on pointing to the old place.
    ConfigManager::getInstance()->addScienceDesc({ValueMap{{"id", 2}, {"position", "5;6"}}});
    const auto& lines = ConfigManager::getInstance()->getScienceDesc(1)->getLines();
    ASSERT_EQ(lines.size(), 1u);
    // The key is the starting id, an underscore and the relation text as it stands. Science 9 has
    // no row, so it stays in the key but is no end point.
    EXPECT_EQ(lines[0].key, "1_2;1|9;1|3;5");
    EXPECT_EQ(lines[0].endIds, (Ids{2, 3}));
    EXPECT_EQ(lines[0].endPoints[0].y, 6);
    // The position "4" has no second number, so the whole point stays at zero.
    EXPECT_EQ(lines[0].endPoints[1].x, 0);

    std::map<int32_t, std::string> effects;
    makeRecord<ScienceConfig>({{"effects", "301;5|301;7|4"}})->getAllEffects(effects);
    // Here the first value for an effect wins: 301 keeps "5" and ignores "7". The entry "4" has no
    // value and is dropped.
    EXPECT_EQ(effects, (std::map<int32_t, std::string>{{301, "5"}}));
}

TEST_F(CityTables, EffectTextsTakeTheirSignFromTheRow) {
    // The texts are those of getEffectText(), getEffectTextByValue() and getNoSignEffectText(), in
    // this order. The row's sign replaces the value's own: -12.5 with sign 1 gives "+12.50%", and
    // 1234 with sign 0 gives "-1,234". For numbers and percentages a value as small as 1e-8 counts
    // as zero and gets a plus. Show type 2 is a time: 3725.9 loses its fraction and gives 1 hour,
    // 2 minutes and 5 seconds, and the second text turns the sign round. An unknown show type
    // gives empty texts.
    const struct {
        int32_t showType, sign;
        double value;
        Texts texts;
    } cases[] = {
        {0, 0, 1234, {"-1,234", "-1,234", "1,234"}},
        {0, 0, 1e-8, {"+0", "+0", "0"}},
        {1, 1, -12.5, {"+12.50%", "+12.50%", "12.50%"}},
        {1, 1, 1234, {"+1,234%", "+1.23K%", "1,234%"}},
        {1, 0, 0, {"+0%", "+0%", "0%"}},
        {2, 1, 3725.9, {"+01:02:05", "-01:02:05", "01:02:05"}},
        {2, 1, 0, {"-00:00", "-00:00", "00:00"}},
        {-1, 1, 5, {"", "", ""}},
    };
    for (const auto& [showType, sign, value, texts] : cases) {
        const auto row = makeRecord<EffectDesc>({{"show_type", showType}, {"sign", sign}});
        EXPECT_EQ((Texts{row->getEffectText(value), row->getEffectTextByValue(value), row->getNoSignEffectText(value)}),
                  texts);
    }
    // With one decimal the rest is cut, so 999.75 gives "999.7" and 123.456 thousand gives
    // "123.4K". With two decimals 1.999999 thousand still comes out as "2.00K".
    const std::pair<double, const char*> numbers[] = {{-5, "-5"},         {999.75, "999.7"},   {-1234.5, "-1.23K"},
                                                      {123456, "123.4K"}, {1999.999, "2.00K"}, {2.5e9, "2.50B"}};
    for (const auto& [number, text] : numbers) EXPECT_EQ(num_to_text<double>(number), text);
}

TEST_F(CityTables, KingdomBuffsAreKeptApart) {
    setTable("citybuff_des", {"id='1' show='5'", "id='2' show='1'"});
    // The row with show 5 is found only among the kingdom's buffs, and the one with show 1 only by
    // the ordinary lookup.
    EXPECT_FALSE(CityBuffDesc::getCityBuffDesc(1));
    EXPECT_TRUE(CityBuffDesc::getCityBuffDesc(2));
    EXPECT_EQ(CityBuffDesc::getKingdomBuffDescs().size(), 1u);
    EXPECT_TRUE(CityBuffDesc::getKingdomBuffDescs().contains(1));
}

TEST_F(CityTables, AvatarTabsFollowReleasesAndLocks) {
    setTable("avatarhall", {"id='13' icon_id='3' order_tab1='7' name_tab1='A' order='2' model_id='4294967297'",
                            "id='15' icon_id='5' order_tab1='7' name_tab1='B' order='1'",
                            "id='16' icon_id='6' order_tab1='7' lock='2'", "id='17' icon_id='7' order_tab1='1'"});
    // Row 16 is released but locked, row 17 is not released, and 7 is an icon's id and not a
    // row's. That leaves 13 and 15, which share a tab.
    ReleasedIds::set(Released::AvatarHall, {13, 15, 16, 7});
    std::vector<std::shared_ptr<Tab1Config>> tabs(2);
    AvatarHallConfig::getTableConfigs(tabs);
    ASSERT_EQ(tabs.size(), 1u);
    // The tab takes its name from row 13, the first in the table, although row 15 has the lower
    // order. Inside the page the order does decide, so avatar 5 comes before avatar 3.
    EXPECT_EQ(tabs[0]->getName(), "A");
    std::vector<std::shared_ptr<Tab2Config>> pages;
    tabs[0]->getAllTable2(pages);
    Ids avatars;
    pages.at(0)->getAllAvatarId(avatars);
    EXPECT_EQ(avatars, (Ids{5, 3}));
    // Avatars are looked up by icon_id, not by the row's id. The model id 4294967297 is 2^32 + 1,
    // and its lower 32 bits are 1.
    EXPECT_EQ(AvatarHallConfig::getAvatarHallConfig(3)->getModelId(), 1);
}

TEST_F(CityTables, OffersAndFormulasFollowTheirDates) {
    setTable("blackmarket", {"id='1' order_tab1='10'", "id='2' order_tab1='1' release_end='2001-1-1'",
                             "id='3' order_tab1='2' release_end='2200-1-1' target='1001;5'"});
    ReleasedIds::set(Released::BlackMarket, {1, 2, 3});
    // Offers are not read on demand: until loadConfigs() has run, the lookup finds nothing.
    EXPECT_FALSE(BlackMarketConfig::getBlackMarketConfig(3));
    BlackMarketConfig::loadConfigs();
    std::vector<std::shared_ptr<BlackMarketTab1Config>> tabs;
    BlackMarketConfig::getTableConfigs(tabs);
    // Offer 2 ended in 2001, so its tab is missing. The tabs left are sorted as numbers, 2 before
    // 10; as texts they would stand the other way round.
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[1]->getOrder(), 10);
    EXPECT_FALSE(BlackMarketConfig::getBlackMarketConfig(1)->isListed());
    EXPECT_EQ(BlackMarketConfig::getBlackMarketConfig(3)->getTargetNum(), 5);

    setTable("magic_formula", {"id='1'", "id='2' release='2200-1-1'", "id='3' release=''"});
    ReleasedIds::set(Released::MagicFormula, {1, 2});
    // Formula 2 starts in the future and formula 3 is not released. Formula 1 has no date and is
    // listed.
    EXPECT_EQ(idsOf(MagicFormulaConfig::table().filter(&MagicFormulaConfig::isListed)), Ids{1});
}

TEST_F(CityTables, AuctionStepsGrowWithThePrice) {
    const auto auction =
        makeRecord<AuctionConfig>({{"base_price", 500}, {"add_price", "1000;10|5000;50|5500;0|-1;100"}});
    // A price of 0 means that there is no bid yet, and gives the base price. Each limit is
    // exclusive, so 999 steps by 10 but 1000 already by 50. At 5200 the range up to 5500 has step
    // 0 and is passed over for the entry with limit -1, which has no upper end and gives 100.
    const std::pair<int32_t, int64_t> cases[] = {{0, 500}, {999, 10}, {1000, 50}, {5200, 100}, {6000, 100}};
    for (const auto& [price, step] : cases) EXPECT_EQ(auction->getAuctionPrice(price), step) << price;
}

TEST_F(CityTables, BeastsAreFoundAcrossTheirKinds) {
    BeastConfig::addBeastConfig({{"id", 301}, {"effects", "e"}});
    setTable("smonster_quality", {"id='301' type='5' quality='1'", "id='302' type='5' quality='3' type_order='4'"});
    // Id 301 exists among the ordinary beasts and the super beasts, and the ordinary one is found
    // first.
    EXPECT_EQ(BaseBeastConfig::getBaseBeastConfig(301)->getBeastType(), BaseBeastConfig::kOrdinary);
    const auto beast = BaseBeastConfig::getBaseBeastConfig(5, 3);
    ASSERT_TRUE(beast);
    EXPECT_EQ((Ids{beast->getId(), beast->getOrder(), beast->getTypeOrder()}), (Ids{302, 4, 0}));
    EXPECT_FALSE(BaseBeastConfig::getBaseBeastConfig(5, 2));
    ReleasedIds::set(Released::SuperBeast, {302, 301});
    Ids active{9};
    SuperBeastConfig::getAllActiveConfig(active);
    // Both rows of type 5 are released, yet only 301, the one with quality 1, is active.
    EXPECT_EQ(active, Ids{301});

    setTable("smonster_level", {"id='1' type='5' level='2'", "id='2' type='5' level='2'"});
    ReleasedIds::set(Released::SuperBeastLv, {2});
    EXPECT_TRUE(SuperBeastLevelConfig::getSuperBeastLevelConfig(5, 2, false));
    EXPECT_FALSE(SuperBeastLevelConfig::getSuperBeastLevelConfig(5, 2, true));
    EXPECT_EQ(makeRecord<BeastUnlockQuestDesc>({{"para2", "15"}})->getTotal(), 15);
    // When para3 is given, it takes the place of para2 as the total.
    EXPECT_EQ(makeRecord<BeastUnlockQuestDesc>({{"para2", "15"}, {"para3", "3"}})->getTotal(), 3);
}

TEST_F(CityTables, RepliesReplaceTheCasinos) {
    // Entries that are not objects, like the 7 in the list and the 3 in the chest, are skipped. An
    // empty chest counts as none, and an empty object inside a chest is no content.
    CasinoDesc::addCasinoDescs(json(R"({"casino_list":[7, {"id":1,"order":5,"model":5,"cost_basic":2,"chest":{}},
        {"id":2,"order":1,"model":2,"cost_senior":9,"chest":{"content":[3,{},{"type":1}]}}]})"));
    CasinoDesc::addCasinoDesc({{"id", 3}, {"order", 3}});
    // A single casino joins those of the reply, and the list is sorted by order: 1, 3, 5.
    EXPECT_EQ(idsOf(CasinoDesc::getCasinoDescs()), (Ids{2, 3, 1}));
    EXPECT_EQ(CasinoDesc::getCasinoDesc(1)->getCost(), 2);
    EXPECT_EQ(CasinoDesc::getCasinoDesc(2)->getCost(), 9);
    EXPECT_FALSE(CasinoDesc::getCasinoDesc(1)->getCasinoChest());
    EXPECT_EQ(CasinoDesc::getCasinoDesc(2)->getCasinoChest()->getContents().size(), 1u);
    // A reply without a list still replaces the old one, and so leaves no casinos.
    CasinoDesc::addCasinoDescs({});
    EXPECT_TRUE(CasinoDesc::getCasinoDescs().empty());
    // An empty entry stays in the list as 0, so the items after it keep their places.
    EXPECT_EQ(makeRecord<CasinoPrizeDesc>({{"item_box", "4||5"}})->itemList, (Ids{4, 0, 5}));
}

TEST_F(CityTables, ASetsMissingLevelIsEmpty) {
    const auto set = makeRecord<ShowroomConfig>({{"effect2", "4|5"}, {"value2", "1.5"}});
    // Columns count from 1 and the levels from 0, so effect2 lands in levels[1]. The two lists are
    // read separately, and the single value is not repeated for the second effect.
    EXPECT_EQ(set->levels[1].effectList, (Ids{4, 5}));
    EXPECT_EQ(set->levels[1].valueList, std::vector<float>{1.5f});
    EXPECT_TRUE(set->levels[2].effectList.empty());
}

}  // namespace
