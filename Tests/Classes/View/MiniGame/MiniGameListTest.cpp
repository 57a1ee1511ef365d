// The puzzle game's overview map and level list, driven by taps: the chapters, their progress and requirements, the
// cells of a chapter's levels, the order in which they are played, and what a locked level tells.

#include <gmock/gmock.h>

#include "Classes/Config/Puzzle/PizzleSelectConfig.h"
#include "Classes/Config/Puzzle/PuzzleOverviewConfig.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/MiniGame/MiniGameEntranceListLayer.h"
#include "Classes/View/MiniGame/MiniGameLayer.h"
#include "Classes/View/MiniGame/MiniGameLevels.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

// run() writes this id into its records as a literal, and "Panel_5120000" and the name key of
// chapter 990 repeat it as text, so a new value has to be changed there too.
constexpr int32_t kOldRoad = 5120000;
// Needs headquarters level 30, so a test with a headquarters of level 1 can select this chapter
// but not enter it.
constexpr int32_t kHighPass = 5120001;

std::string pictureOf(engine::Widget* root, const char* name) {
    auto* view = dynamic_cast<engine::ImageView*>(ui_get_child_widget(root, name));
    return view && view->getSpriteFrame() ? view->getSpriteFrame()->getName() : "<none>";
}

// The helpers find gates and cells by their tag, which is the chapter or level id, so the tests do
// not depend on the order in which the map or the list creates them.
class MiniGameListTest : public test::AllianceViewTest {
protected:
    static engine::Size screen() { return engine::Director::getInstance()->getVisibleSize(); }
    // Item id 100000 is the one the "unlock" strings below name before the semicolon. A test that
    // skips this call plays without a headquarters and finds its levels locked.
    void headquartersAt(int32_t level) {
        BuildingDataManager::getInstance()->addBuildings({ValueMap{{"id", 1}, {"itemid", 100000}, {"level", level}}});
    }
    // `runs` is the inside of a JSON array: records from run() joined by commas, without brackets.
    // The two frames let panels that are already open show the new state, which several tests read
    // without reopening anything.
    void passLevels(const std::string& runs) {
        test::receive("egpgi", R"({"user_puzzle_game":[)" + runs + "]}");
        frames(2);
    }
    // The chapter and the pass time are the same for any level, even for level 901, which the
    // closed-level test lists under chapter 990.
    static std::string run(int32_t level) {
        return R"({"puzzle_select_id":)" + std::to_string(level) + R"(,"puzzle_overview_id":5120000,"pass_time":9000})";
    }

    // The layer is looked up by its screen id after two frames. The result is null if it did not
    // open, which the first test asserts before the others rely on it.
    MiniGameLayer* openMap() {
        main->showMiniGameLayer();
        frames(2);
        return dynamic_cast<MiniGameLayer*>(main->find(ScreenId::MiniGameLayer));
    }
    // The index serves gateSprites and gateNamePlates alike. An unknown chapter gives the size,
    // one past the last gate, so a caller that indexes with the result must name a chapter that
    // has a gate.
    static size_t gateOf(MiniGameLayer* map, int32_t chapter) {
        for (size_t k = 0; k < map->gateSprites.size(); ++k)
            if (map->gateSprites[k]->getTag() == chapter) return k;
        return map->gateSprites.size();
    }
    /// Taps the plate over the chapter's gate.
    void tapGate(MiniGameLayer* map, int32_t chapter) {
        engine::Widget* panel =
            ui_get_child_widget(map->gateNamePlates[gateOf(map, chapter)], "Panel_" + std::to_string(chapter));
        // Image_1 is tapped while it is visible and Image_3 otherwise, so the tap lands on a
        // picture of the plate in either state.
        tapOn(ui_get_child_widget(panel, "Image_1")->isVisible() ? ui_get_child_widget(panel, "Image_1")
                                                                 : ui_get_child_widget(panel, "Image_3"));
    }

    // Opens the list without going through the map, so a test can show a chapter it has just added
    // itself, such as 990. The chapter is filled in before the layer is opened.
    MiniGameEntranceListLayer* openList(int32_t chapter = kOldRoad) {
        MiniGameEntranceListLayer* list = MiniGameEntranceListLayer::create();
        list->updateLayer(chapter);
        UIManager::getInstance()->openLayer(list);
        frames(2);
        return list;
    }
    // Null when the list has no such level. The tests use the result directly, so the level must
    // belong to the opened chapter.
    static engine::Widget* cellOf(MiniGameEntranceListLayer* list, int32_t level) {
        for (engine::Widget* cell : list->levelCells)
            if (cell->getTag() == level) return cell;
        return nullptr;
    }
    void tapCell(MiniGameEntranceListLayer* list, int32_t level) {
        tapOn(ui_get_child_widget(cellOf(list, level), "Panel_1"));
        frames(1);
    }
};

