/*
 * Plays the server and the player against the mail screens and checks what they show, what they
 * request and what the mail store holds. Replies enter through test::receive, and the requests
 * they answer are read back with sent. MailListTest puts up a main scene, opens folders through
 * the home with openFolder and looks up drawn rows with rowOf, while MailRowTest builds on it to
 * draw a single row from a mail put straight into the store. The tests share singletons such as
 * MailDataManager, Director and GameUser, so the mails put in the store and a changed screen size
 * live outside the fixture. Frames have to run between most replies and the checks on the widgets,
 * because the screens change while frames pass.
 */
#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/SystemMailTexts.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/View/Mail/Home/NewMailLayer.h"
#include "Classes/View/Mail/List/MailOverviewCommandWidget.h"
#include "Classes/View/Mail/List/MailOverviewLayer.h"
#include "Classes/View/Mail/List/MailOverviewTableViewLayer.h"
#include "Classes/View/Mail/MailTipsWidget.h"
#include "Classes/View/Mail/Rows/MailOverviewItemWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

// The mailbox's home, its folder lists and their rows, against the client's own replies.
namespace {

using Ids = std::vector<int32_t>;

/// A mail as the server lists it; "params" and "attachment" go as JSON texts.
std::string mailJson(int32_t id, int32_t type, int32_t subType, const std::string& extra = "") {
    // The date falls as the id rises: mail 11 is dated 1736939989 and mail 12 1736939988. Lists
    // that show the newest mail first therefore come out in rising ids, which the expected id
    // lists below rely on. The reply_id equals the id, so a mail that needs another thread id has
    // to be written out by hand. The extra text goes in unescaped and must be whole JSON members
    // without a leading comma.
    return "{\"id\": " + std::to_string(id) + ", \"reply_id\": " + std::to_string(id) +
           ", \"type\": " + std::to_string(type) + ", \"subtype\": " + std::to_string(subType) +
           ", \"datatime\": " + std::to_string(1736940000 - id) + (extra.empty() ? "" : ", " + extra) + "}";
}

// The count is the folder's total on the server, not the number of mails in this page. Two mails
// with a count of 3 make a page that leaves one mail still to load. Without mails the list is an
// empty array.
std::string pageJson(int32_t type, const std::vector<std::string>& mails, int32_t count) {
    std::string list;
    for (const std::string& mail : mails) list += (list.empty() ? "" : ", ") + mail;
    return "{\"type\": " + std::to_string(type) + ", \"count\": " + std::to_string(count) + ", \"list\": [" + list +
           "]}";
}

std::string mailTextOf(engine::Widget* parent, const char* name) {
    const engine::Text* text = ui_get_child_text(parent, name);
    return text ? text->getString() : "<none>";
}

bool shows(engine::Widget* parent, const char* name) { return ui_is_visible(parent, name); }

// GoogleTest builds a new fixture for each test, so each test starts with its own main scene.
class MailListTest : public test::GameViewTest {
protected:
    MailListTest() {
        main = add(MainScene::create());
        frames(2);
        // Discards what the scene sent while it started, so that the request counts in the tests
        // begin at zero.
        socket->takeSent();
    }
    // Runs before the base fixture is torn down; the extra frame lets the removal of the scene
    // take effect while the rest of the fixture still stands.
    ~MailListTest() override {
        main->removeFromParent();
        frames(1);
    }

    /// The folder's overview, opened as the home's row opens it, with the page that the server answers.
    MailOverviewLayer* openFolder(MailType type, const std::string& page) {
        // Returns null when the home or its folder list did not come up, or when the overview is
        // not on screen, so callers assert on the result before they use it.
        main->showMailLayerFromBottom();
        frames(1);
        auto* home = dynamic_cast<NewMailLayer*>(main->find(ScreenId::NewMailLayer));
        if (!home || !home->getFolderList()) return nullptr;
        home->getFolderList()->showOverviewLayer(type);
        frames(1);
        // An empty page text means no answer at all: the folder is left waiting for its first
        // page, its request stays in the sent list, and the test chooses what comes next.
        if (!page.empty()) {
            test::receive("eglbnt", page);
            frames(2);
            // The request for the first page has been answered and is dropped here, so a later
            // count of "glbnt" holds only what the test itself causes.
            socket->takeSent();
        }
        return dynamic_cast<MailOverviewLayer*>(main->find(ScreenId::MailOverviewLayer));
    }

    // Asks the table for its cells one by one, since the table knows positions and not mail ids. A
    // position without a cell is skipped, so a mail that is loaded but not drawn gives null just
    // as an unknown id does. The bound of 30 is above the longest list used here, 20 mails. The
    // load-more row is found the same way, under its own special id.
    MailOverviewItemWidget* rowOf(MailOverviewLayer* folder, int32_t mailId) {
        engine::TableView* table = folder->getTableViewLayer()->getTableView();
        for (int32_t index = 0; index < 30; ++index) {
            engine::TableViewCell* cell = table->cellAtIndex(index);
            auto* row = cell ? dynamic_cast<MailOverviewItemWidget*>(cell->getChildByTag(100)) : nullptr;
            if (row && row->getMailId() == mailId) return row;
        }
        return nullptr;
    }

    void tapOn(engine::Widget* widget) {
        // A failed ASSERT leaves this helper but not the test that called it, and it compiles only
        // because the helper returns void.
        ASSERT_NE(widget, nullptr);
        // The middle of the widget is taken in its own coordinates and turned into a world
        // position, because the tap is a touch on the screen and not a call on the widget.
        tap(widget->convertToWorldSpace({widget->getContentSize().width / 2, widget->getContentSize().height / 2}));
    }

