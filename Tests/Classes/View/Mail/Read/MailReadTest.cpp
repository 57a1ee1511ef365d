/*
 * Drives the mail screens inside a running main scene and checks both what they show and which
 * requests leave the client. A test stores mails or bookmarks in the shared data managers, opens a
 * screen through the command table or the scene, taps widgets at their position, and feeds server
 * answers in by hand. Time passes by explicit frames, so a step that needs layout, loading or an
 * answer's effect is followed by some. Looking at the sent requests also empties the queue, hence
 * the look before an action that drops earlier traffic. Request and answer names come in pairs,
 * the answer's being the request's with an "e" in front.
 */
#include <ctime>

#include <gmock/gmock.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/SystemMails.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Mail/Official/MailAllianceInvitationLayer.h"
#include "Classes/View/Mail/Official/MailTutorialLayer.h"
#include "Classes/View/Mail/Reader/MailCommandWidget.h"
#include "Classes/View/Mail/Reader/MailCommands.h"
#include "Classes/View/Mail/Reader/MailDetailLayer.h"
#include "Classes/View/Mail/Write/MailAddLordLayer.h"
#include "Classes/View/Mail/Write/MailWriteAttachmentLayer.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

// The letter reader, the editor and its pickers, the invitation and the official notices.
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Builds one shared place in the form a letter's "favorite" list carries it. Position and name
// vary; the server is fixed at 1, the same as in the bookmarks below, so a place and a bookmark
// with equal coordinates mean the same tile.
ValueMap placeEntry(int32_t x, int32_t y, const char* name) {
    return {{"tileType", 1}, {"tileHead", 0}, {"server_id", 1}, {"x", x}, {"y", y}, {"name", name}, {"type", 1}};
}

/// Stores a bookmark of the player's as the server's list brings it.
void bookmarkAt(int32_t x, int32_t y, const char* name, int64_t createdAt) {
    // Goes in through the manager's own entry point for the list, wrapped in the same two levels,
    // instead of being placed in its store directly.
    const ValueMap entry{{"x", x}, {"y", y}, {"server_id", 1}, {"type", 1}, {"name", name}, {"createdAt", createdAt}};
    WorldDataManager::getInstance()->addTileMapBookmarks(
        {{"map_favorite", ValueMap{{"bookmarks", ValueVector{Value(entry)}}}}});
}

// Gives the id under which a bookmark at that position is known. The third component is 1 like the
// server_id of the stored entries; with another value the ids would not match what the bookmark
// picker returns.
int64_t tileOf(int32_t x, int32_t y) {
    return TileData::generateId({static_cast<float>(x), static_cast<float>(y), 1.0f});
}

// Holds a main scene for one test, with helpers to file a mail, open its reader, tap a widget and
// look at requests. GoogleTest builds a new fixture for each test, but the data managers are
// reached through getInstance and are not members here.
class MailReadViewTest : public test::GameViewTest {
protected:
    // The scene gets a frame to start up, and whatever it sent while doing so is dropped, so that
    // a test's first look at the queue does not find it.
    MailReadViewTest() {
        main = add(MainScene::create());
        frames(1);
        socket->takeSent();
    }
    // A derived destructor runs before its base's, so the scene is taken down and given one more
    // frame while the base fixture still stands.
    ~MailReadViewTest() override {
        main->removeFromParent();
        frames(1);
    }

    /// Files one mail in a folder and gives back the mailbox's record of it.
    MailData::Ptr file(MailType folder, ValueMap fields, const ValueMap& params = {}, const ValueMap& attachment = {}) {
        // The id is read first because it also serves as the default for reply_id. A mail filed
        // without one cannot be looked up reliably afterwards.
        const int32_t id = try_get_int_value(fields, "id");
        // try_emplace fills in a key only when the caller gave none: a mail filed with datatime
        // 1700000100 keeps it, one without gets 1700000000.
        fields.try_emplace("reply_id", id);
        fields.try_emplace("type", static_cast<int32_t>(folder));
        fields.try_emplace("datatime", 1700000000);
        MailDataManager::getInstance()->addMailListData(folder, ValueVector{Value(fields)}, 1);
        // The record is fetched back from the mailbox, so the pointer handed out is the one the
        // screens work with and later state changes can be read from it. If the id is not found
        // the null is returned as it is, and callers assert on it.
        const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(id);
        if (mail) {
            // Params and attachment are set on the stored record after the listing, and replace
            // whatever it had, with empty maps when the caller passes none.
            mail->setParam(params);
            mail->setAttachment(attachment);
        }
        return mail;
    }

