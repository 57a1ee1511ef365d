/*
 * Checks how alliance members are grouped into ranked rows, and how the member list screen behaves
 * when its buttons are tapped and server answers arrive. The grouping test calls the row functions
 * directly on a hand-built table, while the others drive a real layer through the fixture. There,
 * openAs joins the alliance, opens the screen and feeds it an "egaml" list. A test then taps
 * widgets found by name, reads the sent commands with takeCommands, and plays the server by
 * passing JSON to test::receive. Frames are run after an answer so that the screen has caught up
 * before it is examined.
 */
#include <gmock/gmock.h>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Alliance/Member/AllianceMemberRows.h"
#include "Classes/View/Alliance/Member/NewAllianceMemberLayer.h"
#include "Classes/View/Alliance/Member/NewAllianceMemberTableViewLayer.h"
#include "Classes/View/Alliance/Member/NewAllianceMemberWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/NineSlice.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Builds the member through fromValueMap, so the fields are filled by the same parsing code that
// reads a map elsewhere. Power is narrowed to 32 bits for the map, so pass only values that fit.
std::shared_ptr<AllianceMember> memberOf(const std::string& id, int32_t rank, int64_t power) {
    auto member = std::make_shared<AllianceMember>();
    member->fromValueMap(ValueMap{{"id", id}, {"privilege", rank}, {"power", static_cast<int32_t>(power)}});
    return member;
}

TEST(AllianceMemberRowsTest, MembersGoUnderTheirRankStrongestFirstAndEveryRankHasItsHeader) {
    // Rank 2 holds three members whose powers 30, 50 and 40 are not in id order, so sorting by id
    // or leaving them as they come would fail. Ranks 0 and 7 lie just outside the range and have
    // the highest power, so they would be noticed if they slipped in.
    const AllianceMemberTable members{{"a", memberOf("a", 5, 10)}, {"b", memberOf("b", 2, 30)},
                                      {"c", memberOf("c", 2, 50)}, {"d", memberOf("d", 2, 40)},
                                      {"e", memberOf("e", 0, 99)}, {"f", memberOf("f", 7, 99)}};
    const auto rows = groupMembersByRank("7", members);
    std::vector<std::string> shown;
    std::vector<float> heights;
    for (const AllianceMemberTableInfo& row : rows) {
        // Headers become "R" plus the rank and members become their id, so one list of strings
        // checks order, headers and omissions together.
        shown.push_back(row.isMember() ? row.memberId : "R" + std::to_string(row.rank));
        heights.push_back(allianceMemberRowHeight(row));
        EXPECT_EQ(row.allianceId, "7");
    }
    // The ranks from the leader's down, the empty ones too; no rank outside 1..5.
    EXPECT_THAT(shown, ElementsAre("R5", "a", "R4", "R3", "R2", "c", "d", "b", "R1"));
    // A header is 65 high. The last member of a rank is 59 and the ones before it 51: in rank 2, c
    // and d give 51 and b gives 59, while a, alone in rank 5, is also the last and gives 59.
    EXPECT_THAT(heights, ElementsAre(65, 59, 65, 65, 65, 51, 51, 59, 65));
    // indexInRank counts from 0 within the rank and not over the whole table: c is row 5 but index
    // 0, and b is row 7 but index 2.
    EXPECT_EQ(rows[5].indexInRank, 0);
    EXPECT_EQ(rows[7].indexInRank, 2);
    // The header carries the number of members under it: 3 for rank 2 at row 4, and 0 for the
    // empty rank 4 at row 2.
    EXPECT_EQ(rows[4].rankCount, 3);
    EXPECT_EQ(rows[2].rankCount, 0);
}

/// The commands sent that are these.
std::vector<std::string> only(const std::vector<std::string>& commands, const std::string& command) {
    // Repeats are kept, so comparing the result with a single-element list proves the command went
    // out exactly once, whatever else was sent around it.
    std::vector<std::string> kept;
    for (const std::string& each : commands) {
        if (each == command) kept.push_back(each);
    }
    return kept;
}

// A child that does not exist counts as not shown, so a false result covers both a hidden widget
// and an absent one.
bool memberShown(engine::Widget* root, const char* name) {
    engine::Widget* widget = ui_get_child_widget(root, name);
    return widget && widget->isVisible();
}