TEST_F(MiniGameListTest, TheMapOpensOnTheFirstChapterAndFollowsItsProgress) {
    MiniGameLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    // The index is signed because -1 stands for no highlighted gate, as a later test sets it;
    // hence the cast of gateOf's unsigned result.
    EXPECT_EQ(map->selectedGateIndex, static_cast<int32_t>(gateOf(map, kOldRoad)));
    EXPECT_EQ(test::textOf(map->bottomPanel, "Label_2"), "Levels passed: 0");
    EXPECT_EQ(pictureOf(map->bottomPanel, "Image_3"), "outpost_new_61.png");
    // The plate is fetched once and read again after the runs arrive, so the last expectation
    // shows that the same widget is updated in place.
    engine::Widget* plate = ui_get_child_widget(map->gateNamePlates[gateOf(map, kOldRoad)], "Panel_5120000");
    EXPECT_FALSE(ui_get_child_widget(plate, "Image_4")->isVisible());

    passLevels(run(1));
    EXPECT_EQ(test::textOf(map->bottomPanel, "Label_2"), "Levels passed: 1");
    EXPECT_EQ(pictureOf(map->bottomPanel, "Image_3"), "outpost_new_61.png");
    // The chapter has two levels. One passed keeps the first picture; with two of two the chapter
    // is complete, which changes the picture and shows Image_4 on the plate.
    passLevels(run(1) + "," + run(2));
    EXPECT_EQ(test::textOf(map->bottomPanel, "Label_2"), "Levels passed: 2");
    EXPECT_EQ(pictureOf(map->bottomPanel, "Image_3"), "outpost_new_38.png");
    EXPECT_TRUE(ui_get_child_widget(plate, "Image_4")->isVisible());
}

// A chapter whose content is empty counts one level that is never passed.
TEST_F(MiniGameListTest, AnEmptyChapterHasOneLevelNeverPassed) {
    const auto pass = PuzzleOverviewConfig::getPuzzleOverviewConfig(kHighPass);
    ASSERT_NE(pass, nullptr);
    const game::minigame::ChapterProgress progress = game::minigame::chapterProgress(*pass);
    EXPECT_EQ(progress.passed, 0);
    // With a total of 0, zero passed levels would already equal the total and the chapter could
    // count as finished with nothing played. Counting one keeps it at 0 of 1.
    EXPECT_EQ(progress.total, 1);
    EXPECT_FALSE(progress.isComplete());
}

TEST_F(MiniGameListTest, ATapSelectsAGateAndASecondEntersItOrTellsWhatItNeeds) {
    headquartersAt(1);
    MiniGameLayer* map = openMap();
    // The first tap only moves the selection: index, chapter id and title change together while
    // the popup stays hidden.
    tapGate(map, kHighPass);
    EXPECT_EQ(map->selectedGateIndex, static_cast<int32_t>(gateOf(map, kHighPass)));
    EXPECT_EQ(map->currentOverviewId, kHighPass);
    EXPECT_EQ(test::textOf(map->bottomPanel, "Label_1"), "The High Pass");
    EXPECT_FALSE(map->gatePopup->isVisible());

    // The gate is now the selected one, so this tap tries to enter. Level 1 is below the 30
    // needed, and the popup opens instead.
    tapGate(map, kHighPass);
    ASSERT_TRUE(map->gatePopup->isVisible());
    EXPECT_EQ(test::textOf(map->gatePopup, "Label_down"), "Headquarters level 30 opens this chapter.");
    EXPECT_EQ(test::textOf(map->gatePopup, "Button_down"), "OK");
    // Behind the popup every other tap is swallowed.
    tapGate(map, kOldRoad);
    EXPECT_EQ(map->currentOverviewId, kHighPass);
    tapOn(ui_get_child_widget(map->gatePopup, "Button_down"));
    EXPECT_FALSE(map->gatePopup->isVisible());
    // The mask has to go with the popup, or the next tap on a gate would still be swallowed.
    EXPECT_FALSE(map->maskLayer->isVisible());

    tapGate(map, kOldRoad);
    // The button enters the selected chapter just as a second tap on its gate would. A mark of 2
    // is what the tests read as a successful entry.
    tapOn(ui_get_child_widget(map->bottomPanel, "Button_1"));
    EXPECT_EQ(UserDataManager::getInstance()->miniGameEntryMark, 2);
    EXPECT_FALSE(map->gatePopup->isVisible());
}

