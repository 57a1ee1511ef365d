/*
 * Drives the custom channel of the chat through its widgets, with taps and made-up server replies,
 * and checks the stored choice, the panel shown and the requests sent. The fixture clears the
 * stored channel, then each test opens the chat and taps its way to the panel it needs. Two tests
 * feed the chooser an "eocr" reply, check how its rows are laid out and pick one. The third opens
 * the private chat's manager and leaves the channel there. The stored choice lives in
 * LocalDataManager and the current room in static state of ChatLayer, so both must be set before
 * the step that reads them.
 */
#include <string>
#include <vector>

#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/Chat/ChatUIManager.h"
#include "Classes/View/Chat/PrivateManagerTableViewLayer.h"
#include "Classes/View/Chat/UserDefinedTableViewLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Tests/Classes/View/Chat/ChatViewTest.h"

// The custom channel of the chat: choosing it among the contacts and rooms, and managing a private chat.
namespace {

using U = UserDefinedTableViewLayer;

// The contacts are deliberately out of display order: u1, u3 and u4 are online, u0 and u2 are not.
// Only u1 has an alliance, and the second room's name is a number that serves as a text key.
constexpr char kFiveContactsTwoRooms[] =
    R"({"chat_contacts_list":[)"
    R"({"target_id":"u0","target_nickname":"zero","online":0},)"
    R"({"target_id":"u1","target_nickname":"one","alliance_shortname":"OAK","online":1},)"
    R"({"target_id":"u2","target_nickname":"two","online":0},)"
    R"({"target_id":"u3","target_nickname":"three","online":1},)"
    R"({"target_id":"u4","target_nickname":"four","online":1}],)"
    R"("chat_room_list":[{"id":"r1","name":"Hall","create_uid":"u1"},{"id":"r2","name":"205914","create_uid":"u3"}]})";

// Adds to the chat fixture a reset of the stored channel and the helpers that reach the chooser
// and read its rows.
class ChatCustomChannelTest : public test::ChatViewTest {
protected:
    // The data manager is a singleton, so a channel stored by an earlier test would still be
    // there. Clearing it here comes before the test body opens the chat. Type 0 means that no
    // custom channel is stored.
    ChatCustomChannelTest() {
        LocalDataManager* local = LocalDataManager::getInstance();
        local->setUserDefinedRoomType(0);
        local->setUserDefinedRoomName("");
        local->setUserDefinedRoomId("");
        local->setUserDefinedRoomCreateUid("");
    }

    /// The chooser as the player reaches it: the custom tab, then the button that adds a channel.
    U* openChooser(ChatLayer* chat) {
        // The tab has to be tapped first, because the search for the button skips whatever is not
        // visible.
        tapOn(ui_get_child_widget(chat->getTabBar(), "Panel_7"));
        engine::Widget* add = shownButton(chat, "Add");
        if (!add) return nullptr;
        tapOn(add);
        return chat->getUserDefinedTableViewLayer();
    }

    // Searches depth first and returns the first visible button with exactly this title, or null.
    // A hidden node ends the search of its whole subtree, so a button that is itself visible under
    // a hidden parent is not found.
    static engine::Widget* shownButton(engine::Node* node, const std::string& title) {
        if (!node->isVisible()) return nullptr;
        if (auto* button = dynamic_cast<engine::Button*>(node); button && button->getTitleText() == title)
            return button;
        for (const auto& child : node->getChildren())
            if (engine::Widget* found = shownButton(child.get(), title)) return found;
        return nullptr;
    }

