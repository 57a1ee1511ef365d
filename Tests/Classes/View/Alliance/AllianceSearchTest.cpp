/*
 * Plays the player and the server against the alliance search page, its rows, the join hub, the
 * language picker and the scrolling headline. A test taps a widget or calls a handler, reads the
 * commands that went out, feeds a reply or a refusal, lets frames pass and then checks what the
 * widgets show. Two fixtures share the base of the alliance view tests: one opens the search page
 * with its first list loaded, the other builds a headline alone. The order matters, as replies
 * show in the widgets after some frames, and reading the sent commands also empties their record
 * for the next check.
 */
#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/View/Alliance/AllianceHeadlineWidget.h"
#include "Classes/View/Alliance/Join/NewAllianceDownPageWidget.h"
#include "Classes/View/Alliance/Join/NewAllianceLanguageLayer.h"
#include "Classes/View/Alliance/Join/NewAllianceSearchLayer.h"
#include "Classes/View/Alliance/Join/NewCreateAllianceScrollLayer.h"
#include "Classes/View/Alliance/Join/NewJoinAllianceLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace alliance_search {
namespace {

using test::showsText;
using test::textOf;

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// An alliance of a list reply; `open` takes members at once.
std::string allianceJson(const std::string& id, const std::string& name, const std::string& tag, bool open,
                         int32_t powerRank) {
    // The arguments go into the JSON unescaped, so a quote or a backslash in an id, name or tag
    // would break the reply. A rank of -1 stands for no rank: the row then reads "Unranked", while
    // 1 reads "No. 1".
    return R"({"id":")" + id + R"(","name":")" + name + R"(","short_name":")" + tag +
           R"(","leader_nickname":"Bran","member":3,"member_max":50,"banner1":1,"banner2":2,"banner3":3,)"
           R"("language":"en","gift_level":2,"slogan":"","power_rank":)" +
           std::to_string(powerRank) + R"(,"kills_rank":-1,"is_open":)" + (open ? "1" : "0") + "}";
}

/// A page of two alliances, the open one first, with this many applications of the player waiting elsewhere.
std::string listReply(int32_t applications, const std::string& keywords = "") {
    // A comma stands before each entry except the first. Two applications give ids 100 and 101 for
    // alliances "other0" and "other1", which match neither listed alliance, so both rows keep
    // their offer while the count still goes up.
    std::string waiting;
    for (int32_t each = 0; each < applications; ++each)
        waiting += std::string(each ? "," : "") + R"({"id":)" + std::to_string(100 + each) + R"(,"uid":"me",)" +
                   R"("alliance_id":"other)" + std::to_string(each) + R"("})";
    // Two items at ten a page make a single page. The "keywords" key is left out when there is no
    // keyword; its presence is what marks the reply as the answer to a search and sends it to the
    // keyword list.
    return R"({"per_page_limit":10,"item_count":2,"page":0,"alliance_list":[)" +
           allianceJson("7", "Iron Wardens", "IRW", true, 1) + "," + allianceJson("8", "Silent Pines", "", false, -1) +
           R"(],"alliance_applicant":[)" + waiting + "]" +
           (keywords.empty() ? std::string() : R"(,"keywords":")" + keywords + "\"") + "}";
}

// Fixture whose page starts from a known state: first page loaded, opening commands already taken.
// Tests can therefore compare the commands of their own taps exactly.
class AllianceSearchTest : public test::AllianceViewTest {
protected:
    /// The page as the hub opens it without the join offer, once its first page has come.
    NewAllianceSearchLayer* openPage(int32_t applications) {
        // The layer is fetched and configured before it is shown, so the setting is in force when
        // the page opens. The check for "gal" uses Contains because opening may send other
        // commands too, and taking them here keeps them out of the test's own checks.
        NewAllianceSearchLayer* page = main->getNewAllianceSearchLayer();
        page->setShowJoinWindow(false);
        main->showNewAllianceSearchLayer();
        frames(2);
        EXPECT_THAT(takeCommands(), Contains("gal"));
        test::receive("egal", listReply(applications));
        frames(2);
        return page;
    }

    /// The row of the alliance in the list on show.
    NewAllianceListItemWidget* rowOf(NewAllianceListBaseLayer* list, const std::string& id) {
        // Looks among the rows now on show and gives null when none carries the id. Rows are
        // recycled when a page arrives, so tests look the row up again after a reload instead of
        // keeping the pointer.
        for (NewAllianceListItemWidget* row : list->shownRows<NewAllianceListItemWidget>()) {
            if (row->getDataId() == id) return row;
        }
        return nullptr;
    }
};

