/*
 * Drives the barracks' screens: the training panel, the dismissal window, the batch plan of
 * resource boxes, the unlock of the second barracks and the training queue. The fixture puts a
 * barracks, 100 militia, an idle queue and a batch bonus into the shared game records, and each
 * test changes only what it needs. Server messages are fed in by name, taps go to a window's
 * onClick, and the commands taken afterwards show what was sent. Taking commands also empties the
 * list, so tests do it once before a tap to leave only that tap's commands.
 */
#include <algorithm>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/Barrack/ArmInfoScrollLayer.h"
#include "Classes/View/Building/Barrack/Barrack2UnlockDialog.h"
#include "Classes/View/Building/Barrack/BuildingBarrackTrainTabView.h"
#include "Classes/View/Building/Barrack/NewBuildingBarrackLayer.h"
#include "Classes/View/Building/Barrack/SelectConfirmDialog.h"
#include "Classes/View/Building/Barrack/SoldierDismissLayer.h"
#include "Classes/View/Building/Barrack/TrainingSelectLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Slider.h"
#include "Tests/Classes/View/Building/BuildingViewTest.h"
#include "Tests/Game/OfflineGame.h"

namespace {

constexpr int32_t kBarracksId = 21;
constexpr int32_t kBarracksMilitia = 200101;
/// Boxes of 1,000 and of 5,000 food.
constexpr int32_t kSmallFoodBox = 1020301;
constexpr int32_t kLargeFoodBox = 1020302;
// The server messages below write this id out as 600003 inside their JSON, so the two must change
// together.
constexpr int32_t kBarracksFood = 600003;
constexpr int32_t kGuardCharter = 1000422;

// Fills the shared records in its constructor, before a test opens any window, because the windows
// read them as they open.
class BarracksTest : public test::BuildingViewTest {
protected:
    BarracksTest() {
        city()->addBuilding(building(kBarracksId, BuildingType::kBarracks, 5));
        GameUser::getInstance()->addBarrackDatas(
            {ValueMap{{"soldier_id", kBarracksMilitia}, {"soldier_nums", 100}, {"military_nums", 0}, {"unlock", 1}}});
        // An idle queue: no soldier, no count and status 0. The test of a finished batch adds a
        // running one under the same id 7.
        GameUser::getInstance()->addTrainingQueues({ValueMap{{"id", 7},
                                                             {"uid", "u1"},
                                                             {"soldier_id", 0},
                                                             {"soldier_nums", 0},
                                                             {"process", 0},
                                                             {"status", 0},
                                                             {"train_queue", 1}}});
        // The barracks' level gives a batch of 50.
        EffectDataManager::getInstance()->addEffectDatas(
            {ValueMap{{"id", 3010}, {"uid", "u1"}, {"effect_id", 3010}, {"effect_value", 50}}});
    }

    // Looks the record up anew on each call, so a test gets the current one after it has changed
    // the troops.
    static std::shared_ptr<BarrackData> militia() { return GameUser::getInstance()->getBarrackData(kBarracksMilitia); }

