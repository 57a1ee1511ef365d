/*
 * Exercises the windows for using items: batch use, choosing rewards from a box, and the results
 * shown afterwards. The fixture registers a batch pack and two choice boxes, and each test sets
 * the held count, opens a window, works its controls and reads the request or the shown text. The
 * held count and the batch limit effect live in shared user data and are read when a window gets
 * its data, so they must be set before setData. Requests are drained before the press under test,
 * so that what is read back comes from that press.
 */
#include <map>
#include <string>
#include <vector>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Item/Use/ItemBatchUseWindow.h"
#include "Classes/View/Item/Use/ItemMultipleChoiceWindow.h"
#include "Classes/View/Item/Use/ItemUseSuccessWindows.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;

// Items of the tests' own: a pack used in batches, a box to choose one from and one to choose two from.
constexpr int32_t kBatchPack = 9970001;
constexpr int32_t kChooseOneBox = 9970002;
constexpr int32_t kChooseTwoBox = 9970003;
/// The rewards of the boxes: packs of the store's wood and iron, and a chest.
constexpr int32_t kFirstReward = 1020101;
constexpr int32_t kSecondReward = 1020201;
constexpr int32_t kThirdReward = 1060001;
// The effect whose value caps how many pieces one batch may use. Without it the held count is the
// cap. The tests give the same number to the effect's row id.
constexpr int32_t kBatchLimitEffect = 14;

class ItemUseWindowsTest : public test::GameViewTest {
protected:
    ItemUseWindowsTest() {
        addItem(kBatchPack, {{"type", 2}, {"para1", 100}, {"para2", 1000}}, 2);
        // In the box items para2 is the number of rewards to choose: 1 here and 2 for the next
        // box.
        addItem(kChooseOneBox, {{"type", 7}, {"para2", 1}}, 0);
        addItem(kChooseTwoBox, {{"type", 7}, {"para2", 2}}, 0);
        GameUser::getInstance()->addItems({});
    }
    static void addItem(int32_t id, ValueMap columns, int32_t useAll) {
        columns["id"] = id;
        ItemConfig::table().add(columns);
        ItemDesc::table().add({{"id", id}, {"name", "item_x"}, {"description", "item_x_des"}, {"useall", useAll}});
    }
    // The row id is derived from the item id, so 9970001 gives 70001. Calling it again for the
    // same item therefore updates the same bag row, and a count of 0 leaves none held.
    static void hold(int32_t itemId, int32_t count) {
        GameUser::getInstance()->addItem(
            {{"id", itemId - 9900000}, {"uid", "me"}, {"item_id", itemId}, {"item_nums", count}});
    }
    // Three rewards in a fixed order. Row indexes 0, 1 and 2 in the tests below stand for the
    // first, second and third reward. The second has an amount of 2, which lets a reward's amount
    // be told from its being picked.
    static std::shared_ptr<RewardContent> boxContent() {
        return RewardContent::getRewardContent(
            {{"item_array",
              ValueVector{ValueMap{{"id", kFirstReward}, {"nums", 1}}, ValueMap{{"id", kSecondReward}, {"nums", 2}},
                          ValueMap{{"id", kThirdReward}, {"nums", 1}}}}});
    }
    // Opens a box window with the three rewards and lets one frame run before handing it over, so
    // callers can look up rows and buttons straight away. The preview flag gives the window
    // without a choice.
    ItemMultipleChoiceWindow* chooseWindow(int32_t boxId, bool preview = false) {
        ItemMultipleChoiceWindow* window = add(ItemMultipleChoiceWindow::create());
        window->showWindow(ItemDesc::getItemDesc(boxId), ItemConfig::getItemConfig(boxId), boxContent(), preview, 1);
        frames(1);
        return window;
    }
    /// Taps the middle of a widget of the window.
    static engine::Touch touchOn(engine::Widget* widget) {
        return engine::Touch(widget->getParent()->convertToWorldSpace(widget->getPosition()));
    }
    // A missing label and an empty one both give an empty string, so a comparison with real text
    // fails in either case instead of crashing.
    static std::string shownText(engine::Widget* root, const char* name) {
        auto* label = ui_get_child_text(root, name);
        return label ? label->getString() : std::string();
    }
};