    // Opens a mail the way the mailbox does, by its subtype's entry in the command table, and
    // returns the screen found under the id. The mail must not be null, and an unlisted subtype
    // makes at() throw. The result is null when no such screen stands after three frames or when
    // it is of another class, so callers assert on it.
    template <class Reader>
    Reader* open(const MailData::Ptr& mail, MailType folder, ScreenId id) {
        MailCommands::openMailCommands.at(mail->getSubType())(mail, folder, MailDataPlace::kList);
        frames(3);
        return dynamic_cast<Reader*>(main->find(id));
    }

    // Taps the middle of a node. The point is worked out anew on each call, so a widget that has
    // moved since the last tap is still hit. The assertion returns from this helper alone; after a
    // null node the test itself runs on with a recorded failure.
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        frames(1);
    }

    // Looks the editor up afresh on each call, and gives null once it has closed. Comparing the
    // result with an earlier pointer shows that the same editor is still open, not a new one.
    MailWriteLayer* editor() const { return dynamic_cast<MailWriteLayer*>(main->find(ScreenId::MailWriteLayer)); }

    /// A request of that command sent since the last look, or an empty one.
    ValueMap sentParams(const std::string& command) {
        // Taking the requests empties the queue, so the ones that do not match are lost too. A
        // test that needs several facts about one batch has to keep the batch itself.
        for (const auto& request : socket->takeSent()) {
            if (request.getCommand() == command) return request.getParams();
        }
        // The marker key makes the result differ from a request that went out without parameters,
        // and a check for an expected key or value fails on it.
        return {{"none", true}};
    }

    MainScene* main = nullptr;
};

// Rows and records run in parallel by index. Were the incomplete entry skipped in just one of
// them, the button of a row would act on its neighbour's place.
TEST_F(MailReadViewTest, ALetterListsItsPlacesEachRowStandingForItsOwnPosition) {
    // The first entry lacks its name: its row stays blank, without a button, and the second row keeps its own place.
    ValueMap incomplete = placeEntry(10, 20, "x");
    incomplete.erase("name");
    const MailData::Ptr mail =
        file(MailType::kInbox, {{"id", 5}, {"subtype", 1}, {"ownername", "Bertram"}, {"message", "Come"}},
             {{"favorite",
               ValueVector{Value(incomplete), Value(placeEntry(30, 40, "Camp")), Value(placeEntry(50, 60, "Hills"))}}});
    // The bookmark shares the position of "Hills" but not its name, so the third row can lose its
    // button only through a match by position. It is stored before the reader opens, since the
    // rows are built then.
    bookmarkAt(50, 60, "Mine", 100);
    auto* reader = open<MailDetailLayer>(mail, MailType::kInbox, ScreenId::MailDetailLayer);
    ASSERT_NE(reader, nullptr);
    MailDetailScrollLayer* body = reader->getBody();
    ASSERT_EQ(body->getAttachmentRows().size(), 3u);
    ASSERT_EQ(body->getAttachmentRecords().size(), 3u);
    // The record is an optional: the entry without a name leaves an empty slot at index 0, and
    // "Camp" with x 30 stays at index 1 instead of sliding up.
    EXPECT_FALSE(body->getAttachmentRecords()[0].has_value());
    EXPECT_EQ(body->getAttachmentRecords()[1]->x, 30);
    EXPECT_FALSE(ui_is_visible(body->getAttachmentRows()[0], "Button_18"));
    EXPECT_TRUE(ui_is_visible(body->getAttachmentRows()[1], "Button_18"));
    // A place that the player has bookmarked offers no button.
    EXPECT_FALSE(ui_is_visible(body->getAttachmentRows()[2], "Button_18"));
    EXPECT_EQ(ui_get_child_text(body->getAttachmentRows()[1], "Label_14")->getString(), "Camp");
    // The y axis points up, so the earlier row has the larger y and the difference comes out
    // positive: 90 between neighbouring rows.
    const float rowsApart = body->getAttachmentRows()[1]->getPositionY() - body->getAttachmentRows()[2]->getPositionY();
    EXPECT_FLOAT_EQ(rowsApart, 90);
}

