/*
 * Plays the chat as a player uses it: commands over a message or a room member, the forms for a
 * new room, the search for contacts, the lists of contacts and rooms, and pending invitations. A
 * test puts data into the managers or feeds in a server reply, lets frames pass so that the
 * widgets redraw, taps, and reads the requests from the socket. Reading the requests empties the
 * socket, so it is cleared before a tap that is to be measured. The menu is one widget that is
 * filled anew for each target, and the tests hold on to it while its list changes. Later suites
 * reuse the first fixture under their own names.
 */
#include <map>
#include <string>
#include <vector>

#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Chat/MessageData.h"
#include "Classes/Data/Comment/UserComment.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Chat/ChatCommandWidget.h"
#include "Classes/View/Chat/ChatContactLayer.h"
#include "Classes/View/Chat/ChatEditBoxWidget.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/Chat/ChatTableViewLayer.h"
#include "Classes/View/Chat/ChatUIManager.h"
#include "Classes/View/Chat/InviteContactTableViewLayer.h"
#include "Classes/View/Chat/MessageWidget.h"
#include "Classes/View/Chat/PendingTableViewLayer.h"
#include "Classes/View/Chat/UserCommentCommandWidget.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Classes/View/Chat/ChatViewTest.h"

// The menu of commands over a chat message, a room member or a comment.
namespace {

using C = ChatCommandInfo;

// A channel message of the given age in seconds. The default of 600 is well past the 180 seconds
// within which one's own message can be recalled, so a test about recall has to pass an age.
ValueMap commandMessage(int64_t id, const std::string& uid, const std::string& text, int64_t age = 600) {
    return {{"id", id},        {"uid", uid}, {"nickname", "Lord " + uid},
            {"message", text}, {"type", 0},  {"timestamp", client_timestamp_seconds() - age}};
}

// Keeps the order of the commands, so comparing the ids also checks the order of the rows.
std::vector<int32_t> idsOf(const std::vector<ChatCommandInfo>& commands) {
    std::vector<int32_t> ids;
    for (const ChatCommandInfo& command : commands) ids.push_back(command.id);
    return ids;
}

// Adds to the chat fixture a way to put a message into the world channel and to find a menu row by
// what the player reads on it.
class ChatCommandWidgetTest : public test::ChatViewTest {
protected:
    /// The message as the world channel holds it.
    std::shared_ptr<MessageData> worldMessage(const ValueMap& map) {
        // The message goes through the manager and is read back by its id, so the menu gets the
        // channel's own record. That matters where a test later takes the message out of the
        // channel.
        ChatDataManager::getInstance()->addWorldMessageData(map);
        return ChatDataManager::getInstance()->getWorldMessageData(try_get_int_value(map, "id"));
    }

    /// The shown row whose button is captioned so.
    engine::Button* button(ChatCommandWidget* menu, const std::string& caption) {
        // Looks through the rows now shown, so a command left over in a hidden row is not found.
        // Null means that the menu does not offer it.
        for (engine::Button* shown : menu->getShownButtons())
            if (shown->getTitleText() == caption) return shown;
        return nullptr;
    }
};

TEST_F(ChatCommandWidgetTest, WhatAMessageOffersDependsOnItsSenderTextHeadTranslationAndAge) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    struct Case {
        const char* what;
        ValueMap message;
        std::vector<int32_t> ids;
    };
    // Each extra field brings one command: the coordinate in the text the jump, custom_head the
    // report of the avatar, a_id the application to the alliance.
    ValueMap coordinateAndHead = commandMessage(2, "ana", "Come to K:12 X:300 Y:450");
    coordinateAndHead["custom_head"] = "ana_face";
    coordinateAndHead["a_id"] = "9";
    ValueMap translated = commandMessage(3, "bob", "Hola");
    // A translation adds the translate command to those above.
    translated["translated_message"] = "Hello";
    translated["a_id"] = "9";
    translated["custom_head"] = "bob_face";
    // Replaces the plain "Hola", so that this message names a coordinate too. With it the menu
    // reaches seven entries, as many as there are rows.
    translated["message"] = "Hola K:1 X:2 Y:3";
    const std::vector<Case> cases = {
        {"plain", commandMessage(1, "ana", "hello"), {C::kCopy, C::kViewPlayer, C::kCancel}},
        {"a coordinate, a head and a closed alliance",
         coordinateAndHead,
         {C::kGoToCoordinate, C::kCopy, C::kApplyToAlliance, C::kViewPlayer, C::kReportAvatar, C::kCancel}},
        {"the longest: translated",
         translated,
         {C::kGoToCoordinate, C::kTranslate, C::kCopy, C::kApplyToAlliance, C::kViewPlayer, C::kReportAvatar,
          C::kCancel}},
        {"System", commandMessage(4, "System", "K:1 X:5 Y:6"), {C::kGoToCoordinate, C::kCancel}},
        {"SYSTEM", commandMessage(5, "SYSTEM", "news"), {C::kCancel}},
        {"own, 180 s", commandMessage(6, "me", "mine", 180), {C::kCopy, C::kRecall, C::kCancel}},
        {"own, 181 s", commandMessage(7, "me", "mine", 181), {C::kCopy, C::kCancel}},
    };
    // One menu takes the cases in turn, longer and shorter lists mixed, so its rows and its height
    // must shrink again as well as grow. The sender "System" keeps the jump of its coordinate but
    // offers no copy and no profile, and recall is still there at 180 seconds and gone at 181.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chat->updateCommand(*worldMessage(c.message));
        ChatCommandWidget* menu = chat->getCommandWidget();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(idsOf(menu->getCurrentCommands()), c.ids);
        const auto n = static_cast<float>(c.ids.size());
        // A row is 77 high and the frame takes 86: three commands give 317, seven give 625.
        EXPECT_FLOAT_EQ(menu->getContentSize().height, 77 * n + 86);
        // The rows fill upwards from the lowest one.
        engine::Widget* rows = ui_get_child_widget(menu, "Panel_1");
        // Panel_16 is the lowest row. With three commands 17 - 3 = 14, so Panel_14 to Panel_16
        // show and Panel_10 to Panel_13 are hidden.
        for (int32_t row = 10; row <= 16; ++row) {
            EXPECT_EQ(ui_get_child_widget(rows, "Panel_" + std::to_string(row))->isVisible(), row >= 17 - n) << row;
        }
        ASSERT_EQ(menu->getShownButtons().size(), c.ids.size());
        EXPECT_EQ(menu->getShownButtons().back()->getTitleText(), "Cancel");
    }

    // The report is the lower, red button of its row; the coordinate names the kingdom, x and y.
    chat->updateCommand(*worldMessage(coordinateAndHead));
    ChatCommandWidget* menu = chat->getCommandWidget();
    engine::Button* report = button(menu, "Report");
    ASSERT_NE(report, nullptr);
    // A row has more than one button, and the report uses Button_4, which sits 25 below Button_3.
    EXPECT_EQ(report->getName(), "Button_4");
    auto* row = dynamic_cast<engine::Widget*>(report->getParent());
    EXPECT_FLOAT_EQ(report->getPositionY(), ui_get_child_widget(row, "Button_3")->getPositionY() - 25);
    EXPECT_NE(button(menu, "K:12 X:300 Y:450"), nullptr);
    // The text gives the kingdom first, but the vector holds x, y and then the kingdom: K:12 X:300
    // Y:450 becomes (300, 450, 12).
    EXPECT_EQ(menu->getCoordinate(), engine::Vec3(300, 450, 12));
}