    /// Drags the folder's list down a page and opens the thread of the first row then in view, answering its first
    /// page; the list's offset before the thread opened, and the head's id (0 where no row was found further down).
    std::pair<engine::Vec2, int32_t> scrollAndOpenAThread(MailOverviewLayer* folder) {
        engine::TableView* table = folder->getTableViewLayer()->getTableView();
        const engine::Vec2 middle =
            table->convertToWorldSpace({table->getViewSize().width / 2, table->getViewSize().height / 2});
        // World y grows upwards, so a drag of +300 pushes the rows up and brings lower ones into
        // view.
        drag(middle, middle + engine::Vec2{0, 300});
        // The offset is read after 240 frames so that motion left over from the drag has ended;
        // otherwise the list could still move by itself between this reading and the test's
        // comparison.
        frames(240);
        const engine::Vec2 scrolled = table->getContentOffset();
        int32_t headId = 60;
        MailOverviewItemWidget* head = nullptr;
        // The step ++headId still runs after the row is found, which leaves the number one too
        // high. If row 63 is the first one drawn, the loop ends with 64 and the --headId below
        // brings it back to 63.
        for (; headId < 80 && !head; ++headId) head = rowOf(folder, headId);
        // Without a row the first test ends the condition and headId is left alone. If row 60 is
        // still drawn, headId goes from 61 back to 60 and the result is 0 as well: the top row in
        // view means that the list did not scroll, so the caller's check would prove nothing.
        if (!head || --headId <= 60) return {scrolled, 0};
        folder->getTableViewLayer()->onMailClicked(head, headId);
        frames(1);
        const std::string id = std::to_string(headId);
        // Answers the thread's request with a page that holds just the head, under the same id as
        // its reply_id, which fits the mails that mailJson writes.
        test::receive("eglg", R"({"type": 1, "reply_id": )" + id + R"(, "count": 1, "history_list": [], "list": [
            {"id": )" + id + R"(, "reply_id": )" +
                                  id +
                                  R"(, "type": 1, "subtype": 1, "ownername": "Aldric", "datatime": 1736940000}]})");
        frames(2);
        return {scrolled, headId};
    }

    // Set in the constructor and taken out of the scene in the destructor. Tests reach the open
    // screens through its find, which they cast to the expected class and check for null.
    MainScene* main = nullptr;
};

TEST_F(MailListTest, TheHomeShowsTheCountsOfTheOverviewAndOpensAFolderOnce) {
    // The counts arrive before the home exists, so the home has to take them from what was stored
    // and not from the reply itself.
    test::receive("eglo", R"({"inbox": 0, "battle_report": 140, "alliance": 3, "message": 2})");
    main->showMailLayerFromBottom();
    frames(1);
    auto* home = dynamic_cast<NewMailLayer*>(main->find(ScreenId::NewMailLayer));
    ASSERT_NE(home, nullptr);
    NewMailListLayer* folders = home->getFolderList();
    ASSERT_NE(folders, nullptr);
    // A count of 0 hides the badge, 140 is cut to "99+", and 3 is written as it is.
    EXPECT_FALSE(shows(folders->getFolderRow(MailType::kInbox), "Image_bg"));
    EXPECT_EQ(mailTextOf(folders->getFolderRow(MailType::kBattleReport), "Label_7"), "99+");
    EXPECT_EQ(mailTextOf(folders->getFolderRow(MailType::kAlliance), "Label_7"), "3");
    // A later overview redraws the open home.
    test::receive("eglo", R"({"inbox": 5})");
    EXPECT_TRUE(shows(folders->getFolderRow(MailType::kInbox), "Image_bg"));
    EXPECT_EQ(mailTextOf(folders->getFolderRow(MailType::kInbox), "Label_7"), "5");

    // Opening twice before the first page comes asks for it once, behind the mask.
    folders->showOverviewLayer(MailType::kInbox);
    auto* inbox = dynamic_cast<MailOverviewLayer*>(main->find(ScreenId::MailOverviewLayer));
    ASSERT_NE(inbox, nullptr);
    // The first request is still open from showOverviewLayer, so this second call must not send
    // another. The count of 1 below covers both calls.
    inbox->updateMails();
    EXPECT_EQ(sent("glbnt").size(), 1U);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(inbox));
}

TEST_F(MailListTest, TheFirstFolderStandsUnderTheHeadOnAScreenThatTheFoldersOutgrow) {
    engine::Director* director = engine::Director::getInstance();
    // Copied before the loop changes the design size: it serves as the second height and is put
    // back at the end.
    const engine::Size screen = director->getVisibleSize();
    // The low screen comes first, the usual one second, so the same rule is checked where the
    // folders do not fit and on the height the other tests use.
    for (const float height : {880.0F, screen.height}) {
        director->setDesignResolutionSize({screen.width, height});
        main->showMailLayerFromBottom();
        frames(1);
        auto* home = dynamic_cast<NewMailLayer*>(main->find(ScreenId::NewMailLayer));
        ASSERT_NE(home, nullptr);
        NewMailListLayer* folders = home->getFolderList();
        ASSERT_NE(folders, nullptr);
        engine::Widget* inbox = folders->getFolderRow(MailType::kInbox);
        ASSERT_NE(inbox, nullptr);
        // The point at the row's full height is its top edge, as y grows upwards. On the 880
        // screen it has to lie at 880 less the top border, give or take 1.
        const float top = inbox->convertToWorldSpace({0, inbox->getContentSize().height}).y;
        EXPECT_NEAR(top, height - folders->getTopBorder(), 1) << height;
        // Closing the home makes the next pass open a new one, laid out for that pass's height
        // instead of this one's.
        main->closeNewMailLayer();
        frames(2);
    }
    // The director outlives the test, so the size is put back for the tests that run after it.
    director->setDesignResolutionSize(screen);
}