// Without a highlighted gate (a map whose first chapter is missing) entering works on the current chapter alone.
TEST_F(MiniGameListTest, EnteringWithoutAHighlightedGateIsSafe) {
    headquartersAt(1);
    MiniGameLayer* map = openMap();
    // The state is set by hand after a normal opening, so the current chapter stays the first one.
    // As an index into the gates, -1 would be out of range, so neither call may look up a gate
    // with it.
    map->selectedGateIndex = -1;
    map->mapState(-1, true);
    map->enterMap();
    frames(2);
    EXPECT_EQ(UserDataManager::getInstance()->miniGameEntryMark, 2);
}

TEST_F(MiniGameListTest, TheListShowsEachLevelLockedOpenOrPassed) {
    // No headquarters exists yet, so both levels are locked: data index -1, the locked picture and
    // a hidden name.
    MiniGameEntranceListLayer* locked = openList();
    ASSERT_EQ(locked->levelCells.size(), 2U);
    EXPECT_EQ(cellOf(locked, 1)->getDataIndex(), -1);
    EXPECT_EQ(pictureOf(cellOf(locked, 1), "Image_1"), "puzzle_locked.png");
    EXPECT_FALSE(ui_get_child_widget(cellOf(locked, 1), "Label_1")->isVisible());
    // The first list is closed before the headquarters is added, so the second one is built with
    // the requirement already met.
    main->closeTopUILayer();
    frames(2);

    headquartersAt(1);
    MiniGameEntranceListLayer* list = openList();
    EXPECT_EQ(cellOf(list, 2)->getDataIndex(), 1);
    EXPECT_EQ(pictureOf(cellOf(list, 2), "Image_1"), "puzzle_open.png");
    EXPECT_EQ(test::textOf(cellOf(list, 2), "Label_1"), "Mind the Gap");
    // The current level is the first one not yet passed: 1 before any run, 2 once level 1 is
    // passed. The open list follows the message without being reopened.
    EXPECT_EQ(list->currentLevelId, 1);
    passLevels(run(1));
    EXPECT_EQ(pictureOf(cellOf(list, 1), "Image_1"), "puzzle_passed.png");
    EXPECT_EQ(list->currentLevelId, 2);
}

// Levels are played in turn; a passed one can always be replayed.
TEST_F(MiniGameListTest, ALevelAheadOfTheCurrentOneIsRefusedAndAPassedOneReplayed) {
    headquartersAt(1);
    MiniGameEntranceListLayer* list = openList();
    // Level 2 is unlocked but the current level is 1, so the refusal comes from the order of play
    // and not from the headquarters.
    tapCell(list, 2);
    ASSERT_NE(list->orderPopup, nullptr);
    EXPECT_TRUE(list->orderPopup->isVisible());
    EXPECT_EQ(test::textOf(list->orderPopup, "Label_1"), "Levels are played in turn: finish the current level first.");
    // It stands above the middle: its bottom edge its own height over half the screen.
    EXPECT_FLOAT_EQ(list->orderPopup->getPositionY(), list->orderPopup->getContentSize().height + screen().height / 2);
    // The refusal leaves the mark 3, unlike the 2 of an entry, and no game scene opens.
    EXPECT_EQ(UserDataManager::getInstance()->miniGameEntryMark, 3);
    EXPECT_EQ(main->find(ScreenId::MiniGameScene), nullptr);
    // With the popup still up, a second tap on the cell closes it rather than raising it again.
    tapCell(list, 2);
    EXPECT_FALSE(list->orderPopup->isVisible());

    // Once both levels are passed, level 2 is no longer ahead of the current one, and the same tap
    // starts the game.
    passLevels(run(1) + "," + run(2));
    tapCell(list, 2);
    EXPECT_FALSE(list->orderPopup->isVisible());
    EXPECT_NE(main->find(ScreenId::MiniGameScene), nullptr);
}