TEST_F(ChatCommandWidgetTest, InARoomTheModerationMenuFollowsBothLevelsAndATapSendsItsOperation) {
    ChatLayer* chat = openChat(ChatLayer::kRoomChatPanel);
    ASSERT_NE(chat, nullptr);
    ChatDataManager* data = ChatDataManager::getInstance();
    data->addMessageData(ChatDataManager::kRoom, commandMessage(11, "ana", "hi room"));
    // A lower number is the higher rank: 0 is the owner and 1 an admin. Here ana has 3 and the
    // player 2.
    chat->setAuthLevelForChatLayer({{"ana", 3}, {"me", 2}});
    // A reference into the room's own record, used almost to the end of the test, so message 11
    // has to stay in the room until then.
    MessageData& message = *data->getRoomChatMessageData(11);

    struct Case {
        int32_t own;
        std::vector<int32_t> ids;
    };
    // Managing needs a rank above the sender's: 2 over 3 offers it, 3 over 3 does not.
    for (const Case& c : {Case{2, {C::kCopy, C::kRoomManager, C::kViewPlayer, C::kCancel}},
                          Case{3, {C::kCopy, C::kViewPlayer, C::kCancel}}}) {
        chat->setCurrentRoomMyAuth(c.own);
        chat->updateCommand(message);
        EXPECT_EQ(idsOf(chat->getCommandWidget()->getCurrentCommands()), c.ids) << c.own;
    }
    // A sender missing from the levels counts as 99.
    data->addMessageData(ChatDataManager::kRoom, commandMessage(12, "cid", "new here"));
    // The player's rank is set back to 2, as the loop above left it at 3.
    chat->setCurrentRoomMyAuth(2);
    chat->updateCommand(*data->getRoomChatMessageData(12));
    EXPECT_EQ(chat->getCommandWidget()->getAuthLevel(), 99);
    EXPECT_EQ(chat->getCommandWidget()->getNowUid(), "cid");

    // A member on the room's blacklist: only taking them off.
    ChatCommandWidget* menu = chat->getCommandWidget();
    // Level 5 marks the blacklisted member. It is set on the menu by hand and the management list
    // is then built from it, with the same result for each of the three ranks that may moderate.
    for (int32_t own : {0, 1, 2}) {
        chat->setCurrentRoomMyAuth(own);
        menu->setAuthLevel(5);
        menu->updateRoomManagerInfo(message);
        EXPECT_EQ(idsOf(menu->getCurrentCommands()), (std::vector<int32_t>{C::kRoomBlacklist, C::kCancel})) << own;
        EXPECT_NE(button(menu, "Remove from room blacklist"), nullptr);
    }
    // A higher rank alone is not enough: 3 stands above 4, yet has no operation on the room. The
    // list stays empty, without even a cancel.
    chat->setCurrentRoomMyAuth(3);
    menu->setAuthLevel(4);
    menu->updateRoomManagerInfo(message);
    EXPECT_TRUE(menu->getCurrentCommands().empty());

    // In the member list, the owner over an admin: the tap takes the admin mark back.
    chat->updateChannel(ChatLayer::kRoomManagerPanel);
    // The room is set before the tap because the request names it. The rank of 0 makes the player
    // its owner.
    chat->setCurrentRoomId("r1");
    chat->setCurrentRoomMyAuth(0);
    // A member is chosen from the list and not through a message, so the menu offers no copy.
    chat->updateRoomMemberCommand("ana", 1, "Lord ana", "");
    EXPECT_EQ(idsOf(menu->getCurrentCommands()), (std::vector<int32_t>{C::kRoomManager, C::kViewPlayer, C::kCancel}));
    socket->takeSent();
    // This tap only replaces the list with the operations on the member. The menu stays open and
    // the same widget is used for the next tap.
    tapOn(button(menu, "Room management"));
    EXPECT_EQ(idsOf(menu->getCurrentCommands()),
              (std::vector<int32_t>{C::kRoomAdmin, C::kRoomModerator, C::kRoomSilence, C::kRoomKick, C::kRoomBlacklist,
                                    C::kCancel}));
    EXPECT_TRUE(menu->isVisible());
    tapOn(button(menu, "Remove admin"));
    // The request carries the room, the member and the operation. The caption "Remove admin" comes
    // from ana's rank of 1.
    const auto requests = sent("mcrmp");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(try_get_string_value(requests[0].getParams(), "room_id"), "r1");
    EXPECT_EQ(try_get_string_value(requests[0].getParams(), "target_uid"), "ana");
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "operation"), 32900);
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "operation_params"), 1);
    // An operation that was sent closes the menu, unlike the step into the management list.
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(ChatCommandWidgetTest, ATapBesideTheButtonsClosesTheMenuAndAGoneMessageDoesNothingButCancel) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    chat->updateCommand(*worldMessage(commandMessage(21, "ana", "hello")));
    ChatCommandWidget* menu = chat->getCommandWidget();
    // Inside the sheet, above the rows.
    const engine::Rect sheet = ui_get_rect(menu);
    // In the middle of the sheet and 10 below its upper edge: the rows fill from the bottom, so
    // there is no button at this point.
    tap({(sheet.minX() + sheet.maxX()) / 2, sheet.maxY() - 10});
    frames(1);
    EXPECT_FALSE(menu->isVisible());

    // The menu was only hidden, and the message is still in the channel: the same widget opens on
    // it again.
    chat->updateCommand(*ChatDataManager::getInstance()->getWorldMessageData(21));
    // Copy leads to a second list, which asks whether the name or the text is meant.
    tapOn(button(menu, "Copy"));
    EXPECT_EQ(idsOf(menu->getCurrentCommands()), (std::vector<int32_t>{C::kCopyName, C::kCopyText, C::kCancel}));

    // The message leaves the channel: its commands do nothing, and cancel still closes.
    ChatDataManager::getInstance()->clearWorldMessageDatas();
    // The menu must not rely on the message it was opened for still being there. Its command finds
    // the message gone and leaves the menu as it is, with no copy and no closing.
    tapOn(button(menu, "Copy name"));
    EXPECT_TRUE(menu->isVisible());
    tapOn(button(menu, "Cancel"));
    EXPECT_FALSE(menu->isVisible());
}

