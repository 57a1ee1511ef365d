/*
 * Drives the event entrance screens through a real main scene: server replies are fed in as JSON,
 * frames are run, and the widgets, rows and sent requests are then read back. The fixture adds the
 * scene and throws away the requests its start-up sent, so a test counts only its own. openList
 * shows the entrance layer, delivers an "egei" reply and hands back the list built from it; the
 * reward test uses the same call just to load event 101. Frames must run between a reply and the
 * checks on the widgets it changes.
 */
#include <string>
#include <vector>

#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/View/Event/Entrance/NewEventEntranceLayer.h"
#include "Classes/View/Event/Entrance/NewEventEntranceListView.h"
#include "Classes/View/Event/EventRewardReachWindowWidget.h"
#include "Classes/View/Event/History/NewEventHistoryLayer.h"
#include "Classes/View/Event/NewEventRewardScrollLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

// The way into the events: their list, the past events and the windows of their rewards.
namespace {

// Builds the JSON of one running event. The schedule number serves as event id, schedule id and
// name ("E101"), so a row can be traced back to its event by its tag. The score of 150 and the
// three targets, three stage rewards and three rank bands are the same for each event, and the
// numbers expected in the tests below are worked out from them. The group name goes into the text
// unescaped, so it must hold no quotes or backslashes.
std::string entranceEvent(int32_t schedule, int32_t order, int32_t groupOrder, const std::string& group) {
    return R"({"event_id": )" + std::to_string(schedule) + R"(, "schedule_id": )" + std::to_string(schedule) +
           R"(, "status": 3, "starttime": 0, "endtime": 4102444800, "name": "E)" + std::to_string(schedule) +
           R"(", "order": )" + std::to_string(order) + R"(, "group_order": )" + std::to_string(groupOrder) +
           R"(, "group_name": ")" + group + R"(", "my_score": 150, "target_solo": [100, 200, 300],
             "reward_solo": [{"rss": {"600001": 10}}, {"rss": {"600002": 20}}, {"rss": {"600003": 30}}],
             "rank_reward_solo": [{"min": 1, "max": 3, "reward_content": {"rss": {"600001": 5}}},
                                  {"min": 4, "max": 10, "reward_content": {"rss": {"600001": 3, "600002": 1}}},
                                  {"min": 11, "max": 50, "reward_content": {"rss": {"600001": 1}}}]})";
}

// Half the content size is a point in the node's own space; converting it gives the world position
// that a touch carries.
engine::Vec2 entranceMiddleOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

class EventEntranceTest : public test::GameViewTest {
protected:
    EventEntranceTest() {
        main = add(MainScene::create());
        frames(1);
        // Requests sent while the scene came up are dropped here, so that they don't enter the
        // counts of a test.
        socket->takeSent();
    }
    ~EventEntranceTest() override {
        main->removeFromParent();
        // One more frame runs after the scene is taken out, before the base fixture is torn down.
        frames(1);
    }
    // Counts the requests of one command since the last call. Taking them empties the queue, so
    // requests of other commands are lost too and a second call straight after gives 0.
    int32_t sent(const std::string& command) {
        int32_t count = 0;
        for (auto& request : socket->takeSent()) count += request.getCommand() == command;
        return count;
    }
    // The screen is shown first and gets its data afterwards. Both arguments are put between
    // square brackets as they are: several events must be joined with commas, and no coming events
    // gives an empty array.
    NewEventEntranceListView* openList(const std::string& events, const std::string& coming = "") {
        NewEventEntranceLayer* screen = main->getNewEventEntranceLayer();
        main->showNewEventEntranceLayer();
        frames(1);
        test::receive("egei", R"({"event_info": [)" + events + R"(], "new_coming_event_info": [)" + coming + "]}");
        frames(1);
        return screen->getListView();
    }

    /// A tap on the widget, as the list takes it.
    static bool tapOn(NewEventEntranceListView* list, const engine::Node* target) {
        // The touch goes straight to the list's onClick and not through the scene's touch
        // handling, so the result tells whether the list itself took it.
        const engine::Ref<engine::Touch> touch = engine::makeRef<engine::Touch>(entranceMiddleOf(target));
        return list->onClick(touch.get());
    }

    // Set by the constructor and taken out of the scene by the destructor, so a test must leave it
    // in place.
    MainScene* main = nullptr;
};

