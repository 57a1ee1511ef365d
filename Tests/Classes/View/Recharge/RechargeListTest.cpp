/*
 * Checks the path from the gift bags and purchase scores in RechargeDataManager to the store's
 * rows. The table turns those records into row infos of a type and a bag id, and the row widgets
 * then look the bag up again by that id. Tests therefore fill the manager first and call an update
 * method afterwards, since the rows are compared right after that call. The manager is a
 * singleton, so the fixture empties it before and after each test. The last test needs no scene,
 * as it checks a plain function.
 */
#include <string>
#include <vector>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Recharge/GoldStreakWidget.h"
#include "Classes/View/Recharge/RechargeBagItemsWidget.h"
#include "Classes/View/Recharge/RechargeItemsTableViewLayer.h"
#include "Classes/View/Recharge/RechargeNormalBagWidget.h"
#include "Classes/View/Recharge/RechargeNormalItemWidget.h"
#include "Classes/View/Recharge/RechargeRows.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

// The store's offer list: which rows the gift bags give, in which order and height, and what the rows show.
namespace {

using Container = RechargeContainerItemWidget;

class RechargeListTest : public test::GameViewTest {
protected:
    RechargeListTest() {
        main = add(MainScene::create());
        frames(1);
        RechargeDataManager::getInstance()->resetAllData();
    }
    // The records go first and the scene after them; the last frame runs once the scene has been
    // taken out.
    ~RechargeListTest() override {
        RechargeDataManager::getInstance()->resetAllData();
        main->removeFromParent();
        frames(1);
    }

    // The fixed columns are written over whatever `more` holds, so a test can add columns but not
    // change these four. The product id follows from the id: bag 7 gets p7, which the row infos
    // written by hand below repeat.
    static void addBag(int32_t id, int32_t type, int32_t group, ValueMap more = {}) {
        more["id"] = id;
        more["type"] = type;
        more["group"] = group;
        more["product_id"] = "p" + std::to_string(id);
        RechargeDataManager::getInstance()->addGiftBagData(more);
    }
    // Adding a row under an id that is already there takes its place, which lets one test open the
    // streak and close it again.
    static void openStreak(bool open) {
        FunctionDesc::table().add({{"id", "exchange_streak"}, {"open", open ? 1 : 0}});
    }
    static void score(ValueMap record) { RechargeDataManager::getInstance()->addPurchaseScore(record); }

    // The scene owns the table from addChild on, so the returned pointer is good only as long as
    // the scene. The rows are built by updateItems, which a test must call again after it has
    // changed the records.
    RechargeItemsTableViewLayer* list() {
        auto* table = RechargeItemsTableViewLayer::create();
        main->addChild(table);
        table->updateItems();
        return table;
    }
    static std::vector<std::pair<int32_t, int32_t>> rows(const RechargeItemsTableViewLayer* table) {
        std::vector<std::pair<int32_t, int32_t>> result;
        for (const auto& info : table->getItemInfos()) result.emplace_back(info.type, info.giftBagId);
        return result;
    }
    static std::string text(engine::Widget* root, const char* name) {
        auto* label = ui_get_child_text(root, name);
        return label ? label->getString() : "<missing>";
    }