// Switching texts changes the panel's height and shifts what hangs below it. A shift that was
// added on each switch without being taken back would show as a bar that does not return to its
// first position.
TEST_F(MailReadViewTest, TheTranslationSwitchTogglesTheTextAndComesBackToTheSameLayout) {
    const MailData::Ptr mail =
        file(MailType::kInbox, {{"id", 6},
                                {"subtype", 1},
                                {"ownername", "Bertram"},
                                {"message", "Kurz"},
                                {"translate_message",
                                 "A much longer translation that wraps over several lines of the "
                                 "letter's panel, so that what lies under it moves down: the "
                                 "places, the thread and the command bar, all by the same "
                                 "height, and back again when the original comes back."},
                                {"language", "de"}});
    auto* reader = open<MailDetailLayer>(mail, MailType::kInbox, ScreenId::MailDetailLayer);
    ASSERT_NE(reader, nullptr);
    MailDetailScrollLayer* body = reader->getBody();
    // Both measures are taken while the long translation is showing. They are the values that the
    // second switch has to restore.
    const float panelHeight = body->getMailPanel()->getContentSize().height;
    const float barY = body->getCommandBar()->getPositionY();
    // A letter with a translation opens on it; the switch shows the original and back.
    ASSERT_TRUE(mail->isTranslateShowing());
    EXPECT_EQ(ui_get_child_text(body->getMailPanel(), "Label_8")->getString(), "Translated from de");
    // The widget is fetched once and tapped twice, so it has to outlive the new layout made by the
    // first tap.
    engine::Widget* toggle = ui_get_child_widget(body->getMailPanel(), "Image_7");
    tapOn(toggle);
    EXPECT_FALSE(mail->isTranslateShowing());
    EXPECT_EQ(ui_get_child_text(body->getMailPanel(), "Label_20")->getString(), "Kurz");
    // A one-line text leaves the panel at its height; what lies under it has moved up by the change.
    EXPECT_FLOAT_EQ(body->getMailPanel()->getContentSize().height, 220);
    EXPECT_GT(body->getCommandBar()->getPositionY(), barY);
    EXPECT_EQ(ui_get_child_text(body->getMailPanel(), "Label_8")->getString(), "Original text");
    tapOn(toggle);
    EXPECT_TRUE(mail->isTranslateShowing());
    EXPECT_FLOAT_EQ(body->getMailPanel()->getContentSize().height, panelHeight);
    EXPECT_FLOAT_EQ(body->getCommandBar()->getPositionY(), barY);
}

// Follows one letter through two local refusals, a sending, a server refusal and a second sending
// that succeeds.
TEST_F(MailReadViewTest, TheEditorSendsOneLetterAtATimeAndKeepsARefusedOne) {
    main->showMailWriteLayer();
    frames(2);
    MailWriteLayer* writing = editor();
    ASSERT_NE(writing, nullptr);
    socket->takeSent();
    // The button is looked up at each tap, and tapOn runs a frame afterwards, so a request caused
    // by the tap is already queued when the next line looks.
    const auto send = [&] { tapOn(ui_get_child_widget(writing->getTopBar(), "Button_15")); };
    // Each check refuses before anything goes out: no recipient first, then no title or text.
    writing->getTitleBox()->setText("Hello");
    writing->getBodyBox()->setText("Trade?");
    send();
    EXPECT_THAT(takeCommands(), Not(Contains("wl")));
    closeAlert(tr("W60054"));
    writing->getRecipientBox()->setText("Bertram");
    writing->getBodyBox()->setText("");
    send();
    EXPECT_THAT(takeCommands(), Not(Contains("wl")));
    closeAlert(tr("W60053"));
    writing->getBodyBox()->setText("Trade?");
    send();
    // This look also clears the queue, so the check after the second tap sees nothing of the first
    // letter.
    const ValueMap sent = sentParams("wl");
    EXPECT_EQ(try_get_string_value(sent, "target_nickname"), "Bertram");
    // No place was attached, yet the key is part of the params: an empty choice is sent as such
    // and not left out.
    EXPECT_TRUE(try_get_value_map(sent, "params").contains("favorite"));
    // A second tap while the letter is on its way sends nothing.
    send();
    EXPECT_THAT(takeCommands(), Not(Contains("wl")));
    // A refusal keeps the editor and what was typed, and the next tap may send again.
    test::receive("ewl", R"({"response_status": 400, "response_c": 110002})");
    frames(2);
    // The identity of the editor matters here, because a closed and reopened one would have lost
    // the text.
    ASSERT_EQ(editor(), writing);
    EXPECT_EQ(writing->getBodyBox()->getText(), "Trade?");
    closeAlert(tr("ERROR110002"));
    // Dismissing the error must not take the editor with it; the pointer is used again right
    // below.
    ASSERT_EQ(editor(), writing);
    send();
    EXPECT_THAT(takeCommands(), Contains("wl"));
    // An answer without a response_status counts as success, and that is what closes the editor.
    test::receive("ewl", R"({})");
    frames(3);
    EXPECT_EQ(editor(), nullptr);
}

