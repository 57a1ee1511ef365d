/*
 * Tests the odds list and dialog, the wonder window, the battle-server gate, the kingdom buff list
 * and the kingdom name window inside a running main scene. Configuration rows and server replies
 * are put in first, then a dialog is opened by its static show method and its widgets, rows and
 * requests are compared with tables of cases. Several dialogs are shown or filled a second time
 * while open, because a window that is reused must not keep anything from its earlier state. The
 * item ids defined below are shared by the odds and wonder tests, so changing a box changes the
 * expected rows in several places.
 */
#include <string>
#include <vector>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/KingdomBuff.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Dialog/Odds/ItemOddTableViewLayer.h"
#include "Classes/View/Dialog/Odds/ItemOddsDialog.h"
#include "Classes/View/Dialog/World/BattleServerGateDialog.h"
#include "Classes/View/Dialog/World/KingdomBuffDialog.h"
#include "Classes/View/Dialog/World/ModifyKingdomNameDialog.h"
#include "Classes/View/Dialog/World/WonderInfoWindow.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Dialog/DialogItems.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/RowRefills.h"

namespace {

using test::addItem;

// Boxes of the tests' own: one that holds another box, one without chances, one whose chances are not shown.
constexpr int32_t kOuterBox = 9960001;
// This box is also an entry of kOuterBox, which gives the list its second level.
constexpr int32_t kInnerBox = 9960002;
constexpr int32_t kNoOddsBox = 9960003;
constexpr int32_t kHiddenOddsBox = 9960004;
constexpr int32_t kPlainItem = 9960010;
constexpr int32_t kOtherItem = 9960011;
constexpr int32_t kWonder = 9960100;
constexpr int32_t kBuff = 9960200;

// Common ground for all dialogs here: a main scene, the boxes as item rows, and helpers to find,
// tap and read widgets. The gate tests derive from it and add server replies.
class WorldDialogsTest : public test::GameViewTest {
protected:
    WorldDialogsTest() {
        main = add(MainScene::create());
        frames(1);
        addItem(kPlainItem, {});
        addItem(kOtherItem, {});
        // The three lists run in parallel and are split at "|": two of the plain item at 60, three
        // of the other at 40.
        addItem(kInnerBox,
                {{"loot_box", 1}, {"item_box", "9960010|9960011"}, {"num_box", "2|3"}, {"odds_box", "60|40"}});
        // The middle entry is the inner box, so its contents must appear between the second and
        // the last entry. The tips_box text is what the odds dialog shows as its explanation.
        addItem(kOuterBox, {{"loot_box", 3},
                            {"item_box", "9960010|9960002|9960011"},
                            {"num_box", "1|1|4"},
                            {"odds_box", "10|20|70"},
                            {"tips_box", "item_box_odds"}});
        // Two items but a single count, and an empty chance list: the lists may differ in length,
        // and the reader must cope with the shorter ones.
        addItem(kNoOddsBox, {{"loot_box", 1}, {"item_box", "9960010|9960011"}, {"num_box", "1"}, {"odds_box", ""}});
        addItem(kHiddenOddsBox, {{"loot_box", 2}, {"item_box", "9960010"}, {"num_box", "0"}, {"odds_box", "5"}});
        // Drops what the scene sent while starting, so that later looks at the socket begin empty.
        socket->takeSent();
    }
    // The scene is taken out and a frame run while the base fixture still exists, since a derived
    // destructor runs before that of its base.
    ~WorldDialogsTest() override {
        main->removeFromParent();
        frames(1);
    }

    template <class Dialog>
    Dialog* shown(ScreenId id) const {
        // Gives null both when no such screen is open and when the screen found is of another
        // class.
        return dynamic_cast<Dialog*>(main->find(id));
    }
    // Taps the middle of the node in world space. Unlike a direct call of a handler, this also
    // needs the node to be reachable by touch. No frame is run here, so callers run their own
    // before they look at the outcome.
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }
    static std::string textIn(engine::Widget* part, const char* name) {
        if (const auto* button = dynamic_cast<engine::Button*>(ui_get_child_widget(part, name))) {
            return button->getTitleText();
        }
        const engine::Text* text = ui_get_child_text(part, name);
        return text ? text->getString() : "<none>";
    }
    /// The check requests sent since the last look; the scene's own requests are left out.
    std::vector<SFSExtensionRequest> nameChecks() {
        // The whole queue is taken, not just the checks: requests with other commands are lost to
        // any later look.
        std::vector<SFSExtensionRequest> checks;
        for (auto& request : socket->takeSent()) {
            if (request.getCommand() == "ssn") checks.push_back(request);
        }
        return checks;
    }