TEST_F(EventEntranceTest, GroupsComeInOrderFoldApartAndEventsThatComeLaterGetTheirRows) {
    // The events arrive in neither group order nor row order, so the order checked below must come
    // from sorting. Small has group order 5 and Big 9; 103 and 104 share order 1, which leaves the
    // schedule id to decide between them.
    NewEventEntranceListView* list =
        openList(entranceEvent(101, 1, 5, "Small") + "," + entranceEvent(102, 3, 5, "Small") + "," +
                 entranceEvent(103, 1, 9, "Big") + "," + entranceEvent(104, 1, 9, "Big"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getGroups().size(), 2U);
    // The higher group first; within a group the higher order, then the higher schedule id.
    EXPECT_EQ(list->getGroups()[0][1]->getTag(), 104);
    // Index 0 of a group is its heading row, the one tapped below to fold it; the events start at
    // index 1.
    EXPECT_EQ(list->getGroups()[0][2]->getTag(), 103);
    EXPECT_EQ(list->getGroups()[1][1]->getTag(), 102);
    // 150 of 100, 200, 300: half the bar; marks at 205 and 410, the first reached.
    engine::Widget* scored = list->getGroups()[1][1];
    EXPECT_EQ(ui_get_child_text(scored, "Label_point")->getString(), "Points: 150");
    // Time passes before the bar is read, so that the check meets the value it settles on.
    seconds(0.6f);
    const auto* bar = dynamic_cast<engine::LoadingBar*>(ui_get_child_widget(scored, "ProgressBar_1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 50);
    std::vector<std::pair<float, bool>> marks;
    // The panel holds other children besides the marks, so they are picked by name. There are two
    // marks for three targets: the last target has none.
    for (engine::Node* node : ui_get_child_widget(scored, "Panel_Progress")->getChildren()) {
        auto* mark = dynamic_cast<engine::Widget*>(node);
        if (mark && mark->getName() == "entranceStageMark")
            marks.emplace_back(mark->getPositionX(), ui_is_visible(mark, "Image_red"));
    }
    EXPECT_THAT(marks, testing::ElementsAre(testing::Pair(205, true), testing::Pair(410, false)));

    // Two groups folded: the height counts the rows of both.
    const float open = list->getActualHeight();
    engine::Widget* big = list->getGroups()[0][0];
    engine::Widget* small = list->getGroups()[1][0];
    // The height of the second heading is kept while both groups are open, to compare with after
    // folding and unfolding.
    const float smallY = small->getPositionY();
    EXPECT_TRUE(tapOn(list, big));
    EXPECT_TRUE(tapOn(list, small));
    // Each group hides its two event rows and keeps its heading: 2 + 2 = 4.
    EXPECT_EQ(list->getCollapsedRowCount(), 4U);
    EXPECT_FALSE(list->getGroups()[1][1]->isVisible());
    // With Big's two rows gone, the heading below them moves up, which is a greater y.
    EXPECT_GT(small->getPositionY(), smallY);
    // Opening Big again leaves only Small's two rows folded and puts Small's heading back where it
    // stood, although Small itself is still folded.
    EXPECT_TRUE(tapOn(list, big));
    EXPECT_EQ(list->getCollapsedRowCount(), 2U);
    EXPECT_FLOAT_EQ(small->getPositionY(), smallY);
    EXPECT_LE(list->getActualHeight(), open);

    // An event announced later gets its row; one a month away counts its days in full.
    const int64_t inThirtyDays = server_timestamp() / 1000 + 30 * 86400;
    const std::string coming = R"({"event_id": 7, "schedule_id": 7, "status": 1, "name": "Later", "starttime": )" +
                               std::to_string(inThirtyDays) + "}";
    // The second reply names only event 101 among the running ones. One running row is expected
    // afterwards, so a reply replaces the former list and does not add to it.
    test::receive("egei", R"({"event_info": [)" + entranceEvent(101, 1, 5, "Small") + R"(],
        "new_coming_event_info": [)" +
                              coming + "]}");
    frames(2);
    ASSERT_EQ(list->getRunningRows().size(), 1U);
    ASSERT_EQ(list->getComingRows().size(), 1U);
    const std::string countdown = ui_get_child_text(list->getComingRows()[0], "Label_time")->getString();
    // Time may pass between working out the start and drawing the label, so just under 30 days,
    // worded as 29d, is right as well.
    EXPECT_TRUE(countdown.starts_with("29d") || countdown.starts_with("30d")) << countdown;
}

TEST_F(EventEntranceTest, TheHistoryAsksOnceAtATimeAndACellChangingKindKeepsNothingOfTheLast) {
    main->showEventHistoryLayer();
    frames(1);
    NewEventEntranceLayer* screen = main->getNewEventEntranceLayer();
    ASSERT_NE(screen->getHistoryView(), nullptr);
    EXPECT_TRUE(screen->getHistoryTab()->isBright());
    screen->getHistoryView()->updateHistoryLayer();
    // Opening the history and the explicit update make two loads, but the second finds the first
    // still waiting: one request in all. The request is "geh", while its reply and its refusal
    // carry "egeh".
    EXPECT_EQ(sent("geh"), 1);
    // Its refusal ends the wait: the next load asks again.
    notify("logic_error_message", ValueMap{{"cmd", "egeh"}});
    frames(1);
    screen->getHistoryView()->updateHistoryLayer();
    EXPECT_EQ(sent("geh"), 1);
    test::receive("egeh", R"({"list": [
        {"id": 9, "name": "Hunt", "starttime": 100, "endtime": 200,
         "user_rank_data": [{"rank": 2, "server_id": 42, "a_shortname": "ABC", "name": "Lee"}],
         "camp_rank_data": [{"rank": 1, "camp_id": 1}]},
        {"id": 8, "name": "Quiet", "starttime": 10, "endtime": 20}]})");
    frames(2);
    NewEventHistoryTableViewLayer* table = screen->getHistoryView()->getTable();
    ASSERT_NE(table, nullptr);
    const auto& rows = table->getRows();
    // Header, camps and their row, lords and their row; then the header of the event without standings.
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[1].titleKey, "2000710");
    // The rows run: 0 the header of Hunt, 1 the camps' title, 2 the camp, 3 the lords' title, 4
    // the lord, 5 the header of Quiet. The alliance tag is joined to the name without a space
    // here.
    EXPECT_EQ(rows[4].displayName(), "(ABC)Lee");
    EXPECT_TRUE(rows[5].standing.empty());

    // One cell widget is filled with three kinds of row in turn, as happens when a table reuses
    // its cells. After each change the slot of the former kind must be null, or its content would
    // show through the new one.
    auto* body = NewEventHistoryTableViewWidget::create();
    ASSERT_NE(body, nullptr);
    add(body);
    body->updateCell(rows[4]);
    ASSERT_NE(body->getStandingSlot(), nullptr);
    EXPECT_EQ(ui_get_child_text(body->getStandingSlot(), "Label_1")->getString(), "(ABC)Lee");
    EXPECT_EQ(ui_get_child_text(body->getStandingSlot(), "Label_2")->getString(), "Kingdom #42");
    body->updateCell(rows[1]);
    EXPECT_NE(body->getSectionSlot(), nullptr);
    EXPECT_EQ(body->getStandingSlot(), nullptr);
    body->updateCell(rows[5]);
    EXPECT_EQ(body->getSectionSlot(), nullptr);
    EXPECT_NE(body->getHeaderSlot(), nullptr);
    body->removeFromParent();
}

