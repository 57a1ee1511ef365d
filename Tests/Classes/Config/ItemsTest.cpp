/*
 * Checks what items, equipment and their prices come to, from percent formulas up to the diamonds
 * for a whole building. Rows set as tables or pushed as messages become item records, whose prices
 * feed the speed-up and resource costs, and those in turn make up the building and training
 * totals. Player data such as free time and held items lowers these totals. Most tests use tiny
 * tables whose sums can be done by hand, while one runs over the packed data to check that it fits
 * together.
 */
#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/RateEquipmentConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/Item/ItemTabConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Config/item.pb.h"
#include "Classes/Data/User/GameUser.h"
#include "Tests/Classes/Config/ConfigTest.h"

namespace {

using Ints = std::vector<int32_t>;
using Message = com::protobuf::config::ItemProtoConfig;

// Items live in two record types fed from the same rows. Both must be loaded after the table is
// set, or one of them would lack the new rows.
struct Items : test::ConfigTest {
    static void loadItems(const std::vector<std::string>& rows) {
        setTable("item", rows);
        ItemConfig::loadItemConfig();
        ItemDesc::loadItemDesc();
    }
};
using Equipment = test::ConfigTest;
using EffectFormulas = test::ConfigTest;

TEST_F(EffectFormulas, OnlyLoweringRoundsAndASpeedStaysPositive) {
    // Raising is plain arithmetic in both directions. Lowering rounds up, 10 less 15 percent being
    // 8.5 and then 9, but it has no floor at zero, so 150 percent gives -5.
    EXPECT_EQ(raisedByPercent(200, 25), 250);
    EXPECT_EQ(raisedByPercent(200, -50), 100);
    EXPECT_EQ(loweredByPercent(10, 15), 9);
    EXPECT_EQ(loweredByPercent(10, 150), -5);
    // 25 x 0.56 is a hair above 14 in doubles.
    EXPECT_EQ(loweredByPercent(25, 44), 14);
    // A speed-up divides instead of subtracting: 3600 / 1.5 = 2400. At -100 percent the divisor
    // would be zero, and below that negative; it is held at 0.01, which gives 10 / 0.01 = 1000 in
    // both cases.
    EXPECT_EQ(spedUpByPercent(3600, 50), 2400);
    EXPECT_DOUBLE_EQ(spedUpByPercent(10, -100), 1000);
    EXPECT_DOUBLE_EQ(spedUpByPercent(10, -250), 1000);
    // Without any effect the lowering formula still rounds 12.2 up to 13, while the speed-up
    // formula hands 12.2 back unrounded.
    EXPECT_EQ(getConfigNegativePercentEffect(12.2, {}), 13);
    EXPECT_EQ(getConfigSpeedupPercentEffect(12.2, {2050}), 12.2);
}

TEST_F(EffectFormulas, DataFilesComeFromThePackageOnly) {
    // Two files of one name with different values show which one is read: the search path leads to
    // the app folder, so the answer must be 1. A missing file gives a value that is not a map.
    folder.write("app/config/shipped.json", R"({"a":1})");
    folder.write("config/shipped.json", R"({"a":2})");
    engine::FileUtils::getInstance()->setSearchPaths({folder.path() / "app"});
    EXPECT_EQ(try_get_int_value(getConfigValueFromJsonFile("shipped").asValueMap(), "a"), 1);
    EXPECT_FALSE(getConfigValueFromJsonFile("absent").isMap());
}

TEST_F(Items, APushedItemReplacesItsRowButNotItsPrice) {
    // The three box columns are parallel lists: item 2001 goes with count 5 and odds 90. Odds are
    // kept as text.
    loadItems(
        {"id='1' type='1' para1='1' para3='60' price='3' price_more='10;900|50;4000' item_box='2001|2002' "
         "num_box='5|1' odds_box='90|10' view_type1='5|12'"});
    const auto loaded = ItemConfig::getItemConfig(1);
    EXPECT_EQ(loaded->priceBundles, (std::vector<std::pair<int32_t, int32_t>>{{10, 900}, {50, 4000}}));
    EXPECT_EQ(loaded->boxItemIds, (Ints{2001, 2002}));
    EXPECT_EQ(loaded->boxCounts, (Ints{5, 1}));
    EXPECT_EQ(loaded->boxOdds, (std::vector<std::string>{"90", "10"}));
    // Columns missing from a table row get defaults of their own, here -1 and 9999999. The pushed
    // message below leaves the same fields at 0, so the two sources differ for absent values.
    EXPECT_EQ(loaded->getNumAlliance(), -1);
    EXPECT_EQ(ItemDesc::getItemDesc(1)->getSaleLevel(), 9999999);
    EXPECT_TRUE(ItemDesc::getItemDesc(1)->containsViewType(12));

    Message message;
    message.set_id(1);
    message.set_type(1);
    message.set_para1(1);
    message.set_para3(60);
    message.set_price(9);
    // Each record type takes the message separately, so both calls are needed to keep them in
    // step.
    ItemConfig::addItemConfig(message);
    ItemDesc::addItemDesc(message);
    const auto pushed = ItemConfig::getItemConfig(1);
    EXPECT_EQ(pushed->getPrice(), 9);
    EXPECT_EQ(pushed->getNumAlliance(), 0);
    // The lists of the old row are gone, which shows that the push replaces the record and does
    // not merge into it.
    EXPECT_TRUE(pushed->priceBundles.empty() && pushed->boxItemIds.empty() && pushed->boxOdds.empty());
    EXPECT_EQ(ItemDesc::getItemDesc(1)->getSaleLevel(), 0);
    // An absent view type reads as a list with one zero, not as an empty list.
    EXPECT_EQ(ItemDesc::getItemDesc(1)->getViewTypes(), Ints{0});
    // 30 s fit into one 60 s item. Its cost is still the loaded 3 and not the pushed 9, because a
    // push leaves the speed-up prices as they were.
    EXPECT_EQ(ItemConfig::diamondsForSpeedUp(30), 3);
}

TEST_F(Items, ABundleWithoutItsPriceIsReportedAndSkipped) {
    loadItems({"id='1' price_more='10;900|'"});
    // The empty part after the last bar has no price. It adds no bundle and raises a fault, but
    // the good bundle before it stays.
    EXPECT_EQ(ItemConfig::getItemConfig(1)->priceBundles.size(), 1u);
    expectFault("ItemConfig");
}

TEST_F(Items, DisplayNamesFillTheirPatterns) {
    // 900703 belongs to quality 3, which the third item gives in para2.
    LanguageConfig::getInstance()->loadText(
        "plain=Key\namount={0} Wood\ngear={0} {1}\nsword=Sword\n900703=Epic\ntip=Inside {0}:\n", true);
    EquipmentConfig::addEquipmentConfig({{"id", 501}, {"name", "sword"}});
    loadItems({"id='1' name='plain' tips_box='tip'", "id='2' name2='amount' type='2' para2='1500000'",
               "id='3' name2='gear' type='6' para1='501' para2='3'", "id='4' name='amount' name2='plain' type='5'"});
    // On a non-const record getName gives the finished text, on a const one the raw key. The
    // overload follows constness, hence the as_const.
    EXPECT_EQ(ItemDesc::getItemDesc(1)->getName(), "Key");
    EXPECT_EQ(std::as_const(*ItemDesc::getItemDesc(1)).getName(), "plain");
    // The type decides what fills the pattern: type 2 puts in para2 with digit grouping, type 6
    // the quality and the name of equipment 501. Where both name columns are set, name2 wins, as
    // item 4 shows.
    EXPECT_EQ(ItemDesc::getItemDesc(2)->getName(), "1,500,000 Wood");
    EXPECT_EQ(ItemDesc::getItemDesc(3)->getName(), "Epic Sword");
    EXPECT_EQ(ItemDesc::getItemDesc(4)->getName(), "Key");
    EXPECT_EQ(ItemConfig::getItemConfig(1)->getOddsTipStr(), "Inside Key:");
}

TEST_F(Items, TabsAreSortedAndTheAllianceStoreFollowsItsSwitch) {
    // Rows 1 and 2 belong to the same first tab and differ in its name, so one tab must come out,
    // with the name of the later row.
    setTable("item_tab", {"id='1' tab1='1' tab1_order='2' tab1_name='old' tab2='7' tab2_order='9'",
                          "id='2' tab1='1' tab1_order='2' tab1_name='new' tab2='8' tab2_order='1'",
                          "id='3' tab1='2' tab1_order='1' tab2='7'"});
    ItemTabConfig::loadConfigs();
    engine::RefVector<ItemTab1Config> tabs;
    ItemTabConfig::getAllTab1Configs(tabs);
    // Tab 2 is hidden from the list while its switch is off, yet a lookup by index still finds it.
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0]->getTab1Name(), "new");
    EXPECT_TRUE(ItemTabConfig::getTab1ConfigByTabIndex(2));

    FunctionDesc::addFunctionDesc({{"id", "alliance_store_2"}, {"open", 1}});
    // The same list is passed again. It must be emptied first, or it would now hold three tabs.
    // Tab 2 comes first because its order is 1.
    ItemTabConfig::getAllTab1Configs(tabs);
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0]->getTab1Type(), 2);

    engine::RefVector<ItemTab2Config> under;
    ItemTabConfig::getAllTab2Configs(1, under);
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(under[0]->getTab2Type(), 8);
    // An empty set of rows clears the tabs, and the list passed in is emptied too instead of
    // keeping the two old entries.
    ItemTabConfig::fromValueVector({});
    ItemTabConfig::getAllTab2Configs(1, under);
    EXPECT_TRUE(under.empty());
}

