/*
 * Drives the shop, gem removal and gift lists with made-up items, taps their buttons and reads
 * back the commands sent to the server. The fixture puts the items into the shared config tables
 * before each test, and the lists look them up there by id. A typical test drains the commands
 * already sent, taps, checks what went out, then plays the server's reply or refusal and checks
 * that the list can be used again. Order matters throughout: a command left undrained would be
 * counted with the next check, and widgets have to be fetched again after a list has rebuilt its
 * rows.
 */
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"
#include "Classes/View/Item/Gift/GiftModeLayer.h"
#include "Classes/View/Item/Special/RemoveGemLayer.h"
#include "Classes/View/Item/Special/ResourceShopLayer.h"
#include "Classes/View/Item/Special/UpgradeBuildingShopLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ItemWidget.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = Village::ResourceType;

// Items of the tests' own: a wood pack, a stone pack, an item sold in packs, and two gifts.
constexpr int32_t kItemShopsWoodPack = 9960001;
constexpr int32_t kStonePack = 9960002;
constexpr int32_t kShopPlans = 9960003;
constexpr int32_t kGift = 9960004;
constexpr int32_t kUnsoldGift = 9960005;

class ItemShopsTest : public test::GameViewTest {
protected:
    ItemShopsTest() {
        addItem(kItemShopsWoodPack, {{"type", 2}, {"price", 10}}, "61|11", 1);
        addItem(kStonePack, {{"type", 2}, {"price", 10}}, "65|10", 1);
        // The price_more column holds packs parted by a bar, each as count;price. This one reads
        // as 10 pieces for 450 and 50 pieces for 2000, which gives the upgrade shop its two rows.
        addItem(kShopPlans, {{"type", 5}, {"price", 50}, {"price_more", "10;450|50;2000"}}, "15", 5);
        addItem(kGift, {{"type", 5}, {"price", 50}, {"price_gift", 60}}, "0", 5);
        // Same columns as kGift on purpose: whether one of the two is listed then depends on the
        // recipient's on_sale_ids alone.
        addItem(kUnsoldGift, {{"type", 5}, {"price", 50}, {"price_gift", 60}}, "0", 5);
        BuildingDataManager::getInstance()->addBuildings({ValueMap{{"id", 1}, {"itemid", 100000}, {"level", 5}}});
        UserDataManager::getInstance()->resetSaleAndAllianceSaleItemIds();
        GameUser::getInstance()->addItems({});
    }
    // The columns are taken by value because the id is written into them before they go to the
    // item table. The same id keys the description row, so both lookups find the item. The id also
    // serves as order_bag, which gives the items distinct places in the bag order.
    static void addItem(int32_t id, ValueMap columns, const std::string& viewTypes, int32_t tab) {
        columns["id"] = id;
        ItemConfig::table().add(columns);
        ItemDesc::table().add({{"id", id},
                               {"name", "item_x"},
                               {"description", "item_x_des"},
                               {"tab", tab},
                               {"order_bag", id},
                               {"view_type1", viewTypes},
                               {"lv_sale", 1}});
    }
    // A widget's position is in its parent's space, so the parent does the conversion to world
    // space. The widget must already hang under a parent, and the touch goes stale if the widget
    // moves afterwards.
    static engine::Touch touchOn(engine::Widget* widget) {
        return engine::Touch(widget->getParent()->convertToWorldSpace(widget->getPosition()));
    }
    /// Whether each row's buy or use button is lit.
    static std::vector<bool> litRows(const std::vector<ItemWidget*>& rows) {
        std::vector<bool> lit;
        for (ItemWidget* row : rows) {
            // A row counts as unlit when neither panel is visible or the visible one has no
            // Button_9. If both panels were visible, Panel_11 would decide, being looked at last.
            bool rowLit = false;
            for (const char* panel : {"Panel_10", "Panel_11"}) {
                const engine::Widget* button = ui_get_child_widget(ui_get_child_widget(row, panel), "Button_9");
                if (button && ui_is_visible(row, panel)) rowLit = button->isBright();
            }
            lit.push_back(rowLit);
        }
        return lit;
    }
};

