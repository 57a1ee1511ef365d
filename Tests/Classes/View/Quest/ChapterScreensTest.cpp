#include <gmock/gmock.h>

#include <array>

#include "Classes/Config/CityMiniEventConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Quest/ChapterQuestDesc.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/View/Building/BuildingUpdateWindow.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Quest/Chapter/ChapterFlow.h"
#include "Classes/View/Quest/Chapter/ChapterMainWindow.h"
#include "Classes/View/Quest/Chapter/ChapterQuestRewardsWindow.h"
#include "Classes/View/Quest/Chapter/CityMiniEventRewardWindow.h"
#include "Classes/View/Quest/Chapter/NewChapterGuestGateWidget.h"
#include "Classes/View/Quest/Chapter/NewChapterQuestItemWidget.h"
#include "Classes/View/Quest/Chapter/NewChapterQuestMainWindow.h"
#include "Classes/View/Quest/Chapter/NewChapterQuestRewardWindow.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

using testing::ElementsAre;

// The first chapter of the table: 101 to 103 open, 104 waits for 101 and 102.
constexpr int32_t kLockedQuest = 104;

class ChapterScreensTest : public test::GameViewTest {
protected:
    ChapterScreensTest() {
        main = add(MainScene::create());
        // The popup layer comes a second after the scene.
        seconds(1.5f);
        socket->takeSent();
    }
    ~ChapterScreensTest() override {
        main->removeFromParent();
        frames(1);
    }

    /// The first chapter with its four quests at these statuses (101 to 104).
    static void receiveChapter(std::array<int32_t, 4> statuses, const std::string& command = "egcql") {
        std::string quests;
        int32_t claimed = 0;
        for (int32_t n = 0; n < 4; ++n) {
            const int32_t id = 101 + n;
            claimed += statuses[n] == 2;
            quests += (n ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"uid":"u","quest_id":)" +
                      std::to_string(id) + R"(,"grade":1,"status":)" + std::to_string(statuses[n]) +
                      R"(,"param":1,"reward":{"rss":{"600001":500}}})";
        }
        test::receive(command, R"({"chapter_quests":[)" + quests + R"(],"chapter_complete_nums":)" +
                                   std::to_string(claimed) + R"(,"chapter_reward":{"rss":{"600003":2000}}})");
    }

    NewChapterQuestMainWindow* openWindow() {
        NewChapterQuestMainWindow::showWindow(false, {}, {});
        frames(2);
        return dynamic_cast<NewChapterQuestMainWindow*>(main->find(ScreenId::NewChapterQuestMainWindow));
    }
    static NewChapterQuestItemWidget* rowOf(NewChapterQuestMainWindow* window, int32_t uniqueId) {
        for (NewChapterQuestItemWidget* row : window->getQuestTable()->shownRows<NewChapterQuestItemWidget>()) {
            if (row->getQuestUniqueId() == uniqueId) return row;
        }
        return nullptr;
    }
    template <class Window>
    static Window* popup() {
        PopupLayer* popups = WindowController::getInstance()->getPopupLayer();
        if (!popups) return nullptr;
        for (engine::Node* child : popups->getChildren()) {
            if (auto* window = dynamic_cast<Window*>(child)) return window;
        }
        return nullptr;
    }
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        frames(1);
    }
    NewTutorialLayer* tutorial() const { return dynamic_cast<NewTutorialLayer*>(main->getGuideLayer()); }
    /// The id of the tutorial's current step, 0 for none.
    int32_t guideStep() const {
        const auto step = tutorial() ? tutorial()->getCurrentConfig() : nullptr;
        return step ? step->getId() : 0;
    }
    /// The counsellor's dialogue of that step is shown; a tap on it lets it go.
    void dismissDialogue(int32_t id) {
        frames(2);
        ASSERT_EQ(guideStep(), id);
        ASSERT_TRUE(tutorial()->getCurrentConfig()->isDialogue());
        ASSERT_TRUE(tutorial()->isSteping());
        const engine::Size size = main->getContentSize();
        tap({size.width / 2, size.height / 2});
        frames(3);
    }
    int64_t countSent(const std::string& command) {
        const auto commands = takeCommands();
        return std::ranges::count(commands, command);
    }

    MainScene* main = nullptr;
};