TEST_F(Items, TimeCostsTheLongestSpeedUpsAndOneThatIsLongerThanTheRest) {
    // With no speed-up items there is no price, so the cost is 0.
    EXPECT_EQ(ItemConfig::diamondsForSpeedUp(100), 0);
    // Items 4 and 5 must not be used: one has another para1, the other costs nothing. That leaves
    // 60 s for 1, 300 s for 4 and 3600 s for 20.
    loadItems({"id='1' type='1' para1='1' para3='60' price='1'", "id='2' type='1' para1='1' para3='300' price='4'",
               "id='3' type='1' para1='1' para3='3600' price='20'", "id='4' type='1' para1='2' para3='200' price='2'",
               "id='5' type='1' para1='1' para3='150' price='0'"});
    // Whole hours are paid with the longest item, the rest with the cheapest one that is strictly
    // longer. So 60 s costs 4, not 1, and 300 s costs 20. 7300 s is two hours for 40 and 100 s for
    // 4, while 7200 s leaves no rest and stays at 40.
    const std::pair<double, double> cases[] = {{-5, 0},   {0, 0},     {0.5, 1},   {60, 4},   {100, 4},
                                               {300, 20}, {3900, 40}, {7200, 40}, {7300, 44}};
    for (const auto& [seconds, price] : cases) EXPECT_EQ(ItemConfig::diamondsForSpeedUp(seconds), price) << seconds;
}