    MainScene* main = nullptr;
};

// ---- The odds list ------------------------------------------------------------------------------------------------

struct OddsRow {
    // The part of a list row that the tests compare. It leaves out the marks, which have a test of
    // their own.
    int32_t id;
    int32_t count;
    std::string odds;
    bool shown;
    int32_t level;
};

std::vector<OddsRow> rowsOf(const ItemOddTableViewLayer& list) {
    std::vector<OddsRow> rows;
    for (const ItemOddData& row : list.getRows())
        rows.push_back({row.id, row.count, row.oddsText, row.showOdds, row.level});
    return rows;
}

// Needed for comparing whole vectors of rows; it sits in the same namespace as OddsRow so that the
// lookup from the vector comparison finds it.
bool operator==(const OddsRow& a, const OddsRow& b) {
    return a.id == b.id && a.count == b.count && a.odds == b.odds && a.shown == b.shown && a.level == b.level;
}

TEST_F(WorldDialogsTest, ABoxListsItsEntriesInOrderWithTheContentsOfABoxRightAfterIt) {
    ItemOddTableViewLayer* list = add(ItemOddTableViewLayer::create(400));
    ASSERT_NE(list, nullptr);
    struct Case {
        int32_t box;
        std::vector<OddsRow> rows;
    };
    // The outer box has three entries but five rows: its second entry is a box, so that box's two
    // rows follow at level 2 with their own chances of 60% and 40%. These are not multiplied by
    // the 20% of the box that holds them. The last entry then returns to level 1.
    const Case cases[] = {
        {kOuterBox,
         {{kPlainItem, 1, "10%", true, 1},
          {kInnerBox, 1, "20%", true, 1},
          {kPlainItem, 2, "60%", true, 2},
          {kOtherItem, 3, "40%", true, 2},
          {kOtherItem, 4, "70%", true, 1}}},
        // No chances: empty texts, shown as loot box 1 says; the count list ends early and gives no count after it.
        {kNoOddsBox, {{kPlainItem, 1, "", true, 1}, {kOtherItem, 0, "", true, 1}}},
        // Loot box 2 keeps the chance but does not show it.
        {kHiddenOddsBox, {{kPlainItem, 0, "5%", false, 1}}},
        // No such box: no rows.
        {kPlainItem - 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // One list serves all cases, so each call must also clear the rows of the case before; the
        // unknown box at the end proves it by leaving none.
        list->showReward(c.box, ItemOddData::kTopLevel, ItemOddTableViewLayer::kItemBox);
        EXPECT_EQ(rowsOf(*list), c.rows);
        EXPECT_EQ(list->numberOfCellsInTableView(nullptr), static_cast<int32_t>(c.rows.size()));
    }
    // A row past the end is a failed check, and no row is read for it.
    test::LogCapture log;
    // The last case left the list empty, so index 5 is past the end. The log capture takes in the
    // one fault expected, and its count shows that the check was reached exactly once.
    EXPECT_EQ(list->tableCellAtIndex(nullptr, 5), nullptr);
    EXPECT_EQ(log.takeFaults().size(), 1U);
}

TEST_F(WorldDialogsTest, DropMarksFollowTheSeparatorThatTheMarksTextHolds) {
    ItemOddTableViewLayer* list = add(ItemOddTableViewLayer::create(400));
    ASSERT_NE(list, nullptr);
    struct Case {
        const char* marks;
        std::vector<int32_t> expected;
    };
    // The ids are split at ";" in each case, while the separator of the marks is found from the
    // marks text itself. In "1|0|" the third part is empty and gives -1, the value for no mark; in
    // "1;0" the third part does not exist and gives the same.
    const Case cases[] = {
        {"1|0|", {1, 0, -1}},
        {"0;1;1", {0, 1, 1}},
        // Neither separator: no marks at all.
        {"1", {-1, -1, -1}},
        // Fewer marks than ids.
        {"1;0", {1, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks);
        list->showRewardRedOrGreenText("9960010;9960011;9960002", c.marks, ItemOddsDialog::kMarkedMode);
        std::vector<int32_t> marks;
        for (const ItemOddData& row : list->getRows()) {
            EXPECT_TRUE(row.markMode);
            marks.push_back(row.mark);
        }
        EXPECT_EQ(marks, c.expected);
    }
    // This form shows plain ids after marked ones on the same list, so it also checks that the
    // mark mode does not stay on.
    list->showReward("9960010;9960011", -1);
    ASSERT_EQ(list->getRows().size(), 2U);
    EXPECT_EQ(list->getRows()[1].id, kOtherItem);
    EXPECT_EQ(list->getRows()[1].level, ItemOddData::kPlain);
    EXPECT_FALSE(list->getRows()[1].markMode);
}

TEST_F(WorldDialogsTest, ARowShowsItsCountItsChanceAndItsMark) {
    ItemOddCell* cell = add(ItemOddCell::create());
    ASSERT_NE(cell, nullptr);
    // Level 1 and level 2 use different layouts of the same cell, so filling it again with another
    // level must hide the layout shown before.
    cell->setData({.id = kPlainItem, .count = 3, .oddsText = "25%", .showOdds = true, .level = 1});
    engine::Widget* first = cell->getShownLayout();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(textIn(first, "Label_name"), tr("item_x") + " x3");
    EXPECT_EQ(textIn(first, "Label_number"), "25%");
    // No count is given, and the name then stands without an "x" suffix. Mark 0 shows the red
    // label and hides the green one; in mark mode the chance label is hidden as well.
    cell->setData({.id = kPlainItem, .level = 2, .mark = 0, .markMode = true});
    engine::Widget* second = cell->getShownLayout();
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(textIn(second, "Label_name"), tr("item_x"));
    EXPECT_FALSE(ui_is_visible(second, "Label_number"));
    EXPECT_TRUE(ui_is_visible(second, "Label_red"));
    EXPECT_FALSE(ui_is_visible(second, "Label_green"));
}

// ---- The odds dialog ----------------------------------------------------------------------------------------------

TEST_F(WorldDialogsTest, TheOddsDialogRunsTheLastCloseCallbackOnceAndLetsGoOfTheOneItReplaced) {
    int32_t first = 0;
    int32_t second = 0;
    // The test keeps a reference of its own, so the action outlives its replacement and its count
    // can still be read.
    engine::Ref<engine::CallAction> replaced = engine::call([&first] { ++first; });
    ItemOddsDialog::setFromMonsterData(replaced.get());
    // Read after the dialog has stored the action, so the number includes the dialog's reference.
    // Replacing the action must lower it by exactly one.
    const int32_t heldWhileStored = replaced->getReferenceCount();
    ItemOddsDialog::setFromMonsterData(engine::call([&second] { ++second; }));
    // The dialog no longer holds the first action.
    EXPECT_EQ(replaced->getReferenceCount(), heldWhileStored - 1);
    ItemOddsDialog::showOdds("9960010;9960011", "1|0", ItemOddsDialog::kMarkedMode);
    auto* dialog = shown<ItemOddsDialog>(ScreenId::ItemOddsDialog);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getList(), nullptr);
    EXPECT_EQ(dialog->getList()->getRows().size(), 2U);
    EXPECT_EQ(textIn(dialog->getWindow(), "Label_top"), tr("300617"));
    // Closing runs the stored callback. The counters show that the second one ran a single time
    // and the replaced one not at all.
    tapOn(ui_get_child_widget(dialog->getWindow(), "Button_close"));
    frames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(main->find(ScreenId::ItemOddsDialog), nullptr);
}

TEST_F(WorldDialogsTest, TheOddsListTakesTheRoomUnderTheExplanation) {
    // This box is chosen because it has an explanation text; the checks on the text's height and
    // on the block count depend on it.
    ItemOddsDialog::showOdds(kOuterBox, ItemOddTableViewLayer::kItemBox);
    auto* dialog = shown<ItemOddsDialog>(ScreenId::ItemOddsDialog);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getList(), nullptr);
    EXPECT_EQ(dialog->getType(), ItemOddTableViewLayer::kItemBox);
    EXPECT_EQ(dialog->getList()->getRows().size(), 5U);
    const engine::Text* text = ui_get_child_text(dialog->getWindow(), "Label_text");
    ASSERT_NE(text, nullptr);
    const auto textHeight = static_cast<int32_t>(text->getContentSize().height);
    EXPECT_GT(textHeight, 0);
    // If the list reports no actual height, 0 is compared instead of its content height, so a list
    // that was never laid out does not pass on its size alone.
    EXPECT_FLOAT_EQ(dialog->getList()->getActualHeight() > 0 ? dialog->getList()->getContentSize().height : 0,
                    static_cast<float>(ItemOddsDialog::kListTop + 30));
    // A second show replaces the explanation instead of laying a second one over it.
    ItemOddsDialog::showOdds(kInnerBox, ItemOddTableViewLayer::kItemBox);
    // Counts the explanation blocks by layout name among the scroll panel's children. Two would
    // mean that the second show had added its text without removing the first.
    int32_t blocks = 0;
    for (engine::Node* node : ui_get_child_widget(dialog->getWindow(), "Panel_ScrollView")->getChildren()) {
        blocks += node->getName() == ItemOddsDialog::kTextBlockLayout ? 1 : 0;
    }
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(dialog->getList()->getRows().size(), 2U);
}