    // Opens the training panel for militia with 100,000 of both resources, so that a batch of up
    // to 50 is not short of anything. The resources must arrive before the panel gets its data. A
    // test that wants a lack sets up the panel itself.
    TrainingSelectLayer* openPanel() {
        test::receive("pr",
                      R"({"resource":[{"rss_id":600003,"rss_value":100000},{"rss_id":600001,"rss_value":100000}]})");
        TrainingSelectLayer* panel = TrainingSelectLayer::create();
        add(panel);
        panel->setDataAndUpdate(militia());
        frames(1);
        return panel;
    }
};

TEST_F(BarracksTest, ATypedCountOfFifteenDigitsStopsAtTheBatchLimit) {
    TrainingSelectLayer* panel = openPanel();
    ASSERT_TRUE(panel && panel->getEditBox());
    // With a limit of 0 the clamped cases would pass even if the panel selected nothing.
    ASSERT_GT(panel->getBatchLimit(), 0);
    struct Typed {
        const char* text;
        int32_t selected;
    };
    // 4294967301 is 2^32 + 5: cut to 32 bits it would become 5, a valid count, so the text must be
    // clamped before it is narrowed. Separators are dropped, "1,2" giving 12, and a negative
    // number becomes 0.
    for (const Typed& c :
         {Typed{"999999999999999", panel->getBatchLimit()}, Typed{"4294967301", panel->getBatchLimit()},
          Typed{"1,2", 12}, Typed{"-5", 0}, Typed{"", 0}}) {
        panel->getEditBox()->setText(c.text);
        // The change is reported by hand, so the test does not depend on setText telling the
        // panel.
        panel->editBoxTextChanged(panel->getEditBox(), c.text);
        EXPECT_EQ(panel->getSelectedNum(), c.selected) << c.text;
    }
}

// The tab hides the panel once an order goes out; the keyboard of its box must go with it, or the next back key
// closes only that keyboard and not the barracks.
TEST_F(BarracksTest, HidingThePanelEndsTheTypingInItsBox) {
    TrainingSelectLayer* panel = openPanel();
    ASSERT_TRUE(panel && panel->getEditBox());
    panel->getEditBox()->openKeyboard();
    ASSERT_TRUE(panel->getEditBox()->isEditing());
    panel->setVisible(false);
    EXPECT_FALSE(panel->getEditBox()->isEditing());
    // Showing the panel again must not bring the keyboard back by itself.
    panel->setVisible(true);
    EXPECT_FALSE(panel->getEditBox()->isEditing());
}

TEST_F(BarracksTest, ATrainingOrderWaitsUnderTheBusyMarkAndARefusalBeforeSendingEndsTheWait) {
    TrainingSelectLayer* panel = openPanel();
    ASSERT_TRUE(panel && panel->getTrainButton());
    panel->updateSelectedNum(3);
    // Clears what opening the panel sent; the comparisons below are with the whole list of
    // commands.
    takeCommands();
    engine::Touch onTrain(middleOf(panel->getTrainButton()));
    EXPECT_TRUE(panel->onClick(&onTrain));
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"st"});
    EXPECT_TRUE(panel->isTraining());
    // A second tap while the order waits sends nothing.
    EXPECT_TRUE(panel->onClick(&onTrain));
    EXPECT_TRUE(takeCommands().empty());

    // A check of the client that refuses an order posts its tip; the panel takes taps again.
    test::answered("st");
    // The tip alone ends the wait here; no "est" answer arrives in this test.
    notify(note::kUiErrorMessage, {{"text", "W100005"}});
    frames(1);
    EXPECT_FALSE(panel->isTraining());
    // The third tap sends a second order, which shows that the panel really works again and has
    // not only dropped its flag.
    EXPECT_TRUE(panel->onClick(&onTrain));
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"st"});
}

// The server's answer that the queue is full ends the wait and leaves the count that the player chose.
TEST_F(BarracksTest, AFullQueueEndsTheTrainingWaitAndKeepsTheChosenCount) {
    TrainingSelectLayer* panel = openPanel();
    ASSERT_TRUE(panel && panel->getTrainButton());
    panel->updateSelectedNum(7);
    takeCommands();
    engine::Touch onTrain(middleOf(panel->getTrainButton()));
    EXPECT_TRUE(panel->onClick(&onTrain));
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"st"});
    ASSERT_TRUE(panel->isTraining());

    // "est" is the answer to the "st" order. Unlike the refusal above, this one comes from the
    // server, after the order was sent.
    test::receive("est", R"({"response_status":400,"response_c":23})");
    frames(1);
    EXPECT_FALSE(panel->isTraining());
    EXPECT_EQ(panel->getSelectedNum(), 7);
    // The box is checked beside the number, since the two could drift apart if only one were
    // reset.
    EXPECT_EQ(panel->getEditBox()->getText(), "7");
}