TEST_F(Items, ResourcesCostTheirPacks) {
    ResourceTierConfig::addResourceTierConfig({{"id", ResourceId::kWood}, {"group", 61}});
    // The pack for 50,000 has price 0 and is ignored. The second pack lists group 61 as its second
    // view type and must still be found.
    loadItems({"id='1' type='2' para1='100' para2='10000' price='30' view_type1='61'",
               "id='2' type='2' para1='100' para2='1000' price='5' view_type1='9|61'",
               "id='3' type='2' para1='100' para2='50000' price='0' view_type1='61'"});
    // Two ways to the same price that differ at the edges. By table the amount loses its fraction,
    // so 0.7 costs nothing, and the last pack must be larger than the rest, so 1000 needs the big
    // one. By group a started unit counts and a pack of equal size is enough. 25,000 is two big
    // packs and a third for the remaining 5,000, 90 in both.
    const struct {
        double amount, byTable, byGroup;
    } cases[] = {{0, 0, 0},      {0.7, 0, 5},     {999.9, 5, 5},  {1000, 30, 5},
                 {1001, 30, 30}, {10000, 30, 30}, {25000, 90, 90}};
    for (const auto& [amount, byTable, byGroup] : cases) {
        EXPECT_EQ(ItemConfig::diamondsForWood(amount), byTable) << amount;
        EXPECT_EQ(ItemConfig::diamondsForResource(ResourceId::kWood, amount), byGroup) << amount;
    }
    // Iron has no packs here, and a resource without packs costs 0.
    EXPECT_EQ(ItemConfig::diamondsForIron(500), 0);
    EXPECT_EQ(ItemConfig::diamondsForResource(ResourceId::kIron, 500), 0);
}