// The check of a nickname is a request of its own. Its wait must end by its own answer and not by
// a refusal that belongs to some other command.
TEST_F(MailReadViewTest, TheRecipientsCheckShowsItsAnswerAlsoAfterAnotherRequestsRefusal) {
    main->showMailWriteLayer();
    frames(2);
    MailWriteLayer* writing = editor();
    ASSERT_NE(writing, nullptr);
    socket->takeSent();
    writing->getRecipientBox()->setText("Bertram");
    // Calls the edit box's return handler directly, as if typing had ended. Exactly one "cn" and
    // nothing else may go out.
    writing->editBoxReturn(writing->getRecipientBox());
    EXPECT_THAT(takeCommands(), ElementsAre("cn"));
    // The refusal names "eghl", which is not the answer to "cn". If the editor took it for its
    // own, the answer received below would no longer put up a mark.
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "eghl"}});
    frames(1);
    test::receive("ecn", R"({"flag": false})");
    frames(1);
    EXPECT_TRUE(ui_is_visible(writing->getForm(), "Image_r"));
    EXPECT_FALSE(ui_is_visible(writing->getForm(), "Image_w"));
}

// Covers a reply from its quoted text to its sending. A reply finds its target by the original
// mail's id, so it does not depend on the recipients chosen in the picker.
TEST_F(MailReadViewTest, AReplyQuotesItsLetterAndGoesToItsSenderEvenWithoutRecipients) {
    const MailData::Ptr mail = file(MailType::kInbox, {{"id", 9},
                                                       {"reply_id", 9},
                                                       {"subtype", 1},
                                                       {"owner", "77"},
                                                       {"ownername", "Bertram"},
                                                       {"topic", "Hi"},
                                                       {"message", "Trade?"}});
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 mean 5 March 2024. The quote
    // writes the day first and pads nothing: "5/3/24 9:7:3".
    std::tm local{};
    local.tm_year = 124;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 9;
    local.tm_min = 7;
    local.tm_sec = 3;
    // A negative value lets mktime work out daylight saving itself. As the time is given as local
    // time, the expected text holds in whatever time zone the test runs.
    local.tm_isdst = -1;
    mail->setDateTime(static_cast<int32_t>(std::mktime(&local)));
    EXPECT_EQ(MailWriteLayer::quotedText(mail), "5/3/24 9:7:3,Bertram:\nTrade?");

    MailWriteLayer* writing = main->getMailWriteLayer<MailWriteLayer>();
    ASSERT_NE(writing, nullptr);
    // The original is set between fetching the layer and showing it, so that the form can be
    // filled with recipient, title and quote when it appears.
    writing->setOriginalMail(kWriteReplyMail, 9);
    main->showMailWriteLayer();
    frames(2);
    EXPECT_EQ(writing->getRecipientBox()->getText(), "Bertram");
    EXPECT_EQ(writing->getTitleBox()->getText(), "Re: Hi");
    // A reply's recipient is given, not checked: no mark stands beside it.
    const auto commands = takeCommands();
    EXPECT_EQ(std::ranges::count(commands, "cn"), 0);
    EXPECT_FALSE(ui_is_visible(writing->getForm(), "Image_r"));
    ASSERT_NE(writing->getOldMailPanel(), nullptr);
    const engine::Text* quoted = ui_get_child_text(writing->getOldMailPanel(), "Label_14");
    ASSERT_NE(quoted, nullptr);
    EXPECT_EQ(quoted->getString(), MailWriteLayer::quotedText(mail));
    EXPECT_TRUE(quoted->isVisible());
    // A text can be set and flagged visible and still take up no room, so its measured size is
    // checked too; the y position is printed to help when the width fails.
    EXPECT_GT(quoted->getContentSize().height, 0);
    EXPECT_GT(quoted->getContentSize().width, 100) << quoted->getPositionY();
    // The quote starts at the top of its view, where it can be read.
    const auto* view = ui_get_child_scrollview(writing->getOldMailPanel(), "ScrollView_5");
    ASSERT_NE(view, nullptr);
    // The two nodes have different parents, so their top edges are compared in world space. The
    // local y of a top edge is the node's height, because the origin lies at the bottom.
    EXPECT_EQ(quoted->convertToWorldSpace({0, quoted->getContentSize().height}).y,
              view->convertToWorldSpace({0, view->getContentSize().height}).y);
    // The picker confirmed with nobody marked: the answered letter's sender still receives the reply.
    writing->setReceiveLordInfo({});
    writing->getBodyBox()->setText("Gladly");
    socket->takeSent();
    tapOn(ui_get_child_widget(writing->getTopBar(), "Button_15"));
    // A reply leaves as "lre" and carries the id of the answered letter, 9, where a new letter
    // leaves as "wl" with a nickname.
    const ValueMap sent = sentParams("lre");
    EXPECT_EQ(try_get_int_value(sent, "original_mail_id"), 9);
}