TEST_F(ItemUseWindowsTest, TheBatchCountStaysWithinTheHeldCountAndTheBatchLimit) {
    hold(kBatchPack, 50);
    // The most that can be used is the smaller of the limit and the held count: limit 20 with 50
    // held gives 20, limit 80 with 1 held gives 1. A limit of -1 stands for no effect at all,
    // which leaves the 50 held.
    const struct {
        int32_t limit;
        int32_t held;
        int32_t most;
    } cases[] = {{20, 50, 20}, {-1, 50, 50}, {0, 0, 0}, {80, 1, 1}};
    for (const auto& one : cases) {
        hold(kBatchPack, one.held);
        // A negative limit passes an empty list, so the effect set by the case before it no longer
        // counts. The first case's 20 would otherwise still cap the second at 20 instead of 50.
        EffectDataManager::getInstance()->addEffectDatas(one.limit < 0
                                                             ? ValueVector{}
                                                             : ValueVector{ValueMap{{"id", kBatchLimitEffect},
                                                                                    {"uid", "me"},
                                                                                    {"effect_id", kBatchLimitEffect},
                                                                                    {"effect_value", one.limit}}});
        ItemBatchUseWindow* window = add(ItemBatchUseWindow::create());
        ASSERT_NE(window, nullptr);
        window->setData(kBatchPack);
        EXPECT_EQ(window->getMaxCount(), one.most) << one.limit;
        ASSERT_NE(window->getCountBox(), nullptr);
        // Typed counts are kept within the limits; what is no number is none.
        for (const auto& [typed, kept] : std::vector<std::pair<std::string, float>>{
                 {"99", static_cast<float>(one.most)}, {"abc", 0}, {"", 0}, {"7x", std::min(7, one.most) * 1.0f}}) {
            // The leading digits count, so "7x" reads as 7 and is then capped: 7 where the most is
            // 20 or 50, 1 where it is 1, and 0 where nothing is held. The clamp is called by hand
            // because setText is not the player's typing.
            window->getCountBox()->setText(typed);
            window->clampEditBox();
            EXPECT_EQ(window->getCurrentCount(), kept) << typed << " of " << one.most;
        }
    }
    // The slider's right end is the limit; at a limit of 1 it stays at the left with a count of 1.
    hold(kBatchPack, 50);
    EffectDataManager::getInstance()->addEffectDatas(
        {ValueMap{{"id", kBatchLimitEffect}, {"uid", "me"}, {"effect_id", kBatchLimitEffect}, {"effect_value", 20}}});
    ItemBatchUseWindow* window = add(ItemBatchUseWindow::create());
    window->setData(kBatchPack);
    // The slider covers the steps from 1 to the limit, so with a limit of 20 there are 19. At 100
    // percent that is 19 + 1 = 20.
    window->onSliderPercentChanged(100);
    EXPECT_EQ(window->getCurrentCount(), 20);
    window->onSliderPercentChanged(50);
    EXPECT_EQ(window->getCurrentCount(), 11) << "ceil(19 x 50 / 100 + 1)";
    // The way back from count to slider: with the limit at 20, a count of 1 is the start of the
    // range and so 0 percent.
    window->setCurrentNum(1);
    EXPECT_EQ(window->getSlider()->getPercent(), 0);
}

