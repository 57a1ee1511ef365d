/*
 * Drives the march preset editor, the prison screen and the tower's march detail through direct
 * calls, taps and server data, then checks what they show and which commands they send. The
 * fixture seeds the shared data managers with troops and two presets: number 1 is filled, number 2
 * is blank. Edits go to a working copy, read back with getFakeData(-1), and not to the stored
 * preset. takeCommands hands over what was sent since its last call, so tests empty it before an
 * action and compare it afterwards. Frames and seconds are advanced by hand to let delayed work
 * and timeouts happen.
 */
#include <algorithm>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Battle/MarchPresetDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/PrisonData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/View/Building/Barrack/Preset/BarrackPresetLayer.h"
#include "Classes/View/Building/Barrack/Preset/BarrackPresetTabs.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Prison/NewBuildingPrisonLayer.h"
#include "Classes/View/Building/Tower/NewBuildingTowerInfoLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Widget/TabButtonWidget.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Classes/View/Building/BuildingViewTest.h"

namespace {

constexpr int32_t kGuards = 201105;
constexpr int32_t kMarksmen = 201205;
constexpr int32_t kKnights = 201305;
constexpr int32_t kPrisonId = 15;

class PresetPrisonTest : public test::BuildingViewTest {
protected:
    PresetPrisonTest() {
        GameUser* user = GameUser::getInstance();
        // The marksmen have no soldiers, yet the share test expects them to take a percentage: a
        // share does not depend on the stock.
        user->addBarrackDatas({ValueMap{{"soldier_id", kGuards}, {"soldier_nums", 10}},
                               ValueMap{{"soldier_id", kMarksmen}, {"soldier_nums", 0}},
                               ValueMap{{"soldier_id", kKnights}, {"soldier_nums", 5}}});
        // Troop entries use the keys solder_id and precent, unlike the soldier_id of the barrack
        // data above, and both spellings must match what the managers read. The shares 60 and 30
        // leave 10 of the march free.
        MarchPresetDataManager::getInstance()->addPreSetDatas(
            {ValueMap{{"presets_id", 1},
                      {"status", 1},
                      {"name", "Riders"},
                      {"icon", 3},
                      {"troops", ValueVector{ValueMap{{"solder_id", kGuards}, {"precent", 60}},
                                             ValueMap{{"solder_id", kMarksmen}, {"precent", 30}}}}},
             ValueMap{{"presets_id", 2}, {"status", 2}}});
    }

    // Returns a copy of the shares, or an empty map when there is no working copy. Callers may
    // index the result with a soldier that has no share: operator[] then adds a 0 to the temporary
    // map and leaves the preset alone.
    static std::map<int32_t, int32_t> shares() {
        const auto copy = MarchPresetDataManager::getInstance()->getFakeData(-1);
        return copy ? std::map<int32_t, int32_t>(copy->getTroops()) : std::map<int32_t, int32_t>();
    }

    BarrackPresetLayer* openEditor(int32_t presetId) {
        // The result is dropped, as the call is there to have the registry in place before the
        // editor is created.
        ScreenRegistry::getInstance();
        BarrackPresetLayer* editor = BarrackPresetLayer::create();
        add(editor);
        editor->setPresetId(presetId);
        frames(1);
        return editor;
    }

    // A missing child and a child that is no button both end in an empty title, because
    // dynamic_cast passes null through.
    static std::string titleOf(engine::Widget* root, std::string_view name) {
        auto* button = dynamic_cast<engine::Button*>(ui_get_child_widget(root, name));
        return button ? button->getTitleText() : "";
    }