// ---- The wonder's information -------------------------------------------------------------------------------------

TEST_F(WorldDialogsTest, AWondersSectionsFollowItsRowAndASecondShowStartsAnew) {
    // Four effects are written but only three count: "bad" has no ";" and so no value, and it is
    // skipped without ending the list. The entry after it must still appear.
    KingdomBuff::table().add({{"id", kBuff}, {"effects", "2000;10|1013;20|bad|1011;20"}});
    struct Case {
        int32_t required;
        int32_t score;
        std::string gifts;
        /// Section titles, gift cells and gift cells with odds.
        size_t titles;
        size_t gifts_;
        size_t odds;
    };
    // A requirement of at least 1, the buff and a non-empty gift list give one title each: 3 in
    // the first case, 1 with the buff alone, and 2 in the last, where a requirement of 0 adds
    // none. Only gifts that are boxes with odds count in the last column, so the plain item is
    // left out of it.
    const Case cases[] = {
        {1000, 500, "9960001;1|9960010;5", 3, 2, 1},
        // No requirement and no gifts: only the buff.
        {-1, 500, "", 1, 0, 0},
        {0, -1, "9960002;2", 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.required);
        // The row must be in the table before the window is shown, as the sections are built from
        // it. Every case uses the same id.
        WonderBattleConfig::table().add({{"id", kWonder},
                                         {"name", "wonder_x"},
                                         {"tips", "wonder_tips"},
                                         {"req_score", c.required},
                                         {"reward_score", c.score},
                                         {"kingdom_buff", kBuff},
                                         {"reward_gift", c.gifts}});
        // Shown twice on the open window: the second show leaves the blocks of one.
        WonderInfoWindow::showWindow(kWonder);
        WonderInfoWindow::showWindow(kWonder);
        auto* window = shown<WonderInfoWindow>(ScreenId::WonderInfoWindow);
        ASSERT_NE(window, nullptr);
        WonderInfoScrollView* list = window->getList();
        ASSERT_NE(list, nullptr);
        size_t titles = 0;
        size_t cells = 0;
        std::vector<bool> firstBands;
        for (engine::Node* block : list->getContent()->getChildren()) {
            auto* widget = dynamic_cast<engine::Widget*>(block);
            // The blocks are told apart by their children: a gift cell has Image_up, while a
            // section title has Label_name without it. A gift cell may have a Label_name too, so
            // the second test must exclude Image_up.
            if (ui_get_child_widget(widget, "Image_up")) ++cells;
            if (ui_get_child_widget(widget, "Label_name") && !ui_get_child_widget(widget, "Image_up")) ++titles;
            engine::Widget* panel = ui_get_child_widget(widget, "Panel_1");
            // Only visible panels count, and each gives true when its first band image shows. The
            // result is the sequence of bands from top to bottom of the child list.
            if (panel && panel->isVisible()) firstBands.push_back(ui_is_visible(panel, "Image_1"));
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(cells, c.gifts_);
        EXPECT_EQ(list->getOddsCells().size(), c.odds);
        // With a score of -1 there is no score row, and the sequence below would not fit, so that
        // case checks the counts only.
        if (c.score >= 0) {
            // The requirement's row, then three effects (the broken entry is left out) and the score on turns of band.
            std::vector<bool> bands{true, false, true, false};
            // The requirement's row does not take part in the alternation: with it the sequence is
            // true, true, false, true, false, because the effects start again with the first band.
            if (c.required >= 1) bands.insert(bands.begin(), true);
            EXPECT_EQ(firstBands, bands);
        }
        // The window is closed between cases so that each starts from a new one; within a case the
        // second show works on the open one.
        main->closeWonderInfoWindow();
        frames(2);
    }
}

TEST_F(WorldDialogsTest, AGiftWithOddsOpensThemAndOthersTakeNoTap) {
    // Requirement and score are -1 and no buff is named, which leaves the gifts as the content of
    // interest: one plain item and one box with odds.
    WonderBattleConfig::table().add({{"id", kWonder},
                                     {"name", "wonder_x"},
                                     {"tips", "wonder_tips"},
                                     {"req_score", -1},
                                     {"reward_score", -1},
                                     {"reward_gift", "9960010;1234567|9960001;1"}});
    WonderInfoWindow::showWindow(kWonder);
    auto* window = shown<WonderInfoWindow>(ScreenId::WonderInfoWindow);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->getList()->getOddsCells().size(), 1U);
    engine::Widget* plain = nullptr;
    for (engine::Node* block : window->getList()->getContent()->getChildren()) {
        auto* widget = dynamic_cast<engine::Widget*>(block);
        // The plain gift is found by its count, 1234567, which is shown with separators as
        // "1,234,567". This checks the number format at the same time.
        if (textIn(widget, "Label_number") == "1,234,567") plain = widget;
    }
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(ui_is_visible(plain, "Button_more"));
    tapOn(plain);
    frames(1);
    // The plain cell is tapped before the box, while no odds dialog is open; in the other order a
    // dialog left open would hide the result.
    EXPECT_EQ(main->find(ScreenId::ItemOddsDialog), nullptr);
    tapOn(window->getList()->getOddsCells().front());
    frames(1);
    auto* odds = shown<ItemOddsDialog>(ScreenId::ItemOddsDialog);
    ASSERT_NE(odds, nullptr);
    EXPECT_EQ(odds->getList()->getRows().size(), 5U);
}