TEST_F(ItemShopsTest, TheResourceShopOffersWhatGivesAnyOfTheKindsAskedFor) {
    const auto wood = ItemDesc::getItemDesc(kItemShopsWoodPack);
    const auto stone = ItemDesc::getItemDesc(kStonePack);
    // One matching kind is enough: the stone pack passes for stone and food although it gives no
    // food. An empty list asks for nothing and matches neither pack, and so does a kind value of
    // 9.
    const struct {
        std::vector<Kind> kinds;
        bool wood;
        bool stone;
    } cases[] = {
        {{Kind::Wood}, true, false}, {{Kind::Wood, Kind::Stone}, true, true}, {{Kind::Stone, Kind::Food}, false, true},
        {{}, false, false},          {{static_cast<Kind>(9)}, false, false},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(ResourceShopLayer::givesAnyOf(*wood, one.kinds), one.wood) << one.kinds.size();
        EXPECT_EQ(ResourceShopLayer::givesAnyOf(*stone, one.kinds), one.stone) << one.kinds.size();
    }
}

TEST_F(ItemShopsTest, AGemTakesTheToolsOfItsSlotFromItsColourOn) {
    // The pairs are a tool's item id and whether it can take this gem out. Tools too low for the
    // gem's colour stay in the list with false, so colour 4 (310014) still lists all three but
    // allows just the last. An id that belongs to no gem gives an empty list.
    const struct {
        int32_t gem;
        std::vector<std::pair<int32_t, bool>> shown;
    } cases[] = {
        // Mason's Amber of colours 0, 2 and 4, and a sapphire of the second slot kind.
        {310010, {{1050000, true}, {1050001, true}, {1050002, true}}},
        {310012, {{1050000, false}, {1050001, true}, {1050002, true}}},
        {310014, {{1050000, false}, {1050001, false}, {1050002, true}}},
        {310050, {{1050010, true}, {1050011, true}, {1050012, true}}},
        {999999, {}},
    };
    for (const auto& one : cases) EXPECT_EQ(RemoveGemItemsLayer::getShownItems(one.gem), one.shown) << one.gem;
}

TEST_F(ItemShopsTest, OnlyTheFirstRemovalIsSentAndARefusalGivesTheButtonsBack) {
    auto* list = add(RemoveGemItemsLayer::create());
    // Gem 310014 can be removed by the third tool alone, which is why the lit rows below end as
    // false, false, true once nothing is waiting.
    list->updateItems(7, 1, 310014);
    ASSERT_EQ(list->getRows().size(), 3u);
    // The plain row keeps its button in Panel_12, which litRows does not look at. It is also not
    // among getRows(), so the three rows counted above are the tools.
    engine::Widget* plain = ui_get_child_widget(ui_get_child_widget(list->getPlainRow(), "Panel_12"), "Button_9");
    ASSERT_NE(plain, nullptr);
    // Drains whatever was sent while the list was set up, so that the check below sees the taps
    // alone.
    takeCommands();
    engine::Touch touch = touchOn(plain);
    EXPECT_TRUE(list->onClick(&touch));
    // The second tap is still taken as handled, but it sends nothing because the first removal is
    // waiting. That is why a single "erg" is expected after two taps.
    EXPECT_TRUE(list->onClick(&touch));
    EXPECT_THAT(takeCommands(), ElementsAre("erg"));
    EXPECT_TRUE(list->isWaiting());
    EXPECT_THAT(litRows(list->getRows()), ElementsAre(false, false, false));
    // Another request's refusal leaves the removal waiting; its own gives the buttons back.
    test::refuse("bi");
    frames(1);
    EXPECT_TRUE(list->isWaiting());
    test::refuse("erg");
    frames(1);
    EXPECT_FALSE(list->isWaiting());
    // The tools that cannot take this gem out stay dimmed.
    EXPECT_THAT(litRows(list->getRows()), ElementsAre(false, false, true));
    // The same touch can be used again because the refusal relit the buttons without moving the
    // plain row. A command going out here proves that the waiting state was really cleared and not
    // just the look of the buttons.
    EXPECT_TRUE(list->onClick(&touch));
    EXPECT_THAT(takeCommands(), ElementsAre("erg"));
    // Built again, the list holds the plain row and the three tools, from the top down.
    list->updateItems(7, 1, 310014);
    ASSERT_EQ(list->getRows().size(), 3u);
    EXPECT_GT(list->getPlainRow()->getPositionY(), list->getRows()[0]->getPositionY());
    EXPECT_GT(list->getRows()[0]->getPositionY(), list->getRows()[2]->getPositionY());
    // No tools for an unknown gem: not even the plain row.
    auto* none = add(RemoveGemItemsLayer::create());
    none->updateItems(7, 1, 999999);
    EXPECT_EQ(none->getPlainRow(), nullptr);
    EXPECT_TRUE(none->getRows().empty());
}

