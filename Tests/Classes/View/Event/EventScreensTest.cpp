/*
 * Checks the event screen from its small calculations up to whole exchanges with the server. Plain
 * tests cover the stage bar and the slider; the others open one sample event, sometimes with a few
 * fields of its JSON replaced, and then read widgets, tap buttons or count requests. A recurring
 * rule is that a waiting request blocks a second one until its answer or refusal comes. Many tests
 * also send a second reply, to see that a rebuilt page keeps its state and holds nothing twice.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Event/EventCampConfig.h"
#include "Classes/Config/Event/ScoreDesc.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/View/Event/EventStages.h"
#include "Classes/View/Event/NewEventLayer.h"
#include "Classes/View/Event/NewEventMemberLayers.h"
#include "Classes/View/Event/NewEventPaimingLayer.h"
#include "Classes/View/Event/NewEventPersonalChallengeLayer.h"
#include "Classes/View/Event/NewEventSubmitItemsWindow.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Setting/SettingOptionLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

// The event screen with its challenge and standings, the member lists and the hand-in window.
namespace {

TEST(EventStagesTest, TheBarFillsEachStageInProportion) {
    struct Case {
        std::vector<int64_t> targets;
        int64_t score;
        float percent;
    };
    // Stages have equal shares of the bar however far apart their targets lie. The start of a
    // stage is rounded down (33 and 66 for three stages), and the progress within a later stage is
    // rounded up: a score of 100 with targets 0, 200 and 400 gives 33 + ceil(100 * 100 / 600) = 33
    // + 17 = 50. In the first stage 50 * 33 / 100 = 16.5 is cut to 16. With no targets the bar is
    // full.
    const Case cases[] = {
        {{100, 200, 400}, 250, 75},  // 66 + ceil(100 * 50 / 600)
        {{100, 200, 400}, 0, 0},
        {{100, 200, 400}, 50, 16},   // 50 * 33 / 100
        {{100, 200, 400}, 100, 33},  // reaching a target fills its stage
        {{100, 200, 400}, 400, 100},
        {{100, 200, 400}, 900, 100},
        {{}, 0, 100},
        // A first target of 0 gives its whole share: no division by it.
        {{0, 200}, 0, 50},
        {{0, 200, 400}, 0, 33},
        {{0, 200, 400}, 100, 50},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(game::event::stagePercent(c.targets, c.score), c.percent)
            << c.score << " of " << c.targets.size() << " targets";
    }
}

// The slider's percent of the owned items is rounded down and then raised to at least 1: 50 of 7
// is 3.5 and gives 3, while 10 of 7 is 0.7 and would give 0 without that lower bound.
TEST(EventSubmitTest, TheSliderChoosesAtLeastOneOfTheOwnedItems) {
    EXPECT_EQ(NewEventSubmitItemsWindow::countAt(50, 7), 3);
    EXPECT_EQ(NewEventSubmitItemsWindow::countAt(10, 7), 1);
    EXPECT_EQ(NewEventSubmitItemsWindow::countAt(100, 7), 7);
    EXPECT_EQ(NewEventSubmitItemsWindow::countAt(0, 7), 1);
}

// The sample event of the tests below, whose expected numbers come from it: a score of 250 passes
// two of three targets, the stage rewards have 1, 2 and 1 entries, and one of the three ways to
// score gives no points. Some tests replace pieces of this text by searching for their exact
// spelling, so a changed space in "type_vs": 0 or "status": 3 makes the search fail and the
// replacement throw.
constexpr char kFestival[] = R"({"event_id": 1, "schedule_id": 101, "status": 3, "starttime": 0,
    "endtime": 4102444800000, "name": "Festival", "type_name": "Solo", "current_ranking": 1, "type_vs": 0,
    "my_score": 250, "target_solo": [100, 200, 400],
    "reward_solo": [{"rss": {"600001": 5000}}, {"rss": {"600002": 1000, "600003": 800}}, {"rss": {"600004": 20}}],
    "rank_reward_solo": [{"min": 1, "max": 1, "reward_content": {"rss": {"600004": 50000}}}],
    "scores": [{"id": 1, "type": 1, "name": "Gather", "point": 5, "event_num": 0, "view_type": 0, "view_param": 0},
               {"id": 2, "type": 2, "name": "Idle", "point": 0, "view_type": 0, "view_param": 0},
               {"id": 4, "type": 4, "name": "Tokens", "point": 20, "view_type": 2, "view_param": 1000140}]})";

class EventScreenTest : public test::GameViewTest {
protected:
    EventScreenTest() {
        main = add(MainScene::create());
        frames(1);
        // Requests from the start of the scene are dropped, so that later counts start from
        // nothing.
        socket->takeSent();
    }
    ~EventScreenTest() override {
        main->removeFromParent();
        frames(1);
    }
    // The data must arrive before the view is set up for it. The schedule id 101 is fixed here, so
    // an event passed in has to keep that id, whatever else is changed in it.
    NewEventLayer* openEvent(const std::string& event) {
        test::receive("egei", R"({"event_info": [)" + event + "]}");
        frames(1);
        NewEventLayer* screen = main->getNewEventLayer();
        screen->updateView4Type(101, false);
        main->showNewEventLayer();
        frames(2);
        return screen;
    }
    /// The widgets under the challenge page's content that carry this name, shown or not.
    static int32_t countNamed(engine::Node* root, const std::string& name) {
        int32_t count = 0;
        for (engine::Node* child : root->getChildren()) {
            if (child->getName() == name) ++count;
            // The search goes down through all levels, also below a child that matched; the root
            // itself is not counted.
            count += countNamed(child, name);
        }
        return count;
    }

    MainScene* main = nullptr;
};

TEST_F(EventScreenTest, TargetsAndMemberLinesAreWordedAsTheListsShowThem) {
    EXPECT_EQ(game::event::targetText(999999), "999,999");
    // From a million on the number is no longer written out in full; the test only settles that
    // the form changes, not which one is used.
    EXPECT_NE(game::event::targetText(1000000), "1,000,000");
    EXPECT_EQ(game::event::memberLine("North", 7, "ABC", "Edda"), "North: (ABC) Edda");
    EXPECT_EQ(game::event::memberLine("North", 7, "", "Edda"), "North: Edda");
    // Without a kingdom name the line falls back on the kingdom's number. The wording around the
    // number is left open, and only the digit and the ending are checked.
    const std::string numbered = game::event::memberLine("", 7, "ABC", "Edda");
    EXPECT_NE(numbered.find('7'), std::string::npos) << numbered;
    EXPECT_TRUE(numbered.ends_with(": (ABC) Edda")) << numbered;
}

TEST_F(EventScreenTest, TheChallengeShowsItsStagesAndARebuildLeavesNothingOfTheLastOne) {
    NewEventLayer* screen = openEvent(kFestival);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getTabBar(), nullptr);
    EXPECT_TRUE(screen->getTabBar()->isVisible());
    EXPECT_TRUE(screen->getChallengeTab()->isBright());
    NewEventPersonalChallengeLayer* view = screen->getChallengeView();
    ASSERT_NE(view, nullptr);
    const auto& personal = view->slotsOf(kEventPersonal);
    ASSERT_NE(personal.header, nullptr);
    // One row for each of the three targets.
    EXPECT_EQ(personal.stageRows.size(), 3U);
    ASSERT_NE(personal.rankBody, nullptr);
    // Two stage marks for three targets, the first two reached by 250.
    engine::Widget* marks = ui_get_child_widget(personal.header, "Panel_2");
    ASSERT_NE(marks, nullptr);
    std::vector<std::pair<std::string, bool>> stageMarks;
    for (engine::Node* node : marks->getChildren()) {
        // Children that are no widgets, or that carry no target label, are passed over, so only
        // the marks are collected, in the order in which they were added.
        auto* mark = dynamic_cast<engine::Widget*>(node);
        if (const engine::Text* target = mark ? ui_get_child_text(mark, "Label_txt") : nullptr)
            stageMarks.emplace_back(target->getString(), ui_is_visible(mark, "Image_red"));
    }
    EXPECT_THAT(stageMarks, testing::ElementsAre(testing::Pair("100", true), testing::Pair("200", true)));
    // Cells: one for each display entry of the stages (1 + 2 + 1) and one for the first place.
    EXPECT_EQ(view->getRewardCells().size(), 5U);
    // Only the ways with points get a row.
    EXPECT_EQ(view->getHowToRows().size(), 2U);
    // The cursor is where the layout ended. An equal value after the rebuild shows that the page
    // started again from the top and did not go on below the old content.
    const float cursor = view->getCursor();

    // The reply to the list rebuilds the page: the same widgets, once.
    test::receive("egei", R"({"event_info": [)" + std::string(kFestival) + "]}");
    frames(1);
    // The slots are asked for again, since the rebuild may have put new widgets in place of the
    // earlier ones.
    EXPECT_EQ(view->slotsOf(kEventPersonal).stageRows.size(), 3U);
    EXPECT_EQ(view->getRewardCells().size(), 5U);
    EXPECT_FLOAT_EQ(view->getCursor(), cursor);
    // This counts the widgets really in the tree, hidden ones included. The list of cells alone
    // could be right while old cells were still attached to the page.
    EXPECT_EQ(countNamed(view, "itemEvent"), 5);
}

// A way to earn points by handing in items that the player does not hold asks whether to look for them: its second
// button opens the settings, and its cross only closes it.
TEST_F(EventScreenTest, TheHandInQuestionsCrossOpensNothing) {
    NewEventLayer* screen = openEvent(kFestival);
    NewEventPersonalChallengeLayer* view = screen->getChallengeView();
    ASSERT_NE(view, nullptr);
    // The settings layer is looked for among the direct children of the main scene, not deeper.
    const auto settingsOpen = [this] {
        for (engine::Node* child : main->getChildren())
            if (dynamic_cast<SettingOptionLayer*>(child)) return true;
        return false;
    };
    // A failed ASSERT leaves only this lambda, not the test, and it compiles only because the
    // lambda returns nothing.
    const auto tapCentre = [this](const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        frames(2);
    };
    // The cross has to come first: the settings opened by the second button stay in the scene, and
    // a later check that nothing opened would find them.
    for (const bool cross : {true, false}) {
        SCOPED_TRACE(cross ? "the cross" : "the second button");
        engine::Widget* handIn = nullptr;
        // The row is looked up anew in each pass. View type 2 marks the way that hands in items,
        // here Tokens; Gather's row has type 0.
        for (const auto& row : view->getHowToRows())
            if (row.desc && row.desc->getViewType() == 2) handIn = ui_get_child_widget(row.row, "Button_22");
        ASSERT_NE(handIn, nullptr);
        tapCentre(handIn);
        const auto& windows = main->getPopupLayer()->getWindows();
        ASSERT_FALSE(windows.empty());
        // The last window in the list is the one opened latest, so the question just asked is at
        // the back.
        auto* question = dynamic_cast<CommonConfirmWindowWidget*>(windows.back());
        ASSERT_NE(question, nullptr);
        tapCentre(cross ? ui_get_child_widget(question, "Button_close") : question->getCancelButton());
        EXPECT_EQ(settingsOpen(), !cross);
    }
}

TEST_F(EventScreenTest, AChosenCampKeepsEveryCampButtonSpentUntilItsAnswer) {
    // Both camps have to be released and have a config entry before the event is opened, as the
    // page is built from them.
    ConfigManager::getInstance()->setGroupVsReleaseIds({Value(1), Value(2)});
    for (const int32_t camp : {1, 2}) EventCampConfig::addEventCampConfig({{"id", camp}, {"name", "camp_name"}});
    std::string camps = kFestival;
    // The number 12 is the length of the text searched for, so exactly that field is replaced.
    // Camp id 0 stands for a player who has not chosen yet.
    camps.replace(camps.find(R"("type_vs": 0)"), 12, R"("type_vs": 2, "group_vs": [1, 2], "camp_id": 0)");
    NewEventLayer* screen = openEvent(camps);
    NewEventPersonalChallengeLayer* view = screen->getChallengeView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getCampRows().size(), 2U);
    // Taps the button of a camp and confirms the question that follows. It returns false when no
    // question appears, which is how a spent button shows itself; the first question must have
    // closed by then, or it would be taken for a new one.
    const auto join = [this, view](size_t index) {
        engine::Widget* button = ui_get_child_widget(view->getCampRows()[index], "Button_8");
        tap(button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2}));
        frames(2);
        const auto& windows = main->getPopupLayer()->getWindows();
        auto* question = windows.empty() ? nullptr : dynamic_cast<CommonConfirmWindowWidget*>(windows.back());
        if (!question) return false;
        engine::Widget* yes = question->getConfirmButton();
        tap(yes->convertToWorldSpace({yes->getContentSize().width / 2, yes->getContentSize().height / 2}));
        frames(2);
        return true;
    };
    // The rows are read from the view at each call, so the result also holds after a refresh has
    // rebuilt them.
    const auto buttonsLit = [view] {
        std::vector<bool> lit;
        for (engine::Widget* row : view->getCampRows()) lit.push_back(ui_get_child_widget(row, "Button_8")->isBright());
        return lit;
    };
    // Counting takes the requests out of the queue, so each call tells only what was sent since
    // the one before.
    const auto choices = [this] {
        return std::ranges::count_if(socket->takeSent(),
                                     [](const auto& request) { return request.getCommand() == "geca"; });
    };
    EXPECT_EQ(buttonsLit(), (std::vector<bool>{true, true}));
    ASSERT_TRUE(join(0));
    EXPECT_EQ(choices(), 1);
    // One change of camp at a time: every camp's button is spent while it waits, also through a refresh.
    EXPECT_EQ(buttonsLit(), (std::vector<bool>{false, false}));
    // The refreshed event still says camp id 0, so the data alone would light the buttons again;
    // what keeps them spent is the choice still waiting.
    test::receive("egei", R"({"event_info": [)" + camps + "]}");
    frames(1);
    EXPECT_EQ(buttonsLit(), (std::vector<bool>{false, false}));
    // No question comes up for the other camp, and so no request goes out either.
    EXPECT_FALSE(join(1));
    EXPECT_EQ(choices(), 0);
    // Its refusal gives them back, and the next choice goes.
    test::refuse("geca");
    frames(2);
    EXPECT_EQ(buttonsLit(), (std::vector<bool>{true, true}));
    ASSERT_TRUE(join(1));
    EXPECT_EQ(choices(), 1);
}

// The explanation above the camps stands alone in its row: no camp's picture or name lies over its words.
TEST_F(EventScreenTest, TheCampsExplanationShowsNoPictureOverItsText) {
    ConfigManager::getInstance()->setGroupVsReleaseIds({Value(1), Value(2)});
    for (const int32_t camp : {1, 2}) EventCampConfig::addEventCampConfig({{"id", camp}, {"name", "camp_name"}});
    std::string camps = kFestival;
    camps.replace(camps.find(R"("type_vs": 0)"), 12, R"("type_vs": 2, "group_vs": [1, 2], "camp_id": 0)");
    NewEventPersonalChallengeLayer* view = openEvent(camps)->getChallengeView();
    ASSERT_NE(view, nullptr);
    std::vector<engine::Widget*> explanations;
    // A lambda cannot name itself, so it is passed to itself as an argument to walk the whole
    // tree.
    const auto search = [&](auto& self, engine::Node* node) -> void {
        for (engine::Node* child : node->getChildren()) {
            // The visible explanation label identifies its row, which is its parent. Rows that
            // hold the same label hidden are left out, and exactly one must remain.
            if (child->getName() == "Label_10" && child->isVisibleInTree())
                explanations.push_back(dynamic_cast<engine::Widget*>(child->getParent()));
            self(self, child);
        }
    };
    search(search, view);
    ASSERT_EQ(explanations.size(), 1U);
    for (const char* part : {"Image_icon", "Label_name"}) {
        const engine::Widget* shown = ui_get_child_widget(explanations.front(), part);
        // The part has to exist and be hidden; a missing widget fails as well, so a renamed one
        // cannot pass unnoticed.
        EXPECT_TRUE(shown && !shown->isVisibleInTree()) << part;
    }
    // The camps' own rows still show theirs.
    for (engine::Widget* row : view->getCampRows())
        EXPECT_TRUE(ui_get_child_widget(row, "Image_icon")->isVisibleInTree());
}

TEST_F(EventScreenTest, AnEventBeingSettledShowsOnlyItsStateLines) {
    std::string settled = kFestival;
    // 11 is the length of the text being replaced. Status 6 is the only difference from the sample
    // event, so the stages and targets are still in the data and it is the status that keeps them
    // off the page.
    settled.replace(settled.find(R"("status": 3)"), 11, R"("status": 6)");
    NewEventLayer* screen = openEvent(settled);
    NewEventPersonalChallengeLayer* view = screen->getChallengeView();
    ASSERT_NE(view, nullptr);
    // The header is not built at all, whereas the countdown exists and is merely hidden.
    EXPECT_EQ(view->slotsOf(kEventPersonal).header, nullptr);
    ASSERT_NE(view->getStatusLine(), nullptr);
    EXPECT_TRUE(view->getStatusLine()->isVisible());
    EXPECT_FALSE(view->getStatusCountdown()->isVisible());
}

TEST_F(EventScreenTest, TheRankingTabAsksOnceAndAFailedRequestFreesIt) {
    NewEventLayer* screen = openEvent(kFestival);
    // Opening the event may have sent requests of its own; they are cleared before the ranking's
    // are counted.
    socket->takeSent();
    screen->showPaimingView(101);
    screen->showPaimingView(101);
    frames(1);
    EXPECT_EQ(sent("gker").size(), 1U);
    EXPECT_TRUE(screen->getRankingTab()->isBright());
    // Its refusal ends the wait, another's does not: the next opening asks again.
    notify("logic_error_message", ValueMap{{"cmd", "egeh"}});
    frames(1);
    screen->showPaimingView(101);
    frames(1);
    EXPECT_TRUE(sent("gker").empty());
    notify("logic_error_message", ValueMap{{"cmd", "egker"}});
    frames(1);
    screen->showPaimingView(101);
    frames(1);
    EXPECT_EQ(sent("gker").size(), 1U);
    test::receive("egker", R"({"kingdom_rank_data": [{"rank": 1, "server_id": 1, "score": 900}],
        "user_rank_data": [{"rank": 4, "server_id": 1, "score": 50, "alliance_shortname": "", "nickname": "Edda"}]})");
    frames(1);
    NewEventPaimingScrollView* body = screen->getPaimingView()->getBody();
    ASSERT_NE(body, nullptr);
    // Two titles and a row under each.
    ASSERT_EQ(body->getPlaced().size(), 4U);
    // The placed widgets are, in order, the kingdoms' title, the kingdom, the lords' title and the
    // lord, so index 3 is the lord's row.
    const engine::Text* name = ui_get_child_text(body->getPlaced()[3], "Label_1");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Edda");
    const engine::Text* place = ui_get_child_text(body->getPlaced()[3], "Label_mc");
    ASSERT_NE(place, nullptr);
    // The place shown is the rank from the reply, 4, and not the position in the list, which would
    // be 1.
    EXPECT_EQ(place->getString(), "4");
}

// The kingdoms' list comes a moment after the login: a page opened before it lists the kingdoms taking part once it
// comes, those that the list holds, in the event's order.
TEST_F(EventScreenTest, TheKingdomsTakingPartShowOnceTheKingdomsListComes) {
    // The kingdoms' list is emptied first, so that the page really opens before the list is there,
    // even if an earlier test has filled it.
    WorldDataManager::getInstance()->resetAllData();
    std::string ofKingdoms = kFestival;
    // Type 1 sets kingdoms against each other. Kingdoms 1 and 3 take part; the list below also
    // holds 5, which must not get a row.
    ofKingdoms.replace(ofKingdoms.find(R"("type_vs": 0)"), 12, R"("type_vs": 1, "kingdoms": [1, 3])");
    NewEventPersonalChallengeLayer* view = openEvent(ofKingdoms)->getChallengeView();
    ASSERT_NE(view, nullptr);
    // Each shown row: the kingdom's name and its king.
    const auto kingdomRows = [view] {
        std::vector<std::pair<std::string, std::string>> rows;
        // The function is held under a name so that it can call itself. It captures itself by
        // reference, which is fine as it runs only within this call.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                const auto* kingdom = dynamic_cast<engine::Text*>(child);
                if (kingdom && kingdom->getName() == "Label_kd" && kingdom->isVisibleInTree()) {
                    rows.emplace_back(kingdom->getString(),
                                      ui_get_child_text(static_cast<engine::Widget*>(node), "Label_name")->getString());
                }
                walk(child);
            }
        };
        walk(view);
        return rows;
    };
    // The title is there from the start, even while there are no rows to put under it.
    ASSERT_NE(view->getKingdomTitle(), nullptr);
    EXPECT_TRUE(kingdomRows().empty());

    test::receive("egsl", R"({"list": [{"id": 1, "name": "", "kingdom_nickname": "Edda",
        "kingdom_alliance_shortname": "ABC"}, {"id": 3, "name": "North"}, {"id": 5, "name": "South"}]})");
    frames(1);
    // Kingdom 1 has no name and is called by its number; kingdom 3 has a name but no king's data,
    // so its line says that there is no king yet.
    EXPECT_THAT(kingdomRows(), testing::ElementsAre(testing::Pair("Kingdom #1", "King: (ABC)Edda"),
                                                    testing::Pair("North", "No king yet")));
}

TEST_F(EventScreenTest, TheKingdomListPagesOnFromItsLastRow) {
    // Members left from an earlier test would change both the rows and the point from which the
    // list pages on.
    EventDataManager::getInstance()->resetKingdomMembersInfo();
    NewEventAllianceMemberLayer* page = main->getNewEventAllianceMemberLayer();
    page->updateAllianceMember(kEventKingdom, 101);
    // The repeated call falls into the wait for the first, so a single request is expected below.
    page->updateAllianceMember(kEventKingdom, 101);
    main->showNewEventAllianceMemberLayer();
    frames(1);
    const auto first = sent("gkem");
    ASSERT_EQ(first.size(), 1U);
    std::string rows;
    // Twenty members, u0 to u19, with scores falling from 1000 to 981. The last id matters, as the
    // next page is asked for from there.
    for (int32_t i = 0; i < 20; ++i) {
        rows += (i ? "," : "") + std::string(R"({"id": "u)") + std::to_string(i) + R"(", "nickname": "Lord )" +
                std::to_string(i) + R"(", "score": )" + std::to_string(1000 - i) + "}";
    }
    test::receive("egkem", R"({"kingdom_member_score": [)" + rows + R"(], "kingdom_member_score_next": true})");
    frames(2);
    NewEventAllianceMemberTableViewLayer* list = page->getList();
    ASSERT_NE(list, nullptr);
    // 20 members and one more row for the button that loads the next page, since the reply says
    // that there is one.
    EXPECT_EQ(list->numberOfCellsInTableView(nullptr), 21);
    const auto marked = NewEventAllianceMemberTableViewLayer::kingdomRows();
    ASSERT_EQ(marked.size(), 21U);
    // The button's row is an ordinary member record at the end, known only by this nickname. The
    // id kept for paging is still that of the last real member.
    EXPECT_EQ(marked.back().getNickname(), "nextpage");
    EXPECT_EQ(EventDataManager::getInstance()->getKingdomMemberLastone(), "u19");

    // The last page holds no button row.
    test::receive("egkem", R"({"kingdom_member_score": [{"id": "u20", "nickname": "Last", "score": 5}],
        "kingdom_member_score_next": false})");
    frames(1);
    // A page takes the place of the one before: one row is left, not 21 or 22.
    EXPECT_EQ(list->numberOfCellsInTableView(nullptr), 1);
}

TEST_F(EventScreenTest, HandingInSendsTheChosenCountAndTellsTheEntranceList) {
    auto desc =
        makeRecord<ScoreDesc>(RapidJSONUtil::getValueFromJsonString(
                                  R"({"id": 4, "name": "Tokens", "point": 20, "view_type": 2, "view_param": 1000140})")
                                  .asValueMap());
    NewEventSubmitItemsWindow* window = NewEventSubmitItemsWindow::create();
    ASSERT_NE(window, nullptr);
    add(window);
    window->setData(desc, 7);
    // The window starts with all the owned items chosen.
    EXPECT_EQ(window->getSubmitCount(), 7);
    window->setSubmitCount(3);
    const engine::Text* text = ui_get_child_text(window, "Label_18");
    ASSERT_NE(text, nullptr);
    // Three items at 20 points each make 60, so the text has to follow the new count.
    EXPECT_NE(text->getString().find("60"), std::string::npos) << text->getString();
    // The name comes from the item that view_param refers to, not from the name "Tokens" in the
    // description.
    EXPECT_EQ(window->getItemName(), "Festival Token");

    int32_t refreshes = 0;
    engine::Node watcher;
    // The observer writes to the counter by reference, so the counter is declared before the
    // watcher and outlives it.
    observe(&watcher, note::REFRESH_ISCAN_UPDATE_SCROL, [&refreshes](engine::Payload) { ++refreshes; });
    // The window is told which notification to send after a hand-in; here it is the one being
    // watched.
    window->setFromView(note::REFRESH_ISCAN_UPDATE_SCROL);
    const auto middle = [](engine::Widget* widget) {
        return widget->convertToWorldSpace({widget->getContentSize().width / 2, widget->getContentSize().height / 2});
    };
    frames(1);
    socket->takeSent();
    // Both panels hold a button named "Button_1", so the panel has to be found first: Panel_a
    // cancels and Panel_b confirms.
    engine::Widget* cancel = ui_get_child_widget(ui_get_child_widget(window, "Panel_a"), "Button_1");
    ASSERT_NE(cancel, nullptr);
    // The tap on cancel is taken as well, but it neither uses an item nor tells the list.
    EXPECT_TRUE(window->onClickAndClose(engine::makeRef<engine::Touch>(middle(cancel)).get()));
    EXPECT_TRUE(sent("ui").empty());
    EXPECT_EQ(refreshes, 0);

    engine::Widget* confirm = ui_get_child_widget(ui_get_child_widget(window, "Panel_b"), "Button_1");
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(window->onClickAndClose(engine::makeRef<engine::Touch>(middle(confirm)).get()));
    const auto used = sent("ui");
    ASSERT_EQ(used.size(), 1U);
    EXPECT_EQ(used[0].getParams().at("item_id").asInt(), 1000140);
    // The count sent is the chosen 3, not the 7 owned.
    EXPECT_EQ(used[0].getParams().at("item_nums").asInt(), 3);
    EXPECT_EQ(refreshes, 1);

    // Opened from elsewhere, it tells nobody.
    test::answered("ui");
    window->setFromView("");
    EXPECT_TRUE(window->onClickAndClose(engine::makeRef<engine::Touch>(middle(confirm)).get()));
    // The items are still handed in; only the notification is left out, so the counter stays at 1.
    EXPECT_EQ(sent("ui").size(), 1U);
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