// ---- The battle-server gate ---------------------------------------------------------------------------------------

class BattleServerGateTest : public WorldDialogsTest {
protected:
    // Plays a server reply that sets the gate's state. An empty name gives server id 0, meaning no
    // battle server, and any other name gives id 9, the server of the first entry in kTwoServers.
    // The name is pasted in unescaped and the list unquoted, so the list must be a JSON array.
    // Requests that the reply sets off are dropped at the end.
    void serve(int32_t status, const std::string& name, const std::string& list, int32_t more = 0) {
        // The list as the reply gives it.
        test::receive("egbsl", R"({"status": )" + std::to_string(status) + R"(, "start_time": 0, "end_time": 0,
            "server_name": ")" + name +
                                   R"(", "server_id": )" + (name.empty() ? "0" : "9") + R"(, "more": )" +
                                   std::to_string(more) + R"(, "battle_server_list": )" + list + "}");
        socket->takeSent();
    }
    // May be called while the gate is open: the tests below expect the same window back, filled
    // again from the latest reply.
    BattleServerGateDialog* open() {
        BattleServerGateDialog::showWindow();
        return shown<BattleServerGateDialog>(ScreenId::BattleServerGateDialog);
    }
    // Rows carry the entry's id as tag, not its server_id: 1 and 2 here, where the server ids are
    // 9 and 11. An unknown id gives null, which tapOn reports.
    engine::Widget* rowOf(BattleServerGateDialog* dialog, int32_t id) {
        for (engine::Widget* row : dialog->getList()->getRows()) {
            if (row->getTag() == id) return row;
        }
        return nullptr;
    }

    // One server that can be entered and one that is full, so the same list covers both outcomes
    // of a choice.
    static constexpr const char* kTwoServers =
        R"([{"id": 1, "server_id": 9, "name": "s9", "server_load": 0, "level_sh": 0},
            {"id": 2, "server_id": 11, "name": "s11", "server_load": 1, "level_sh": 1}])";
};