// Both function entries are registered as open in the constructor, which runs before the body of
// each test.
class AllianceMembersTest : public test::AllianceViewTest {
protected:
    AllianceMembersTest() {
        for (const char* name : {"member_online_sign", "member_online_sign_type"})
            FunctionDesc::addFunctionDesc({{"id", name}, {"open", 1}});
    }

    /// The player is a member of rank `rank` of alliance 7, which the list shows with these members.
    NewAllianceMemberLayer* openAs(int32_t rank, const std::string& others) {
        joinAs(rank);
        NewAllianceMemberLayer* screen = main->getNewAllianceMemberLayer();
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        screen->updateMembers("7");
        main->showNewAllianceMemberLayer();
        frames(2);
        // Opening the screen must ask for the list with "gaml". Taking the commands here also
        // keeps that request out of what the test reads later.
        EXPECT_THAT(takeCommands(), Contains("gaml"));
        test::receive("egaml", R"({"alliance_id":"7","alliance_member_list":[{"id":"me","nickname":"Me","privilege":)" +
                                   std::to_string(rank) + R"(,"power":500,"online":1})" + others + "]}");
        frames(2);
        return screen;
    }

    /// The shown row of the member.
    NewAllianceMemberWidget* rowOf(NewAllianceMemberLayer* screen, const std::string& id) {
        for (NewAllianceMemberWidget* row : screen->getList()->shownRows<NewAllianceMemberWidget>()) {
            if (row->getMemberId() == id) return row;
        }
        return nullptr;
    }
};

// Both are rank 2, so with the player there are three members. The first is offline, and the
// second is online with online_status 2, which the hidden-state test relies on.
constexpr char kOthers[] = R"(,{"id":"ann","nickname":"B100034","privilege":2,"power":900,"online":0,"offline_time":1})"
                           R"(,{"id":"bo","nickname":"Bo","privilege":2,"power":100,"online":1,"online_status":2})";

TEST_F(AllianceMembersTest, AnOfficerPromotesAMemberAndTheListShowsTheNewRank) {
    NewAllianceMemberLayer* screen = openAs(4, kOthers);
    ASSERT_NE(screen, nullptr);
    // Five rank headers plus three members make 8 rows.
    EXPECT_EQ(screen->getList()->getRows().size(), 8U);
    NewAllianceMemberWidget* ann = rowOf(screen, "ann");
    NewAllianceMemberWidget* own = rowOf(screen, "me");
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(own, nullptr);
    // A nickname shows as typed, even one that is a text key.
    EXPECT_EQ(test::textOf(ann->getMemberLayout(), "Label_9"), "B100034");
    EXPECT_EQ(test::textOf(ann->getMemberLayout(), "Label_10_0"), "900");
    EXPECT_EQ(test::textOf(ann->getMemberLayout(), "Button_8"), "Details");
    // The player's own row offers Button_b, which opens the online status settings, in place of
    // the details button on other rows.
    EXPECT_FALSE(memberShown(own->getMemberLayout(), "Button_8"));
    EXPECT_TRUE(memberShown(own->getMemberLayout(), "Button_b"));
    EXPECT_EQ(test::textOf(own->getMemberLayout(), "Label_10"), "Online");

    tapOn(ui_get_child_widget(ann->getMemberLayout(), "Button_8"));
    ASSERT_TRUE(screen->getMemberWindow() && screen->getMemberWindow()->isVisible());
    tapOn(ui_get_child_widget(screen->getMemberWindow(), "Button_7"));
    ASSERT_TRUE(screen->getRankWindow()->isVisible());
    EXPECT_EQ(screen->getWindowMode(), NewAllianceMemberLayer::kRankMode);
    // A rank-4 officer gives ranks 1 to 3; rank 4 is locked.
    EXPECT_EQ(screen->getRankPanels().size(), 3U);
    EXPECT_TRUE(memberShown(ui_get_child_widget(screen->getRankWindow(), "Panel_lv4"), "Image_47"));
    // The window starts with the member's present rank chosen, here 2.
    EXPECT_EQ(screen->getChosenRank(), 2);

    tapOn(ui_get_child_widget(screen->getRankWindow(), "Panel_lv3"));
    EXPECT_EQ(screen->getChosenRank(), 3);
    tapOn(ui_get_child_widget(screen->getRankWindow(), "Button_5"));
    EXPECT_FALSE(screen->getRankWindow()->isVisible());
    EXPECT_THAT(only(takeCommands(), "mamp"), ElementsAre("mamp"));

    test::receive("emamp", R"({"target_id":"ann","privilege":3})");
    frames(2);
    // The answer alone updates the stored member, before any new list has come.
    EXPECT_EQ(AllianceDataManager::getInstance()->getMember("7", "ann")->getPrivilege(), 3);
    // The list is asked again, and groups the member under the new rank.
    EXPECT_THAT(takeCommands(), Contains("gaml"));
    test::receive("egaml", R"({"alliance_id":"7","alliance_member_list":[{"id":"me","privilege":4,"power":500},)"
                           R"({"id":"ann","privilege":3,"power":900}]})");
    frames(2);
    const auto& rows = screen->getList()->getRows();
    ASSERT_GE(rows.size(), 4U);
    // With one member left in each of ranks 4 and 3, the rows run R5, R4, me, R3, ann, which puts
    // ann at index 4.
    EXPECT_EQ(rows[4].memberId, "ann");
    EXPECT_EQ(rows[4].rank, 3);
}

