/*
 * Checks the item purchase screen: which items each purpose offers, how its wait for the item list
 * ends, how the experience text counts up, and what survives a list update. Opening the screen
 * sends a list request and starts a wait, which the fixture's open() ends by posting the item list
 * notification itself. Player data goes into GameUser directly, and the screen learns of later
 * changes through notifications, so a test must change the data first and notify second.
 */
#include <string>
#include <vector>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Item/Bag/ItemTableViewLayer.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Item/BagWaitEnds.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

using testing::ElementsAre;

// Rows added by the tests carry the uid or target_id "7", the player id set in the constructor.
class ItemPurchaseLayerTest : public test::GameViewTest {
protected:
    ItemPurchaseLayerTest() {
        GameUser::getInstance()->setId("7");
        GameUser::getInstance()->addItems({});
    }
    // Only stores the values; an open screen needs kUiHeroInfoUpdated posted afterwards to take
    // them up.
    static void setLord(int64_t exp, int64_t expMax) {
        GameUser::getInstance()->addGeneral({{"target_id", "7"},
                                             {"level", 12},
                                             {"exp", exp},
                                             {"exp_max", expMax},
                                             {"physical", 10},
                                             {"physical_max", 100}});
    }
    // A missing label gives an empty string, which matches none of the texts expected by the
    // tests.
    static std::string xpText(ItemPurchaseLayer* screen) {
        auto* label = ui_get_child_text(ui_get_child_widget(screen->getTopWidget(), "Panel_1"), "Label_7");
        return label ? label->getString() : "";
    }
    // The notification plays the arrival of the item list, so the returned screen is past its
    // wait; the two frames let it build its rows.
    ItemPurchaseLayer* open(int32_t purpose) {
        ItemPurchaseLayer* screen = add(ItemPurchaseLayer::create());
        screen->updatePurchaseItems(purpose, -1, -1, -1);
        notify(note::kUiItemListUpdated);
        frames(2);
        return screen;
    }
};

// Goes through the ways a wait can end on one and the same screen. Each round must really finish
// the wait, or the next opening would be ignored and send no "gil".
TEST_F(ItemPurchaseLayerTest, TheListWaitEndsOnTheListARefusalOrThirtySecondsAndASecondOpeningChangesNothing) {
    ItemPurchaseLayer* screen = add(ItemPurchaseLayer::create());
    ASSERT_NE(screen, nullptr);
    for (const auto& [end, refused, wait] : test::kBagWaitEnds) {
        // Drops what was sent earlier, so the exact match below covers this opening alone.
        takeCommands();
        screen->updatePurchaseItems(ItemPurchaseLayer::kHeroEnergy, -1, -1, -1);
        EXPECT_THAT(takeCommands(), ElementsAre("gil"));
        EXPECT_TRUE(screen->isWaiting());
        EXPECT_TRUE(UserDataManager::getInstance()->itemPurchaseShown);
        // An opening during the wait must neither send a request nor replace the purpose already
        // chosen.
        screen->updatePurchaseItems(ItemPurchaseLayer::kCasino, -1, -1, -1);
        EXPECT_THAT(takeCommands(), ElementsAre());
        EXPECT_EQ(screen->getPurpose(), ItemPurchaseLayer::kHeroEnergy);
        // Another request's refusal is not the list's.
        notify(note::kLogicErrorMessage, ValueMap{{"cmd", "ebi"}});
        frames(1);
        EXPECT_TRUE(screen->isWaiting()) << end;
        // An end without a name posts nothing, which leaves the passing of time to finish the
        // wait.
        if (*end) notify(end, ValueMap{{"cmd", refused}});
        if (wait > 0) seconds(wait);
        frames(1);
        EXPECT_FALSE(screen->isWaiting()) << end;
    }
}

TEST_F(ItemPurchaseLayerTest, EachPurposeOffersItsItemsAndOnlyTheHeroAndHintPurposesHaveATopPanel) {
    setLord(1000, 50000);
    // Pairs each purpose with one item it must offer and with whether it has a top panel. The
    // check uses Contains, so a purpose may offer further items.
    const struct {
        int32_t purpose;
        int32_t item;
        bool topPanel;
    } cases[] = {
        {ItemPurchaseLayer::kHeroExperience, 1040500, true}, {ItemPurchaseLayer::kHeroEnergy, 1040600, true},
        {ItemPurchaseLayer::kForgeMaterials, 1060002, true}, {ItemPurchaseLayer::kEquipment, 1060003, false},
        {ItemPurchaseLayer::kSingleItem1, 1000100, false},   {ItemPurchaseLayer::kCasino, 1040800, false},
        {ItemPurchaseLayer::kPrizeWheels, 1040900, false},
    };
    // Rows are offered for what the player holds or the store sells; these are held.
    int32_t slot = 1;
    // All the items are in the bag before the first screen opens, so each purpose has to pick its
    // own from the mixture. The growing slot gives every bag row an id of its own.
    for (const auto& row : cases) {
        GameUser::getInstance()->addItem({{"id", slot++}, {"uid", "7"}, {"item_id", row.item}, {"item_nums", 1}});
    }
    for (const auto& row : cases) {
        ItemPurchaseLayer* screen = open(row.purpose);
        std::vector<int32_t> ids;
        for (const auto& item : screen->getShopItems()) ids.push_back(item.desc->getId());
        EXPECT_THAT(ids, testing::Contains(row.item)) << row.purpose;
        EXPECT_EQ(screen->getTopWidget() != nullptr, row.topPanel) << row.purpose;
        ASSERT_NE(screen->getTable(), nullptr);
        EXPECT_FALSE(screen->getTitle().empty());
        screen->removeFromParent();
    }
    // 99 is none of the purposes in the table: the screen still opens, but with no items and no
    // title.
    ItemPurchaseLayer* outside = open(99);
    EXPECT_TRUE(outside->getShopItems().empty());
    EXPECT_EQ(outside->getTitle(), "");
}