// Covers both forms of each label. A tag goes in brackets before the name, and an empty tag leaves
// no brackets behind. The button's title follows the "is_open" flag: an open alliance offers
// "Join", a closed one "Apply".
TEST_F(AllianceSearchTest, RowsShowTheAllianceAsTheServerSentIt) {
    NewAllianceJoinListLayer* list = openPage(0)->getAllianceList();
    NewAllianceListItemWidget* open = rowOf(list, "7");
    NewAllianceListItemWidget* closed = rowOf(list, "8");
    ASSERT_NE(open, nullptr);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(textOf(open->getLayout(), "Label_21"), "(IRW)Iron Wardens");
    EXPECT_EQ(textOf(closed->getLayout(), "Label_21"), "Silent Pines");
    EXPECT_EQ(textOf(open->getLayout(), "Label_15"), "No. 1");
    EXPECT_EQ(textOf(closed->getLayout(), "Label_15"), "Unranked");
    EXPECT_EQ(textOf(open->getLayout(), "Label_12"), "3/50");
    EXPECT_EQ(open->getActionButton()->getTitleText(), "Join");
    EXPECT_EQ(closed->getActionButton()->getTitleText(), "Apply");
}

// The wait belongs to the list, not to the row: an application tapped on row 8 also holds back the
// join of row 7 until an answer or a refusal comes.
TEST_F(AllianceSearchTest, OneRequestOfTheRowsAtATimeAndARefusalGivesTheRowsBack) {
    NewAllianceJoinListLayer* list = openPage(0)->getAllianceList();
    tapOn(rowOf(list, "8")->getActionButton());
    EXPECT_THAT(takeCommands(), ElementsAre("aja"));
    EXPECT_TRUE(list->isRequestPending());

    // While the application waits no other row sends.
    tapOn(rowOf(list, "7")->getActionButton());
    // Contains compares whole commands, so a leftover "aja" would not count as "ja".
    EXPECT_THAT(takeCommands(), Not(Contains("ja")));

    // A refusal ends the wait: the rows act again.
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "eaja"}});
    // The refusal names the reply "eaja" and not the command "aja". After it the same tap on row 7
    // that was held back above sends its "ja".
    frames(1);
    EXPECT_FALSE(list->isRequestPending());
    tapOn(rowOf(list, "7")->getActionButton());
    EXPECT_THAT(takeCommands(), ElementsAre("ja"));
}

// Separates two things that are easily taken for one: the spinning mark on a button, which a
// refill of the rows removes, and the list's pending request, which outlives the refill. Clearing
// the request together with the marks would let a second request out before the first is answered.
TEST_F(AllianceSearchTest, TheRowsRequestStaysTheListsThroughAReloadAndAShowUntilItsAnswer) {
    NewAllianceJoinListLayer* list = openPage(0)->getAllianceList();
    EXPECT_EQ(list->tableCellSizeForIndex(nullptr, 0).height, 210);
    EXPECT_EQ(rowOf(list, "8")->getContentSize(), engine::Size(640, 125));
    engine::Button* button = rowOf(list, "8")->getActionButton();
    tapOn(button);
    EXPECT_THAT(takeCommands(), ElementsAre("aja"));
    // The row's mark stands at half the button's scale.
    auto* mark = button->getChildByTag<RequestingSprite>(RequestingSprite::kTag);
    ASSERT_NE(mark, nullptr);
    EXPECT_FLOAT_EQ(mark->getScaleX(), button->getScaleX() / 2);

    // A new page recycles the rows, and showing the list again refills them: the marks go, the request stays.
    test::receive("egal", listReply(0));
    // From here on the earlier button and mark pointers are stale, since the rows have been handed
    // out anew; the checks below fetch the button through its row again.
    frames(2);
    list->onShow();
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(rowOf(list, "8")->getActionButton()));
    EXPECT_TRUE(list->isRequestPending());
    // The button of the application that waits stays spent; the other rows' buttons stay lit.
    EXPECT_FALSE(rowOf(list, "8")->getActionButton()->isBright());
    EXPECT_TRUE(rowOf(list, "7")->getActionButton()->isBright());
    tapOn(rowOf(list, "7")->getActionButton());
    tapOn(rowOf(list, "8")->getActionButton());
    // Both taps are swallowed, row 7's too although its button is lit: the pending request
    // decides, not the look of the button.
    EXPECT_THAT(takeCommands(), testing::IsEmpty());

    // Its answer opens the gate; the applied row is used up.
    test::receive("eaja", R"({"alliance_applicant":[{"id":1,"uid":"me","alliance_id":"8"}]})");
    frames(2);
    EXPECT_FALSE(list->isRequestPending());
    closeAlert(tr("W30026", "Silent Pines"));
    // An answered application sends a command of its own, "gaabs". Taking it here leaves the
    // checks below with nothing but what the taps send.
    takeCommands();
    tapOn(rowOf(list, "8")->getActionButton());
    EXPECT_THAT(takeCommands(), Not(Contains("aja")));
    tapOn(rowOf(list, "7")->getActionButton());
    EXPECT_THAT(takeCommands(), ElementsAre("ja"));
}