    // Counts the node itself and its whole subtree, so a bar that was loaded twice shows up as 2,
    // where a lookup by name would just find one of them.
    static int32_t countNamed(engine::Node* node, std::string_view name) {
        int32_t count = node->getName() == name ? 1 : 0;
        for (engine::Node* child : node->getChildren()) count += countNamed(child, name);
        return count;
    }
};

TEST_F(PresetPrisonTest, ATroopsShareTakesAtMostWhatTheOthersLeaveOfTheMarchAndNeverLessThanNothing) {
    BarrackPresetLayer* editor = openEditor(1);
    ASSERT_TRUE(editor && editor->getTabBar());
    editor->getTabBar()->setTableButtonSelect(BarrackPresetLayer::kTroopsTab, -1);
    BarrackPresetTroopsTabView* troops = editor->getTroopsTab();
    ASSERT_TRUE(troops);
    struct Case {
        int32_t soldier;
        int32_t typed;
        int32_t stored;
    };
    // With 60 and 30 given, a third type gets the 10 that are left; the first may take 50 of its own 60 and 10.
    for (const Case& c : {Case{kKnights, 50, 10}, Case{kGuards, 50, 50}, Case{kMarksmen, 100, 40},
                          Case{kKnights, -30, 0}, Case{kGuards, 100, 60}}) {
        // The cases build on each other. Knights get 100 - 60 - 30 = 10, then guards drop to 50.
        // Marksmen may now take 100 - 50 - 10 = 40, knights at -30 stop at 0, and guards asking
        // for 100 get 100 - 40 = 60.
        troops->updateNum(c.soldier, c.typed);
        EXPECT_EQ(shares()[c.soldier], c.stored) << c.soldier << " typed " << c.typed;
        int32_t total = 0;
        for (const auto& [id, share] : shares()) total += share;
        EXPECT_LE(total, 100);
    }
}

TEST_F(PresetPrisonTest, TheEditorLoadsItsBarOnceAndLightsSaveOnlyForAChangedCopyWithTroops) {
    BarrackPresetLayer* editor = openEditor(2);
    ASSERT_TRUE(editor && editor->getBottomBar());
    engine::Widget* bar = editor->getBottomBar();
    EXPECT_EQ(titleOf(bar, "Button_right"), tr("B100117"));
    EXPECT_FALSE(ui_get_child_widget(bar, "Button_left")->isBright());
    // A preset that comes again, as after a reset, reuses the bar.
    notify(note::kUiPresetInfoChange);
    editor->setPresetId(2);
    EXPECT_EQ(countNamed(editor, "Button_right"), 1);

    EXPECT_FALSE(ui_get_child_widget(bar, "Button_right")->isBright());
    MarchPresetDataManager::getInstance()->getFakeData(-1)->setName("Vanguard");
    // The copy was changed directly, so the editor is told to judge it again before the state of
    // the button is read.
    editor->onPresetDataChange();
    EXPECT_FALSE(ui_get_child_widget(bar, "Button_right")->isBright()) << "a name without troops saves nothing";
    editor->getTabBar()->setTableButtonSelect(BarrackPresetLayer::kTroopsTab, -1);
    // A share of 25 gives the renamed copy its troops, which is what Save was still lacking.
    editor->getTroopsTab()->updateNum(kGuards, 25);
    editor->onPresetDataChange();
    EXPECT_TRUE(ui_get_child_widget(bar, "Button_right")->isBright());

    // A blank preset saves at once, under the busy mark of its button.
    takeCommands();
    // The touch goes straight to onClick, so the same press can be repeated below while the first
    // save is still unanswered. The repeat must send no second command.
    engine::Touch onSave(middleOf(ui_get_child_widget(bar, "Button_right")));
    EXPECT_TRUE(editor->onClick(&onSave));
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"pmu"});
    editor->onClick(&onSave);
    EXPECT_TRUE(takeCommands().empty());
}

TEST_F(PresetPrisonTest, AListThatAnotherScreenAsksForLeavesTheEditOfASavedPresetAsItIs) {
    BarrackPresetLayer* editor = openEditor(1);
    ASSERT_TRUE(editor);
    MarchPresetDataManager::getInstance()->getFakeData(-1)->setName("Changed");
    notify(note::kUiPresetInfoChange);
    frames(2);
    // The stored preset is still named Riders, so reading Changed shows that the notification did
    // not rebuild the working copy.
    EXPECT_EQ(MarchPresetDataManager::getInstance()->getFakeData(-1)->getName(), "Changed");
    EXPECT_TRUE(editor->getParent());
}