TEST_F(Items, ABuildingCostsWhatIsLackingAndOneDiamondWithinTheFreeTime) {
    ResourceTierConfig::addResourceTierConfig({{"id", ResourceId::kWood}, {"group", 61}});
    loadItems({"id='1' type='1' para1='1' para3='3600' price='20'", "id='3' price='7'", "id='4' price='100'",
               "id='2' type='2' para1='100' para2='1000' price='5' view_type1='61'"});
    // Needs 1,500 wood, five of item 3 and one of item 4, and takes 300 s. The player holds two of
    // item 3.
    BuildingConfig::addBuildingConfig({{"id", 100000}, {"time", 300}, {"rss", "600001;1500"}, {"item", "3;5|4;1"}});
    const auto level = BuildingConfig::getBuildingConfig(100000);
    auto* player = GameUser::getInstance();
    player->addItem({{"id", 1}, {"uid", ""}, {"item_id", 3}, {"item_nums", 2}});

    // Two packs of 1,000 wood, the three missing of item 3, and the one of item 4.
    constexpr double kWoodAndItems = 2 * 5 + 3 * 7 + 100;
    // One second short of the building time the speed-up item is still charged. At exactly 300 the
    // time counts as free and costs a flat single diamond.
    player->setFreeTime(299);
    EXPECT_EQ(ItemConfig::diamondsForResourceAndTime(level), kWoodAndItems + 20);
    player->setFreeTime(300);
    EXPECT_EQ(ItemConfig::diamondsForResourceAndTime(level), kWoodAndItems + 1);

    // Five are needed and two held, so three are bought at 7. When the player holds enough the
    // cost is 0.
    EXPECT_EQ(ItemConfig::diamondsForItemAutoCompletion(3, 5), 21);
    EXPECT_EQ(ItemConfig::diamondsForItemAutoCompletion(3, 1), 0);
    EXPECT_EQ(ItemConfig::diamondsForItemAutoCompletion(4, 1), 0);
    EXPECT_FALSE(ItemConfig::isPreItemsValid(100000, 1));
    EXPECT_TRUE(ItemConfig::isPreItemsValid(100000, 2));
}