// The answer has two effects: the row turns to an unlit "Applied", and "gaabs" goes out. The "aja"
// of the tap is taken beforehand so that the later check sees what the answer itself caused.
TEST_F(AllianceSearchTest, AnAnsweredApplicationMarksTheRowAndAsksForTheApplicationsAgain) {
    NewAllianceJoinListLayer* list = openPage(0)->getAllianceList();
    tapOn(rowOf(list, "8")->getActionButton());
    takeCommands();
    test::receive("eaja", R"({"alliance_applicant":[{"id":1,"uid":"me","alliance_id":"8"}]})");
    frames(2);
    EXPECT_THAT(takeCommands(), Contains("gaabs"));
    engine::Button* button = rowOf(list, "8")->getActionButton();
    EXPECT_EQ(button->getTitleText(), "Applied");
    EXPECT_FALSE(button->isBright());
}

// After 30 seconds without an answer the list stops waiting, but the application may still succeed
// on the server. The late answer must therefore still find its row, or the player could apply to
// the same alliance twice.
TEST_F(AllianceSearchTest, AnApplicationAnsweredAfterItsWaitIsToldAndNotSentAgain) {
    NewAllianceJoinListLayer* list = openPage(0)->getAllianceList();
    tapOn(rowOf(list, "8")->getActionButton());
    EXPECT_THAT(takeCommands(), ElementsAre("aja"));
    // One second past the limit of 30, so the wait has surely run out.
    seconds(31);
    EXPECT_FALSE(list->isRequestPending()) << "30 seconds give the rows back";
    EXPECT_TRUE(rowOf(list, "8")->getActionButton()->isBright());

    // The answer comes late: it is told, and the row no longer offers the application.
    test::receive("eaja", R"({"alliance_applicant":[{"id":1,"uid":"me","alliance_id":"8"}]})");
    frames(2);
    closeAlert(tr("W30026", "Silent Pines"));
    EXPECT_THAT(takeCommands(), Contains("gaabs"));
    engine::Button* button = rowOf(list, "8")->getActionButton();
    EXPECT_EQ(button->getTitleText(), "Applied");
    EXPECT_FALSE(button->isBright());
    tapOn(button);
    EXPECT_THAT(takeCommands(), Not(Contains("aja")));
}

// Two applications to the same alliance are under way, the first already past its wait. The list
// has to count answers against applications in the order sent: the first answer settles the first
// application and leaves the retry pending.
TEST_F(AllianceSearchTest, ALateAnswerWhileTheRetryWaitsIsToldAndTheRetrysRefusalGivesTheRowsBack) {
    NewAllianceJoinListLayer* list = openPage(0)->getAllianceList();
    tapOn(rowOf(list, "8")->getActionButton());
    seconds(31);
    tapOn(rowOf(list, "8")->getActionButton());
    // Nothing was taken between the two taps, so both commands show up here. The second one proves
    // that the row could send again once the wait had run out.
    EXPECT_THAT(takeCommands(), ElementsAre("aja", "aja"));

    // The first application's answer: told, while the retry still waits for its own.
    test::receive("eaja", R"({"alliance_applicant":[{"id":1,"uid":"me","alliance_id":"8"}]})");
    frames(2);
    closeAlert(tr("W30026", "Silent Pines"));
    EXPECT_TRUE(list->isRequestPending()) << "the first application's answer ended the retry's wait";

    // This refusal belongs to the retry. It ends the wait but does not undo the first
    // application's success, so the row still reads "Applied".
    test::refuse("aja");
    frames(2);
    EXPECT_FALSE(list->isRequestPending());
    EXPECT_EQ(rowOf(list, "8")->getActionButton()->getTitleText(), "Applied");
}