// Two menus are open at once, one in the chat and one over a comment, and both offer a jump and a
// translation. A tap in one must not be carried out by the other as well.
TEST_F(ChatCommandWidgetTest, OnlyTheMenuWhoseCommandWasTappedJumpsOrTranslates) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    // A comment menu elsewhere, open over a comment that names a coordinate of its own.
    GameUser::getInstance()->addUserCommentSession(
        "bob", {{"list", ValueVector{ValueMap{{"id", 5},
                                              {"sender_uid", "bob"},
                                              {"nickname", "Lord bob"},
                                              {"content", "K:3 X:7 Y:8"},
                                              {"translated_message", "there"},
                                              {"comment_time", client_timestamp_seconds() * 1000}}}}});
    // Comment times are in milliseconds, hence the factor 1000 above, while the chat messages here
    // use seconds.
    UserCommentCommandWidget* comments = UserCommentCommandWidget::create();
    ASSERT_NE(comments, nullptr);
    main->addChild(comments);
    int32_t commentTranslations = 0;
    // Counts the translations asked of the comment's menu. It has to stay at 0, as only the chat's
    // menu is tapped.
    comments->translateCallback = [&](UserComment&) { ++commentTranslations; };
    comments->updateCommand(*GameUser::getInstance()->getUserCommentFromSession("bob", 5));
    EXPECT_EQ(idsOf(comments->getCurrentCommands()),
              (std::vector<int32_t>{C::kGoToCoordinate, C::kTranslate, C::kCopy, C::kViewPlayer, C::kCancel}));

    // The coordinate differs from the comment's, so the caption tells the two menus apart.
    ValueMap message = commandMessage(31, "ana", "Here K:1 X:10 Y:20");
    message["translated_message"] = "Aqui";
    chat->updateCommand(*worldMessage(message));
    ChatCommandWidget* menu = chat->getCommandWidget();
    int32_t jumps = 0;
    const engine::Tracked listener;
    observe(&listener, note::kUiBottomMenuToShow, [&](engine::Payload) { ++jumps; });
    tapOn(button(menu, "K:1 X:10 Y:20"));
    // Exactly one: if the comment's menu answered the tap as well, there would be two.
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(comments->isVisible());

    // The jump goes to the world map; back in the chat, the translation is shown and taken back.
    seconds(1);
    // The jump left the chat, so the chat and its menu are fetched again and the pointers from
    // before it are not used any more.
    chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    chat->updateCommand(*ChatDataManager::getInstance()->getWorldMessageData(31));
    menu = chat->getCommandWidget();
    // A message with a translation shows it from the start, which is why the command reads "Show
    // original".
    EXPECT_TRUE(ChatDataManager::getInstance()->getWorldMessageData(31)->showTranslatedMessage());
    tapOn(button(menu, "Show original"));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(commentTranslations, 0);
    EXPECT_TRUE(comments->isVisible());
}

