/*
 * Checks how a march is shown, first as a single row and then in the list panel. Records made by
 * march() go either straight into a MarchQueue or through give() into GameUser, where rowFor() and
 * the panel look them up. The fixture sets the player's id to "me" first, because the buttons can
 * depend on whose march it is. The panel tests also play the server: they read the commands sent,
 * feed in a reply with test::receive() and post ui_march_queues_updated after changing the data.
 */
#include "Classes/View/Menu/World/MarchQueueLayer.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/View/Menu/World/MarchQueueItemWidget.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/OfflineGame.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::UnorderedElementsAre;

namespace {

constexpr int64_t kMinute = 60 * 1000;

// The device's time corrected by the difference kept in GameUser. march() writes both of its times
// on this clock.
int64_t nowMs() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

/// A march of the player's, under way for `left` more milliseconds.
ValueMap march(int32_t id, int32_t type, int64_t left = 10 * kMinute, const std::string& uid = "me") {
    // The march set out a minute ago, so a `left` of -kMinute makes one that ended a minute ago.
    // The troops add up to 1200 + 34 = 1234. The nickname contains "%s" and "|" so that code which
    // treats a name as a format pattern or splits it gives a wrong text.
    return {{"id", id},
            {"uid", uid},
            {"march_type", type},
            {"status", 1},
            {"nickname", "Edric %s|1"},
            {"endX", 40},
            {"endY", 42},
            {"general", 0},
            {"march_content", ValueMap{{"200101", 1200}, {"200102", 34}}},
            {"starttime", std::to_string(nowMs() - kMinute)},
            {"endtime", std::to_string(nowMs() + left)}};
}

// A missing label reads as an empty string, so a comparison with real text fails without a null
// access.
std::string marchTextOf(engine::Widget* root, const char* name) {
    engine::Text* text = ui_get_child_text(root, name);
    return text ? text->getString() : "";
}

/// The captions of the row's four places, "-" where none shows.
std::vector<std::string> buttonsOf(engine::Widget* row) {
    std::vector<std::string> captions;
    for (int32_t place = 1; place <= 4; ++place) {
        engine::Button* button = ui_get_child_button(row, "Button_" + std::to_string(place));
        // Every place adds an entry, so the list has four items and its index tells the place. A
        // missing button and a hidden one both read "-".
        captions.push_back(button && button->isVisible() ? button->getTitleText() : "-");
    }
    return captions;
}

class MarchQueueLayerTest : public test::GameViewTest {
protected:
    MarchQueueLayerTest() { GameUser::getInstance()->setId("me"); }