// The two rows of type 200101 differ so that a mix-up would show: the registered time of 10 s
// would give 40 s and cost 1, and the shown 100 wood would need a single pack. Items do not grow
// with the number of units; four units at two items each would lack seven.
TEST_F(Items, TrainingPaysForEveryUnitButForItsItemsOnce) {
    ResourceTierConfig::addResourceTierConfig({{"id", ResourceId::kWood}, {"group", 61}});
    loadItems({"id='1' type='1' para1='1' para3='60' price='1'", "id='2' type='1' para1='1' para3='300' price='4'",
               "id='3' price='7'", "id='4' type='2' para1='100' para2='1000' price='5' view_type1='61'"});
    ConfigManager::getInstance()->addArmDesc(
        {{"id", 200101}, {"time_train", 10}, {"rss", "600001;300"}, {"item", "3;2"}}, true);
    // The costs are the registered type's; the time is that of the row the screen holds.
    const auto shown = makeRecord<ArmDesc>({{"id", 200101}, {"time_train", 25}, {"rss", "600001;100"}});
    GameUser::getInstance()->addItem({{"id", 1}, {"uid", ""}, {"item_id", 3}, {"item_nums", 1}});
    // 1,200 wood in two packs, 100 s at the price of the 300 s item, and the one item of two that is lacking.
    EXPECT_EQ(ItemConfig::diamondsForTraining(*shown, 4), 2 * 5 + 4 + 7);
}

TEST_F(Items, ThePackedItemsPriceEveryResourceAndHoldOnlyKnownPrizes) {
    const auto app = test::programFolder() / "../content/app";
    engine::FileUtils::getInstance()->setSearchPaths({app});
    // The database is copied into the test's own folder before loadConfig runs; the remaining
    // files come through the search path.
    folder.write("json/database.pd", test::readFile(app / "json/database.pd"));
    LanguageConfig::getInstance()->loadLoadingLanguageConfig();
    ConfigManager::getInstance()->loadConfig();

    EXPECT_GT(ItemConfig::diamondsForSpeedUp(1), 0);
    // Walks the ids from stone to gold as one unbroken range, so a price for a single unit proves
    // that each resource has a pack.
    for (int32_t id = ResourceId::kStone; id <= ResourceId::kGold; ++id) {
        EXPECT_GT(ItemConfig::diamondsForResource(id, 1), 0) << id;
    }
    // Three materials of six qualities, repeats allowed and order ignored, give 8 x 7 x 6 / 6 = 56
    // mixes.
    EXPECT_EQ(RateEquipmentConfig::getRateEquipmentConfigs().size(), 56u) << "every mix of three materials";
    for (const auto& [id, item] : ItemConfig::getItemConfigs()) {
        // A brace would be a placeholder left unfilled and an underscore a key left untranslated.
        EXPECT_EQ(ItemDesc::getItemDesc(id)->getName().find_first_of("{_"), std::string::npos) << id;
        EXPECT_EQ(item->boxCounts.size(), item->boxItemIds.size()) << id;
        for (const int32_t prize : item->boxItemIds) {
            const ValueVector goods{ValueMap{{"id", prize}, {"nums", 1}}};
            const auto infos = RewardContent::getRewardContent({{"item_array", goods}})->getRewardInfos();
            // A prize whose description contains the text of 901401 fails. The at call also fails
            // the test when a prize yields no reward at all.
            EXPECT_EQ(infos.at(0).getDescription().find(tr("901401")), std::string::npos) << prize;
        }
    }
}