TEST_F(BattleServerGateTest, TheStateViewFollowsTheStatus) {
    struct Case {
        int32_t status;
        const char* name;
        int32_t more;
        const char* button2;
        bool button1;
    };
    // Only status 2 shows the first button and the other caption on the second. Having a battle
    // server's name changes neither, which is why status 2 appears twice.
    const Case cases[] = {
        {0, "", 0, "B100033", false},  {1, "", 0, "B100033", false}, {2, "", 0, "B100273", true},
        {2, "s9", 0, "B100273", true}, {3, "", 0, "B100033", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        serve(c.status, c.name, kTwoServers, c.more);
        BattleServerGateDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->isSelectMode());
        EXPECT_EQ(textIn(dialog->getWindow(), "Button_2"), tr(c.button2));
        EXPECT_EQ(ui_is_visible(dialog->getWindow(), "Button_1"), c.button1);
        EXPECT_TRUE(ui_is_visible(dialog->getWindow(), "text_des"));
        main->closeBattleServerGateDialog();
        frames(2);
    }
}

TEST_F(BattleServerGateTest, AStateViewFilledAgainWhileItShowsLooksAsAFreshOne) {
    // The second button's x tells the layouts apart: it is in the middle when alone and moves
    // aside when Button_1 shows.
    const auto secondButtonX = [](BattleServerGateDialog* dialog) {
        return ui_get_child_widget(dialog->getWindow(), "Button_2")->getPositionX();
    };
    serve(2, "", kTwoServers);
    BattleServerGateDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The reference position comes from a window that never showed another state.
    const float freshX = secondButtonX(dialog);
    main->closeBattleServerGateDialog();
    frames(2);

    // Shown while the event is announced, with its one button in the middle; then the event runs, as after a
    // reconnect, and the same window fills again.
    serve(0, "", kTwoServers);
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Without this check the test would pass even if the button never moved, and the comparison at
    // the end would prove nothing.
    EXPECT_NE(secondButtonX(dialog), freshX);
    serve(2, "", kTwoServers);
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(ui_is_visible(dialog->getWindow(), "Button_1"));
    EXPECT_EQ(secondButtonX(dialog), freshX);
}