TEST_F(EventEntranceTest, RewardListsShowTheirBandsAndStagesWithinTheirLists) {
    openList(entranceEvent(101, 1, 0, ""));
    auto* all = NewEventRewardScrollLayer::createRewardLayer(kRewardAllRanks);
    ASSERT_NE(all, nullptr);
    add(all);
    all->setScheduleId(101);
    // The schedule id has to be set before this call, which looks up the rewards of that event.
    all->updateScrollLayer();
    // Three bands, the second with two entries: 90 + 140 + 90 and a gap of 10 after each.
    EXPECT_FLOAT_EQ(all->getCursor(), NewEventAllRankRewardScrollLayer::kHeight - 2 - 350);
    all->removeFromParent();
    // A mode outside the known ones gives null instead of a layer, so callers have to check the
    // result.
    EXPECT_EQ(NewEventRewardScrollLayer::createRewardLayer(static_cast<RewardScrollMode>(9)), nullptr);

    // Stages reached beyond the list end it there.
    auto* stages = NewEventRewardScrollLayer::createRewardLayer(kRewardStages);
    ASSERT_NE(stages, nullptr);
    add(stages);
    stages->setScheduleId(101);
    // Stages count from 0, so with three of them 3 is out of range. The valid 0 behind it shows
    // that the list ends at the bad entry and does not merely skip it: only stage 1 is drawn.
    stages->setEventReachedVector(ValueVector{Value(ValueMap{{"achieve_stage", 1}}),
                                              Value(ValueMap{{"achieve_stage", 3}}),
                                              Value(ValueMap{{"achieve_stage", 0}})});
    stages->updateScrollLayer();
    // The title, one header and one entry.
    EXPECT_EQ(stages->getCopiedItems().size(), 3U);
    stages->removeFromParent();
    EXPECT_TRUE(stages->getCopiedItems().empty());

    // A pop-up of a kind without targets reads none of them.
    auto* reach = EventRewardReachWindowWidget::create();
    ASSERT_NE(reach, nullptr);
    add(reach);
    reach->showRewardReach(ValueVector{Value(ValueMap{{"schedule_id", 101}, {"show_type", 2}, {"my_score", 5}})});
    EXPECT_EQ(ui_get_child_text(reach->getBody(), "Label_13")->getString(), "");
    reach->removeFromParent();
}

}  // namespace