TEST_F(Equipment, ForgingTakesLongerWithEveryMaterialButTheFinest) {
    for (const int32_t color : {1, 2, 4}) MaterialDesc::addMaterialDesc({{"id", color}, {"color", color}});
    const auto piece = makeRecord<EquipmentConfig>({{"time", 60}, {"level", 5}, {"time_min", 600}});
    // The base time is multiplied by colour + 1 for each known material: 60 x 3 x 5 x 2 = 1800.
    // With 99 unknown, 60 x 5 = 300 is lifted to the minimum of 600, but with no known material at
    // all the result is 0, not the minimum.
    EXPECT_EQ(piece->getActualTime({2, 4, 1}), 1800);
    EXPECT_EQ(piece->getActualTime({4, 99}), 600);
    EXPECT_EQ(piece->getActualTime({99}), 0);
    piece->setTime(1'000'000'000);
    // 10^9 x 5 x 5 does not fit into 32 bits, so the product has to be formed in a wider type.
    EXPECT_EQ(piece->getActualTime({4, 4}), 25e9);
}

TEST_F(Equipment, ARecipeCountsMaterialsOfEveryQuality) {
    MaterialDesc::addMaterialDesc({{"id", 10}, {"type", 1}});
    MaterialDesc::addMaterialDesc({{"id", 11}, {"type", 1}, {"color", 1}});
    MaterialDesc::addMaterialDesc({{"id", 20}, {"type", 2}});
    // The recipe names material types, not ids: three of type 1 and one of type 2.
    const auto piece = makeRecord<EquipmentConfig>({{"material", "1|2"}, {"num", "3|1"}});
    // Ids 10 and 11 are both type 1, so 2 + 1 covers the three. The unknown 99 counts for nothing,
    // which leaves one missing.
    EXPECT_TRUE(piece->isCoveredBy({{10, 2}, {11, 1}, {20, 1}}));
    EXPECT_FALSE(piece->isCoveredBy({{10, 2}, {99, 1}, {20, 1}}));
    // With fewer numbers than materials the recipe is never covered, however much is held.
    piece->setNum({3});
    EXPECT_FALSE(piece->isCoveredBy({{10, 9}, {20, 9}}));
}

TEST_F(Equipment, ChancesComeFromTheRowWithTheSameMix) {
    setTable("rate_equipment", {"id='1' num1='2' num2='1' rate1='67' rate2='33'", "id='2' num1='3' rate1='100'"});
    RateEquipmentConfig::loadRateEquipmentConfig();
    // The map goes from quality to count. Two of quality 0 and one of quality 1 match num1 and
    // num2 of the first row, and a rate the row does not give reads as "0".
    auto rates = EquipmentConfig::getEquipmentRates({{0, 2}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    EXPECT_EQ(rates.at(EquipmentConfig::kGreen), "33");
    EXPECT_EQ(rates.at(EquipmentConfig::kGolden), "0");
    // No row has one and one. The answer still holds all six qualities, each at "0", so callers
    // can look up any of them.
    rates = EquipmentConfig::getEquipmentRates({{0, 1}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    EXPECT_EQ(rates.size(), 6u);
    EXPECT_EQ(rates.at(EquipmentConfig::kWhite), "0");
}

TEST_F(Equipment, ListColumnsAreParsedAndALoadStartsAfresh) {
    // Added before the load to show that loading drops what was there.
    EquipmentConfig::addEquipmentConfig({{"id", 9}});
    setTable("equipment", {"id='1' effect='7|8' value1='10|20' value2='15|30'"});
    EquipmentConfig::loadEquipmentConfig();
    EXPECT_FALSE(EquipmentConfig::getEquipmentConfig(9));
    // The values of both columns form one list, first all of value1, then all of value2.
    EXPECT_EQ(EquipmentConfig::getEquipmentConfig(1)->getValueIds(), (std::vector<double>{10, 20, 15, 30}));

    // The middle effect has no value and is skipped, so 1002 moves up to index 1. The level column
    // holds 5 but the getter gives 4.
    const auto gem = makeRecord<GemConfig>({{"effects", "1001;5.5|1003|1002;10"}, {"max_level", 5}, {"release", ""}});
    ASSERT_EQ(gem->getGemEffects().size(), 2u);
    EXPECT_EQ(gem->getGemEffects()[0].value, 5.5f);
    EXPECT_EQ(gem->getGemEffects()[1].effectId, 1002);
    EXPECT_EQ(gem->getMaxLevel(), 4);
    EXPECT_EQ(gem->getRelease(), 0);

    setTable("core", {"id='1' effect=''", "id='2'"});
    // An empty column is one part that reads as 0, while a missing column gives no parts.
    EXPECT_EQ(CoreConfig::getCoreConfig(1)->getEffect(), Ints{0});
    EXPECT_TRUE(CoreConfig::getCoreConfig(2)->getEffect().empty());
}

}  // namespace
