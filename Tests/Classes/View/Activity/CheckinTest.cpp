/*
 * Runs the check-in screen inside a main scene and compares what its widgets show, and what leaves
 * through the fixture's socket, with three configured calendars. Some tests hand records straight
 * to the stage rules; the others open the screen, answer its "gc" request with an "egc" reply and
 * tap its buttons. A claim goes out as "car" and is answered by "ecar", while "ecu" reports an
 * unlock. The ids, stages and reward counts in the JSON replies have to agree with the calendars
 * that the fixture adds to the config table. Frames are run between an action and its check to let
 * the screen catch up.
 */
#include <gmock/gmock.h>

#include "Classes/Config/CheckinConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/CheckinData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/View/Activity/Checkin/CheckinInfoWidget.h"
#include "Classes/View/Activity/Checkin/CheckinLayer.h"
#include "Classes/View/Activity/Checkin/CheckinStages.h"
#include "Classes/View/Activity/Checkin/CheckinTableViewLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

using game::checkin::StageState;
using Shows = StageState::Shows;
using testing::ElementsAre;

// These ids link the config rows added by the fixture to the "calendar_id" values in the JSON
// replies, where they are typed out as plain numbers. Changing one here means changing those
// strings as well.
constexpr int32_t kDayCalendar = 9801;
constexpr int32_t kDateCalendar = 9802;
constexpr int32_t kLockedCalendar = 9803;
constexpr int64_t kDayMs = 86'400'000;

std::string checkinText(engine::Widget* root, const char* name) {
    const engine::Text* text = ui_get_child_text(root, name);
    return text ? text->getString() : "<none>";
}

// GoogleTest creates a new fixture object for each test, so the calendars, the scene and the hint
// flag are set again before every test body.
class CheckinTest : public test::GameViewTest {
protected:
    CheckinTest() {
        // The stages of this calendar are counts of days, and the last entry of "para" is the
        // final stage. The jump from 4 to 7 keeps the final stage's id apart from its position: it
        // is the fifth entry, and the replies carry five rewards to match.
        CheckinConfig::table().add({{"id", kDayCalendar},
                                    {"type", 1},
                                    {"order", 1},
                                    {"para", std::string("1|2|3|4|7")},
                                    {"name", "calendar_day"},
                                    {"des", "calendar_day_des"}});
        // Here the stages are dates packed into one integer as year, month and day. The list
        // crosses the leap day of 2024, and the gap before 20240310 provides a date that is
        // neither today nor tomorrow when today is 1 March.
        CheckinConfig::table().add({{"id", kDateCalendar},
                                    {"type", 3},
                                    {"order", 2},
                                    {"para", std::string("20240229|20240301|20240302|20240310")}});
        // The replies start this calendar with "start_time" 0, which makes it the one whose page
        // shows the unlock button until an "ecu" reply changes that.
        CheckinConfig::table().add({{"id", kLockedCalendar},
                                    {"type", 2},
                                    {"order", 3},
                                    {"para", std::string("1|2|5")},
                                    {"item", std::string("1000130;1")}});
        ConfigManager::getInstance()->setCheckinReleaseIds(
            ValueVector{Value(kDayCalendar), Value(kDateCalendar), Value(kLockedCalendar)});
        // The swipe hint, which takes the taps while it shows, has been seen.
        LocalDataManager::getInstance()->setCheckinFlag(true);
        main = add(MainScene::create());
        frames(1);
        // Discards whatever the scene sent while starting, so that later checks of the socket see
        // what the test itself caused.
        socket->takeSent();
    }
    // This runs before the base fixture's destructor, so the scene leaves, and one more frame
    // passes, while the base part still exists.
    ~CheckinTest() override {
        main->removeFromParent();
        frames(1);
    }

    // Returns the record by value, so a test owns its copy and can refer to it for its whole
    // length, as the case table below does.
    static CheckinData calendar(const ValueMap& fields) { return *makeRecord<CheckinData>(fields); }
    // The config lookup is dereferenced unchecked, so the id must be one that the constructor
    // added. Whether the stage is final is the caller's word and not worked out from the stage,
    // which lets stage 2 be tried both as an ordinary and as a final stage.
    static StageState stateOf(const CheckinData& data, int32_t id, int32_t stage, bool isFinal = false) {
        return game::checkin::stageState(data, *CheckinConfig::getCheckinConfig(id), stage, isFinal);
    }