// Follows a block from the question to the request, the server's new list and its undoing. The
// menu does not close on the request but on the changed list.
TEST_F(ChatCommandWidgetTest, BlockingAsksFirstAndUnblockingWaitsForTheList) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    ValueMap message = commandMessage(41, "ana", "hello");
    // The alliance's short name goes in front of the nickname in the question: "(OAK)Lord ana".
    message["a_shortname"] = "OAK";
    std::shared_ptr<MessageData> record = worldMessage(message);
    chat->updateCommand(*record);
    ChatCommandWidget* menu = chat->getCommandWidget();
    // Switches the open menu to the commands about the sender, as opposed to those about the
    // message.
    menu->updateOtherInfo(*record);
    EXPECT_EQ(idsOf(menu->getCurrentCommands()),
              (std::vector<int32_t>{C::kAddContact, C::kSendMail, C::kViewPlayer, C::kBlock, C::kCancel}));
    socket->takeSent();
    // An invitation needs no confirmation: it goes out at once and the menu stays for further
    // commands.
    tapOn(button(menu, "Invite as a contact"));
    EXPECT_EQ(sent("ccir").size(), 1u);
    EXPECT_TRUE(menu->isVisible());

    tapOn(button(menu, "Block"));
    // Nothing is sent until the question is confirmed.
    EXPECT_TRUE(sent("ab").empty());
    EXPECT_TRUE(test::showsText(main->getPopupLayer(),
                                "Do you want to block (OAK)Lord ana? You will no longer see their messages."));
    // The question is the window opened last, hence the back of the list.
    auto* question = dynamic_cast<CommonConfirmWindowWidget*>(main->getPopupLayer()->getWindows().back());
    ASSERT_NE(question, nullptr);
    tapOn(question->getConfirmButton());
    frames(1);
    EXPECT_EQ(sent("ab").size(), 1u);
    // The request is on its way, but the list has not changed yet, so the menu still stands.
    EXPECT_TRUE(menu->isVisible());
    // Once the list has changed, the chat closes the menu and lists the channel without him.
    test::receive("eab", R"({"blacklist":[{"id":7,"black_uid":"ana"}]})");
    frames(1);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(GameUser::getInstance()->isInBlacklist("ana"));
    // The word that he is blocked goes as the player acknowledges it.
    EXPECT_TRUE(test::showsText(main->getPopupLayer(), "OK"));
    // The notice is cleared away so that it does not lie over the taps that follow.
    main->getPopupLayer()->closeAllWindows();
    frames(1);

    // His message has gone; in a room's member list he is there still, and the block is taken back.
    chat->updateChannel(ChatLayer::kRoomManagerPanel);
    chat->updateRoomMemberCommand("ana", 3, "Lord ana", "");
    menu->updateOtherInfo(*menu->getMessageData());
    tapOn(button(menu, "Unblock"));
    const auto removed = sent("db");
    ASSERT_EQ(removed.size(), 1u);
    // The block is taken back by the id of its entry in the blacklist, 7 from the reply above, and
    // not by the player's uid.
    EXPECT_EQ(try_get_value_vector(removed[0].getParams(), "ids"), (ValueVector{Value(7)}));
    test::takeAlertFaults(log);
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the tests of the room forms a suite of their own.
class RoomInputTest : public ChatCommandWidgetTest {};

// The name field starts from 64 and the welcome message from 256, and both count bytes. The button
// follows the trimmed text and not what was typed.
TEST_F(RoomInputTest, TheRoomInputsCountTrimmedBytesLeftAndEnableTheirButtonFromThreeOn) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    ChatLayer::getRoomCreatePanel();
    frames(1);
    RoomInputWidget* name = chat->getRoomNameInput();
    ASSERT_NE(name, nullptr);
    engine::Widget* create = ui_get_child_widget(name->getHost(), "Button_new");
    struct Case {
        const char* typed;
        const char* count;
        bool enabled;
    };
    // "  ab  " trims to two bytes: 64 - 2 = 62, one short of the three the button needs. The two
    // emoji take four bytes each and yet the count stays at 64, as if nothing had been typed. The
    // last case goes from "abc" back to "ab", so the button must also become dim again.
    for (const Case& c : {Case{"  ab  ", "62", false}, Case{"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "64", false},
                          Case{"abc", "61", true}, Case{"ab", "62", false}}) {
        tapOn(name->getEditBox());
        // Clears the case before, as typing adds to the text that is there. The tap comes first to
        // give the field the input.
        name->setText("");
        type(c.typed);
        press(engine::Key::Enter);
        frames(1);
        EXPECT_EQ(test::textOf(name->getHost(), "Label_s1"), "Characters left: " + std::string(c.count)) << c.typed;
        EXPECT_EQ(create->isBright(), c.enabled) << c.typed;
    }

    // The welcome message counts on the panel that shows it.
    RoomInputWidget* welcome = chat->getWelcomeCreateInput();
    tapOn(welcome->getEditBox());
    // Ten bytes from 256 leave 246. Enter is not pressed, so the count has to follow the typing
    // itself.
    type("0123456789");
    frames(1);
    EXPECT_EQ(test::textOf(welcome->getHost(), "Label_s2"), "Characters left: 246");

    // A name too short for the server is not sent; a long enough one waits for the room.
    socket->takeSent();
    // Set directly, without typing. A tap on the button must hold the short name back by itself.
    name->setText("ab");
    tapOn(create);
    EXPECT_TRUE(sent("ccro").empty());
    // Any window that the refused tap has raised is closed, so that the next taps reach the form.
    main->getPopupLayer()->closeAllWindows();
    frames(1);
    tapOn(name->getEditBox());
    name->setText("");
    type("Oak Hall");
    frames(1);
    tapOn(create);
    const auto requests = sent("ccro");
    ASSERT_EQ(requests.size(), 1u);
    // The busy mark lies on the button itself while the answer is awaited.
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(create));
    test::takeAlertFaults(log);
}