TEST_F(AllianceMembersTest, ARefusedRankChangeLeavesNoWaitAndASecondConfirmWhileWaitingSendsNothing) {
    NewAllianceMemberLayer* screen = openAs(4, kOthers);
    ASSERT_NE(screen, nullptr);
    // No rank panel is tapped, so the confirmation goes out with the rank chosen at the start.
    auto changeRank = [&] {
        tapOn(ui_get_child_widget(rowOf(screen, "ann")->getMemberLayout(), "Button_8"));
        tapOn(ui_get_child_widget(screen->getMemberWindow(), "Button_7"));
        tapOn(ui_get_child_widget(screen->getRankWindow(), "Button_5"));
    };
    changeRank();
    EXPECT_THAT(only(takeCommands(), "mamp"), ElementsAre("mamp"));
    // The mask takes the taps while the change waits: the rows cannot be opened again.
    tapOn(ui_get_child_widget(rowOf(screen, "ann")->getMemberLayout(), "Button_8"));
    EXPECT_FALSE(screen->getMemberWindow()->isVisible());
    EXPECT_THAT(takeCommands(), Not(Contains("mamp")));

    // The error names the answer, "emamp", and not the command "mamp" that was sent. It has to end
    // the wait and hide the mask, or the second changeRank could not reach the row.
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "emamp"}});
    frames(1);
    EXPECT_FALSE(screen->getList()->getMask()->isVisible());
    changeRank();
    EXPECT_THAT(only(takeCommands(), "mamp"), ElementsAre("mamp"));
}

TEST_F(AllianceMembersTest, ALateAnswerChangesTheMemberItNamesNotTheOneWhoseWindowIsOpenNow) {
    NewAllianceMemberLayer* screen = openAs(5, kOthers);
    ASSERT_NE(screen, nullptr);
    // ASSERT_TRUE returns from the lambda only, so after a failure here the test body still runs
    // on.
    auto openWindowOf = [&](const char* id) {
        tapOn(ui_get_child_widget(rowOf(screen, id)->getMemberLayout(), "Button_8"));
        ASSERT_TRUE(screen->getMemberWindow()->isVisible()) << id;
    };
    auto* data = AllianceDataManager::getInstance();

    openWindowOf("ann");
    tapOn(ui_get_child_widget(screen->getMemberWindow(), "Button_7"));
    tapOn(ui_get_child_widget(screen->getRankWindow(), "Panel_lv3"));
    tapOn(ui_get_child_widget(screen->getRankWindow(), "Button_5"));
    EXPECT_THAT(only(takeCommands(), "mamp"), ElementsAre("mamp"));
    // No answer or error has come, so only the passing of time can end this wait and let the rows
    // be tapped again.
    seconds(31);
    // The wait is over; the player looks at another member when the answer about the first one comes.
    openWindowOf("bo");
    test::receive("emamp", R"({"target_id":"ann","privilege":3})");
    frames(2);
    EXPECT_EQ(data->getMember("7", "ann")->getPrivilege(), 3);
    ASSERT_NE(data->getMember("7", "bo"), nullptr);
    EXPECT_EQ(data->getMember("7", "bo")->getPrivilege(), 2);

    openWindowOf("ann");
    tapOn(ui_get_child_widget(screen->getMemberWindow(), "Button_8"));
    // The same window and confirm button serve both actions; coming in through Button_8 makes the
    // confirmation send "akm" instead of "mamp".
    tapOn(ui_get_child_widget(screen->getRankWindow(), "Button_5"));
    EXPECT_THAT(only(takeCommands(), "akm"), ElementsAre("akm"));
    seconds(31);
    openWindowOf("bo");
    test::receive("eakm", R"({"target_id":"ann","flag":true})");
    frames(2);
    // The member leaves the stored data on the answer itself, without a new list.
    EXPECT_EQ(data->getMember("7", "ann"), nullptr);
    EXPECT_NE(data->getMember("7", "bo"), nullptr) << "the expulsion of one member takes no other from the list";
}