    static std::string pictureOf(engine::Widget* row) {
        auto* image = row->findWidget<engine::ImageView>("Image_icon");
        return image && image->getSpriteFrame() ? image->getSpriteFrame()->getName() : "<none>";
    }
};

TEST_F(ChatCustomChannelTest, TheChooserListsOnlineContactsFirstAndRoomsAndAPickedContactOpensItsPrivateChat) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    U* chooser = openChooser(chat);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chat->getNowChannel(), ChatLayer::kUserDefinedPanel);
    EXPECT_TRUE(chooser->isVisible());
    // Before any reply has arrived the header already shows a count of zero.
    EXPECT_EQ(test::textOf(chooser->getContactsHeader(), "Label_4"), "(0)");

    test::receive("eocr", kFiveContactsTwoRooms);
    frames(1);
    // The counts are asserted, not just expected, because the lines below dereference rows by
    // index.
    ASSERT_EQ(chooser->getContactCount(), 5);
    ASSERT_EQ(chooser->getRoomCount(), 2);
    EXPECT_TRUE(chooser->isContactsExpanded());
    EXPECT_TRUE(chooser->isRoomsExpanded());
    EXPECT_EQ(test::textOf(chooser->getContactsHeader(), "Label_4"), "(5)");
    EXPECT_EQ(test::textOf(chooser->getRoomsHeader(), "Label_4"), "(2)");
    for (int32_t i = 0; i < 5; ++i) {
        engine::Widget* row = chooser->getRow(U::kContactTag + i);
        ASSERT_NE(row, nullptr) << i;
        // The online contacts u1, u3 and u4 take rows 0 to 2 with one picture; u0 and u2 follow in
        // rows 3 and 4 with the other.
        EXPECT_EQ(pictureOf(row), i < 3 ? "mail_main_514.png" : "mail_main_515.png") << i;
        // Rows are 55 high and start right below the header: row 0 sits 55 under it, row 4 sits
        // 275 under it.
        EXPECT_FLOAT_EQ(row->getPositionY(), chooser->getContactsHeader()->getPositionY() - 55 * (i + 1));
    }
    EXPECT_EQ(test::textOf(chooser->getRow(U::kContactTag), "Label_txt"), "(OAK)one");
    // A room name that is a text key shows its text; any other shows as it is.
    EXPECT_EQ(test::textOf(chooser->getRow(U::kRoomTag), "Label_txt"), "Hall");
    // The stored name is "205914", which is looked up as a text key and comes out as "Rooms".
    EXPECT_EQ(test::textOf(chooser->getRow(U::kRoomTag + 1), "Label_txt"), "Rooms");
    EXPECT_EQ(pictureOf(chooser->getRow(U::kRoomTag)), "mail_main_527.png");

    // Collapsing the contacts lifts the rooms header and its rows by the five rows.
    const float roomsHeader = chooser->getRoomsHeader()->getPositionY();
    const float firstRoom = chooser->getRow(U::kRoomTag)->getPositionY();
    tapOn(chooser->getContactsHeader());
    EXPECT_FALSE(chooser->isContactsExpanded());
    EXPECT_FALSE(chooser->getRow(U::kContactTag)->isVisible());
    // Five hidden rows of 55 free 275, and everything below the contacts moves up by that amount.
    EXPECT_FLOAT_EQ(chooser->getRoomsHeader()->getPositionY(), roomsHeader + 5 * 55);
    EXPECT_FLOAT_EQ(chooser->getRow(U::kRoomTag)->getPositionY(), firstRoom + 5 * 55);
    // The collapsed contacts add nothing to the height. What remains is 220, the top row, one
    // header and two room rows of 55, which make 110.
    EXPECT_FLOAT_EQ(chooser->getActualHeight(), 2 * 110 + chooser->getTopRow()->getContentSize().height +
                                                    chooser->getContactsHeader()->getContentSize().height + 2 * 55);
    tapOn(chooser->getContactsHeader());
    EXPECT_TRUE(chooser->getRow(U::kContactTag + 4)->isVisible());
    EXPECT_FLOAT_EQ(chooser->getRoomsHeader()->getPositionY(), roomsHeader);

    // A room was stored before: picking a contact keeps its creator.
    LocalDataManager::getInstance()->setUserDefinedRoomCreateUid("earlier");
    // An old private message is planted so that the pick can be seen to drop it: looking up id 1
    // must give null afterwards.
    ChatDataManager::getInstance()->addPrivateMessageData(
        {{"id", 1}, {"uid", "x"}, {"nickname", "x"}, {"message", "old"}, {"type", 0}, {"timestamp", 1}});
    // Empties the record of sent requests, so that the single "gcml" counted below comes from the
    // tap.
    socket->takeSent();
    // Row 1 is u3, the second online contact, and not u1, which is second in the reply.
    tapOn(chooser->getRow(U::kContactTag + 1));
    LocalDataManager* local = LocalDataManager::getInstance();
    // A picked contact is stored as type 3, the same number the list request carries as its
    // chat_channel. A picked room is stored as type 2.
    EXPECT_EQ(local->getUserDefinedRoomType(), 3);
    EXPECT_EQ(local->getUserDefinedRoomId(), "u3");
    EXPECT_EQ(local->getUserDefinedRoomName(), "three");
    EXPECT_EQ(local->getUserDefinedRoomCreateUid(), "earlier");
    EXPECT_EQ(ChatLayer::getCurrentRoomId(), "u3");
    EXPECT_EQ(ChatLayer::getCurrentRoomName(), "three");
    EXPECT_EQ(ChatDataManager::getInstance()->getPrivateMessageData(1), nullptr);
    const auto lists = sent("gcml");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(try_get_int_value(lists[0].getParams(), "chat_channel"), 3);
    EXPECT_EQ(chat->getNowChannel(), ChatLayer::kPrivatePanel);
    EXPECT_FALSE(chooser->isVisible());
}