TEST_F(MailListTest, AFirstPageThatFailsLeavesNoWaitAndShowsTheEmptyFolder) {
    MailOverviewLayer* inbox = openFolder(MailType::kInbox, "");
    ASSERT_NE(inbox, nullptr);
    // Makes sure that the wait was there to begin with; without this the check that it is gone
    // could pass for a folder that never waited.
    ASSERT_TRUE(RequestingSprite::hasRequestingSprite(inbox));
    test::receive("eglbnt", R"({"response_status": 400, "response_c": 110001})");
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(inbox));
    // Asserted and not just expected, because the next line follows the pointer.
    ASSERT_NE(inbox->getEmptyTip(), nullptr);
    EXPECT_TRUE(inbox->getEmptyTip()->isVisible());
}

TEST_F(MailListTest, APageShortOfTheTotalEndsInALoadMoreRowThatAsksOnce) {
    MailOverviewLayer* inbox = openFolder(
        MailType::kInbox,
        pageJson(1, {mailJson(11, 1, 1, R"("ownername": "Aldric")"), mailJson(12, 1, 1, R"("ownername": "Bertram")")},
                 3));
    ASSERT_NE(inbox, nullptr);
    MailOverviewTableViewBaseLayer* list = inbox->getTableViewLayer();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getMailIds(), (Ids{11, 12}));
    // Two loaded mails of a total of 3 give two rows and the load-more row, so the last index is
    // 2.
    ASSERT_EQ(list->numberOfCellsInTableView(nullptr), 3);
    EXPECT_EQ(list->tableCellSizeForIndex(nullptr, 2).height, MailOverviewTableViewBaseLayer::kLoadMoreRowHeight);
    // The load-more row is the same kind of widget as a mail's row. It hides its row layout and
    // shows the layout with the button.
    MailOverviewItemWidget* more = rowOf(inbox, MailOverviewItemWidget::kLoadMoreId);
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->getRowLayout()->isVisible());
    auto* button = dynamic_cast<engine::Button*>(ui_get_child_widget(more->getMoreLayout(), "Button_5"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleText(), "Load more");

    // The second click falls while the first request is still open and must be swallowed, hence a
    // single request below.
    list->onMoreButtonClicked(button);
    list->onMoreButtonClicked(button);
    const auto requests = sent("glbnt");
    ASSERT_EQ(requests.size(), 1U);
    // The next page is asked for by the last mail already loaded, here 12, so that the server can
    // go on from there.
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "last_mail_id"), 12);
    // A refused page lights the button again.
    test::receive("eglbnt", R"({"response_status": 400, "response_c": 110001})");
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    list->onMoreButtonClicked(button);
    // Counts 1 and not 2, because sent hands over the requests once: the one read above is no
    // longer in the list.
    EXPECT_EQ(sent("glbnt").size(), 1U);
    test::receive("eglbnt", pageJson(1, {mailJson(13, 1, 1, R"("ownername": "Cedric")")}, 3));
    frames(1);
    EXPECT_EQ(list->getMailIds(), (Ids{11, 12, 13}));
    // Still 3 rows, but now for three mails: with the total of 3 reached, the load-more row is
    // gone.
    EXPECT_EQ(list->numberOfCellsInTableView(nullptr), 3);
}

TEST_F(MailListTest, ASearchKeepsItsFilterThroughAReloadAndSaysWhenNothingMatches) {
    MailOverviewLayer* inbox = openFolder(MailType::kInbox, pageJson(1,
                                                                     {mailJson(11, 1, 1, R"("ownername": "Aldric")"),
                                                                      mailJson(12, 1, 1, R"("ownername": "Bertram")"),
                                                                      mailJson(13, 1, 1, R"("ownername": "Aldwin")")},
                                                                     5));
    ASSERT_NE(inbox, nullptr);
    MailOverviewTableViewBaseLayer* list = inbox->getTableViewLayer();
    // The search box is opened by an event, as a button elsewhere would do it, and not by a call
    // on the folder.
    notify(note::kEventShowSearch);
    ASSERT_NE(inbox->getSearchWidget(), nullptr);
    EXPECT_TRUE(inbox->getSearchWidget()->isVisible());
    // The spaces around the words are dropped before matching: "Ald" finds Aldric and Aldwin but
    // not Bertram.
    inbox->doWhenEditBoxReturn("  Ald ");
    EXPECT_EQ(list->getMailIds(), (Ids{11, 13}));
    // Three of five mails are loaded, yet there are 2 rows and not 3: a filtered list has no
    // load-more row.
    EXPECT_EQ(list->numberOfCellsInTableView(nullptr), 2);
    // A pushed mail reloads the list, which still shows what the box asks for.
    test::receive("pl", R"({"letter_item": )" + mailJson(10, 1, 1, R"("ownername": "Doran")") + "}");
    frames(1);
    // Mail 10 from Doran is in the store by now but does not match, so the shown ids stay as they
    // were.
    EXPECT_EQ(list->getMailIds(), (Ids{11, 13}));
    list->searchMail("Nobody");
    EXPECT_TRUE(list->getSearchTip()->isVisible());
    EXPECT_EQ(mailTextOf(list->getSearchTip(), "Label_4"), "Nothing matches \"Nobody\".");
    inbox->doWhenClickCancel();
    EXPECT_FALSE(list->getSearchTip()->isVisible());
    // Cancelling drops the filter, and the pushed mail appears at the top: its date, 1736939990,
    // is the newest of the four.
    EXPECT_EQ(list->getMailIds(), (Ids{10, 11, 12, 13}));
}