// The reply holds on to its letter by id, and the mailbox may drop that letter while the editor is
// open. The send must then stop before any request and leave the editor usable.
TEST_F(MailReadViewTest, AReplyWhoseLetterHasGoneSendsNothingAndKeepsWhatWasTyped) {
    file(MailType::kInbox, {{"id", 11},
                            {"reply_id", 11},
                            {"subtype", 1},
                            {"owner", "77"},
                            {"ownername", "Bertram"},
                            {"topic", "Hi"},
                            {"message", "Trade?"}});
    MailWriteLayer* writing = main->getMailWriteLayer<MailWriteLayer>();
    ASSERT_NE(writing, nullptr);
    writing->setOriginalMail(kWriteReplyMail, 11);
    main->showMailWriteLayer();
    frames(2);
    writing->getBodyBox()->setText("Gladly");
    // The answered letter is deleted meanwhile: the reply has nowhere to go.
    test::receive("eld", R"({"ids": [11]})");
    frames(1);
    // Makes sure that the deletion has taken effect. Without it the test would exercise an
    // ordinary reply.
    ASSERT_EQ(MailDataManager::getInstance()->getMailData_(11), nullptr);
    socket->takeSent();
    engine::Widget* send = ui_get_child_widget(writing->getTopBar(), "Button_15");
    tapOn(send);
    frames(2);
    const auto commands = takeCommands();
    // Neither form may go out: falling back to a new letter would be as wrong as a reply to a
    // deleted one.
    EXPECT_THAT(commands, Not(Contains("lre")));
    EXPECT_THAT(commands, Not(Contains("wl")));
    // Nothing went out, so the editor does not close as a sent letter's does, and keeps the text.
    ASSERT_EQ(editor(), writing);
    EXPECT_EQ(writing->getBodyBox()->getText(), "Gladly");
    // The button must not be left waiting, since no request went out whose answer could release
    // it.
    EXPECT_FALSE(RequestingSprite::awaitsReply(send));
}

// A contact list asks when it has nothing yet, waits for a limited time, and does not ask again
// once filled. That state belongs to the picker: the second one opened below starts by asking
// anew.
TEST_F(MailReadViewTest, ThePickerAsksForContactsOnceAndEveryButtonWorksWhileItWaits) {
    MailAddLordLayer* picker = main->getMailAddLordLayer<MailAddLordLayer>();
    ASSERT_NE(picker, nullptr);
    main->showMailAddLordLayer();
    frames(2);
    socket->takeSent();
    picker->updateLords(MailAddLordTableViewLayer::kContacts);
    EXPECT_THAT(takeCommands(), Contains("gccl"));
    EXPECT_TRUE(picker->getContactList()->isRequesting());
    // A lost answer ends the wait: the list may ask again.
    seconds(31);
    EXPECT_FALSE(picker->getContactList()->isRequesting());
    picker->updateLords(MailAddLordTableViewLayer::kContacts);
    EXPECT_THAT(takeCommands(), Contains("gccl"));
    test::receive("egccl", R"({"chat_contacts_list": [{"id": 1, "uid": "8", "nickname": "zed"},
                                                      {"id": 2, "uid": "9", "nickname": "Zara"}]})");
    frames(2);
    // The list is filled now, so opening it again sends no request.
    picker->updateLords(MailAddLordTableViewLayer::kContacts);
    EXPECT_THAT(takeCommands(), Not(Contains("gccl")));
    ASSERT_EQ(picker->getContactList()->getEntries().size(), 2u);
    // Byte order: upper case first.
    EXPECT_EQ(picker->getContactList()->getEntries()[0].name, "Zara");
    // Close works while a list waits for its answer, and the answer that comes after finds nothing to fill.
    tapOn(ui_get_child_widget(picker->getTopBar(), "Button_3"));
    frames(2);
    ASSERT_EQ(main->find(ScreenId::MailAddLordLayer), nullptr);
    MailAddLordLayer* waiting = main->getMailAddLordLayer<MailAddLordLayer>();
    ASSERT_NE(waiting, nullptr);
    main->showMailAddLordLayer();
    frames(2);
    socket->takeSent();
    waiting->updateLords(MailAddLordTableViewLayer::kContacts);
    EXPECT_THAT(takeCommands(), Contains("gccl"));
    ASSERT_TRUE(waiting->getContactList()->isRequesting());
    tapOn(ui_get_child_widget(waiting->getTopBar(), "Button_3"));
    frames(2);
    EXPECT_EQ(main->find(ScreenId::MailAddLordLayer), nullptr);
    // Nothing is checked after this. The point is that an answer for a picker already closed is
    // handled without touching its list.
    test::receive("egccl", R"({"chat_contacts_list": []})");
    frames(2);
}