TEST_F(ItemShopsTest, TheUpgradeShopSellsThePacksOfTheItem) {
    auto* list = add(UpgradeBuildingShopItemsLayer::create());
    list->updateItems(kShopPlans, 10);
    ASSERT_EQ(list->getRows().size(), 2u);
    // Rows follow the order of the price_more column: 10;450 is the first row and 50;2000 the
    // second.
    EXPECT_EQ(list->getRows()[0].count, 10);
    EXPECT_EQ(list->getRows()[1].price, 2000);
    // The bag shows in every row's count as it comes, whether a purchase waits or not.
    const engine::Text* held = ui_get_child_text(list->getRows()[0].widget, "Label_4");
    ASSERT_NE(held, nullptr);
    // Kept as a copy of the text, because the label it came from may not outlast the rebuild that
    // the bag update brings.
    const std::string none = held->getString();
    GameUser::getInstance()->addItem({{"id", 1}, {"uid", "me"}, {"item_id", kShopPlans}, {"item_nums", 3}});
    notify(note::kUiPushItemList);
    ASSERT_EQ(list->getRows().size(), 2u);
    // Looked up again, this time in the second row: the held count belongs to the item and not to
    // a pack, so every row has to show it.
    held = ui_get_child_text(list->getRows()[1].widget, "Label_4");
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held->getString(), none);
    EXPECT_NE(held->getString().find('3'), std::string::npos) << held->getString();
    // An item without packs has no rows.
    list->updateItems(kItemShopsWoodPack, 10);
    EXPECT_TRUE(list->getRows().empty());
}

TEST_F(ItemShopsTest, APackIsBoughtOnceWhileItWaitsThoughTheBagBuildsTheRowsAgainBeforeTheReply) {
    MainScene* main = add(MainScene::create());
    frames(1);
    // Enough diamonds for the first pack, at 450, to be bought twice, so a purchase that does not
    // go out is held back by the waiting state and not by the price.
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 10000);
    // Turned off for the length of this test and set back to 1 near its end.
    LocalDataManager::getInstance()->setDiamondCostAlert(0);
    auto* list = add(UpgradeBuildingShopItemsLayer::create());
    list->updateItems(kShopPlans, 10);
    ASSERT_EQ(list->getRows().size(), 2u);
    takeCommands();
    // Collects the widgets anew on each call, since a bag update replaces the rows and pointers
    // kept from before would be stale.
    const auto rows = [list] {
        std::vector<ItemWidget*> widgets;
        for (const auto& pack : list->getRows()) widgets.push_back(pack.widget);
        return widgets;
    };
    // Keeps just the purchases, as the main scene may send commands of its own. Each call empties
    // the queue, so a result covers what was sent since the call before.
    const auto purchases = [this] {
        std::vector<std::string> buys;
        for (const std::string& command : takeCommands())
            if (command == "bi") buys.push_back(command);
        return buys;
    };
    // Finds the button afresh for every purchase because the rows may have been rebuilt. The
    // ASSERT inside ends this lambda and not the whole test.
    const auto buyFirst = [&] {
        engine::Widget* button =
            ui_get_child_widget(ui_get_child_widget(list->getRows()[0].widget, "Panel_11"), "Button_9");
        ASSERT_NE(button, nullptr);
        engine::Touch touch = touchOn(button);
        list->onClick(&touch);
        frames(1);
    };
    buyFirst();
    EXPECT_THAT(purchases(), ElementsAre("bi"));
    EXPECT_TRUE(list->isWaiting());
    // The bag comes ahead of the purchase's reply and builds the rows again: the purchase still waits.
    GameUser::getInstance()->addItem({{"id", 1}, {"uid", "me"}, {"item_id", kShopPlans}, {"item_nums", 3}});
    notify(note::kUiPushItemList);
    EXPECT_TRUE(list->isWaiting());
    EXPECT_THAT(litRows(rows()), ElementsAre(false, false));
    // This tap lands on a newly built row, so it would go through if the waiting state were kept
    // in the row's widgets instead of in the list.
    buyFirst();
    EXPECT_THAT(purchases(), IsEmpty());
    // Its reply gives the rows back, and the next purchase goes.
    test::receive("ebi", "{}");
    frames(1);
    EXPECT_FALSE(list->isWaiting());
    EXPECT_THAT(litRows(rows()), ElementsAre(true, true));
    buyFirst();
    EXPECT_THAT(purchases(), ElementsAre("bi"));
    LocalDataManager::getInstance()->setDiamondCostAlert(1);
    main->removeFromParent();
    frames(1);
}