TEST_F(ItemUseWindowsTest, ACountShownWithSeparatorsIsReadBackWhole) {
    hold(kBatchPack, 2500);
    // Clears the batch limit, so all 2500 held can be chosen and the count grows long enough to be
    // shown with a separator.
    EffectDataManager::getInstance()->addEffectDatas({});
    ItemBatchUseWindow* window = add(ItemBatchUseWindow::create());
    window->setData(kBatchPack);
    window->onSliderPercentChanged(100);
    engine::EditBox* box = window->getCountBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getText(), "2,500");
    // The player confirms the box as it stands, and then types a digit more: the separators are no end of the number.
    window->editBoxReturn(box);
    // Reading that stopped at the comma would give 2 here.
    EXPECT_EQ(window->getCurrentCount(), 2500);
    // What the box holds when a 5 is typed behind "1,200": the comma is then in the wrong place
    // for the number, and the text must still read as 12005.
    box->setText("1,2005");
    window->editBoxTextChanged(box, box->getText());
    EXPECT_EQ(window->getCurrentCount(), 2500) << "12005 is above the 2500 held";
    box->setText("1,205");
    window->editBoxTextChanged(box, box->getText());
    // Within the 2500 held, so the number is kept as typed. This shows that the result above came
    // from the cap and not from refusing text with a comma.
    EXPECT_EQ(window->getCurrentCount(), 1205);
}

TEST_F(ItemUseWindowsTest, ConfirmingUsesTheWholeCountAndNothingWithoutOne) {
    hold(kBatchPack, 5);
    ItemBatchUseWindow* window = add(ItemBatchUseWindow::create());
    window->setData(kBatchPack);
    // Fewer than the 5 held, so the request has to carry the chosen count and not the whole stack.
    window->setCurrentNum(4);
    takeCommands();
    engine::Touch confirm = touchOn(ui_get_child_widget(window, "Button_right"));
    EXPECT_TRUE(window->onClickAndClose(&confirm));
    // Takes the whole requests and not just their names, since the parameters are checked. There
    // is one request with the count inside, not one for each piece.
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].getCommand(), "ui");
    EXPECT_EQ(try_get_int_value(sent[0].getParams(), "item_nums"), 4);
    EXPECT_TRUE(try_get_bool_value(sent[0].getParams(), "bag_flag"));
    // Nothing held: the count is 0 and the window stays.
    hold(kBatchPack, 0);
    ItemBatchUseWindow* empty = add(ItemBatchUseWindow::create());
    empty->setData(kBatchPack);
    EXPECT_EQ(empty->getCurrentCount(), 0);
    engine::Touch stay = touchOn(ui_get_child_widget(empty, "Button_right"));
    // False tells the caller not to close the window, in contrast to the confirmed use above,
    // which returns true.
    EXPECT_FALSE(empty->onClickAndClose(&stay));
    EXPECT_THAT(takeCommands(), ElementsAre());
}

