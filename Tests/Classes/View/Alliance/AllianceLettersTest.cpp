/*
 * Drives the alliance join screens and the flag designer inside a running main scene: a test taps
 * widgets, looks at the commands that went out, feeds a JSON answer in and lets frames pass before
 * it reads the rows. openApplications brings the tests of the applications tab to an answered
 * first page, and the two reply builders supply pages with chosen ids or with a chosen total. A
 * look at takeCommands also empties it, so a check covers what was sent since the look before, and
 * moving or dropping one changes what the next sees. An answer carries the name of its command
 * with an "e" in front.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/View/Alliance/Join/NewAllianceDownPageWidget.h"
#include "Classes/View/Alliance/Join/NewAllianceFlagLayer.h"
#include "Classes/View/Alliance/Join/NewJoinAllianceLayer.h"
#include "Classes/View/Alliance/Join/NewJoinInvitationLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace alliance_letters {
namespace {

using test::showsText;
using test::textOf;

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// Page 0 of the player's applications, to the alliances of these ids in this order.
std::string applicationsReplyOf(const std::vector<int32_t>& ids) {
    // Applicant ids are derived as 900 plus the alliance id, so {50, 51} gives applications 950
    // and 951 with an item_count of 2. A test that also puts the application into the data manager
    // has to use the same sum.
    std::string list;
    for (size_t each = 0; each < ids.size(); ++each) {
        const std::string id = std::to_string(ids[each]);
        // The comma goes in front of an entry, and the first has none, so the list stays valid
        // JSON for one id and for none. The applicant id is written as a number, the two alliance
        // ids as strings.
        list += std::string(each ? "," : "") + R"({"applicant_id":)" + std::to_string(900 + ids[each]) + R"(,"id":")" +
                id + R"(","alliance_id":")" + id +
                R"(","name":"Pines","short_name":"SPN","leader_nickname":"Bran","member":2,"member_max":50,)"
                R"("banner1":2,"banner2":3,"banner3":4,"language":"en","gift_level":1,"power_rank":1,"kills_rank":-1})";
    }
    return R"({"per_page_limit":10,"item_count":)" + std::to_string(ids.size()) + R"(,"page":0,"list":[)" + list + "]}";
}

/// A page of the player's applications: `count` of `total`, ten a page, from alliance id 50 on.
std::string applicationsReply(int32_t page, int32_t count, int32_t total) {
    // The alliance ids run on from page to page while the applicant ids start again at 900: page 2
    // with a count of 5 holds alliances 70 to 74 and applications 900 to 904.
    std::string list;
    for (int32_t each = 0; each < count; ++each) {
        const std::string id = std::to_string(50 + page * 10 + each);
        list += std::string(each ? "," : "") + R"({"applicant_id":)" + std::to_string(900 + each) + R"(,"id":")" + id +
                R"(","alliance_id":")" + id +
                R"(","name":"Pines","short_name":"SPN","leader_nickname":"Bran","member":2,"member_max":50,)"
                R"("banner1":2,"banner2":3,"banner3":4,"language":"en","gift_level":1,"power_rank":1234567,)"
                R"("kills_rank":-1})";
    }
    // item_count carries the total and not the entries of this page, because the number of pages
    // follows from it: 25 at ten a page makes 3, even if the list here holds 5.
    return R"({"per_page_limit":10,"item_count":)" + std::to_string(total) + R"(,"page":)" + std::to_string(page) +
           R"(,"list":[)" + list + "]}";
}

/// The confirming button of the confirmation on show.
engine::Widget* confirmButton() {
    // The newest window is the last of the list. The result is null when there is no popup layer,
    // no window, or when the last window is of another type, so a null answer also serves as proof
    // that no confirmation is open.
    PopupLayer* popups = WindowController::getInstance()->getPopupLayer();
    auto* window = popups && !popups->getWindows().empty()
                       ? dynamic_cast<CommonConfirmWindowWidget*>(popups->getWindows().back())
                       : nullptr;
    if (!window) return nullptr;
    return window->getConfirmButton();
}

class AllianceLettersTest : public test::AllianceViewTest {
protected:
    /// The hub's letters page on the applications tab, with the first page of them come.
    NewJoinInvitationLayer* openApplications(int32_t count, int32_t total) {
        // The hub is looked up after four frames, not straight after the call that shows it.
        main->showAllianceLayerFromBottom(false);
        frames(4);
        auto* hub = dynamic_cast<NewJoinAllianceLayer*>(main->find(ScreenId::NewJoinAllianceLayer));
        // ASSERT_NE cannot stand here, since it returns without a value and this method has to
        // return a page. The failure is recorded, and the null that follows has to be expected by
        // the caller.
        EXPECT_NE(hub, nullptr);
        if (!hub) return nullptr;
        tapOn(ui_get_child_widget(hub->getTabBar(), "Button_5"));
        // Opening the hub may send more than the invitations' request, hence Contains. The look
        // also empties the record, which lets the next one demand that the applications tab sends
        // "gaabs" and nothing else.
        EXPECT_THAT(takeCommands(), Contains("galbbi"));
        NewJoinInvitationLayer* page = hub->getInvitationPage();
        tapOn(ui_get_child_widget(page->getTabPanel(), "Panel_2"));
        EXPECT_THAT(takeCommands(), ElementsAre("gaabs"));
        test::receive("egaabs", applicationsReply(0, count, total));
        frames(2);
        return page;
    }
};

TEST_F(AllianceLettersTest, AnApplicationRowShowsItsAllianceAndItsButtons) {
    NewJoinInvitationLayer* page = openApplications(1, 1);
    auto rows = page->getApplicationList()->shownRows<NewJoinInvitationListItemWidget>();
    // A fatal check, because rows[0] below would read past the end of an empty vector.
    ASSERT_EQ(rows.size(), 1u);
    engine::Widget* alliance = rows[0]->getAllianceInfoUI();
    EXPECT_EQ(textOf(alliance, "Label_21"), "(SPN)Pines");
    // The reply's power_rank of 1234567 is grouped by thousands, and its kills_rank of -1 is shown
    // as a word and not as a number.
    EXPECT_EQ(textOf(alliance, "Label_15"), "No. 1,234,567");
    EXPECT_EQ(textOf(alliance, "Label_16"), "Unranked");
    EXPECT_FALSE(ui_get_child_widget(rows[0]->getInvitationTipUI(), "Button_3")->isVisible());
    EXPECT_FALSE(page->getTipPanel()->isVisible());
    // Tapping the tab on show again asks for nothing.
    tapOn(ui_get_child_widget(page->getTabPanel(), "Panel_2"));
    EXPECT_THAT(takeCommands(), IsEmpty());
}

TEST_F(AllianceLettersTest, AWithdrawnApplicationIsSentOnceConfirmedAndTheListAsksAgain) {
    NewJoinInvitationLayer* page = openApplications(1, 1);
    // The id and the alliance are those of the first row of the reply, 900 + 0 and 50 + 0. The
    // withdrawal is sent while the data manager holds such a record; the test after this one takes
    // it away and sees nothing go out.
    AllianceDataManager::getInstance()->addMyApplicants(
        ValueVector{Value(ValueMap{{"id", Value(900)}, {"uid", Value("me")}, {"alliance_id", Value("50")}})});
    auto rows = page->getApplicationList()->shownRows<NewJoinInvitationListItemWidget>();
    ASSERT_EQ(rows.size(), 1u);
    engine::Widget* withdraw = ui_get_child_widget(rows[0]->getInvitationTipUI(), "Button_4");
    tapOn(withdraw);
    // The tap on the row only opens the confirmation. The request has to wait for the confirming
    // button.
    EXPECT_THAT(takeCommands(), IsEmpty());
    tapOn(confirmButton());
    EXPECT_THAT(takeCommands(), ElementsAre("caja"));
    // The mark sits on the tapped button itself while the answer is awaited.
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(withdraw));
    test::receive("ecaja", R"({"alliance_id":"50","applicant_id":900})");
    frames(2);
    // The withdrawal's answer brings no new list, so the page asks for its applications again by
    // itself.
    EXPECT_THAT(takeCommands(), ElementsAre("gaabs"));
    // A total of 0 puts the empty tip on show and leaves the bar with 0 pages, not with one empty
    // page.
    test::receive("egaabs", applicationsReply(0, 0, 0));
    frames(2);
    EXPECT_TRUE(page->getTipPanel()->isVisible());
    EXPECT_EQ(textOf(page->getApplicationList()->getEmptyTip(), "Label_4"), "You have no application waiting.");
    EXPECT_EQ(page->getDownBarPageWidget()->getPageCount(), 0);
}

// The application is gone from what the game holds: the withdrawal marks nothing and sends nothing.
TEST_F(AllianceLettersTest, AWithdrawalOfAnApplicationNoLongerHeldLeavesTheRowFree) {
    NewJoinInvitationLayer* page = openApplications(1, 1);
    auto rows = page->getApplicationList()->shownRows<NewJoinInvitationListItemWidget>();
    ASSERT_EQ(rows.size(), 1u);
    // The record goes after the row was drawn, so the row can still be tapped and confirmed
    // although there is nothing left to withdraw.
    AllianceDataManager::getInstance()->removeAllianceMyApplication("50");
    engine::Widget* withdraw = ui_get_child_widget(rows[0]->getInvitationTipUI(), "Button_4");
    tapOn(withdraw);
    tapOn(confirmButton());
    // Just the withdrawal is ruled out here; another command may pass without failing the test.
    EXPECT_THAT(takeCommands(), Not(Contains("caja")));
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(withdraw));
}

// The page comes again while a withdrawal waits, and the table draws the alliances in other rows: the button of the
// application that waits stays spent wherever its alliance now stands, and no other alliance's row wears its mark.
TEST_F(AllianceLettersTest, AWithdrawalThatWaitsKeepsItsButtonSpentWhenThePageComesAgain) {
    // The page opens empty so that the next answer can place alliances 50 and 51 by id.
    NewJoinInvitationLayer* page = openApplications(0, 0);
    test::receive("egaabs", applicationsReplyOf({50, 51}));
    frames(2);
    // 950 is the applicant id that the reply builder derives for alliance 50.
    AllianceDataManager::getInstance()->addMyApplicants(
        ValueVector{Value(ValueMap{{"id", Value(950)}, {"uid", Value("me")}, {"alliance_id", Value("50")}})});
    NewJoinInvitationListLayer* list = page->getApplicationList();
    // Finds the button by alliance and looks anew at each call, because a refill can draw the same
    // alliance in another row. A pointer kept from before the refill might belong to a different
    // alliance afterwards. It gives null when no visible row shows the alliance.
    const auto withdrawOf = [&](const std::string& alliance) -> engine::Widget* {
        for (auto* row : list->shownRows<NewJoinInvitationListItemWidget>()) {
            if (row->isVisible() && row->getAllianceId() == alliance)
                return ui_get_child_widget(row->getInvitationTipUI(), "Button_4");
        }
        return nullptr;
    };
    tapOn(withdrawOf("50"));
    tapOn(confirmButton());
    EXPECT_THAT(takeCommands(), ElementsAre("caja"));

    // Another application's answer asks for the page again: a new application stands first.
    test::receive("egaabs", applicationsReplyOf({52, 50}));
    frames(2);
    ASSERT_NE(withdrawOf("50"), nullptr);
    ASSERT_NE(withdrawOf("52"), nullptr);
    EXPECT_FALSE(withdrawOf("50")->isBright()) << "a refill lit the withdrawal that waits";
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(withdrawOf("52")));
    EXPECT_TRUE(withdrawOf("52")->isBright());
    tapOn(withdrawOf("50"));
    // The confirmation from the first tap is closed and the spent button opens no second one, so
    // the withdrawal cannot be sent twice.
    EXPECT_EQ(confirmButton(), nullptr);
    EXPECT_THAT(takeCommands(), IsEmpty());
}

TEST_F(AllianceLettersTest, PagingAsksOnlyForPagesThatExistAndNotWhileOneLoads) {
    NewJoinInvitationLayer* page = openApplications(10, 25);
    // 25 applications at ten a page fill two pages and leave 5 on a third.
    EXPECT_EQ(page->getDownBarPageWidget()->getPageCount(), 3);
    // The first page is on show, so there is no page before it to ask for.
    page->downBarClickFunc(NewAllianceDownPageWidget::kPrevious);
    EXPECT_THAT(takeCommands(), IsEmpty());
    page->downBarClickFunc(NewAllianceDownPageWidget::kLast);
    EXPECT_THAT(takeCommands(), ElementsAre("gaabs"));
    // While the last page loads no other is asked for.
    page->downBarClickFunc(NewAllianceDownPageWidget::kFirst);
    EXPECT_THAT(takeCommands(), IsEmpty());
    // Replies count pages from 0, so the last of three is page 2, with the 5 entries left over
    // from 25.
    test::receive("egaabs", applicationsReply(2, 5, 25));
    frames(2);
    page->downBarClickFunc(NewAllianceDownPageWidget::kNext);
    EXPECT_THAT(takeCommands(), IsEmpty());
    // A page held shows at once, without a request.
    test::receive("egaabs", applicationsReply(0, 10, 25));
    frames(2);
    page->downBarClickFunc(NewAllianceDownPageWidget::kLast);
    EXPECT_THAT(takeCommands(), IsEmpty());
    // The bar counts pages from 1: the reply's page 2 is the bar's page 3.
    EXPECT_EQ(page->getDownBarPageWidget()->getPage(), 3);
    // A zero as the second number must still give a page count, here 1, and not end in a division
    // by it.
    EXPECT_EQ(NewJoinInvitationListLayer::getMaxPage(25, 0), 1);
}

// The page's bar and tip belong to the tab on show: applications that come while the invitations show (the search
// list asks for them after each application) refill only their own hidden list.
TEST_F(AllianceLettersTest, ApplicationsThatComeWhileTheInvitationsShowLeaveTheirBarAndTipAlone) {
    NewJoinInvitationLayer* page = openApplications(10, 25);
    // The invitations' first page, asked for as the page opened, comes once their tab shows again.
    tapOn(ui_get_child_widget(page->getTabPanel(), "Panel_3"));
    // The invitations are answered in the same shape as the applications. Their 15 entries make 2
    // pages, a number that neither total in the loop below would give.
    test::receive("egalbbi", applicationsReply(0, 10, 15));
    frames(2);
    NewAllianceDownPageWidget* bar = page->getDownBarPageWidget();
    ASSERT_EQ(bar->getPageCount(), 2);
    // A total of 45 would turn the bar to 5 pages and 0 would bring up the tip, so the two values
    // try both ways in which the hidden list could disturb the shown one.
    for (int32_t total : {45, 0}) {
        SCOPED_TRACE(total);
        test::receive("egaabs", applicationsReply(0, total ? 10 : 0, total));
        frames(2);
        EXPECT_EQ(bar->getPageCount(), 2);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_FALSE(page->getTipPanel()->isVisible());
    }
    // Back on the applications tab, its own page comes and takes the bar.
    tapOn(ui_get_child_widget(page->getTabPanel(), "Panel_2"));
    // The tab asks again on the way back, although answers for it came while it was hidden.
    EXPECT_THAT(takeCommands(), ElementsAre("gaabs"));
    test::receive("egaabs", applicationsReply(0, 10, 45));
    frames(2);
    EXPECT_EQ(bar->getPageCount(), 5);
}

// The hub keeps the bottom menu on screen, whatever hides it while the hub shows.
TEST_F(AllianceLettersTest, TheHubBringsBackTheBottomMenuWhateverHidItMeanwhile) {
    main->showAllianceLayerFromBottom(false);
    frames(4);
    ASSERT_NE(main->find(ScreenId::NewJoinAllianceLayer), nullptr);
    // The cast gives access to the touch chain, through which the menu is hidden and its touches
    // are checked.
    auto* bottom = dynamic_cast<TouchChainNode*>(main->getMenuBottomLayer());
    ASSERT_NE(bottom, nullptr);
    bottom->hideInChain();
    frames(1);
    EXPECT_TRUE(bottom->isVisible());
    // Being drawn is not enough: a menu that is visible but left out of the touch chain would take
    // no taps.
    EXPECT_TRUE(bottom->isTouchChainEnabled());
}

TEST_F(AllianceLettersTest, TheDesignerStepsWithinItsRangesAndLightsDoneOnlyForAChange) {
    NewAllianceFlagLayer* designer = main->getNewAllianceFlagLayer();
    // Shape 1 is the lowest, colour 8 and icon 10 are the highest. The design therefore starts at
    // an end of each range, and the arrow that would lead beyond it is hidden.
    designer->updateFlag(1, 8, 10);
    int32_t picked = 0;
    designer->onPicked = [&picked](int32_t shape, int32_t colour, int32_t icon) {
        // Folds the three picks into one number for a single comparison at the end: 6, 8 and 10
        // give 690.
        picked = shape * 100 + colour * 10 + icon;
    };
    main->showNewAllianceFlagLayer();
    frames(1);
    NewAllianceFlagListLayer* list = designer->getFlagList();
    engine::Widget* design = list->getDesignPanel();
    engine::Widget* shapes = ui_get_child_widget(design, "Panel_element_1");
    EXPECT_FALSE(ui_get_child_widget(shapes, "left")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(ui_get_child_widget(design, "Panel_element_2"), "right")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(ui_get_child_widget(design, "Panel_element_3"), "right")->isVisible());
    EXPECT_FALSE(dynamic_cast<engine::Button*>(designer->getDoneButton())->isBright());
    // Beyond the ends nothing changes.
    list->showFlagShape(0);
    list->showFlagColor(9);
    EXPECT_EQ(list->getFlagShape(), 1);
    EXPECT_EQ(list->getFlagColor(), 8);
    tapOn(ui_get_child_widget(shapes, "right"));
    EXPECT_EQ(list->getFlagShape(), 2);
    EXPECT_TRUE(dynamic_cast<engine::Button*>(designer->getDoneButton())->isBright());
    // Back at the shape it opened with, the button goes dark again: the design is compared with
    // the starting one, and the mere fact of a tap does not count.
    list->showFlagShape(1);
    EXPECT_FALSE(dynamic_cast<engine::Button*>(designer->getDoneButton())->isBright());
    // 6 is the last shape, so its right arrow goes.
    list->showFlagShape(6);
    EXPECT_FALSE(ui_get_child_widget(shapes, "right")->isVisible());
    tapOn(designer->getDoneButton());
    EXPECT_EQ(picked, 6 * 100 + 8 * 10 + 10);
}

TEST_F(AllianceLettersTest, TheOwnAllianceDesignerNeedsTheFlagPrivilegeAndAChange) {
    NewAllianceFlagLayer* designer = main->getNewAllianceFlagLayer();
    // With -1 for all three parts the designer takes its start from the player's own alliance, as
    // the comparison of the shapes below shows.
    designer->updateMyAllianceFlag(-1, -1, -1);
    main->showNewAllianceFlagLayer();
    frames(1);
    NewAllianceFlagListLayer* list = designer->getFlagList();
    const auto alliance = AllianceDataManager::getInstance()->getAllianceData();
    EXPECT_EQ(list->getFlagShape(), alliance->getFlagShape());
    EXPECT_FALSE(designer->isFlagChanged());
    // Picks an icon that differs from the present one whatever that is: 1 becomes 2, anything else
    // becomes 1. The design has then surely changed, and an unchanged flag cannot be the reason
    // why nothing opens.
    designer->getFlagList()->showFlagIcon(alliance->getFlagIcon() == 1 ? 2 : 1);
    tapOn(designer->getDoneButton());
    // Without the privilege nothing opens.
    EXPECT_EQ(main->find(ScreenId::NewAllianceFlagConfirmLayer), nullptr);
}

}  // namespace
}  // namespace alliance_letters