    /// Opens the screen and answers its request with these calendars.
    CheckinLayer* open(const std::string& calendars) {
        UIManager::getInstance()->showCheckinLayer();
        frames(3);
        auto* layer = dynamic_cast<CheckinLayer*>(main->find(ScreenId::CheckinLayer));
        // Checked before the reply is fed in, so a screen that never asks is reported here. EXPECT
        // is needed because ASSERT cannot leave a function that returns a value; the test
        // therefore goes on, and callers assert that the returned layer is not null.
        EXPECT_THAT(takeCommands(), testing::Contains("gc"));
        test::receive("egc", R"({"calendar_list":)" + calendars + "}");
        // Pages tell through isBuilt() whether they are ready; the tests that look inside them
        // count on these frames being enough.
        frames(5);
        return layer;
    }
    // Taps the centre of the node, so one of 100 by 40 is hit at its local point (50, 20). The tap
    // is a position on the screen, which means that something lying on top can take it. A null
    // node ends this helper alone, not the calling test.
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        frames(1);
    }
    // Takes what was sent since the last take and keeps the "car" commands. The queue is emptied
    // by this, so a second call reports new claims only.
    std::vector<std::string> claims() {
        std::vector<std::string> sent;
        for (const auto& request : socket->takeSent()) {
            if (request.getCommand() == "car") sent.push_back(request.getCommand());
        }
        return sent;
    }

    MainScene* main = nullptr;
};

/// Today is 1 March 2024: two days counted, stage 1 claimed and stage 2 reached.
const char kTwoDays[] =
    R"([{"calendar_id":9801,"start_time":1,"end_time":4102444800000,"days":2,"last_day":20240301,
         "user_para":[1,2],"user_reward":[1],
         "reward":[{"rss":{"600001":100}},{"rss":{"600001":200}},{"rss":{"600001":300}},{"rss":{"600001":400}},
                   {"rss":{"600001":500}}]},
        {"calendar_id":9803,"start_time":0,"end_time":4102444800000,"time_end":4102444800000,"days":0,
         "last_day":20240301,"reward":[{"rss":{"600001":1}},{"rss":{"600001":2}},{"rss":{"600001":3}}]},
        {"calendar_id":9802,"start_time":1,"end_time":4102444800000,"days":1,"last_day":20240301,
         "user_para":[20240301],"reward":[{"rss":{"600002":1}},{"rss":{"600002":2}},{"rss":{"600002":3}},
                                          {"rss":{"600002":4}}]}])";

TEST_F(CheckinTest, DatesAreMidnightsUtc) {
    // A remainder of zero means a whole number of days since the epoch. Midnight in a zone eight
    // hours ahead of UTC would leave 57,600,000 instead.
    EXPECT_EQ(game::checkin::midnightOf(20240301) % kDayMs, 0);
    EXPECT_EQ(game::checkin::midnightOf(20240302) - game::checkin::midnightOf(20240301), kDayMs);
    EXPECT_EQ(game::checkin::monthDayYear(20240301), "03/01/2024");
}