// Short of food, the price at once is what the server takes: the lack's gems once, in the price of the batch.
TEST_F(BarracksTest, ABatchAtOnceShortOfFoodCostsTheGemsOfTheLackOnce) {
    // Only 100 food arrives here, while the other resource stays plentiful, so food is the single
    // lack.
    test::receive("pr", R"({"resource":[{"rss_id":600003,"rss_value":100},{"rss_id":600001,"rss_value":100000}]})");
    TrainingSelectLayer* panel = TrainingSelectLayer::create();
    add(panel);
    panel->setDataAndUpdate(militia());
    frames(1);
    ASSERT_TRUE(panel->getImmediateButton());
    panel->updateSelectedNum(20);
    // A militia costs 20 food: the batch of 20 needs 400, 100 are there, and 300 are missing.
    ASSERT_EQ(panel->getMissingResources(), (std::map<int32_t, double>{{kBarracksFood, 300}}));
    // The fixture is one where counting the lack twice shows: its food alone costs gems.
    ASSERT_GT(ItemConfig::diamondsForResource(kBarracksFood, 300), 1);

    const auto arm = ConfigManager::getInstance()->getArmDesc(kBarracksMilitia);
    ASSERT_TRUE(arm);
    // diamondsForTraining already includes the gems for the lack. Adding diamondsForResource on
    // top would charge for the 300 food twice.
    const auto price = static_cast<int32_t>(ItemConfig::diamondsForTraining(*arm, 20));
    EXPECT_EQ(panel->getGemPrice(), price);
    auto* buttons = dynamic_cast<engine::Widget*>(panel->getImmediateButton()->getParent());
    ASSERT_TRUE(buttons && ui_get_child_text(buttons, "Label_44"));
    // The label must show the same price as the getter, written with thousands separators.
    EXPECT_EQ(ui_get_child_text(buttons, "Label_44")->getString(), toThousandSeparatorString(price));
}

TEST_F(BarracksTest, TheDismissalWindowReadsTheCountFromTheRecordsWhateverAnswerBringsIt) {
    SoldierDismissLayer* window = SoldierDismissLayer::create();
    add(window);
    window->showDismissLayerWindow(kBarracksMilitia, 100, DismissType::kSoldiers);
    ASSERT_TRUE(window->isWindowShowing());
    window->updateSelectedNum(30);
    EXPECT_EQ(window->getSelectedNum(), 30);
    // 5,000 is above the 100 that are there, so the selection stops at 100.
    window->updateSelectedNum(5000);
    EXPECT_EQ(window->getSelectedNum(), 100);

    // Troops change elsewhere: the count is the records', not the old count less the selection.
    GameUser::getInstance()->addBarrackData(ValueMap{{"soldier_id", kBarracksMilitia}, {"soldier_nums", 70}});
    // The window reads the records again on this notification. With all 100 selected, the old
    // count less the selection would be 0, so 70 can only come from the records.
    notify(note::kUiSoldierDataUpdated);
    EXPECT_EQ(window->getAvailableCount(), 70);
    EXPECT_EQ(window->getMaxNum(), 70);
    // A new count drops the selection to 0, and with nothing selected the confirm button is
    // dimmed.
    EXPECT_EQ(window->getSelectedNum(), 0);
    EXPECT_FALSE(window->getConfirmButton()->isBright());

    // Fifteen typed digits stop at what there is.
    ASSERT_TRUE(window->getNumberBox());
    window->getNumberBox()->setText("999999999999999");
    window->editBoxTextChanged(window->getNumberBox(), "999999999999999");
    EXPECT_EQ(window->getSelectedNum(), 70);
    EXPECT_TRUE(window->getConfirmButton()->isBright());
}

TEST_F(BarracksTest, TheDismissalSliderKeepsTheCountThatTheFingerChose) {
    SoldierDismissLayer* window = SoldierDismissLayer::create();
    add(window);
    // The record is brought down to the same 7 that the window is opened with, so both sources
    // agree from the start.
    GameUser::getInstance()->addBarrackData(ValueMap{{"soldier_id", kBarracksMilitia}, {"soldier_nums", 7}});
    window->showDismissLayerWindow(kBarracksMilitia, 7, DismissType::kSoldiers);
    frames(1);
    ASSERT_EQ(window->getMaxNum(), 7);
    engine::Slider* slider = window->getSlider();
    ASSERT_TRUE(slider);
    const engine::Size size = slider->getContentSize();
    // Turns a share of the slider's width into a point in world space: 0 is the left edge, 0.5 the
    // middle, both at half height.
    const auto at = [&](float share) { return slider->convertToWorldSpace({size.width * share, size.height / 2}); };
    drag(at(0), at(0.5F));
    frames(1);
    // Half of 7 is 3.5, cut to 3, and the slider then stands at 3 * 100 / 7 = 42 percent. Working
    // the count out again from that percent would give 7 * 0.42 = 2.94, so 2: the slider's own
    // move must not change the chosen count.
    EXPECT_EQ(window->getSelectedNum(), 3);
    EXPECT_EQ(slider->getPercent(), 42);
}