TEST_F(MailListTest, DeletingRemovesOnlyWhatTheReplyNamesAndLowersTheTotal) {
    MailOverviewLayer* inbox = openFolder(
        MailType::kInbox,
        pageJson(1,
                 {mailJson(11, 1, 1, R"("ownername": "Aldric")"),
                  mailJson(12, 1, 1, R"("ownername": "Bertram", "attachment": "{\"rss\": {\"600002\": 5}}")"),
                  mailJson(13, 1, 1, R"("ownername": "Cedric")")},
                 3));
    ASSERT_NE(inbox, nullptr);
    // Check mode comes first, as the mails are then ticked into the command bar, which holds the
    // checked ids and shows their number.
    inbox->changeMode();
    inbox->addCheckedMailId(11);
    inbox->addCheckedMailId(12);
    EXPECT_EQ(mailTextOf(inbox->getCommandWidget(), "Label_9"), "2");
    inbox->onDeleteClicked(inbox->getCommandWidget()->getCheckedMailIds());
    // Nothing goes before the reply; the reply names what the server deleted.
    const auto list = MailDataManager::getInstance()->getMailListData(MailType::kInbox);
    EXPECT_EQ(list->size(), 3);
    test::receive("eld", R"({"ids": [11]})");
    frames(1);
    // Mail 12 was ticked too, but the reply names just 11, so 12 stays in the list.
    EXPECT_EQ(inbox->getTableViewLayer()->getMailIds(), (Ids{12, 13}));
    // The total goes down by the number of mails deleted, 3 - 1 = 2, and not by the two that were
    // asked for.
    EXPECT_EQ(list->totalCount, 2);
    // Deleting a whole folder keeps what the server kept.
    test::receive("elda", R"({"ids": [13]})");
    frames(1);
    EXPECT_EQ(inbox->getTableViewLayer()->getMailIds(), (Ids{12}));
}

TEST_F(MailListTest, CheckModeTicksRowsCountsTheFolderOnCheckAllAndOffersTheFolderCommands) {
    MailOverviewLayer* inbox = openFolder(
        MailType::kInbox,
        pageJson(1, {mailJson(11, 1, 1, R"("ownername": "Aldric")"), mailJson(12, 1, 1, R"("ownername": "B")")}, 40));
    ASSERT_NE(inbox, nullptr);
    inbox->changeMode();
    MailOverviewCommandWidget* bar = inbox->getCommandWidget();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getPanelName(), "Panel_1");
    inbox->onCheckAllClicked(true);
    // The bar's own toggle sets check-all; the screen then checks every loaded row.
    EXPECT_EQ(bar->getCheckedMailIds(), (Ids{11, 12}));
    MailOverviewItemWidget* row = rowOf(inbox, 11);
    ASSERT_NE(row, nullptr);
    // In check mode a tap anywhere on the row ticks it, also after a redraw of the row.
    row->updateItem();
    EXPECT_TRUE(shows(row->getRowLayout(), "Image_9"));
    // Check-all may already have ticked the row, so the test compares with the state before the
    // tap instead of expecting a fixed value.
    const bool before = row->isTicked();
    // The tap goes to a text label and not to the tick mark, to show that the whole row reacts.
    tapOn(ui_get_child_widget(row->getRowLayout(), "Label_6"));
    EXPECT_NE(row->isTicked(), before);
    // In check mode the tap ends with the tick, so no "lr" request may leave.
    EXPECT_TRUE(sent("lr").empty());

    // Each folder has its commands: the notices collect, the saved folder neither writes nor collects.
    for (const auto& [type, panel] : std::vector<std::pair<MailType, std::string>>{
             {MailType::kOfficial, "Panel_6"}, {MailType::kSaved, "Panel_3"}, {MailType::kBattleReport, "Panel_3"}}) {
        // The bar is given the folder type directly, which switches its panel without opening that
        // folder.
        bar->updateCommand(type);
        EXPECT_EQ(bar->getPanelName(), panel);
    }
}