TEST_F(CheckinTest, EachStageShowsItsState) {
    // Both counted days are checked in, but only stage 1 is rewarded. With 2 days, stage 1 is
    // therefore claimed, stage 2 can be claimed, stage 3 is one day away and stage 4 is two days
    // away.
    const CheckinData days = calendar({{"calendar_id", kDayCalendar},
                                       {"start_time", 1},
                                       {"days", 2},
                                       {"last_day", 20240301},
                                       {"user_para", ValueVector{Value(1), Value(2)}},
                                       {"user_reward", ValueVector{Value(1)}}});
    // Date calendars hold dates in both lists. The checked-in dates are deliberately out of order,
    // so the expected states hold only if the lookup does not rely on sorting.
    const CheckinData dates = calendar({{"calendar_id", kDateCalendar},
                                        {"start_time", 1},
                                        {"last_day", 20240301},
                                        {"user_para", ValueVector{Value(20240301), Value(20240229)}},
                                        {"user_reward", ValueVector{Value(20240229)}}});
    const CheckinData idle = calendar({{"calendar_id", kDateCalendar}, {"start_time", 0}, {"last_day", 20240301}});
    // The day in "last_day" plays the part of today, so a stage that opens on the next day counts
    // down to the midnight that begins 20240302.
    const int64_t tomorrow = game::checkin::midnightOf(20240302);
    const struct {
        // A reference, so the records have to be declared before the table and outlive it.
        const CheckinData& data;
        int32_t id;
        int32_t stage;
        bool isFinal;
        Shows shows;
        std::string text;
        std::string note;
        int64_t countdownTo;
    } cases[] = {
        {days, kDayCalendar, 1, false, Shows::Text, tr("B100247"), "", 0},
        {days, kDayCalendar, 2, false, Shows::Claim, "", "", 0},
        {days, kDayCalendar, 3, false, Shows::Countdown, "", "", tomorrow},
        {days, kDayCalendar, 4, false, Shows::Text, tr("208005") + " " + tr("208006", 2, 4), "", 0},
        // The final stage reads the days alone, not the lists.
        {days, kDayCalendar, 7, true, Shows::Text, tr("208005") + " " + tr("208006", 2, 7), "", 0},
        {days, kDayCalendar, 2, true, Shows::Claim, "", "", 0},
        {days, kDayCalendar, 3, true, Shows::Countdown, "", "", tomorrow},
        {dates, kDateCalendar, 20240229, false, Shows::Text, tr("208011", "02/29/2024"), tr("208013"), 0},
        {dates, kDateCalendar, 20240301, false, Shows::Claim, "", "", 0},
        {dates, kDateCalendar, 20240302, false, Shows::Countdown, "", "", tomorrow},
        {dates, kDateCalendar, 20240310, false, Shows::Text, tr("208011", "03/10/2024"), "", 0},
        {dates, kDateCalendar, 20240301, true, Shows::Claim, "", "", 0},
        {idle, kDateCalendar, 20240310, false, Shows::Text, tr("208011", "03/10/2024"), "", 0},
        {idle, kDateCalendar, 20240310, true, Shows::Text, tr("208011", "20240310"), "", 0},
    };
    // The trace puts the calendar and stage into each failure message, and EXPECT lets the
    // remaining rows run after one has failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " stage " << c.stage << (c.isFinal ? " final" : ""));
        const StageState state = stateOf(c.data, c.id, c.stage, c.isFinal);
        EXPECT_EQ(state.shows, c.shows);
        EXPECT_EQ(state.text, c.text);
        EXPECT_EQ(state.note, c.note);
        EXPECT_EQ(state.countdownTo, c.countdownTo);
    }
    // A missed day of a date calendar: before today, never checked in.
    const CheckinData missed = calendar({{"calendar_id", kDateCalendar}, {"start_time", 1}, {"last_day", 20240302}});
    EXPECT_EQ(stateOf(missed, kDateCalendar, 20240301).note, tr("208014"));
}