TEST_F(ItemUseWindowsTest, ABoxOpensOnlyWithItsNumberOfRewardsChosenAndOnce) {
    ItemMultipleChoiceWindow* one = chooseWindow(kChooseOneBox);
    ItemMultipleChoiceItemsWidget* list = one->getItemsWidget();
    ASSERT_NE(list, nullptr);
    // The rows are fetched once and used for every tick, so this relies on a tick leaving the row
    // widgets in place.
    const auto rows = game::ui::tableRows<engine::Widget>(list->getTableView());
    ASSERT_EQ(rows.size(), 3u);
    const auto tick = [&](size_t index) {
        engine::Touch touch = touchOn(ui_get_child_widget(rows[index], "Image_xzkuang"));
        EXPECT_TRUE(list->onClick(&touch));
    };
    // With one to choose, a second tick moves the first.
    tick(0);
    tick(1);
    // The map is keyed by reward id. Its value is 1 although the box gives 2 of this reward, so it
    // does not hold the reward's amount.
    EXPECT_THAT(list->getSelectedMap(), ElementsAre(std::pair<const int32_t, int32_t>{kSecondReward, 1}));

    ItemMultipleChoiceWindow* two = chooseWindow(kChooseTwoBox);
    ItemMultipleChoiceItemsWidget* twoList = two->getItemsWidget();
    const auto twoRows = game::ui::tableRows<engine::Widget>(twoList->getTableView());
    // Unlike tick above, this one does not check the result, because it is also used for the tick
    // that is refused.
    const auto tickTwo = [&](size_t index) {
        engine::Touch touch = touchOn(ui_get_child_widget(twoRows[index], "Image_xzkuang"));
        twoList->onClick(&touch);
    };
    engine::Widget* ok = ui_get_child_widget(two, "Button_ok");
    engine::Touch okTouch = touchOn(ok);
    tickTwo(0);
    takeCommands();
    // Fewer than two: nothing is sent.
    EXPECT_TRUE(two->onClickAndStay(&okTouch));
    EXPECT_THAT(takeCommands(), ElementsAre());
    tickTwo(2);
    // A third is refused with an alert.
    tickTwo(1);
    // Takes the alert raised by the refused third tick out of the log. The selection below still
    // has two entries, so the refusal did not push out an earlier choice.
    takeAlertFaults(log);
    EXPECT_EQ(twoList->getSelectedMap().size(), 2u);
    frames(1);
    // The button shows chosen and needed, here 2 of 2. A frame has to run first for the title to
    // follow the ticks.
    EXPECT_EQ(dynamic_cast<engine::Button*>(ok)->getTitleText(), tr("B100024", 2, 2));
    EXPECT_TRUE(two->onClickAndStay(&okTouch));
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1u);
    const ValueMap& params = try_get_value_map(sent[0].getParams(), "item_params");
    const ValueVector& picked = try_get_value_vector(params, "selected_ids");
    ASSERT_EQ(picked.size(), 2u);
    // Rewards 0 and 2 were accepted. The refused reward 1 must not turn up in the request.
    EXPECT_EQ(picked[0].asInt(), kFirstReward);
    EXPECT_EQ(picked[1].asInt(), kThirdReward);
    // A second press while the request waits sends nothing; a refusal lets it be pressed again.
    EXPECT_TRUE(two->onClickAndStay(&okTouch));
    EXPECT_THAT(takeCommands(), ElementsAre());
    // Two steps free the window: the "ui" request is marked as answered, and the error
    // notification then tells the window that its use failed. The next press is expected to send
    // again.
    test::answered("ui");
    notify(note::kUiUseItemError);
    frames(1);
    EXPECT_TRUE(two->onClickAndStay(&okTouch));
    EXPECT_THAT(takeCommands(), ElementsAre("ui"));
}

TEST_F(ItemUseWindowsTest, APreviewShowsNoChoiceButItsRowsStillUnfold) {
    ItemMultipleChoiceWindow* window = chooseWindow(kChooseOneBox, true);
    EXPECT_FALSE(ui_get_child_widget(window, "Button_ok")->isVisible());
    ItemMultipleChoiceItemsWidget* list = window->getItemsWidget();
    const auto rows = game::ui::tableRows<engine::Widget>(list->getTableView());
    ASSERT_FALSE(rows.empty());
    for (engine::Widget* row : rows) EXPECT_FALSE(ui_get_child_widget(row, "Image_xzkuang")->isVisible());
    engine::Widget* first = rows.front();
    // Taps the name and not the tick box, which is hidden in a preview. The tap is handled, yet
    // nothing may be selected by it.
    engine::Touch touch = touchOn(ui_get_child_widget(first, "Label_name"));
    EXPECT_TRUE(list->onClick(&touch));
    EXPECT_TRUE(list->getSelectedMap().empty());
}