TEST_F(AllianceMembersTest, AMemberWhoHidesTheOnlineStateFromOfficersShowsItToTheLeaderOnly) {
    for (const int32_t rank : {4, 5}) {
        NewAllianceMemberLayer* screen = openAs(rank, kOthers);
        ASSERT_NE(screen, nullptr);
        NewAllianceMemberWidget* bo = rowOf(screen, "bo");
        ASSERT_NE(bo, nullptr);
        // The same online member is seen by a rank-4 officer as "Hidden" with Image_a, and by the
        // leader as "Online" with Image_8.
        EXPECT_EQ(memberShown(bo->getMemberLayout(), "Image_a"), rank == 4) << rank;
        EXPECT_EQ(test::textOf(bo->getMemberLayout(), "Label_10"), rank == 4 ? "Hidden" : "Online") << rank;
        EXPECT_EQ(memberShown(bo->getMemberLayout(), "Image_8"), rank == 5) << rank;
        // The layer is closed so that the next turn opens it again under the other rank.
        main->closeNewAllianceMemberLayer();
        frames(2);
    }
}

TEST_F(AllianceMembersTest, TheOwnOnlineStatusIsSentOnceForANewChoice) {
    NewAllianceMemberLayer* screen = openAs(1, kOthers);
    ASSERT_NE(screen, nullptr);
    tapOn(ui_get_child_widget(rowOf(screen, "me")->getMemberLayout(), "Button_b"));
    ASSERT_TRUE(screen->getSettingWindow() && screen->getSettingWindow()->isVisible());
    // The choice panels reuse the same child names, so a child must be looked up inside its own
    // panel.
    engine::Widget* choices = ui_get_child_widget(screen->getSettingWindow(), "Panel_t7");
    tapOn(ui_get_child_widget(ui_get_child_widget(choices, "Panel_01"), "Image_up1"));
    EXPECT_THAT(takeCommands(), Not(Contains("saos")));
    tapOn(ui_get_child_widget(ui_get_child_widget(choices, "Panel_03"), "Image_up1"));
    // The whole command list is compared, so nothing but the one "saos" may have been sent.
    EXPECT_THAT(takeCommands(), ElementsAre("saos"));
    // The mark moves to the new choice at once; no answer has been received at this point.
    EXPECT_TRUE(memberShown(ui_get_child_widget(choices, "Panel_03"), "Image_s1"));
    EXPECT_FALSE(memberShown(ui_get_child_widget(choices, "Panel_01"), "Image_s1"));
    EXPECT_TRUE(screen->getSettingWindow()->isVisible());
    // A newcomer's member window offers neither a rank change nor an expulsion.
    tapOn(ui_get_child_widget(ui_get_child_widget(screen->getSettingWindow(), "Panel_bg"), "Button_4"));
    tapOn(ui_get_child_widget(rowOf(screen, "ann")->getMemberLayout(), "Button_8"));
    tapOn(ui_get_child_widget(screen->getMemberWindow(), "Button_7"));
    // The rank window may be null here, which counts as not shown just as a hidden one does.
    EXPECT_FALSE(screen->getRankWindow() && screen->getRankWindow()->isVisible());
}

}  // namespace