// The answers of applications name no alliance: each is told with the alliance of the application that it answers,
// the first one's late, after a second to another alliance went.
TEST_F(AllianceSearchTest, EachApplicationsAnswerIsToldWithItsOwnAllianceThoughTheFirstCameLate) {
    NewAllianceJoinListLayer* list = openPage(0)->getAllianceList();
    // Replaces the usual page by one with two closed alliances, since the standard list has a
    // single row that sends an application.
    test::receive("egal", R"({"per_page_limit":10,"item_count":2,"page":0,"alliance_list":[)" +
                              allianceJson("8", "Silent Pines", "", false, -1) + "," +
                              allianceJson("9", "Old Oaks", "OAK", false, 4) + R"(],"alliance_applicant":[]})");
    frames(2);
    tapOn(rowOf(list, "8")->getActionButton());
    seconds(31);
    tapOn(rowOf(list, "9")->getActionButton());
    EXPECT_THAT(takeCommands(), ElementsAre("aja", "aja"));

    test::receive("eaja", R"({"alliance_applicant":[{"id":1,"uid":"me","alliance_id":"8"}]})");
    frames(2);
    closeAlert(tr("W30026", "Silent Pines"));
    // Alliance 9 still waits although an answer has just come: that answer was matched to the
    // older application, to alliance 8, and the alert named Silent Pines.
    EXPECT_TRUE(list->isRequestPending()) << "the first application's answer ended the second's wait";

    // The second answer lists both applications, so its contents alone do not tell which one it
    // settles. The expected alert names Old Oaks with its tag, the application that was still
    // open.
    test::receive("eaja", R"({"alliance_applicant":[{"id":1,"uid":"me","alliance_id":"8"},)"
                          R"({"id":2,"uid":"me","alliance_id":"9"}]})");
    frames(2);
    closeAlert(tr("W30026", "(OAK)Old Oaks"));
    EXPECT_FALSE(list->isRequestPending());
    for (const char* id : {"8", "9"}) EXPECT_EQ(rowOf(list, id)->getActionButton()->getTitleText(), "Applied") << id;
}

// The limit check lets a count of exactly 5 through and stops at 6. The count is that of the
// applications in the last list reply, which is why the test changes it by sending a new list.
TEST_F(AllianceSearchTest, TheApplicationLimitPassesAtItsValueAndStopsAboveIt) {
    // The content allows five waiting applications: at five a sixth is still sent.
    NewAllianceJoinListLayer* list = openPage(5)->getAllianceList();
    tapOn(rowOf(list, "8")->getActionButton());
    EXPECT_THAT(takeCommands(), ElementsAre("aja"));
    // Ends the wait of the first tap. Without it the next tap would be held back by the pending
    // request, and the test would pass without ever reaching the limit.
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "eaja"}});
    frames(1);

    test::receive("egal", listReply(6));
    frames(2);
    tapOn(rowOf(list, "8")->getActionButton());
    EXPECT_THAT(takeCommands(), Not(Contains("aja")));
    // The tap is stopped before anything is sent, so the list must not be left waiting for an
    // answer that would never come.
    EXPECT_FALSE(list->isRequestPending());
    EXPECT_TRUE(showsText(main, "You may have at most 5 applications waiting."));
}