TEST_F(ItemShopsTest, TheGiftPackListsWhatMayBeGivenToTheRecipientByTab) {
    // The wish and the sale name different items, so the result shows which of the two lists
    // decides.
    UserDataManager::getInstance()->addGiftFavorites({{"target_uid", "rival"},
                                                      {"favorites", ValueVector{Value(kUnsoldGift)}},
                                                      {"on_sale_ids", ValueVector{Value(kGift)}}});
    auto* list = add(GiftModeTableViewLayer::create());
    // Category 4 lists a gift whose tab column is 5, while category 0 below lists nothing.
    list->updateShopItems("rival", "Rival", 4);
    // The wished-for item is not on sale to the recipient, so it is not listed.
    EXPECT_THAT(list->getItems(), ElementsAre(kGift));
    list->updateShopItems("rival", "Rival", 0);
    EXPECT_TRUE(list->getItems().empty());
    list->updateShopItems("nobody", "Nobody", 4);
    EXPECT_TRUE(list->getItems().empty()) << "without a list of what is on sale nothing is";
    // A chest without a box of contents is a plain row.
    EXPECT_EQ(GiftModeWidget::getItemHeight(kGift), getLordNew05Height());
}

TEST_F(ItemShopsTest, TheGiftPackOpenedForAnotherRecipientListsAndSendsToThatOne) {
    MainScene* main = add(MainScene::create());
    frames(2);
    // Opens the gift pack for a recipient and plays the server's answer to it. The checks in the
    // middle must run before that answer arrives, as they prove that the previous recipient's
    // gifts are gone by then. On the first opening there may be no item table yet, so they are
    // skipped.
    const auto openFor = [&](const char* uid, const char* name, int32_t onSale) {
        main->showGiftModeLayer(uid, name);
        frames(1);
        // Until his answer comes the list offers nothing to send, least of all the lord before's gifts.
        if (auto* shown = dynamic_cast<GiftModeLayer*>(main->find(ScreenId::GiftModeLayer));
            shown && shown->getItemTable()) {
            EXPECT_EQ(shown->getItemTable()->getTargetUid(), uid);
            EXPECT_THAT(shown->getItemTable()->getItems(), IsEmpty());
        }
        // The doubled braces are fmt's way to write a literal brace, which leaves two places to
        // fill: the recipient and the item on sale.
        test::receive("eggfl",
                      fmt::format(R"({{"target_uid": "{}", "favorites": [], "on_sale_ids": [{}]}})", uid, onSale));
        frames(3);
    };
    openFor("rival", "Rival", kGift);
    auto* gifts = dynamic_cast<GiftModeLayer*>(main->find(ScreenId::GiftModeLayer));
    ASSERT_NE(gifts, nullptr);
    ASSERT_NE(gifts->getItemTable(), nullptr);
    gifts->changeCategory(4);
    EXPECT_THAT(gifts->getItemTable()->getItems(), ElementsAre(kGift));
    // The screen is still there when the player picks another lord's gift pack: it is that lord's that it shows, and
    // a gift sent from it goes to that lord.
    openFor("friend", "Friend", kUnsoldGift);
    // Compared by pointer: the open screen is reused for the second recipient, so whatever it kept
    // from the first has to be replaced.
    ASSERT_EQ(main->find(ScreenId::GiftModeLayer), gifts);
    EXPECT_EQ(gifts->getItemTable()->getTargetUid(), "friend");
    EXPECT_EQ(ui_get_child_text(gifts->getTabWidget(), "Label_3")->getString(), "Friend");
    gifts->changeCategory(4);
    EXPECT_THAT(gifts->getItemTable()->getItems(), ElementsAre(kUnsoldGift));
    main->removeFromParent();
    frames(1);
}

TEST_F(ItemShopsTest, AResourceShopOpensOnTheBagThatItAskedForAndNotOnALateOne) {
    MainScene* main = add(MainScene::create());
    frames(2);
    takeCommands();
    UIManager::getInstance()->showResourceShop({1, 5});
    // The shop does not open at once. It asks for the bag with "gil" and opens when the list
    // notification comes.
    EXPECT_THAT(takeCommands(), ElementsAre("gil"));
    notify(note::kUiItemListUpdated);
    frames(2);
    EXPECT_NE(main->find(ScreenId::ResourceShopLayer), nullptr);
    main->closeResourceShopLayer();
    frames(2);
    // A bag that comes after the wait is over opens nothing, and nor does a second one.
    UIManager::getInstance()->showResourceShop({1});
    // Runs past the time for which the shop waits for its bag, so the notification that follows
    // finds no pending request to open.
    seconds(31);
    notify(note::kUiItemListUpdated);
    frames(2);
    EXPECT_EQ(main->find(ScreenId::ResourceShopLayer), nullptr);
    main->removeFromParent();
}

}  // namespace