// Two lists of one picker wait at the same time, and a refusal has to be matched to its list by
// the command it names. Ending both waits would leave the contacts' answer without a list that
// expects it.
TEST_F(MailReadViewTest, OneListsRefusalLeavesTheOtherListToItsOwnAnswer) {
    // The alliance id "a1" is the same one that the members' answer carries further down.
    AllianceDataManager::getInstance()->addMemberInfo({{"id", "me"}, {"alliance_id", "a1"}});
    MailAddLordLayer* picker = main->getMailAddLordLayer<MailAddLordLayer>();
    ASSERT_NE(picker, nullptr);
    main->showMailAddLordLayer();
    frames(2);
    socket->takeSent();
    picker->updateLords(MailAddLordTableViewLayer::kAllianceMembers);
    picker->updateLords(MailAddLordTableViewLayer::kContacts);
    // ElementsAre asks for exactly these two requests in this order, so the second list neither
    // held back its request nor repeated the first one's.
    EXPECT_THAT(takeCommands(), ElementsAre("gaml", "gccl"));
    ASSERT_TRUE(picker->getContactList()->isRequesting());

    // The members are refused: their wait ends, the contacts' waits for its own answer, which fills its list.
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "egaml"}});
    frames(1);
    EXPECT_FALSE(picker->getMemberList()->isRequesting());
    EXPECT_TRUE(picker->getContactList()->isRequesting());
    test::receive("egccl", R"({"chat_contacts_list": [{"id": 1, "uid": "8", "nickname": "zed"},
                                                      {"id": 2, "uid": "9", "nickname": "Zara"}]})");
    frames(2);
    EXPECT_FALSE(picker->getContactList()->isRequesting());
    ASSERT_EQ(picker->getContactList()->getEntries().size(), 2u);
    const auto rows = picker->getContactList()->shownRows<MailAddLordTableCellWidget>();
    ASSERT_EQ(rows.size(), 2u);

    // A tap marks a lord; a tap on another marks that one in its place, and a second tap unmarks it.
    const auto tapRow = [&](size_t index) { tapOn(ui_get_child_widget(rows[index]->getLayout(), "Image_5")); };
    // Reads the marks from the row widgets, so what the player sees is compared separately from
    // the picker's own selection.
    const auto marked = [&] {
        std::vector<bool> shown;
        for (MailAddLordTableCellWidget* row : rows) shown.push_back(row->isSelect());
        return shown;
    };
    tapRow(0);
    tapRow(1);
    EXPECT_THAT(marked(), ElementsAre(false, true));
    // A row widget tells which entry it shows by its data index. Its place among the shown rows is
    // not used for that, as the two need not agree.
    const auto& tapped = picker->getContactList()->getEntries().at(static_cast<size_t>(rows[1]->getDataIndex()));
    EXPECT_THAT(picker->getSelectLordIdVector(), ElementsAre(std::tuple(tapped.userId, tapped.name)));
    tapRow(1);
    EXPECT_THAT(marked(), ElementsAre(false, false));
    EXPECT_THAT(picker->getSelectLordIdVector(), testing::IsEmpty());

    // The refused list asks again when it opens, and its own answer fills it.
    picker->updateLords(MailAddLordTableViewLayer::kAllianceMembers);
    // The refusal left the member list empty and no longer waiting, so opening it sends one new
    // request, while the filled contact list sends none.
    EXPECT_THAT(takeCommands(), ElementsAre("gaml"));
    test::receive("egaml", R"({"alliance_id": "a1", "alliance_member_list": [
        {"id": "u2", "nickname": "Bert", "privilege": 3}, {"id": "u3", "nickname": "Ann", "privilege": 1}]})");
    frames(2);
    std::vector<std::string> members;
    for (const auto& entry : picker->getMemberList()->getEntries()) members.push_back(entry.name);
    // The members arrive as Bert, Ann and are listed as Ann, Bert, so the order of the answer is
    // not kept.
    EXPECT_THAT(members, ElementsAre("Ann", "Bert"));
}