TEST_F(CheckinTest, PagesListEveryStageButTheLastAndTheDotsStandInTheMiddle) {
    CheckinLayer* layer = open(kTwoDays);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getPageCount(), 3);
    std::vector<float> dots;
    for (engine::Widget* dot : layer->getIndicators()) dots.push_back(dot->getPositionX());
    // Neighbouring dots are 28 apart and the group is centred on 320: 320 - 28 = 292 for the first
    // page and 320 + 28 = 348 for the third.
    EXPECT_THAT(dots, ElementsAre(292, 320, 348));
    EXPECT_TRUE(ui_is_visible(layer->getIndicators()[0], "point_1_light"));
    EXPECT_FALSE(ui_is_visible(layer->getIndicators()[1], "point_1_light"));

    CheckinInfoWidget* page = layer->getPage(0);
    ASSERT_TRUE(page && page->isBuilt());
    std::vector<int32_t> stages;
    for (const auto& entry : page->getStageList()->getEntries()) stages.push_back(entry.stageId);
    // Stage 7 is absent because the last stage has its own row below, reached through
    // getFinalRow().
    EXPECT_THAT(stages, ElementsAre(1, 2, 3, 4));
    // Four days short of the final stage 7 is a text; the header has no unlock button.
    EXPECT_EQ(checkinText(page->getFinalRow(), "Label_61"), tr("208005") + " " + tr("208006", 2, 7));
    EXPECT_FALSE(ui_is_visible(page->getHeader(), "button"));
    // Started calendars come first: the locked one is last, with its unlock button and its unlock window's countdown.
    CheckinInfoWidget* locked = layer->getPage(2);
    // The reply names this calendar second, yet its page is third, so the pages do not simply
    // follow the order of the reply.
    ASSERT_TRUE(locked && locked->isBuilt());
    EXPECT_TRUE(ui_is_visible(locked->getHeader(), "button"));
    // Only the beginning is compared, since the time left that follows it depends on the clock.
    EXPECT_THAT(checkinText(locked->getTitleBar(), "Label_19"), testing::StartsWith(tr("208002")));
    // An end this late is no end.
    EXPECT_EQ(checkinText(page->getTitleBar(), "Label_19"), tr("208019"));
}

TEST_F(CheckinTest, AStageIsClaimedOnceUntilTheReplyAndMarkedClaimedByIt) {
    CheckinLayer* layer = open(kTwoDays);
    ASSERT_NE(layer, nullptr);
    CheckinTableViewLayer* list = layer->getPage(0)->getStageList();
    engine::Widget* second = nullptr;
    // The table offers just the cells now in use, so the row is searched for by its stage id and
    // not by an index. The assertion after the loop catches a stage that has no cell at the
    // moment.
    for (engine::TableViewCell* cell : list->getUsedCells()) {
        auto* row = dynamic_cast<CheckinItemWidget*>(cell->getChildByTag(TableViewLayer::kRowTag));
        if (row && row->getStageId() == 2) second = row->getBody();
    }
    ASSERT_NE(second, nullptr);
    engine::Widget* button = ui_get_child_widget(second, "Button_65");
    ASSERT_TRUE(ui_is_visible(second, "Panel_67"));
    tapOn(button);
    tapOn(button);
    // Two taps give one command: the first starts the wait, shown by the requesting sprite on the
    // list, and the second is ignored while it lasts.
    EXPECT_THAT(claims(), ElementsAre("car"));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(list));

    // Another request's refusal leaves the claim waiting; its own ends the wait, and the next tap asks again.
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "egil"}});
    frames(1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(list));
    test::refuse("car");
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(list));
    tapOn(button);
    EXPECT_THAT(claims(), ElementsAre("car"));

    // The calendar list in this reply still has "user_reward" [1]. That stage 2 turns into claimed
    // is thus owed to "para_id" 2, not to the list.
    test::receive("ecar", std::string(R"({"calendar_id":9801,"para_id":2,"calendar_list":)") + kTwoDays + "}");
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(list));
    EXPECT_FALSE(ui_is_visible(second, "Panel_67"));
    EXPECT_EQ(checkinText(second, "Label_61"), tr("B100247"));
    // A stage that is not the last one refreshes the pages without building them again.
    CheckinInfoWidget* page = layer->getPage(0);
    EXPECT_EQ(page->getStageList()->getEntries().size(), 4U);
    // The same reply again must leave the page object in place, which is checked by comparing
    // pointers. The row found earlier also stays usable for this reason.
    test::receive("ecar", std::string(R"({"calendar_id":9801,"para_id":2,"calendar_list":)") + kTwoDays + "}");
    frames(2);
    EXPECT_EQ(layer->getPage(0), page);

    // An unlock builds the pages anew, so that the unlocked calendar shows that it has started.
    std::string unlocked = kTwoDays;
    // The search stops at the first "start_time" of 0, which belongs to calendar 9803 because 9801
    // before it starts at 1. The 14 replaced characters are exactly the key with its quotes, the
    // colon and the digit.
    unlocked.replace(unlocked.find(R"("start_time":0)"), 14, R"("start_time":5)");
    test::receive("ecu", R"({"calendar_id":9803,"calendar_list":)" + unlocked + "}");
    frames(5);
    // Pages are fetched by index again, as pointers taken before the unlock belong to the earlier
    // build. The calendar keeps the third place, having the highest "order" of the three.
    ASSERT_TRUE(layer->getPage(2) && layer->getPage(2)->isBuilt());
    EXPECT_EQ(layer->getPage(2)->getCalendarId(), kLockedCalendar);
    EXPECT_FALSE(ui_is_visible(layer->getPage(2)->getHeader(), "button"));
}

