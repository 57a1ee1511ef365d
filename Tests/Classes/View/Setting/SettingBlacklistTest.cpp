// The blacklist: asked for each time it opens, a row per blocked player, and one removal at a time.

#include <gmock/gmock.h>

#include "Classes/Constants/Notify.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Setting/SettingBlacklistLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::ElementsAre;

constexpr char kTwoBlocked[] = R"({"blacklist":[
    {"id":4,"black_uid":"u4","nickname":"Ada","a_shortname":"IRW","head":1,"power":1234567},
    {"id":9,"black_uid":"u9","nickname":"Bo","a_shortname":"","head":2,"power":5}]})";
// The same list once the first player has been removed; it serves as the answer to that removal.
constexpr char kOneBlocked[] = R"({"blacklist":[
    {"id":9,"black_uid":"u9","nickname":"Bo","a_shortname":"","head":2,"power":5}]})";

class SettingBlacklistTest : public test::AllianceViewTest {
protected:
    SettingBlacklistTest() {
        screen = main->getSettingBlacklistLayer();
        main->showSettingBlacklistLayer();
        // Clears what opening the screen may have sent.
        takeCommands();
    }

    // Brings the screen to a filled list with no request of its own waiting. Tests that call it
    // then count only the commands of their own taps.
    void openWith(const char* reply) {
        screen->updateBlackList();
        test::receive("egb", reply);
        frames(2);
        takeCommands();
    }

    std::vector<engine::Widget*> rows() {
        auto shown = screen->getTableLayer()->getShownRows();
        // Sorted by data index, so rows()[0] is the first entry of the reply whatever order the
        // table keeps its rows in. Fetch the rows anew after each reply, since a reply redraws
        // them.
        std::ranges::sort(shown, [](auto* a, auto* b) { return a->getDataIndex() < b->getDataIndex(); });
        return shown;
    }

    static engine::Button* unblockOf(engine::Widget* row) { return ui_get_child_button(row, "Button_c"); }

    SettingBlacklistLayer* screen = nullptr;
};

TEST_F(SettingBlacklistTest, TheListShowsEachBlockedPlayerWithHisTagHisPowerAndTheButton) {
    screen->updateBlackList();
    screen->updateBlackList();
    // Two requests in a row send one command, as the first is still unanswered.
    EXPECT_THAT(takeCommands(), ElementsAre("gb"));
    test::receive("egb", kTwoBlocked);
    frames(2);
    ASSERT_EQ(rows().size(), 2U);
    // A tag is put in brackets before the name; an empty tag leaves the bare name without
    // brackets, as with Bo.
    EXPECT_EQ(test::textOf(rows()[0], "Label_name"), "(IRW)Ada");
    EXPECT_EQ(test::textOf(rows()[0], "Label_number"), "1,234,567");
    EXPECT_EQ(test::textOf(rows()[1], "Label_name"), "Bo");
    EXPECT_TRUE(unblockOf(rows()[1])->isBright());
    EXPECT_FALSE(screen->getEmptyNotice()->isVisible());
}

TEST_F(SettingBlacklistTest, ARemovalDimsEveryButtonUntilItsAnswerRedrawsTheList) {
    openWith(kTwoBlocked);
    tapOn(unblockOf(rows()[0]));
    EXPECT_THAT(takeCommands(), ElementsAre("db"));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(screen->getTableLayer()));
    // The whole list waits, not just the tapped row, so no second removal can start before the
    // first is answered.
    for (engine::Widget* row : rows()) EXPECT_FALSE(unblockOf(row)->isBright());
    tapOn(unblockOf(rows()[1]));
    EXPECT_TRUE(takeCommands().empty());

    // The answer to a removal carries the complete new list, so the rows come from it and not from
    // deleting one locally.
    test::receive("edb", kOneBlocked);
    frames(2);
    ASSERT_EQ(rows().size(), 1U);
    EXPECT_TRUE(unblockOf(rows()[0])->isBright());
}

TEST_F(SettingBlacklistTest, OnlyTheRemovalsOwnAnswerEndsItsWait) {
    openWith(kTwoBlocked);
    tapOn(unblockOf(rows()[0]));
    EXPECT_THAT(takeCommands(), ElementsAre("db"));
    // The screen is opened again while the removal waits: the list that answers it is not the removal's answer.
    screen->updateBlackList();
    // A waiting removal does not hold back a request for the list: the two waits are separate.
    EXPECT_THAT(takeCommands(), ElementsAre("gb"));
    test::receive("egb", kTwoBlocked);
    frames(2);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(screen->getTableLayer()));
    // The list's reply has redrawn the rows, and the new buttons must come up dimmed as well
    // because the removal still waits.
    for (engine::Widget* row : rows()) EXPECT_FALSE(unblockOf(row)->isBright());
    tapOn(unblockOf(rows()[0]));
    tapOn(unblockOf(rows()[1]));
    EXPECT_TRUE(takeCommands().empty());

    test::receive("edb", kOneBlocked);
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(screen->getTableLayer()));
    ASSERT_EQ(rows().size(), 1U);
    // The remaining button sends again, which shows that the wait is really over and not just its
    // mark.
    tapOn(unblockOf(rows()[0]));
    EXPECT_THAT(takeCommands(), ElementsAre("db"));
}

TEST_F(SettingBlacklistTest, ARefusedRemovalLightsTheButtonsAgain) {
    openWith(kTwoBlocked);
    tapOn(unblockOf(rows()[0]));
    // As with the annals, the refusal carries the reply's name, "edb", while the command sent was
    // "db".
    notify("logic_error_message", ValueMap{{"cmd", "edb"}});
    frames(2);
    for (engine::Widget* row : rows()) EXPECT_TRUE(unblockOf(row)->isBright());
    // Both players are still listed after a refusal, so the second row is there to be tapped and
    // sends its own command.
    tapOn(unblockOf(rows()[1]));
    EXPECT_THAT(takeCommands(), ElementsAre("db", "db"));
}

TEST_F(SettingBlacklistTest, AnEmptyListAndTheLastRemovalShowTheNotice) {
    openWith(kOneBlocked);
    tapOn(unblockOf(rows()[0]));
    // The answer to the last removal is an empty list, which swaps the table for the notice.
    test::receive("edb", R"({"blacklist":[]})");
    frames(2);
    EXPECT_TRUE(screen->getEmptyNotice()->isVisible());
    EXPECT_FALSE(screen->getTableLayer()->isVisible());
    EXPECT_EQ(test::textOf(screen->getEmptyNotice(), "Label_2"), "You have not blocked anyone.");
}

}  // namespace