// The picker gives back tile ids, not bookmarks, and reports just those attached tiles that are
// also bookmarked.
TEST_F(MailReadViewTest, TheBookmarkPickerTicksTheAttachedOnesAndGivesThemBackOldestFirst) {
    // Stored out of order on purpose: the creation times 300, 100 and 200 would put "a" first, "b"
    // second and "c" last.
    bookmarkAt(30, 30, "c", 300);
    bookmarkAt(10, 10, "a", 100);
    bookmarkAt(20, 20, "b", 200);
    MailWriteAttachmentLayer* picker = main->getMailWriteAttachmentLayer<MailWriteAttachmentLayer>();
    ASSERT_NE(picker, nullptr);
    // Of the three ids given, 12345 belongs to no stored bookmark and drops out, and "b" is not
    // among them. That leaves the tile at 10,10 from time 100 and the one at 30,30 from time 300,
    // in that order.
    picker->updateBookmark({tileOf(30, 30), tileOf(10, 10), 12345}, "");
    EXPECT_FALSE(picker->isKingMail());
    EXPECT_EQ(picker->getSelectInfoVector().size(), 2u);
    EXPECT_THAT(picker->getSelectInfoVector(), ElementsAre(tileOf(10, 10), tileOf(30, 30)));
    // The same picker is updated a second time, so the king mail flag has to follow the latest
    // call and not stay as first set.
    picker->updateBookmark({}, "302800");
    EXPECT_TRUE(picker->isKingMail());
}

// An invitation counts as dealt with from the moment the answer is sent. A refusal has to undo
// that, or the player could not answer again.
TEST_F(MailReadViewTest, AnInvitationAnsweredIsDimmedAndARefusedAnswerMayBeGivenAgain) {
    const MailData::Ptr mail = file(MailType::kAlliance,
                                    {{"id", 12},
                                     {"subtype", 3},
                                     {"ownername", "Aldric"},
                                     {"owner_aid", "7"},
                                     {"owner_a_name", "Iron Wardens"},
                                     {"owner_a_shortname", "IRW"}},
                                    {{"leader_name", "Aldric"},
                                     {"power", 1234567},
                                     {"member", 12},
                                     {"member_max", 50},
                                     {"language", "en"},
                                     {"banner1", 3},
                                     {"banner2", 5},
                                     {"banner3", 12},
                                     {"status", 0}});
    auto* reader = open<MailAllianceInvitationLayer>(mail, MailType::kAlliance, ScreenId::MailAllianceInvitationLayer);
    ASSERT_NE(reader, nullptr);
    // The reader exists before its body does, because the body waits for the flags' sheet. The
    // loop stops at the first frame that has a body and gives up after 20.
    for (int32_t frame = 0; frame < 20 && !reader->getBody(); ++frame) frames(1);
    ASSERT_NE(reader->getBody(), nullptr);
    engine::Widget* block = reader->getBody()->getBlock();
    // 1234567 divided by a million is 1.234567, shown with two decimals as 1.23M.
    EXPECT_EQ(ui_get_child_text(block, "Label_12")->getString(), "1.23M");
    EXPECT_EQ(ui_get_child_text(block, "Label_13")->getString(), "12/50");
    socket->takeSent();
    tapOn(ui_get_child_widget(block, "Button_4"));
    // The batch is kept in a variable because both the count and the parameters are read from it;
    // a second look at the queue would find it empty.
    const auto requests = socket->takeSent();
    EXPECT_EQ(std::ranges::count_if(requests, [](const auto& r) { return r.getCommand() == "rai"; }), 1);
    // EXPECT does not end the test, so an empty batch would reach front(), which is undefined on
    // an empty container. The guard turns that into ordinary failed checks.
    const ValueMap sent = requests.empty() ? ValueMap{} : requests.front().getParams();
    EXPECT_EQ(try_get_string_value(sent, "alliance_id"), "7");
    EXPECT_EQ(try_get_int_value(sent, "operating_letter_id"), 12);
    // The wrapper is created anew over the same mail for each check, so the state read is the one
    // kept with the mail and not one held by the open screen.
    EXPECT_TRUE(InviteAllianceMail::newInstance(mail)->isDealWith());
    test::receive("erai", R"({"response_status": 400, "response_c": 1})");
    frames(2);
    EXPECT_FALSE(InviteAllianceMail::newInstance(mail)->isDealWith());
}

