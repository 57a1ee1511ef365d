/*
 * Checks how a reward becomes a list of entries and how the grid turns such entries into rows. The
 * fixture puts a few items, one piece of equipment, one material and one gem into the config
 * tables and keeps a scene running. One test goes from JSON through RewardContent to the static
 * functions and needs no widget. The other hands ready-made entries to a live grid, so that the
 * rows are judged apart from the conversion, and then touches rows to see whether the scene opens
 * the odds dialog.
 */
#include <string>
#include <vector>

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/View/Dialog/Odds/ItemOddsDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Recharge/RechargeBagItemsWidget.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

// The list of what an offer holds: which entries a reward gives, and how a row shows them.
namespace {

using Info = RechargeBagItemsWidget::ItemInfo;

// The rewards in the tests and the chest's item_box column spell these ids out as digits, so a
// constant changed here must be changed there as well.
constexpr int32_t kSpecialItem = 9970001;                // type 14
constexpr int32_t kRechargeBagItemsPlainItem = 9970002;  // type 3
constexpr int32_t kOddsItem = 9970003;                   // a chest whose drops can be shown
constexpr int32_t kGearItem = 9970004;                   // a piece of equipment, ready to wear
constexpr int32_t kGear = 9970100;
constexpr int32_t kMaterial = 9970200;
constexpr int32_t kGem = 9970300;

class RechargeBagItemsTest : public test::GameViewTest {
protected:
    RechargeBagItemsTest() {
        main = add(MainScene::create());
        frames(1);
        addItem(kSpecialItem, {{"type", 14}});
        addItem(kRechargeBagItemsPlainItem, {{"type", 3}});
        // The three box columns are parallel strings with one element each: the chest drops one
        // plain item, and its odds are 100.
        addItem(kOddsItem,
                {{"type", 4}, {"loot_box", 1}, {"item_box", "9970002"}, {"num_box", "1"}, {"odds_box", "100"}});
        // para1 leads to the equipment's row, added next, and para2 is the number that later comes
        // back as the entry's firstValue.
        addItem(kGearItem, {{"type", 6}, {"para1", kGear}, {"para2", 3}});
        EquipmentConfig::table().add({{"id", kGear}});
        MaterialDesc::table().add({{"id", kMaterial}, {"color", 1}, {"name", "material_x"}, {"icon", "gold_icon"}});
        GemConfig::table().add({{"id", kGem}, {"color", 2}, {"name", "gem_x"}, {"icon", "gold_icon"}});
    }
    ~RechargeBagItemsTest() override {
        main->removeFromParent();
        frames(1);
    }

    // The map is taken by value so that the id can be written into it. Both tables need a row
    // under the same id: the type and parameters go to one, the name and pictures to the other,
    // and the badge_x checked later comes from the second.
    static void addItem(int32_t id, ValueMap columns) {
        columns["id"] = id;
        ItemConfig::table().add(columns);
        ItemDesc::table().add({{"id", id}, {"name", "item_x"}, {"icon_bg", "gold_icon"}, {"icon_num", "badge_x"}});
    }
    static std::shared_ptr<RewardContent> reward(const std::string& json) {
        return RewardContent::getRewardContent(RapidJSONUtil::getValueFromJsonString(json).asValueMap());
    }
    // Reduces the entries to their kinds in list order, so that one comparison checks both what
    // was kept and where it stands.
    static std::vector<int32_t> kinds(const std::vector<Info>& infos) {
        std::vector<int32_t> result;
        for (const Info& info : infos) result.push_back(info.kind);
        return result;
    }
    // A missing label gives a text that no row shows, so the comparison fails with a readable
    // message instead of following a null pointer.
    static std::string textOf(engine::Widget* row, const char* name) {
        const engine::Text* text = ui_get_child_text(row, name);
        return text ? text->getString() : "<none>";
    }