TEST_F(PresetPrisonTest, ASaveConfirmedAfterItsWaitStillClosesTheEditor) {
    // The editor is opened through the main scene here, because the test tells open from closed by
    // whether the scene still finds the screen.
    MainScene* main = add(MainScene::create());
    frames(1);
    BarrackPresetLayer* editor = main->getBarrackPresetLayer();
    ASSERT_NE(editor, nullptr);
    editor->setPresetId(2);
    main->showBarrackPresetLayer();
    frames(2);
    editor->getTabBar()->setTableButtonSelect(BarrackPresetLayer::kTroopsTab, -1);
    editor->getTroopsTab()->updateNum(kGuards, 25);
    editor->onPresetDataChange();
    takeCommands();
    tap(middleOf(ui_get_child_widget(editor->getBottomBar(), "Button_right")));
    frames(2);
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"pmu"});
    // The saved preset comes as its push, ahead of the answer: the editor waits on.
    MarchPresetDataManager::getInstance()->addPreSetDatas({ValueMap{
        {"presets_id", 2}, {"status", 1}, {"troops", ValueVector{ValueMap{{"solder_id", kGuards}, {"precent", 25}}}}}});
    notify(note::kUiPresetInfoChange);
    frames(3);
    EXPECT_NE(main->find(ScreenId::BarrackPresetLayer), nullptr);
    // The server is slow: the wait gives up, and the answer comes after it.
    seconds(31);
    // The answer has an empty body and arrives after the wait has run out. The editor must still
    // close on it, so closing may not depend on the wait being active.
    test::receive("epmu", "{}");
    frames(3);
    EXPECT_EQ(main->find(ScreenId::BarrackPresetLayer), nullptr);
    // The scene is taken down within the test, and one more frame lets it finish before the
    // fixture goes.
    main->removeFromParent();
    frames(1);
}

TEST_F(PresetPrisonTest, TheDetailRevealsAsMuchOfTheMarchAsTheTowerLevelAllows) {
    auto march = std::make_shared<MarchQueue>();
    // The march has 56,789 soldiers and a factor of 1.1. That makes 62,467.9, and the rough total
    // expected at level 6 is 63,000, while level 9 shows the exact number.
    march->fromValueMap({{"id", 5},
                         {"nickname", "Corvin"},
                         {"alliance_shortname", "IRW"},
                         {"march_type", 4},
                         {"target_map_type", 2},
                         {"approximate_seed", 1.1},
                         {"starttime", server_timestamp()},
                         {"endtime", server_timestamp() + 600'000},
                         {"march_content", ValueMap{{std::to_string(kGuards), 56789}}}});
    struct Case {
        int32_t level;
        bool sender;
        std::string total;
    };
    // The levels stand on both sides of the steps: 2 hides the sender, 3 shows the bare name, 6
    // adds the alliance tag and a rough total, and 9 gives the exact total.
    for (const Case& c :
         {Case{2, false, ""}, Case{3, true, ""}, Case{6, true, tr("143014", "63,000")}, Case{9, true, "56,789"}}) {
        NewBuildingTowerScrollLayer* body = NewBuildingTowerScrollLayer::create();
        ASSERT_TRUE(body);
        add(body);
        body->updateInfo(c.level, march);
        const auto& rows = body->getRows();
        EXPECT_EQ(rows[1]->isVisible(), c.sender) << c.level;
        if (c.sender) {
            const std::string sender = c.level >= 5 ? "(IRW)Corvin" : "Corvin";
            EXPECT_EQ(textOf(rows[1], "Label_31"), tr("143008", sender));
        }
        std::string total;
        // The total is found by its caption in Label_70, not by a fixed row index. Hidden rows are
        // skipped, so when no total is on show the string stays empty, as levels 2 and 3 expect.
        for (engine::Node* child : body->getContent()->getChildren()) {
            auto* row = dynamic_cast<engine::Widget*>(child);
            if (row && row->isVisible() && ui_get_child_widget(row, "Label_71") &&
                textOf(row, "Label_70") == tr("143013"))
                total = textOf(row, "Label_71");
        }
        EXPECT_EQ(total, c.total) << c.level;
        body->removeFromParent();
    }
}

TEST_F(PresetPrisonTest, ACaptiveWithoutACountdownAsksForNoListAndAnEndedOneAsksOnce) {
    city()->addBuilding(building(kPrisonId, BuildingType::kPrison, 3));
    ScreenRegistry::getInstance();
    BuildingChildLayer* made = BuildingChildLayerFactory::getBuildingChildLayer(city()->getBuilding(kPrisonId));
    // The cast is a check in itself: it gives null, and the test stops, if the factory returns
    // another kind of screen for a prison.
    auto* prison = dynamic_cast<NewBuildingPrisonLayer*>(made);
    ASSERT_TRUE(prison);
    add(prison);
    prison->updateBuilding(city()->getBuilding(kPrisonId));
    // Opening the screen asks for the list once. Taking that command here keeps it out of the
    // later checks.
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"gcal"});
    // Taken once, so that the times of both captives are relative to the same instant.
    const int64_t now = server_timestamp();
    // One lord is on his way home (no countdown), the other is to be executed in two seconds.
    city()->addPrisonDatas(
        {{"capture_list",
          ValueVector{ValueMap{{"id", 1}, {"capture_uid", "a"}, {"status", 1}, {"capture_time", now - 5000}},
                      ValueMap{{"id", 2},
                               {"capture_uid", "b"},
                               {"status", 0},
                               {"execute", true},
                               {"capture_time", now - 1000},
                               {"execute_time", now + 2000}}}}});
    notify(note::kBuildingUiPrisonDataUpdated);
    frames(10);
    EXPECT_TRUE(takeCommands().empty()) << "a row without a countdown must not ask";
    // Captive b was sent second but is listed first, ahead of a, who has no countdown.
    ASSERT_EQ(prison->getTableView()->getCaptureUids(), (std::vector<std::string>{"b", "a"}));
    // Three seconds pass the execution time, which lies 2000 ms after now, and the ended countdown
    // asks for a fresh list. No new data arrives, so the row is still overdue one second later and
    // must not ask again.
    seconds(3);
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"gcal"});
    seconds(1);
    EXPECT_TRUE(takeCommands().empty());
}

}  // namespace