// The body is built late, once the flags are there. It must then take the mail current at that
// moment, not the one that was current when loading began.
TEST_F(MailReadViewTest, AnInvitationSteppedToWhileTheFlagsLoadIsTheOneShownWhenTheyHaveCome) {
    const ValueMap banner{{"banner1", 3}, {"banner2", 5}, {"banner3", 12}, {"status", 0}};
    const MailData::Ptr first = file(MailType::kAlliance,
                                     {{"id", 12},
                                      {"subtype", 3},
                                      {"ownername", "Aldric"},
                                      {"owner_a_name", "Iron Wardens"},
                                      {"datatime", 1700000100}},
                                     banner);
    const MailData::Ptr second = file(MailType::kAlliance,
                                      {{"id", 13},
                                       {"subtype", 3},
                                       {"ownername", "Bertram"},
                                       {"owner_a_name", "Stone Guard"},
                                       {"datatime", 1700000000}},
                                      banner);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Opened without the open helper, whose three frames could already let the flags finish
    // loading and so remove the situation under test.
    MailCommands::openMailCommands.at(3)(first, MailType::kAlliance, MailDataPlace::kList);
    auto* reader = dynamic_cast<MailAllianceInvitationLayer*>(main->find(ScreenId::MailAllianceInvitationLayer));
    ASSERT_NE(reader, nullptr);
    // The player steps on to the other invitation before the flags' sheet has come.
    MailCommands steps;
    steps.updateCommands(first, MailType::kAlliance, MailDataPlace::kList);
    // Confirms that the step really leads to the other invitation before it is taken.
    ASSERT_EQ(steps.getNextMail(), second);
    steps.openNextMail();
    frames(20);
    ASSERT_NE(reader->getBody(), nullptr);
    // The body is read through the reader found before the step, so stepping on changes the mail
    // in the same screen.
    EXPECT_EQ(ui_get_child_text(reader->getBody()->getBlock(), "Label_15")->getString(), "Stone Guard");
}

// The reward may be claimed again after a refusal, but not while a claim is under way and not
// after one has succeeded.
TEST_F(MailReadViewTest, AnOfficialNoticeClaimsItsRewardOnceWhileItWaits) {
    const MailData::Ptr mail = file(MailType::kSystem, {{"id", 14}, {"subtype", 27}},
                                    {{"mailid", 40008}, {"taxes", 1234567}, {"event_name", "the fair"}},
                                    {{"rss", ValueMap{{"600001", 3000}}}});
    auto* reader = open<MailTutorialLayer>(mail, MailType::kSystem, ScreenId::MailTutorialLayer);
    ASSERT_NE(reader, nullptr);
    MailTutorialScrollLayer* body = reader->getBody();
    // The tax of 1234567 from the params is put into the notice's text with its thousands grouped.
    EXPECT_THAT(ui_get_child_text(body->getDetailPanel(), "Label_3")->getString(), testing::HasSubstr("1,234,567"));
    ASSERT_NE(body->getCollectPanel(), nullptr);
    EXPECT_TRUE(body->getCollectPanel()->isVisible());
    socket->takeSent();
    engine::Widget* claim = ui_get_child_widget(body->getCollectPanel(), "Button_6");
    // The two taps come without an answer in between, so the second one meets a claim still
    // waiting and must add no request.
    tapOn(claim);
    tapOn(claim);
    std::vector<std::string> commands = takeCommands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "lgar"), 1);
    // A refusal lights the button again; the claim that follows is answered and leaves it greyed.
    test::receive("elgar", R"({"response_status": 400, "response_c": 110003})");
    frames(2);
    closeAlert(tr("ERROR110003"));
    tapOn(claim);
    EXPECT_THAT(takeCommands(), Contains("lgar"));
    test::receive("elgar", R"({"letter_id": 14, "attachment": {"rss": {"600001": 3000}}})");
    frames(2);
    // Success is recorded on the mail itself, which the answer names by letter_id 14.
    EXPECT_EQ(mail->getAttached(), 1);
    tapOn(claim);
    EXPECT_THAT(takeCommands(), Not(Contains("lgar")));
}

}  // namespace