// A closed level stops the taps on its own cell, on every later cell and beside the cells, each with its notice.
TEST_F(MiniGameListTest, AClosedLevelStopsTheTapsOnEveryLaterCellAndBesideTheCells) {
    headquartersAt(1);
    // The tables are read before the rows of the test join them.
    ASSERT_NE(PizzleSelectConfig::getPizzleSelectConfig(2), nullptr);
    ASSERT_NE(PuzzleOverviewConfig::getPuzzleOverviewConfig(kOldRoad), nullptr);
    // "open" 0 closes the level, while its unlock rule is met by headquarters level 1, so being
    // closed is the only thing that stops it. Order -99 puts it before level 2.
    PizzleSelectConfig::addPizzleSelectConfig(ValueMap{{"id", 901},
                                                       {"name", ""},
                                                       {"order", -99},
                                                       {"open", 0},
                                                       {"unlock", "100000;1"},
                                                       {"location", "0;0"},
                                                       {"icon", "puzzle_locked|puzzle_open|puzzle_passed"}});
    // The chapter itself is open and lists the closed level together with an ordinary one.
    PuzzleOverviewConfig::addPuzzleOverviewConfig(ValueMap{{"id", 990},
                                                           {"name", "puzzle_overview_name_5120000"},
                                                           {"content", "901|2"},
                                                           {"image_content", "puzzle_stage"},
                                                           {"open", 1},
                                                           {"unlock", "100000;1"}});
    // Both levels that could come before level 2 count as passed, so the order of play cannot be
    // what refuses it.
    passLevels(run(1) + "," + run(901));
    MiniGameEntranceListLayer* list = openList(990);
    ASSERT_EQ(list->levelCells.size(), 2U);
    ASSERT_EQ(list->levelCells.front()->getTag(), 901);
    const std::string closed = game::ui::getText("W10006");
    // Counts the toasts still in the popup layer that have the closed text on a direct child
    // label; other toasts are skipped. The count adds up over the taps because just one frame
    // passes after each, so the earlier toasts are still there.
    const auto notices = [&closed] {
        size_t count = 0;
        for (engine::Node* child : UIManager::getInstance()->getPopupLayer()->getChildren()) {
            if (child->getName() != "PopupToast") continue;
            for (engine::Node* inner : child->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(inner); label && label->getString() == closed) ++count;
            }
        }
        return count;
    };
    // Entering writes 2 and a refusal for order writes 3, so a mark that is still -1 at the end
    // proves that neither path ran.
    UserDataManager::getInstance()->miniGameEntryMark = -1;
    tapCell(list, 2);
    EXPECT_EQ(notices(), 1U);
    tapCell(list, 901);
    EXPECT_EQ(notices(), 2U);
    // Beside the cells, low on the chapter's picture.
    tap({screen().width / 2, 80});
    frames(1);
    EXPECT_EQ(notices(), 3U);
    EXPECT_EQ(UserDataManager::getInstance()->miniGameEntryMark, -1);
    EXPECT_EQ(main->find(ScreenId::MiniGameScene), nullptr);
}

TEST_F(MiniGameListTest, ALockedLevelTellsWhatTheHeadquartersNeedsAndLeadsThereWhenOneLevelAway) {
    MiniGameEntranceListLayer* list = openList();
    tapCell(list, 1);
    ASSERT_NE(list->lockPopup, nullptr);
    EXPECT_TRUE(list->lockPopup->isVisible());
    EXPECT_EQ(test::textOf(list->lockPopup, "Label_1"), "Headquarters level 1 is needed.");
    // Without a headquarters the level is one away: the button leads to the headquarters' plot.
    EXPECT_EQ(test::textOf(list->lockPopup, "Button_1"), "Upgrade");
    // The popup carries the item id of the building it asks for, the same 100000 as in the unlock
    // rules.
    EXPECT_EQ(list->lockPopup->getDataId(), "100000");
    tapOn(ui_get_child_widget(list->lockPopup, "Button_1"));
    frames(2);
    EXPECT_NE(main->find(ScreenId::NewBuildingUpgradeLayer), nullptr);
}

// Level ids without a row go last, in the order they came, whatever the others' order.
TEST_F(MiniGameListTest, TheLevelOrderPutsLevelsWithoutARowLast) {
    // Levels 1 and 2 have rows and come first by their order; 88 and 77 have none and keep their
    // input order, so 88 stays before the smaller 77.
    std::vector<std::string> ids{"88", "2", "77", "1"};
    game::minigame::sortByLevelOrder(ids);
    EXPECT_THAT(ids, testing::ElementsAre("1", "2", "88", "77"));
}

}  // namespace