TEST_F(RoomInputTest, AnEmptiedRoomInputCountsTheWholeLengthAgain) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    ChatLayer::getRoomCreatePanel();
    frames(1);
    RoomInputWidget* name = chat->getRoomNameInput();
    ASSERT_NE(name, nullptr);
    tapOn(name->getEditBox());
    type("Oak Hall");
    press(engine::Key::Enter);
    frames(1);
    // "Oak Hall" has eight bytes with its space: 64 - 8 = 56.
    EXPECT_EQ(test::textOf(name->getHost(), "Label_s1"), "Characters left: 56");

    // The form opened again is empty, and so is its count.
    ChatLayer::getRoomCreatePanel();
    frames(1);
    // The widget from before is asked again: opening the form a second time empties the field that
    // is there. The count has to be reset with it, or it would still read 56.
    EXPECT_EQ(name->getText(), "");
    EXPECT_EQ(test::textOf(name->getHost(), "Label_s1"), "Characters left: 64");

    // The welcome editor's clear button empties the text and its count.
    ChatLayer::getEditWelcomeMsgPanel();
    frames(1);
    RoomInputWidget* welcome = chat->getWelcomeEditInput();
    ASSERT_NE(welcome, nullptr);
    tapOn(welcome->getEditBox());
    type("Welcome");
    press(engine::Key::Enter);
    frames(1);
    // Seven bytes from 256 leave 249.
    EXPECT_EQ(test::textOf(welcome->getHost(), "Label_s"), "Characters left: 249");
    // The button changes the text without the player typing, so the count must be renewed on this
    // way too.
    tapOn(ui_get_child_widget(welcome->getHost(), "Button_left"));
    frames(1);
    EXPECT_EQ(welcome->getText(), "");
    EXPECT_EQ(test::textOf(welcome->getHost(), "Label_s"), "Characters left: 256");
}

}  // namespace

namespace {

// The contact search, on the same fixture.
class InviteContactTest : public ChatCommandWidgetTest {};

TEST_F(InviteContactTest, ASearchListsPlayersWhoseButtonInvitesAndNobodyFoundNamesTheSearch) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    ChatLayer::getInvitePanel();
    frames(1);
    InviteContactTableViewLayer* invite = chat->getInviteTableViewLayer();
    ASSERT_NE(invite, nullptr);
    EXPECT_TRUE(invite->isVisible());
    // Before the first search the list is empty as well, but the tip belongs to a search that
    // found nothing.
    EXPECT_FALSE(invite->getEmptyTip()->isVisible());
    socket->takeSent();

    // The edit box's return is called directly in place of typing and pressing Enter.
    chat->doWhenEditBoxReturn("Zed");
    auto searches = sent("subn");
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(try_get_string_value(searches[0].getParams(), "nickname"), "Zed");
    // The mark covers the whole chat until the reply comes. An empty reply has to lift it too.
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(chat));
    test::receive("esubn", R"({"list":[]})");
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(chat));
    EXPECT_TRUE(invite->getEmptyTip()->isVisible());
    EXPECT_TRUE(test::showsText(invite->getEmptyTip(), "Nothing matches \"Zed\"."));

    chat->doWhenEditBoxReturn("Ann");
    // Three players: one with an alliance, one without, and one whose head is not a plain name.
    // The last is listed like the others.
    test::receive("esubn", R"({"list":[{"user_id":"u1","nickname":"Ann","alliance_shortname":"OAK"},)"
                           R"({"user_id":"u2","nickname":"Anna"},{"user_id":"u3","nickname":"Annie",)"
                           R"("custom_head":"../../x"}]})");
    frames(1);
    EXPECT_FALSE(invite->getEmptyTip()->isVisible());
    // The rows come in the order of the reply, so index 1 is Anna, "u2". The invitation below has
    // to carry her id.
    auto rows = invite->shownRows<InviteTableCellWidget>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(test::textOf(rows[0]->getItem(), "Label_name"), "(OAK)Ann");
    EXPECT_EQ(test::textOf(rows[1]->getItem(), "Label_name"), "Anna");
    // Neighbouring rows are 88 apart.
    EXPECT_FLOAT_EQ(std::abs(rows[0]->getParent()->getPositionY() - rows[1]->getParent()->getPositionY()), 88);

    // Beside its button a row takes the tap and sends nothing; its button invites that player.
    socket->takeSent();
    // The row has to take this tap so that it does not fall through, yet only the button may
    // invite.
    tapOn(ui_get_child_widget(rows[1]->getItem(), "Label_name"));
    EXPECT_TRUE(sent("ccir").empty());
    tapOn(ui_get_child_widget(rows[1]->getItem(), "Button_1"));
    const auto invites = sent("ccir");
    ASSERT_EQ(invites.size(), 1u);
    EXPECT_EQ(try_get_string_value(invites[0].getParams(), "target_id"), "u2");

    // Results that shrink under the list leave the rows past them empty.
    MailDataManager::getInstance()->addUserSearchResults(ValueVector{ValueMap{{"user_id", "u9"}, {"nickname", "Bo"}}});
    // One result is left where there were three, and the list is rebuilt on it before its number
    // of rows is brought in line.
    invite->resetTableView();
    frames(1);
    rows = invite->shownRows<InviteTableCellWidget>();
    int32_t filled = 0;
    // Rows past the results are still handed out but hidden, so counting the visible ones gives 1.
    for (InviteTableCellWidget* row : rows) filled += row->isVisible() ? 1 : 0;
    EXPECT_EQ(filled, 1);
    // The rows without a result are reported in the log. The faults are expected here, so the test
    // takes them out and checks that each one comes from the filling of a cell.
    const auto faults = log.takeFaults();
    EXPECT_FALSE(faults.empty());
    for (const std::string& fault : faults) EXPECT_THAT(fault, testing::HasSubstr("tableCellAtIndex"));

    // A cleared search shows no rows and no tip.
    chat->doWhenClickCancel();
    frames(1);
    // Cancelling clears the results, so there is no row. The tip stays away, as there is no search
    // that it could name.
    EXPECT_EQ(invite->getRowCount(), 0);
    EXPECT_FALSE(invite->getEmptyTip()->isVisible());
}

}  // namespace