TEST_F(ChatCustomChannelTest, WithoutContactsTheRoomsSitUnderTheHeaderAndAPickedRoomStoresTheLatestCreator) {
    ChatLayer* chat = openChat(ChatLayer::kWorldPanel);
    ASSERT_NE(chat, nullptr);
    U* chooser = openChooser(chat);
    ASSERT_NE(chooser, nullptr);
    test::receive("eocr", kFiveContactsTwoRooms);
    // A list without rooms is ignored; the next full one replaces both groups.
    test::receive("eocr", R"({"chat_contacts_list":[]})");
    // Room r1 comes back with the creator "new" in place of "u1", so the value stored by the later
    // pick tells which reply the row was built from.
    test::receive("eocr",
                  R"({"chat_contacts_list":[],"chat_room_list":[)"
                  R"({"id":"r1","name":"Hall","create_uid":"new"},{"id":"r2","name":"Den","create_uid":"u3"}]})");
    frames(1);
    EXPECT_EQ(chooser->getContactCount(), 0);
    EXPECT_EQ(chooser->getRow(U::kContactTag), nullptr);
    // A group without entries shows as collapsed, with the right arrow visible, although the first
    // reply had filled it.
    EXPECT_FALSE(chooser->isContactsExpanded());
    EXPECT_TRUE(ui_get_child_widget(chooser->getContactsHeader(), "Image_right")->isVisible());
    EXPECT_EQ(test::textOf(chooser->getContactsHeader(), "Label_4"), "(0)");
    // With no contact rows in between, the rooms header lies exactly one header height below the
    // contacts header.
    EXPECT_FLOAT_EQ(chooser->getRoomsHeader()->getPositionY(),
                    chooser->getContactsHeader()->getPositionY() - chooser->getRoomsHeader()->getContentSize().height);
    EXPECT_EQ(test::textOf(chooser->getRoomsHeader(), "Label_4"), "(2)");
    EXPECT_TRUE(chooser->isRoomsExpanded());
    // The last 110 is the two room rows of 55, so the total is the same as with five contacts
    // collapsed.
    EXPECT_FLOAT_EQ(chooser->getActualHeight(), 2 * 110 + chooser->getTopRow()->getContentSize().height +
                                                    chooser->getContactsHeader()->getContentSize().height + 110);

    // Collapsing the rooms hides their rows, and a tap where they stood picks nothing.
    engine::Widget* hall = chooser->getRow(U::kRoomTag);
    tapOn(chooser->getRoomsHeader());
    EXPECT_FALSE(hall->isVisible());
    EXPECT_FALSE(chooser->isRoomsExpanded());
    tapOn(hall);
    // Type 0 is still the value from the fixture's constructor, so the tap on the hidden row
    // stored nothing.
    EXPECT_EQ(LocalDataManager::getInstance()->getUserDefinedRoomType(), 0);
    tapOn(chooser->getRoomsHeader());
    ASSERT_TRUE(hall->isVisible());

    socket->takeSent();
    tapOn(hall);
    LocalDataManager* local = LocalDataManager::getInstance();
    EXPECT_EQ(local->getUserDefinedRoomType(), 2);
    EXPECT_EQ(local->getUserDefinedRoomId(), "r1");
    EXPECT_EQ(local->getUserDefinedRoomName(), "Hall");
    EXPECT_EQ(local->getUserDefinedRoomCreateUid(), "new");
    const auto lists = sent("gcml");
    ASSERT_EQ(lists.size(), 1u);
    // For a room the request names the room by its id, and the chat moves on to the room panel
    // instead of the private one.
    EXPECT_EQ(try_get_string_value(lists[0].getParams(), "chat_room_id"), "r1");
    EXPECT_EQ(chat->getNowChannel(), ChatLayer::kRoomChatPanel);
    EXPECT_EQ(ChatLayer::getCurrentRoomName(), "Hall");
}