TEST_F(CheckinTest, TheFinalRewardIsClaimedOnceAndItsCalendarLeaves) {
    // Seven days meet the final stage 7, and "user_reward" stops at 4, so the final reward is the
    // only one of this calendar still open.
    const std::string ready =
        R"([{"calendar_id":9801,"start_time":1,"end_time":4102444800000,"days":7,"last_day":20240301,
             "user_para":[1,2,3,4,7],"user_reward":[1,2,3,4],
             "reward":[{"rss":{"600001":1}},{"rss":{"600001":2}},{"rss":{"600001":3}},{"rss":{"600001":4}},
                       {"rss":{"600001":5}}]},
            {"calendar_id":9802,"start_time":1,"end_time":4102444800000,"last_day":20240301,
             "reward":[{"rss":{"600002":1}},{"rss":{"600002":2}},{"rss":{"600002":3}},{"rss":{"600002":4}}]}])";
    CheckinLayer* layer = open(ready);
    ASSERT_NE(layer, nullptr);
    engine::Widget* finalRow = layer->getPage(0)->getFinalRow();
    ASSERT_TRUE(ui_is_visible(finalRow, "Panel_67"));
    engine::Widget* button = ui_get_child_widget(finalRow, "Button_65");
    tapOn(button);
    tapOn(button);
    EXPECT_THAT(claims(), ElementsAre("car"));

    // Calendar 9801 is left out of the list in this reply, so two pages become one and calendar
    // 9802 moves to index 0. The final row fetched earlier must not be touched after this.
    test::receive("ecar", R"({"calendar_id":9801,"para_id":7,"calendar_list":[
        {"calendar_id":9802,"start_time":1,"end_time":4102444800000,"last_day":20240301,
         "reward":[{"rss":{"600002":1}},{"rss":{"600002":2}},{"rss":{"600002":3}},{"rss":{"600002":4}}]}]})");
    frames(5);
    ASSERT_EQ(layer->getPageCount(), 1);
    ASSERT_NE(layer->getPage(0), nullptr);
    EXPECT_EQ(layer->getPage(0)->getCalendarId(), kDateCalendar);
}

TEST_F(CheckinTest, NoCalendarShowsTheNoticeAndEndsTheWait) {
    CheckinLayer* layer = open("[]");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPageCount(), 0);
    EXPECT_TRUE(layer->getEmptyState()->isVisible());
    EXPECT_EQ(checkinText(layer->getEmptyState(), "Label_up"), tr("208012"));
    // An empty list is still an answer, so the wait for "gc" has to end just as it does with
    // calendars.
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(layer));
}

TEST_F(CheckinTest, TheSwipeHintShowsOnceAndOnlyALateTouchDismissesIt) {
    // Undoes the constructor's setting, and has to come before the screen opens for the hint to
    // appear.
    LocalDataManager::getInstance()->setCheckinFlag(false);
    CheckinLayer* layer = open(kTwoDays);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->getHint()->isVisible());
    tap({320, 400});
    EXPECT_TRUE(layer->getHint()->isVisible());
    // The first tap came too early and was ignored; after 31 more frames the same tap at the same
    // point is accepted.
    frames(31);
    tap({320, 400});
    EXPECT_FALSE(layer->getHint()->isVisible());
    // Dismissing the hint stores the flag, which is what keeps it away at the next opening.
    EXPECT_TRUE(LocalDataManager::getInstance()->isCheckinFlag());
}

}  // namespace