// The gain is 21,000 - 1,000 = 20,000, which takes four steps of 5,000, one per frame.
TEST_F(ItemPurchaseLayerTest, AnExperienceGainAfterOpeningCountsUpInStepsOfFiveThousand) {
    setLord(1000, 50000);
    ItemPurchaseLayer* screen = open(ItemPurchaseLayer::kHeroExperience);
    ASSERT_NE(screen->getTopWidget(), nullptr);
    EXPECT_EQ(xpText(screen), "1,000 / 50,000");
    setLord(21000, 50000);
    notify(note::kUiHeroInfoUpdated);
    std::vector<std::string> shown;
    // The fifth frame is one more than the count needs and shows that it stops at the new value.
    for (int i = 0; i < 5; ++i) {
        frames(1);
        shown.push_back(xpText(screen));
    }
    EXPECT_THAT(shown, ElementsAre("6,000 / 50,000", "11,000 / 50,000", "16,000 / 50,000", "21,000 / 50,000",
                                   "21,000 / 50,000"));
    // At the maximum the panel says so at once.
    screen->removeFromParent();
    // Experience equal to its maximum replaces the two numbers with "Full" on opening, with no
    // counting up.
    setLord(50000, 50000);
    EXPECT_EQ(xpText(open(ItemPurchaseLayer::kHeroExperience)), "Full");
}

TEST_F(ItemPurchaseLayerTest, AnItemListUpdateLeavesTheListWhereThePlayerScrolledIt) {
    setLord(1000, 50000);
    // Enough experience items held to scroll.
    for (int32_t n = 0; n < 16; ++n) {
        const int32_t id = 9960001 + n;
        // Every made-up item needs a config row, a description row and a bag row, all under the
        // same id. The ids run from 9960001 to 9960016, with bag rows 100 to 115.
        ItemConfig::table().add({{"id", id}, {"type", 2}});
        ItemDesc::table().add({{"id", id}, {"name", "item_x"}, {"icon_bg", "gold_icon"}, {"view_type1", "3"}});
        GameUser::getInstance()->addItem({{"id", 100 + n}, {"uid", "7"}, {"item_id", id}, {"item_nums", 1}});
    }
    ItemPurchaseLayer* screen = open(ItemPurchaseLayer::kHeroExperience);
    ASSERT_NE(screen->getTable(), nullptr);
    // Finds the scrolling view among the table's children. It is called again after the update to
    // see whether the view is still the same object.
    const auto tableOf = [screen]() -> engine::TableView* {
        for (engine::Node* child : screen->getTable()->getChildren()) {
            if (auto* view = dynamic_cast<engine::TableView*>(child)) return view;
        }
        return nullptr;
    };
    engine::TableView* table = tableOf();
    ASSERT_NE(table, nullptr);
    const engine::Vec2 middle =
        table->convertToWorldSpace({table->getViewSize().width / 2, table->getViewSize().height / 2});
    drag(middle, middle + engine::Vec2{0, 300});
    // Lets the scrolling come to rest before the offset is read; movement left over from the drag
    // would otherwise look like a jump caused by the update.
    frames(240);
    const engine::Vec2 scrolled = table->getContentOffset();
    // An item used elsewhere updates the list: the rows in view stay in place.
    notify(note::kUiItemListUpdated);
    frames(2);
    // A rebuilt view would fail here even if it were scrolled back to the same offset.
    EXPECT_EQ(tableOf(), table);
    EXPECT_NEAR(table->getContentOffset().y, scrolled.y, 0.01);
}

TEST_F(ItemPurchaseLayerTest, TheCloseCallbackRunsOnTheClose) {
    ItemPurchaseLayer* screen = add(ItemPurchaseLayer::create());
    // The first close happens with no callback set and has to go through without one; only the
    // second is counted, hence 1.
    screen->doWhenClose();
    int32_t closes = 0;
    screen->setLayerCloseCallback([&closes] { ++closes; });
    screen->doWhenClose();
    EXPECT_EQ(closes, 1);
}

}  // namespace