TEST_F(MailListTest, CollectingMarksWhatTheReplyNamesAndARefusalChangesNothing) {
    MailOverviewLayer* notices =
        openFolder(MailType::kOfficial,
                   pageJson(5,
                            {mailJson(21, 5, 14, R"("topic": "Sorry", "attachment": "{\"rss\": {\"600004\": 30}}")"),
                             mailJson(22, 5, 14, R"("topic": "Again", "attachment": "{\"rss\": {\"600004\": 30}}")")},
                            2));
    ASSERT_NE(notices, nullptr);
    // Looks the mail up again on each call, so a check after a reply reads the store as it is
    // then.
    const auto mail = [](int32_t id) { return MailDataManager::getInstance()->getMailData_(id); };
    notices->changeMode();
    notices->addCheckedMailId(21);
    notices->onGetRewardsClicked(notices->getCommandWidget()->getCheckedMailIds());
    EXPECT_EQ(sent("lgara").size(), 1U);
    // Sending the request marks nothing. The mark waits for the reply, or a refusal would leave
    // the mail shown as collected.
    EXPECT_EQ(mail(21)->getAttached(), 0);
    test::receive("elgara", R"({"response_status": 400, "response_c": 110003})");
    // The refusal carries no ids, so mail 21 keeps its reward and can be collected later.
    EXPECT_EQ(mail(21)->getAttached(), 0);
    test::receive("elgara", R"({"ids": [21]})");
    frames(1);
    EXPECT_EQ(mail(21)->getAttached(), 1);
    EXPECT_EQ(mail(22)->getAttached(), 0);
    // The two notices carry the same attachment, so the mark on Image_18 can differ between their
    // rows only through what the reply named.
    EXPECT_FALSE(shows(rowOf(notices, 21)->getRowLayout(), "Image_18"));
    EXPECT_TRUE(shows(rowOf(notices, 22)->getRowLayout(), "Image_18"));
}

TEST_F(MailListTest, AThreadOpensItsOwnListWhoseRowsHideTheCount) {
    // The mail is written out in full because its id, 31, must differ from its thread's, 30. With
    // mailJson both would be equal and the test could not tell which of them is requested.
    MailOverviewLayer* inbox = openFolder(
        MailType::kInbox,
        pageJson(1, {R"({"id": 31, "reply_id": 30, "type": 1, "subtype": 1, "group_size": 2, "ownername": "Aldric",
                        "datatime": 1736940000, "viewed": 1})"},
                 1));
    ASSERT_NE(inbox, nullptr);
    MailOverviewItemWidget* head = rowOf(inbox, 31);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(mailTextOf(head->getRowLayout(), "Label_15"), "2");
    inbox->getTableViewLayer()->onMailClicked(head, 31);
    frames(1);
    const auto group = sent("glg");
    ASSERT_EQ(group.size(), 1U);
    // The thread is requested by its reply_id, 30, although the clicked row belongs to mail 31.
    EXPECT_EQ(try_get_int_value(group[0].getParams(), "reply_id"), 30);
    test::receive("eglg", R"({"type": 1, "reply_id": 30, "count": 2, "history_list": [], "list": [
        {"id": 31, "reply_id": 30, "type": 1, "subtype": 1, "ownername": "Aldric", "datatime": 1736940000, "viewed": 1},
        {"id": 30, "reply_id": 30, "type": 1, "subtype": 1, "ownername": "Aldric", "datatime": 1736930000}]})");
    frames(2);
    auto* thread = dynamic_cast<MailReplyOverviewLayer*>(main->find(ScreenId::MailReplyOverviewLayer));
    ASSERT_NE(thread, nullptr);
    ASSERT_NE(thread->getTableViewLayer(), nullptr);
    // Newest first again: mail 31 is dated 10000 seconds after mail 30.
    EXPECT_EQ(thread->getTableViewLayer()->getMailIds(), (Ids{31, 30}));
    // The folder's row of a thread is unread while a message of the thread is.
    head->updateItem();
    // Mail 31, which the row stands for, is viewed, but mail 30 came without "viewed". The mark
    // therefore comes from the thread and not from the row's own mail.
    EXPECT_TRUE(shows(head->getRowLayout(), "Image_17"));
}

TEST_F(MailListTest, AThreadsFirstPageLeavesTheFolderBeneathWhereThePlayerScrolledIt) {
    // Every row is the head of a thread of two.
    std::vector<std::string> mails;
    // Ids 60 to 79 land in the list in this order, so a row's index is its id less 60. With the
    // total equal to the 20 mails there is no load-more row.
    for (int32_t id = 60; id < 80; ++id)
        mails.push_back(mailJson(id, 1, 1, R"("ownername": "Aldric", "group_size": 2, "viewed": 1)"));
    MailOverviewLayer* inbox = openFolder(MailType::kInbox, pageJson(1, mails, 20));
    ASSERT_NE(inbox, nullptr);
    engine::TableView* table = inbox->getTableViewLayer()->getTableView();
    const auto [scrolled, headId] = scrollAndOpenAThread(inbox);
    // A headId above 60 proves that the list had left its top. At the top, a folder that jumps
    // back there would pass the comparison of offsets as well.
    ASSERT_GT(headId, 60);
    ASSERT_NE(main->find(ScreenId::MailReplyOverviewLayer), nullptr);
    // The folder stays beneath the thread, and a reload caused by the thread's page would show
    // here as a changed offset.
    EXPECT_EQ(table->getContentOffset(), scrolled);
}

TEST_F(MailListTest, AFolderWhoseFirstPageLapsedTakesOnlyItsOwnLatePageNotAThreads) {
    // The folder holds the rows of an earlier visit; its first page this time is slow to come.
    std::vector<std::string> mails;
    for (int32_t id = 60; id < 80; ++id)
        mails.push_back(mailJson(id, 1, 1, R"("ownername": "Aldric", "group_size": 2, "viewed": 1)"));
    const Value page = RapidJSONUtil::getValueFromJsonString(pageJson(1, mails, 20));
    // Fills the store directly, before the folder opens, so the folder has rows to show while its
    // own page is still due.
    MailDataManager::getInstance()->addMailListData(MailType::kInbox, try_get_value_vector(page.asValueMap(), "list"),
                                                    20);
    // The empty page text leaves the folder's request unanswered.
    MailOverviewLayer* inbox = openFolder(MailType::kInbox, "");
    ASSERT_NE(inbox, nullptr);
    // Long enough for the wait to lapse. After it the folder shows its list from the stored rows
    // instead of staying blocked.
    seconds(31);
    ASSERT_NE(inbox->getTableViewLayer(), nullptr);
    ASSERT_TRUE(RequestingSprite::awaitsReply(inbox)) << "the lapsed wait still relays its page";

    engine::TableView* table = inbox->getTableViewLayer()->getTableView();
    // The thread's page is not the folder's: the folder stays where the player scrolled it and still awaits its own.
    const auto [scrolled, headId] = scrollAndOpenAThread(inbox);
    ASSERT_GT(headId, 60);
    auto* thread = dynamic_cast<MailReplyOverviewLayer*>(main->find(ScreenId::MailReplyOverviewLayer));
    ASSERT_NE(thread, nullptr);
    // The thread's page ended the thread's own wait, so the reply did arrive; the folder's wait,
    // checked below, must not have ended with it.
    EXPECT_FALSE(RequestingSprite::awaitsReply(thread));
    EXPECT_EQ(table->getContentOffset(), scrolled);
    EXPECT_TRUE(RequestingSprite::awaitsReply(inbox));

    test::receive("eglbnt", pageJson(1, mails, 20));
    frames(2);
    // The folder's own page still counts although it comes after the lapse, and it ends the wait.
    EXPECT_FALSE(RequestingSprite::awaitsReply(inbox));
}

