/*
 * Drives the item lists, the bag and the speed-up rows with taps and notices, and checks what they
 * show and send. The fixture registers speed-ups that differ in how they are sold, which job they
 * fit and their bag order; hold puts pieces of them into the bag. A request is tested along one
 * path: clear the recorded commands, tap, compare what was sent, then deliver an answer, a refusal
 * or enough time and see the screen freed. Notices take effect over frames, so frames pass before
 * the checks. Settings live in shared managers, so a test that reverses the speed-up order turns
 * it back.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/Item/ItemTabConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Item/Bag/ItemLayer.h"
#include "Classes/View/Item/Bag/ItemTableViewLayer.h"
#include "Classes/View/Item/Boost/BoostItems.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/TextField.h"
#include "Tests/Classes/View/ClickService.h"
#include "Tests/Classes/View/Item/BagWaitEnds.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

using testing::ElementsAre;

// Speed-ups of the tests' own (view type 1, any job), each with its bag order: sold in the gift pack, in the store,
// in the alliance store only, and nowhere.
constexpr int32_t kPackSpeedUp = 9980001;
constexpr int32_t kStoreSpeedUp = 9980002;
constexpr int32_t kAllianceSpeedUp = 9980003;
constexpr int32_t kUnsoldSpeedUp = 9980004;
// These two fit one kind of job instead of any: the research one is offered for queue type 2 and
// not for 1, the march one for type 5 alone among the types tested.
constexpr int32_t kResearchSpeedUp = 9980005;
constexpr int32_t kMarchSpeedUp = 9980006;

/// The tests' own items among the speed-ups offered for a queue kind, in their order.
std::vector<int32_t> offered(int32_t queueType) {
    std::vector<int32_t> ours;
    for (const int32_t id : boost_layer_get_shown_items(queueType)) {
        // Integer division keeps the ids from 9980000 to 9989999, so the game's own speed-ups,
        // which are offered beside these, do not disturb the expected lists.
        if (id / 10000 == 998) ours.push_back(id);
    }
    return ours;
}

class ItemListsTest : public test::GameViewTest {
protected:
    // The bag orders are chosen to disagree with the sale marks: the gift pack item leads the
    // marked ones with order 9, while the alliance item comes last of them with order 1. A sort by
    // bag order alone would therefore give a different list.
    ItemListsTest() {
        addSpeedUp(kPackSpeedUp, 1, 9, {{"gold_store", 1}});
        addSpeedUp(kStoreSpeedUp, 1, 7, {{"price", 40}});
        addSpeedUp(kAllianceSpeedUp, 1, 1, {{"price_alliance", 300}});
        addSpeedUp(kUnsoldSpeedUp, 1, 2, {});
        addSpeedUp(kResearchSpeedUp, 4, 3, {{"price", 40}});
        addSpeedUp(kMarchSpeedUp, 2, 4, {{"price", 40}}, 2);
        BuildingDataManager::getInstance()->addBuildings({ValueMap{{"id", 1}, {"itemid", 100000}, {"level", 5}}});
        UserDataManager::getInstance()->resetSaleAndAllianceSaleItemIds();
        GameUser::getInstance()->addItems({});
    }

    // columns brings what sets the item apart, such as its price, and is taken by value so that
    // the common columns can be added to it. Each item takes 60 seconds off, so time never decides
    // the order between two of them.
    static void addSpeedUp(int32_t id, int32_t para1, int32_t bagOrder, ValueMap columns, int32_t viewType = 1) {
        columns["id"] = id;
        columns["type"] = 1;
        columns["para1"] = para1;
        columns["para3"] = 60;
        ItemConfig::table().add(columns);
        ItemDesc::table().add({{"id", id},
                               {"name", "item_x"},
                               {"description", "item_x_des"},
                               {"order_bag", bagOrder},
                               {"view_type", viewType},
                               {"view_type1", std::to_string(viewType)},
                               {"lv_sale", 1}});
    }
    // The record id is derived from the item, for example 9980002 - 9900000 = 80002, so holding an
    // item again addresses the same record. A count of 0 makes the item count as not held.
    static void hold(int32_t itemId, int32_t count) {
        GameUser::getInstance()->addItem(
            {{"id", itemId - 9900000}, {"uid", "me"}, {"item_id", itemId}, {"item_nums", count}});
    }
    /// Taps the use button of the list's only row, and then lets a frame pass if asked; whether the list took it.
    bool tapUse(ItemTableViewLayer& list, bool nextFrame = true) {
        // False covers both a tap that the list did not take and a list without exactly one row
        // and its button. Checks for a refused tap therefore also look at the lock or at what was
        // sent.
        const auto cells = list.getUsedCells();
        if (cells.size() != 1U) return false;
        ItemWidget* row = nullptr;
        for (engine::Node* child : cells.at(0)->getChildren()) {
            if (!row) row = dynamic_cast<ItemWidget*>(child);
        }
        engine::Widget* button = row ? ui_get_child_widget(ui_get_child_widget(row, "Panel_10"), "Button_9") : nullptr;
        if (!button) return false;
        // The touch is given in world coordinates, at the middle of the button as it is laid out
        // now, so the list must have had a frame to build its row.
        engine::Touch touch(button->getWorldBoundingBox().center());
        const bool taken = list.onClick(&touch);
        if (nextFrame) frames(1);
        return taken;
    }
    /// The items of the uses sent since the last look.
    std::vector<int32_t> usedItems() {
        // Taking the sent requests empties the record, so a second call reports later uses only.
        // Requests other than "ui" are dropped along the way.
        std::vector<int32_t> ids;
        for (const auto& request : socket->takeSent()) {
            if (request.getCommand() == "ui") ids.push_back(try_get_int_value(request.getParams(), "item_id"));
        }
        return ids;
    }
};

TEST_F(ItemListsTest, SpeedUpsFitTheirQueueAndAreOfferedMarkedFirstWithTheRestByBagOrder) {
    // Its bag order of 2 is lower than the gift pack item's 9, which puts the held item at the
    // head of the list.
    hold(kUnsoldSpeedUp, 1);
    // The purchase item leads the marked ones, then the store's, then the alliance store's; the unmarked held item
    // meets them by bag order alone.
    EXPECT_THAT(offered(1), ElementsAre(kUnsoldSpeedUp, kPackSpeedUp, kStoreSpeedUp, kAllianceSpeedUp));
    // Among the store's, bag order: the research speed-up before the general one.
    EXPECT_THAT(offered(2),
                ElementsAre(kUnsoldSpeedUp, kPackSpeedUp, kResearchSpeedUp, kStoreSpeedUp, kAllianceSpeedUp));
    // The general speed-ups are missing here: a march takes only those made for it, and queue type
    // 8 takes none of the test items.
    EXPECT_THAT(offered(5), ElementsAre(kMarchSpeedUp));
    EXPECT_THAT(offered(8), ElementsAre());
    // Not held and sold nowhere: not offered.
    hold(kUnsoldSpeedUp, 0);
    EXPECT_THAT(offered(1), ElementsAre(kPackSpeedUp, kStoreSpeedUp, kAllianceSpeedUp));
    // Reversed, the highest bag order leads. The unmarked item's 2 now falls behind the 9 and 7 of
    // the first two and stays ahead of the alliance item's 1.
    LocalDataManager::getInstance()->setSpeedupReverseOrderOn(true);
    hold(kUnsoldSpeedUp, 1);
    // Turned round, the unmarked item still meets the marked ones by bag order alone.
    EXPECT_THAT(offered(1), ElementsAre(kPackSpeedUp, kStoreSpeedUp, kUnsoldSpeedUp, kAllianceSpeedUp));
    LocalDataManager::getInstance()->setSpeedupReverseOrderOn(false);
}

TEST_F(ItemListsTest, TheBagOrdersByTimeThenBagOrderAndTheStoreByItsMarks) {
    const auto rows = [](std::initializer_list<int32_t> ids) {
        std::vector<ItemTableViewLayer::ShopItem> list;
        for (const int32_t id : ids) list.push_back({ItemDesc::getItemDesc(id)});
        return list;
    };
    // A row without a description is reported as 0, which makes the place of the special row
    // visible in the expected lists.
    const auto ids = [](const std::vector<ItemTableViewLayer::ShopItem>& list) {
        std::vector<int32_t> out;
        for (const auto& row : list) out.push_back(row.desc ? row.desc->getId() : 0);
        return out;
    };
    // The bag orders are 9, 7, 1 and 2 as listed, and the times are equal, so the sorted bag reads
    // 1, 2, 7, 9.
    auto bag = rows({kPackSpeedUp, kStoreSpeedUp, kAllianceSpeedUp, kUnsoldSpeedUp});
    bag.push_back({nullptr, ItemWidget::ButtonMode::Claim, -200});
    ItemTableViewLayer::sortRows(bag, true, 3);
    // A special row has no place in the order and follows the others.
    EXPECT_THAT(ids(bag), ElementsAre(kAllianceSpeedUp, kUnsoldSpeedUp, kStoreSpeedUp, kPackSpeedUp, 0));
    // The same items in another starting order. With the second argument false the marks count:
    // gift pack, store, alliance store, with the unmarked item placed by its bag order.
    auto store = rows({kAllianceSpeedUp, kUnsoldSpeedUp, kStoreSpeedUp, kPackSpeedUp});
    ItemTableViewLayer::sortRows(store, false, 3);
    EXPECT_THAT(ids(store), ElementsAre(kUnsoldSpeedUp, kPackSpeedUp, kStoreSpeedUp, kAllianceSpeedUp));
    // The speed-up tab turns the bag order round when its setting says so; other tabs do not.
    LocalDataManager::getInstance()->setSpeedupReverseOrderOn(true);
    // Bag orders 1, 2 and 7 come out as 7, 2, 1 on tab 2. The same rows sorted again for tab 4
    // return to 1, 2, 7 while the setting is still on, so the tab and not just the setting
    // decides.
    auto reversed = rows({kAllianceSpeedUp, kUnsoldSpeedUp, kStoreSpeedUp});
    ItemTableViewLayer::sortRows(reversed, true, 2);
    EXPECT_THAT(ids(reversed), ElementsAre(kStoreSpeedUp, kUnsoldSpeedUp, kAllianceSpeedUp));
    ItemTableViewLayer::sortRows(reversed, true, 4);
    EXPECT_THAT(ids(reversed), ElementsAre(kAllianceSpeedUp, kUnsoldSpeedUp, kStoreSpeedUp));
    LocalDataManager::getInstance()->setSpeedupReverseOrderOn(false);
}

TEST_F(ItemListsTest, AnEmptySearchMatchesEveryItemAndTheStoresIgnoreCase) {
    // The last argument says whether case is ignored. "speed" is found in "Speed-Up" only when it
    // is true, and a text that does not occur is not found either way.
    EXPECT_TRUE(ItemTableViewLayer::matchesSearch("Speed-Up (5m)", "", true));
    EXPECT_TRUE(ItemTableViewLayer::matchesSearch("Speed-Up (5m)", "speed", true));
    EXPECT_FALSE(ItemTableViewLayer::matchesSearch("Speed-Up (5m)", "speed", false));
    EXPECT_FALSE(ItemTableViewLayer::matchesSearch("Speed-Up (5m)", "default search text", true));
}

TEST_F(ItemListsTest, TheBagsSearchTabWithAnEmptyBoxSearchesForTheDefaultText) {
    hold(kStoreSpeedUp, 2);
    EffectDataManager::getInstance()->addEffectData({{"id", 1}, {"uid", "s"}, {"effect_id", 33}, {"effect_value", 1}});
    engine::RefVector<ItemTab1Config> tabs;
    ItemTabConfig::getAllTab1Configs(tabs);
    // Tabs are counted from 1 here, so the index is stored as i + 1 and 0 means that no such tab
    // was found; the list itself is still read at mine - 1.
    int32_t mine = 0;
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i]->getTab1Type() == ItemLayer::kMyItemsTab) mine = static_cast<int32_t>(i + 1);
    }
    ASSERT_GT(mine, 0);
    engine::RefVector<ItemTab2Config> subTabs;
    tabs[static_cast<size_t>(mine - 1)]->getAllTab2Configs(subTabs);
    ItemLayer* bag = add(ItemLayer::create());
    ASSERT_NE(bag, nullptr);
    bag->updateItems(mine);
    // Ends the bag's wait for its item list, which updateItems began; the frames after it let the
    // table be built before it is read.
    notify(note::kUiItemListUpdated);
    frames(5);
    ASSERT_NE(bag->getTable(), nullptr);
    // The search tab comes after the configured ones.
    bag->setTabs(mine, static_cast<int32_t>(subTabs.size()) + 1);
    frames(1);
    ASSERT_NE(bag->getSearchBox(), nullptr);
    EXPECT_TRUE(bag->getSearchBox()->isVisible());
    // Collects the test items among the table's rows. Entries can be null, and the game's own
    // items are left out.
    const auto ours = [&] {
        std::vector<int32_t> found;
        for (const auto& row : bag->getTable()->getRows()) {
            if (row && row->id / 10000 == 998) found.push_back(row->id);
        }
        return found;
    };
    // The item is held and the box is empty, yet nothing is found: in the bag an empty box stands
    // for the default text, unlike the empty search that matches every item.
    EXPECT_THAT(ours(), ElementsAre());
    const std::string name = ItemDesc::getItemDesc(kStoreSpeedUp)->getName();
    bag->getSearchBox()->setText(name);
    // Reports the end of typing as the edit box would. The test's items share one name, so finding
    // just the held one also shows that the bag searches its own contents and not the whole item
    // table.
    bag->editBoxReturn(bag->getSearchBox());
    EXPECT_THAT(ours(), ElementsAre(kStoreSpeedUp));
}

TEST_F(ItemListsTest, AUseWaitsForItsOwnAnswerAloneAndEndsOnItsReplyRefusalOrThirtySeconds) {
    ItemDesc::table().add({{"id", kStoreSpeedUp}, {"name", "item_x"}, {"description", "item_x_des"}, {"use", 1}});
    hold(kStoreSpeedUp, 9);
    engine::Ref<MainScene> main = add(MainScene::create());
    frames(1);
    ItemTableViewLayer* list = add(ItemTableViewLayer::create());
    ASSERT_NE(list, nullptr);
    list->updateItems({{ItemDesc::getItemDesc(kStoreSpeedUp), ItemWidget::ButtonMode::Use}}, false);
    frames(1);
    // Names the same record that hold created, 80002, and brings the count from 9 to 8, as one use
    // would.
    const std::string reply = R"({"item_list": [{"id": 80002, "uid": "me", "item_id": 9980002, "item_nums": 8}]})";
    // The three ways a use can end, each with its wait in seconds: the reply, a refusal by status,
    // and 31 seconds of silence, one past the limit. The same list runs through all of them, so a
    // lock left by one end would fail the next pass.
    const std::pair<std::string, int64_t> ends[] = {
        {reply, 0}, {R"({"response_status": 400, "response_c": 1})", 0}, {"", 31}};
    for (const auto& [answer, wait] : ends) {
        socket->takeSent();
        // A double tap uses the item once.
        EXPECT_TRUE(tapUse(*list, false));
        // Follows in the same frame as the first tap, before any answer could arrive. Its own
        // result is left open; what counts is that a single use was sent.
        tapUse(*list);
        EXPECT_THAT(usedItems(), ElementsAre(kStoreSpeedUp)) << answer;
        EXPECT_FALSE(list->isButtonsEnabled());
        // Other requests' answers and refusals leave the use waiting, and the list takes no tap meanwhile.
        notify(note::kUiBuyItemOk);
        notify(note::kUiBuyItemError);
        notify(note::kUiErrorMessage, ValueMap{{"icon", "tip"}, {"text", "W40005"}});
        notify(note::kLogicErrorMessage, ValueMap{{"cmd", "ebi"}});
        frames(1);
        EXPECT_FALSE(list->isButtonsEnabled()) << answer;
        // The lock must hold for the tap itself and not merely dim the button, hence the check
        // that nothing was sent.
        EXPECT_FALSE(tapUse(*list)) << answer;
        EXPECT_THAT(usedItems(), ElementsAre());
        // Both the reply and the refusal arrive under the same command, "eui"; only their content
        // differs.
        if (!answer.empty()) test::receive("eui", answer);
        if (wait > 0) seconds(static_cast<float>(wait));
        frames(1);
        EXPECT_TRUE(list->isButtonsEnabled()) << answer;
        seconds(0.1F);
    }
    main->removeFromParent();
}

TEST_F(ItemListsTest, AUseInOneListSendsNothingFromAnotherThatIsOpen) {
    for (const int32_t id : {kStoreSpeedUp, kResearchSpeedUp}) {
        ItemDesc::table().add({{"id", id}, {"name", "item_x"}, {"description", "item_x_des"}, {"use", 1}});
        // Three pieces each, more than the two uses that the test makes of one item.
        hold(id, 3);
    }
    engine::Ref<MainScene> main = add(MainScene::create());
    frames(1);
    // A list that stays open behind another, as the top-up list stays behind the bag, and has used an item before.
    ItemTableViewLayer* behind = add(ItemTableViewLayer::create());
    ItemTableViewLayer* bag = add(ItemTableViewLayer::create());
    ASSERT_TRUE(behind && bag);
    behind->updateItems({{ItemDesc::getItemDesc(kResearchSpeedUp), ItemWidget::ButtonMode::Use}}, false);
    bag->updateItems({{ItemDesc::getItemDesc(kStoreSpeedUp), ItemWidget::ButtonMode::Use}}, false);
    frames(1);
    socket->takeSent();
    EXPECT_TRUE(tapUse(*behind));
    EXPECT_THAT(usedItems(), ElementsAre(kResearchSpeedUp));
    // Completes the first use so that the list behind is free again. Only then can the next tap
    // show whether an old use is repeated by a list that has had one before.
    test::answered("ui");
    notify(note::kUiUseItemOk);
    frames(1);
    ASSERT_TRUE(behind->isButtonsEnabled());

    // Only the list that was tapped uses its item.
    EXPECT_TRUE(tapUse(*bag));
    // Exactly one id is expected: a request from the list behind would appear here as a second
    // one.
    EXPECT_THAT(usedItems(), ElementsAre(kStoreSpeedUp));
    EXPECT_TRUE(behind->isButtonsEnabled());
    test::answered("ui");
    notify(note::kUiUseItemOk);
    frames(1);
    // The list behind still works after the other's success notice, and again sends its own item.
    EXPECT_TRUE(tapUse(*behind));
    EXPECT_THAT(usedItems(), ElementsAre(kResearchSpeedUp));
    main->removeFromParent();
}

TEST_F(ItemListsTest, TheSpeedUpCountIsLimitedByStockTimeAndTheBatchEffect) {
    constexpr int64_t kTenMinutes = 600'000;
    // The expected count is the smallest of three limits: pieces needed for the remaining time,
    // pieces owned, and the effect's value. Ten minutes at 60 seconds need 10, one second more
    // needs 11 because a started minute takes a whole piece, and an effect value of 3 cuts it to
    // 3. An effect value of -1 sets no limit; a value of 0 or no effect at all means no batch.
    const struct {
        int64_t remainingMs;
        int32_t secondsPerItem;
        int32_t owned;
        bool effect;
        int32_t effectValue;
        int32_t expected;
    } cases[] = {
        {kTenMinutes, 60, 20, true, -1, 10},
        {kTenMinutes, 60, 4, true, -1, 4},
        {kTenMinutes + 1'000, 60, 20, true, -1, 11},
        {kTenMinutes, 60, 20, true, 3, 3},
        {kTenMinutes, 60, 20, true, 0, BoostTableViewWidget::kNoBatch},
        {kTenMinutes, 60, 20, false, 0, BoostTableViewWidget::kNoBatch},
        // An item that takes no time off (a march's share) is used one at a time.
        {kTenMinutes, 0, 20, true, -1, BoostTableViewWidget::kNoBatch},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoostTableViewWidget::maximumCount(c.remainingMs, c.secondsPerItem, c.owned, c.effect, c.effectValue),
                  c.expected)
            << c.remainingMs << " " << c.secondsPerItem << " " << c.owned << " " << c.effectValue;
    }
    // Even at 0 percent one piece is chosen, so the slider can never ask for an empty use.
    EXPECT_EQ(BoostTableViewWidget::countAtPercent(10, 0), 1);
    EXPECT_EQ(BoostTableViewWidget::countAtPercent(10, 50), 5);
    EXPECT_EQ(BoostTableViewWidget::countAtPercent(10, 100), 10);
    EXPECT_EQ(BoostTableViewWidget::countAtPercent(1, 100), 1);
    EXPECT_EQ(BoostTableViewWidget::percentOfCount(10, 10), 100);
    // The slider's zero stands for one piece, so the share is taken over the steps above it: (4 -
    // 1) / (10 - 1) gives 33 percent. With a most of 1 there are no steps to divide by, and the
    // answer is 0.
    EXPECT_EQ(BoostTableViewWidget::percentOfCount(10, 4), 33);
    EXPECT_EQ(BoostTableViewWidget::percentOfCount(1, 1), 0);
}

}  // namespace

namespace {

// Starts from the plain view fixture, since these tests need no speed-ups or held items.
class ItemBagTest : public test::GameViewTest {};

TEST_F(ItemBagTest, TheListWaitEndsOnTheListARefusalOrThirtySecondsAndAnotherOpeningWaitsForIt) {
    // One bag goes through all the ends in turn, so each end must leave it ready to ask for the
    // list again.
    ItemLayer* bag = ItemLayer::create();
    ASSERT_NE(bag, nullptr);
    add(bag);
    for (const auto& [end, refused, wait] : test::kBagWaitEnds) {
        takeCommands();
        bag->updateItems(2);
        EXPECT_THAT(takeCommands(), ElementsAre("gil"));
        EXPECT_TRUE(bag->isLoading());
        // Opened again while it waits: nothing is asked, and the tab stays.
        bag->updateItems(3);
        EXPECT_THAT(takeCommands(), ElementsAre());
        // The second opening is ignored altogether while the first request is open: it neither
        // sends nor changes the tab that the coming list will fill.
        EXPECT_EQ(bag->getTab1Index(), 2);
        // Another request's refusal is not the list's.
        notify(note::kLogicErrorMessage, ValueMap{{"cmd", "ebi"}});
        frames(1);
        EXPECT_TRUE(bag->isLoading()) << end;
        // The value under "cmd" matters for the refusal alone: it must name the list's request,
        // since the refusal of another one has just been shown to change nothing.
        if (*end) notify(end, ValueMap{{"cmd", refused}});
        if (wait > 0) seconds(wait);
        frames(1);
        EXPECT_FALSE(bag->isLoading()) << end;
    }
}

TEST_F(ItemBagTest, ARefusedTeleportFreesTheBagAtOnce) {
    ItemLayer* bag = add(ItemLayer::create());
    ASSERT_NE(bag, nullptr);
    // The bag waits from the teleport's row; the use is sent once the player confirms it.
    bag->startRandomMoveCity();
    EXPECT_TRUE(bag->isMovingCity());
    // A refusal as the server would send it. One frame is enough to free the bag, so it does not
    // sit out a time limit.
    test::receive("eui", R"({"response_status": 400, "response_c": 1})");
    frames(1);
    EXPECT_FALSE(bag->isMovingCity());
}

}  // namespace

namespace {

// Adds a job and a tap to the speed-ups of its base. The helpers are public because the boost
// screen's test calls job from outside this class.
class BoostRowTest : public ItemListsTest {
public:
    /// Taps the middle of the row's action button.
    void tapAction(BoostTableViewWidget& row) {
        // Asked for anew at each tap, because the row may show a different button after being
        // filled again. A failed assertion leaves this helper only, not the test that called it.
        engine::Widget* button = row.getActionButton();
        ASSERT_NE(button, nullptr);
        // The button's position is given in its parent's space, so the parent converts it to world
        // coordinates.
        engine::Touch touch(button->getParent()->convertToWorldSpace(button->getPosition()));
        // True means that the row took the touch, not that it sent anything: a waiting row passes
        // this check too. Callers look at the commands to tell the two apart.
        EXPECT_TRUE(row.onClick(&touch));
        frames(1);
    }
    // A running job with one hour left, its times in milliseconds. The ids 42 and "job-42" are
    // what the tests look for in requests, and each call makes a separate queue object.
    static std::shared_ptr<BuildingQueue> job() {
        auto queue = std::make_shared<BuildingQueue>();
        queue->setId(42);
        queue->setUID("job-42");
        queue->setStatus(IQueue::kRunning);
        queue->setStartTime(server_timestamp());
        queue->setEndTime(server_timestamp() + 3'600'000);
        return queue;
    }
};

TEST_F(BoostRowTest, AHeldSpeedUpGoesOnTheRowsJobAndAnUnownedGiftPackItemOpensItsPack) {
    hold(kStoreSpeedUp, 1);
    BoostTableViewWidget* row = add(BoostTableViewWidget::create());
    ASSERT_NE(row, nullptr);
    row->updateCell(kStoreSpeedUp, job(), UserManager::kConstructionQueue, false, -1);
    // No batch effect has been added, so the row offers no count and the tap sends its use without
    // a confirmation.
    EXPECT_EQ(row->getMaximumCount(), BoostTableViewWidget::kNoBatch);
    takeCommands();
    tapAction(*row);
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].getCommand(), "ui");
    // The job travels inside the use as item_params. Its type is compared with a plain 1, which
    // pins the value sent even if the constant were renumbered.
    const ValueMap& target = try_get_value_map(sent[0].getParams(), "item_params");
    EXPECT_EQ(try_get_int_value(target, "queue_id"), 42);
    EXPECT_EQ(try_get_int_value(target, "queue_type"), 1);
    EXPECT_EQ(try_get_string_value(target, "target_uid"), "job-42");
    // The row waits: a second tap sends nothing until the outcome.
    tapAction(*row);
    EXPECT_THAT(takeCommands(), ElementsAre());
    // The request is answered first and its failure announced after it; then the same row must
    // send again, since the piece was never used up.
    test::answered("ui");
    notify(note::kUiUseItemError);
    frames(1);
    tapAction(*row);
    EXPECT_THAT(takeCommands(), ElementsAre("ui"));

    // A speed-up of the game's own table shows its picture's number badge ("1m").
    BoostTableViewWidget* minute = add(BoostTableViewWidget::create());
    minute->updateCell(1010101, job(), UserManager::kConstructionQueue, false, -1);
    EXPECT_TRUE(ui_is_visible(minute, "Image_item_font"));

    // Not held and sold only in its gift pack: the tap asks for the pack, with no purchase and no confirmation.
    BoostTableViewWidget* pack = add(BoostTableViewWidget::create());
    pack->updateCell(kPackSpeedUp, job(), UserManager::kConstructionQueue, false, -1);
    EXPECT_TRUE(ui_is_visible(pack, "Label_4"));
    EXPECT_EQ(ui_get_child_text(pack, "Label_4")->getString(), tr("140302", 0));
    test::ClickService analytics;
    // Clears clicks recorded before the tap, so the single opening counted below can only come
    // from it.
    analytics.takeUntilMarker();
    tapAction(*pack);
    EXPECT_THAT(takeCommands(), ElementsAre("gsg"));
    EXPECT_EQ(test::clicksOf(analytics.takeUntilMarker(), "GiftPanel_open"), 1u);
}

// An unowned speed-up that is sold only in a gift pack costs no loyalty: the row's "Buy" opens the pack at once, for a
// lord in no alliance (who is not sent to join one first) as for a member (who is not asked to buy it for no loyalty).
TEST_F(BoostRowTest, AnUnownedGiftPackItemOpensItsPackWithoutALoyaltyCheckOrConfirmation) {
    engine::Ref<MainScene> main = add(MainScene::create());
    frames(2);
    // Whether the popup layer asks anything: a window of its own, or its purchase confirmation.
    const auto asking = [&main] {
        // Without a popup layer nothing can be asking, so that case counts as no. The confirmation
        // is looked at separately because it is not among the layer's windows.
        PopupLayer* popups = main->getPopupLayer();
        if (!popups) return false;
        engine::Widget* confirm = popups->getConfirmWindow();
        return !popups->getWindows().empty() || (confirm && confirm->isVisible());
    };
    // The lord without an alliance must come first: joining is done by adding the member record,
    // and nothing in the loop takes it away again.
    for (const bool member : {false, true}) {
        if (member) AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "a1"}, {"contribution", 40}});
        ASSERT_EQ(AllianceDataManager::getInstance()->hasAlliance(), member);
        BoostTableViewWidget* pack = add(BoostTableViewWidget::create());
        pack->updateCell(kPackSpeedUp, job(), UserManager::kConstructionQueue, false, -1);
        ASSERT_TRUE(ui_is_visible(pack, "Panel_gold")) << member;
        EXPECT_EQ(pack->getActionButton(), ui_get_child_widget(ui_get_child_widget(pack, "Panel_gold"), "Button_9"));
        takeCommands();
        tapAction(*pack);
        frames(2);
        EXPECT_FALSE(asking()) << member;
        EXPECT_THAT(takeCommands(), ElementsAre("gsg")) << member;
        // Removes the row before the next pass, so that the member's tap meets one row only.
        pack->removeFromParent();
    }
    main->removeFromParent();
}

// Several held speed-ups: the count follows the slider and the count box within the row's most, and a tap asks before
// it uses that many on the row's job.
TEST_F(BoostRowTest, SeveralHeldSpeedUpsAreCountedWithinTheMostAndUsedTogetherOnceConfirmed) {
    engine::Ref<MainScene> main = add(MainScene::create());
    frames(2);
    // Five at once at most; the hour's job takes sixty minutes, more than the eight held.
    EffectDataManager::getInstance()->addEffectData({{"id", 1}, {"uid", "e"}, {"effect_id", 26}, {"effect_value", 5}});
    hold(kStoreSpeedUp, 8);
    BoostTableViewWidget* row = add(BoostTableViewWidget::create());
    row->updateCell(kStoreSpeedUp, job(), UserManager::kConstructionQueue, false, -1);
    // The smallest limit wins: 60 pieces for the hour, 8 held, 5 by the effect.
    ASSERT_EQ(row->getMaximumCount(), 5);
    ASSERT_TRUE(ui_is_visible(row, "Panel_hd"));
    auto* field = dynamic_cast<engine::TextField*>(ui_get_child_widget(row, "TextField_number"));
    ASSERT_NE(field, nullptr);
    row->onSliderPercentChanged(100);
    EXPECT_EQ(row->getChosenCount(), 5);
    engine::EditBox* box = nullptr;
    // The edit box is not fetched by name but found by its type among the panel's children.
    for (engine::Node* child : ui_get_child_widget(row, "Panel_text")->getChildren()) {
        if (!box) box = dynamic_cast<engine::EditBox*>(child);
    }
    ASSERT_NE(box, nullptr);
    // Numbers above the most fall to 5, and text, zero and negative numbers rise to 1. The plain
    // "3" has to stay last, because the confirmation and the request below use the count it leaves
    // behind.
    for (const auto& [typed, count] :
         std::vector<std::pair<std::string, int32_t>>{{"99", 5}, {"abc", 1}, {"0", 1}, {"-4", 1}, {"3", 3}}) {
        box->setText(typed);
        row->editBoxReturn(box);
        EXPECT_EQ(row->getChosenCount(), count) << typed;
        EXPECT_EQ(field->getString(), std::to_string(count)) << typed;
    }
    takeCommands();
    tapAction(*row);
    // Nothing may be sent yet; the tap has only opened the confirmation, which is the newest
    // window.
    EXPECT_THAT(takeCommands(), ElementsAre());
    PopupLayer* popups = main->getPopupLayer();
    ASSERT_NE(popups, nullptr);
    ASSERT_FALSE(popups->getWindows().empty());
    auto* confirm = dynamic_cast<CommonConfirmWindowWidget*>(popups->getWindows().back());
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(test::showsText(confirm, tr("A20005", "3", tr("item_x"))));
    const engine::Vec2 ok = confirm->getConfirmButton()->getWorldBoundingBox().center();
    // The touch lives only until the end of this statement, which is long enough for a click
    // handled at once.
    EXPECT_TRUE(confirm->onClickAndClose(engine::makeRef<engine::Touch>(ok).get()));
    frames(1);
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].getCommand(), "ui");
    // The count chosen in the box reaches the request together with the job: three pieces in one
    // use, not three uses.
    EXPECT_EQ(try_get_int_value(sent[0].getParams(), "item_nums"), 3);
    EXPECT_EQ(try_get_int_value(try_get_value_map(sent[0].getParams(), "item_params"), "queue_id"), 42);
    main->removeFromParent();
}

// The list reuses its rows: a row filled again for another kind shows what a fresh row of that kind shows.
TEST_F(BoostRowTest, ARowFilledAgainShowsWhatAFreshRowShows) {
    // A speed-up of the game's own table, with its picture's number badge.
    constexpr int32_t kMinuteSpeedUp = 1010101;
    EffectDataManager::getInstance()->addEffectData({{"id", 1}, {"uid", "e"}, {"effect_id", 26}, {"effect_value", 5}});
    hold(kStoreSpeedUp, 8);
    hold(kAllianceSpeedUp, 1);
    using Fill = std::function<void(BoostTableViewWidget&)>;
    // The free row has a fill function of its own and takes no item id.
    const Fill freeRow = [](BoostTableViewWidget& row) { row.updateFreeCell(job(), false, -1); };
    // The id is captured by value, since the returned function is called after itemRow has ended.
    const auto itemRow = [](int32_t id) -> Fill {
        return
            [id](BoostTableViewWidget& row) { row.updateCell(id, job(), UserManager::kConstructionQueue, false, -1); };
    };
    // The kinds cover the free row, a held item with a count, a single held piece, a gift pack
    // item, an item neither held nor sold, and one with a number badge. Each has parts that
    // another lacks and that could be left behind.
    const std::vector<Fill> kinds{freeRow,
                                  itemRow(kStoreSpeedUp),
                                  itemRow(kAllianceSpeedUp),
                                  itemRow(kPackSpeedUp),
                                  itemRow(kUnsoldSpeedUp),
                                  itemRow(kMinuteSpeedUp)};
    // The widgets whose visibility and text are compared. A widget that a new kind of row shows or
    // hides belongs here, or a leftover of it goes unnoticed.
    static constexpr const char* kShown[] = {"Panel_10",    "Panel_11",       "Panel_12", "Panel_gold", "Panel_blue",
                                             "Panel_blue1", "Panel_18",       "Panel_19", "Panel_29",   "Panel_hd",
                                             "Image_1",     "Image_2",        "Label_4",  "Label_6",    "Label_7",
                                             "Label_32",    "Image_item_font"};
    // Turns a row's visible state into a list of texts, so that two rows can be compared at once
    // and a failure names the part that differs. Missing widgets read as hidden, and the text of a
    // hidden label is ignored.
    const auto look = [](BoostTableViewWidget& row) {
        std::vector<std::string> seen;
        for (const char* name : kShown) {
            engine::Widget* child = ui_get_child_widget(&row, name);
            std::string entry = std::string(name) + (child && ui_is_visible(&row, name) ? " shown" : " hidden");
            if (const auto* label = ui_get_child_text(&row, name); label && ui_is_visible(&row, name))
                entry += " \"" + label->getString() + "\"";
            seen.push_back(entry);
        }
        // The free row neither shows nor uses a count.
        if (row.getRowMode() == BoostTableViewWidget::kItemRow) {
            seen.push_back("most " + std::to_string(row.getMaximumCount()) + ", count " +
                           std::to_string(row.getChosenCount()));
        }
        // The slider and its field are compared only while their panel shows; a stale value behind
        // a hidden panel is not a difference the player can see.
        if (ui_is_visible(&row, "Panel_hd")) {
            const auto* slider = dynamic_cast<engine::Slider*>(ui_get_child_widget(&row, "Slider_1"));
            const auto* field = dynamic_cast<engine::TextField*>(ui_get_child_widget(&row, "TextField_number"));
            seen.push_back("slider " + std::to_string(slider ? slider->getPercent() : -1) + ", field " +
                           (field ? field->getString() : std::string("none")));
        }
        if (engine::Widget* button = row.getActionButton()) {
            seen.push_back(std::string("button ") + (button->isBright() ? "bright" : "grey"));
        }
        return seen;
    };
    // Each kind is followed by each kind, itself included, which makes 36 pairs. Both rows are
    // made anew for a pair, so nothing carries over from the one before.
    for (size_t before = 0; before < kinds.size(); ++before) {
        for (size_t after = 0; after < kinds.size(); ++after) {
            BoostTableViewWidget* fresh = add(BoostTableViewWidget::create());
            kinds[after](*fresh);
            BoostTableViewWidget* reused = add(BoostTableViewWidget::create());
            kinds[before](*reused);
            // The player has moved the slider of a row that has one.
            if (auto* slider = dynamic_cast<engine::Slider*>(ui_get_child_widget(reused, "Slider_1"));
                slider && ui_is_visible(reused, "Panel_hd")) {
                // Moves the slider and then reports the move as a drag would, so that both the
                // slider and the chosen count are off their starting values when the row is filled
                // again.
                slider->setPercent(100);
                reused->onSliderPercentChanged(100);
            }
            kinds[after](*reused);
            EXPECT_EQ(look(*reused), look(*fresh)) << "kind " << before << " filled again as kind " << after;
            fresh->removeFromParent();
            reused->removeFromParent();
        }
    }
}

TEST_F(BoostRowTest, ABuyAndUseAnnouncementBuysOnceOnTheJobOfTheRowOfThatItem) {
    ASSERT_NE(GameUser::getInstance()->getVillage(), nullptr);
    // 1000 diamonds cover the price of 40, so a lack of them cannot be what keeps a purchase from
    // being sent.
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 1000);
    BoostTableViewWidget* store = add(BoostTableViewWidget::create());
    BoostTableViewWidget* other = add(BoostTableViewWidget::create());
    store->updateCell(kStoreSpeedUp, job(), UserManager::kConstructionQueue, false, -1);
    other->updateCell(kResearchSpeedUp, job(), UserManager::kConstructionQueue, false, -1);
    takeCommands();
    // Both rows hear this announcement, but only the one showing the named item may act on it.
    notify(note::kUiBuyAndUseBoost, ValueMap{{"id", kStoreSpeedUp}});
    frames(1);
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].getCommand(), "bi");
    // Both rows' jobs carry the id 42, so it is the item id that shows which row has bought.
    EXPECT_EQ(try_get_int_value(sent[0].getParams(), "item_id"), kStoreSpeedUp);
    EXPECT_EQ(try_get_int_value(try_get_value_map(sent[0].getParams(), "item_params"), "queue_id"), 42);
}

TEST_F(BoostRowTest, ASpeedUpBoughtWithLoyaltyWaitsAsOneBoughtWithGoldDoes) {
    // A contribution of 1000 covers the item's alliance price of 300; the bright button checked
    // below depends on it.
    AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "a1"}, {"contribution", 1000}});
    BoostTableViewWidget* row = add(BoostTableViewWidget::create());
    BoostTableViewWidget* other = add(BoostTableViewWidget::create());
    row->updateCell(kAllianceSpeedUp, job(), UserManager::kConstructionQueue, false, -1);
    other->updateCell(kStoreSpeedUp, job(), UserManager::kConstructionQueue, false, -1);
    ASSERT_TRUE(row->getActionButton() && row->getActionButton()->isBright());
    takeCommands();
    notify(note::kUiBuyAndUseBoost, ValueMap{{"id", kAllianceSpeedUp}});
    frames(1);
    EXPECT_THAT(takeCommands(), ElementsAre("bi"));
    // The purchase waits for its answer: its button is spent and the list takes no other speed-up meanwhile.
    EXPECT_FALSE(row->getActionButton()->isBright());
    EXPECT_FALSE(other->getActionButton()->isBright());
    // The other row takes the touch, but the open purchase in the first row keeps it from sending.
    tapAction(*other);
    EXPECT_THAT(takeCommands(), ElementsAre());
    // Its refusal gives the rows back.
    notify(note::kUiBuyItemError);
    frames(1);
    EXPECT_TRUE(row->getActionButton()->isBright());
    EXPECT_TRUE(other->getActionButton()->isBright());
}

}  // namespace

namespace {

// Uses the speed-up fixture, whose items give the boost screen something to list.
class BoostScreenTest : public ItemListsTest {};

TEST_F(BoostScreenTest, TheScreenClosesWithItsJobAndOnlyItsOwnQuestsCompletion) {
    engine::Ref<MainScene> main = add(MainScene::create());
    const auto shown = [&main] { return main->find(ScreenId::BoostLayer) != nullptr; };
    // Quest times are in seconds, so the clock's milliseconds are divided first. The quest still
    // has 59 minutes to run, so it cannot close the screen by running out during the test.
    const int64_t start = server_timestamp() / 1000 - 60;
    QuestDataManager::getInstance()->addDailyQuests(
        {ValueMap{{"id", 31}, {"quest_id", 1}, {"status", 1}, {"starttime", start}, {"endtime", start + 3600}}});
    const auto quest = QuestDataManager::getInstance()->getDailyQuest(31);
    ASSERT_NE(quest, nullptr);

    // Another job's speed-up stays when a quest completes; it closes when its own job is over.
    main->getBoostLayer()->updateBoostLayer(BoostRowTest::job(), UserManager::kConstructionQueue, "201800", false);
    main->showBoostLayer();
    frames(2);
    ASSERT_TRUE(shown());
    // The screen is open for a construction job here, so a quest's completion must leave it alone.
    notify(note::kUiTickTaskCompleted);
    frames(2);
    EXPECT_TRUE(shown());
    // Moves the end of the job one second into the past on the screen's own queue. No notice is
    // sent: the screen has to see by itself, as frames pass, that the job is over.
    main->getBoostLayer()->getQueue()->setEndTime(server_timestamp() - 1'000);
    frames(2);
    EXPECT_FALSE(shown());

    // The quest's own speed-up closes when the quest is done.
    main->getBoostLayer()->updateBoostLayer(quest, UserManager::kQuestQueue, "201807", true);
    main->showBoostLayer();
    frames(2);
    ASSERT_TRUE(shown());
    // The quest is set idle before the completion is announced, so the screen finds its own quest
    // done when the notice reaches it.
    quest->setStatus(IQueue::kIdle);
    notify(note::kUiTickTaskCompleted);
    frames(2);
    EXPECT_FALSE(shown());
    main->removeFromParent();
}

}  // namespace