TEST_F(BattleServerGateTest, TheGateFilledWithOneStateAndThenAnotherLooksAsANewOneOfTheSecond) {
    struct State {
        int32_t status;
        const char* name;
    };
    // Each state comes while the window shows, as after a reconnect: an announced event with its one button in the
    // middle, a run, the count before a start, a run with a battle server, the close.
    serve(0, "", kTwoServers);
    BattleServerGateDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The order makes the window go into status 2 from 0 and also from 3, and leave it again for 1
    // and 3. It ends in status 2, whose second button opens the server list used next.
    for (const State& state : {State{2, ""}, State{1, ""}, State{0, ""}, State{2, "s9"}, State{3, ""}, State{2, ""}}) {
        SCOPED_TRACE(state.status);
        serve(state.status, state.name, kTwoServers);
        // The same pointer must come back: a newly built window would look right without showing
        // that the refill works.
        ASSERT_EQ(open(), dialog);
        EXPECT_THAT(test::rowsFilledAgain(*main), testing::IsEmpty());
    }
    // The list, a row marked, and the state again.
    tapOn(ui_get_child_widget(dialog->getWindow(), "Button_2"));
    frames(1);
    ASSERT_TRUE(dialog->isSelectMode());
    // A marked row is state that a refill could lose or leave behind, so the comparison is made
    // with the row chosen as well as in the plain state afterwards.
    tapOn(rowOf(dialog, 1));
    frames(1);
    EXPECT_THAT(test::rowsFilledAgain(*main), testing::IsEmpty());
    serve(2, "", kTwoServers);
    ASSERT_EQ(open(), dialog);
    EXPECT_THAT(test::rowsFilledAgain(*main), testing::IsEmpty());
}

TEST_F(BattleServerGateTest, OnlyAnEntryThatTheGateAskedForMovesTheViewAndCloses) {
    // Status 2 without a battle server is the state from which the list can be opened and a server
    // entered.
    serve(2, "", kTwoServers);
    BattleServerGateDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    tapOn(ui_get_child_widget(dialog->getWindow(), "Button_2"));
    frames(1);
    ASSERT_TRUE(dialog->isSelectMode());
    ASSERT_NE(dialog->getList(), nullptr);
    EXPECT_EQ(dialog->getList()->getRows().size(), 2U);
    // A full server is chosen but cannot be entered.
    tapOn(rowOf(dialog, 2));
    frames(1);
    EXPECT_EQ(dialog->getList()->getSelectedId(), 2);
    EXPECT_FALSE(ui_get_child_widget(dialog->getWindow(), "Button_single")->isBright());
    // The open one: chosen, and then the world map's own area replies come; nothing moves and nothing closes.
    tapOn(rowOf(dialog, 1));
    frames(1);
    EXPECT_EQ(dialog->getList()->getSelectedId(), 1);
    EXPECT_TRUE(ui_get_child_widget(dialog->getWindow(), "Button_single")->isBright());
    // The world map sends this same notice for its own reasons. With no entry pending, the gate
    // must ignore it.
    notify(note::kWorldMapDataUpdate);
    frames(2);
    ASSERT_EQ(main->find(ScreenId::BattleServerGateDialog), dialog);
    EXPECT_FALSE(dialog->isEntryPending());
    // The entry asks for the map round the battle server's middle and waits for it.
    socket->takeSent();
    tapOn(ui_get_child_widget(dialog->getWindow(), "Button_single"));
    frames(1);
    // This flag is what separates the two notices: the one before the tap changed nothing, and the
    // one sent below closes the gate.
    EXPECT_TRUE(dialog->isEntryPending());
    const std::vector<std::string> sent = takeCommands();
    // The command is looked for among all that were sent, since the entry may send others beside
    // it.
    EXPECT_NE(std::ranges::find(sent, "vrk"), sent.end());
    notify(note::kWorldMapDataUpdate);
    frames(2);
    EXPECT_EQ(main->find(ScreenId::BattleServerGateDialog), nullptr);
}