namespace {

// The contacts and rooms panel, on the same fixture.
class ChatContactTest : public ChatCommandWidgetTest {};

// Contacts and rooms in an order that is not the one shown, so that the sorting is visible. Two
// unread messages from contact b and one in room r2 make the total of 3, and the long last message
// of r2 has to be cut.
constexpr char kContactsAndRooms[] =
    R"({"chat_contacts_list":[)"
    R"({"target_id":"b","target_nickname":"b","name":"b","online":0,"unread_message_nums":2},)"
    R"({"target_id":"c","target_nickname":"c","name":"c","online":1},)"
    R"({"target_id":"a","target_nickname":"a","name":"a","alliance_shortname":"OAK","online":1}],)"
    R"("chat_room_list":[)"
    R"({"id":"r2","name":"beta","create_uid":"b","unread_message_nums":1,)"
    R"("last_message":[{"nickname":"b","message":"A very long message that runs far beyond the width of its line )"
    R"(so that it has to end early"}]},)"
    R"({"id":"r1","name":"Alpha","create_uid":"a"},{"id":"r3","name":"alpha","create_uid":"c"}]})";

TEST_F(ChatContactTest, ContactsAndRoomsAreSortedCountedAndATappedRoomOpensWithItsCreator) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    tapOn(chat->getContactsButton());
    ChatContactLayer* contacts = chat->getContactLayer(false);
    ASSERT_NE(contacts, nullptr);
    EXPECT_TRUE(contacts->isVisible());
    test::receive("eocr", kContactsAndRooms);
    frames(1);

    // Online first, then by name; rooms in byte order.
    std::vector<std::string> names;
    // Tags count from kContactTag in the order shown, so walking through them gives the sorted
    // names.
    for (int32_t tag = ChatContactLayer::kContactTag; tag < ChatContactLayer::kContactTag + 3; ++tag)
        names.push_back(contacts->contactName(tag));
    // a and c are online and stand by name; b is offline and comes last although it was first in
    // the reply.
    EXPECT_EQ(names, (std::vector<std::string>{"(OAK)a", "c", "b"}));
    EXPECT_EQ(contacts->getOnlineNum(), 2);
    // Contacts and rooms are added up: 2 + 1. The tab bar shows the same number.
    EXPECT_EQ(contacts->getTotalUnreadMsgNum(), 3);
    EXPECT_TRUE(ui_get_child_widget(chat->getTabBar(), "Panel_green")->isVisible());
    EXPECT_EQ(test::textOf(chat->getTabBar(), "Label_red"), "3");

    const auto row = [contacts](int32_t tag) { return contacts->getListRow(tag); };
    // Capital letters come before small ones in byte order, so "Alpha" stands before "alpha" and
    // both before "beta".
    EXPECT_EQ(test::textOf(row(ChatContactLayer::kRoomTag), "Label_name_c"), "Alpha");
    EXPECT_EQ(test::textOf(row(ChatContactLayer::kRoomTag + 1), "Label_name_c"), "alpha");
    EXPECT_EQ(test::textOf(row(ChatContactLayer::kRoomTag + 2), "Label_name_c"), "beta");
    // The line is the speaker's nickname, a colon and the message, cut to the width of the row.
    // The cut must keep the name in front and end in three dots.
    const std::string lastLine = test::textOf(row(ChatContactLayer::kRoomTag + 2), "Label_text_c");
    EXPECT_EQ(lastLine.substr(0, 3), "b: ");
    EXPECT_EQ(lastLine.substr(lastLine.size() - 3), "...");

    // Expanding shows the contacts under the toggle, and the rows below move down by theirs.
    engine::Widget* toggle = contacts->getEntryRow(0);
    // The places are noted before the tap, as expanding moves the rows under the toggle.
    const float row1 = toggle->getPositionY();
    const float inviteBefore = contacts->getEntryRow(1)->getPositionY();
    EXPECT_FALSE(row(ChatContactLayer::kContactTag)->isVisible());
    tapOn(toggle);
    // The first contact is 45 under the toggle and each further one 50 lower: 45, 95 and 145.
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(row(ChatContactLayer::kContactTag + i)->isVisible());
        EXPECT_FLOAT_EQ(row(ChatContactLayer::kContactTag + i)->getPositionY(), row1 - 45 - 50 * i);
    }
    // Three contacts of 50 each push the next entry down by 150.
    EXPECT_FLOAT_EQ(contacts->getEntryRow(1)->getPositionY(), inviteBefore - 150);
    EXPECT_FALSE(contacts->getEmptyTip()->isVisible());

    // A room opens in the chat window with its creator, and its messages are asked for.
    socket->takeSent();
    // The third row is "beta", r2, although r2 came first in the reply: the tap has to go by the
    // sorted order.
    tapOn(row(ChatContactLayer::kRoomTag + 2));
    const auto lists = sent("gcml");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(try_get_string_value(lists[0].getParams(), "chat_room_id"), "r2");
    EXPECT_EQ(contacts->getRoomCreateUID(), "b");
    EXPECT_EQ(chat->getNowChannel(), ChatLayer::kRoomChatPanel);
    EXPECT_EQ(ChatLayer::getCurrentRoomName(), "beta");
}