// The page holds two lists and shows one at a time. The keyword list appears with the reply to the
// search, and cancelling brings back the full list as it was loaded, with no new reply fed in
// between.
TEST_F(AllianceSearchTest, AKeywordSearchShowsItsListAndCancelBringsBackTheWholeOne) {
    NewAllianceSearchLayer* page = openPage(0);
    page->doWhenEditBoxReturn("  Pine ");
    // The mark on the search box lasts as long as the search waits, and the reply takes it away.
    // The typed text has blanks around it while the reply carries the bare "Pine", and the two
    // must still be matched.
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(page->getSearchBox()));
    EXPECT_THAT(takeCommands(), ElementsAre("gal"));
    // A second search while the first waits is not sent.
    page->doWhenEditBoxReturn("Iron");
    EXPECT_THAT(takeCommands(), Not(Contains("gal")));

    test::receive("egal", listReply(0, "Pine"));
    frames(2);
    ASSERT_NE(page->getKeywordList(), nullptr);
    EXPECT_TRUE(page->getKeywordList()->isVisible());
    EXPECT_FALSE(page->getAllianceList()->isVisible());
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(page->getSearchBox()));
    EXPECT_NE(rowOf(page->getKeywordList(), "8"), nullptr);
    EXPECT_EQ(page->getPageBar()->getPageCount(), 1);

    page->doWhenClickCancel();
    frames(1);
    EXPECT_TRUE(page->getAllianceList()->isVisible());
    EXPECT_FALSE(page->getKeywordList()->isVisible());
}

// Page zero is already loaded here, yet asking for the first page sends a new request, so the
// player can refresh the front of the list. A request that is under way blocks the bar for other
// pages as well.
TEST_F(AllianceSearchTest, PageZeroIsAlwaysAskedAgainAndNothingWhileAPageWaits) {
    NewAllianceSearchLayer* page = openPage(0);
    page->downBarClickFunc(NewAllianceDownPageWidget::kFirst, 0);
    EXPECT_THAT(takeCommands(), ElementsAre("gal"));
    // While it waits, the bar asks for nothing.
    page->downBarClickFunc(NewAllianceDownPageWidget::kLast, 0);
    EXPECT_THAT(takeCommands(), testing::IsEmpty());
}

TEST_F(AllianceSearchTest, AJoinOpensTheHomeOfTheNewAllianceOnce) {
    NewAllianceJoinListLayer* list = openPage(0)->getAllianceList();
    tapOn(rowOf(list, "7")->getActionButton());
    EXPECT_THAT(takeCommands(), ElementsAre("ja"));
    // The join is answered by "pai", which brings the alliance together with the player's
    // membership. It has to arrive before the reopen notice below, so that the data is in place
    // when the alliance's home opens.
    test::receive("pai", R"({"alliance_info":)" + allianceJson("7", "Iron Wardens", "IRW", true, 1) +
                             R"(,"alliance_member_info":{"id":"me","alliance_id":"7","privilege":1}})");
    frames(1);
    // Both the page and its list hear it; the home opens once and the search page goes.
    notify(note::kUiAllianceMainUiReopen);
    frames(2);
    EXPECT_NE(main->find(ScreenId::NewAllianceLayer), nullptr);
    EXPECT_EQ(main->find(ScreenId::NewAllianceSearchLayer), nullptr);
}

// Walks the hub through its life: it stands without a search page at first, gains one some frames
// later, switches between the two tabs, and is still there after the language picker has come and
// gone.
TEST_F(AllianceSearchTest, TheHubShowsTheSearchPageOnceItsPicturesHaveComeAndWelcomesOnlyAnAlliance) {
    main->showNewJoinAllianceLayer(false);
    auto* hub = dynamic_cast<NewJoinAllianceLayer*>(main->find(ScreenId::NewJoinAllianceLayer));
    ASSERT_NE(hub, nullptr);
    // The page is missing right after the hub opens. Code that asks the hub for it must expect
    // null during the first frames.
    EXPECT_EQ(hub->getSearchPage(), nullptr);
    frames(4);
    ASSERT_NE(hub->getSearchPage(), nullptr);
    EXPECT_EQ(hub->getShownPage(), NewJoinAllianceLayer::kSearch);
    EXPECT_TRUE(hub->getSearchPage()->isVisible());
    // The create tab reacts while dimmed, and hides the search page.
    tapOn(ui_get_child_widget(hub->getTabBar(), "Button_3"));
    EXPECT_EQ(hub->getShownPage(), NewJoinAllianceLayer::kCreate);
    EXPECT_FALSE(hub->getSearchPage()->isVisible());
    tapOn(ui_get_child_widget(hub->getTabBar(), "Button_4"));
    EXPECT_TRUE(hub->getSearchPage()->isVisible());

    // The language picker of the create page goes back to the hub.
    main->showNewAllianceLanguageLayer();
    // The hub stays registered with the scene under the picker, so closing the picker can uncover
    // the same hub object, tabs and pages included.
    frames(1);
    EXPECT_NE(main->find(ScreenId::NewJoinAllianceLayer), nullptr);
    main->closeNewAllianceLanguageLayer();
    frames(2);
    ASSERT_NE(main->find(ScreenId::NewJoinAllianceLayer), nullptr);
    EXPECT_TRUE(hub->isVisible());

    // Without an alliance there is nobody to welcome.
    hub->showWelcomeWindow();
    frames(1);
    EXPECT_FALSE(showsText(main, "Success"));
}