    MainScene* main = nullptr;
};

// Sorted by group the bags come as 4, 2, 3, 5, 1. Bag 4 falls out for its type, which leaves the
// four rows expected below.
TEST_F(RechargeListTest, GiftBagsAreListedByGroupWithTheRowOfTheirType) {
    openStreak(false);
    addBag(1, 1, 5);
    addBag(2, 0, 2);
    addBag(3, 4, 3);
    addBag(4, 9, 1);  // an unknown type has no row
    addBag(5, 3, 4);  // a rich bag without pictures is a plain one
    auto* table = list();
    using Row = std::pair<int32_t, int32_t>;
    EXPECT_EQ(rows(table), (std::vector<Row>{{Container::kNormalItem, 2},
                                             {Container::kNormalBag, 3},
                                             {Container::kNormalBag, 5},
                                             {Container::kNormalBag, 1}}));
    EXPECT_EQ(table->getHeights(), (std::vector<float>{230, 600, 600, 600}));
    // Four rows have the indexes 0 to 3, so 4 is one past the end and must give a height of 0
    // rather than a read outside the list.
    EXPECT_EQ(table->tableCellSizeForIndex(nullptr, 4).height, 0);
    // The rich row's height is asked for directly, because bag 5 became a plain row and the list
    // above holds no rich one.
    EXPECT_EQ(RechargeContainerItemWidget::getHeight(Container::kRichBag), 993);
    EXPECT_EQ(RechargeContainerItemWidget::getHeight(7), 0);
}

TEST_F(RechargeListTest, TheStreakRowsComeFirstAndTheWeekendOneOnlyInItsWindow) {
    addBag(1, 1, 1);
    openStreak(true);
    const int64_t now = server_timestamp();
    // The window began 1000 before now and ends 3600000 after it, so now lies inside and the
    // weekend row is added above the ordinary streak row and the bag.
    score({{"week_starttime", now - 1000}, {"week_endtime", now + 3600000}});
    auto* table = list();
    ASSERT_EQ(table->getItemInfos().size(), 3u);
    EXPECT_TRUE(table->getItemInfos()[0].isWeekend);
    EXPECT_EQ(table->getItemInfos()[1].type, Container::kGoldStreak);
    EXPECT_FALSE(table->getItemInfos()[1].isWeekend);
    EXPECT_EQ(table->getHeights()[0], 270);

    // Now lies before the start of the window. Only the weekend row goes, and the ordinary streak
    // row and the bag stay.
    score({{"week_starttime", now + 3600000}, {"week_endtime", now + 7200000}});
    table->updateItems();
    EXPECT_EQ(table->getItemInfos().size(), 2u);
    // With the streak closed its remaining row goes too, whatever the scores say, and the bag is
    // left alone.
    openStreak(false);
    table->updateItems();
    EXPECT_EQ(table->getItemInfos().size(), 1u);
}

TEST_F(RechargeListTest, AGiftBagRowShowsItsGoldTitleBonusTimeAndThreeEntries) {
    // Each column aims at one rule: a name without a text falls back to N33000, a bonus of 1500 is
    // written with a separator, an end time long past shows as zero instead of a negative time,
    // and of five resources the row keeps three.
    addBag(7, 1, 1,
           {{"diamond", 12500},
            {"name", "no_such_key"},
            {"des_bonus", "202307"},
            {"num_bonus", 1500},
            {"endtime", int64_t(1000)},
            {"reward_content",
             ValueMap{{"rss", ValueMap{{"600000", 1}, {"600001", 2}, {"600002", 3}, {"600003", 4}, {"600004", 5}}}}}});
    auto* row = RechargeNormalBagWidget::create();
    main->addChild(row);
    row->updateBag({Container::kNormalBag, 7, "p7", false});
    EXPECT_EQ(text(row, "Label_top"), game::ui::getText("N33000"));
    EXPECT_EQ(text(row, "Label_text1"), game::ui::getText("202307", std::vector<std::string>{"1,500"}));
    EXPECT_EQ(text(row, "Label_14"), game::ui::getText("202301") + "00:00:00");
    EXPECT_EQ(row->getBagItems()->getItemInfos().size(), 3u);
    // A gift bag that the store does not hold changes nothing.
    row->updateBag({Container::kNormalBag, 8, "p8", false});
    EXPECT_EQ(text(row, "Label_top"), game::ui::getText("N33000"));
}

TEST_F(RechargeListTest, AGoldRowTakesThePictureOfItsOffer) {
    addBag(33002, 0, 1, {{"diamond", 700}});
    addBag(33010, 0, 1, {{"diamond", 900}});
    auto* row = RechargeNormalItemWidget::create();
    main->addChild(row);
    auto* icon = dynamic_cast<engine::ImageView*>(ui_get_child_widget(row, "Image_icon1"));
    ASSERT_NE(icon, nullptr);
    // An icon without a frame gives an empty name, so the comparisons below work before any
    // picture has been set.
    const auto picture = [icon] { return icon->getSpriteFrame() ? icon->getSpriteFrame()->getName() : ""; };
    const std::string before = picture();
    // The offer without a picture of its own must come first: it has to leave the layout's picture
    // in place, and that can be seen only before the other offer has changed it.
    row->updateItem({Container::kNormalItem, 33010, "p33010", false});
    EXPECT_EQ(picture(), before);
    row->updateItem({Container::kNormalItem, 33002, "p33002", false});
    // Part of the frame's name is searched for, so a folder or an ending around it makes no
    // difference.
    EXPECT_NE(picture().find("chongzhi_gold03"), std::string::npos) << picture();
}

TEST_F(RechargeListTest, TheStreakRowShowsTheNextLevelOrTheHighest) {
    auto* row = GoldStreakWidget::create();
    main->addChild(row);
    // The row names the level to be reached, 4 + 1 = 5, and what is still wanting, 400 - 150 =
    // 250. The bar stands at 150 * 100 / 400 = 37.5, cut to 37.
    score({{"score", 150}, {"score_max", 400}, {"score_level", 4}, {"score_level_max", 10}});
    row->updateGoldStreak({Container::kGoldStreak, 0, "", false});
    EXPECT_EQ(text(row, "Label_lv"), game::ui::getText("202308", std::vector<std::string>{"5"}));
    // The wanting amount is looked up inside its panel and not from the row, and the same panel is
    // used again after the second update.
    engine::Widget* panel = ui_get_child_widget(row, "Panel_font2");
    EXPECT_EQ(text(panel, "Label_text"), game::ui::getText("202307", std::vector<std::string>{"250"}));
    auto* bar = ui_get_child_loadingbar(row, "ProgressBar_1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 37);

    // At level 10 of 10 there is no next level: the text changes, the wanting amount is hidden and
    // the bar is full.
    score({{"score", 900}, {"score_max", 400}, {"score_level", 10}, {"score_level_max", 10}});
    row->updateGoldStreak({Container::kGoldStreak, 0, "", false});
    EXPECT_EQ(text(row, "Label_lv"), game::ui::getText("202316"));
    EXPECT_FALSE(ui_get_child_widget(panel, "Label_text")->isVisible());
    EXPECT_EQ(bar->getPercent(), 100);
}

TEST(RechargeRowsTest, TheScorePercentStaysWithinTheBar) {
    EXPECT_EQ(recharge::scorePercent(150, 400), 37);
    // 500 of 400 would be 125 percent and -5 of 400 would be negative; both are held at the ends
    // of the bar. A maximum of 0 gives 0 and is never divided by.
    EXPECT_EQ(recharge::scorePercent(500, 400), 100);
    EXPECT_EQ(recharge::scorePercent(-5, 400), 0);
    EXPECT_EQ(recharge::scorePercent(10, 0), 0);
}

}  // namespace