    MainScene* main = nullptr;
};

TEST_F(RechargeBagItemsTest, ARewardsGoodsComeFirstThenItsResourcesAndNothingOfNoCount) {
    struct Case {
        const char* reward;
        bool onlyType14;
        std::vector<int32_t> kinds;
    };
    const std::string goods = R"("item_array": [{"id": 9970002, "nums": 0}, {"id": 9970200, "nums": 2}])";
    const Case cases[] = {
        // An item of count 0 leaves nothing; the resource follows the goods.
        {R"({"wood": 500, "item_array": [{"id": 9970002, "nums": 0}]})", false, {Info::kResource}},
        // Only items of type 14 pass the filter; a material is never filtered.
        {R"({"item_array": [{"id": 9970002, "nums": 1}, {"id": 9970001, "nums": 1}, {"id": 9970200, "nums": 2}]})",
         true,
         {Info::kItem, Info::kMaterial}},
        {R"({"wood": 5, "item_array": [{"id": 9970004, "nums": 1}, {"id": 9970300, "nums": 1}]})",
         false,
         {Info::kEquipmentItem, Info::kGem, Info::kResource}},
        {R"({"item_array": [{"id": 12345, "nums": 1}]})", false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kinds(RechargeBagItemsWidget::getItemInfosByReward(reward(c.reward), c.onlyType14)), c.kinds)
            << c.reward;
    // Neither a null reward nor an id without a bag is an error: both give an empty list.
    EXPECT_TRUE(RechargeBagItemsWidget::getItemInfosByReward(nullptr, false).empty());
    EXPECT_TRUE(RechargeBagItemsWidget::getItemInfos(-1).empty());

    // The wood is written first in the JSON but comes out last, so the indexes below are 0 for the
    // equipment, 1 for the chest and 2 for the wood.
    const auto entries = RechargeBagItemsWidget::getItemInfosByReward(
        reward(R"({"wood": 500, "item_array": [{"id": 9970004, "nums": 1}, {"id": 9970003, "nums": 2}]})"), false);
    ASSERT_EQ(entries.size(), 3U);
    // Equipment is shown in the quality of its second parameter and has no item id for the odds.
    EXPECT_EQ(entries[0].firstValue, 3);
    EXPECT_EQ(entries[0].secondValue, 0);
    EXPECT_EQ(entries[0].badge, "badge_x");
    // An ordinary item carries its own id as the second value, which is what the odds button later
    // needs.
    EXPECT_EQ(entries[1].secondValue, kOddsItem);
    EXPECT_EQ(entries[2].count, 500);
}

TEST_F(RechargeBagItemsTest, RowsShowTheCountTheLevelNameAndTheOddsButtonOfAChest) {
    auto* grid = add(RechargeBagItemsWidget::create({560, 300}));
    ASSERT_NE(grid, nullptr);
    // The fifth and sixth values are firstValue and secondValue. Two rows carry an item id in the
    // sixth, but only the first of these ids belongs to a chest.
    grid->updateBagItems({{Info::kGem, "gold_icon", "gem_name_1", 1234567, 2, 0, {}},
                          {Info::kItem, "gold_icon", "item_x", 1, 0, kOddsItem, {}},
                          {Info::kItem, "gold_icon", "item_x", 1, 0, kRechargeBagItemsPlainItem, {}}});
    frames(1);
    auto rowOf = [&](int32_t index) { return game::ui::tableRowOf(grid->getTableView()->cellAtIndex(index)); };
    engine::Widget* gem = rowOf(0);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(textOf(gem, "Label_number"), "1,234,567");
    EXPECT_EQ(textOf(gem, "Label_name"), "Mason's Amber, grade 3");
    EXPECT_FALSE(ui_get_child_widget(gem, "Button_more")->isVisible());
    ASSERT_NE(rowOf(1), nullptr);
    EXPECT_TRUE(ui_get_child_widget(rowOf(1), "Button_more")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(rowOf(2), "Button_more")->isVisible());
    // The button's data index is the item's id and not the row's number: 9970003 here, although
    // the row is number 1.
    ASSERT_EQ(grid->getOddsButtonRows().size(), 1U);
    EXPECT_EQ(grid->getOddsButtonRows()[0]->getDataIndex(), kOddsItem);

    // A row without odds does nothing; a chest's row opens its odds.
    grid->tableCellTouched(grid->getTableView(), grid->getTableView()->cellAtIndex(2));
    // The plain row is touched first, while no dialog has been opened yet; after the chest's row
    // this check could no longer tell the two apart.
    EXPECT_EQ(main->find(ScreenId::ItemOddsDialog), nullptr);
    grid->tableCellTouched(grid->getTableView(), grid->getTableView()->cellAtIndex(1));
    EXPECT_NE(main->find(ScreenId::ItemOddsDialog), nullptr);
}

}  // namespace