    static void give(const ValueMap& record) { GameUser::getInstance()->addMarchQueue(record); }
    static std::shared_ptr<MarchQueue> marchOf(int32_t id) { return GameUser::getInstance()->getMarchQueue(id); }
    // The march has to be in GameUser already, so call give() with the same id first.
    MarchQueueItemWidget* rowFor(int32_t id) {
        MarchQueueItemWidget* row = add(MarchQueueItemWidget::create());
        row->updateMarchQueue(marchOf(id).get());
        return row;
    }
};

// One line of the table: a march type and its owner, with everything the row must show for them.
struct StateCase {
    int32_t type;
    std::string uid;
    const char* title;
    // Captions for places 1 to 4 in the form buttonsOf() returns them, "-" for a place that shows
    // nothing.
    std::vector<std::string> buttons;
    /// Whether the troops take the first line, which moves the name and the target down.
    bool troops;
};

TEST_F(MarchQueueLayerTest, EachStateShowsItsTitleTargetAndButtons) {
    const std::string recall = tr("B100092"), info = tr("B100040"), go = tr("B100071"), boost = tr("B100002"),
                      home = tr("B100041"), cancel = tr("B100034");
    // Place 1 holds the way to end the march (recall, home or cancel) or nothing, places 2 and 3
    // are info and go in every case, and place 4 is boost or nothing. Type 16 is listed twice
    // because the owner decides: the player's own waiting rally can be cancelled, another player's
    // cannot.
    const StateCase cases[] = {
        {6, "me", "300903", {recall, info, go, boost}, false},   // scouting
        {9, "me", "300904", {"-", info, go, boost}, false},      // scout returning
        {3, "me", "300905", {recall, info, go, boost}, false},   // gathering
        {5, "me", "300907", {home, info, go, "-"}, true},        // collecting
        {10, "me", "300904", {"-", info, go, boost}, true},      // gather returning
        {1, "me", "300905", {recall, info, go, boost}, true},    // going to camp
        {13, "me", "300906", {home, info, go, "-"}, true},       // camping
        {38, "me", "300906", {home, info, go, "-"}, true},       // occupying a kingdom city
        {8, "me", "300904", {"-", info, go, boost}, true},       // camp returning
        {4, "me", "300905", {recall, info, go, boost}, true},    // attacking
        {7, "me", "300904", {"-", info, go, boost}, false},      // attack returning
        {22, "me", "300908", {recall, info, go, boost}, false},  // transporting
        {23, "me", "300904", {"-", info, go, boost}, false},     // transport returning
        {11, "me", "300909", {recall, info, go, boost}, true},   // reinforcing
        {21, "me", "300909", {home, info, go, "-"}, true},       // reinforced
        {12, "me", "300904", {"-", info, go, boost}, true},      // reinforcement returning
        {26, "me", "300904", {"-", info, go, boost}, false},     // hero released, returning
        {16, "me", "300910", {cancel, info, go, "-"}, true},     // own rally, waiting
        {16, "other", "300910", {"-", info, go, "-"}, true},     // another's rally, waiting
        {17, "me", "300910", {"-", info, go, "-"}, true},        // rallied member, waiting
        {15, "me", "300910", {"-", info, go, boost}, true},      // marching to a rally
        {18, "me", "300905", {recall, info, go, boost}, true},   // rally attack, leader
        {35, "me", "300905", {recall, info, go, "-"}, true},     // kingdom rally attack, leader
        {36, "me", "300905", {"-", info, go, "-"}, true},        // kingdom rally attack, member
        {19, "me", "300905", {"-", info, go, boost}, true},      // rally attack, member
        {20, "me", "300904", {"-", info, go, boost}, false},     // rally returning
        {14, "me", "300904", {"-", info, go, boost}, false},     // returning after an error
    };
    int32_t id = 1;
    for (const StateCase& state : cases) {
        SCOPED_TRACE("march type " + std::to_string(state.type) + " of " + state.uid);
        // A march of another player's, such as the leader's march of a rally, is not in the player's own list.
        auto made = std::make_shared<MarchQueue>();
        // Each case gets an id of its own, and the owner comes from the table.
        made->fromValueMap(march(id++, state.type, 10 * kMinute, state.uid));
        MarchQueueItemWidget* row = add(MarchQueueItemWidget::create());
        row->updateMarchQueue(made.get());
        EXPECT_EQ(marchTextOf(row, "Label_20"), tr(state.title));
        EXPECT_THAT(buttonsOf(row), ElementsAreArray(state.buttons));
        // The end server has no battle-server row here: the row shows its own number.
        const std::string target = tr("300914", std::to_string(made->getEndServerId()), "40", "42");
        if (state.troops) {
            // The troops are the sum of both unit types, written with a separator. They push the
            // name to the second line and the target to the third.
            EXPECT_EQ(marchTextOf(row, "Label_21"), tr("300911", "1,234"));
            EXPECT_EQ(marchTextOf(row, "Label_22"), tr("300912", "Edric %s|1"));
            EXPECT_EQ(marchTextOf(row, "Label_23"), target);
        } else {
            // Without troops the name and the target move up by one line, and the third label must
            // be hidden so that no gap or old text shows.
            EXPECT_EQ(marchTextOf(row, "Label_21"), tr("300912", "Edric %s|1"));
            EXPECT_EQ(marchTextOf(row, "Label_22"), target);
            EXPECT_FALSE(ui_get_child_text(row, "Label_23")->isVisible());
        }
        row->removeFromParent();
    }
}

TEST_F(MarchQueueLayerTest, ATypeOfNoStateShowsNoButtons) {
    // The sum, 127, is a type that has no case in the table above. All four places must then stay
    // hidden rather than keep a default caption.
    give(march(1, 77 + 50));
    EXPECT_THAT(buttonsOf(rowFor(1)), ElementsAre("-", "-", "-", "-"));
}

TEST_F(MarchQueueLayerTest, RowsCountDownAndGatheringUsesTheSecondBar) {
    // Both marches have 90 seconds left, enough to be still under way after the 30 seconds that
    // pass below.
    give(march(1, 3, 90 * 1000));
    give(march(2, 4, 90 * 1000));
    MarchQueueItemWidget* gathering = rowFor(1);
    MarchQueueItemWidget* attacking = rowFor(2);
    frames(1);
    const std::string first = marchTextOf(gathering, "Label_1");
    // The expected text is made by the same function from the march's end time, so the test checks
    // that the row follows the clock and not how the time is written.
    EXPECT_EQ(first, getTimestampDeviationString(marchOf(1)->getEndTime(), true));
    EXPECT_TRUE(ui_get_child_widget(gathering, "ProgressBar_2")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(gathering, "ProgressBar_1")->isVisible());
    EXPECT_TRUE(ui_get_child_widget(attacking, "ProgressBar_1")->isVisible());
    // The gathering march uses the second bar; for the attack this image must be hidden too.
    EXPECT_FALSE(ui_get_child_widget(attacking, "Image_zy")->isVisible());
    seconds(30);
    // The text has to change by itself as time passes; nobody calls updateMarchQueue() again.
    EXPECT_NE(marchTextOf(gathering, "Label_1"), first);
    EXPECT_EQ(marchTextOf(gathering, "Label_1"), getTimestampDeviationString(marchOf(1)->getEndTime(), true));
}

TEST_F(MarchQueueLayerTest, ATapOnAShownButtonCallsItsOperationWithTheMarch) {
    // Type 13 is camping, which shows home, info and go but no boost. The tap on place 4 hits a
    // hidden button, so its callback must not run.
    give(march(7, 13));
    MarchQueueItemWidget* row = rowFor(7);
    std::vector<std::string> calls;
    row->goHomeCallback = [&](int32_t id) { calls.push_back("home " + std::to_string(id)); };
    row->infoCallback = [&](int32_t id) { calls.push_back("info " + std::to_string(id)); };
    row->showBoostCallback = [&](int32_t id) { calls.push_back("boost " + std::to_string(id)); };
    for (const char* name : {"Button_1", "Button_2", "Button_4"}) {
        engine::Widget* button = ui_get_child_widget(row, name);
        // A position is given in the parent's space, so the parent does the conversion.
        engine::Touch touch(button->getParent()->convertToWorldSpace(button->getPosition()));
        row->onClick(&touch);
    }
    EXPECT_THAT(calls, ElementsAre("home 7", "info 7"));
}

class MarchListTest : public MarchQueueLayerTest {
protected:
    // Opening also asks the server for the list. A test that checks commands later has to take
    // that request out first.
    MarchQueueLayer* open() {
        MarchQueueLayer* panel = add(MarchQueueLayer::create());
        panel->updateMarchQueues();
        return panel;
    }
    // The order is that of the container, so compare the result without regard to order.
    static std::vector<int32_t> rowIds(MarchQueueLayer* panel) {
        std::vector<int32_t> ids;
        for (const auto& [id, row] : panel->getItemWidgets()) ids.push_back(id);
        return ids;
    }
};

TEST_F(MarchListTest, ListsTheMarchesUnderWayAndTellsWhenThereAreNone) {
    MarchQueueLayer* panel = open();
    EXPECT_THAT(takeCommands(), ElementsAre("gmq"));
    // The mask stays up from the request until an answer arrives, whether it is a list or a
    // refusal.
    EXPECT_TRUE(panel->getMaskLayer()->isVisible());
    EXPECT_TRUE(panel->onClick(nullptr)) << "taps are taken while the list is asked for";

    // "egmq" is the answer to the "gmq" sent on opening. An empty list swaps the mask for the note
    // that there are no marches.
    test::receive("egmq", R"({"march_queue":[]})");
    frames(1);
    EXPECT_FALSE(panel->getMaskLayer()->isVisible());
    EXPECT_TRUE(panel->getEmptyTipWidget()->isVisible());
    EXPECT_FALSE(panel->getTipWidget()->isVisible());

    // The marches are added as 3, 1, 2, so the ascending order checked below cannot come from the
    // order of adding.
    give(march(3, 4));
    give(march(1, 3));
    give(march(2, 4, -kMinute));  // over already
    notify("ui_march_queues_updated");
    EXPECT_FALSE(panel->getEmptyTipWidget()->isVisible());
    EXPECT_TRUE(panel->getTipWidget()->isVisible());
    const auto& rows = panel->getItemWidgets();
    // A march that is over keeps its row but hides it, so there are three rows and two of them
    // show.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows.at(2)->isVisible());
    // Shown rows stack downwards in ascending march id.
    EXPECT_TRUE(rows.at(1)->isVisible() && rows.at(3)->isVisible());
    // The higher y is further up, so march 1 stands above march 3. They are exactly one row apart
    // although id 2 lies between them: a hidden row takes no space.
    EXPECT_EQ(rows.at(1)->getPositionY() - rows.at(3)->getPositionY(), MarchQueueItemWidget::kRowHeight);
}

TEST_F(MarchListTest, AMarchThatReplacedAnotherGetsItsOwnRow) {
    MarchQueueLayer* panel = open();
    give(march(1, 4));
    give(march(2, 3));
    notify("ui_march_queues_updated");
    ASSERT_THAT(rowIds(panel), UnorderedElementsAre(1, 2));

    // March 2 came home and march 5 set out: the count is the same.
    GameUser::getInstance()->addMarchQueue({{"id", 2}, {"uid", "me"}, {"status", 0}, {"march_type", 0}});
    // The record with status 0 has ended march 2. A panel that compared only the number of
    // marches, two before and two after, would miss the change.
    give(march(5, 6));
    notify("ui_march_queues_updated");
    EXPECT_THAT(rowIds(panel), UnorderedElementsAre(1, 5));
    // The row under key 5 must also be bound to march 5, and not be the old row of march 2 that
    // still carries its id.
    EXPECT_EQ(panel->getItemWidgets().at(5)->getMarchId(), 5);
    EXPECT_TRUE(panel->getItemWidgets().at(5)->isVisible());
}

TEST_F(MarchListTest, ARefusedListRequestTakesTheMaskDown) {
    MarchQueueLayer* panel = open();
    ASSERT_TRUE(panel->getMaskLayer()->isVisible());
    // A refusal must end the waiting just as a list does. Otherwise the mask would stay up and go
    // on taking every tap.
    test::receive("egmq", R"({"response_status":400})");
    frames(1);
    EXPECT_FALSE(panel->getMaskLayer()->isVisible());
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(panel));
    // With the mask gone the panel no longer takes the tap, unlike while it waits for the list.
    EXPECT_FALSE(panel->onClick(nullptr));
}

TEST_F(MarchListTest, ButtonsOfAMarchThatIsGoneDoNothing) {
    MarchQueueLayer* panel = open();
    // Takes out the request sent on opening, so that the check at the end sees only what the three
    // calls send.
    takeCommands();
    // No march 99 was ever added, so each lookup finds nothing. This is what happens when a march
    // ends while its button is still on the screen.
    panel->doGoHome(99);
    panel->doCancel(99);
    panel->doInfo(99);
    // Two frames pass before the check, so that a command sent with a delay would be caught as
    // well.
    frames(2);
    EXPECT_TRUE(takeCommands().empty());
}

}  // namespace