// ---- The kingdom buffs ----------------------------------------------------------------------------------------------

TEST_F(WorldDialogsTest, KingdomBuffsAreGroupedByTypeInTheOrderOfTheirOrder) {
    const int64_t now = server_timestamp();
    // The entries are given out of order on purpose. Type 8 has order 1 and so comes first; type 7
    // has orders 2 and 3, so inside it id 3 precedes id 1. That makes the ids 2, 3, 1.
    ActivityDataManager::getInstance()->addKingdomBuffDatas({
        ValueMap{{"id", 1},
                 {"type", 7},
                 {"order", 3},
                 {"type_name", "a3"},
                 {"name", "n1"},
                 {"time_start", now - 5000},
                 {"time_end", now + 5000}},
        ValueMap{{"id", 2},
                 {"type", 8},
                 {"order", 1},
                 {"type_name", "b"},
                 {"name", "n2"},
                 {"time_start", now},
                 {"time_end", now}},
        ValueMap{{"id", 3},
                 {"type", 7},
                 {"order", 2},
                 {"type_name", "a2"},
                 {"name", "n3"},
                 {"time_start", now - 20000},
                 {"time_end", now - 10000}},
    });
    KingdomBuffDialog::showWindow();
    auto* dialog = shown<KingdomBuffDialog>(ScreenId::KingdomBuffDialog);
    ASSERT_NE(dialog, nullptr);
    KingdomBuffScrollView* list = dialog->getList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getTypes(), (std::vector<int32_t>{8, 7}));
    std::vector<int32_t> ids;
    std::vector<float> percents;
    for (size_t index = 0; index < list->getRows().size(); ++index) {
        // The rows and their buffs are parallel lists, so one index must name the same entry in
        // both.
        ids.push_back(list->getRowBuffs()[index]->getId());
        const auto* bar =
            dynamic_cast<engine::LoadingBar*>(ui_get_child_widget(list->getRows()[index], "ProgressBar_t"));
        ASSERT_NE(bar, nullptr);
        percents.push_back(bar->getPercent());
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 3, 1}));
    // Start equal to end; ended (shown empty); half-way.
    EXPECT_EQ(percents, (std::vector<float>{0, 0, 50}));
    // A row names its own buff.
    EXPECT_EQ(textIn(list->getRows()[2], "Label_name"), tr("n1"));
}

// ---- The kingdom's name -------------------------------------------------------------------------------------------

TEST_F(WorldDialogsTest, CharactersAreCountedAsTheyAreWritten) {
    EXPECT_EQ(ModifyKingdomNameDialog::countCharacters(""), 0);
    EXPECT_EQ(ModifyKingdomNameDialog::countCharacters("Avalon"), 6);
    // Twelve bytes, but four characters: a count of bytes would triple the length of such a name.
    EXPECT_EQ(ModifyKingdomNameDialog::countCharacters("\xE5\x9B\xBD\xE7\x8E\x8B\xE4\xB9\x8B\xE5\x9F\x8E"), 4);
}