TEST_F(ChatContactTest, WithoutContactsTheTipShowsUnderTheToggleAndAContactOpensItsPrivateChat) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    tapOn(chat->getContactsButton());
    ChatContactLayer* contacts = chat->getContactLayer(false);
    ASSERT_NE(contacts, nullptr);
    // Both lists are there and empty, which is a complete reply, unlike the one further down that
    // lacks its rooms.
    test::receive("eocr", R"({"chat_contacts_list":[],"chat_room_list":[]})");
    frames(1);
    engine::Widget* toggle = contacts->getEntryRow(0);
    tapOn(toggle);
    EXPECT_TRUE(contacts->getEmptyTip()->isVisible());
    // The tip takes the place where the first contact would stand, 45 under the toggle.
    EXPECT_FLOAT_EQ(contacts->getEmptyTip()->getPositionY(), toggle->getPositionY() - 45);
    EXPECT_FALSE(ui_get_child_widget(chat->getTabBar(), "Panel_green")->isVisible());

    // A list without rooms changes nothing.
    test::receive("eocr", R"({"chat_contacts_list":[{"target_id":"c","target_nickname":"Cid","online":1}]})");
    frames(1);
    // The reply names a contact but has no chat_room_list, so it is left out as a whole and the
    // contact is not found.
    EXPECT_EQ(contacts->findContact("c"), -1);

    // The same contact with an empty room list is accepted: it is the key that counts, not its
    // content.
    test::receive("eocr", R"({"chat_contacts_list":[{"target_id":"c","target_nickname":"Cid","online":1}],)"
                          R"("chat_room_list":[]})");
    frames(1);
    socket->takeSent();
    // The toggle is still expanded from the tap above, so the new contact's row is in view and can
    // be tapped.
    tapOn(contacts->getListRow(ChatContactLayer::kContactTag));
    const auto lists = sent("gcml");
    ASSERT_EQ(lists.size(), 1u);
    // Channel 3 is the private chat. The request names the other player instead of a room.
    EXPECT_EQ(try_get_int_value(lists[0].getParams(), "chat_channel"), 3);
    EXPECT_EQ(try_get_string_value(lists[0].getParams(), "private_chat_uid"), "c");
    EXPECT_EQ(contacts->getSubTabUID(), "c");
    EXPECT_EQ(chat->getNowChannel(), ChatLayer::kPrivatePanel);
}

}  // namespace

namespace {

// The other menu tests call updateCommand themselves. This one goes the player's way, through the
// bubble in the list.
TEST_F(ChatCommandWidgetTest, ATapOnABubbleRaisesItsMenu) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    ChatDataManager::getInstance()->addWorldMessageData(commandMessage(51, "ana", "Tap me"));
    // The message was put into the manager only; the note tells the list to draw it. Channel 0 is
    // the world.
    notify(note::kUiMessageUpdated, ValueMap{{"chat_channel", 0}});
    frames(3);
    ChatTableViewLayer* list = chat->getWorldChannelLayer();
    ChatTableCellWidget* tapped = nullptr;
    // A row may have no message, so this is checked before its id is read.
    for (ChatTableCellWidget* row : list->shownRows<ChatTableCellWidget>())
        if (row->getMessageData() && row->getMessageData()->getId() == 51) tapped = row;
    ASSERT_NE(tapped, nullptr);
    // A row has one bubble for the words of others and another for the player's own; which of the
    // two answers depends on the sender.
    tapOn(ui_get_child_widget(tapped->getUserDialogue(), "Image_4"));
    ASSERT_NE(chat->getCommandWidget(), nullptr);
    EXPECT_TRUE(chat->getCommandWidget()->isVisible());
    tapOn(button(chat->getCommandWidget(), "Cancel"));
    EXPECT_FALSE(chat->getCommandWidget()->isVisible());