TEST_F(BarracksTest, ABonusShowsTheSignOfItsDescriptionAndItsAmount) {
    using Info = ArmInfoScrollLayer::EffectInfo;
    struct Case {
        Info info;
        const char* text;
    };
    // The second value picks a percentage with two decimals (1) or a whole number (0). The last
    // gives the sign: 1 shows plus, 0 and -1 show minus. The amount's own sign is dropped, so -300
    // with a last value of 1 reads "+300".
    for (const Case& c : {Case{{"", 1, 12.5, 1}, "+12.50%"}, Case{{"", 0, 300, 0}, "-300"},
                          Case{{"", 0, -300, 1}, "+300"}, Case{{"", 1, 0.5, -1}, "-0.50%"}}) {
        EXPECT_EQ(ArmInfoScrollLayer::valueText(c.info), c.text) << c.text;
    }
}

TEST_F(BarracksTest, TheBatchPlanUsesTheSmallestBoxesFirstAndBuysWhatTheyCannotCover) {
    // Two boxes of 1,000 and one of 5,000 give 7,000 food in all, which both plans below draw on.
    GameUser::getInstance()->addItems(
        {ValueMap{{"id", 1}, {"uid", "u1"}, {"item_id", kSmallFoodBox}, {"item_nums", 2}},
         ValueMap{{"id", 2}, {"uid", "u1"}, {"item_id", kLargeFoodBox}, {"item_nums", 1}}});
    SelectConfirmDialog* dialog = SelectConfirmDialog::create();
    add(dialog);

    // 2,500 food: both small boxes and then one large box, rounded up; nothing to buy.
    dialog->showBuffWindow({{kBarracksFood, 2500}}, 7, kBarracksMilitia, 10);
    std::vector<std::pair<int32_t, int32_t>> used;
    for (const auto& item : dialog->getPlannedItems()) used.emplace_back(item.getItemId(), item.getUseNum());
    // The two small boxes leave 500 uncovered. A whole large box goes for them, since boxes cannot
    // be split.
    EXPECT_EQ(used, (std::vector<std::pair<int32_t, int32_t>>{{kSmallFoodBox, 2}, {kLargeFoodBox, 1}}));
    EXPECT_TRUE(dialog->getAmountsToBuy().empty());
    EXPECT_EQ(dialog->getGemPrice(), 0);

    // 12,000 food: all three boxes give 7,000, and the other 5,000 are bought with gems.
    dialog->showBuffWindow({{kBarracksFood, 12000}}, 7, kBarracksMilitia, 10);
    // Two entries stand for three boxes, because a plan has one entry for each kind of box with
    // its count. The dialog is shown a second time without being created anew, so the first plan
    // must be replaced and not added to.
    EXPECT_EQ(dialog->getPlannedItems().size(), 2u);
    EXPECT_EQ(dialog->getAmountsToBuy(), (std::map<int32_t, int64_t>{{kBarracksFood, 5000}}));
    // The exact price depends on the config, so the test asks only that the 5,000 food cost
    // something.
    EXPECT_GT(dialog->getGemPrice(), 0);
}