// Stands after the unnamed namespace, whose fixture stays visible to the rest of the same source
// file.
TEST_F(PresetPrisonTest, TheCounterAttackWaitsForTheStartTileAloneAndAnotherTilesAnswerLeavesItWaiting) {
    MainScene* main = add(MainScene::create());
    frames(1);
    NewBuildingTowerInfoLayer* detail = main->getNewBuildingTowerInfoLayer();
    ASSERT_TRUE(detail);
    auto march = std::make_shared<MarchQueue>();
    // The start tile (140, 222) is the one the counter attack has to look up. The end lies 600,000
    // ms ahead, so the march is still under way throughout the test.
    march->fromValueMap({{"id", 7},
                         {"nickname", "Corvin"},
                         {"march_type", 4},
                         {"startX", 140},
                         {"startY", 222},
                         {"starttime", server_timestamp()},
                         {"endtime", server_timestamp() + 600'000}});
    detail->updateInfo(11, march);
    main->showNewBuildingTowerInfoLayer();
    frames(2);
    auto* button = ui_get_child_widget(detail->getButtonBar(), "Button_80");
    ASSERT_TRUE(button && button->isVisible());
    takeCommands();
    tap(middleOf(button));
    frames(1);
    // The tap sends the tile request alone and leaves the detail waiting, since the attack needs
    // the answer first.
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"gmtd"});
    ASSERT_TRUE(detail->isWaitingForTile());

    // Tiles that other screens asked for, one of them in the same column: the button keeps waiting and takes no tap.
    for (const auto& [x, y] : {std::pair{300, 400}, std::pair{140, 224}}) {
        // The tile (140, 224) differs from the start tile in y alone, so comparing just x would
        // end the wait too early.
        notify(note::kWorldMapOneTileData, ValueMap{{"x", x}, {"y", y}, {"server_id", 1}});
        frames(1);
        EXPECT_TRUE(detail->isWaitingForTile()) << x << "," << y;
    }
    tap(middleOf(button));
    frames(1);
    EXPECT_TRUE(takeCommands().empty());

    // The server id is the same as for the other tiles, so it is the matching pair of coordinates
    // that ends the wait.
    notify(note::kWorldMapOneTileData, ValueMap{{"x", 140}, {"y", 222}, {"server_id", 1}});
    frames(1);
    EXPECT_FALSE(detail->isWaitingForTile());
    main->removeFromParent();
    frames(1);
}