    // The player's own words, just said, offer their recall.
    ChatDataManager::getInstance()->addWorldMessageData(commandMessage(52, "me", "Mine", 5));
    notify(note::kUiMessageUpdated, ValueMap{{"chat_channel", 0}});
    frames(3);
    for (ChatTableCellWidget* row : list->shownRows<ChatTableCellWidget>())
        if (row->getMessageData() && row->getMessageData()->getId() == 52) tapped = row;
    // The player's own message is drawn in the other bubble, so the tap goes there.
    tapOn(ui_get_child_widget(tapped->getMyDialogue(), "Image_4"));
    EXPECT_TRUE(chat->getCommandWidget()->isVisible());
    EXPECT_NE(button(chat->getCommandWidget(), "Recall"), nullptr);
}

}  // namespace

namespace {

// The panel of pending invitations, on the same fixture.
class PendingInvitationTest : public ChatCommandWidgetTest {};

TEST_F(PendingInvitationTest, ReceivedInvitationsAreAnsweredAndSentOnesWithdrawnUnderTheirHeaders) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    frames(1);
    // Opening the chat may have sent requests of its own; they are dropped so that the count below
    // belongs to the panel.
    socket->takeSent();
    ChatLayer::getPendingPanel();
    EXPECT_EQ(sent("gccpi").size(), 1u);
    PendingTableViewLayer* pending = chat->getPendingTableViewLayer();
    ASSERT_NE(pending, nullptr);
    EXPECT_TRUE(pending->isVisible());
    test::receive("egccpi", R"({"received_invites":[{"uid":"r0","nickname":"Ann","alliance_shortname":"OAK"},)"
                            R"({"uid":"r1","nickname":"Bo"},{"uid":"r2","nickname":"Cy","custom_head":"../x"}],)"
                            R"("sent_invites":[{"uid":"s0","nickname":"Di"}]})");
    frames(1);
    // Three received and one sent: only the received ones wait for the player and are counted.
    EXPECT_EQ(pending->getPendingNum(), 3);
    // The sent header 110 + 88 x 3 under the top, the first received row 55 + 88 under it.
    const float header = pending->getSentHeader()->getPositionY();
    // The sent header is 110 + 3 x 88 = 374 under the top and the first received row 55 + 88 =
    // 143, so the row stands 231 above the header. The header moves down by 88 for each further
    // invitation received.
    EXPECT_FLOAT_EQ(pending->getRow(0)->getPositionY() - header, 374 - 143);
    EXPECT_FLOAT_EQ(header - pending->getRow(PendingTableViewLayer::kSentTag)->getPositionY(), 88);
    EXPECT_EQ(test::textOf(pending->getRow(0), "Label_name"), "(OAK)Ann");
    // The contacts panel and the window's badge count the invitations received.
    EXPECT_EQ(test::textOf(chat->getTabBar(), "Label_red"), "3");

    socket->takeSent();
    // The head opens the inviter's profile, which asks for him and answers nothing; the chat is shown again after it.
    tapOn(ui_get_child_widget(pending->getRow(1), "Image_face"));
    frames(2);
    const auto asked = sent("gu");
    // Other requests for a player may go out in the same frames, so it is enough that one of them
    // asks for r1.
    EXPECT_TRUE(std::ranges::any_of(
        asked, [](const auto& request) { return try_get_string_value(request.getParams(), "target_id") == "r1"; }));
    // The profile has taken the chat's place. It is closed and the chat shown again before the
    // rows are tapped, and the requests of this detour are dropped.
    main->closeNewLordInfoLayer();
    main->showChatLayer();
    frames(2);
    socket->takeSent();
    tapOn(ui_get_child_widget(pending->getRow(1), "Button_2"));
    auto answers = sent("ccire");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(try_get_string_value(answers[0].getParams(), "target_id"), "r1");
    // Button_2 answers with operation 0 and Button_del with 1, both through the same command.
    EXPECT_EQ(try_get_int_value(answers[0].getParams(), "operation"), 0);
    // The answer has not removed row 1: the rows wait for the server's next list, so r2 still has
    // index 2.
    tapOn(ui_get_child_widget(pending->getRow(2), "Button_del"));
    answers = sent("ccire");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(try_get_int_value(answers[0].getParams(), "operation"), 1);
    // The same button name on a sent row withdraws the invitation, with a command of its own.
    tapOn(ui_get_child_widget(pending->getRow(PendingTableViewLayer::kSentTag), "Button_del"));
    const auto withdrawn = sent("ccird");
    ASSERT_EQ(withdrawn.size(), 1u);
    EXPECT_EQ(try_get_string_value(withdrawn[0].getParams(), "target_id"), "s0");

    // A list without the sent ones takes the rows away and keeps the count.
    test::receive("egccpi", R"({"received_invites":[]})");
    frames(1);
    // The reply lacks sent_invites. The rows go, but the count is only renewed by a reply with
    // both lists, so it stays at 3 until the next one.
    EXPECT_EQ(pending->getRow(0), nullptr);
    EXPECT_EQ(pending->getPendingNum(), 3);
    test::receive("egccpi", R"({"received_invites":[],"sent_invites":[]})");
    frames(1);
    EXPECT_EQ(pending->getPendingNum(), 0);
    // With nothing left to answer the badge is hidden and does not show a 0.
    EXPECT_FALSE(ui_get_child_widget(chat->getTabBar(), "Panel_red")->isVisible());
}

}  // namespace