TEST_F(BarracksTest, AnUnlockOfTheSecondBarracksWaitsOnlyUntilTheServerRefuses) {
    // One charter is held, so the item button can send the unlock.
    GameUser::getInstance()->addItem(
        {{"id", 72}, {"uid", "u1"}, {"item_id", kGuardCharter}, {"item_nums", 1}, {"end_time", 0}});
    auto* dialog = add(Barrack2UnlockDialog::create());
    dialog->initWindow();
    engine::Button* button = dialog->getItemButton();
    ASSERT_NE(button, nullptr);
    frames();
    // Empties the list after the opening frames, so that the single "ub" below is the tap's.
    takeCommands();

    engine::Touch onButton(middleOf(button));
    EXPECT_TRUE(dialog->onClick(&onButton));
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"ub"});
    EXPECT_TRUE(dialog->isUnlocking());
    // The tap is still taken as handled while the dialog waits, but no second unlock goes out.
    EXPECT_TRUE(dialog->onClick(&onButton));
    EXPECT_TRUE(takeCommands().empty());

    // A refusal gives the button back, so that the player may try again or leave.
    test::answered("ub");
    notify(note::kUnlockBeastiaryFailed);
    frames();
    EXPECT_FALSE(dialog->isUnlocking());
    EXPECT_TRUE(button->isBright());
    EXPECT_TRUE(dialog->onClick(&onButton));
    // The same tap sends the unlock again, so the refusal has restored the whole path and not just
    // the button's look.
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"ub"});
    dialog->removeFromParent();
}

TEST_F(BarracksTest, ABatchWhoseTimeIsOverIsFinishedOnceAndItsHeaderShowsMeanwhile) {
    // Read once, so that the start and the end are measured from the same moment.
    const int64_t now = server_timestamp_seconds();
    // A batch of 12 seconds with 2 left: it is still running when the layer opens and is over
    // within the wait below.
    GameUser::getInstance()->addTrainingQueues({ValueMap{{"id", 7},
                                                         {"uid", "u1"},
                                                         {"soldier_id", kBarracksMilitia},
                                                         {"soldier_nums", 20},
                                                         {"process", 0},
                                                         {"status", 1},
                                                         {"starttime", now - 10},
                                                         {"endtime", now + 2},
                                                         {"train_queue", 1}}});
    auto* barracks = NewBuildingBarrackLayer::create();
    ASSERT_TRUE(barracks);
    add(barracks);
    barracks->updateBuilding(city()->getBuilding(kBarracksId));
    frames(2);
    // The batch must be seen running first; a layer that opened on a finished one would not test
    // the moment when its time runs out.
    ASSERT_TRUE(barracks->isSoldiersTraining());
    EXPECT_TRUE(barracks->getHeaderWidget()->isVisible());
    takeCommands();

    // Three seconds go past the end, which lies two seconds ahead.
    seconds(3);
    const std::vector<std::string> sent = takeCommands();
    // Only "stc" is counted, since the layer may send other commands in these seconds. The request
    // must not be repeated with every tick after the end.
    EXPECT_EQ(std::ranges::count(sent, std::string("stc")), 1) << sent.size();
    EXPECT_TRUE(barracks->isWaiting());
    // No second request while the first waits.
    seconds(1);
    EXPECT_EQ(std::ranges::count(takeCommands(), std::string("stc")), 0);
    barracks->removeFromParent();
}

TEST_F(BarracksTest, TheOpenTrainingPanelKeepsTheBottomMenuAway) {
    // The panel is opened through the tab here and not by openPanel, so the resources are sent
    // separately.
    test::receive("pr", R"({"resource":[{"rss_id":600003,"rss_value":100000},{"rss_id":600001,"rss_value":100000}]})");
    auto* barracks = NewBuildingBarrackLayer::create();
    ASSERT_TRUE(barracks);
    add(barracks);
    barracks->updateBuilding(city()->getBuilding(kBarracksId));
    frames(2);
    BuildingBarrackTrainTabView* tab = barracks->getTrainTab();
    ASSERT_TRUE(tab);
    // Checked before, during and after the panel is shown, so that an answer which is constant or
    // sticks after hiding fails.
    EXPECT_FALSE(barracks->keepsBottomMenuAway());
    tab->showTrainingSelectLayer(militia());
    EXPECT_TRUE(barracks->keepsBottomMenuAway());
    tab->hideTrainingSelectLayer();
    EXPECT_FALSE(barracks->keepsBottomMenuAway());
    barracks->removeFromParent();
}

}  // namespace