// The rows

class MailRowTest : public MailListTest {
protected:
    /// A row drawn for the mail of the folder, as the list draws it.
    MailOverviewItemWidget* draw(MailOverviewItemWidget* row, MailType type, const std::string& mail) {
        MailDataManager::getInstance()->addMailListData(type, ValueVector{jsonToValue(mail)}, 1);
        const auto list = MailDataManager::getInstance()->getMailListData(type);
        // The mail just added is taken from the end of the list. This holds as long as the ids
        // rise from one draw to the next within a test, since mailJson gives a higher id an
        // earlier date. A lower id could place the new mail further up, and the row would then
        // show another mail.
        row->updateItem(type, list->getMails().back()->getId(), 0, false);
        return row;
    }
    static Value jsonToValue(const std::string& json);
};

Value MailRowTest::jsonToValue(const std::string& json) { return RapidJSONUtil::getValueFromJsonString(json); }

TEST_F(MailRowTest, APlayersLetterShowsItsWordsAsWrittenAndTheUnreadMark) {
    auto* row = add(MailOverviewItemWidget::create());
    ASSERT_NE(row, nullptr);
    // Taken before a mail is drawn, while the label still stands at its unshifted place; the shift
    // for unread mail is measured from here.
    const engine::Vec2 home = ui_get_child_widget(row->getRowLayout(), "Label_6")->getPosition();
    // A name that spells a text key stays the name.
    draw(row, MailType::kInbox,
         mailJson(41, 1, 1,
                  R"("ownername": "130001", "owner_a_shortname": "IRW", "topic": "B100033", "group_size": 1)"));
    // The alliance's short name goes in brackets before the name, and "130001" is not looked up as
    // a text key.
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_6"), "(IRW)130001");
    // The topic also has the form of a text key and has to stay as the player wrote it.
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_7"), "B100033");
    EXPECT_TRUE(shows(row->getRowLayout(), "Image_17"));
    EXPECT_EQ(ui_get_child_widget(row->getRowLayout(), "Label_6")->getPositionX(),
              home.x + MailOverviewItemWidget::kUnreadShift);
    EXPECT_FALSE(shows(row->getRowLayout(), "Image_12"));
}

