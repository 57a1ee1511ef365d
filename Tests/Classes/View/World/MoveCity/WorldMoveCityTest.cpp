/*
 * Tests the list of items that can move the city, from the bag and the store to the request sent
 * to the server. The fixture registers items that differ in how they are sold, and the tests put
 * copies in the bag. buildEntries turns item ids into list entries, a row turns an entry into a
 * button and a price, and the layer fills the list and shows the loyalty balance. The last test
 * runs the whole path in a main scene, with the list changing while the confirmation is open.
 */
#include <string>
#include <vector>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Toolkit/ItemActionRow.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Classes/View/World/MoveCity/WorldMoveCityLayer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Items of the tests' own: one sold in the store, one in the alliance store only, one only in its gift pack, and one
// sold nowhere.
constexpr int32_t kStoreItem = 9970001;
constexpr int32_t kAllianceItem = 9970002;
constexpr int32_t kPackItem = 9970003;
constexpr int32_t kUnsoldItem = 9970004;
// An entry is one number with two meanings: a copy from the bag is its copy id plus this base, and
// a plain item id is an offer to buy.
constexpr int32_t kBase = WorldMoveCityTableViewLayer::kHeldCopyBase;

// Item tables and user data are shared singletons, so the fixture fills them with its own ids
// before a test begins.
class WorldMoveCityTest : public test::GameViewTest {
protected:
    WorldMoveCityTest() {
        // The price column decides which panel a row offers: price leads to Panel_11,
        // price_alliance to Panel_blue and gold_store to Panel_gold. With none of them there is no
        // button.
        addItem(kStoreItem, {{"price", 800}});
        addItem(kAllianceItem, {{"price_alliance", 300}});
        addItem(kPackItem, {{"gold_store", 1}});
        addItem(kUnsoldItem, {});
        BuildingDataManager::getInstance()->addBuildings({ValueMap{{"id", 1}, {"itemid", 100000}, {"level", 5}}});
        UserDataManager::getInstance()->resetSaleAndAllianceSaleItemIds();
        GameUser::getInstance()->addItems({});
    }

    // Takes the columns by value because it writes the id and type into them. The description row
    // goes in under the same id, so that the two tables agree.
    static void addItem(int32_t id, ValueMap columns) {
        columns["id"] = id;
        columns["type"] = 5;
        ItemConfig::table().add(columns);
        ItemDesc::table().add({{"id", id}, {"name", "item_x"}, {"description", "item_x_des"}, {"lv_sale", 1}});
    }
    /// A copy in the bag, or a timed one that ends `endsIn` ms from now.
    static void hold(int32_t copyId, int32_t itemId, int32_t count, int64_t endsIn = 0) {
        ValueMap item{{"id", copyId}, {"uid", "me"}, {"item_id", itemId}, {"item_nums", count}};
        // The end time is in milliseconds of server time. It is left out for 0, which makes the
        // copy a plain stack; a negative value gives a copy that has already expired.
        if (endsIn != 0) item["end_time"] = server_timestamp() + endsIn;
        GameUser::getInstance()->addItem(item);
    }
    /// The panel whose button the row offers, or "none".
    static std::string actionOf(const WorldMoveCityTableViewWidget& row) {
        // The button carries no name that tells the actions apart, so the panel around it is read
        // instead. A row without a button, or with one outside a panel, gives "none".
        const engine::Widget* button = row.getActionButton();
        return button && button->getParent() ? button->getParent()->getName() : "none";
    }
    static engine::Vec2 middleOf(const engine::Widget* widget) {
        // The box is measured from the widget's anchor, while convertToWorldSpace counts from the
        // lower left corner, so the anchor's offset is added to the box's middle before
        // converting.
        const engine::Rect box = ui_get_rect(widget);
        return widget->convertToWorldSpace(widget->getAnchorPointInPoints() +
                                           engine::Vec2(box.size.width / 2, box.size.height / 2) + box.origin);
    }
};