TEST_F(ChapterScreensTest, TheWindowListsOpenQuestsFirstThenWaitingClaimsThenProgressThenClaimed) {
    NewChapterQuestMainWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(countSent("gcql"), 1);
    EXPECT_FALSE(window->isDataReady());
    receiveChapter({2, 0, 1, 1});
    frames(2);
    ASSERT_TRUE(window->isDataReady());

    std::vector<int32_t> order;
    for (const auto& quest : window->getQuestTable()->getQuests()) order.push_back(quest->getId());
    EXPECT_THAT(order, ElementsAre(103, 102, 101, kLockedQuest));
    EXPECT_THAT(game::chapter::displayOrder({104, 101, 999, 102, 103}), ElementsAre(103, 102, 101, 104, 999));
    // The quest that waits for an unclaimed one is locked; the chapter's claim waits for every quest.
    EXPECT_FALSE(game::chapter::isUnlocked(kLockedQuest));
    ASSERT_NE(rowOf(window, 103), nullptr);
    EXPECT_TRUE(rowOf(window, 103)->isUnlocked());
    EXPECT_FALSE(ui_get_child_widget(window->getChapterRewardRow(), "Button_3")->isBright());

    // Every chapter done: the window closes.
    test::receive("egcql", R"({"chapter_quests":[]})");
    frames(3);
    EXPECT_EQ(main->find(ScreenId::NewChapterQuestMainWindow), nullptr);
}

// The pointer of a chapter with quests to do points into the list, at the quest on top, and not at the chapter's
// reward under it; with every quest claimed it goes.
TEST_F(ChapterScreensTest, ThePointerStandsOverTheQuestOnTopOfTheList) {
    NewChapterQuestMainWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    receiveChapter({0, 0, 0, 0});
    frames(2);
    engine::Node* pointer = window->getRoot()->getChildByTag(NewChapterQuestMainWindow::kGuideTag);
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(pointer->isVisible());
    const engine::Vec2 tip = window->getRoot()->convertToWorldSpace(pointer->getPosition());
    const auto within = [&](const engine::Node* node) {
        const engine::Vec2 low = node->convertToWorldSpace({0, 0});
        const engine::Vec2 high =
            node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
        return tip.x >= low.x && tip.x <= high.x && tip.y >= low.y && tip.y <= high.y;
    };
    NewChapterQuestItemWidget* top = nullptr;
    for (NewChapterQuestItemWidget* row : window->getQuestTable()->shownRows<NewChapterQuestItemWidget>()) {
        if (!top || row->convertToWorldSpace({0, 0}).y > top->convertToWorldSpace({0, 0}).y) top = row;
    }
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(within(top)) << tip.x << "," << tip.y;
    EXPECT_FALSE(within(window->getChapterRewardRow()));

    receiveChapter({2, 2, 2, 2});
    frames(2);
    pointer = window->getRoot()->getChildByTag(NewChapterQuestMainWindow::kGuideTag);
    ASSERT_NE(pointer, nullptr);
    EXPECT_FALSE(pointer->isVisible());
}

TEST_F(ChapterScreensTest, AClaimIsSentOnceAndARefusalLetsItBeSentAgain) {
    NewChapterQuestMainWindow* window = openWindow();
    receiveChapter({2, 0, 1, 1});
    frames(2);
    socket->takeSent();
    engine::Widget* claim = ui_get_child_widget(rowOf(window, 103), "Button_2");
    tapOn(claim);
    EXPECT_EQ(countSent("cqdr"), 1);
    EXPECT_EQ(QuestDataManager::getInstance()->claimingChapterQuestId, 103);
    tapOn(claim);
    EXPECT_EQ(countSent("cqdr"), 0);
    EXPECT_TRUE(rowOf(window, 103)->isClaimPending());
    // The list comes again while the claim is out: the rows are filled anew, and the claim still waits.
    receiveChapter({2, 0, 1, 1});
    frames(2);
    claim = ui_get_child_widget(rowOf(window, 103), "Button_2");
    tapOn(claim);
    EXPECT_EQ(countSent("cqdr"), 0);

    test::answered("cqdr");
    notify("logic_error_message", ValueMap{{"cmd", "ecqdr"}});
    frames(2);
    EXPECT_FALSE(rowOf(window, 103)->isClaimPending());
    tapOn(claim);
    EXPECT_EQ(countSent("cqdr"), 1);
    // The reward has come: while its icons fly the claim is grey, and a tap sends nothing.
    test::receive("ecqdr", R"({"id":103,"reward":{"rss":{"600003":2000}}})");
    frames(2);
    EXPECT_FALSE(claim->isBright());
    tapOn(claim);
    EXPECT_EQ(countSent("cqdr"), 0);
}