TEST_F(MailRowTest, AnOfficialNoticesSectionShowsAsTheTitleBarShowsIt) {
    auto* row = add(MailOverviewItemWidget::create());
    ASSERT_NE(row, nullptr);
    // The section names the sender by a text key, as the reader's title bar takes it, or by a text of its own.
    draw(row, MailType::kOfficial,
         mailJson(47, 5, 15, R"("topic": "Festival", "params": "{\"section\": \"130005\"}")"));
    // A guard for the next check: if the key had no text and came back unchanged, a row that shows
    // the bare key would pass too.
    ASSERT_NE(tr("130005"), "130005");
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_6"), tr("130005"));
    draw(row, MailType::kOfficial,
         mailJson(48, 5, 15, R"("topic": "Festival", "params": "{\"section\": \"Game masters\"}")"));
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_6"), "Game masters");
}

TEST_F(MailRowTest, ASendersOwnPortraitIsFetchedOnlyUnderASafeName) {
    auto* row = add(MailOverviewItemWidget::create());
    // Captures row by reference, so after row is pointed at the second widget below, the same
    // lambda looks at that one.
    const auto downloading = [&] {
        engine::Widget* head = ui_get_child_widget(row->getRowLayout(), "Image_16");
        // The downloader sits as a tagged child on the portrait image, so its presence tells that
        // a fetch was started.
        return head && head->getChildByTag(ImageDownloaderNode::kTag) != nullptr;
    };
    draw(row, MailType::kInbox, mailJson(45, 1, 1, R"("ownername": "A", "params": "{\"custom_head\": \"lord7\"}")"));
    EXPECT_TRUE(downloading());
    EXPECT_EQ(ImageDownloadController::getImageName(), "lord7");
    // A new row is used because the first one may still carry its downloader, which would hide
    // whether the second mail started one.
    auto* other = add(MailOverviewItemWidget::create());
    row = other;
    draw(row, MailType::kInbox,
         mailJson(46, 1, 1, R"("ownername": "B", "params": "{\"custom_head\": \"../../lord8\"}")"));
    EXPECT_FALSE(downloading());
    // The controller still holds the name from the first mail, so the name with path steps was not
    // handed on.
    EXPECT_EQ(ImageDownloadController::getImageName(), "lord7");
}

TEST_F(MailRowTest, ARecycledRowShowsNothingOfTheMailBefore) {
    auto* row = add(MailOverviewItemWidget::create());
    draw(row, MailType::kBattleReport,
         mailJson(51, 2, 7, R"("x": 10, "y": 20, "params": "{\"nickname\": \"Bertram\", \"a_shortname\": \"IRW\"}")"));
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_7"), "Target: (IRW)Bertram");
    EXPECT_TRUE(shows(row->getRowLayout(), "Label_8"));
    // A peace shield notice without a kingdom sets neither the second nor the third line.
    draw(row, MailType::kBattleReport, mailJson(52, 2, 39, R"("params": "{\"world_server_id\": 0}")"));
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_6"), "Peace shield raised");
    // The mail before had filled both lines of this same row. They must be hidden by the redraw,
    // since nothing in the new mail overwrites them.
    EXPECT_FALSE(shows(row->getRowLayout(), "Label_7"));
    EXPECT_FALSE(shows(row->getRowLayout(), "Label_8"));
}

TEST_F(MailRowTest, BattleRowsNameTheOtherSideByTheTitleFlag) {
    const std::string player = GameUser::getInstance()->getId();
    // The params are themselves a JSON text inside the mail's JSON, which is why their quotes are
    // escaped.
    const auto battle = [&](int32_t id, int32_t flag, const std::string& attacker, const std::string& defender) {
        return mailJson(id, 2, 12,
                        R"("x": 5, "y": 6, "params": "{\"title_flag\": )" + std::to_string(flag) +
                            R"(, \"contents\": {\"att\": {\"uid\": \")" + attacker +
                            R"(\", \"name\": \"Att\"}, \"def\": {\"uid\": \")" + defender +
                            R"(\", \"name\": \"Def\"}}}")");
    };
    struct Case {
        int32_t flag;
        std::string attacker, defender;
        // The expected texts of the first and second line; an empty second text stands for a
        // hidden label.
        std::string title, second;
    };
    const std::vector<Case> cases{
        {2, player, player, "Defence held", "Against Def"},  // 2 and 3 always name the defender
        {0, player, player, "Attack won", "Against Att"},    // the second test wins
        {1, player, "x", "Attack lost", "Against Def"},
        {0, "x", "y", "Attack won", ""},  // the player on neither side: no second line
    };
    // Counted up before each use, so the cases get ids 61 to 64 in rising order, as draw needs
    // them.
    int32_t id = 60;
    for (const Case& c : cases) {
        auto* row = add(MailOverviewItemWidget::create());
        draw(row, MailType::kBattleReport, battle(++id, c.flag, c.attacker, c.defender));
        EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_6"), c.title) << c.flag;
        // A hidden label is read as empty, because its text may be left over and says nothing
        // about what the player sees.
        EXPECT_EQ(shows(row->getRowLayout(), "Label_7") ? mailTextOf(row->getRowLayout(), "Label_7") : "", c.second)
            << c.flag;
        EXPECT_TRUE(shows(row->getRowLayout(), "Label_8"));
    }
}

TEST_F(MailRowTest, ABattleWithoutATitleKindWritesItsPlaceAsPlainNumbers) {
    auto* row = add(MailOverviewItemWidget::create());
    draw(row, MailType::kBattleReport,
         mailJson(69, 2, 12,
                  R"("x": 1200, "y": 1005, "params": "{\"contents\": {\"att\": {\"uid\": \"a\", \"name\": \"Att\"}, )"
                  R"(\"def\": {\"uid\": \"d\", \"name\": \"Def\"}}}")"));
    const std::string title = mailTextOf(row->getRowLayout(), "Label_6");
    // The params have no title_flag, so the title gives the place. The numbers stand without a
    // thousands separator, 1200 and not 1,200, unlike the rank in a reward mail.
    EXPECT_THAT(title, testing::HasSubstr("X:1200 Y:1005")) << title;
    // The player is neither "a" nor "d", so both sides are named instead of just the opponent.
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_7"), "Att against Def");
}

TEST_F(MailRowTest, AnAllianceGroupMailShowsItsMessageInOneLineAsALettersRowDoes) {
    auto* row = add(MailOverviewItemWidget::create());
    const std::string message =
        "Muster at the eastern ford before the sun sets, bring every wagon and all the grain that the farms can spare, "
        "and leave the walls to the archers";
    draw(row, MailType::kAlliance,
         mailJson(91, 3, 23,
                  R"("ownername": "Aldric", "topic": "Orders", "group_size": 1, "message": ")" + message + R"(")"));
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_7"), "Orders");
    const std::string shown = mailTextOf(row->getRowLayout(), "Label_8");
    EXPECT_TRUE(shown.starts_with("Muster at the eastern ford")) << shown;
    // The message is too long for the row and is cut with three dots. The size check below also
    // makes sure that dots were not simply added to the full text.
    EXPECT_TRUE(shown.ends_with("...")) << shown;
    EXPECT_LT(shown.size(), message.size()) << shown;
}

TEST_F(MailRowTest, SwitchingATranslationShowsTheMessageThatTheReaderShowsInTheRowToo) {
    auto* row = add(MailOverviewItemWidget::create());
    draw(row, MailType::kInbox,
         mailJson(93, 1, 1,
                  R"("ownername": "Aldric", "topic": "Befehle", "message": "Sammelt euch an der Furt", )"
                  R"("translate_topic": "Orders", "translate_message": "Muster at the ford")"));
    // A letter with a translation shows it at first.
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_7"), "Orders");
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_8"), "Muster at the ford");
    // The reader switches to the original and tells the rows, which then show the original topic and message.
    const auto mail = MailDataManager::getInstance()->getMailData_(93);
    ASSERT_NE(mail, nullptr);
    // Changing the flag on the mail does not tell the row; the event that follows does, and it
    // carries the id so that a row can know whether its mail is meant.
    mail->setTranslateShowing(false);
    notify(note::kUiMailTranslateStatusChanged, ValueMap{{"id", 93}});
    // Checked without running a frame: the row redraws within the notification itself.
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_7"), "Befehle");
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_8"), "Sammelt euch an der Furt");
    mail->setTranslateShowing(true);
    notify(note::kUiMailTranslateStatusChanged, ValueMap{{"id", 93}});
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_8"), "Muster at the ford");
}

TEST_F(MailRowTest, SystemRowsTakeTheirTextsFromTheMailTable) {
    auto* row = add(MailOverviewItemWidget::create());
    // A ranking reward: the content of its row with the rank, as one line.
    draw(row, MailType::kSystem, mailJson(71, 4, 20, R"("params": "{\"mailid\": 40007, \"rank\": 1500}")"));
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_6"), "Your Steward");
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_7"), "Event reward");
    // The rank of 1500 is put into the row's content with a thousands separator.
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_8"), "You reached rank 1,500. Here is your prize.");
    // An event reward takes its event's name as its title; a treasure keeps the title of its row.
    draw(row, MailType::kSystem,
         mailJson(72, 4, 19, R"("params": "{\"mailid\": 40007, \"event_name\": \"Harvest\"}")"));
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_7"), "Harvest");
    // The mailid is the same as before, yet no content line appears, so the subtype decides which
    // lines are filled. It also shows that the line of mail 71 is cleared from the reused row.
    EXPECT_FALSE(shows(row->getRowLayout(), "Label_8"));
    draw(row, MailType::kSystem,
         mailJson(73, 4, 47, R"("params": "{\"mailid\": 40007, \"event_name\": \"Harvest\"}")"));
    // The params equal those of mail 72; the subtype, 47 instead of 19, is what keeps the table's
    // title.
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_7"), "Event reward");
    // An event reward report by its kind of event.
    draw(row, MailType::kSystem,
         mailJson(74, 4, 49,
                  R"("params": "{\"is_rank\": true, \"event_type\": 3, \"rank\": 4, \"event_name\": \"x\"}")"));
    // With is_rank set, the report speaks of a rank and event_type 3 makes it the alliance's: rank
    // 4 gives "Your alliance ranked 4."
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_6"), "Alliance ranking reward");
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_8"), "Your alliance ranked 4.");
    draw(row, MailType::kSystem, mailJson(75, 4, 49, R"("params": "{\"step\": 2, \"event_type\": 5}")"));
    // Without is_rank the report counts stages and takes its number from "step".
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_6"), "Event reward");
    EXPECT_EQ(mailTextOf(row->getRowLayout(), "Label_8"), "You reached stage 2.");
}

TEST_F(MailRowTest, TheTextsAndRewardsOfAKindFindNothingForAnotherKind) {
    MailDataManager& store = *MailDataManager::getInstance();
    store.addMailListData(
        MailType::kSystem,
        ValueVector{jsonToValue(mailJson(81, 4, 20, R"("params": "{\"mailid\": 40007}")")),
                    jsonToValue(mailJson(82, 4, 2, R"("params": "{}")")),
                    jsonToValue(mailJson(83, 4, 44, R"("params": "{\"reward_content\": {\"a\": 1}}")")),
                    jsonToValue(mailJson(84, 4, 21, R"("params": "{\"reward_content\": {\"a\": 1}}")")),
                    jsonToValue(mailJson(85, 4, 43, R"("params": "{\"reward_content\": [1]}")"))},
        5);
    const auto mail = [&](int32_t id) { return store.getMailData_(id); };
    // The title is a key made of a fixed start and the mailid, 40007, and is not yet looked up as
    // a text.
    EXPECT_EQ(getSystemMailTitle<SystemEventRankRewardMail>(mail(81)), "mail_title_40007");
    // The same mail asked for as another kind gives an empty title instead of reading params that
    // belong to a different kind.
    EXPECT_EQ(getSystemMailTitle<ChallengeEventRankReward>(mail(81)), "");
    // A guide mail without "mailid" looks for row -1, which the table does not have.
    EXPECT_EQ(getMailDesc<GuideMailData>(mail(82)), nullptr);
    EXPECT_EQ(getMailRewardContent<PurchaseDoneReward>(mail(83)).size(), 0U);
    // The reward content is there, with one entry; the call above found nothing because it asked
    // for a kind that mail 83 is not.
    EXPECT_EQ(getRewardContentOfKind(mail(83)).size(), 1U);
    // Mail 84 has the same params as mail 83 and differs in its subtype, which therefore decides
    // whether reward content is read.
    EXPECT_TRUE(getRewardContentOfKind(mail(84)).empty());
    // Here reward_content is an array and not an object, and the result is empty rather than a
    // failure.
    EXPECT_TRUE(getRewardContentOfKind(mail(85)).empty());
}

TEST_F(MailRowTest, ATipGrowsItsBackgroundWithItsText) {
    auto* tip = add(MailTipsWidget::create("130009"));
    ASSERT_NE(tip, nullptr);
    const engine::Text* label = ui_get_child_text(tip, "Label_3");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(tip->getContentSize().height, label->getContentSize().height + MailTipsWidget::kTipPadding);
    // Kept from the first tip, because Image_2 is compared with it after the text has changed.
    const float height = tip->getContentSize().height;
    tip->setTip("A60006");
    EXPECT_EQ(ui_get_child_widget(tip, "Image_2")->getContentSize().height, height);
    // The tip is set by a text key and shows the text found for it. The label fetched before
    // setTip is read again, so the widget has to keep that label and change its string.
    EXPECT_EQ(label->getString(), "Delete the chosen mail? Mail with rewards still to collect stays.");
}

}  // namespace