TEST_F(WorldDialogsTest, ANameIsCheckedOnlyWhenItFitsAndTheReportedNameIsRenamed) {
    ModifyKingdomNameDialog::showWindow(1);
    auto* dialog = shown<ModifyKingdomNameDialog>(ScreenId::ModifyKingdomNameDialog);
    ASSERT_NE(dialog, nullptr);
    engine::EditBox* box = dialog->getEditBox();
    ASSERT_NE(box, nullptr);
    engine::Widget* window = dialog->getWindow();
    // Requests from opening the window are dropped, so the checks counted below come from the
    // edits alone.
    socket->takeSent();

    box->setText("ab");
    // The test calls the edit box's delegate itself, with the text set on the box beforehand so
    // that both agree.
    dialog->editBoxTextChanged(box, "ab");
    EXPECT_TRUE(nameChecks().empty());
    // The label tells how many characters are left of 12: two typed leave 10, and the four of the
    // next name leave 8. A name of two is too short, so no check is sent and the warning image
    // shows.
    EXPECT_EQ(textIn(window, "Label_3"), tr("302703", "10"));
    EXPECT_TRUE(ui_is_visible(window, "Image_w"));

    // Four characters of three bytes each, between blanks: sent without the blanks.
    const std::string name = "\xE5\x9B\xBD\xE7\x8E\x8B\xE4\xB9\x8B\xE5\x9F\x8E";
    box->setText("  " + name + " ");
    // The text is seven characters long with its blanks. The label later shows 8 left, so the
    // blanks are not counted either.
    dialog->editBoxTextChanged(box, box->getText());
    const auto sent = nameChecks();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(try_get_string_value(sent[0].getParams(), "server_name"), name);
    EXPECT_TRUE(try_get_bool_value(sent[0].getParams(), "check"));
    // The waiting mark is up from the request until the reply; both an accepted and a refused
    // check must take it down.
    EXPECT_TRUE(ui_is_visible(window, "Panel_kong"));
    test::receive("essn", R"({"flag": true, "check": true, "server_name": ")" + name + R"("})");
    frames(1);
    // The name kept for the rename is the one that the reply reports, and Button_1 becomes usable
    // only with it.
    EXPECT_EQ(dialog->getReportedName(), name);
    EXPECT_FALSE(ui_is_visible(window, "Panel_kong"));
    EXPECT_TRUE(ui_is_visible(window, "Image_r"));
    EXPECT_EQ(textIn(window, "Label_3"), tr("302703", "8"));
    EXPECT_TRUE(ui_get_child_widget(window, "Button_1")->isBright());

    // The return key checks what was typed as it stands.
    box->setText("x");
    // One character is shorter than the "ab" that was held back above, yet it is sent: this path
    // does not apply the length rule.
    dialog->editBoxReturn(box);
    const auto checked = nameChecks();
    ASSERT_EQ(checked.size(), 1U);
    EXPECT_EQ(try_get_string_value(checked[0].getParams(), "server_name"), "x");
    // A refused check leaves no mark turning and the rename disabled.
    test::receive("essn", R"({"flag": false, "check": true, "server_name": "x"})");
    frames(1);
    EXPECT_FALSE(ui_is_visible(window, "Panel_kong"));
    // The button was bright after the accepted name, so this shows that a refusal takes the
    // permission back.
    EXPECT_FALSE(ui_get_child_widget(window, "Button_1")->isBright());
}

TEST_F(WorldDialogsTest, TheNameWindowShownAgainLooksAsANewOne) {
    ModifyKingdomNameDialog::showWindow(1);
    auto* dialog = shown<ModifyKingdomNameDialog>(ScreenId::ModifyKingdomNameDialog);
    ASSERT_NE(dialog, nullptr);
    engine::EditBox* box = dialog->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(test::rowsFilledAgain(*main), testing::IsEmpty());
    // A name typed and accepted, then the window shown again for another kingdom: as a new one, with no name.
    box->setText("Avalon");
    dialog->editBoxTextChanged(box, "Avalon");
    test::receive("essn", R"({"flag": true, "check": true, "server_name": "Avalon"})");
    frames(1);
    // Makes sure that there is an accepted name to clear; otherwise the checks in the loop would
    // hold trivially.
    ASSERT_TRUE(ui_is_visible(dialog->getWindow(), "Image_r"));
    // The first round changes the kingdom with a name accepted, and the second shows the same
    // kingdom again on a window that is already reset. Both must end with no text, no reported
    // name and the button disabled.
    for (const int32_t kingdom : {2, 2}) {
        SCOPED_TRACE(kingdom);
        ModifyKingdomNameDialog::showWindow(kingdom);
        // The window is reused, which also keeps the edit box pointer taken above valid for the
        // checks that follow.
        ASSERT_EQ(shown<ModifyKingdomNameDialog>(ScreenId::ModifyKingdomNameDialog), dialog);
        EXPECT_THAT(test::rowsFilledAgain(*main), testing::IsEmpty());
        EXPECT_EQ(box->getText(), "");
        EXPECT_EQ(dialog->getReportedName(), "");
        EXPECT_FALSE(ui_get_child_widget(dialog->getWindow(), "Button_1")->isBright());
    }
}

}  // namespace