TEST_F(ChapterScreensTest, TheChapterRewardFliesOnlyOnceItHasComeAndThenTheWindowGivesWay) {
    NewChapterQuestMainWindow* window = openWindow();
    receiveChapter({2, 2, 2, 2});
    frames(2);
    engine::Widget* chapterClaim = ui_get_child_widget(window->getChapterRewardRow(), "Button_3");
    ASSERT_NE(chapterClaim, nullptr);
    ASSERT_TRUE(chapterClaim->isBright());
    tapOn(chapterClaim);
    // The counsellor closes the chapter before its reward window opens.
    EXPECT_EQ(popup<NewChapterQuestRewardWindow>(), nullptr);
    dismissDialogue(311);
    NewChapterQuestRewardWindow* reward = popup<NewChapterQuestRewardWindow>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getRewardCount(), 1u);
    socket->takeSent();

    tapOn(ui_get_child_widget(reward, "Button_1"));
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].getCommand(), "cqdr");
    EXPECT_EQ(try_get_int_value(sent[0].getParams(), "id"), -1);
    EXPECT_TRUE(reward->isClaimed());
    tapOn(ui_get_child_widget(reward, "Button_1"));
    EXPECT_EQ(countSent("cqdr"), 0);
    // Nothing flies before the reward has come; a refusal gives the claim back.
    test::answered("cqdr");
    notify("logic_error_message", ValueMap{{"cmd", "ecqdr"}});
    frames(2);
    EXPECT_FALSE(reward->isClaimed());

    tapOn(ui_get_child_widget(reward, "Button_1"));
    EXPECT_EQ(countSent("cqdr"), 1);
    test::receive("ecqdr", R"({"id":-1,"reward":{"rss":{"600003":2000}},"chapter_quests":[{"id":201,"uid":"u",
        "quest_id":201,"grade":2,"status":0,"param":0}],"chapter_complete_nums":0})");
    frames(2);
    EXPECT_FALSE(ui_get_child_widget(reward, "Button_1")->isBright());
    seconds(4);
    // The flight has ended: the window has gone, and the next chapter opens only once the pop-up of what this one
    // brought is closed; then the chapter window asks for it.
    EXPECT_EQ(popup<NewChapterQuestRewardWindow>(), nullptr);
    ChapterQuestRewardsWindow* brought = popup<ChapterQuestRewardsWindow>();
    ASSERT_NE(brought, nullptr);
    EXPECT_EQ(guideStep(), 0);
    EXPECT_EQ(countSent("gcql"), 0);
    tapOn(ui_get_child_widget(brought, "Button_2"));
    dismissDialogue(320);
    EXPECT_EQ(guideStep(), 0);
    EXPECT_EQ(countSent("gcql"), 1);
}

TEST_F(ChapterScreensTest, AChapterRewardAnsweredAfterItsWaitStillFliesAndIsNotClaimedAgain) {
    NewChapterQuestMainWindow* window = openWindow();
    receiveChapter({2, 2, 2, 2});
    frames(2);
    tapOn(ui_get_child_widget(window->getChapterRewardRow(), "Button_3"));
    dismissDialogue(311);
    NewChapterQuestRewardWindow* reward = popup<NewChapterQuestRewardWindow>();
    ASSERT_NE(reward, nullptr);
    socket->takeSent();
    engine::Widget* claim = ui_get_child_widget(reward, "Button_1");
    tapOn(claim);
    EXPECT_EQ(countSent("cqdr"), 1);
    seconds(31);
    EXPECT_FALSE(reward->isClaimed()) << "30 seconds give the claim back";
    EXPECT_TRUE(claim->isBright());

    // The answer comes late: the icons fly all the same, and the button takes no second claim.
    test::receive("ecqdr", R"({"id":-1,"reward":{"rss":{"600003":2000}},"chapter_quests":[{"id":201,"uid":"u",
        "quest_id":201,"grade":2,"status":0,"param":0}],"chapter_complete_nums":0})");
    frames(2);
    EXPECT_TRUE(reward->isClaimed());
    EXPECT_FALSE(claim->isBright());
    tapOn(claim);
    EXPECT_EQ(countSent("cqdr"), 0);
    seconds(4);
    EXPECT_EQ(popup<NewChapterQuestRewardWindow>(), nullptr) << "the flight's end closes the window";
}