TEST_F(WorldMoveCityTest, HeldCopiesStandForTheirItemAndOnlyRunningTimedOnesShutOutThePurchase) {
    hold(11, kStoreItem, 2);
    hold(21, kAllianceItem, 1, 60'000);
    hold(22, kAllianceItem, 1, 120'000);
    hold(23, kAllianceItem, 1, -1'000);
    // Only expired copies: the item is for sale again.
    hold(31, kPackItem, 1, -5'000);
    // A bag stack of count 0 still stands for the item, as the bag lists it.
    hold(41, kUnsoldItem, 0);
    // One entry comes from the stack 11 and one from each running timed copy, 21 and 22. Copy 23
    // ended a second ago and is dropped, and kPackItem, whose one copy has expired, falls back to
    // its plain id. The order follows the ids passed in.
    EXPECT_THAT(WorldMoveCityTableViewLayer::buildEntries({kStoreItem, kAllianceItem, kPackItem, kUnsoldItem}),
                ElementsAre(11 + kBase, 21 + kBase, 22 + kBase, kPackItem, 41 + kBase));
    // A stack in the bag hides its timed copies.
    hold(24, kStoreItem, 1, 60'000);
    // Copy 24 still has a minute to run but gets no entry, because stack 11 of the same item comes
    // first.
    EXPECT_THAT(WorldMoveCityTableViewLayer::buildEntries({kStoreItem}), ElementsAre(11 + kBase));
    EXPECT_THAT(WorldMoveCityTableViewLayer::buildEntries({}), ElementsAre());
}

TEST_F(WorldMoveCityTest, ARowOffersTheActionOfItsStateAndACopyOfCountZeroHandsNoCopyOn) {
    hold(11, kStoreItem, 2);
    hold(12, kAllianceItem, 3);
    hold(13, kUnsoldItem, 0);
    // A heldCopy of 0 means that the row would ask for the move without naming a copy. The same
    // item gives different panels when held and when bought: kStoreItem shows Panel_10 as copy 11
    // and Panel_11 as an offer.
    const struct {
        int32_t entry;
        std::string panel;
        int32_t heldCopy;
    } cases[] = {
        {11 + kBase, "Panel_10", 11},
        {12 + kBase, "Panel_blue1", 12},
        {kStoreItem, "Panel_11", 0},
        {kAllianceItem, "Panel_blue", 0},
        {kPackItem, "Panel_gold", 0},
        {kUnsoldItem, "none", 0},
        // Held with a count of 0: the row is the item's purchase, and the move is asked for without a copy.
        {13 + kBase, "none", 0},
    };
    // A new row for each case keeps panels shown for an earlier entry from affecting the next one.
    for (const auto& [entry, panel, heldCopy] : cases) {
        WorldMoveCityTableViewWidget* row = add(WorldMoveCityTableViewWidget::create());
        ASSERT_NE(row, nullptr);
        row->updateCell(entry, 220, 300, 1, false, -1);
        EXPECT_EQ(actionOf(*row), panel) << entry;
        EXPECT_EQ(row->getHeldCopyId(), heldCopy) << entry;
        if (row->getActionButton()) EXPECT_TRUE(row->getActionButton()->isVisible());
        row->removeFromParent();
    }
}

TEST_F(WorldMoveCityTest, APricedRowShowsThePriceOfTheStoreThatSellsIt) {
    WorldMoveCityTableViewWidget* row = add(WorldMoveCityTableViewWidget::create());
    row->updateCell(kStoreItem, 220, 300, 1, false, -1);
    engine::Widget* panel = ui_get_child_widget(row, "Panel_11");
    EXPECT_EQ(ui_get_child_text(panel, "Label_18")->getString(), "800");
    // The same row is filled a second time, as a list does when it reuses its cells, so the panel
    // of the first item has to be hidden again. The check on Panel_11 below would catch one left
    // over.
    row->updateCell(kAllianceItem, 220, 300, 1, false, -1);
    panel = ui_get_child_widget(row, "Panel_blue");
    EXPECT_EQ(ui_get_child_text(panel, "Label_18")->getString(), "300");
    EXPECT_FALSE(ui_get_child_widget(row, "Panel_11")->isVisible());
    EXPECT_TRUE(ui_get_child_widget(row, "Image_1")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(row, "Image_2")->isVisible());
}

TEST_F(WorldMoveCityTest, ABoostThatStartsDimsTheRowsAndItsMarkEndsOnTheReplyOrAfterThirtySeconds) {
    WorldMoveCityTableViewWidget* row = add(WorldMoveCityTableViewWidget::create());
    // The last two arguments say that a boost has started and for which item; here it is the row's
    // own, so its button is dimmed at once.
    row->updateCell(kStoreItem, 220, 300, 1, true, kStoreItem);
    ASSERT_NE(row->getActionButton(), nullptr);
    EXPECT_FALSE(row->getActionButton()->isBright());
    // No reply is sent in this test, so the time limit alone has to brighten the button; 31
    // seconds is just past it.
    seconds(31);
    EXPECT_TRUE(row->getActionButton()->isBright());
}

TEST_F(WorldMoveCityTest, TheLoyaltyLineShowsTheBalanceOfEachOpening) {
    // An item sold for loyalty is on offer here, and the balance shown is the member's
    // contribution.
    UserDataManager::getInstance()->addMoveCityItems({kAllianceItem});
    AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "a1"}, {"contribution", 500}});
    WorldMoveCityLayer* panel = add(WorldMoveCityLayer::create());
    ASSERT_NE(panel, nullptr);
    panel->updateBoostLayer(220, 300, 1, "301500", false);
    ASSERT_NE(panel->getLoyaltyLine(), nullptr);
    EXPECT_EQ(ui_get_child_text(panel->getLoyaltyLine(), "Label_text")->getString(), "Your loyalty: 500");
    // The loyalty that a move bought from the alliance store spent is gone at the next opening.
    AllianceDataManager::getInstance()->getMemberInfo()->setContribution(200);
    // The same layer is opened again without being rebuilt, so the text must be read anew from the
    // member data: 200, not the earlier 500.
    panel->updateBoostLayer(230, 310, 1, "301500", false);
    EXPECT_EQ(ui_get_child_text(panel->getLoyaltyLine(), "Label_text")->getString(), "Your loyalty: 200");
}

TEST_F(WorldMoveCityTest, TheAskedMoveGoesWithTheItemOfTheRowThatWasTappedThoughTheListChangedMeanwhile) {
    const int32_t home = GameUser::getInstance()->getServerId();
    // The copy id 51 and the item id 1000012 both have to reach the request at the end.
    hold(51, 1000012, 1);
    UserDataManager::getInstance()->addMoveCityItems({1000012});
    engine::Ref<MainScene> main = add(MainScene::create());
    seconds(1.1f);
    WorldMoveCityLayer* panel = main->getWorldMoveCityLayer();
    ASSERT_NE(panel, nullptr);
    panel->updateBoostLayer(220, 300, home, "301500", false);
    main->showWorldMoveCityLayer();
    frames(1);
    const auto rows = panel->getList()->shownRows<WorldMoveCityTableViewWidget>();
    ASSERT_EQ(rows.size(), 1U);
    WorldMoveCityTableViewWidget* row = rows[0];
    ASSERT_EQ(row->getItemId(), 1000012);
    // The tap only opens the question. What the row showed at this moment has to be kept with the
    // question, since the row itself may change before the answer.
    tap(middleOf(row->getActionButton()));
    ASSERT_FALSE(main->getPopupLayer()->getWindows().empty()) << "the move is not asked for";
    // While the question is open, the list refreshes and the row now shows another item.
    hold(52, 1000015, 1);
    UserDataManager::getInstance()->addMoveCityItems({1000015});
    panel->updateBoostLayer(220, 300, home, "301500", false);
    frames(1);
    // Makes sure that the situation under test has really arisen: the same row object now stands
    // for the other item, so reading it on confirmation would send 1000015.
    ASSERT_EQ(row->getItemId(), 1000015) << "the row was not reused";
    // The lord is at home, so the city may move.
    GameUser::getInstance()->setId("9");
    // The general's target id has to match the user id set just above, or the lord would not count
    // as being at home.
    GameUser::getInstance()->addGeneral({{"target_id", "9"}, {"hero_id", 75900}, {"status", 0}});
    // Empties the record of sent requests, so that the count below covers nothing but what the
    // confirmation causes.
    socket->takeSent();
    // The question is the window opened last, hence the back of the list.
    auto* question = dynamic_cast<CommonConfirmWindowWidget*>(main->getPopupLayer()->getWindows().back());
    ASSERT_NE(question, nullptr);
    tap(middleOf(question->getConfirmButton()));
    frames(3);
    const std::vector<SFSExtensionRequest> moves = sent("mm");
    ASSERT_EQ(moves.size(), 1U);
    // Item and copy must both be those of the tapped row. Sending 1000015 or 52 would spend an
    // item the player did not choose.
    EXPECT_EQ(try_get_int_value(moves[0].getParams(), "itemid"), 1000012);
    EXPECT_EQ(try_get_int_value(moves[0].getParams(), "item_key"), 51);
    // WindowController is a singleton that outlives this scene, so its pointer to the popup layer
    // is cleared before the scene goes.
    WindowController::getInstance()->setPopupLayer(nullptr);
    main->removeFromParent();
}

}  // namespace