TEST_F(ChatCustomChannelTest, ThePrivateManagerOffersToLeaveOnlyTheCustomChannelAndToRemoveTheContact) {
    // The current room is static and outlives a chat layer, so it is emptied before the chat
    // opens. The stored name is empty as well, which makes the two names equal while no channel is
    // stored.
    ChatLayer::setCurrentRoomName("");
    ChatLayer::setCurrentRoomId("");
    ChatLayer* chat = openChat(ChatLayer::kPrivatePanel);
    ASSERT_NE(chat, nullptr);
    engine::Widget* options = ui_get_child_widget(chat->getTabBar(), "Button_op");
    ASSERT_NE(options, nullptr);

    // No custom channel stored: the second row is hidden, even though the room name is empty too.
    tapOn(options);
    ASSERT_EQ(chat->getNowChannel(), ChatLayer::kPrivateManagerPanel);
    PrivateManagerTableViewLayer* manager = chat->getPrivateManagerTableViewLayer();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isVisible());
    EXPECT_EQ(test::textOf(manager->getRemoveContactRow(), "Label_left"), "Remove from contacts");
    EXPECT_FALSE(manager->getLeaveCustomChannelRow()->isVisible());
    // A tap on the hidden row must change nothing, so the manager panel stays open.
    tapOn(manager->getLeaveCustomChannelRow());
    EXPECT_EQ(chat->getNowChannel(), ChatLayer::kPrivateManagerPanel);

    // The partner whose name the custom channel stores.
    LocalDataManager* local = LocalDataManager::getInstance();
    local->setUserDefinedRoomType(3);
    local->setUserDefinedRoomId("u3");
    local->setUserDefinedRoomName("three");
    ChatLayer::setCurrentRoomName("three");
    ChatLayer::setCurrentRoomId("u3");
    // Going back and opening the manager again makes it show the row for the values just stored;
    // the manager pointer taken earlier remains in use.
    tapOn(ui_get_child_widget(chat->getTabBar(), "Button_back"));
    ASSERT_EQ(chat->getNowChannel(), ChatLayer::kPrivatePanel);
    tapOn(options);
    ASSERT_TRUE(manager->getLeaveCustomChannelRow()->isVisible());
    EXPECT_EQ(test::textOf(manager->getLeaveCustomChannelRow(), "Label_left"), "Stop using as custom channel");

    // Removing the contact asks first.
    tapOn(manager->getRemoveContactRow());
    auto* question = dynamic_cast<CommonConfirmWindowWidget*>(main->getPopupLayer()->getWindows().back());
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(test::showsText(main->getPopupLayer(), "Remove this contact? Your private chat with him ends."));
    socket->takeSent();
    // Cancelling leaves both the stored channel and the open panel as they were, which the leave
    // step below relies on.
    tapOn(question->getCancelButton());
    frames(1);
    EXPECT_EQ(local->getUserDefinedRoomType(), 3);
    EXPECT_EQ(chat->getNowChannel(), ChatLayer::kPrivateManagerPanel);

    // The callback holds a reference to this counter. Being declared before the listener, the
    // counter is destroyed after it.
    int32_t left = 0;
    const engine::Tracked listener;
    observe(&listener, note::kUiLeaveCustomChannle, [&](engine::Payload) { ++left; });
    tapOn(manager->getLeaveCustomChannelRow());
    // One tap sends the notification exactly once, clears the stored type and name, and takes the
    // chat from the manager to the choice panel.
    EXPECT_EQ(left, 1);
    EXPECT_EQ(local->getUserDefinedRoomType(), 0);
    EXPECT_EQ(local->getUserDefinedRoomName(), "");
    EXPECT_EQ(chat->getNowChannel(), ChatLayer::kChoicePanel);
    EXPECT_FALSE(manager->isVisible());
}

}  // namespace