// A quest's go button lets the counsellor speak first when the quest has a dialogue, and then starts its guide; one
// without goes straight to its guide.
TEST_F(ChapterScreensTest, TheGoButtonPlaysTheQuestsDialogueAndThenLeadsToWhereTheQuestIsDone) {
    NewChapterQuestMainWindow* window = openWindow();
    receiveChapter({2, 2, 0, 0});
    frames(2);
    tapOn(ui_get_child_widget(rowOf(window, kLockedQuest), "Button_1"));
    frames(2);
    EXPECT_EQ(main->find(ScreenId::NewChapterQuestMainWindow), nullptr);
    dismissDialogue(310);
    // The farm's guide: the camera goes to the farm, then the arrow points at it.
    EXPECT_EQ(guideStep(), 222);
    EXPECT_EQ(tutorial()->getRunMode(), NewTutorialLayer::RunMode::GoTo);
    tutorial()->finishGoTo();

    window = openWindow();
    receiveChapter({2, 2, 0, 0});
    frames(2);
    tapOn(ui_get_child_widget(rowOf(window, 103), "Button_1"));
    frames(2);
    EXPECT_EQ(guideStep(), 230);
    EXPECT_FALSE(tutorial()->getCurrentConfig()->isDialogue());
}

// Six rewards make two rows: the first at y 70 and the sixth alone at (80, -20), in the grid that has grown to hold
// them, its top where the layout put it.
TEST_F(ChapterScreensTest, TheChapterRewardGridGrowsDownwardAndItsCellsStandWhereTheirRowsAre) {
    NewChapterQuestMainWindow* window = openWindow();
    std::string quests;
    for (int32_t id = 101; id <= 104; ++id) {
        quests += (id > 101 ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"uid":"u","quest_id":)" +
                  std::to_string(id) + R"(,"grade":1,"status":2,"param":1})";
    }
    test::receive("egcql", R"({"chapter_quests":[)" + quests +
                               R"(],"chapter_complete_nums":4,"chapter_reward":)"
                               R"({"rss":{"600000":1,"600001":2,"600002":3,"600003":4,"600004":5},)"
                               R"("item_array":[{"id":1000401,"nums":1}]}})");
    frames(2);
    tapOn(ui_get_child_widget(window->getChapterRewardRow(), "Button_3"));
    dismissDialogue(311);
    NewChapterQuestRewardWindow* reward = popup<NewChapterQuestRewardWindow>();
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->getRewardCount(), 6u);
    engine::Widget* grid = ui_get_child_widget(reward, "Panel_group");
    ASSERT_NE(grid, nullptr);
    EXPECT_FLOAT_EQ(grid->getContentSize().height, 180);
    EXPECT_FLOAT_EQ(grid->getPositionY(), 250);
    std::vector<engine::Vec2> cells;
    for (engine::Node* child : grid->getChildren()) {
        if (child->isVisible()) cells.push_back(child->getPosition());
    }
    ASSERT_EQ(cells.size(), 6u);
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(cells[k], engine::Vec2(80 + 94 * static_cast<float>(k), 70)) << k;
    EXPECT_EQ(cells[5], engine::Vec2(80, -20));
}

TEST_F(ChapterScreensTest, TheCityWindowShowsProgressAndNoneForATargetOfNothing) {
    // The fourth quest's row counts towards a target of 0 for once.
    const auto original = ChapterQuestDesc::getChapterQuestDesc(kLockedQuest);
    ASSERT_NE(original, nullptr);
    const std::string target = original->getPara2();
    original->setPara2("0");
    receiveChapter({1, 1, 0, 1});
    frames(1);
    ChapterMainWindow* window = ChapterMainWindow::create();
    WindowController::getInstance()->showWindowInMiddle(window);
    frames(1);
    EXPECT_EQ(countSent("gcql"), 1);
    receiveChapter({1, 1, 0, 1});
    frames(2);
    const auto percent = [window](int32_t row) {
        engine::Widget* line =
            ui_get_child_widget(ui_get_child_widget(window, "Panel_2"), "Panel_2" + std::to_string(row));
        auto* bar = dynamic_cast<engine::LoadingBar*>(ui_get_child_widget(line, "ProgressBar_1"));
        return bar ? bar->getPercent() : -1.0f;
    };
    EXPECT_FLOAT_EQ(percent(1), 100);
    EXPECT_FLOAT_EQ(percent(4), 0);
    // A quest in progress keeps the chapter's claim away; its go and the claims stand in row order.
    EXPECT_FALSE(window->isReadyForReward());
    ASSERT_EQ(window->getQuestButtons().size(), 4u);
    EXPECT_EQ(window->getQuestButtons()[2]->getTag(), 0);
    EXPECT_EQ(window->getQuestButtons()[0]->getTag(), 1);
    original->setPara2(target);
}