TEST_F(ItemUseWindowsTest, TheUseAllResultListsTheRewardsOrTheUsedItemWhenTheyGaveNothing) {
    // Three shapes of reply. With roll_ten 1 the line counts 10 although item_nums is 3. With an
    // empty reward the used item itself is listed with its 3 pieces. With plain rewards the line
    // shows the sum of their amounts, 4 + 1 = 5, and not the 2 items used.
    const struct {
        ValueMap reply;
        std::string title;
        std::string line;
        std::vector<int32_t> listed;
    } cases[] = {
        {{{"item_id", kBatchPack},
          {"item_nums", 3},
          {"roll_ten", 1},
          {"reward_content", ValueMap{{"item_array", ValueVector{ValueMap{{"id", kFirstReward}, {"nums", 2}}}}}}},
         tr("207706"),
         tr("207705", 10),
         {kFirstReward}},
        {{{"item_id", kBatchPack}, {"item_nums", 3}, {"reward_content", ValueMap{}}},
         tr("item_x"),
         tr("W60083", 3),
         {kBatchPack}},
        {{{"item_id", kBatchPack},
          {"item_nums", 2},
          {"reward_content", ValueMap{{"item_array", ValueVector{ValueMap{{"id", kFirstReward}, {"nums", 4}},
                                                                 ValueMap{{"id", kSecondReward}, {"nums", 1}}}}}}},
         tr("item_x"),
         tr("W60009", 5),
         {kFirstReward, kSecondReward}},
    };
    for (const auto& one : cases) {
        ItemUseAllSuccessWindow* window = add(ItemUseAllSuccessWindow::create());
        window->showWindow(one.reply);
        frames(1);
        EXPECT_EQ(shownText(window, "Label_1"), one.title);
        EXPECT_EQ(shownText(window, "Label_name"), one.line);
        ASSERT_NE(window->getItemsWidget(), nullptr);
        std::vector<int32_t> listed;
        // The ids are collected in the order shown, so the comparison covers the order of the
        // rewards as well.
        for (const auto& entry : window->getItemsWidget()->getRewards()) listed.push_back(entry.id);
        EXPECT_EQ(listed, one.listed) << one.line;
    }
    // Without the reward, nothing opens.
    ItemUseAllSuccessWindow* bare = add(ItemUseAllSuccessWindow::create());
    // Leaving reward_content out differs from sending it empty: the empty one above still opens
    // and lists the used item, while here not even the list widget is made.
    bare->showWindow({{"item_id", kBatchPack}});
    EXPECT_EQ(bare->getItemsWidget(), nullptr);
    // A roll of another kind for an item this game does not know still lists what it gave.
    ItemUseAllSuccessWindow* unknown = add(ItemUseAllSuccessWindow::create());
    unknown->showWindow(
        {{"item_id", 999999999},
         {"roll_ten", 2},
         {"reward_content", ValueMap{{"item_array", ValueVector{ValueMap{{"id", kFirstReward}, {"nums", 2}}}}}}});
    frames(1);
    ASSERT_NE(unknown->getItemsWidget(), nullptr);
    // The item's name cannot be looked up, so the line falls back on the amount of the rewards,
    // which is 2.
    EXPECT_EQ(shownText(unknown, "Label_name"), tr("W60009", 2));
}

TEST_F(ItemUseWindowsTest, TheSingleResultCountsOneWithoutACountAndShowsItsRewards) {
    ItemUseSuccessWindow* window = add(ItemUseSuccessWindow::create());
    window->showWindow(
        {{"item_id", kThirdReward},
         {"reward_content", ValueMap{{"item_array", ValueVector{ValueMap{{"id", kFirstReward}, {"nums", 1}}}}}}});
    // The reply has no item_nums, and the count is then taken as 1 rather than 0.
    EXPECT_EQ(window->getItemCount(), 1);
    EXPECT_EQ(window->getRewardItems().size(), 1u);
    // The text is read after a second of play, when the window has had time to show it.
    seconds(1);
    frames(2);
    EXPECT_EQ(shownText(window, "Label_text2"), tr("W60090", 1, ItemController::getItemName(kThirdReward, false)));
}

TEST_F(ItemUseWindowsTest, AnOpenedChooseOneBoxIsAnnouncedForItsWindow) {
    test::PostRecorder posted;
    // Recording has to start before the reply comes in, because the notification is posted while
    // the reply is handled.
    posted.start();
    // The raw text cannot use the constants: 9970002 is kChooseOneBox and 9970001 below is
    // kBatchPack. They have to be changed together with the constants at the top.
    test::receive("eui", R"({"item_id":9970002,"item_nums":1,"item_list":[]})");
    EXPECT_THAT(posted.take(), testing::Contains(note::kUiItemMultipleChoiceOk));
    // The reply has the same shape as the one before, so the difference must come from the item's
    // own configuration: type 7 for the box and 2 for the pack.
    test::receive("eui", R"({"item_id":9970001,"item_nums":1,"item_list":[]})");
    EXPECT_THAT(posted.take(), testing::Not(testing::Contains(note::kUiItemMultipleChoiceOk)));
}

}  // namespace