// Follows a language from the picker into the create page. With no alliance, the way in from the
// bottom bar leads to the hub, and the row "115004" must come back to the page as the code "fr".
TEST_F(AllianceSearchTest, TheCreatePagePicksItsLanguageAndComesBack) {
    main->showAllianceLayerFromBottom(false);
    frames(4);
    auto* hub = dynamic_cast<NewJoinAllianceLayer*>(main->find(ScreenId::NewJoinAllianceLayer));
    ASSERT_NE(hub, nullptr);
    tapOn(ui_get_child_widget(hub->getTabBar(), "Button_3"));
    NewCreateAllianceScrollLayer* page = hub->getCreatePage();
    ASSERT_NE(page, nullptr);
    // The language stands below the first screenful.
    drag({320, 300}, {320, 1000});
    // Lets the scrolling run on before the button is tapped, since a tap goes to the place where
    // the button stands at that moment.
    frames(10);
    tapOn(page->getLanguageButton());
    frames(1);
    auto* picker = dynamic_cast<NewAllianceLanguageLayer*>(main->find(ScreenId::NewAllianceLanguageLayer));
    ASSERT_NE(picker, nullptr);
    tapOn(ui_get_child_widget(picker->getLanguageList()->rowOf("115004"), "Image_4"));
    tapOn(picker->getConfirmButton());
    frames(2);
    EXPECT_EQ(page->getLanguageCode(), "fr");
    ASSERT_NE(main->find(ScreenId::NewJoinAllianceLayer), nullptr);
    EXPECT_TRUE(hub->isVisible());
    EXPECT_TRUE(page->isVisible());
}

// The picker outlives the hub that opened it when the hub closes meanwhile, as a join answered late closes it: its
// confirmation then has no page to hand the language to, and hands it to nothing.
TEST_F(AllianceSearchTest, ALanguageChosenAfterTheHubClosedGoesNowhere) {
    main->showAllianceLayerFromBottom(false);
    frames(4);
    auto* hub = dynamic_cast<NewJoinAllianceLayer*>(main->find(ScreenId::NewJoinAllianceLayer));
    ASSERT_NE(hub, nullptr);
    tapOn(ui_get_child_widget(hub->getTabBar(), "Button_3"));
    NewCreateAllianceScrollLayer* page = hub->getCreatePage();
    ASSERT_NE(page, nullptr);
    drag({320, 300}, {320, 1000});
    frames(10);
    tapOn(page->getLanguageButton());
    frames(1);
    auto* picker = dynamic_cast<NewAllianceLanguageLayer*>(main->find(ScreenId::NewAllianceLanguageLayer));
    ASSERT_NE(picker, nullptr);
    main->closeNewJoinAllianceLayer();
    frames(2);
    ASSERT_EQ(main->find(ScreenId::NewJoinAllianceLayer), nullptr);
    // Comparing with the same pointer, and stopping the test on a mismatch, makes sure that the
    // picker is still alive before the taps below use it.
    ASSERT_EQ(main->find(ScreenId::NewAllianceLanguageLayer), picker);
    tapOn(ui_get_child_widget(picker->getLanguageList()->rowOf("115004"), "Image_4"));
    tapOn(picker->getConfirmButton());
    frames(2);
    // The confirmation closes the picker as usual even though the page that opened it is gone.
    EXPECT_EQ(main->find(ScreenId::NewAllianceLanguageLayer), nullptr);
}