// A season task's claim tells the pass and then the quest list, which every quest screen and the main menu hear; the
// menu's chapter entrance still opens the chapter window, which asks for the chapter once it has grown out of it.
TEST_F(ChapterScreensTest, TheEntranceOpensTheWindowAfterASeasonTaskClaim) {
    // The menu makes the entrance as it appears, with the chapter that the login brought. Other tests stand in for
    // the menu, so the game's own is put back first.
    main->removeFromParent();
    frames(1);
    SceneLayerFactory<SceneMainMenu>::use<NewMenuLayer>();
    FunctionDesc::addFunctionDesc({{"id", "tips_type"}, {"open", 1}});
    receiveChapter({1, 0, 0, 0});
    main = add(MainScene::create());
    seconds(1.5f);
    auto* menu = dynamic_cast<NewMenuLayer*>(main->getMenuLayer());
    ASSERT_NE(menu, nullptr);
    NewChapterGuestGateWidget* gate = menu->chapterQuestWidget;
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->isVisible());
    test::receive("ebpqr", R"({"battle_pass":{"level":2,"exp":0,"exp_max":100},"battle_pass_status":1})");
    frames(2);
    ASSERT_TRUE(gate->isVisible());
    socket->takeSent();

    tapOn(ui_get_child_widget(gate, "Panel_1"));
    seconds(0.5f);
    EXPECT_EQ(countSent("gcql"), 1);
    auto* window = dynamic_cast<NewChapterQuestMainWindow*>(main->find(ScreenId::NewChapterQuestMainWindow));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindowShowing());
}

// A finished errand tells what it was and lists what it brought in a panel of three eighths of the screen; each of
// its two buttons closes the pop-up.
TEST_F(ChapterScreensTest, AFinishedErrandShowsItsNoticeAndRewardsAndEitherButtonClosesIt) {
    BuildingDataManager::getInstance()->addBuildings({ValueMap{{"id", 1}, {"itemid", 100000}, {"level", 5}}});
    test::receive("egcmei", R"({"list":[{"event_id":1,"event_status":2,"reward_content":{"rss":{"600001":500}}}]})");
    const auto row = CityMiniEventConfig::getCityMiniEventConfig(1);
    ASSERT_NE(row, nullptr);
    for (const char* button : {"Button_bt", "Button_21"}) {
        WindowController::getInstance()->showWindowInMiddle(CityMiniEventRewardWindow::create(1));
        auto* window = popup<CityMiniEventRewardWindow>();
        ASSERT_NE(window, nullptr);
        engine::Widget* info = window->getInfoPanel();
        engine::Widget* rewards = window->getRewardPanel();
        ASSERT_NE(info, nullptr);
        ASSERT_NE(rewards, nullptr);
        const auto* title = ui_get_child_text(info, "Label_top");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), tr(row->getNameDone()));
        EXPECT_FALSE(ui_get_child_widget(ui_get_child_widget(info, "Panel_3"), "Image_kuang")->isVisible());
        EXPECT_EQ(rewards->getContentSize().height,
                  static_cast<float>(static_cast<int32_t>(0.375f * main->getContentSize().height)));
        BuildingUpdateRewardItemsWidget* list = nullptr;
        for (engine::Node* child : rewards->getChildren()) {
            if (auto* found = dynamic_cast<BuildingUpdateRewardItemsWidget*>(child)) list = found;
        }
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->numberOfCellsInTableView(nullptr), 1);
        seconds(2.5f);
        tapOn(ui_get_child_widget(button == std::string("Button_21") ? info : rewards, button));
        frames(2);
        EXPECT_EQ(popup<CityMiniEventRewardWindow>(), nullptr) << button;
    }
}

TEST_F(ChapterScreensTest, AnErrandPopUpWithNothingToShowClosesItself) {
    WindowController::getInstance()->showWindowInMiddle(CityMiniEventRewardWindow::create(999));
    ASSERT_NE(popup<CityMiniEventRewardWindow>(), nullptr);
    EXPECT_EQ(popup<CityMiniEventRewardWindow>()->getRewardPanel(), nullptr);
    frames(3);
    EXPECT_EQ(popup<CityMiniEventRewardWindow>(), nullptr);
}

TEST_F(ChapterScreensTest, TheRewardsPopUpWaitsThroughAChangeThatCarriesNoRewards) {
    ChapterQuestRewardsWindow* window = ChapterQuestRewardsWindow::create();
    ASSERT_NE(window, nullptr);
    main->addChild(window);
    EXPECT_TRUE(window->isWaiting());
    notify(note::kChapterQuestDataChange);
    frames(1);
    EXPECT_TRUE(window->isWaiting()) << "a change without an object hands over no rewards";
    notify(note::kChapterQuestDataChange, ValueMap{{"reward", ValueMap{{"wood", 100}}}});
    frames(1);
    EXPECT_FALSE(window->isWaiting());
    window->removeFromParent();
}

}  // namespace