// Pins down what the callback receives in three cases: nothing chosen gives two empty strings, a
// preset code comes back just as it was given, and a tapped row gives that row's own code.
TEST_F(AllianceSearchTest, TheLanguagePickerHandsBackTheCodeChosenOrNone) {
    std::vector<std::pair<std::string, std::string>> chosen;
    auto open = [&] {
        NewAllianceLanguageLayer* picker = main->getNewAllianceLanguageLayer();
        // The callback is set on the layer before it is shown, and again at each opening. It holds
        // a reference to the local list of choices, so it must not run after the test has ended.
        picker->onSelected = [&](const std::string& key, const std::string& code) { chosen.emplace_back(key, code); };
        main->showNewAllianceLanguageLayer();
        frames(1);
        return picker;
    };
    auto confirm = [&](NewAllianceLanguageLayer* picker) {
        tapOn(picker->getConfirmButton());
        frames(1);
    };

    confirm(open());
    NewAllianceLanguageLayer* picker = open();
    // The preset "zh" marks row "115001" and is handed back as "zh", while tapping that very row
    // hands back "zh-CHS". Two codes thus share one row, and a preset is not rewritten to the
    // row's code.
    picker->setCurSelectLanguageCode("zh");
    EXPECT_TRUE(ui_is_visible(picker->getLanguageList()->rowOf("115001"), "Image_5"));
    confirm(picker);
    picker = open();
    tapOn(ui_get_child_widget(picker->getLanguageList()->rowOf("115001"), "Image_4"));
    confirm(picker);
    EXPECT_THAT(chosen, ElementsAre(std::pair<std::string, std::string>{"", ""},
                                    std::pair<std::string, std::string>{"115001", "zh"},
                                    std::pair<std::string, std::string>{"115001", "zh-CHS"}));
    // Confirming closes the picker each time, so the pointer from an earlier opening must not be
    // used again.
    EXPECT_EQ(main->find(ScreenId::NewAllianceLanguageLayer), nullptr);

    // One row a name; Greek stands at an odd place of the table and wears the odd stripe.
    picker = open();
    engine::Widget* greek = picker->getLanguageList()->rowOf("115012");
    ASSERT_NE(greek, nullptr);
    EXPECT_TRUE(ui_is_visible(greek, "Image_3"));
    EXPECT_FALSE(ui_is_visible(greek, "Image_2"));
}

}  // namespace
}  // namespace alliance_search

namespace alliance_headline {
namespace {

/// A headline over a text in a box 200 points wide.
class AllianceHeadlineTest : public test::AllianceViewTest {
protected:
    // Builds the parts from the outside in: the box with its width, then the label inside it, then
    // the headline made from that label. The label starts empty, so nothing scrolls until a test
    // sets a text.
    AllianceHeadlineTest() {
        box = add(engine::Layout::create());
        box->setContentSize({200, 30});
        auto* label = engine::Text::create("", "", 20);
        box->addChild(label);
        headline = AllianceHeadlineWidget::create(label, {0, 0}, {0, 0}, false);
        box->addChild(headline);
    }

    engine::Layout* box = nullptr;
    AllianceHeadlineWidget* headline = nullptr;
};

// Takes one headline through its states in turn: scrolling, set again to the same text, standing
// still, and empty. The steps build on each other, as each starts from what the one before left
// behind.
TEST_F(AllianceHeadlineTest, AnAsciiHeadlineScrollsOnceAndAnyOtherStandsStill) {
    headline->setText("Forward together");
    engine::Text* clone = headline->getClone();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->isVisible());
    EXPECT_TRUE(headline->isAsciiOnly());
    // Exactly one action may run. Starting a scroll on top of another would move the text twice.
    EXPECT_EQ(clone->getNumberOfRunningActions(), 1U);
    // Filled with spaces to whole widths of the box.
    EXPECT_GE(clone->getRenderedSize().width, 200 - 6);
    seconds(0.5F);
    // Taken after half a second of scrolling and compared with no frame in between, so a scroll
    // that began anew would show as a changed position.
    const float x = clone->getPositionX();
    headline->setText("Forward together");
    EXPECT_EQ(clone->getPositionX(), x) << "the same headline again goes on scrolling";

    // The "ä" lies outside ASCII, so the scroll must stop and the text return to 0; otherwise it
    // would stay wherever the last headline had got to.
    headline->setText("Vorwärts");
    EXPECT_FALSE(headline->isAsciiOnly());
    EXPECT_EQ(clone->getNumberOfRunningActions(), 0U);
    EXPECT_EQ(clone->getPositionX(), 0);

    // An empty text hides the clone but does not replace the stored headline, so the getter still
    // gives "Vorwärts". Whether something is on show has to be read from the clone's visibility,
    // not from the getter.
    headline->setText("");
    EXPECT_FALSE(clone->isVisible());
    EXPECT_EQ(headline->getText(), "Vorwärts");
}

}  // namespace
}  // namespace alliance_headline
